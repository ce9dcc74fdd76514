// The cost frames and the PIT/ZG method frames over a real set: which
// sub-box receives a typed cost, what a reopened frame shows, the method
// codes beside PIT-36 boxes 174/175 and PIT-36L box 42.
#include "framewindow.h"

#include "annexes_ui/costsubfieldframes.h"
#include "annexes_ui/foreignincomeframes.h"
#include "docwindow_ui/frames/fieldframes.h"
#include "foundation/platform/scriptedprompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace orv;
using namespace orv::test;

namespace {

// These serve both as aliases and as form symbols, except PIT36_20_M and PITZG38_Z1, which are
// aliases only: their forms are PIT36_20 and PITZG_5.
const QString P37 = QStringLiteral("PIT37_20");
const QString P36 = QStringLiteral("PIT36_20");
const QString P36M = QStringLiteral("PIT36_20_M");
const QString L = QStringLiteral("P36L_10");
const QString P38 = QStringLiteral("PIT38_10");
const QString ZG = QStringLiteral("PITZG38_Z1");

// A box that doesn't exist reads as an empty text, so a comparison with a code fails instead of
// crashing the test.
QString val(TFormulField* f) { return f ? f->ValueText() : QString(); }
// Looser than having no text: a missing box counts as empty, and so does one whose amount is zero,
// typed or calculated. Use it to show that no amount landed in a slot, not that the box exists or
// was never written.
bool empty(TFormulField* f) { return !f || (f->ValueText().isEmpty() && f->Formula().isEmpty()) || f->AsCurrency() == Currency(); }

// The set is built by a helper that each test calls, not in SetUp, because the tests need
// different returns. Show comes last in each helper, once the documents are in the set; sub-boxes
// may still be typed afterwards, before a frame is opened.
struct CostFrames : FrameWindow {
    void pit37() {
        Return(P37, P37);
        Show();
    }
    void pit36() {
        Return(P36, P36);
        Show();
    }
    void pitzg() {
        Return(P38, P38);
        Annex(ZG, QStringLiteral("PITZG_5"), P38);
        Type(P38, 6, QStringLiteral("01"));
        Show();
    }
    // Clicks a square as the user does.
    static void click(QCheckBox* c) {
        // A fatal assertion leaves only this helper, so after a null square the calling test goes
        // on with its next line.
        ASSERT_TRUE(c);
        c->click();
        // Lets events posted by the click run before the test looks at the frame.
        QApplication::processEvents();
    }
};

} // namespace

// Registration has to come first, since the lookup is by class name. EXPECT lets the loop go on,
// so a run lists each name that is not registered.
TEST(CostFrameClasses, TheModulesNamesGiveTheirOwnFrames) {
    RegisterAnnexFieldFrames();
    for (const char* n : {"TFrame_KosztySPFieldPIT37", "TFrame_KosztySPFieldPIT36", "TFrame_KosztyDzialOsobField",
                          "TFrame_KosztySPFieldZG", "TFrame_KosztySPFieldZG2", "TFrame_KosztyDzialOsobFieldZG",
                          "TFrame_DochZagrAPIT36", "TFrame_UlgaAbolicyjnaPIT36L_2014"})
        EXPECT_TRUE(IsFieldFrameClassRegistered(QLatin1String(n))) << n;
}

// The squares choose among slots 438 to 441: none ticked gives 438, several employments 439, and
// that together with commuting 441. A reopened frame reads the squares back from the slot that is
// filled, so an amount left in two slots would make the state unclear.
TEST_F(CostFrames, EmploymentCostsGoToTheSlotOfTheSquaresAndComeBack) {
    pit37();
    auto* f = Open<TFrame_KosztySPFieldPIT37>(P37, 38);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->l_Caption->text(), QStringLiteral("Podpola do poz.38.\r\nKoszty uzyskania przychodu podatnika ze "
                                                   "stosunku pracy ..."));
    EXPECT_TRUE(f->l_KosztyBezLim2->text().contains(QStringLiteral("poz.37-38 jak")));
    Screenshot(f, QStringLiteral("costs_employment_pit37_38"));
    click(f->c_WieleSP);
    type(f->e_KosztySP, QStringLiteral("1500+500"));
    // With the cost input in use, the frame answers with the slot the squares select at that
    // moment, before anything is saved.
    EXPECT_EQ(f->GetSubField(), Box(P37, 439));
    ASSERT_TRUE(Close(P37));
    EXPECT_EQ(Box(P37, 439)->AsCurrency(), Currency::fromZl(2000));
    EXPECT_EQ(Box(P37, 439)->Formula(), QStringLiteral("1500+500"));
    for (int n : {438, 440, 441})
        EXPECT_TRUE(empty(Box(P37, n))) << n;

    f = Open<TFrame_KosztySPFieldPIT37>(P37, 38);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->c_WieleSP->isChecked());
    EXPECT_FALSE(f->c_Dojazd->isChecked());
    // The formula comes back as typed, not as its result 2 000.
    EXPECT_EQ(f->e_KosztySP->text(), QStringLiteral("1500+500"));
    // Nothing is retyped: changing the square alone must move the amount to 438 and clear 439 on
    // saving.
    click(f->c_WieleSP);
    ASSERT_TRUE(Close(P37));
    EXPECT_EQ(Box(P37, 438)->AsCurrency(), Currency::fromZl(2000));
    EXPECT_TRUE(empty(Box(P37, 439)));
}

// The slots start at 400 plus the box: 469 for box 69, two further for commuting, so the 1 668
// lands in 471. Ticket costs have their own sub-box, 473, four after the start, as 442 is for box
// 38.
TEST_F(CostFrames, TheSpouseIsNamedOverBox69) {
    pit37();
    auto* f = Open<TFrame_KosztySPFieldPIT37>(P37, 69);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FKto, 2);
    EXPECT_TRUE(f->l_Caption->text().contains(QStringLiteral("małżonka")));
    click(f->c_Dojazd);
    type(f->e_KosztySP, QStringLiteral("1668"));
    type(f->e_KosztBiletow, QStringLiteral("2400"));
    ASSERT_TRUE(Close(P37));
    EXPECT_EQ(Box(P37, 471)->AsCurrency(), Currency::fromZl(1668));
    EXPECT_EQ(Box(P37, 473)->AsCurrency(), Currency::fromZl(2400));
    // The allowance square was left alone, and saving stores that as 0; the taxpayer's counterpart
    // is 891.
    EXPECT_EQ(val(Box(P37, 892)), QStringLiteral("0"));
}

// Commuting is ticked and a ticket cost typed before the allowance, so that the allowance has
// something to undo: it must untick commuting, clear and disable the ticket input and say so once.
// The save then has to leave 442 empty, not keep the 300.
TEST_F(CostFrames, TheSeparationAllowanceExcludesCommuting) {
    pit37();
    // Has to exist before the click that raises the message, because it records what would
    // otherwise be shown to the user.
    ScriptedPrompts prompts;
    auto* f = Open<TFrame_KosztySPFieldPIT37>(P37, 38);
    ASSERT_TRUE(f);
    click(f->c_Dojazd);
    EXPECT_TRUE(f->e_KosztBiletow->isEnabled());
    type(f->e_KosztBiletow, QStringLiteral("300"));
    click(f->c_Dodatek);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Informacja..."));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Ponieważ był wypłacany dodatek za rozłąkę, nie można zastosować "
                                                    "podwyższonych kosztów z tytułu dojazdów!"));
    EXPECT_FALSE(f->c_Dojazd->isChecked());
    EXPECT_TRUE(f->c_Dodatek->isChecked());
    EXPECT_TRUE(f->e_KosztBiletow->text().isEmpty());
    EXPECT_FALSE(f->e_KosztBiletow->isEnabled());
    ASSERT_TRUE(Close(P37));
    EXPECT_EQ(val(Box(P37, 891)), QStringLiteral("1"));
    EXPECT_TRUE(empty(Box(P37, 442)));
}

// An amount may carry a list of addends, here 1 000 and 200 making up 1 200. When a square moves
// the amount, the list must go with it and leave the old slot, or 438 would keep parts of an
// amount it no longer has.
TEST_F(CostFrames, AddendsFollowTheAmountToItsNewSlot) {
    pit37();
    Type(P37, 438, QStringLiteral("1200"));
    Box(P37, 438)->SetAddendsString(QStringLiteral("1000;200"));
    auto* f = Open<TFrame_KosztySPFieldPIT37>(P37, 38);
    ASSERT_TRUE(f);
    click(f->c_WieleSP);
    ASSERT_TRUE(Close(P37));
    EXPECT_EQ(Box(P37, 439)->AsCurrency(), Currency::fromZl(1200));
    EXPECT_EQ(Box(P37, 439)->AddendsString(), QStringLiteral("1000;200"));
    EXPECT_TRUE(Box(P37, 438)->AddendsString().isEmpty());
}

// Two slots of one box can both be filled when they are typed directly. The frame then shows the
// 300 of 441 with that slot's two squares, not the sum of 400.
TEST_F(CostFrames, TheLaterOfTwoTypedSlotsIsShown) {
    pit37();
    Type(P37, 438, QStringLiteral("100"));
    Type(P37, 441, QStringLiteral("300"));
    auto* f = Open<TFrame_KosztySPFieldPIT37>(P37, 38);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->e_KosztySP->text(), val(Box(P37, 441)));
    EXPECT_TRUE(f->c_WieleSP->isChecked());
    EXPECT_TRUE(f->c_Dojazd->isChecked());
}

struct PersonalCase {
    const char* doc;
    int box;
    // Index into c_Wiele and e_Koszty: 0, 1 and 2 stand for pkt 5, 7 and 9.
    int row;        // pkt 5, 7, 9
    bool raised;
    // Each row has a pair of slots, the plain one first and the raised one after it: 400 + box + 2
    // * row, plus 1 when raised. For box 65, row 2, raised, that is 465 + 4 + 1 = 470.
    int expected;   // the sub-box that receives the amount
    int kto;
};

// The fixture already is a test through CostFrames, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class PersonalActivity : public CostFrames, public ::testing::WithParamInterface<PersonalCase> {};

TEST_P(PersonalActivity, TheRowsAmountLandsInItsSlot) {
    const PersonalCase c = GetParam();
    const QString doc = QLatin1String(c.doc);
    Return(doc, doc);
    Show();
    auto* f = Open<TFrame_KosztyDzialOsobField>(doc, c.box);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FKto, c.kto);
    if (c.raised)
        click(f->c_Wiele[size_t(c.row)]);
    type(f->e_Koszty[size_t(c.row)], QStringLiteral("700"));
    type(f->e_Koszty_bo, QStringLiteral("50"));
    ASSERT_TRUE(Close(doc));
    EXPECT_EQ(Box(doc, c.expected)->AsCurrency(), Currency::fromZl(700));
    // The other slot of the same pair: the one before for a raised amount, the one after for a
    // plain one. It must stay empty, or the amount would be there twice.
    const int other = c.raised ? c.expected - 1 : c.expected + 1;
    EXPECT_TRUE(empty(Box(doc, other)));
    // The three pairs take up 400 to 405 above the box number, and this input's sub-box follows at
    // 406: 454 for box 48.
    EXPECT_EQ(Box(doc, c.box + 406)->AsCurrency(), Currency::fromZl(50));
    // Reopened to see that the square is worked out again from which slot of the pair is filled.
    f = Open<TFrame_KosztyDzialOsobField>(doc, c.box);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->c_Wiele[size_t(c.row)]->isChecked(), c.raised);
    EXPECT_EQ(f->e_Koszty[size_t(c.row)]->text(), QStringLiteral("700"));
}

// Covers both persons, both returns and each of the three rows, with raised and plain costs in
// turn.
INSTANTIATE_TEST_SUITE_P(Boxes, PersonalActivity,
                         ::testing::Values(PersonalCase{"PIT37_20", 48, 0, true, 449, 1},
                                           PersonalCase{"PIT37_20", 79, 1, false, 481, 2},
                                           PersonalCase{"PIT36_20", 65, 2, true, 470, 1},
                                           PersonalCase{"PIT36_20", 112, 0, false, 512, 2}));

// Row 0 already has 300 with its addends in 448. Saving writes the whole frame, so typing only in
// row 1 must neither drop that list nor copy it to 450.
TEST_F(CostFrames, PersonalActivityRowsKeepTheirOwnAddends) {
    pit37();
    Type(P37, 448, QStringLiteral("300"));
    Box(P37, 448)->SetAddendsString(QStringLiteral("100;200"));
    auto* f = Open<TFrame_KosztyDzialOsobField>(P37, 48);
    ASSERT_TRUE(f);
    Screenshot(f, QStringLiteral("costs_personal_pit37_48"));
    type(f->e_Koszty[1], QStringLiteral("900"));
    ASSERT_TRUE(Close(P37));
    EXPECT_EQ(Box(P37, 448)->AddendsString(), QStringLiteral("100;200"));
    EXPECT_EQ(Box(P37, 450)->AsCurrency(), Currency::fromZl(900));
    EXPECT_TRUE(Box(P37, 450)->AddendsString().isEmpty());
}

// Box 91 is the spouse's. The limited cost goes to the plain slot 491, as no square is ticked, and
// the cost without a limit to 496.
TEST_F(CostFrames, Pit36EmploymentFrameNamesItsPerson) {
    pit36();
    auto* f = Open<TFrame_KosztySPFieldPIT36>(P36, 91);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FKto, 2);
    Screenshot(f, QStringLiteral("costs_employment_pit36_91"));
    type(f->e_KosztySP, QStringLiteral("1335"));
    type(f->e_KosztyBezLim, QStringLiteral("4000"));
    ASSERT_TRUE(Close(P36));
    EXPECT_EQ(Box(P36, 491)->AsCurrency(), Currency::fromZl(1335));
    EXPECT_EQ(Box(P36, 496)->AsCurrency(), Currency::fromZl(4000));
}

// Both 308 and 435 can hold author's costs of box 8. The frame writes the typed 2 000 to 308 and
// must leave the 800 on 435 alone; having both filled is what the PIT/ZG check author_costs_twice
// reports.
TEST_F(CostFrames, PitZgBox8KeepsTheCostsTypedOn435) {
    pitzg();
    Type(ZG, 435, QStringLiteral("800"));
    auto* f = Open<TFrame_KosztySPFieldZG>(ZG, 8);
    ASSERT_TRUE(f);
    // This frame has no input for costs without a limit, so the pointer is null and must not be
    // typed into.
    EXPECT_FALSE(f->e_KosztyBezLim);
    EXPECT_EQ(f->l_Caption->text(), QStringLiteral("Podpola do poz.8. Dochód ze stosunku pracy ..."));
    Screenshot(f, QStringLiteral("costs_pitzg_8"));
    type(f->e_PrzychodSP, QStringLiteral("40000"));
    type(f->e_KosztySP, QStringLiteral("1335"));
    type(f->e_KosztySP_Autorskie50proc, QStringLiteral("2000"));
    EXPECT_EQ(f->GetSubField(), Box(ZG, 308));
    ASSERT_TRUE(Close(ZG));
    EXPECT_EQ(Box(ZG, 108)->AsCurrency(), Currency::fromZl(40000));
    EXPECT_EQ(Box(ZG, 430)->AsCurrency(), Currency::fromZl(1335));
    EXPECT_EQ(Box(ZG, 308)->AsCurrency(), Currency::fromZl(2000));
    EXPECT_EQ(Box(ZG, 435)->AsCurrency(), Currency::fromZl(800));
}

// Box 9 has its slots from 440 on, and both squares together select 443. Revenue and costs under
// the 50 percent rule go to 209 and 309, apart from the ordinary 109 and 443.
TEST_F(CostFrames, PitZgBox9WritesItsSlotsAndThe50PercentBoxes) {
    pitzg();
    ScriptedPrompts prompts;
    auto* f = Open<TFrame_KosztySPFieldZG2>(ZG, 9);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->l_KosztyBezLim2->text().contains(QStringLiteral("43-44 / 90-91")));
    Screenshot(f, QStringLiteral("costs_pitzg_9"));
    type(f->e_PrzychodSP, QStringLiteral("30000"));
    click(f->c_Dojazd);
    click(f->c_WieleSP);
    type(f->e_KosztySP, QStringLiteral("2000"));
    type(f->e_KosztyBezLim, QStringLiteral("100"));
    type(f->e_PrzychSP_Autorskie50proc, QStringLiteral("10000"));
    type(f->e_KosztySP_Autorskie50proc, QStringLiteral("5000"));
    ASSERT_TRUE(Close(ZG));
    EXPECT_EQ(Box(ZG, 109)->AsCurrency(), Currency::fromZl(30000));
    EXPECT_EQ(Box(ZG, 443)->AsCurrency(), Currency::fromZl(2000));
    EXPECT_EQ(Box(ZG, 445)->AsCurrency(), Currency::fromZl(100));
    EXPECT_EQ(Box(ZG, 209)->AsCurrency(), Currency::fromZl(10000));
    EXPECT_EQ(Box(ZG, 309)->AsCurrency(), Currency::fromZl(5000));
    // The allowance message of PIT/ZG has a blank before the mark.
    f = Open<TFrame_KosztySPFieldZG2>(ZG, 9);
    ASSERT_TRUE(f);
    click(f->c_Dodatek);
    // Counted from the start of the test, so the first pass, with both squares ticked, must have
    // raised no prompt.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.endsWith(QStringLiteral("dojazdów !")));
}

// The pair for box 15 is 459 and 460, not the 400 + box of the PIT-37 and PIT-36 frames, so the
// row's square has to choose between these two.
TEST_F(CostFrames, PitZgBox15UsesItsFixedSubBoxes) {
    pitzg();
    auto* f = Open<TFrame_KosztyDzialOsobFieldZG>(ZG, 15);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->l_Caption->text(), QStringLiteral("Podpola do poz.15. Dochód \n z działalności wykonywanej osobiście"));
    Screenshot(f, QStringLiteral("costs_pitzg_15"));
    type(f->e_przychod, QStringLiteral("9000"));
    click(f->c_Wiele[0]);
    type(f->e_Koszty[0], QStringLiteral("1000"));
    EXPECT_EQ(f->GetSubField(), Box(ZG, 460));
    ASSERT_TRUE(Close(ZG));
    EXPECT_EQ(Box(ZG, 115)->AsCurrency(), Currency::fromZl(9000));
    EXPECT_EQ(Box(ZG, 460)->AsCurrency(), Currency::fromZl(1000));
    EXPECT_TRUE(empty(Box(ZG, 459)));
}

// Nothing is typed or clicked, yet closing must store the method the frame opened with: code 2 in
// 374, which is 200 above the box. The amount input is read-only and grey, as the figure comes
// from PIT/ZG.
TEST_F(CostFrames, ForeignIncomeIsFromPitZgOnANewReturn) {
    pit36();
    auto* f = Open<TFrame_DochZagrAPIT36>(P36, 174);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("Dochody podatnika osiągnięte za granicą - poz.174 w PIT-36"));
    EXPECT_EQ(f->Label18->text(), QStringLiteral("Kwota dochodu podatnika:"));
    EXPECT_TRUE(f->c_auto->isChecked());
    EXPECT_FALSE(f->c_samodzielnie->isChecked());
    EXPECT_TRUE(f->e_kw1->isReadOnly());
    EXPECT_EQ(f->e_kw1->palette().color(QPalette::Base), QColor(192, 192, 192));
    Screenshot(f, QStringLiteral("foreign_income_174"));
    ASSERT_TRUE(Close(P36));
    EXPECT_EQ(val(Box(P36, 374)), QStringLiteral("2"));
}

// Switching to an own amount starts from an empty, writable input and stores code 1. The box keeps
// the formula, so the reopened frame shows 5000+250 while the amount is 5 250.
TEST_F(CostFrames, AnOwnForeignIncomeIsTypedAndKept) {
    pit36();
    auto* f = Open<TFrame_DochZagrAPIT36>(P36, 174);
    ASSERT_TRUE(f);
    click(f->c_samodzielnie);
    EXPECT_FALSE(f->c_auto->isChecked());
    EXPECT_FALSE(f->e_kw1->isReadOnly());
    EXPECT_TRUE(f->e_kw1->text().isEmpty());
    type(f->e_kw1, QStringLiteral("5000+250"));
    ASSERT_TRUE(Close(P36));
    EXPECT_EQ(val(Box(P36, 374)), QStringLiteral("1"));
    EXPECT_EQ(Box(P36, 174)->AsCurrency(), Currency::fromZl(5250));

    f = Open<TFrame_DochZagrAPIT36>(P36, 174);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->c_samodzielnie->isChecked());
    EXPECT_EQ(f->e_kw1->text(), QStringLiteral("5000+250"));
    // Unchecking the checked option keeps the method and the amount.
    click(f->c_samodzielnie);
    ASSERT_TRUE(Close(P36));
    EXPECT_EQ(val(Box(P36, 374)), QStringLiteral("1"));
    EXPECT_EQ(Box(P36, 174)->AsCurrency(), Currency::fromZl(5250));
    f = Open<TFrame_DochZagrAPIT36>(P36, 174);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->c_samodzielnie->isChecked());
}

// The same frame class serves both boxes; over 175 it changes to the spouse's wording and keeps
// the method code in 375.
TEST_F(CostFrames, TheSpousesForeignIncomeNamesTheSpouse) {
    pit36();
    auto* f = Open<TFrame_DochZagrAPIT36>(P36, 175);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->czyMal);
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("Dochody małżonka osiągnięte za granicą - poz.175 w PIT-36"));
    ASSERT_TRUE(Close(P36));
    EXPECT_EQ(val(Box(P36, 375)), QStringLiteral("2"));
}

// Box 174 names the taxpayer in an ordinary PIT-36, but in the spouse's own return, linked to the
// first, the same box is about the spouse. So the wording can't depend on the box number alone.
TEST_F(CostFrames, TheSpousesOwnReturnNamesTheSpouseOverBox174) {
    Return(P36, P36);
    // The spouse's return is the same form under a second alias, so the alias is also set on the
    // document, before the two are linked.
    Return(P36M, P36)->SetAliasSymbol(P36M);
    Link(P36, P36M);
    Type(P36, 6, QStringLiteral("001"));
    Show();
    auto* f = Open<TFrame_DochZagrAPIT36>(P36M, 174);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Label18->text().contains(QStringLiteral("małżonka")));
}

// The default is the reverse of PIT-36 box 174: a new return opens with the own amount chosen.
// Ticking c_mies unticks it, and closing stores code 2 in 342.
TEST_F(CostFrames, AbolitionReliefIsOwnOnANewReturn) {
    Return(L, L);
    Show();
    auto* f = Open<TFrame_UlgaAbolicyjnaPIT36L_2014>(L, 42);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("Ulga, o której mowa w art.27g ustawy - poz.42 w PIT-36L"));
    EXPECT_TRUE(f->c_samodzielnie->isChecked());
    EXPECT_FALSE(f->c_mies->isChecked());
    // The sub-box must exist once the frame is open; the assertion keeps the next two lines from
    // reading through a null pointer.
    ASSERT_TRUE(Box(L, 242));
    EXPECT_EQ(Box(L, 242)->ExtSymbol(), QStringLiteral("42a"));
    EXPECT_EQ(Box(L, 242)->MainField(), Box(L, 42));
    Screenshot(f, QStringLiteral("abolition_relief_42"));
    click(f->c_mies);
    EXPECT_FALSE(f->c_samodzielnie->isChecked());
    ASSERT_TRUE(Close(L));
    EXPECT_EQ(val(Box(L, 342)), QStringLiteral("2"));
}

// A cost the editor refuses is not reported as saved: the frame stays open
// with it and the sub-box keeps what it had.
TEST_F(CostFrames, ARefusedCostKeepsTheFrameOpen) {
    pit37();
    Type(P37, 438, QStringLiteral("100"));
    ScriptedPrompts prompts;
    auto* f = Open<TFrame_KosztySPFieldPIT37>(P37, 38);
    ASSERT_TRUE(f);
    type(f->e_KosztySP, QStringLiteral("999999999999999*1000"));
    // Queued before Close, since the question comes up while Close is running.
    prompts.answer(id::Yes); // I shall correct it
    EXPECT_FALSE(Close(P37));
    // The very same frame must still be the editor's control, with the refused text in it, so that
    // the user can correct it and close again.
    ASSERT_EQ(Manager(P37)->Editor() ? Manager(P37)->Editor()->Control() : nullptr, f);
    EXPECT_EQ(f->e_KosztySP->text(), QStringLiteral("999999999999999*1000"));
    EXPECT_EQ(Box(P37, 438)->AsCurrency(), Currency::fromZl(100));
    type(f->e_KosztySP, QStringLiteral("150"));
    EXPECT_TRUE(Close(P37));
    EXPECT_EQ(Box(P37, 438)->AsCurrency(), Currency::fromZl(150));
}

// The button must save and move on without a call to Close: box 38 shows 300 once the sub-box has
// been stored and the return recalculated.
TEST_F(CostFrames, NextLeavesTheEmploymentFrameForTheBoxAfterIt) {
    pit37();
    auto* f = Open<TFrame_KosztySPFieldPIT37>(P37, 38);
    ASSERT_TRUE(f);
    type(f->e_KosztySP, QStringLiteral("300"));
    f->b_Dalej->click();
    // Two rounds, so that what the first one posts has also run before the editor is looked at.
    QApplication::processEvents();
    QApplication::processEvents();
    TFormulEditManager* m = Manager(P37);
    EXPECT_NE(m->Editor() ? m->Editor()->Control() : nullptr, f) << "the frame stays open on its last square";
    EXPECT_EQ(m->EditField(), Box(P37, 41)); // 39 and 40 are computed
    EXPECT_EQ(Box(P37, 38)->AsCurrency(), Currency::fromZl(300));
}

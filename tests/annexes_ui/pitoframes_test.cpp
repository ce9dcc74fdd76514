// The editor frames of PIT/O over a real set: the child relief on boxes
// 41/42 (method code 341 and income conditions 441, carried into the other
// spouse's PIT/O) and the rehabilitation relief on boxes 19/20 (medicines
// above 100 zł a month, the 2 280 zł caps, the total in 219/220).
#include "framewindow.h"

#include "annexes_ui/childreliefframe.h"
#include "annexes_ui/rehabilitationframe.h"
#include "foundation/platform/scriptedprompts.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT37_20");
const QString PM = QStringLiteral("PIT37_20_M");
const QString O = QStringLiteral("PITO_Z1");
const QString OM = QStringLiteral("PITO_M_Z1");

struct PitOFrames : FrameWindow {
    void single() {
        Return(P, P);
        Annex(O, QStringLiteral("PITO_20"), P);
        Type(P, 6, QStringLiteral("01")); // individually
        Show();
    }
    // A couple filing jointly, each with a PIT/O.
    void couple() {
        Return(P, P);
        Return(PM, P);
        Link(P, PM);
        Annex(O, QStringLiteral("PITO_20"), P);
        Annex(OM, QStringLiteral("PITO_20"), PM);
        Type(P, 6, QStringLiteral("001"));
        Type(PM, 6, QStringLiteral("001"));
        Show();
    }
    // A child of part E all year, its row given by the box of its birth date.
    void child(int birth, const QString& name, const QString& born) {
        Type(O, birth - 2, name);
        Type(O, birth - 1, QStringLiteral("NOWAK"));
        Type(O, birth, born);
        Type(O, birth + 1, QStringLiteral("01"));
    }
};

using ChildReliefFrame = PitOFrames;
using RehabilitationFrame = PitOFrames;

} // namespace

// Own amounts: the maximal relief is what part E's rows of the taxpayer
// hold (1 112,04 + 1 000), and the frame shows it.
TEST_F(ChildReliefFrame, AFreshAnnexShowsOwnAmountsAndSavesTheMethod) {
    Return(P, P);
    Annex(O, QStringLiteral("PITO_20"), P);
    Type(P, 6, QStringLiteral("01"));
    Type(O, 99, QStringLiteral("1112,04"));
    Type(O, 109, QStringLiteral("1000"));
    Show();
    auto* f = Open<TFrame_UlgaProrodzinna_2014>(O, 41);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->MainField(), Box(O, 41));
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("Ulga prorodzinna - poz.41 (podatnika) w PIT/O"));
    EXPECT_TRUE(f->Label18->text().contains(QStringLiteral("przysługująca podatnikowi obliczona")));
    EXPECT_TRUE(f->l_kw2->text().startsWith(QStringLiteral("Ulga podatnika na dzieci")));
    EXPECT_TRUE(f->c_samodzielnie->isChecked());
    EXPECT_FALSE(f->c_mies->isChecked());
    EXPECT_FALSE(f->c_dzielRowno->isChecked());
    EXPECT_FALSE(f->e_kw1->isReadOnly());
    EXPECT_TRUE(f->e_kw2->isReadOnly());
    EXPECT_EQ(Box(O, 241)->AsCurrency(), Currency::fromGrosz(211204));
    EXPECT_EQ(f->e_kw1->text(), Box(O, 241)->ValueText());
    EXPECT_EQ(f->e_kw2->text(), Box(O, 41)->ValueText());
    EXPECT_EQ(Box(O, 241)->MainField(), Box(O, 41));
    Screenshot(f, QStringLiteral("child_relief_41"));
    // The frame's line is maroon.
    EXPECT_EQ(f->grab().toImage().pixelColor(2, f->height() / 2), QColor(128, 0, 0));

    f->e_kw1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->GetSubField(), Box(O, 241));
    EXPECT_TRUE(Close(O));
    EXPECT_EQ(Box(O, 341)->ValueText(), QStringLiteral("1"));
    EXPECT_EQ(Box(O, 441)->ValueText(), QStringLiteral("000"));
    EXPECT_EQ(Box(O, 241)->AsCurrency(), Currency::fromGrosz(211204));
}

TEST_F(ChildReliefFrame, OptionsOneAndTwoBehaveAsAPair) {
    single();
    auto* f = Open<TFrame_UlgaProrodzinna_2014>(O, 41);
    ASSERT_TRUE(f);
    f->c_mies->click(); // computed from part E: the amount is the calculation's
    EXPECT_EQ(Box(O, 341)->ValueText(), QStringLiteral("2"));
    EXPECT_TRUE(f->c_mies->isChecked());
    EXPECT_FALSE(f->c_samodzielnie->isChecked());
    EXPECT_TRUE(f->e_kw1->isReadOnly());
    EXPECT_FALSE(f->c_dzielRowno->isEnabled()); // no spouse's PIT/O
    Screenshot(f, QStringLiteral("child_relief_41_computed"));

    f->c_mies->click(); // unchecking keeps the code: the reload checks it again
    EXPECT_TRUE(f->c_mies->isChecked());
    EXPECT_EQ(Box(O, 341)->ValueText(), QStringLiteral("2"));

    f->c_samodzielnie->click(); // back to own amounts: part E's typed ones (none)
    EXPECT_EQ(Box(O, 341)->ValueText(), QStringLiteral("1"));
    EXPECT_FALSE(f->c_mies->isChecked());
    EXPECT_FALSE(f->e_kw1->isReadOnly());
    EXPECT_TRUE(Box(O, 241)->AsCurrency().isZero());
    EXPECT_EQ(f->e_kw1->text(), Box(O, 241)->ValueText());

    f->c_samodzielnie->click(); // option 1 is not switched off by itself
    EXPECT_TRUE(f->c_samodzielnie->isChecked());

    // "Dalej >" saves and goes on to the box after 41.
    f->SpeedButton4->click();
    ASSERT_TRUE(WaitFor([&] { return Manager(O)->EditField() != Box(O, 41); }));
    EXPECT_EQ(Box(O, 341)->ValueText(), QStringLiteral("1"));
}

TEST_F(ChildReliefFrame, TheSpousesBoxNamesTheSpouse) {
    single();
    auto* f = Open<TFrame_UlgaProrodzinna_2014>(O, 42);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("Ulga prorodzinna - poz.42 (małżonka) w PIT/O"));
    EXPECT_TRUE(f->Label18->text().contains(QStringLiteral("przysługująca małżonkowi obliczona")));
    EXPECT_TRUE(f->l_kw2->text().startsWith(QStringLiteral("Ulga małżonka na dzieci")));
    Screenshot(f, QStringLiteral("child_relief_42"));
    f->e_kw1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->GetSubField(), Box(O, 242));
    EXPECT_EQ(f->e_kw1->text(), Box(O, 242)->ValueText());
    EXPECT_TRUE(Close(O));
}

// A relief on one child has income conditions; with two children none.
TEST_F(ChildReliefFrame, TheIncomeConditionsOfOneChild) {
    Return(P, P);
    Annex(O, QStringLiteral("PITO_20"), P);
    Type(P, 6, QStringLiteral("01"));
    child(94, QStringLiteral("ANNA"), QStringLiteral("10-01-2005"));
    Type(O, 341, QStringLiteral("2"));
    Show();
    ASSERT_EQ(Box(O, 40)->ValueText(), QStringLiteral("1"));
    auto* f = Open<TFrame_UlgaProrodzinna_2014>(O, 41);
    ASSERT_TRUE(f);
    QCheckBox* warunki[] = {f->c_LaczneDochodyMalzonkow, f->c_DochodOpiekuna, f->c_DochodOsobySamotnej};
    for (QCheckBox* c : warunki) {
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    }
    EXPECT_TRUE(f->l_DodatkoweWarunki->isEnabled());
    // None marked: the panel asks for one.
    EXPECT_EQ(f->Panel3->grab().toImage().pixel(2, 2), qRgb(255, 255, 0));
    Screenshot(f, QStringLiteral("child_relief_41_one_child"));

    // A click on the condition's text marks it.
    auto* tekst = f->findChild<QLabel*>(QStringLiteral("l_c_DochodOsobySamotnej"));
    ASSERT_TRUE(tekst);
    QTest::mouseClick(tekst, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f->c_DochodOsobySamotnej->isChecked());
    EXPECT_EQ(Box(O, 441)->ValueText(), QStringLiteral("001"));
    EXPECT_NE(f->Panel3->grab().toImage().pixel(2, 2), qRgb(255, 255, 0));
    f->c_LaczneDochodyMalzonkow->click(); // one condition at a time
    EXPECT_FALSE(f->c_DochodOsobySamotnej->isChecked());
    EXPECT_EQ(Box(O, 441)->ValueText(), QStringLiteral("100"));
    EXPECT_TRUE(Close(O));

    child(104, QStringLiteral("PIOTR"), QStringLiteral("20-06-2008"));
    set->CalcAll({}, false);
    ASSERT_EQ(Box(O, 40)->ValueText(), QStringLiteral("2"));
    f = Open<TFrame_UlgaProrodzinna_2014>(O, 41);
    ASSERT_TRUE(f);
    for (QCheckBox* c : {f->c_LaczneDochodyMalzonkow, f->c_DochodOpiekuna, f->c_DochodOsobySamotnej})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(f->l_DodatkoweWarunki->isEnabled());
    EXPECT_TRUE(Close(O));
    EXPECT_EQ(Box(O, 441)->ValueText(), QStringLiteral("000"));
}

TEST_F(ChildReliefFrame, BothSpousesPitOCarryTheSameCodesAfterASave) {
    couple();
    auto* f = Open<TFrame_UlgaProrodzinna_2014>(O, 41);
    ASSERT_TRUE(f);
    f->c_mies->click();
    // A joint settlement splits the relief evenly; the spouse's PIT/O is there.
    EXPECT_TRUE(f->c_dzielRowno->isEnabled());
    EXPECT_TRUE(f->c_dzielRowno->isChecked());
    Screenshot(f, QStringLiteral("child_relief_41_joint"));
    EXPECT_TRUE(Close(O));
    for (const QString& a : {O, OM}) {
        SCOPED_TRACE(a.toStdString());
        EXPECT_EQ(Box(a, 341)->ValueText(), QStringLiteral("4"));
        EXPECT_EQ(Box(a, 441)->ValueText(), QStringLiteral("000"));
    }

    // The spouse's frame shows the taxpayer's choice and writes both.
    f = Open<TFrame_UlgaProrodzinna_2014>(OM, 41);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->c_mies->isChecked());
    EXPECT_TRUE(f->l_kw2->text().startsWith(QStringLiteral("Ulga żony na dzieci")));
    f->c_samodzielnie->click();
    EXPECT_TRUE(Close(OM));
    for (const QString& a : {O, OM}) {
        SCOPED_TRACE(a.toStdString());
        EXPECT_EQ(Box(a, 341)->ValueText(), QStringLiteral("1"));
    }
}

TEST_F(RehabilitationFrame, MonthsAboveTheLimitCapsAndTheTotal) {
    single();
    auto* f = Open<TFrame_RehabilitacyjneField_2014>(O, 19);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("Odliczenia rehabilitacyjne - poz.19 (podatnika)  w PIT/O"));
    EXPECT_EQ(f->FirstSubBox(), 880);
    EXPECT_EQ(f->e_LekiLim->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);

    type(f->Typed(0), QStringLiteral("150"));
    type(f->Typed(1), QStringLiteral("80"));
    type(f->Typed(2), QStringLiteral("120+35"));
    type(f->Typed(11), QStringLiteral("100"));
    // Tab from December goes on to the guide dog on the second page.
    key(Qt::Key_Tab);
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_EQ(focus(), f->Typed(13));
    EXPECT_EQ(f->Shown(0)->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f->Shown(1)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->Shown(2)->text(), QStringLiteral("55,00"));
    EXPECT_EQ(f->Shown(11)->text(), QStringLiteral("0,00")); // exactly 100 zł gives nothing
    EXPECT_EQ(Box(O, 882)->Formula(), QStringLiteral("120+35"));
    EXPECT_EQ(Box(O, 882)->ExtSymbol(), QStringLiteral("19 marzec"));

    type(f->Typed(13), QStringLiteral("3000"));
    type(f->Typed(14), QStringLiteral("1000"));
    type(f->Typed(12), QStringLiteral("500"));
    key(Qt::Key_Return);
    EXPECT_EQ(f->Shown(13)->text(), QStringLiteral("2 280,00"));
    EXPECT_EQ(f->Shown(14)->text(), QStringLiteral("1 000,00"));
    // 50 + 55 medicines, 500 in full, 2 280 + 1 000 limited.
    EXPECT_EQ(Box(O, 219)->AsCurrency(), Currency::fromZl(3885));
    EXPECT_EQ(Box(O, 219)->ExtSymbol(), QStringLiteral("19a"));
    Screenshot(f, QStringLiteral("rehabilitation_19"));
    EXPECT_TRUE(Close(O));
    EXPECT_EQ(Box(O, 219)->AsCurrency(), Currency::fromZl(3885));

    // Everything removed: the total is emptied, not 0.
    f = Open<TFrame_RehabilitacyjneField_2014>(O, 19);
    ASSERT_TRUE(f);
    for (int i = 0; i < TFrame_RehabilitacyjneField_2014::kWpisy; ++i)
        if (!f->Typed(i)->text().isEmpty()) {
            f->Typed(i)->clear();
            f->Typed(i)->setModified(true);
        }
    EXPECT_TRUE(Close(O));
    EXPECT_TRUE(Box(O, 219)->ValueText().isEmpty());
}

TEST_F(RehabilitationFrame, TheSpousesBoxUsesItsOwnSubBoxes) {
    single();
    auto* f = Open<TFrame_RehabilitacyjneField_2014>(O, 20);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("Odliczenia rehabilitacyjne - poz.20 (małżonka)  w PIT/O"));
    EXPECT_EQ(f->FirstSubBox(), 900);
    f->PageControl1->setCurrentIndex(1);
    type(f->Typed(12), QStringLiteral("500"));
    EXPECT_EQ(f->GetSubField(), Box(O, 912));
    Screenshot(f, QStringLiteral("rehabilitation_20"));
    // "Dalej >" of the second page saves and leaves for the box after 20.
    f->SpeedButton4->click();
    ASSERT_TRUE(WaitFor([&] { return Manager(O)->EditField() != Box(O, 20); }));
    EXPECT_EQ(Box(O, 912)->AsCurrency(), Currency::fromZl(500));
    EXPECT_EQ(Box(O, 220)->AsCurrency(), Currency::fromZl(500));
    EXPECT_TRUE(Box(O, 219)->ValueText().isEmpty());
}

TEST_F(RehabilitationFrame, ARefusedLastWriteStillLeavesTheTotalOfWhatWasSaved) {
    single();
    ScriptedPrompts prompts;
    auto* f = Open<TFrame_RehabilitacyjneField_2014>(O, 19);
    ASSERT_TRUE(f);
    f->Typed(0)->setText(QStringLiteral("150"));
    f->Typed(0)->setModified(true);
    f->Typed(11)->setText(QStringLiteral("999999999999999*1000"));
    f->Typed(11)->setModified(true);
    prompts.answer(id::Yes); // I shall correct it
    EXPECT_FALSE(Close(O));
    EXPECT_EQ(prompts.shown.size(), 1);
    // The frame stays with the text to correct; January is saved and counted.
    ASSERT_EQ(Manager(O)->Editor() ? Manager(O)->Editor()->Control() : nullptr, f);
    EXPECT_EQ(f->Typed(11)->text(), QStringLiteral("999999999999999*1000"));
    EXPECT_EQ(Box(O, 880)->AsCurrency(), Currency::fromZl(150));
    EXPECT_EQ(Box(O, 219)->AsCurrency(), Currency::fromZl(50));

    f->Typed(11)->setText(QStringLiteral("300"));
    f->Typed(11)->setModified(true);
    EXPECT_TRUE(Close(O));
    EXPECT_EQ(Box(O, 219)->AsCurrency(), Currency::fromZl(250));
}

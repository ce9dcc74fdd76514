// PIT-36 answers to the engine: module codes, the Tab order by filing
// method, the choice lists; and the script callbacks with their questions.
#include "returnset.h"

#include "returns/pit36/pit36_20.h"
#include "returns/pit36/pit36_20tables.h"

#include "formmodel/engine/unitmanager.h"
#include "foundation/platform/scriptedprompts.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Exercises the PIT-36 from two sides: InfoProcOldPIT36_20 and KolejnoscPoruszania are called
// directly for their answers, while the callbacks run through FieldFunctionExec on a calculated
// set. A callback test types its boxes, calculates, and only then creates ScriptedPrompts, so the
// dialogs it counts are those of the callback. Replies are queued before the callback runs, in the
// order its dialogs appear; afterwards the test reads the recorded captions and texts, and in some
// tests the boxes the callback changed.
const QString P = QStringLiteral("PIT36_20");

// These codes are answered with no calculator and box 0, so they must not depend on a document.
// Code 35 is expected to give a null value, which is not the same as an empty text.
TEST(Pit36Info, AnswersTheModuleCodes) {
    EXPECT_EQ(InfoProcOldPIT36_20(1, nullptr, 0).toString(), QStringLiteral("PIT36_20"));
    EXPECT_EQ(InfoProcOldPIT36_20(2, nullptr, 0).toString(), QStringLiteral("PIT36"));
    EXPECT_EQ(InfoProcOldPIT36_20(4, nullptr, 0).toString(),
              QStringLiteral("PIT-36(20)(za 2014) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w roku "
                             "podatkowym"));
    EXPECT_EQ(InfoProcOldPIT36_20(14, nullptr, 0).toInt(), 200);
    EXPECT_EQ(InfoProcOldPIT36_20(202, nullptr, 0).toString(), QStringLiteral("PIT-36"));
    EXPECT_TRUE(InfoProcOldPIT36_20(35, nullptr, 0).isNull());
}

// The Tab order follows the filing method: a single parent skips the
// boxes of the spouse who carries the PIT/D, art. 6a skips box 329.
TEST(Pit36Info, TabOrderFollowsTheFilingMethod) {
    // The first flag selects the short order for one person, the second takes out 327, 351 and
    // 352, and the third takes out 329.
    const QVector<uint16_t> alone = pit36::KolejnoscPoruszania(true, false, false);
    const QVector<uint16_t> parent = pit36::KolejnoscPoruszania(true, true, false);
    const QVector<uint16_t> joint = pit36::KolejnoscPoruszania(false, false, false);
    const QVector<uint16_t> joint6a = pit36::KolejnoscPoruszania(false, false, true);
    // The sizes pin the whole lists: adding or dropping a box in either order has to be matched
    // here, even if the boxes checked below stay right.
    EXPECT_EQ(alone.size(), 196);
    EXPECT_EQ(joint.size(), 335);
    // Each box is first found in the plain individual order, so its absence for the single parent
    // can only come from the second flag.
    for (uint16_t n : {327, 351, 352}) {
        EXPECT_TRUE(alone.contains(n)) << n;
        EXPECT_FALSE(parent.contains(n)) << n;
    }
    EXPECT_TRUE(joint.contains(329));
    EXPECT_FALSE(joint6a.contains(329));
    EXPECT_FALSE(alone.contains(90)); // the spouse's column
    EXPECT_TRUE(joint.contains(590));
}

// Box 10 is the counterexample: the list code must return null for a box without choices, even
// when it gets a calculated return.
TEST(Pit36Info, ChoiceListOnlyForTheOfficeBoxes) {
    ReturnSet s;
    s.Return(P, P);
    s.Calculate();
    EXPECT_FALSE(InfoProcOldPIT36_20(kInfoSelectList, s.Calc(P), 9).isNull());
    EXPECT_FALSE(InfoProcOldPIT36_20(kInfoSelectList, s.Calc(P), 352).isNull());
    EXPECT_TRUE(InfoProcOldPIT36_20(kInfoSelectList, s.Calc(P), 10).isNull());
}

// Section G by hand: "No" empties the taxpayer's boxes 163-171 and keeps
// the answer in box 1161; asked again, nothing more happens.
TEST(Pit36Callbacks, LostDeductionsByHandEmptiesSectionG) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    // Revenue of 10 000 against costs of 20 000 leaves a loss of 10 000, and the 3 000 typed in
    // 461 shows up in box 165.
    s.Type(P, "453", "10000");
    s.Type(P, "554", "20000");
    s.Type(P, "461", "3000");
    s.Calculate();
    // Checked before the callback, so that the empty boxes at the end prove the answer cleared
    // them and not that they were never filled.
    EXPECT_EQ(s.Amount(P, "165"), Zl("3000"));
    ScriptedPrompts prompts;
    // The No goes to the question and the Ok to the notice after it; swapping the two lines would
    // answer the question with Ok.
    prompts.answer(id::No);
    prompts.answer(id::Ok);
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("161"), QString()));
    // Fatal on purpose: the next lines index the list, and a shorter one would be read out of
    // range.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Obliczenia w części G"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("Przy obliczeniu kwot podatnika w części G program "
                                                                "przyjął,\nże kwota wpisana w poz.161 dotyczy\n")));
    EXPECT_EQ(s.Text(P, "1161"), QStringLiteral("1"));
    for (const char* b : {"163", "165", "167", "169", "171"})
        EXPECT_TRUE(s.Empty(P, b)) << b;
}

TEST(Pit36Callbacks, AdvancesDueCopiedToTheAdvancesPaidInWholeZloty) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Type(P, "453", "1000");
    // The grosze matter here: 1 234,56 has to reach box 193 unrounded, so that the whole 1 235 in
    // box 196 shows the rounding is done by the copying.
    s.Type(P, "47", "1234,56");
    s.Calculate();
    EXPECT_EQ(s.Amount(P, "193"), Zl("1234,56"));
    ScriptedPrompts prompts;
    prompts.answer(id::Yes);
    prompts.answer(id::Ok);
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("196"), QString()));
    EXPECT_EQ(s.Amount(P, "196"), Zl("1235"));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("Przeniesiono kwotę z poz.193 do poz.196."));
}

// The callback is called with the internal box number, but the notice must give the number printed
// on the form: 444 is announced as poz.44 and 518 as poz.112. No replies are queued, since only
// the texts are examined.
TEST(Pit36Callbacks, CostNoticesNameTheirBox) {
    ReturnSet s;
    s.Return(P, P);
    s.Calculate();
    ScriptedPrompts prompts;
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("444"), QString()));
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("518"), QString()));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Ze względu na różne limity kosztów ze stosunku pracy, należy zwrócić uwagę, aby kwotę "
                             "kosztów wpisać w odpowiednie podpole poz.44."));
    EXPECT_EQ(prompts.shown[1].text,
              QStringLiteral("Ze względu na różne limity kosztów z działalności wykonywanej osobiście, o której mowa w "
                             "art.13 ustawy, należy zwrócić uwagę, aby kwotę kosztów wpisać w odpowiednie podpole "
                             "poz.112."));
}

// With the taxpayer's PIT/ZG attached the taxpayer's income boxes tell
// that foreign income comes from it; the spouse's column keeps its notice.
TEST(Pit36Callbacks, IncomeFromPitZGSaysSo) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex(QStringLiteral("PITZG_Z1"), QStringLiteral("PITZG_5"), P);
    // Joint filing, so both columns are in use: 444 belongs to the taxpayer and 491 to the spouse,
    // and one calculated set shows both wordings.
    s.Type(P, "6", "001");
    s.Calculate();
    ScriptedPrompts prompts;
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("444"), QString()));
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("491"), QString()));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Przychody i koszty z zagranicy rozliczane metodą \n\"odliczenia podatku zapłaconego za "
                             "granicą\"\nsą automatycznie przenoszone z załącznika PIT/ZG dołączonego do zestawu "
                             "formularzy !"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("UWAGA!"));
    EXPECT_TRUE(prompts.shown[1].text.endsWith(QStringLiteral("poz.91.")));
}

} // namespace

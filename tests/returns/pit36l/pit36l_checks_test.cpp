// PIT-36L messages and corrections: revenue typed without its PIT/B, the
// IKZE capped to the income, a minor's IKZE, the contributions above the
// tax, losses without their source, and part M against box 17.
#include "checkcase.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/layout/sourceelement.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Checks the PIT-36L through a table of message cases and two separate tests that look at the
// boxes themselves. A table row gives the typed boxes, the box to look at and the expected text,
// and ExpectCheckCase does the work for it. The separate tests build their own set, type,
// calculate, and read back amounts, emptiness and the editing and saving flags.
const QString P = QStringLiteral("P36L_10");

class Pit36LChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(Pit36LChecks, ReportTheBox) { ExpectCheckCase(P, GetParam()); }

// The box that reports is often not the one typed into: IKZE is typed in 326 and reported at 26, a
// loss typed in 123 without its source is reported at 223. The amounts are chosen to cross a
// limit: IKZE of 4 000 against income of 3 000, a loss of 2 000 against 1 000, and health
// contributions of 2 794,20 against a 19% tax of 1 900 on 10 000. For the exemption, five years
// after 2008 end with 2013.
INSTANTIATE_TEST_SUITE_P(
    Messages, Pit36LChecks,
    testing::Values(
        CheckCase{"revenue_without_pitb", {{"313", "1000"}}, false, "313",
                  "Kwotę przychodu z działalności gospodarczej należy wpisać w załączniku PIT/B. Proszę dołączyć i "
                  "wypełnić załącznik PIT/B."},
        CheckCase{"ikze_above_income", {{"313", "3000"}, {"326", "4000"}}, false, "26",
                  "W poz.26 kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego skorygowano do wysokości "
                  "dochodu."},
        CheckCase{"minor_ikze_without_employment",
                  {{"313", "20000"}, {"9", "01-01-1997"}, {"326", "1000"}},
                  false, "26",
                  "Wpłaty dokonywane przez małoletniego na IKZE nie mogą przekroczyć dochodów uzyskanych przez niego w "
                  "danym roku z pracy wykonywanej na podstawie umowy o pracę wykazanych na PIT-37 lub PIT-36.Należy "
                  "skorygować kwotę wpłat na IKZE lub wykazać dochód ze stosunku pracy na PIT-36 lub PIT-37."},
        CheckCase{"health_above_tax", {{"313", "10000"}, {"340", "2794,20"}}, false, "40",
                  "W poz.40 skorygowano kwotę składek na ubezpieczenie zdrowotne do wysokości podatku z poz.39."},
        CheckCase{"loss_without_source", {{"313", "10000"}, {"123", "1000"}}, false, "223",
                  "W poz.23-opis nie wymieniono źródeł strat z lat ubiegłych."},
        CheckCase{"loss_above_income", {{"313", "1000"}, {"123", "2000"}}, false, "123",
                  "W poz.23a należy zmniejszyć odliczaną kwotę straty z lat ubiegłych (pozarol. dział. gosp.) do "
                  "wysokości dochodu z pozarolniczej działalności gospodarczej, czyli do kwoty 1 000,00 zł."},
        CheckCase{"exemption_more_than_five_years_ago", {{"11", "01"}, {"12", "2008"}}, true, "12",
                  "Zwolnienie, o którym mowa w art.44 ust.7a ustawy, można doliczać przez 5 lat następujących "
                  "bezpośrednio po roku, w którym podatnik korzystał ze zwolnienia."},
        CheckCase{"advances_without_part_m", {{"17", "1200"}}, true, "81",
                  "Należy wypełnić część M, o ile nie uiszczano zaliczek w formie uproszczonej na podstawie art.44 "
                  "ust.6b ustawy."}),
    CheckCaseName);

// 10 000 less 14 000 is a loss of 4 000, given as a positive amount in 16 and again in 1016. The
// income box 15 must be empty, not zero.
TEST(Pit36LIncome, LossOfTheBusinessGoesToBox16) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "313", "10000");
    s.Type(P, "414", "14000");
    s.Calculate();
    EXPECT_TRUE(s.Empty(P, "15"));
    EXPECT_EQ(s.Amount(P, "16"), Zl("4000"));
    EXPECT_EQ(s.Amount(P, "1016"), Zl("4000"));
}

// Part J without a footnote: the two information boxes are emptied and
// closed, so nothing typed or saved stays in them.
TEST(Pit36LPartJ, InformationBoxesWithoutTheirFootnoteAreClosed) {
    ReturnSet s;
    s.Return(P, P);
    // The 100 must still reach box 53, which shows that clearing the notes leaves the amounts of
    // part J alone.
    s.Type(P, "250", "100");
    // Plays the part of a note left from earlier, as the boxes would be empty anyway if nothing
    // were typed.
    s.Type(P, "153", "stara nota");
    s.Type(P, "154", "stara nota");
    s.Calculate();
    EXPECT_EQ(s.Amount(P, "53"), Zl("100"));
    for (const char* box : {"153", "154"}) {
        TFormulField* f = s.Box(P, QString::fromLatin1(box));
        // A missing field must stop the test here, because the pointer is used just below; the
        // same holds for its source element.
        ASSERT_NE(f, nullptr) << box;
        EXPECT_TRUE(s.Empty(P, QString::fromLatin1(box))) << box;
        // Editing is closed in two places, on the field itself and on its layout element, and both
        // are checked. NoSave is a separate flag on the field.
        EXPECT_TRUE(f->NoEditOwn()) << box;
        ASSERT_NE(f->Source(), nullptr) << box;
        EXPECT_TRUE(f->Source()->NoEdit) << box;
        EXPECT_TRUE(f->NoSave) << box;
    }
}

} // namespace

// PIT-28 messages: revenue typed where an annex is due, the exemption of
// box 108 against parts K and L, the year, the rental-only return, and the
// full check of part O.
#include "checkcase.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("P28_18");

class Pit28Checks : public testing::TestWithParam<CheckCase> {};

// Each row gets a return of its own, so nothing typed for one row reaches the next. Only the
// presence of the message is checked; a row cannot state that a box stays without one.
TEST_P(Pit28Checks, ReportTheBox) { ExpectCheckCase(P, GetParam()); }

// Rows with true need the full check requested, mostly because they concern something left out or
// incomplete. In box 108 the position of the 1 picks the square: "01" ticks square 1, which rules
// out the 300 in box 113, and "001" ticks square 2, which calls for exempt revenue in part C. Box
// 97 is tested with 95 and 96 empty, so 100 already exceeds their sum.
INSTANTIATE_TEST_SUITE_P(
    Messages, Pit28Checks,
    testing::Values(
        CheckCase{"business_without_pit28a", {{"220", "1000"}}, false, "220",
                  "Kwotę przychodu wpisuje się na załączniku PIT-28/A. Proszę dołączyć i wypełnić PIT-28/A."},
        CheckCase{"partnership_without_pit28b", {{"327", "1000"}}, false, "327",
                  "Kwotę przychodu wpisuje się na załączniku PIT-28/B. Proszę dołączyć i wypełnić PIT-28/B."},
        CheckCase{"whole_exemption_and_advances", {{"108", "01"}, {"113", "300"}}, false, "113",
                  "Zaznaczono kwadrat nr 1 w poz.108 - w tym przypadku nie wypełnia się części K i L (poz.113)."},
        CheckCase{"year_2013", {{"4", "01-01-2013"}}, false, "4",
                  "W poz.4 wpisano nieprawidłowy rok. Formularz służy do rozliczenia 2014 roku."},
        CheckCase{"rental_only_return", {{"1006", "N"}, {"521", "500"}}, false, "521",
                  "Nie należy wypełniać poz.21c, gdy PIT-28 wybrano jako zeznanie o wysokości uzyskanego przychodu z "
                  "najmu lub dzierżawy."},
        CheckCase{"decrease_above_lump_sum", {{"97", "100"}}, false, "97",
                  "Kwota w poz.97 przekracza sumę kwot z poz.95 i 96."},
        CheckCase{"no_exemption_mark", {}, true, "108", "Nie zaznaczono żadnego z kwadratów w poz.108."},
        CheckCase{"partial_exemption_without_exempt_revenue", {{"108", "001"}}, true, "108",
                  "Zaznaczono kwadrat 2 w poz.108. Aby program mógł wyliczyć kwotę ryczałtu do zapłaty/nadpłaty "
                  "należy wpisać kwotę przychodu zwolnionego we właściwe podpole w części C."},
        CheckCase{"pitd_count_above_one", {{"131", "2"}}, true, "131", "Liczba załączników PIT/D w poz.131 jest większa niż 1."},
        CheckCase{"signature_typed", {{"139", "X"}}, false, "139",
                  "W poz.139 podatnik powinien złożyć własnoręczny podpis."}),
    CheckCaseName);

// Complements the year_2013 row: a wrong year that was typed is reported, while an untouched box 4
// is filled by the calculation. Only the last four characters, the year, are compared.
TEST(Pit28Year, EmptyYearBecomes2014) {
    ReturnSet s;
    s.Return(P, P);
    s.Calculate();
    EXPECT_EQ(s.Text(P, "4").right(4), QStringLiteral("2014"));
}

// The calculation moves the contacts rather than copying them: 401 and 403 are joined with their
// labels in box 129, and 401 must be empty afterwards.
TEST(Pit28Contact, OldContactBoxesGoIntoTheAdditionalInformation) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "401", "123456789");
    s.Type(P, "403", "a@b.pl");
    s.Calculate();
    EXPECT_EQ(s.Text(P, "129"), QStringLiteral("tel.: 123456789, e-mail: a@b.pl"));
    EXPECT_TRUE(s.Empty(P, "401"));
}

} // namespace

/*
 * Checks the income tax scale by year, the status that tells a real zero tax from a missing scale,
 * and the list of text lines that holds the scale. TaxByScale hands its status to the caller and
 * also leaves it for LastTaxByScaleStatus. Other tests call PITTax on a TTaxManager of their own,
 * either with the built-in scale or with hand-written lines that shape the brackets.
 */
#include "formmodel/rules/taxscale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace orv {
namespace {

// The tax is held as a whole number of 1/10000 zł so that 18% of one grosz, 0.0018 zł, can be
// written exactly as 18. The name becomes part of the test name, so it may hold only letters,
// digits and underscores.
struct TaxCase {
    const char* name;
    int64_t incomeGrosz;
    int64_t taxGrosz100; // tax in 1/10000 zł
};

// 2014 scale: 18 % less 556.02 zł up to 85 528 zł; above it 14 839.02 zł
// plus 32 % of the excess.
class TaxScale2014 : public testing::TestWithParam<TaxCase> {};
TEST_P(TaxScale2014, ByTheScale)
{
    // Starts at -1 so that a status nobody wrote does not pass for a valid one.
    int status = -1;
    const long double tax = TaxByScale(2014, Currency::fromGrosz(GetParam().incomeGrosz), &status);
    EXPECT_EQ(status, kTaxScaleApplied);
    EXPECT_NEAR(static_cast<double>(tax), GetParam().taxGrosz100 / 10000.0, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Table, TaxScale2014,
    testing::Values(
        TaxCase{"zero", 0, 0},                                // 0 - 556.02 < 0
        TaxCase{"tax_starts", 308900, 0},                     // 3089 * 18 % = 556.02
        TaxCase{"one_grosz_above_start", 308901, 18},         // 0.01 * 18 % = 0.0018
        TaxCase{"z50000", 5000000, 84439800},                 // 9000 - 556.02
        TaxCase{"below_threshold", 8552799, 148390182},       // 15395.0382 - 556.02
        TaxCase{"on_threshold", 8552800, 148390200},          // next bracket: 14839.02
        TaxCase{"z100000", 10000000, 194700600}),             // 14839.02 + 14472 * 32 %
    [](const testing::TestParamInfo<TaxCase>& info) { return std::string(info.param.name); });

TEST(TaxScale, SameScaleForEveryYearFrom2010)
{
    for (uint16_t year = 2010; year <= 2014; ++year) {
        int status = -1;
        // 50 000 zł is in the first bracket: 9000 - 556.02 = 8443.98 in each of the five years.
        EXPECT_NEAR(static_cast<double>(TaxByScale(year, Currency::fromZl(50000), &status)), 8443.98, 1e-9);
        EXPECT_EQ(status, kTaxScaleApplied);
    }
}

TEST(TaxScale, YearWithoutScaleGivesZeroAndStatusOne)
{
    // 2009 and 2015 lie directly outside the years that have a scale, so a range check that is off
    // by one shows up here.
    for (uint16_t year : {uint16_t(2009), uint16_t(2015), uint16_t(0)}) {
        int status = -1;
        EXPECT_EQ(TaxByScale(year, Currency::fromZl(50000), &status), 0.0L);
        EXPECT_EQ(status, kTaxScaleNoYear);
        EXPECT_EQ(LastTaxByScaleStatus(), kTaxScaleNoYear);
    }
    // No status pointer is passed, yet the status is recorded and replaces the one left by the
    // failed call.
    TaxByScale(2014, Currency::fromZl(1));
    EXPECT_EQ(LastTaxByScaleStatus(), kTaxScaleApplied);
}

TEST(TaxScale, EmptyListGivesStatusTwo)
{
    // An empty list passed explicitly means no scale at all, unlike the default constructor, which
    // brings the built-in scale.
    const TTaxManager empty{QStringList()};
    int status = -1;
    EXPECT_EQ(empty.PITTax(Currency::fromZl(1000), 2014, status), 0.0L);
    EXPECT_EQ(status, kTaxScaleEmptyList);
}

TEST(TaxScale, ScaleWithoutOpenBracketTaxesNothingAboveItsLastBound)
{
    // One bracket up to 1000 zł. The rate "10abc" counts as 10 and the amount "x" as 0, so 500 zł
    // gives 50 zł. For 2000 zł no bracket fits and the tax is zero, but the status still says that
    // the scale was applied.
    const TTaxManager closed{QStringList{QStringLiteral("doKwoty_1_2020=1000"),
                                         QStringLiteral("proc_1_2020=10abc"),
                                         QStringLiteral("kwota_1_2020=x")}};
    int status = -1;
    EXPECT_NEAR(static_cast<double>(closed.PITTax(Currency::fromZl(500), 2020, status)), 50.0, 1e-12);
    EXPECT_EQ(status, kTaxScaleApplied);
    EXPECT_EQ(closed.PITTax(Currency::fromZl(2000), 2020, status), 0.0L);
    EXPECT_EQ(status, kTaxScaleApplied);
}

TEST(TaxScale, ScaleNumbersReadTheSameInEveryLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Created only after the switch, so that the scale numbers with their decimal point are read
    // while the locale expects a comma.
    const TTaxManager manager;
    int status = -1;
    const long double tax = manager.PITTax(Currency::fromZl(50000), 2014, status);
    // Restored before the check so that the tests that follow run in the original locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NEAR(static_cast<double>(tax), 8443.98, 1e-9);
}

TEST(TaxScale, ListTextHoldsThirtyLinesInYearOrder)
{
    const QStringList& lines = EnsureTaxManager().TaxList();
    // Five years of two brackets with three lines each. A year takes six lines, so 2014 starts at
    // index 24.
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines.first(), QStringLiteral("doKwoty_1_2010=85528.00"));
    EXPECT_EQ(lines.at(1), QStringLiteral("kwota_1_2010=-556.02"));
    // The upper bracket has no limit, and its bound is written as 0.
    EXPECT_EQ(lines.at(3), QStringLiteral("doKwoty_2_2010=0"));
    EXPECT_EQ(lines.at(24), QStringLiteral("doKwoty_1_2014=85528.00"));
    EXPECT_EQ(lines.last(), QStringLiteral("proc_2_2014=32.00"));
    const QString text = EnsureTaxManager().ScaleText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("doKwoty_1_2010=85528.00\r\nkwota_1_2010")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nproc_2_2014=32.00\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 30);
}

TEST(CompareCurrencyAmounts, OneTenThousandthIsADifference)
{
    // The two amounts are 10.0000 and 10.0001 zł: both look like 10.00 in grosz, but the
    // comparison works on the raw value.
    EXPECT_EQ(CompareCurrencyAmounts(Currency::fromRaw(100000), Currency::fromRaw(100001)), -1);
    EXPECT_EQ(CompareCurrencyAmounts(Currency::fromRaw(100001), Currency::fromRaw(100000)), 1);
    EXPECT_EQ(CompareCurrencyAmounts(Currency::fromZl(10), Currency::fromZl(10)), 0);
}

} // namespace
} // namespace orv

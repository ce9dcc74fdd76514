/*
 * Checks how typed dates are read by a pattern and turned into day numbers. The table calls
 * ReadDateByFormat with a fixed current year, so its results do not depend on the clock; a
 * separate test covers the expansion of two-digit years. TDateAnalyze wraps the same reading in an
 * object: setting the text or the pattern gives a new result, and Err tells a bad date from an
 * empty start.
 */
#include "foundation/dates/dateanalyze.h"
#include "foundation/dates/daynumber.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct DateCase {
    const char* name;
    const char* text;
    const char* format;
    QDate date; // invalid: no date
};

class DateReader : public testing::TestWithParam<DateCase> {};

} // namespace

// Read as in 2015.
TEST_P(DateReader, ReadsByThePattern)
{
    // The current year is passed in as 2015, so the choice of century in the table stays the same
    // whenever the tests run.
    const DateCase& c = GetParam();
    EXPECT_EQ(ReadDateByFormat(QString::fromUtf8(c.text), QString::fromUtf8(c.format), 2015), c.date);
}

// Fields of text and pattern are matched by position, whatever the separators are. A pattern
// without a year gives 1900, but a year it names and the text lacks gives no date. Only a
// four-letter year expands short years, so "16" under "yy" stays year 16. With "ddmmyyyy" the
// single run counts as a year field, so 05032015 is read as a year and fails.
INSTANTIATE_TEST_SUITE_P(
    Table, DateReader,
    testing::Values(
        DateCase{"two_digit_year_next_year", "5.3.16", "dd.mm.yyyy", QDate(2016, 3, 5)},
        DateCase{"two_digit_year_previous_century", "5.3.17", "dd.mm.yyyy", QDate(1917, 3, 5)},
        DateCase{"four_digit_year", "5.3.1916", "dd.mm.yyyy", QDate(1916, 3, 5)},
        DateCase{"short_pattern_keeps_year", "5.3.16", "dd.mm.yy", QDate(16, 3, 5)},
        DateCase{"three_digits_not_expanded", "5.3.016", "dd.mm.yyyy", QDate(16, 3, 5)},
        DateCase{"upper_case_pattern_any_separator", "05/03-2015", "DD-MM-YYYY", QDate(2015, 3, 5)},
        DateCase{"year_first", "2015-03-05", "yyyy-mm-dd", QDate(2015, 3, 5)},
        DateCase{"unnamed_year_defaults_to_1900", "5/3", "dd/mm", QDate(1900, 3, 5)},
        DateCase{"empty_pattern_defaults", "5.3.2015", "", QDate(1900, 1, 1)},
        DateCase{"double_separator_in_pattern_skips_a_field", "5..3.2015", "dd..mm.yyyy", QDate(2015, 3, 5)},
        DateCase{"double_separator_in_text_gives_empty_field", "5..3.2015", "dd.mm.yyyy", QDate()},
        DateCase{"missing_year_field_is_no_date", "5.3", "dd.mm.yyyy", QDate()},
        DateCase{"empty_year_field_is_no_date", "5.3.", "dd.mm.yyyy", QDate()},
        DateCase{"year_zero_typed_is_expanded", "5.3.0", "dd.mm.yyyy", QDate(2000, 3, 5)},
        DateCase{"no_such_day", "29.02.2015", "dd.mm.yyyy", QDate()},
        DateCase{"leap_day", "29.02.2016", "dd.mm.yyyy", QDate(2016, 2, 29)},
        DateCase{"one_run_takes_the_last_letter", "05032015", "ddmmyyyy", QDate()},
        DateCase{"huge_number", "5.3.99999999999999999999", "dd.mm.yyyy", QDate()}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// The year is first put in the current century and moved back 100 years if it lies more than one
// year ahead. In 2015, 16 gives 2016 but 17 gives 1917. It never moves forward a century: 0 in
// 2099 is 2000, not 2100.
TEST(DateReader, TwoDigitYearWindowFollowsTheCurrentYear)
{
    const struct {
        int year, current, expanded;
    } cases[] = {{16, 2015, 2016}, {17, 2015, 1917}, {0, 2015, 2000}, {15, 2015, 2015},
                 {99, 2000, 1999}, {1, 2000, 2001}, {0, 2099, 2000}, {99, 2098, 2099}};
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTwoDigitYear(c.year, c.current), c.expanded) << c.year << " in " << c.current;
}

TEST(DateAnalyze, ResultIsTheDayNumberAndErrMarksABadDate)
{
    TDateAnalyze d;
    d.SetDateFormat(QStringLiteral("dd-mm-yyyy"));
    d.SetDateSeparator(QStringLiteral("-"));
    // Before any text is set the result is 0 without an error. A bad date also gives 0, so callers
    // must look at Err to tell the two apart.
    EXPECT_EQ(d.ResultValue(), 0.0);
    EXPECT_EQ(d.Err(), 0);
    d.SetDateText(QStringLiteral("05-03-2015"));
    EXPECT_EQ(d.ResultValue(), 42068.0);
    EXPECT_EQ(d.Err(), 0);
    d.SetDateText(QStringLiteral("31-02-2015"));
    EXPECT_EQ(d.ResultValue(), 0.0);
    EXPECT_EQ(d.Err(), 1);
}

TEST(DateAnalyze, TwoDigitYearOfThisYearStaysInThisCentury)
{
    // TDateAnalyze is given no current year, so the expected value is taken from the clock too.
    const int year = QDate::currentDate().year();
    TDateAnalyze d;
    d.SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    d.SetDateText(QStringLiteral("1.1.%1").arg(year % 100));
    EXPECT_EQ(dateFromDayNumber(d.ResultValue()), QDate(year, 1, 1));
}

TEST(DateAnalyze, NewPatternRereadsTheSameText)
{
    TDateAnalyze d;
    d.SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    d.SetDateText(QStringLiteral("03.05.2015"));
    EXPECT_EQ(dateFromDayNumber(d.ResultValue()), QDate(2015, 5, 3));
    // Only the pattern changes; the stored text 03.05.2015 is read again, and 3 May becomes 5
    // March.
    d.SetDateFormat(QStringLiteral("mm.dd.yyyy"));
    EXPECT_EQ(dateFromDayNumber(d.ResultValue()), QDate(2015, 3, 5));
}

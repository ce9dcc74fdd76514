/*
 * Checks the conversion between dates and day numbers, in which day 0 is 30 December 1899 and the
 * fraction is the time of day.
 */
#include "foundation/dates/daynumber.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(DayNumber, KnownDays)
{
    EXPECT_EQ(dayNumberFromDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(dayNumberFromDate(QDate(2015, 4, 30)), 42124.0);
    EXPECT_EQ(dateFromDayNumber(42124.75), QDate(2015, 4, 30));
    EXPECT_EQ(dateTimeFromDayNumber(42124.75), QDateTime(QDate(2015, 4, 30), QTime(18, 0)));
}

TEST(DayNumber, BeforeEpochFractionCountsFromMidnight)
{
    // The whole part -1 is 29 December and the fraction .25 counts forward from its midnight,
    // giving 06:00. Plain arithmetic would give 18:00 on the 28th.
    EXPECT_EQ(dateTimeFromDayNumber(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(dayNumberFromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(DayNumber, OutOfRangeIsInvalid)
{
    EXPECT_FALSE(dateFromDayNumber(1e12).isValid());
    EXPECT_FALSE(dateFromDayNumber(std::nan("")).isValid());
}

/*
 * Converts between Qt dates and day numbers by counting whole days from dayNumberEpoch() and
 * keeping the time as a fraction whose sign follows the day.
 */
#include "foundation/dates/daynumber.h"

#include <cmath>

namespace orv {

namespace {
constexpr double kMinDay = -693593; // 0001-01-01
constexpr double kMaxDay = 2958465; // 9999-12-31
constexpr qint64 kMsPerDay = 86400000;
} // namespace

QDate dayNumberEpoch()
{
    return QDate(1899, 12, 30);
}

double dayNumberFromDate(QDate date)
{
    return date.isValid() ? static_cast<double>(dayNumberEpoch().daysTo(date)) : 0.0;
}

double dayNumberFromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double day = dayNumberFromDate(dateTime.date());
    const double frac = dateTime.time().msecsSinceStartOfDay() / double(kMsPerDay);
    return day >= 0 ? day + frac : day - frac;
}

QDate dateFromDayNumber(double dayNumber)
{
    // The upper bound is kMaxDay + 1, exclusive, so that 2958465.75, 18:00 on the last day, still
    // converts.
    if (!std::isfinite(dayNumber) || dayNumber < kMinDay || dayNumber >= kMaxDay + 1)
        return {};
    return dayNumberEpoch().addDays(static_cast<qint64>(std::trunc(dayNumber)));
}

QDateTime dateTimeFromDayNumber(double dayNumber)
{
    const QDate date = dateFromDayNumber(dayNumber);
    if (!date.isValid())
        return {};
    const double frac = std::fabs(dayNumber - std::trunc(dayNumber));
    qint64 ms = std::llround(frac * kMsPerDay);
    // A fraction just under 1 can round to 86400000, which is no time of day; it becomes
    // 23:59:59.999.
    if (ms >= kMsPerDay)
        ms = kMsPerDay - 1;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

} // namespace orv

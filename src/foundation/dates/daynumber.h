#pragma once
// Dates and times stored as day numbers: days since 30 December 1899 with
// the time of day as the fraction. For days before that date the fraction
// still counts forward from midnight (-1.25 is 29 December 1899, 06:00).
// Every conversion between them and QDate/QDateTime goes through here.
#include <QDate>
#include <QDateTime>

namespace orv {

QDate dayNumberEpoch();
double dayNumberFromDate(QDate date);
double dayNumberFromDateTime(const QDateTime& dateTime);
// An invalid QDate/QDateTime when the day number is not finite or leaves
// the years 1..9999.
QDate dateFromDayNumber(double dayNumber);
QDateTime dateTimeFromDayNumber(double dayNumber);

} // namespace orv

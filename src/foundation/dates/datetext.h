#pragma once
// Date texts by the platform's date-format letters and its reading of
// typed dates. Readings that need "today" (two-digit years, a day and a
// month without year) take it from a Clock, so tests are deterministic.
#include "foundation/text/formatsettings.h"

#include <QDateTime>

namespace orv {

// --- Dates ----------------------------------------------------------------

enum class DateOrder { MDY, DMY, YMD };
// By the first of the letters D, M, Y or E (any case) in the format; MDY
// when none occurs.
DateOrder dateOrderOf(QStringView format);

// Date-format letters, any case: d, dd (day), ddd, dddd (day names), ddddd
// (short date), dddddd (long date), m, mm (month; minutes right after an
// hour), mmm, mmmm (month names), yy, yyyy, h, hh, n, nn, s, ss, z, zzz,
// am/pm, a/p, ampm, c, t, tt, "/" (date separator), ":" (time separator),
// quoted text in ' or ". Other characters stand for themselves.
QString formatDateTime(QStringView format, const QDateTime& value, const FormatSettings& fs);
QString formatDate(QStringView format, QDate value, const FormatSettings& fs);

// Reads two or three numbers separated by `separator` (blanks around them
// allowed) in the order of `format`; two numbers are day and month of the
// clock's year; a year of one or two digits falls into the window.
bool tryStrToDate(QStringView text, QDate& value, QStringView format, QChar separator,
                  const Clock& clock, int twoDigitYearWindow = 95);
// Year of one or two digits moved into the window around `currentYear`.
int expandTwoDigitYear(int year, int currentYear, int window);

} // namespace orv

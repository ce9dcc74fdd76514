#pragma once
// Reading and writing of integers in texts: the lenient and the strict
// conversion, integer lists such as "1,3..5" (page numbers) and version
// texts "V_1.2.0.3".
#include <QList>
#include <QString>

#include <cstdint>

namespace orv {

// 0..15 for a hexadecimal digit of either case, else -1.
int HexDigitValue(QChar c);

// Leading blanks, a sign, decimal digits or hexadecimal after "$", "x" or
// "0x". Never raises: a bad text gives the value of the digits read up to
// the first bad character ("12a" gives 12, "abc" gives 0).
int ValInt(const QString& s);

// The platform's strict integer conversion: the same text as ValInt takes,
// but nothing after the digits, at least one digit, and the value within 32
// bits (hexadecimal may fill all 32).
bool StrictTextToInt(QStringView text, int& value);
// The same conversion where a non-number is an error (EConvertError).
int StrictTextToInt(QStringView text);

// "#" followed by hexadecimal digits: the low 32 bits of their 64-bit value;
// false when any other character occurs (the digits still count). Any other
// text: the strict conversion of StrictTextToInt; when that fails, false
// with value as ValInt reads the text.
bool TryTextToInt(const QString& s, int& value);

// "1,3..5,9x7" gives 1, 3, 4, 5, 9, 8, 7: "," separates, ".." or "x" stands
// for every integer up to or down to the next number. Blanks are ignored,
// and so is any character other than digits, signs, "," and "x".
// Throws EConvertError for a number that is only a sign or leaves the
// 32-bit range, and for a list of more than kMaxIntegerListSize numbers.
constexpr int kMaxIntegerListSize = 100000;
QList<int> ParseIntegerList(const QString& s);
// The inverse for display: runs of three or more with a step of +1 or -1
// become "first..last"; [1, 2, 3, 5, 7, 8] gives "1..3,5,7,8".
QString IntegerListToText(const QList<int>& values);

// Compares "V_" followed by up to four numbers of 0..65535 separated by
// "." (missing parts are 0): -1, 0 or 1 as a is lower, equal or higher;
// -2 when either text is not such a version.
int CompareVersionText(const QString& a, const QString& b);

} // namespace orv

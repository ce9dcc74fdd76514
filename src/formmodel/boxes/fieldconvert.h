#pragma once
// The text and value conversions of a box, given the separators and
// formats the box resolved from its definition element, its document or
// the system defaults. Failures answer false; the box turns that into its
// error kind.
#include "foundation/money/currency.h"
#include "foundation/text/formatsettings.h"

#include <QString>

#include <bitset>
#include <cstdint>

namespace orv {

using TBits = std::bitset<256>;

// Decimal places 10 mean "no rounding" (and the general number form).
constexpr uint8_t kNoRoundingDecimal = 10;

struct TNumberFormat {
    QChar decSeparator = u',';
    QChar thSeparator = u' '; // null: none
    int currFormat = 3;
    int negCurrFormat = 8;
};

struct TDateSpec {
    QString format;     // the shown format the text is read by
    QString editFormat; // the box's edit format (a year box re-reads by it)
    QChar separator = u'-';
    const Clock* clock = nullptr; // null: the system clock
    int twoDigitYearWindow = 95;
};

// Amount or decimal from a typed text; sysValues reads "." and no grouping.
bool textToCurrency(const QString& text, bool sysValues, uint8_t decimal, const TNumberFormat& f,
                    Currency& value);
bool textToFloat(const QString& text, bool sysValues, uint8_t decimal, const TNumberFormat& f,
                 long double& value);
// Whole number; a fraction of `decimal` digits is dropped, not rounded.
bool textToNumber(const QString& text, uint8_t decimal, const TNumberFormat& f, int& value);
// A day number (days since 30 December 1899).
bool textToDate(const QString& text, const TDateSpec& spec, double& dayNumber);
// "1" sets bit i at position i, "0" nothing; reading stops with false at
// any other character, keeping the bits read so far.
bool textToBits(const QString& text, TBits& bits);

// Currency form without symbol, `decimal` digits (general form's digits
// when decimal is 10), trailing blanks removed.
QString floatToText(long double x, uint8_t decimal, const TNumberFormat& f);
QString currencyToText(Currency c, uint8_t decimal, const TNumberFormat& f);
// Whether textToCurrency (not system values, the same decimal and form)
// reads currencyToText's text of c back as c. False answers nothing: the
// text may still read back.
bool currencyTextReadsBack(Currency c, uint8_t decimal, const TNumberFormat& f);
QString numberToText(int n, const TNumberFormat& f);
QString dateToText(double dayNumber, const QString& format, QChar separator);
QString bitsToText(const TBits& bits);

} // namespace orv

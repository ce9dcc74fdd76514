#pragma once
// Number and date texts with the Polish Windows defaults, written out here
// so that nothing depends on the C locale or an installed system locale:
// decimal ",", thousands separator U+00A0, currency "zł" after the amount
// (positive format 3, negative format 8), short date "dd-mm-yyyy" and a
// two-digit-year window of 95 years.
//
// Number forms follow the platform's general, fixed, number, currency and
// exponent forms. Digits come from the exact value (an amount) or, as the
// platform takes them from an extended value, from its expansion rounded
// to 18 significant digits; they are then rounded half away from zero at
// the place the form asks for, so 0,065 with two decimals is 0,07.
// Date texts are in datetext.h.
#include "foundation/money/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace orv {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
};

// The machine's local date.
const Clock& systemClock();

class FixedClock : public Clock {
public:
    explicit FixedClock(QDate day) : m_day(day) {}
    QDate today() const override { return m_day; }
    void setToday(QDate day) { m_day = day; }

private:
    QDate m_day;
};

struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = QChar(0x00A0); // QChar() means none
    // Positive currency format 0..3 and negative format 0..15 (the
    // platform's codes, see formatCurrencyText).
    int currencyFormat = 3;
    int negCurrFormat = 8;
    int currencyDecimals = 2;
    QString currencyString = QStringLiteral("zł");
    QChar dateSeparator = u'-';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd-mm-yyyy");
    QString longDateFormat = QStringLiteral("d MMMM yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString, timePMString;
    // Two-digit years fall between this year minus the window and this
    // year plus (99 - window).
    int twoDigitYearCenturyWindow = 95;
    std::array<QString, 12> shortMonthNames{};
    std::array<QString, 12> longMonthNames{};
    std::array<QString, 7> shortDayNames{}; // Sunday first
    std::array<QString, 7> longDayNames{};
};

// The program-wide defaults (Polish Windows); immutable.
const FormatSettings& polishFormatSettings();
// A copy of them for a caller that adjusts its own (a separator, say).
FormatSettings GetLocalFormatSettings();

// --- Floating and amount to text ------------------------------------------

// General form: fixed notation while the value has at most `precision`
// digits before the point and is not below 1e-4 in magnitude, else
// scientific ("1,5E20", "1E-5"); no trailing zeros, no grouping.
QString floatToStrGeneral(long double x, int precision, QChar decimalSeparator);
// FloatToStr: the general form with 15 significant digits.
QString floatToStr(long double x, const FormatSettings& fs = polishFormatSettings());

// Fixed form: `digits` decimals, a leading "-", no grouping.
QString floatToStrFixed(long double x, int precision, int digits, QChar decimalSeparator);
QString currToStrFixed(Currency c, int digits, QChar decimalSeparator);

// Number form: as fixed, with the integer part grouped in threes.
QString floatToStrNumber(long double x, int digits, QChar decimalSeparator, QChar thousandSeparator);

// Exponent form: "-" when negative, one digit, the separator, precision-1
// digits, "E", the exponent's sign and at least expDigits exponent digits
// (4,00000000000000E+0004 for 40000 with precision 15 and 4 digits).
QString floatToStrExponent(long double x, int precision, int expDigits, QChar decimalSeparator);

// Currency form with 18 significant digits and `digits` decimals, grouped
// by the thousands separator (none when null), placed by the positive
// format 0..3 or the negative format 0..15 around `symbol` (which may be
// empty):
//   positive 0 "$1"  1 "1$"  2 "$ 1"  3 "1 $"
//   negative 0 "($1)"  1 "-$1"  2 "$-1"  3 "$1-"  4 "(1$)"  5 "-1$"
//            6 "1-$"  7 "1$-"  8 "-1 $"  9 "-$ 1"  10 "1 $-"  11 "$ 1-"
//            12 "$ -1"  13 "1- $"  14 "($ 1)"  15 "(1 $)"
// Codes outside the ranges read as 0.
struct CurrencyTextFormat {
    QChar decimalSeparator = u',';
    QChar thousandSeparator;
    int currencyFormat = 3;
    int negCurrFormat = 8;
    QString symbol;
};
QString floatToStrCurrency(long double x, int digits, const CurrencyTextFormat& f);
QString currToStrCurrency(Currency c, int digits, const CurrencyTextFormat& f);
// General form of an amount from its exact digits.
QString currToStrGeneral(Currency c, int precision, QChar decimalSeparator);
// CurrToStr: the general form of the amount (at most four decimals).
QString currToStr(Currency c, const FormatSettings& fs = polishFormatSettings());

// --- Text to number -------------------------------------------------------

// Strict reading: optional blanks, optional sign, digits with at most one
// decimal separator (at least one digit), optional exponent "E[+|-]ddd",
// optional blanks; nothing else.
bool tryStrToFloat(QStringView text, long double& value, QChar decimalSeparator);
// The same grammar; the value must lie in the amount range and is rounded
// to four decimals, ties to even.
bool tryStrToCurr(QStringView text, Currency& value, QChar decimalSeparator);
// The same reading, every text through its parts (tryStrToCurr reads plain
// digits straight).
bool tryStrToCurrByParts(QStringView text, Currency& value, QChar decimalSeparator);
// Optional leading blanks, optional sign, decimal digits (or "$"/"0x" and
// hex digits); must fit 32 bits.
bool tryStrToInt(QStringView text, int& value);
// Whole-number reading of 64 bits, same grammar.
bool tryStrToInt64(QStringView text, qint64& value);

} // namespace orv

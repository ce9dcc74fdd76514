#pragma once
// A date text read by a date pattern ("dd.mm.yyyy") once and cached, for
// editors that commit what the user typed.
#include "foundation/text/formula.h"

#include <QDate>
#include <QString>

namespace orv {

using TDateTime = double;

class TDateAnalyze {
public:
    const QString& DateFormat() const { return FDateFormat; }
    // A different pattern drops the cached value too, so the text is read
    // again by the new one.
    void SetDateFormat(const QString& Value);
    // Held for callers; the reader splits at any character that is not a
    // digit.
    const QString& DateSeparator() const { return FDateSeparator; }
    void SetDateSeparator(const QString& Value) { FDateSeparator = Value; }
    const QString& DateText() const { return FDateText; }
    // A different text drops the cached value.
    void SetDateText(const QString& Value);

    // The day number of the date; 0 for an empty text, and 0 with Err 1
    // for a text that gives no valid date. Never throws.
    TDateTime ResultValue();
    int Err() const { return FErr; }
    TFormulaStates State() const { return FState; }

private:
    void dropCache();

    QString FDateFormat;
    QString FDateSeparator;
    QString FDateText;
    int FErr = 0;
    TDateTime FResultValue = 0;
    TFormulaStates FState;
};

// Reads the text's runs of digits in order as the day, month and year that
// the pattern's runs of D, M and Y letters name (case-insensitive); what
// the pattern does not name stays 1 January 1900. A year of at most two
// digits read through "yyyy" is taken into the century window of
// currentYear (ExpandTwoDigitYear). Invalid QDate when the parts give no
// date of the years 1..9999.
QDate ReadDateByFormat(QStringView text, QStringView format, int currentYear);

// Years up to the current year's last two digits + 1 fall in the current
// century, larger ones in the previous century: in 2015, 16 is 2016 and 17
// is 1917.
int ExpandTwoDigitYear(int year, int currentYear);

} // namespace orv

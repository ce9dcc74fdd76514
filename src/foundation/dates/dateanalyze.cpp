/*
 * Turns typed date text into a day number by pairing the text's runs of digits with the letter
 * runs of a pattern. ReadDateByFormat walks the pattern and takes one field from splitNumberFields
 * for each run it closes. TDateAnalyze calls it only when ResultValue finds fs_calculated unset,
 * and both setters clear that flag when their value really changes.
 */
#include "foundation/dates/dateanalyze.h"

#include "foundation/dates/daynumber.h"

#include <QList>

namespace orv {
namespace {

struct NumberField {
    int value = 0;
    int digits = 0;
};

// Above any day, month or year; longer runs of digits stop counting here.
constexpr int kFieldCap = 100000000;

// A maximal run of digits is one field; every other character ends the
// current one, so two separators in a row give an empty field.
QList<NumberField> splitNumberFields(QStringView text)
{
    QList<NumberField> fields;
    NumberField current;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            // The test precedes the multiplication, so the largest value reached is 999999999,
            // which still fits an int. The digit count goes on regardless.
            if (current.value < kFieldCap)
                current.value = current.value * 10 + (c.unicode() - u'0');
            ++current.digits;
        } else {
            fields.append(current);
            current = NumberField();
        }
    }
    // The last run has no character after it to close it. Text that ends in a separator adds no
    // empty field.
    if (current.digits > 0)
        fields.append(current);
    return fields;
}

bool isDateLetter(QChar c)
{
    const QChar u = c.toUpper();
    return u == u'D' || u == u'M' || u == u'Y';
}

} // namespace

int ExpandTwoDigitYear(int year, int currentYear)
{
    const int century = currentYear / 100 * 100;
    const int lastTwo = currentYear % 100;
    return year <= lastTwo + 1 ? century + year : century - 100 + year;
}

QDate ReadDateByFormat(QStringView text, QStringView format, int currentYear)
{
    const QList<NumberField> fields = splitNumberFields(text);
    qsizetype next = 0;
    // A field beyond the last reads as 0.
    auto takeField = [&] {
        const qsizetype i = next++;
        return i < fields.size() ? fields.at(i) : NumberField();
    };

    int day = 1;
    int month = 1;
    int year = 1900;
    qsizetype runLength = 0;
    int runYLetters = 0;
    QChar lastLetter;
    bool afterSeparator = false;

    auto closeRun = [&] {
        const NumberField f = takeField();
        switch (lastLetter.toUpper().unicode()) {
        case u'D':
            day = f.value;
            break;
        case u'M':
            month = f.value;
            break;
        default:
            // Only a typed year is expanded: a missing one stays 0, no date,
            // rather than silently becoming 2000.
            year = (runYLetters == 4 && f.digits >= 1 && f.digits <= 2) ? ExpandTwoDigitYear(f.value, currentYear)
                                                                         : f.value;
            break;
        }
        runLength = 0;
        runYLetters = 0;
    };

    for (const QChar c : format) {
        if (isDateLetter(c)) {
            ++runLength;
            if (c.toUpper() == u'Y')
                ++runYLetters;
            lastLetter = c;
            afterSeparator = false;
            continue;
        }
        // The first separator closes the letter run and takes its field; a further one directly
        // after it takes the empty field that two separators leave in the text. With "dd. mm.
        // yyyy", the text "05. 03. 2024" splits into 5, empty, 3, empty, 2024, and the blanks use
        // up the empty ones.
        if (runLength > 0)
            closeRun();
        else if (afterSeparator)
            takeField();
        afterSeparator = true;
    }
    if (runLength > 0)
        closeRun();

    // QDate itself accepts years outside this range, so they are refused here, as is the 0 of a
    // missing year. An impossible day such as 31 February yields an invalid QDate from the
    // constructor below.
    if (year < 1 || year > 9999)
        return QDate();
    return QDate(year, month, day);
}

void TDateAnalyze::dropCache()
{
    // FErr keeps the outcome of the last reading until ResultValue is called again.
    FResultValue = 0;
    FState &= ~TFormulaStates(fs_calculated);
}

void TDateAnalyze::SetDateFormat(const QString& Value)
{
    if (Value == FDateFormat)
        return;
    FDateFormat = Value;
    dropCache();
}

void TDateAnalyze::SetDateText(const QString& Value)
{
    if (Value == FDateText)
        return;
    FDateText = Value;
    dropCache();
}

TDateTime TDateAnalyze::ResultValue()
{
    // Empty text is answered without the cache, and fs_calculated stays unset.
    if (FDateText.isEmpty()) {
        FErr = 0;
        return 0;
    }
    if (!FState.testFlag(fs_calculated)) {
        const QDate date = ReadDateByFormat(FDateText, FDateFormat, QDate::currentDate().year());
        FErr = date.isValid() ? 0 : 1;
        FResultValue = date.isValid() ? dayNumberFromDate(date) : 0;
        FState |= fs_calculated;
    }
    return FResultValue;
}

} // namespace orv

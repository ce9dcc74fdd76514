/*
 * Turns typed text into a field's value and, where the wording matters, a formula that preserves
 * it. CommitFieldText branches on the field's dynamic type: numbers are stripped of marks and
 * evaluated, dates are parsed by the field's own format, and other texts go in as typed. The
 * number and date branches share one order: store the value, compare the typed text with how that
 * value shows, then record a reading error.
 */
#include "printmodule/editor/fieldcommit.h"

#include "foundation/dates/dateanalyze.h"
#include "foundation/dates/daynumber.h"
#include "foundation/text/formula.h"
#include "foundation/text/textutils.h"
#include "printdef/model/fielddata.h"

#include <QLocale>

namespace orv::print {

namespace {

// "," or "." as the number is typed.
QString decimalMark(const afi2::TAFI2FloatData& real, const TCommitOptions& options)
{
    return options.EditingSystemSettings ? QLocale::system().decimalPoint() : real.DecimalChar();
}

// The typed text is kept where it differs from how the value now shows.
void keepTypedText(afi2::TAFI2CustomFieldData& field, const QString& text, bool always)
{
    // Must run after SetValue, as it compares with the new value's display. Non-breaking blanks
    // are made plain first, so a typed "1 234" matches a display grouped with them and leaves no
    // formula.
    QString shown = field.GetValueVisible(0);
    shown.replace(QChar(0xA0), u' ');
    const QString typed = text.trimmed();
    if (always || typed != shown)
        field.SetFormula(0, typed);
    else
        field.ClearFormula();
}

} // namespace

void CommitFieldText(afi2::TAFI2CustomFieldData& field, const QString& text, const TCommitOptions& options)
{
    // A reading error of an earlier text goes with it.
    field.AddErr(QString());
    auto* real = dynamic_cast<afi2::TAFI2FloatData*>(&field);
    auto* ordinal = dynamic_cast<afi2::TAFI2OrdinalData*>(&field);
    auto* date = dynamic_cast<afi2::TAFI2DateData*>(&field);
    // Other field types go on to SetValueVisible even with an empty text.
    if (text.isEmpty() && (real || ordinal || date)) {
        // An empty text is the box's empty value.
        field.SetValue(0, QString());
        field.ClearFormula();
        return;
    }
    if (real || ordinal) {
        auto* numeric = static_cast<afi2::TAFI2NumericData*>(&field);
        QString plain = text;
        plain.remove(u' ');
        plain.remove(QChar(0xA0));
        if (!numeric->ThousandChar().isEmpty())
            plain.remove(numeric->ThousandChar());
        if (real) {
            // With a comma mark "1.234,5" becomes "1234.5". The points must go before the comma
            // turns into one, or the decimal mark would be removed too.
            if (decimalMark(*real, options) == u",") {
                plain.remove(u'.');
                plain.replace(u',', u'.');
            } else {
                plain.remove(u',');
            }
        }
        TFormula formula;
        formula.SetFormula(plain);
        const long double value = formula.ResultValue();
        // A sign alone reads as no number either.
        const bool unread = formula.Err() != 0 || plain == u"-" || plain == u"+";
        // The integer cast cuts the fraction: a result of 12.7 goes into an ordinal field as 12.
        if (unread)
            field.SetValue(0, ordinal ? QVariant(qlonglong(0)) : QVariant(0.0));
        else
            field.SetValue(0, ordinal ? QVariant(qlonglong(value)) : QVariant(double(value)));
        keepTypedText(field, text, options.PlainEdit && real);
        if (unread)
            field.AddErr(QStringLiteral("Nieprawidłowy tekst: %1.").arg(plain));
        return;
    }
    if (date) {
        TDateAnalyze reader;
        reader.SetDateFormat(date->DateFormat());
        reader.SetDateSeparator(date->DateChar());
        reader.SetDateText(text.trimmed());
        const TDateTime day = reader.ResultValue();
        // Day number 0 counts as no date, even when the reader reports no error.
        const bool unread = reader.Err() != 0 || day == 0;
        field.SetValue(0, unread ? QVariant(QString()) : QVariant(dateFromDayNumber(day)));
        keepTypedText(field, text, false);
        if (unread)
            field.AddErr(QStringLiteral("Program nie potrafi rozpoznać wprowadzonej daty. Datę należy wprowadzić jako: ") +
                         DateFormatHint(date->DateFormat(), date->DateChar()) + u'.');
        return;
    }
    field.SetValueVisible(0, text);
}

} // namespace orv::print

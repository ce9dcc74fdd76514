#include "printmodule/editor/fieldcommit.h"

#include "foundation/dates/dateanalyze.h"
#include "foundation/dates/daynumber.h"
#include "foundation/text/formula.h"
#include "foundation/text/textutils.h"
#include "printdef/model/fielddata.h"

namespace orv::print {

bool CommitFieldText(afi2::TAFI2CustomFieldData& field, const QString& text, QString* error)
{
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (text.isEmpty()) {
        field.SetValueVisible(0, QString());
        field.SetValue(0, QVariant());
        return true;
    }
    auto* real = dynamic_cast<afi2::TAFI2FloatData*>(&field);
    auto* ordinal = dynamic_cast<afi2::TAFI2OrdinalData*>(&field);
    if (real || ordinal) {
        auto* numeric = static_cast<afi2::TAFI2NumericData*>(&field);
        QString plain = text;
        plain.remove(u' ');
        if (!numeric->ThousandChar().isEmpty())
            plain.remove(numeric->ThousandChar());
        if (real) {
            if (real->DecimalChar() == u",") {
                plain.remove(u'.');
                plain.replace(u',', u'.');
            } else {
                plain.remove(u',');
            }
        }
        TFormula formula;
        formula.SetFormula(plain);
        const long double value = formula.ResultValue();
        // A sign alone, or any text that is no number, is refused.
        if (formula.Err() != 0 || plain == u"-" || plain == u"+")
            return refuse(QStringLiteral("Nieprawidłowy tekst: %1.").arg(plain));
        field.SetValue(0, ordinal ? QVariant(qlonglong(value)) : QVariant(double(value)));
        field.SetFormula(0, text);
        return true;
    }
    if (auto* date = dynamic_cast<afi2::TAFI2DateData*>(&field)) {
        TDateAnalyze reader;
        reader.SetDateFormat(date->DateFormat());
        reader.SetDateSeparator(date->DateChar());
        reader.SetDateText(text.trimmed());
        const TDateTime day = reader.ResultValue();
        if (reader.Err() != 0 || day == 0)
            return refuse(QStringLiteral("Program nie potrafi rozpoznać wprowadzonej daty. Datę należy wprowadzić jako: ") +
                          DateFormatHint(date->DateFormat(), date->DateChar()) + u'.');
        field.SetValue(0, dateFromDayNumber(day));
        // The typed text is kept where it differs from how the date shows.
        QString shown = field.GetValueVisible(0);
        shown.replace(QChar(0xA0), u' ');
        if (text.trimmed() != shown)
            field.SetFormula(0, text.trimmed());
        return true;
    }
    field.SetValueVisible(0, text);
    return true;
}

} // namespace orv::print

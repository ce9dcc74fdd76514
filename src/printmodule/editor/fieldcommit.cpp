#include "printmodule/editor/fieldcommit.h"

#include "foundation/text/formula.h"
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
    field.SetValueVisible(0, text);
    return true;
}

} // namespace orv::print

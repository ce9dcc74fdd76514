#pragma once
// Expected boxes of a form, written from the form's wording: number (or
// a range "37..40"), kind, rounding and check-box squares.
#include "formmodel/document/formuldata.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace orv::test {

enum class Kind { Text, Amount, Zl, Percent, Number, Date, Year, Marks };

struct BoxSpec {
    QString boxes; // "9", "11..23" or "1,2"
    Kind kind;
    QString marks = {}; // squares of a Marks box, e.g. "1..4" or "1,2"
    bool hidden = false;
};

// Problems found: missing boxes, wrong type, rounding or squares.
QStringList CheckBoxes(const TFormulData& doc, const QVector<BoxSpec>& specs);

// The embedded definition loaded into a document, with every problem of
// the container, the geometry and the help listed.
struct FormUnderTest {
    std::unique_ptr<TFormulData> doc;
    QStringList problems;
};
FormUnderTest LoadEmbeddedForm(const QString& symbol);

} // namespace orv::test

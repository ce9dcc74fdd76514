/*
 * Compares the boxes of a form definition with a compact table of expectations and returns the
 * differences as text. CheckBoxes expands each BoxSpec into box symbols, finds the fields in the
 * document and checks visibility, data type and rounding; an empty list means that all agree.
 * LoadEmbeddedForm supplies the document and gathers loading, geometry and help problems the same
 * way.
 */
#include "boxexpect.h"

#include "definitioncheck.h"
#include "resources/formdefinition.h"

#include <algorithm>
#include <cmath>

namespace orv::test {

namespace {

// Turns a list such as 1,3..5 into 1, 3, 4, 5. Both ends of a range are included and must be
// numbers, while a single entry is kept as text. A range with its ends reversed adds nothing, and
// an empty text gives one empty entry.
QStringList expand(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(u',')) {
        const qsizetype dots = part.indexOf(QStringLiteral(".."));
        if (dots < 0) {
            out << part.trimmed();
            continue;
        }
        for (int n = part.left(dots).toInt(); n <= part.mid(dots + 2).toInt(); ++n)
            out << QString::number(n);
    }
    return out;
}

// Squares are the Boolean fields that share the box's symbol and have a subsymbol. They are sorted
// as numbers, so 2 comes before 10, and joined in the form that expand() gives for the expected
// marks.
QString squaresOf(const TFormulData& doc, const QString& symbol, bool onlyShown = false) {
    QList<int> marks;
    for (const auto& f : doc.FieldList)
        if (f->Symbol() == symbol && !f->SubSymbol().isEmpty() && f->DataType() == dt_Boolean &&
            !(onlyShown && f->Hidden))
            marks << f->SubSymbol().toInt();
    std::sort(marks.begin(), marks.end());
    QStringList out;
    for (int m : marks)
        out << QString::number(m);
    return out.join(u',');
}

// Values such as 0.01 have no exact binary form, so the rounding steps are compared with a
// tolerance.
bool near(double a, double b) { return std::fabs(a - b) < 1e-9; }

} // namespace

QStringList CheckBoxes(const TFormulData& doc, const QVector<BoxSpec>& specs) {
    QStringList out;
    for (const BoxSpec& s : specs) {
        for (const QString& sym : expand(s.boxes)) {
            // The box itself is the field without a subsymbol. The pointer is borrowed from
            // doc.FieldList; if the symbol occurred twice, the last field would be used.
            const TFormulField* f = nullptr;
            for (const auto& each : doc.FieldList)
                if (each->Symbol() == sym && each->SubSymbol().isEmpty())
                    f = each.get();
            if (!f) {
                out << QStringLiteral("box %1 missing").arg(sym);
                continue;
            }
            auto wrong = [&](const QString& what) { out << QStringLiteral("box %1: %2").arg(sym, what); };
            // A check-box group's own box is always hidden; its squares show.
            const bool hidden = s.kind == Kind::Marks ? squaresOf(doc, sym, true).isEmpty() : f->Hidden;
            // Visibility is checked for every kind, and a mismatch does not stop the checks below,
            // so one box can give several lines.
            if (hidden != s.hidden)
                wrong(s.hidden ? QStringLiteral("should be hidden") : QStringLiteral("should be shown"));
            switch (s.kind) {
            case Kind::Text:
                if (f->DataType() != dt_Text)
                    wrong(QStringLiteral("not a text box"));
                break;
            // Both are currency fields and differ in precision: two decimals with a step of 0.01,
            // or none with a step of 1. Rounding is looked at only when the type is right.
            case Kind::Amount:
            case Kind::Zl:
                if (f->DataType() != dt_Currency)
                    wrong(QStringLiteral("not an amount"));
                else if (s.kind == Kind::Amount && !(f->Decimal == 2 && near(f->FloatRound, 0.01)))
                    wrong(QStringLiteral("not rounded to the grosz"));
                else if (s.kind == Kind::Zl && !(f->Decimal == 0 && near(f->FloatRound, 1.0)))
                    wrong(QStringLiteral("not rounded to whole zloty"));
                break;
            case Kind::Percent:
                if (f->DataType() != dt_Percent)
                    wrong(QStringLiteral("not a percent box"));
                break;
            case Kind::Number:
                if (f->DataType() != dt_Number)
                    wrong(QStringLiteral("not a number box"));
                break;
            case Kind::Date:
            case Kind::Year:
                if (f->DataType() != dt_Date)
                    wrong(QStringLiteral("not a date"));
                else if (s.kind == Kind::Year && f->DateFormatVisible.get().compare(QStringLiteral("yyyy"), Qt::CaseInsensitive) != 0)
                    wrong(QStringLiteral("shows ") + f->DateFormatVisible + QStringLiteral(" instead of the year"));
                break;
            case Kind::Marks: {
                if (f->DataType() != dt_Bits)
                    wrong(QStringLiteral("not a check-box box"));
                // Hidden squares count here, unlike in the visibility test above, so marks must
                // list them too. Empty marks match a box without squares.
                const QString got = squaresOf(doc, sym);
                const QString want = expand(s.marks).join(u',');
                if (got != want)
                    wrong(QStringLiteral("squares %1 instead of %2").arg(got, want));
                break;
            }
            }
        }
    }
    return out;
}

FormUnderTest LoadEmbeddedForm(const QString& symbol) {
    FormUnderTest t;
    LoadedDefinition d = LoadDefinition(EmbeddedFormDefinition(symbol), symbol);
    t.problems = d.problems;
    // A definition that fails to load returns with its loading problems and a null doc.
    if (d.doc) {
        t.problems << CheckGeometry(*d.doc) << CheckHelp(*d.doc, d.helpText);
        // Moved last, because the checks above still read the document through d.
        t.doc = std::move(d.doc);
    }
    return t;
}

} // namespace orv::test

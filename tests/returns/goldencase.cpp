/*
 * Interprets a golden case line by line against one ReturnSet and gathers what went wrong as text
 * instead of stopping at the first failure. Form, annex and link lines build the set, and box
 * lines before the first calc type values. From that calc on, the same box lines compare instead,
 * so their meaning depends on their place. The returned list is empty only when nothing failed and
 * an end line was reached.
 */
#include "goldencase.h"

#include "returnset.h"

#include <QRegularExpression>

#include <memory>

namespace orv::test {

namespace {

struct Target {
    QString alias, box;
};

// Splits "PITO_Z1:48" into alias PITO_Z1 and box 48; a bare "6" belongs to the alias of the first
// form line, so that form has to come earlier.
Target target(const QString& s, const QString& first) {
    const qsizetype colon = s.indexOf(u':');
    if (colon < 0)
        return {first, s.trimmed()};
    return {s.left(colon).trimmed(), s.mid(colon + 1).trimmed()};
}

} // namespace

QStringList RunGoldenCase(const QString& text) {
    QStringList failures;
    ReturnSet set;
    // Needed before any calc: without it a failed calculation fails the running test directly, and
    // the harness tests expect it in the returned list instead.
    set.CollectCalcFailures();
    QString first;
    bool calculated = false;
    bool ended = false;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size() && !ended; ++i) {
        const QString line = lines[i].trimmed();
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        const QString& w = words[0];
        if (w == QStringLiteral("end")) {
            ended = true;
        } else if (w == QStringLiteral("form") && words.size() >= 2) {
            set.Return(words[1], words.value(2, words[1]));
            if (first.isEmpty())
                first = words[1];
        } else if (w == QStringLiteral("annex") && words.size() == 4) {
            set.Annex(words[1], words[2], words[3]);
        } else if (w == QStringLiteral("link") && words.size() == 3) {
            set.Link(words[1], words[2]);
        } else if (w == QStringLiteral("calc")) {
            set.Calculate(words.contains(QStringLiteral("full")), words.contains(QStringLiteral("once")));
            calculated = true;
            // A routine that threw may still leave most boxes right.
            for (const QString& f : set.CalcFailures())
                failures << where + QStringLiteral("the calculation failed: ") + f;
        } else if (w == QStringLiteral("message") && words.size() >= 3) {
            const Target t = target(words[1], first);
            // Takes the rest of the line with its inner spaces; section counts empty fields too,
            // so the keyword and the box are each followed by a single space.
            const QString expected = line.section(u' ', 2).trimmed();
            if (!set.Messages(t.alias, t.box).contains(expected))
                failures << where + QStringLiteral("no message on %1:%2: %3\n  got: %4")
                                        .arg(t.alias, t.box, expected,
                                             set.Messages(t.alias, t.box).join(QStringLiteral(" | ")));
        } else if (w == QStringLiteral("forbid") && words.size() == 2 && words[1] == QStringLiteral("errors")) {
            for (const QString& e : set.AllErrors())
                failures << where + QStringLiteral("an error that must not be there: ") + e;
        } else if (w == QStringLiteral("forbid") && words.size() >= 3) {
            const Target t = target(words[1], first);
            const QString unwanted = line.section(u' ', 2).trimmed();
            if (set.Messages(t.alias, t.box).contains(unwanted))
                failures << where + QStringLiteral("a message that must not be on %1:%2: %3").arg(t.alias, t.box, unwanted);
        } else {
            // The first operator with a space on both sides splits the line: "126 = 3 970" gives
            // op 3, the kind at 4 and the value "3 970" from 6. Since the line was trimmed, a bare
            // "126 =" does not match, so an empty value is written "".
            qsizetype op = line.indexOf(QRegularExpression(QStringLiteral(" [=~#] ")));
            if (op < 0) {
                // A misspelt keyword or one with too few words ends up here and fails the case,
                // rather than being skipped unnoticed.
                failures << where + QStringLiteral("cannot read: ") + line;
                continue;
            }
            const Target t = target(line.left(op), first);
            const QChar kind = line.at(op + 1);
            const QString value = line.mid(op + 3).trimmed();
            if (!set.Box(t.alias, t.box)) {
                failures << where + QStringLiteral("no box ") + t.alias + u':' + t.box;
            } else if (!calculated) {
                set.Type(t.alias, t.box, value == QStringLiteral("\"\"") ? QString() : value);
            } else if (kind == u'=') {
                const bool wantEmpty = value == QStringLiteral("\"\"");
                const Currency got = set.Amount(t.alias, t.box);
                // An empty box does not satisfy an expected 0; only "" accepts emptiness.
                if (wantEmpty ? !set.Empty(t.alias, t.box) : (set.Empty(t.alias, t.box) || got != Zl(value)))
                    failures << where + QStringLiteral("%1:%2 got: %3 expected: %4")
                                            .arg(t.alias, t.box, set.Text(t.alias, t.box), value);
            } else if (kind == u'~') {
                const QString want = value == QStringLiteral("\"\"") ? QString() : value;
                if (set.Text(t.alias, t.box) != want)
                    failures << where + QStringLiteral("%1:%2 got: \"%3\" expected: \"%4\"")
                                            .arg(t.alias, t.box, set.Text(t.alias, t.box), want);
            } else {
                const int got = set.Calc(t.alias)->GetNumer(t.box.toInt());
                if (got != value.toInt())
                    failures << where + QStringLiteral("%1:%2 got: %3 expected: %4").arg(t.alias, t.box).arg(got).arg(value);
            }
        }
    }
    // Without this a case cut short would pass on the lines that were left.
    if (!ended)
        failures << QStringLiteral("the case has no end line");
    return failures;
}

} // namespace orv::test

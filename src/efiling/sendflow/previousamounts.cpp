/*
 * Finds the amounts of last year's returns in data files and offers each as a link.
 * PreviousYearAmountsHtml reads every file block by block; block() matches a block to a row of
 * kEditions, picks the boxes named there and writes one paragraph, or nothing for an edition not
 * in the table. link() and LinkAmount() are two ends of one format: what the first puts behind the
 * question mark, the second must be able to read.
 */
#include "efiling/sendflow/previousamounts.h"

#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/textutils.h"

#include <QRegularExpression>

namespace orv {

namespace {

// One row per known form edition. Boxes are kept as text because they are looked up as line names;
// an empty string means that the edition has no such box or heading.
struct Edition {
    const char* symbol;
    const char* taxpayerHeading;
    const char* jointHeading;   // box 6 "001"/"0001" (PIT-37, PIT-36)
    const char* spouseHeading;
    const char* ids[3];
    const char* amount;
    const char* amount2;
    const char* spouse[4];      // identifier, names, amount; empty: none
};

const Edition kEditions[] = {
    {"PIT37_19", "PIT-37 podatnika", "PIT-37 wspólny", "PIT-37 małżonka", {"1", "12", "11"}, "64", "", {"2", "25", "24", "95"}},
    {"PIT36_19", "PIT-36 podatnika", "PIT-36 wspólny", "PIT-36 małżonka", {"1", "12", "11"}, "86", "", {"2", "25", "24", "133"}},
    {"PIT36L_9", "PIT-36L podatnika", "", "PIT-36L małżonka", {"1", "8", "7"}, "13", "18", {"", "", "", ""}},
    {"PIT38_9", "PIT-38 podatnika", "", "PIT-38 małżonka", {"1", "8", "7"}, "24", "", {"", "", "", ""}},
    {"P28_17", "PIT-28 podatnika", "", "PIT-28 małżonka", {"1", "8", "7"}, "42", "", {"", "", "", ""}},
    {"PIT39_5", "PIT-39 podatnika", "", "PIT-39 małżonka", {"1", "8", "7"}, "20", "", {"", "", "", ""}},
};

QString lineValue(const QStringList& block, const QString& name) {
    // The "=" belongs to the key: looking for box "1" must not stop at a line "12=...".
    const QString key = name + u'=';
    for (const QString& l : block)
        if (l.startsWith(key, Qt::CaseInsensitive))
            return l.mid(key.size());
    return {};
}

QString box(const QStringList& block, const char* n) {
    if (!*n)
        return {};
    const QStringList items = SplitCommaText(lineValue(block, QString::fromLatin1(n)));
    return items.value(0);
}

QString link(const QString& a, bool second) {
    // The parameter loses its spaces and gets a dot, while the visible text stays as filed: "12
    // 345,67" is shown and "12345.67" is passed on.
    QString p = a;
    p.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    return (second ? QStringLiteral("lub <a href=\"cmd:KwotaPrzychodu?") : QStringLiteral(": <a href=\"cmd:KwotaPrzychodu?")) + p
           + QStringLiteral("\"><b>") + a + (second ? QStringLiteral(" </b> </a> zł") : QStringLiteral("</b> </a> zł"));
}

QString amountLinks(const QString& a1, const QString& a2) {
    // A return without an amount still gets a link, with 0,00, so that zero can be taken over like
    // any other amount.
    if (a1.isEmpty() && a2.isEmpty())
        return link(QStringLiteral("0,00"), false);
    if (a1.isEmpty())
        return link(a2, false);
    return link(a1, false) + (a2.isEmpty() ? QString() : link(a2, true));
}

QString block(const QStringList& b) {
    const QString symbol = lineValue(b, QStringLiteral("ProjectSymbol")).toUpper();
    QString alias = lineValue(b, QStringLiteral("alias")).toUpper();
    if (alias.isEmpty())
        alias = symbol;
    for (const Edition& e : kEditions) {
        if (symbol != QLatin1String(e.symbol))
            continue;
        QString heading;
        // The alias tells whose return it is: equal to the symbol, the taxpayer's or a joint one;
        // the symbol with "_M", the spouse's. A block with another alias adds nothing.
        if (alias == symbol) {
            const QString six = box(b, "6");
            heading = QString::fromUtf8(*e.jointHeading && (six == u"001" || six == u"0001") ? e.jointHeading : e.taxpayerHeading);
        } else if (alias == symbol + QStringLiteral("_M")) {
            heading = QString::fromUtf8(e.spouseHeading);
        } else {
            return {};
        }
        QString h = QStringLiteral("<p><b>") + heading.toHtmlEscaped() + QStringLiteral("</b><br>");
        h += QStringLiteral("<li>") + (box(b, e.ids[0]) + u' ' + box(b, e.ids[1]) + u' ' + box(b, e.ids[2])).toHtmlEscaped() + u' '
             + amountLinks(box(b, e.amount), box(b, e.amount2)) + QStringLiteral("</li>");
        if (*e.spouse[0] && !box(b, e.spouse[0]).isEmpty())
            h += QStringLiteral("<li>") + (box(b, e.spouse[0]) + u' ' + box(b, e.spouse[1]) + u' ' + box(b, e.spouse[2])).toHtmlEscaped()
                 + u' ' + amountLinks(box(b, e.spouse[3]), QString()) + QStringLiteral("</li>");
        return h + QStringLiteral("</p>");
    }
    return {};
}

} // namespace

QString PreviousYearAmountsHtml(const QStringList& files) {
    QString html;
    for (const QString& f : files) {
        try {
            TF3IFile file(f, false);
            while (!file.Eof()) {
                QStringList b;
                file.LoadBlock(b);
                if (file.Err() != 0) {
                    // Reset so that the test after the next LoadBlock speaks of that block alone;
                    // the good blocks of the file are still used.
                    file.setErr(0);
                    continue;
                }
                html += block(b);
            }
        } catch (const Exception&) {
            // A file that cannot be read adds nothing.
        }
    }
    return html;
}

Currency LinkAmount(const QString& parameter) {
    static const QRegularExpression amount(QStringLiteral("^(\\d{1,15})(?:\\.(\\d{1,2}))?$"));
    const auto m = amount.match(parameter.trimmed());
    if (!m.hasMatch())
        return Currency();
    // The fraction is padded to two digits: "12345.6" gives "60" and 1234560 grosz, "12345" gives
    // "00". Fifteen digits times 100 still fit into 64 bits, which is why the pattern stops there.
    return Currency::fromGrosz(m.captured(1).toLongLong() * 100 + (m.captured(2) + QStringLiteral("00")).left(2).toLongLong());
}

} // namespace orv

/*
 * Redirects help links through a table read from the text archive, and splits links that point
 * into another archive. The program's table is filled once and then only read, so a changed
 * archive has no effect until the next run.
 */
#include "shell/help/helplinks.h"

#include "foundation/platform/resources.h"
#include "foundation/text/textutils.h"
#include "shell/html/htafile.h"

#include <QFile>

namespace orv {

void TLinkTable::SetLines(const QStringList& lines)
{
    // Replaces the old table. A line without "=" or with nothing before it is skipped; for a
    // repeated name the last line wins.
    m_links.clear();
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        // Only the first "=" separates, so "a=b=c" maps "a" to "b=c".
        m_links.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
}

QString TLinkTable::TranslateLink(const QString& url) const
{
    // One lookup, with case: a result that is itself an old name is not translated again.
    return m_links.value(url, url);
}

const TLinkTable& HelpLinkTable()
{
    static const TLinkTable table = [] {
        TLinkTable t;
        const QString name = QStringLiteral("TEKSTY.HTA");
        QByteArray bytes;
        // A file that exists but cannot be opened also falls back to the embedded copy.
        QFile file(name);
        if (file.exists() && file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else if (!LoadResourceFile(name, bytes))
            return t;
        try {
            tHTAFile archive;
            archive.LoadFromBytes(bytes);
            const QString key = QStringLiteral("LinkTable.htm");
            if (archive.Contains(key)) {
                const QByteArray entry = archive.Entry(key);
                const QString text = entry.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(entry.mid(3))
                                                                         : HTAEntryText(entry);
                t.SetLines(text.split(QLatin1Char('\n')));
            }
        } catch (...) {
            // An unreadable archive leaves the table empty: links keep their names.
        }
        return t;
    }();
    return table;
}

std::optional<TArchiveLink> SplitArchiveLink(const QString& url)
{
    qsizetype cut = url.indexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = url.indexOf(QLatin1Char('\\'));
    if (cut <= 0)
        return std::nullopt;
    const QString archive = url.left(cut);
    if (!archive.endsWith(QLatin1String(".hta"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = url.mid(cut + 1);
    return TArchiveLink{archive, UrlWithoutAnchor(rest), UrlAnchor(rest)};
}

} // namespace orv

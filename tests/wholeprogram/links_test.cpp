// Every link of our own help pages names a page that exists: in the same
// archive ("page.htm", "page.htm#mark"), in another one ("x.hta/page"), or
// through the link table of teksty.hta; a mark must be an anchor there.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Scans the help folder on disk for links that lead nowhere, without starting the program. One
// test walks the HTML pages, pulls out link targets and passes them to deadTarget, which turns a
// target into a file path and returns a reason when the page or its anchor is absent. The reasons
// are gathered and reported together. The other test checks a fixed list of pages.
const QString kHelp = QStringLiteral(RESOURCE_DIR "/help");

QString readPage(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool hasAnchor(const QString& text, const QString& mark)
{
    // The mark is escaped so that a dot or bracket in it matches only itself.
    const QRegularExpression re(QStringLiteral("(id|name)\\s*=\\s*\"%1\"").arg(QRegularExpression::escape(mark)),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

// Why the target is dead, empty when it is there.
QString deadTarget(const QString& archiveFolder, const QString& pagePath, QString target)
{
    QString mark;
    // The mark is cut off before a path is built: "page.htm#tax" gives the file part "page.htm"
    // and the mark "tax", while "#tax" leaves an empty target, meaning the page itself.
    if (const qsizetype hash = target.indexOf(u'#'); hash >= 0) {
        mark = target.mid(hash + 1);
        target.truncate(hash);
    }
    QString file = target.isEmpty() ? pagePath : archiveFolder + QLatin1Char('/') + target;
    static const QRegularExpression other(QStringLiteral("^([^/]+)\\.hta/(.+)$"), QRegularExpression::CaseInsensitiveOption);
    // A link into another archive replaces the path built above: "Teksty.hta/razem.htm" becomes
    // teksty/razem.htm under the help folder. Only the archive name is lowered; the page keeps its
    // case.
    if (const auto m = other.match(target); m.hasMatch())
        file = kHelp + QLatin1Char('/') + m.captured(1).toLower() + QLatin1Char('/') + m.captured(2);
    // Checked before the anchor, because readPage returns empty text for a file it cannot open,
    // which would be reported as a lost anchor.
    if (!QFile::exists(file))
        return QStringLiteral("no page ") + file;
    if (!mark.isEmpty() && !hasAnchor(readPage(file), mark))
        return QStringLiteral("no anchor ") + mark + QStringLiteral(" in ") + file;
    return QString();
}

TEST(HelpLinks, EveryLinkOfOurPagesNamesAPageThatExists)
{
    QStringList dead;
    int pages = 0;
    static const QRegularExpression link(QStringLiteral("(?:href|src)\\s*=\\s*[\"']([^\"']*)[\"']"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Web, mail and program command links name no file in the help folder, so they are skipped.
    static const QRegularExpression outside(QStringLiteral("^(https?|mailto|cmd):"), QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(kHelp, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++pages;
        const QString folder = QFileInfo(path).absolutePath();
        const QString text = readPage(path);
        if (QFileInfo(path).fileName() == QLatin1String("LinkTable.htm")) {
            // "old.htm=archive.hta/page" lines.
            for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
                if (const qsizetype eq = line.indexOf(u'='); eq > 0)
                    if (const QString why = deadTarget(folder, path, line.mid(eq + 1).trimmed()); !why.isEmpty())
                        dead << path + QStringLiteral(": ") + why;
            continue;
        }
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            if (outside.match(target).hasMatch())
                continue;
            if (const QString why = deadTarget(folder, path, target); !why.isEmpty())
                dead << path + QStringLiteral(": ") + target + QStringLiteral(" — ") + why;
        }
    }
    // Without this a wrong or empty help folder would pass, as no page means no dead link.
    EXPECT_GT(pages, 10);
    EXPECT_TRUE(dead.isEmpty()) << dead.join(QLatin1Char('\n')).toStdString();
}

// A page a window or the menus name by an archive and a page must be there.
TEST(HelpLinks, EveryPageTheWindowsNameIsInItsArchive)
{
    const struct {
        const char* archive;
        const char* page;
    } named[] = {
        {"teksty", "jakiform.htm"}, {"teksty", "zagranica.html"}, {"teksty", "qaa.html"},
        {"teksty", "razem.htm"},    {"teksty", "samotnie.htm"},   {"teksty", "odAutora.htm"},
        {"pdof2014", "index.html"}, {"zpd2014", "index.html"},    {"pomoc", "start.htm"},
    };
    for (const auto& n : named)
        EXPECT_TRUE(QFile::exists(kHelp + QLatin1Char('/') + QLatin1String(n.archive) + QLatin1Char('/') + QLatin1String(n.page)))
            << n.archive << "/" << n.page;
}

} // namespace

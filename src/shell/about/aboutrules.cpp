/*
 * Decides what the about box, the hint pager and the welcome window show, as plain functions that
 * keep no state between calls. Contact data comes from the settings object passed in. Hint paging
 * runs in two steps: TipPages filters an archive's entries, and NextTipPage moves within that
 * filtered list.
 */
#include "shell/about/aboutrules.h"

#include "foundation/settings/apliparams.h"

namespace orv {

TAboutContacts LoadAboutContacts(const TApliParams& params)
{
    // A parameter stored as an empty string counts as unset and also yields the fallback.
    auto value = [&params](const char* key, const char* fallback) {
        const QString v = params.GetParam(QString::fromLatin1(key)).toString();
        return v.isEmpty() ? QString::fromUtf8(fallback) : v;
    };
    TAboutContacts c;
    c.maker = value("AboutMaker", "Zespół autorów programu");
    // Contacts the installation does not set stay empty: no made-up ones.
    c.supportMail = value("AboutSupportMail", "");
    c.phone = value("AboutPhone", "");
    // Blank pages are skipped, so the list holds none to three entries and an index need not match
    // the parameter's number.
    for (const char* key : {"AboutWebPage1", "AboutWebPage2", "AboutWebPage3"})
        if (const QString web = value(key, ""); !web.isEmpty())
            c.webPages << web;
    return c;
}

QString AboutApplicationText(const QString& product, const QString& version, const QString& comments)
{
    // The three-argument arg() fills all places in one pass, so a "%1" inside the version is not
    // replaced again.
    return QStringLiteral("%1 %2\r\n%3").arg(product, version, comments);
}

QString AboutVersionLine(const QString& fileName, const QString& version, const QDate& date)
{
    return QStringLiteral("%1: %2 z dnia: %3").arg(fileName, version, date.toString(QStringLiteral("dd-MM-yyyy")));
}

QStringList TipPages(const QStringList& entries)
{
    // The suffix must end the name, so "a.HTM" stays and "a.html" is dropped.
    QStringList out;
    for (const QString& e : entries)
        if (e.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
            out << e;
    return out;
}

QString NextTipPage(const QStringList& pages, const QString& current, bool forward)
{
    if (pages.isEmpty())
        return {};
    const qsizetype n = pages.size();
    qsizetype i = -1;
    for (qsizetype k = 0; k < n; ++k)
        if (pages[k].compare(current, Qt::CaseInsensitive) == 0)
            i = k;
    // A current page outside the list starts at the end the reader is moving from.
    if (i < 0)
        return forward ? pages.first() : pages.last();
    // Going back adds n - 1 because % of a negative number stays negative: with 3 pages, index 0
    // goes to (0 + 2) % 3 = 2.
    return pages[(i + (forward ? 1 : n - 1)) % n];
}


TWelcomeLoad WelcomeLoad(qint64 archiveSize, bool hasNoFrame, bool hasAllVisible, bool dontShowChecked,
                         bool firstLoading)
{
    TWelcomeLoad w;
    const bool own = archiveSize >= 0;
    if (own) {
        if (archiveSize >= 11) {
            w.archive = QStringLiteral("odAutora.hta");
            w.page = QStringLiteral("odAutora.htm");
            w.hideNext = true;
            w.noFrame = hasNoFrame;
            w.allVisible = hasAllVisible;
        }
    } else {
        w.archive = QStringLiteral("teksty.hta");
        w.page = QStringLiteral("odAutora.htm");
    }
    // Later loads only pick the page; start stays None and noVisible stays false.
    if (!firstLoading)
        return w;
    // The order of tests matters: allVisible outranks the "don't show" choice, which in turn
    // outranks the short-text test.
    w.noVisible = own && archiveSize < 10;
    if (w.allVisible)
        w.start = TWelcomeLoad::ShowLater;
    else if (dontShowChecked)
        w.start = TWelcomeLoad::Close;
    else if (!w.noVisible)
        w.start = TWelcomeLoad::Show;
    else
        w.start = TWelcomeLoad::None;
    return w;
}

} // namespace orv

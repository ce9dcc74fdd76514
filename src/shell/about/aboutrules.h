#pragma once
// What the about box and the advice window show, without widgets: the
// maker's contact data (settings with plain defaults of our own), the two
// version lines, and the paging through the hint archive's pages.
#include <QDate>
#include <QString>
#include <QStringList>

namespace orv {

class TApliParams;

struct TAboutContacts {
    QString maker;
    QString supportMail;
    QString phone;
    QStringList webPages;
};
// The parameters "AboutMaker", "AboutSupportMail", "AboutPhone" and
// "AboutWebPage1".."AboutWebPage3"; unset ones give our defaults.
TAboutContacts LoadAboutContacts(const TApliParams& params);

// "product version\r\ncomments".
QString AboutApplicationText(const QString& product, const QString& version, const QString& comments);
// "file: version z dnia: dd-mm-yyyy".
QString AboutVersionLine(const QString& fileName, const QString& version, const QDate& date);

// The ".htm" pages (any case) of an archive's entries, in archive order.
QStringList TipPages(const QStringList& entries);
// The next (or previous) page after `current`, wrapping round; `current`
// itself when it is the only page; empty for no pages.
QString NextTipPage(const QStringList& pages, const QString& current, bool forward);


// What the welcome window does while it loads. `archiveSize` is the size of
// the in-memory welcome archive, -1 when there is none.
struct TWelcomeLoad {
    QString archive;  // empty: nothing is opened
    QString page;
    bool hideNext = false;   // the "next" button goes
    bool noFrame = false;    // borderless, sized to its page
    bool allVisible = false; // always shown, after a short delay
    bool noVisible = false;  // the text is too short to show
    enum Start { None, ShowLater, Close, Show } start = None;
};
TWelcomeLoad WelcomeLoad(qint64 archiveSize, bool hasNoFrame, bool hasAllVisible, bool dontShowChecked,
                         bool firstLoading);

} // namespace orv

#pragma once
// A page of HTML the program made itself (the news of the update check,
// the adding machine's printout), shown in a small window with its print
// action. The page loads nothing from outside: a stylesheet or picture it
// names is simply left out. A link opens in the desktop's browser only
// when the user clicks it, and only an https or http address.
//
// The shell's help window can take over through SetHtmlPageHost.
#include <QDialog>
#include <QString>
#include <QTextBrowser>

#include <functional>

class QPushButton;

namespace orv {

class TPageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

class TForm_HTMLPage : public QDialog {
public:
    TForm_HTMLPage(QWidget* parent, const QString& caption, const QString& html);
    TPageBrowser* Browser() const { return m_browser; }
    // The print dialog and the printer.
    void Print();

private:
    TPageBrowser* m_browser;
    QPushButton* m_print;
};

// Opens a clicked link: an https or http address goes to the browser,
// anything else is refused with a message. False when it was not opened.
bool OpenClickedLink(const QUrl& url);

// Shows the page; modal waits for the window to close, else the window
// frees itself when closed.
using THtmlPageHost = std::function<void(QWidget* parent, const QString& caption, const QString& html, bool modal)>;
void ShowHtmlPage(QWidget* parent, const QString& caption, const QString& html, bool modal);
// nullptr puts the built-in window back.
void SetHtmlPageHost(THtmlPageHost host);

} // namespace orv

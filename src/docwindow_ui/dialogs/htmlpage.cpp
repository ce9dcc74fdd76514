/*
 * Shows program-made HTML in a small window and filters the links clicked in it. ShowHtmlPage
 * first looks for a registered host and hands the page over to it; without one it builds
 * TForm_HTMLPage itself. Clicks reach OpenClickedLink through the browser's anchorClicked signal.
 * The host is shared state guarded by g_hostLock.
 */
#include "docwindow_ui/dialogs/htmlpage.h"

#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <mutex>

namespace orv {

namespace {

std::mutex g_hostLock;
THtmlPageHost g_host;

} // namespace

// Replaces QTextBrowser's own lookup, which would search local files and Qt resources for the
// name.
QVariant TPageBrowser::loadResource(int, const QUrl&)
{
    // Our own pages carry everything they show.
    return {};
}

TForm_HTMLPage::TForm_HTMLPage(QWidget* parent, const QString& caption, const QString& html) : QDialog(parent)
{
    setWindowTitle(caption);
    m_browser = new TPageBrowser(this);
    m_browser->setObjectName(QStringLiteral("Browser"));
    // With both settings off the browser does not navigate by itself; anchorClicked still fires,
    // so OpenClickedLink decides.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setHtml(html);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { OpenClickedLink(url); });
    m_print = new QPushButton(QStringLiteral("&Drukuj"), this);
    auto* close = new QPushButton(QStringLiteral("&Zamknij"), this);
    connect(m_print, &QPushButton::clicked, this, &TForm_HTMLPage::Print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
    resize(560, 480);
}

void TForm_HTMLPage::Print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_browser->document()->print(&printer);
}

bool OpenClickedLink(const QUrl& url)
{
    if (url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        return ShellOpen(url.toString(QUrl::FullyEncoded));
    userPrompts().messageBox({QStringLiteral("Adres %1 nie jest adresem strony internetowej i nie zostanie otwarty.")
                                  .arg(url.toString()),
                              QStringLiteral("Uwaga!"), mb::Ok | mb::IconWarning});
    return false;
}

void ShowHtmlPage(QWidget* parent, const QString& caption, const QString& html, bool modal)
{
    // The host is copied under the lock and called after its release. A host that itself calls
    // SetHtmlPageHost would otherwise block on the non-recursive mutex.
    THtmlPageHost host;
    {
        std::lock_guard lock(g_hostLock);
        host = g_host;
    }
    if (host) {
        host(parent, caption, html, modal);
        return;
    }
    auto* page = new TForm_HTMLPage(parent, caption, html);
    if (modal) {
        page->exec();
        delete page;
    } else {
        // A modeless page outlives this call, so closing must free it; the modal branch deletes
        // after exec returns.
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->show();
    }
}

void SetHtmlPageHost(THtmlPageHost host)
{
    std::lock_guard lock(g_hostLock);
    g_host = std::move(host);
}

} // namespace orv

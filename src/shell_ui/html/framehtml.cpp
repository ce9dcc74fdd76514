/*
 * Shows HTML pages in a view with a tool bar and a context menu. OpenHTML and OpenHTMLString first
 * prepare the model (archive, folder or stored text) and then call SetURL, which makes the view
 * load the address. The view calls back for the rest: page sources come from the model's Request,
 * clicks go to FollowLink, and history changes refresh the buttons. The model therefore has to be
 * set up before SetURL runs.
 */
#include "shell_ui/html/framehtml.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"
#include "foundation/text/textutils.h"
#include "shell/html/htmlcommands.h"
#include "shell_ui/html/htmlview.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

QToolButton* toolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

TFrame_HTML::TFrame_HTML(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QFrame(this);
    auto* bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(2, 2, 2, 2);
    m_print = toolButton(m_toolbar, QStyle::SP_FileIcon, QStringLiteral("Drukuj"), QStringLiteral("Drukowanie tekstu"));
    m_close = toolButton(m_toolbar, QStyle::SP_DialogCloseButton, QStringLiteral("Zamknij"),
                         QStringLiteral("Zamknięcie okienka"));
    m_prev = toolButton(m_toolbar, QStyle::SP_ArrowBack, QStringLiteral("Poprzednia"), QStringLiteral("Poprzednia"));
    m_next = toolButton(m_toolbar, QStyle::SP_ArrowForward, QStringLiteral("Następna"), QStringLiteral("Następna"));
    m_find = toolButton(m_toolbar, QStyle::SP_FileDialogContentsView, QStringLiteral("Szukaj"),
                        QStringLiteral("Szukanie tekstu na widocznej stronie"));
    m_larger = toolButton(m_toolbar, QStyle::SP_ArrowUp, QStringLiteral("A+"), QStringLiteral("Powiększenie czcionek"));
    m_smaller = toolButton(m_toolbar, QStyle::SP_ArrowDown, QStringLiteral("A-"), QStringLiteral("Pomniejszenie czcionek"));
    for (QToolButton* b : {m_print, m_close, m_prev, m_next, m_find, m_larger, m_smaller})
        bar->addWidget(b);
    bar->addStretch();
    layout->addWidget(m_toolbar);

    m_viewer = CreateHtmlView(this);
    m_viewer->setDefaultFont(QStringLiteral("Times New Roman"), 0);
    layout->addWidget(m_viewer->widget(), 1);
    // The model answers the view's requests for sources, and through `own` it also reports on the
    // page's origin.
    m_viewer->setSourceHandler([this](const QString& address, bool* own) { return m_model.Request(address, own); });
    m_viewer->setLinkHandler([this](const QString& url, const QString& target) { return FollowLink(url, target); });
    m_viewer->setHistoryChanged([this] { updateButtons(); });
    // Key presses go to the view while it has the focus, so the frame has to filter them to see
    // its shortcuts first.
    m_viewer->widget()->installEventFilter(this);
    // Replaces the view's own context menu by a signal, so that the menu built below is the one
    // shown.
    m_viewer->widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_viewer->widget(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // updateButtons looks after the tool bar alone; the two menu items are brought up to date
        // here, each time the menu opens.
        m_menuPrev->setEnabled(m_viewer->canGoBack());
        m_menuNext->setEnabled(m_viewer->canGoForward());
        m_menu->popup(m_viewer->widget()->mapToGlobal(pos));
    });

    connect(m_print, &QToolButton::clicked, this, [this] { Print(); });
    connect(m_prev, &QToolButton::clicked, this, [this] { m_viewer->back(); });
    connect(m_next, &QToolButton::clicked, this, [this] { m_viewer->forward(); });
    connect(m_find, &QToolButton::clicked, this, [this] { Find(); });
    connect(m_larger, &QToolButton::clicked, this, [this] { Zoom(3); });
    connect(m_smaller, &QToolButton::clicked, this, [this] { Zoom(-3); });

    m_menu = new QMenu(this);
    m_menuPrev = m_menu->addAction(QStringLiteral("< Poprzednia strona"), this, [this] { m_viewer->back(); });
    m_menuNext = m_menu->addAction(QStringLiteral("Następna strona >"), this, [this] { m_viewer->forward(); });
    m_menu->addSeparator();
    m_menuCopy = m_menu->addAction(QStringLiteral("Kopiuj tekst"), this, [this] { CopyToClip(); });
    m_menu->addAction(QStringLiteral("Szukaj tekst"), this, [this] { Find(); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Powiększ"), this, [this] { Zoom(3); });
    m_menu->addAction(QStringLiteral("Pomniejsz"), this, [this] { Zoom(-3); });
    m_menuPrintSep = m_menu->addSeparator();
    m_menuPrint = m_menu->addAction(QStringLiteral("Drukuj"), this, [this] { Print(); });
    // Sets the first state of the buttons; it needs both the view and the buttons, so it comes
    // after they are made.
    updateButtons();
}

TFrame_HTML::~TFrame_HTML() = default;

void TFrame_HTML::SetNoToolbar(bool v)
{
    m_noToolbar = v;
    m_toolbar->setVisible(!v);
}

// Hides the menu item and turns selection off in the view. CopyToClip does not test the flag
// itself: it copies whatever the view reports as selected.
void TFrame_HTML::SetNoCopy(bool v)
{
    m_noCopy = v;
    m_menuCopy->setVisible(!v);
    m_viewer->setSelectable(!v);
}

// The separator belongs to the print item and is shown or hidden together with it.
void TFrame_HTML::SetNoPrint(bool v)
{
    m_noPrint = v;
    m_menuPrint->setVisible(!v);
    m_menuPrintSep->setVisible(!v);
    m_print->setVisible(!v);
}

void TFrame_HTML::updateButtons()
{
    m_prev->setEnabled(m_viewer->canGoBack());
    m_next->setEnabled(m_viewer->canGoForward());
    // With no current file there is nothing to print or search, so both buttons go grey.
    const bool hasPage = !m_viewer->currentFile().isEmpty();
    m_print->setEnabled(hasPage);
    m_find->setEnabled(hasPage);
}

void TFrame_HTML::SetHTAFileName(const QString& value)
{
    // The same archive again keeps its history, so paging back still works across repeated
    // requests for one archive.
    if (value == m_model.HTAFileName())
        return;
    // The history holds pages reached under the former archive, which could not be found by name
    // in the new one.
    m_viewer->clearHistory();
    m_model.SetHTAFileName(value);
}

bool TFrame_HTML::OpenHTML(QWidget*, const QString& fileName, const QString& indexFileName, const QString& bookmark,
                           const QString&)
{
    try {
        // The suffix is compared in upper case, so "pomoc.hta" and "POMOC.HTA" both count as
        // archives; any other name closes the current archive.
        if (QFileInfo(fileName).suffix().toUpper() == QLatin1String("HTA"))
            SetHTAFileName(fileName);
        else
            SetHTAFileName(QString());
    } catch (...) {
        // Goes straight to the model, because the frame's setter would return early if the name
        // already reads empty. The caller still gets the exception, and no page is loaded.
        m_model.SetHTAFileName(QString());
        throw;
    }
    QString index = indexFileName;
    // Without a page name the file itself is the page: "C:\docs\a.htm" sets the path "C:/docs" and
    // the index "a.htm". The slashes are turned first so that the split does not depend on the
    // platform. A given page name leaves the path as it was.
    if (!fileName.isEmpty() && index.isEmpty()) {
        const QFileInfo fi(QString(fileName).replace(u'\\', u'/'));
        SetPath(fi.path());
        index = fi.fileName();
    }
    // With the bookmark "x" the address becomes "a.htm#x"; an empty bookmark adds no "#".
    SetURL(bookmark.isEmpty() ? index : index + u'#' + bookmark);
    return true;
}

bool TFrame_HTML::OpenHTMLString(QWidget*, const QString& html, const QString& bookmark)
{
    // The model keeps the text under a name, and that name is then loaded like any other page
    // address.
    const QString name = m_model.StoreHTMLString(html);
    SetURL(bookmark.isEmpty() ? name : name + u'#' + bookmark);
    return true;
}

void TFrame_HTML::SetURL(const QString& value)
{
    {
        // The block ends the wait cursor as soon as the load is over, before focus and buttons are
        // dealt with.
        WaitCursor wait;
        m_viewer->load(value);
    }
    const tHTAFile* hta = m_model.HTAFile();
    // A help document gets the extra scroll step unless the host has set NoHelpDoc; loose files
    // and plain texts have no loaded archive and skip it.
    if (hta && hta->IsLoaded() && m_model.IsHelpDocument() && !m_model.NoHelpDoc) {
        // Joins the help document's page with the anchor of the requested address; showMainFrame
        // takes that anchor out again to scroll.
        m_model.Bookmark = m_model.HelpDocumentPage() + u'#' + UrlAnchor(value);
        showMainFrame();
    }
    m_model.URL = value;
    updateButtons();
}

void TFrame_HTML::showMainFrame()
{
    // The view shows the contents frame already; the bookmark's anchor scrolls it.
    const QString anchor = UrlAnchor(m_model.Bookmark);
    m_viewer->scrollToAnchor(anchor);
    // Focus is moved just when the view can take it; a window still being prepared is left alone.
    if (m_viewer->widget()->isVisible() && m_viewer->widget()->isEnabled())
        m_viewer->widget()->setFocus();
}

// True means the link is dealt with here; false leaves it to the view. Outside addresses and
// commands are settled first, so OnUnhandledLink sees just the remaining links.
bool TFrame_HTML::FollowLink(const QString& url, const QString& target)
{
    const THTMLLink link = ClassifyHTMLLink(url);
    if (link.kind == THTMLLink::Outside) {
        WaitCursor wait;
        // A target "x" is passed on as Target="x"; without a target the argument stays empty.
        ShellOpen(url, target.isEmpty() ? QString() : QStringLiteral("Target=\"%1\"").arg(target));
        return true;
    }
    if (link.kind == THTMLLink::Command) {
        // A page from a data file or the disk never runs a command.
        if (!m_viewer->currentPageIsOwn())
            return true;
        // The host comes first and can keep a command from the registered procedures by returning
        // true.
        if (OnCommandLink && OnCommandLink(url))
            return true;
        // An unknown command is dropped without a message, and the true below keeps the view from
        // loading "cmd:" as a page.
        if (THTMLProc proc = FindHTMLProc(link.name))
            proc(this, link.params);
        return true;
    }
    if (OnUnhandledLink && OnUnhandledLink(url, target))
        return true;
    return false;
}

void TFrame_HTML::CopyToClip()
{
    const QString text = m_viewer->selectedText();
    // Nothing selected leaves the clipboard as it was and tells the user to mark text first.
    if (text.isEmpty()) {
        AppMessageBox(QStringLiteral("Zaznacz tekst do zapamiętania w schowku Windows."), QStringLiteral("Informacja"),
                      mb::Ok | mb::IconInformation);
        return;
    }
    QApplication::clipboard()->setText(text);
}

QString TFrame_HTML::DocumentTitle() const
{
    return m_viewer->documentTitle();
}

QString TFrame_HTML::ActualLink() const
{
    return m_viewer->currentFile();
}

void TFrame_HTML::Zoom(int points)
{
    m_viewer->zoom(points);
    // A page without a title leaves the window title unchanged.
    const QString title = DocumentTitle();
    if (!title.isEmpty())
        setWindowTitle(title);
    // Returns the keyboard to the page after a click on a button or menu item.
    m_viewer->widget()->setFocus();
}

void TFrame_HTML::Find()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Szukaj"), QStringLiteral("Szukany tekst:"),
                                               QLineEdit::Normal, m_lastFind, &ok);
    if (!ok || text.isEmpty())
        return;
    // Kept before the search, so even a text that was not found is offered again next time;
    // cancelling or an empty entry keeps the former one.
    m_lastFind = text;
    if (!m_viewer->find(text, false))
        AppMessageBox(QStringLiteral("Nie znaleziono tekstu %1!").arg(text), QStringLiteral("Informacja"),
                      mb::Ok | mb::IconInformation);
}

void TFrame_HTML::Print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The dialog writes the user's choices into the printer object, which then goes to the view;
    // cancelling prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        m_viewer->print(&printer);
}

void TFrame_HTML::keyPressEvent(QKeyEvent* event)
{
    // Tests for Ctrl among the modifiers, so Ctrl+Shift+C works as well. Other keys go on to the
    // base class.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_C || event->key() == Qt::Key_Insert) {
            CopyToClip();
            return;
        }
        if (event->key() == Qt::Key_F) {
            Find();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool TFrame_HTML::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewer->widget()) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & Qt::ControlModifier)
                && (key->key() == Qt::Key_C || key->key() == Qt::Key_Insert || key->key() == Qt::Key_F)) {
                // Handled here and then stopped, so the view does not act on the same key a second
                // time. The keys listed above must match those in keyPressEvent: one listed here
                // alone would be swallowed without effect.
                keyPressEvent(key);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv

/*
 * Opens help pages in top-level windows and reuses a window already open for the same archive
 * where it can. ShowHelpTopic is the centre: it looks for a window in the shared list, makes one
 * if needed, loads the page and brings the window to the front. A link that the HTML frame passes
 * on comes back through followLink into ShowHelpTopic, so it may end in the same window or in
 * another. Windows enter the list in their constructor and leave it in their destructor, and all
 * of them share one stored placement.
 */
#include "shell_ui/help/helpwindow.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "shell/html/helpfile.h"
#include "shell/help/helplinks.h"
#include "shell/storage/formplacement.h"
#include "shell_ui/html/framehtml.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {
// Built on first use. The list does not own its windows; the destructor must take each one out, or
// FindHelpWindow would read a deleted window.
QList<TForm_HTML*>& openWindows()
{
    static QList<TForm_HTML*> list;
    return list;
}

// Judged by the ending of the name alone, whether or not the file exists.
bool isArchive(const QString& name)
{
    return name.endsWith(QLatin1String(".hta"), Qt::CaseInsensitive);
}

// Help asked for while a modal window runs belongs to that window, so it
// stands over it and takes input; and the whole window is on a screen,
// whatever the kept placement says.
void placeForShow(TForm_HTML* w)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != w && !w->isAncestorOf(modal) && w->parentWidget() != modal) {
        // setParent hides the window and can move it, so the geometry is kept and put back;
        // showOnTop shows it afterwards. The modal window now owns the help window and deletes it
        // when it is itself destroyed.
        const QRect g = w->geometry();
        w->setParent(modal, Qt::Window);
        w->setGeometry(g);
    }
    const QWidget* near = modal ? modal : w->ParentControl() ? w->ParentControl()->window() : nullptr;
    QScreen* screen = near ? near->screen() : w->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect g = w->geometry();
    // The size is cut first, so that the lower bound of each move below cannot pass the upper one.
    g.setSize(g.size().boundedTo(area.size()));
    // QRect::right is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a window
    // 680 wide may start at 1240 at most.
    g.moveLeft(qBound(area.left(), g.left(), area.right() - g.width() + 1));
    g.moveTop(qBound(area.top(), g.top(), area.bottom() - g.height() + 1));
    if (g != w->geometry())
        w->setGeometry(g);
}

void showOnTop(TForm_HTML* w)
{
    placeForShow(w);
    // show alone would leave a minimized window minimized.
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

TForm_HTML::TForm_HTML(QWidget* owner) : QWidget(owner, Qt::Window)
{
    // The window deletes itself when closed, so a pointer returned by the Show functions is good
    // only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pomoc"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_html = new TFrame_HTML(this);
    layout->addWidget(m_html);
    m_html->OnUnhandledLink = [this](const QString& url, const QString& target) { return followLink(url, target); };
    if (m_html->CloseButton())
        connect(m_html->CloseButton(), &QToolButton::clicked, this, &QWidget::close);
    // The size for a first run; a stored placement replaces it, and placeForShow later fits the
    // result to the screen.
    resize(680, 442);
    const TPlacement placement = placementStore().Load();
    if (placement.valid)
        setGeometry(placement.geometry);
    openWindows() << this;
}

TForm_HTML::~TForm_HTML()
{
    openWindows().removeAll(this);
}

void TForm_HTML::closeEvent(QCloseEvent* e)
{
    // Stored on closing only. With several windows open, the one closed last decides where the
    // next one opens.
    TPlacement placement;
    placement.geometry = geometry();
    placement.valid = true;
    placementStore().Save(placement);
    QWidget::closeEvent(e);
}

TFormPlacementStore TForm_HTML::placementStore()
{
    return TFormPlacementStore(ApliParams(), QStringLiteral("HTMLForm\\"), fpPosition);
}

const QList<TForm_HTML*>& TForm_HTML::OpenWindows() { return openWindows(); }

void TForm_HTML::Print() { m_html->Print(); }

// Escape hands the activity back to the window that asked for help.
void TForm_HTML::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (m_parent)
            m_parent->window()->activateWindow();
        return; // the help stays open
    }
    if (e->key() == Qt::Key_F && e->modifiers() & Qt::ControlModifier) {
        m_html->Find();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The table translates the link first. A link that names an archive opens there; one with a
// target, or one the table changed, opens as a page of the archive now shown. Anything else
// returns false and is left to the caller.
bool TForm_HTML::followLink(const QString& url, const QString& target)
{
    const QString translated = HelpLinkTable().TranslateLink(url);
    if (const auto link = SplitArchiveLink(translated)) {
        ShowHelpTopic(m_parent, link->archive, link->page, link->anchor, m_html->NoHelpDoc(), m_html->NoCopy(),
                      m_html->NoPrint(), target);
        return true;
    }
    if (!target.isEmpty() || translated != url) {
        ShowHelpTopic(m_parent, m_html->HTAFileName(), translated, QString(), m_html->NoHelpDoc(), m_html->NoCopy(),
                      m_html->NoPrint(), target);
        return true;
    }
    return false;
}

// Archives match by file name without folder or case, so help/pomoc.hta finds a window showing
// POMOC.HTA. For any other name the first window that shows no archive will do.
TForm_HTML* FindHelpWindow(const QString& fileName)
{
    const bool archive = isArchive(fileName);
    const QString wanted = QFileInfo(fileName).fileName();
    for (TForm_HTML* w : openWindows()) {
        const QString shown = w->HTML()->HTAFileName();
        if (archive ? QFileInfo(shown).fileName().compare(wanted, Qt::CaseInsensitive) == 0 : shown.isEmpty())
            return w;
    }
    return nullptr;
}

TForm_HTML* ShowHelpTopic(QWidget* owner, const QString& fileName, const QString& page, const QString& bookmark,
                          bool noHelpDoc, bool noCopy, bool noPrint, const QString& target)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TForm_HTML* w = FindHelpWindow(fileName);
    // A window already bound to another target is left alone and a new one is made. A window with
    // no target yet takes the one asked for.
    if (w && !target.isEmpty() && !w->Target.isEmpty() && w->Target != target)
        w = nullptr;
    if (!w) {
        w = new TForm_HTML;
        // These settings go to a new window only; a reused one keeps those it was made with.
        w->HTML()->SetNoHelpDoc(noHelpDoc);
        w->HTML()->SetNoCopy(noCopy);
        w->HTML()->SetNoPrint(noPrint);
        w->SetParentControl(owner ? owner : QApplication::activeWindow());
    }
    if (!target.isEmpty())
        w->Target = target;
    try {
        w->HTML()->OpenHTML(owner, fileName, page, bookmark);
    } catch (...) {
        // Override cursors are stacked, so the wait cursor must be taken off on the failing path
        // too before the error goes on.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    showOnTop(w);
    if (!w->HTML()->DocumentTitle().isEmpty())
        w->setWindowTitle(w->HTML()->DocumentTitle());
    return w;
}

TForm_HTML* ShowHelpHTMLString(QWidget* parentControl, const QString& html, const QString& bookmark, bool noHelpDoc)
{
    // An empty name is no archive, so this finds a window that shows none.
    TForm_HTML* w = FindHelpWindow(QString());
    if (!w)
        w = new TForm_HTML;
    w->HTML()->SetNoHelpDoc(noHelpDoc);
    w->SetParentControl(parentControl);
    w->HTML()->OpenHTMLString(parentControl, html, bookmark);
    showOnTop(w);
    return w;
}

TForm_HTML* CreateHelpHTMLWindow(QWidget* parentControl, const QString& caption, const QString& html,
                                 const QString& bookmark, bool noHelpDoc)
{
    auto* w = new TForm_HTML;
    // The window is returned unshown and only hides on closing, so the caller has to delete it. It
    // still stands in the list of open windows, where a later help call can find it.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->HTML()->SetNoHelpDoc(noHelpDoc);
    w->SetParentControl(parentControl);
    w->HTML()->OpenHTMLString(parentControl, html, bookmark);
    w->setWindowTitle(caption);
    return w;
}

bool ShowProgramHelp(QWidget* owner)
{
    bool shown = false;
    try {
        // ShowHelpTopic reports failure by throwing, so an Exception is what leads to the message
        // below.
        shown = ShowHelpTopic(owner, QStringLiteral("pomoc.hta"), QStringLiteral("start.htm")) != nullptr;
    } catch (const Exception&) {
        shown = false;
    }
    if (!shown)
        AppMessageBox(QStringLiteral("Pomoc do programu jest jeszcze niedostępna. Sprawdź czy jest nowsza wersja programu."),
                      QStringLiteral("Informacja"), mb::Ok | mb::IconInformation);
    return shown;
}

bool ShowUpdateHistory(QWidget* owner)
{
    // The archive is preferred to the single page. For a program file abc.exe the page asked for
    // is abchist.htm. Errors from opening go on to the caller, unlike in ShowProgramHelp.
    if (const QString hta = UpdateHistoryFile(QStringLiteral("hta")); !hta.isEmpty()) {
        ShowHelpTopic(owner, hta, QFileInfo(ProgramFilePath()).completeBaseName() + QStringLiteral("hist.htm"));
        return true;
    }
    if (const QString htm = UpdateHistoryFile(QStringLiteral("htm")); !htm.isEmpty()) {
        ShowHelpTopic(owner, htm, QString());
        return true;
    }
    AppMessageBox(QStringLiteral("Nie ma dostępnej historii aktualizacji."), QStringLiteral("Informacja"),
                  mb::Ok | mb::IconInformation);
    return false;
}

} // namespace orv

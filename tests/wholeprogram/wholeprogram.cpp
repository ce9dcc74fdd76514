/*
 * Runs one user step of the live program through the event loop, answers the windows that come up
 * and reports what came of it. RunCommand wraps an action as a step for RunStep, which takes a
 * snapshot with StateText, posts the step, lets a timer answer modal windows, closes what is left
 * open and compares a second snapshot with the first. The actions come from CommandsOf, which
 * flattens menus and tool bars into paths that CommandAt searches. Dead help numbers and missing
 * pages met on the way join the messages.
 */
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "shell/help/helpcontexts.h"
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell_ui/mainwindow/seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

namespace orv::wholeprogram {

namespace {

// Recurses through sub-menus, adding each head's text to the prefix, and appends only the leaves
// to out. The caller shares seen between calls, so an action found in a menu first keeps its menu
// path and is not listed again for a tool bar.
void walk(QAction* a, const QString& prefix, QList<Command>& out, QSet<QAction*>& seen)
{
    if (!a || a->isSeparator() || seen.contains(a))
        return;
    seen.insert(a);
    // The mnemonic mark goes, so "&Plik" holding "&Nowe zeznanie" gives "Plik › Nowe zeznanie",
    // the form CommandAt compares.
    const QString path = prefix + QString(a->text()).remove(u'&');
    if (QMenu* m = a->menu()) {
        // Menus made as they open are filled first.
        emit m->aboutToShow();
        for (QAction* sub : m->actions())
            walk(sub, path + QStringLiteral(" › "), out, seen);
        return;
    }
    if (qobject_cast<QWidgetAction*>(a))
        return;
    out.push_back({path, a});
}

// Cancels the way a user backs out: Escape's button, else "Nie", "Anuluj".
void answerNegatively(QWidget* m)
{
    if (auto* box = qobject_cast<QMessageBox*>(m)) {
        QAbstractButton* b = box->escapeButton();
        // The order decides: a box with Yes, No and Cancel and no escape button gets No, one with
        // just OK gets OK.
        for (QMessageBox::StandardButton s : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::Ok})
            if (!b)
                b = box->button(s);
        if (!b && !box->buttons().isEmpty())
            b = box->buttons().first();
        // A real click lets the box's own code see which button was chosen; done(0) is left for a
        // box without buttons.
        if (b)
            b->click();
        else
            box->done(0);
        return;
    }
    if (auto* d = qobject_cast<QDialog*>(m)) {
        d->reject();
        return;
    }
    m->close();
}

// Menus, tool tips and popups such as drop-down lists are top-level widgets too, but do not count
// as windows a command opened.
bool isOwnWindow(QWidget* w)
{
    return w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip &&
           w->windowType() != Qt::Popup;
}

QString describe(QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + w->windowTitle();
}

} // namespace

QList<Command> CommandsOf(QWidget* window)
{
    QList<Command> out;
    QSet<QAction*> seen;
    if (auto* mw = qobject_cast<QMainWindow*>(window))
        for (QAction* a : mw->menuBar()->actions())
            if (a->isVisible())
                walk(a, QString(), out, seen);
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            walk(a, bar->windowTitle() + QStringLiteral(" [pasek] › "), out, seen);
    return out;
}

// Walks the menus afresh on each call, so menus filled on opening are current. When two commands
// share a path, the first one wins.
QAction* CommandAt(QWidget* window, const QString& path)
{
    for (const Command& c : CommandsOf(window))
        if (c.path == path)
            return c.action;
    return nullptr;
}

QString Outcome::Text() const
{
    QStringList t;
    if (!windows.isEmpty())
        t << QStringLiteral("okna: ") + windows.join(QStringLiteral("; "));
    if (!messages.isEmpty())
        t << QStringLiteral("komunikaty: ") + messages.join(QStringLiteral("; "));
    if (!launches.isEmpty())
        t << QStringLiteral("uruchomienia: ") + launches.join(QStringLiteral("; "));
    if (changed)
        t << QStringLiteral("stan zmieniony");
    return t.join(QStringLiteral(" | "));
}

void Shot(QWidget* w, const QString& name)
{
    // Kept for the life of the process, so a name is photographed once across the tests, not once
    // per step.
    static QSet<QString> taken;
    QString file = name;
    // A run of other characters becomes one underscore: "Plik › Nowe" gives "Plik_Nowe". Titles
    // that differ only in such characters share one picture.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    if (taken.contains(file))
        return;
    taken.insert(file);
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    w->grab().save(QStringLiteral(SHOT_DIR "/") + file + QStringLiteral(".png"));
}

TFormulWindowFrame* FrameOf(TForm_PITWindow* w)
{
    for (TFormulWindowFrame* f : TFormulWindowFrame::FormulWindowList())
        if (f->window() == w)
            return f;
    return nullptr;
}

TForm_PITWindow* MainWindow()
{
    if (PITWindows().empty())
        ShowPITWindow(nullptr, false);
    TForm_PITWindow* w = PITWindows().front();
    w->show();
    w->activateWindow();
    return w;
}

// Does nothing on a window without a frame or documents. Modified is cleared before the documents
// are removed, and the view and controls are brought up to date last.
void CloseSet(TForm_PITWindow* w)
{
    if (!w->HasFrame() || w->Frame().DocumentCount() == 0)
        return;
    w->Frame().Modified = false;
    w->Frame().RemoveFormuls();
    w->View()->Refresh();
    w->UpdateControls();
}

// Only equality of two such texts matters, so a change in something not written here goes
// unnoticed by RunStep. Add new kinds of state here when a command's effect should count.
QString StateText()
{
    QStringList s;
    for (TForm_PITWindow* w : PITWindows()) {
        s << QStringLiteral("window %1 %2").arg(w->windowTitle()).arg(w->isVisible());
        if (w->HasFrame()) {
            TFrame_FormulWindow& f = w->Frame();
            s << QStringLiteral("set %1 %2 %3").arg(f.DocumentCount()).arg(f.Modified).arg(f.ReadOnly);
            for (int i = 0; i < f.DocumentCount(); ++i) {
                const TFormulData* d = f.Document(i);
                QStringList values;
                for (int k = 0; k < d->FieldList.Count(); ++k)
                    values << d->FieldList[k]->ValueText();
                s << d->AliasSymbol() + QLatin1Char('=') + values.join(QLatin1Char('|'));
            }
        }
        for (TFormulWindowFrame* df : TFormulWindowFrame::FormulWindowList()) {
            if (df->window() != w)
                continue;
            s << QStringLiteral("view %1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(df->CurrentTab())
                     .arg(df->PagesSelector() ? df->PagesSelector()->currentIndex() : -1)
                     .arg(df->UserScale())
                     .arg(df->ColCount())
                     .arg(df->IconsVisible())
                     .arg(df->IconsPos())
                     .arg(df->IconsToWindow())
                     .arg(df->UndoList().Count());
            s << df->StatusBarText();
        }
        for (QAction* a : w->findChildren<QAction*>())
            if (a->isCheckable())
                s << a->objectName() + a->text() + QString::number(a->isChecked());
        for (QWidget* c : w->findChildren<QWidget*>())
            if (qobject_cast<QToolBar*>(c) || qobject_cast<QStatusBar*>(c) || !c->objectName().isEmpty())
                s << c->objectName() + QString::number(c->isVisible());
    }
    s << QString::number(qHash(QGuiApplication::clipboard()->text()));
    // Size and modification time stand in for the contents, so a file rewritten with the same
    // length still shows up.
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo fi = files.nextFileInfo();
        s << fi.filePath() + QString::number(fi.size()) + QString::number(fi.lastModified().toMSecsSinceEpoch());
    }
    return s.join(QLatin1Char('\n'));
}

namespace {
// A page a viewer was asked for and does not have: the window stands empty.
QStringList* g_missingPages = nullptr;
// Qt's message handler is a plain function pointer and cannot capture, so its state lives in these
// globals. They hold one run's state, so a step must not call RunStep itself.
QtMessageHandler g_previousHandler = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The prefix has 29 characters; mid(30) also skips the blank after it and leaves the page
    // asked for.
    if (g_missingPages && text.startsWith(QLatin1String("QTextBrowser: No document for")))
        *g_missingPages << QStringLiteral("pusta strona: ") + text.mid(30);
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}
} // namespace

Outcome RunCommand(QAction* action, const ModalAnswer& answer)
{
    // The action may be deleted before the posted step runs, for instance when a menu is rebuilt;
    // the step then does nothing.
    QPointer<QAction> target(action);
    return RunStep(
        [target] {
            if (target)
                target->trigger();
        },
        answer);
}

// The step is queued, so a modal window it opens runs its own loop inside it while the timer here
// keeps firing and answers that window. Without the timer the step would never return from such a
// window.
Outcome RunStep(const std::function<void()>& step, const ModalAnswer& answer)
{
    Outcome o;
    QStringList missing;
    g_missingPages = &missing;
    g_previousHandler = qInstallMessageHandler(&watchMessages);
    const QString before = StateText();
    const qsizetype launchesBefore = Launcher().Calls.size();
    // Remembers what was visible beforehand, so those windows are neither reported nor closed at
    // the end.
    QSet<QWidget*> shownBefore;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shownBefore.insert(w);
    QSet<QWidget*> seen;
    // The timer meets the same modal window on each tick while it stays open; seen keeps it to one
    // entry.
    auto record = [&](QWidget* w) {
        if (seen.contains(w))
            return;
        seen.insert(w);
        o.windows << describe(w);
        if (auto* box = qobject_cast<QMessageBox*>(w))
            o.messages << box->text();
        QStringList text;
        for (QTextEdit* e : w->findChildren<QTextEdit*>())
            text << e->toPlainText();
        for (QLabel* l : w->findChildren<QLabel*>())
            text << l->text();
        o.texts << text.join(QLatin1Char('\n'));
        // Every help number the window carries opens a page of our help.
        for (const QString& dead : DeadHelpNumbers(w))
            o.messages << QStringLiteral("martwy numer pomocy: ") + dead;
        Shot(w, QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('_') + w->windowTitle());
    };
    QTimer modal;
    modal.setInterval(30);
    int tries = 0;
    QObject::connect(&modal, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            return;
        record(m);
        // Counts ticks over the whole step, not per window: 50 ticks of 30 ms allow about 1.5
        // seconds of modal windows in total before they are hidden.
        if (++tries > 50) {
            // A window that will not close is hidden; the command failed.
            o.messages << QStringLiteral("okno nie daje się zamknąć: ") + describe(m);
            if (auto* d = qobject_cast<QDialog*>(m))
                d->done(0);
            m->hide();
            return;
        }
        // True means the test dealt with the window. False falls through to the default, so an
        // answer may just inspect the window and still have it cancelled.
        if (answer && answer(m))
            return;
        answerNegatively(m);
    });
    modal.start();
    bool done = false;
    QMetaObject::invokeMethod(
        qApp,
        [&step, &done] {
            // The destructor sets done on leaving the step by return or by exception, which ends
            // the wait below.
            struct Mark {
                bool& d;
                ~Mark() { d = true; }
            } mark{done};
            step();
        },
        Qt::QueuedConnection);
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Deferred steps of the command (posted actions, short timers), with
    // room for a slow machine.
    t.restart();
    while (t.elapsed() < 250)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QList<QPointer<QWidget>> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!shownBefore.contains(w) && isOwnWindow(w))
            opened << w;
    // Closing one window may take others with it.
    for (const QPointer<QWidget>& w : opened)
        if (w && w->isVisible()) {
            // Recorded before closing, while title and texts can still be read.
            record(w);
            w->close();
        }
    // The modal timer is still running here, so a question raised by closing a window is answered
    // too.
    t.restart();
    while (t.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    modal.stop();
    // Must come before the return: missing is a local, and the handler must not write to it
    // afterwards.
    qInstallMessageHandler(g_previousHandler);
    g_missingPages = nullptr;
    o.messages << missing;
    // Calls grows through the whole test run; with 3 entries before and 5 after, mid(3) yields
    // this step's two.
    o.launches = Launcher().Calls.mid(launchesBefore);
    o.changed = StateText() != before;
    return o;
}

// Follows each number to its topic, page file and bookmark, and lists those where one of the three
// is not found.
QStringList DeadHelpNumbers(QWidget* window)
{
    QStringList dead;
    QList<QObject*> objects{window};
    objects += window->findChildren<QObject*>();
    for (QObject* obj : objects) {
        // An object without the property yields 0 and is skipped like one that has no help.
        const int n = obj->property("HelpContext").toInt();
        if (n == 0)
            continue;
        const THelpTopic topic = HelpTopicOfContext(n);
        // Lower-casing comes first so that ".HTA" is removed as well: "Pomoc.HTA" gives the folder
        // "pomoc".
        const QString folder = QString(topic.archive).toLower().remove(QStringLiteral(".hta"));
        QFile page(QStringLiteral(RESOURCE_DIR "/help/") + folder + QLatin1Char('/') + topic.page);
        bool ok = topic.valid() && page.open(QIODevice::ReadOnly);
        if (ok && !topic.bookmark.isEmpty()) {
            const QString text = QString::fromUtf8(page.readAll());
            // A bookmark may be written as an id or as a name attribute; either one makes the
            // number good.
            ok = text.contains(QStringLiteral("id=\"%1\"").arg(topic.bookmark)) ||
                 text.contains(QStringLiteral("name=\"%1\"").arg(topic.bookmark));
        }
        if (!ok)
            dead << QStringLiteral("%1 (%2 %3): %4").arg(obj->objectName()).arg(n).arg(topic.archive, topic.page);
    }
    return dead;
}

} // namespace orv::wholeprogram

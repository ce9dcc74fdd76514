#pragma once
// What the whole-program tests share: the desktop hand-off that records
// instead of launching, and the driver that triggers a command the way a
// click does (through the application's event handling), answers every
// window it opens and tells what the command did.
#include "foundation/platform/shellopen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QWidget;

namespace orv {
class TForm_PITWindow;
class TFormulWindowFrame;
}

namespace orv::wholeprogram {

class RecordingLauncher : public ShellLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        Calls << QStringLiteral("open ") + url.toString();
        return true;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        Calls << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        Programs.emplace_back(program, arguments);
        return true;
    }
    QStringList Calls;
    std::vector<std::pair<QString, QStringList>> Programs;
};
RecordingLauncher& Launcher();

// A command of a window: its menu path and its action.
struct Command {
    QString path;
    QPointer<QAction> action;
};
// Every command of the window's menus (depth first) and tool bars, visible
// or not; separators, sub-menu heads and tool-bar widgets left out.
QList<Command> CommandsOf(QWidget* window);

// The command at that menu path, null when there is none.
QAction* CommandAt(QWidget* window, const QString& path);

// What one command did.
struct Outcome {
    // "class: title" of each window it opened, modal or not.
    QStringList windows;
    // The texts of the message boxes it showed.
    QStringList messages;
    QStringList launches;
    // The text each window it opened showed (its text views and labels).
    QStringList texts;
    // The program's state (windows, the set's boxes, view, files,
    // clipboard) differs afterwards.
    bool changed = false;
    bool DidSomething() const { return changed || !windows.isEmpty() || !messages.isEmpty() || !launches.isEmpty(); }
    QString Text() const;
};

// How a modal window is answered: the default cancels (Escape, "Nie",
// "Anuluj", reject); a test may answer one differently.
using ModalAnswer = std::function<bool(QWidget* modal)>;

// Triggers the action through the event loop and waits until it is done
// and every window it opened is answered or closed. Each window opened is
// photographed once per class and title under the test's screenshot folder.
Outcome RunCommand(QAction* action, const ModalAnswer& answer = {});
// The same for any step a user takes (a key, a click).
Outcome RunStep(const std::function<void()>& step, const ModalAnswer& answer = {});

// The first main window, shown and active (made when there is none).
TForm_PITWindow* MainWindow();

// The document window inside a main window.
TFormulWindowFrame* FrameOf(TForm_PITWindow* w);

// Closes the window's set without the save question.
void CloseSet(TForm_PITWindow* w);

// The program's state as text, for "did it change".
QString StateText();

// Help numbers a window and its parts carry that open no page of our help.
QStringList DeadHelpNumbers(QWidget* window);

void Shot(QWidget* w, const QString& name);

} // namespace orv::wholeprogram

// Every command of the main window and of the document window, triggered
// as a click triggers it, with no set open, with a joint PIT-37 set with
// two PIT/O and a PIT/D, and with a PIT-36 with a PIT/B.
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "shell/mainwindow/newset.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

// Commands that the program's design leaves without an action where the
// test triggers them.
struct NoAction {
    // Compared whole, as UTF-8, with the path CommandsOf gives: renaming or moving the command
    // ends its exemption.
    const char* path;
    const char* reason;
};
const NoAction kWithoutAction[] = {
    {"Strona [pasek] › ◀", "on the first page there is no page before it"},
    {"Widok › Miniaturki › Z lewej", "the icons stand on the left already; choosing the place they have changes nothing"},
};

bool leftWithoutAction(const QString& path)
{
    // An entry with an empty path is skipped, so it can't excuse a command whose own path is
    // empty.
    for (const NoAction& n : kWithoutAction)
        if (*n.path && path == QString::fromUtf8(n.path))
            return true;
    return false;
}

// Matches by the end of the path, so the same command counts wherever it hangs. The longer update
// text needs its own test: it does not end in "Aktualizuj program".
bool endsTheProgram(const QString& path)
{
    return path.endsWith(QStringLiteral("Koniec")) || path.endsWith(QStringLiteral("Aktualizuj program")) ||
           path.endsWith(QStringLiteral("Aktualizuj program przez internet"));
}

// The name becomes part of the log and screenshot names and of the test's own name, so it must
// keep to letters, digits and underscores.
struct SetUnderTest {
    const char* name;
    TNewSetList list;
    TNewSetMode mode;
};

SetUnderTest jointPit37()
{
    TNewSetMode mode;
    mode.wspolne = true;
    return {"joint_pit37",
            {{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr},
             {QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), {0}, nullptr},
             {QStringLiteral("PITO_Z2"), QStringLiteral("PITO_20"), {0}, nullptr},
             {QStringLiteral("PITD"), QStringLiteral("PITD_24"), {0}, nullptr}},
            mode};
}

SetUnderTest pit36WithPitB()
{
    return {"pit36_pitb",
            {{QStringLiteral("PIT36_20"), QStringLiteral("PIT36_20"), {}, nullptr},
             {QStringLiteral("PITB_Z1"), QStringLiteral("PITB_13"), {0}, nullptr}},
            TNewSetMode{}};
}

// Closes whatever is open, then opens a copy of the list, so one const set can be opened again and
// again during a run.
bool openSet(TForm_PITWindow* w, const SetUnderTest& set)
{
    CloseSet(w);
    TNewSetList list = set.list;
    return w->OtworzFormularze(list, false, set.mode, {});
}

// Triggers every visible, enabled command of the main window; returns what
// failed. What each command did goes to a text file beside the screenshots.
QStringList driveEvery(const char* state, const SetUnderTest* set)
{
    QStringList failures;
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    QFile log(QStringLiteral(SHOT_DIR "/commands_") + QString::fromLatin1(state) + QStringLiteral(".txt"));
    EXPECT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&log);
    // Brings the main window back to the tested state and returns the current one, as a command
    // may have closed the set or replaced the window. A set that is still open is kept as earlier
    // commands left it, not reopened.
    auto prepare = [&] {
        TForm_PITWindow* w = MainWindow();
        const bool hasSet = w->HasFrame() && w->Frame().DocumentCount() > 0;
        if (set && !hasSet) {
            EXPECT_TRUE(openSet(w, *set));
        } else if (!set && hasSet) {
            CloseSet(w);
        }
        return w;
    };
    auto check = [&](const Command& c, const Outcome& o) {
        out << c.path << "\n    " << (o.DidSomething() ? o.Text() : QStringLiteral("(nic)")) << "\n";
        // Flushed per command, so that after a crash the log still ends with the last command that
        // returned.
        out.flush();
        for (const QString& m : o.messages)
            if (m.contains(QStringLiteral("Funkcja niedostępna")) || m.contains(QStringLiteral("jest jeszcze niedostępna")) ||
                m.contains(QStringLiteral("okno nie daje się zamknąć")) || m.startsWith(QStringLiteral("pusta strona")) ||
                m.startsWith(QStringLiteral("martwy numer pomocy")))
                failures << c.path + QStringLiteral(": ") + m;
        // With no set open most commands have nothing to work on.
        if (set && !o.DidSomething() && !leftWithoutAction(c.path))
            failures << c.path + QStringLiteral(": nothing happened");
    };
    TForm_PITWindow* w = prepare();
    Shot(w, QStringLiteral("mainwindow_") + QString::fromLatin1(state));
    QStringList ending;
    for (const Command& c : CommandsOf(w)) {
        // Tested at the command's turn, not when the list was made, because earlier commands may
        // have hidden or disabled it.
        if (!c.action || !c.action->isVisible() || !c.action->isEnabled())
            continue;
        // Put off to the end and kept by path, because the actions listed now may not outlive the
        // window.
        if (endsTheProgram(c.path)) {
            ending << c.path;
            continue;
        }
        check(c, RunCommand(c.action));
        w = prepare();
    }
    // The commands that close every window, each from the state again.
    for (const QString& path : ending) {
        w = prepare();
        // Listed afresh: the window may be a new one, and only the path still identifies the
        // command.
        for (const Command& c : CommandsOf(w))
            if (c.path == path && c.action) {
                // With nothing marked as changed, closing has no unsaved work to ask about.
                w->Frame().Modified = false;
                const Outcome o = RunCommand(c.action);
                check(c, o);
                // A command that gave a message may leave the window open; one that stayed silent
                // must have closed or hidden it.
                if (!PITWindows().empty() && PITWindows().front()->isVisible() && o.messages.isEmpty())
                    failures << path + QStringLiteral(": the main window stayed open");
                // Leaves the list at once, since its other actions may have gone with the window.
                break;
            }
    }
    // The last command may have closed everything; the next test needs the window back.
    prepare();
    return failures;
}

// Has to run before the other tests: it checks the state right after the start, and closes the
// extra windows they would otherwise meet.
TEST(WholeProgram, StartsWithTheMainWindowOverAnEmptyProfile)
{
    ASSERT_EQ(PITWindows().size(), 1);
    TForm_PITWindow* w = PITWindows().front();
    EXPECT_TRUE(w->isVisible());
    QCoreApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            Shot(top, QStringLiteral("start_") + QString::fromLatin1(top->metaObject()->className()));
    EXPECT_TRUE(DeadHelpNumbers(w).isEmpty()) << DeadHelpNumbers(w).join(QLatin1Char('\n')).toStdString();
    // The welcome window of a first start goes, as the user closes it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != w)
            top->close();
}

TEST(WholeProgram, EveryCommandActsWithNoSetOpen)
{
    // With a null set, a command that does nothing is logged but is no failure; the listed bad
    // messages still are.
    const QStringList failures = driveEvery("noset", nullptr);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

// Holds a function rather than a set, so the set is built when asked for. The count includes the
// main form: one PIT-37 and three attachments make 4.
struct SetCase {
    SetUnderTest (*make)();
    int documents;
};

class WholeProgramSet : public ::testing::TestWithParam<SetCase> {};

TEST_P(WholeProgramSet, EveryCommandActs)
{
    const SetUnderTest set = GetParam().make();
    // Stops here on failure, as driving the commands would only repeat it.
    ASSERT_TRUE(openSet(MainWindow(), set));
    EXPECT_EQ(MainWindow()->Frame().DocumentCount(), GetParam().documents);
    const QStringList failures = driveEvery(set.name, &set);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    CloseSet(MainWindow());
}

INSTANTIATE_TEST_SUITE_P(Sets, WholeProgramSet, ::testing::Values(SetCase{&jointPit37, 4}, SetCase{&pit36WithPitB, 2}),
                         [](const ::testing::TestParamInfo<SetCase>& info) {
                             return std::string(info.param.make().name);
                         });

} // namespace
} // namespace orv::wholeprogram

// The document window's "Historia aktualizacji": the history beside the
// program in the help window, or the message that there is none.
#include "wholeprogram.h"

#include "docwindow_ui/window/windowhooks.h"
#include "foundation/platform/folders.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

// Runs the update history command twice through the window hook: first with no history file
// present, expecting exactly one message, then with a small page written beside the program,
// expecting its text and no message. The first run needs the file to be absent, so the order of
// the two matters.
TEST(WholeProgram, TheUpdateHistoryOpensFromBesideTheProgramOrSaysThereIsNone)
{
    TFormulWindowFrame* frame = FrameOf(PITWindows().front());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(FormulWindowHooks().UpdateHistory);
    const auto history = [frame] { FormulWindowHooks().UpdateHistory(*frame); };

    const Outcome none = RunStep(history);
    EXPECT_EQ(none.messages, QStringList{QStringLiteral("Nie ma dostępnej historii aktualizacji.")}) << none.Text().toStdString();

    const QFileInfo program(ProgramFilePath());
    const QString file = program.dir().filePath(program.completeBaseName() + QStringLiteral("hist.htm"));
    {
        // The inner block closes the file before the next step, so the whole page is on disk when
        // it is read.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>Historia zmian</title></head><body>Wersja 1.0: pierwsza.</body></html>");
    }
    const Outcome shown = RunStep(history);
    // Removed before the checks, so that a later run finds no history again.
    QFile::remove(file);
    EXPECT_TRUE(shown.messages.isEmpty()) << shown.Text().toStdString();
    EXPECT_TRUE(shown.texts.join(QString()).contains(QStringLiteral("pierwsza"))) << shown.Text().toStdString();
}

} // namespace
} // namespace orv::wholeprogram

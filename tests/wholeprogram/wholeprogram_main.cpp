// The program as a user starts it: an empty profile in a home of its own,
// the program's own start (StartWindowedProgram), then the tests drive its
// windows. Only the desktop hand-off is swapped, after the start, so no
// browser or mail program opens.
#include "wholeprogram.h"

#include "formmodel/rules/usadr.h"
#include "foundation/platform/freelist.h"
#include "shell_ui/mainwindow/program.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

namespace orv::wholeprogram {

RecordingLauncher& Launcher()
{
    static RecordingLauncher launcher;
    return launcher;
}

} // namespace orv::wholeprogram

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    orv::testsupport::UseTemporaryHome(home);
    // The test's own options go before the program sees its command line.
    ::testing::InitGoogleTest(&argc, argv);
    int programArgc = 1;
    auto program = orv::StartWindowedProgram(programArgc, argv, QStringLiteral("test"));
    orv::setShellLauncher(&orv::wholeprogram::Launcher());
    const int status = RUN_ALL_TESTS();
    program.reset();
    orv::setShellLauncher(nullptr);
    orv::WaitForTaxOfficeDirectoryBuild();
    orv::ReleaseFreeList();
    return status;
}

#include "docwindow/mainformformul.h"
#include "docwindow/startup.h"
#include "formmodel/rules/usadr.h"
#include "foundation/platform/freelist.h"
#include "foundation/settings/apliparams.h"
#include "shell/mainwindow/shellstartup.h"
#include "shell_ui/mainwindow/program.h"

#include <QCoreApplication>

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    // Decided before any application object: HIDE runs the batch and needs
    // no display at all.
    const QStringList args = argumentsOf(argc, argv);
    int status = 0;
    if (orv::RunsWithoutWindows(args)) {
        QCoreApplication app(argc, argv);
        orv::SetProgramNames(QStringLiteral(ZEZNIK_VERSION));
        orv::RegisterProgramParts();
        orv::TForm_MainFormFormul mainForm(&orv::ApliParams());
        status = mainForm.InitFormuls(args);
    } else {
        auto program = orv::StartWindowedProgram(argc, argv, QStringLiteral(ZEZNIK_VERSION));
        status = program->Exec();
    }
    orv::WaitForTaxOfficeDirectoryBuild();
    orv::SaveApliParamsAtExit();
    orv::ReleaseFreeList();
    return status;
}

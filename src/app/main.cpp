#include "annexes/annexmodules.h"
#include "annexes_ui/annexfieldframes.h"
#include "annexes_ui/oppchooserwindow.h"
#include "docwindow/mainformformul.h"
#include "docwindow/moduleregistration.h"
#include "docwindow/startup.h"
#include "docwindow_ui/exchange/exchangehooks.h"
#include "docwindow_ui/frames/fieldframes.h"
#include "docwindow_ui/window/windowhooks.h"
#include "formmodel/rules/usadr.h"
#include "foundation/platform/freelist.h"
#include "foundation/settings/apliparams.h"
#include "foundation_ui/qtuserprompts.h"
#include "foundation_ui/translations.h"
#include "printmodule_ui/printcommands.h"
#include "printmodule_ui/printwindow.h"
#include "returns/kit/formmodule.h"
#include "returns/returnmodules.h"
#include "shell/apptitle.h"
#include "shell/mainwindow/shellstartup.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/about/welcomewindow.h"
#include "shell_ui/helpman/helpman.h"
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell_ui/mainwindow/wiring.h"
#include "shell_ui/report/raportwindow.h"

#include <QApplication>
#include <QCoreApplication>

#include <clocale>
#include <memory>

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// The start every run shares, in this order: the program's folders and
// edition, the form modules, the exported field functions, the shell.
void registerParts()
{
    // The main window sets the partner-portal icon when it arrives.
    [[maybe_unused]] const QString portalIcon =
        orv::ProgramStartUp(orv::ApliParams(), QCoreApplication::applicationFilePath());
    orv::RegisterReturnModules();
    orv::RegisterAnnexModules();
    // The form modules sit below the document window, so their edit hooks
    // are handed to its list here.
    orv::ForEachReturnModuleEditHook([](const QString& symbol, const orv::TInfoProc& hook) {
        orv::AddFormulInfoProc(symbol, hook);
    });
    orv::RegisterDocWindowExports();
    orv::RegisterShellParts(orv::ApliParams(), &orv::PITHTMLProc);
    orv::RegisterSettingsDefaults(orv::ApliParams());
}

void setNames()
{
    // Qt takes the user's locale for the C library; number texts of the
    // program never depend on it, so keep the C library's numbers neutral.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("zeznik2014"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEZNIK_VERSION));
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
        setNames();
        registerParts();
        orv::TForm_MainFormFormul mainForm(&orv::ApliParams());
        status = mainForm.InitFormuls(args);
    } else {
        QApplication app(argc, argv);
        setNames();
        orv::InstallPolishTranslations(app);
        QApplication::setApplicationDisplayName(orv::ApplicationTitle());
        QApplication::setDesktopFileName(QStringLiteral("zeznik2014"));
        orv::QtUiHosts hosts;
        registerParts();
        // The windows behind the seams of the modules, the document window
        // and the print module.
        orv::InstallFieldFrameFactory();
        orv::RegisterAnnexFieldFrames();
        orv::InstallOPPChooserWindow();
        orv::InstallWindowDialogs();
        orv::InstallSetExchangeHooks();
        orv::print::InstallPrintWindow();
        orv::print::InstallPrintCommands();
        orv::InstallShellWindows();
        orv::InstallRaportWindow();
        // Before any window shows, so every first activation is seen.
        orv::InstallHelpManager();
        orv::TForm_MainFormFormul mainForm(&orv::ApliParams());
        orv::InstallPITWindows(mainForm);
        mainForm.InitFormuls(args);
        orv::ShowPITWindowsAfterStart(mainForm);
        if (!orv::PITWindows().empty())
            orv::StartWelcomeWindow(orv::PITWindows().front(), orv::ApliParams());
        status = app.exec();
        // Windows left open at the end go before the sets they show.
        for (orv::TForm_PITWindow* w : orv::PITWindows())
            delete w;
    }
    orv::WaitForTaxOfficeDirectoryBuild();
    orv::SaveApliParamsAtExit();
    orv::ReleaseFreeList();
    return status;
}

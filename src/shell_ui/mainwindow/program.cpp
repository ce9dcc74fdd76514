#include "shell_ui/mainwindow/program.h"

#include "annexes/annexmodules.h"
#include "annexes_ui/annexfieldframes.h"
#include "annexes_ui/oppchooserwindow.h"
#include "docwindow/mainformformul.h"
#include "docwindow/moduleregistration.h"
#include "docwindow/startup.h"
#include "docwindow_ui/exchange/exchangehooks.h"
#include "docwindow_ui/frames/fieldframes.h"
#include "docwindow_ui/window/windowhooks.h"
#include "foundation/errors/errors.h"
#include "foundation/errors/strictchecks.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "foundation_ui/qtuserprompts.h"
#include "foundation_ui/translations.h"
#include "printmodule_ui/printcommands.h"
#include "printmodule_ui/printwindow.h"
#include "returns/kit/formmodule.h"
#include "returns/returnmodules.h"
#include "shell/apptitle.h"
#include "shell/mainwindow/shellstartup.h"
#include "shell/report/raport.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/about/welcomewindow.h"
#include "shell_ui/helpman/helpman.h"
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell_ui/mainwindow/wiring.h"
#include "shell_ui/report/raportwindow.h"

#include <QCoreApplication>

#include <clocale>

namespace orv {

TProgramApplication::TProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TProgramApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportEscapedException(std::current_exception());
    }
    return true;
}

QString EscapedExceptionText(const std::exception_ptr& e)
{
    QString what;
    try {
        std::rethrow_exception(e);
    } catch (const EAbort&) {
        return QString();
    } catch (const Exception& x) {
        what = x.message();
    } catch (const std::exception& x) {
        what = QString::fromLocal8Bit(x.what());
    } catch (...) {
    }
    if (what.trimmed().isEmpty())
        what = QStringLiteral("nieznany błąd programu");
    return QStringLiteral("Polecenie nie zostało wykonane z powodu błędu:\n\n%1\n\n"
                          "Program działa dalej: otwarte okna, zeznania i wpisane dane zostały zachowane.")
        .arg(what);
}

void ReportEscapedException(const std::exception_ptr& e)
{
    CheckInputFailure(e, "the application's event handling");
    const QString text = EscapedExceptionText(e);
    if (text.isEmpty())
        return;
    AddToRaport(QStringLiteral("<p><b>Błąd:</b> %1</p>")
                    .arg(text.toHtmlEscaped().replace(QLatin1String("\n\n"), QLatin1String("<br>"))));
    // A message of its own while one is up would stack boxes without end
    // when every repaint fails; the report has the line.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    AppMessageBox(text, QStringLiteral("Błąd !"), mb::Ok | mb::IconError);
    showing = false;
}

void SetProgramNames(const QString& version)
{
    // Qt takes the user's locale for the C library; number texts of the
    // program never depend on it, so keep the C library's numbers neutral.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("zeznik2014"));
    QCoreApplication::setApplicationVersion(version);
}

void RegisterProgramParts()
{
    // The main window sets the partner-portal icon when it arrives.
    [[maybe_unused]] const QString portalIcon =
        ProgramStartUp(ApliParams(), QCoreApplication::applicationFilePath());
    RegisterReturnModules();
    RegisterAnnexModules();
    // The form modules sit below the document window, so their edit hooks
    // are handed to its list here.
    ForEachReturnModuleEditHook([](const QString& symbol, const TInfoProc& hook) { AddFormulInfoProc(symbol, hook); });
    RegisterDocWindowExports();
    RegisterShellParts(ApliParams(), &PITHTMLProc);
    RegisterSettingsDefaults(ApliParams());
}

TWindowedProgram::TWindowedProgram(int& argc, char** argv, const QString& version)
{
    // The command line as given, before the application takes its own
    // options out of it.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    m_app = std::make_unique<TProgramApplication>(argc, argv);
    SetProgramNames(version);
    InstallPolishTranslations(*m_app);
    QApplication::setApplicationDisplayName(ApplicationTitle());
    QApplication::setDesktopFileName(QStringLiteral("zeznik2014"));
    m_hosts = std::make_unique<QtUiHosts>();
    RegisterProgramParts();
    // The windows behind the seams of the modules, the document window
    // and the print module.
    InstallFieldFrameFactory();
    RegisterAnnexFieldFrames();
    InstallOPPChooserWindow();
    InstallWindowDialogs();
    InstallSetExchangeHooks();
    print::InstallPrintWindow();
    print::InstallPrintCommands();
    InstallShellWindows();
    InstallRaportWindow();
    // Before any window shows, so every first activation is seen.
    InstallHelpManager();
    m_mainForm = std::make_unique<TForm_MainFormFormul>(&ApliParams());
    InstallPITWindows(*m_mainForm);
    m_mainForm->InitFormuls(args);
    ShowPITWindowsAfterStart(*m_mainForm);
    if (!PITWindows().empty())
        StartWelcomeWindow(PITWindows().front(), ApliParams());
}

TWindowedProgram::~TWindowedProgram()
{
    // Windows left open at the end go before the sets they show.
    for (TForm_PITWindow* w : PITWindows())
        delete w;
    m_mainForm.reset();
    m_hosts.reset();
    m_app.reset();
}

int TWindowedProgram::Exec() { return QApplication::exec(); }

std::unique_ptr<TWindowedProgram> StartWindowedProgram(int& argc, char** argv, const QString& version)
{
    return std::make_unique<TWindowedProgram>(argc, argv, version);
}

} // namespace orv

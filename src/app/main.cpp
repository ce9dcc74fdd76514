#include "docwindow/mainformformul.h"
#include "docwindow/moduleregistration.h"
#include "docwindow/startup.h"
#include "foundation/settings/apliparams.h"
#include "foundation/platform/freelist.h"
#include "returns/kit/formmodule.h"
#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

#include <QCoreApplication>
#include <QTextStream>

#include <clocale>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Qt takes the user's locale for the C library; number texts of the
    // program never depend on it, so keep the C library's numbers neutral.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("zeznik2014"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEZNIK_VERSION));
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
    const QStringList args = QCoreApplication::arguments().mid(1);
    int status = 0;
    if (args.isEmpty()) {
        QTextStream(stdout) << QStringLiteral("zeznik2014 ") << QCoreApplication::applicationVersion() << Qt::endl;
    } else {
        // The windows come with the user interface; until then every run
        // ends after its command line, as HIDE asks.
        orv::TForm_MainFormFormul mainForm(&orv::ApliParams());
        status = mainForm.InitFormuls(args);
    }
    orv::SaveApliParamsAtExit();
    orv::ReleaseFreeList();
    return status;
}

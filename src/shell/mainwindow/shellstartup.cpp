/*
 * Puts the edition's values into the document window's settings (extensions and dialog filters),
 * registers one HTML command and sets defaults for folders and document look in the parameters
 * passed in. A separate function only looks for HIDE among the command-line arguments.
 */
#include "shell/mainwindow/shellstartup.h"

#include "docwindow/formulwindow.h"
#include "foundation/platform/folders.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/cmdline.h"
#include "foundation/text/pathutils.h"
#include "shell/html/htmlcommands.h"
#include "shell/mainwindow/pitwindowrules.h"


namespace orv {

void RegisterShellParts(TApliParams& params, void (*payment)(QObject*, const QString&))
{
    TFormulWindowSettings& s = FormulWindowSettings();
    s.DataFileExt = PITDataFileExt();
    s.BackupDataFileExt = QStringLiteral(".~") + PITAppName();
    s.DataFileOpenFilter = QStringLiteral("Zeznania PIT za 2014 r.|*") + PITDataFileExt();
    // Copied only after the open filter is complete, so both filters hold the same mask.
    s.DataFileSaveFilter = s.DataFileOpenFilter;
    // A null payment registers nothing, and a name already taken keeps its procedure, so a second
    // call does not register it again.
    if (payment && !FindHTMLProc(QStringLiteral("PITHTMLProc")))
        RegisterHTMLProc(QStringLiteral("PITHTMLProc"), payment);

    const QString definitions = DirWithBackslash(GetAppDir()) + QStringLiteral("Wzory dokumentów AFi/");
    params.SetVDefault(QStringLiteral("DefinitionsDir_def"), definitions);
    params.SetVDefault(QStringLiteral("CorrectsDir_def"), definitions);
    params.SetVDefault(QStringLiteral("DocumentsDir_def"),
                       DirWithBackslash(GetPersonalFolder()) + QStringLiteral("Dokumenty AFi/"));

    params.SetDefault(QStringLiteral("UpperCaseDef"), true);
    params.SetDefault(QStringLiteral("FontNameDoc"), QStringLiteral("Arial"));
    params.SetDefault(QStringLiteral("FontStyleDoc"), 0);
    params.SetDefault(QStringLiteral("FontDoc"), false);
}

bool RunsWithoutWindows(const QStringList& args)
{
    return HasCmdLineParam(args, QStringLiteral("HIDE"));
}

} // namespace orv

#include "docwindow/startup.h"

#include "docwindow/formulwindow.h"
#include "formmodel/document/edition.h"
#include "formmodel/layout/formutils.h"
#include "formmodel/rules/usadr.h"
#include "foundation/fields/datafields.h"
#include "foundation/platform/versioninfo.h"
#include "foundation/settings/apliparams.h"

#include <cfenv>

namespace orv {

void ApplyEditionSettings(TFormulWindowSettings& settings)
{
    const TEditionInfo& e = Edition();
    settings.DataFileExt = e.DataFileExt;
    settings.BackupDataFileExt = e.BackupFileExt;
    settings.DataFileOpenFilter = e.FileFilter;
    settings.DataFileSaveFilter = e.FileFilter;
}

QString ProgramStartUp(TApliParams& params, const QString& executablePath)
{
    // amounts worked out in floating point round as the forms expect
    std::fesetround(FE_TONEAREST);
    ApplyEditionSettings(FormulWindowSettings());
    // The program's tables make their fields from these classes.
    InstallORVFieldClasses();
    InitApplicationNames(executablePath, GetVersionInfo(executablePath)->ProductName());
    // The readers run on first use of a folder; the store outlives them
    // (it is freed with the program-end list).
    TApliParams* p = &params;
    SetFolderSettings({
        [p] { return p->GetValues(QStringLiteral("Folders"), QStringLiteral("DefinitionsDir_def")).toString(); },
        [p] { return p->GetValues(QStringLiteral("UserFolders"), QStringLiteral("DocumentsDir_def")).toString(); },
        [p] { return p->GetDefault(QStringLiteral("DocumentsDir_def")).toString(); },
        [p] { return p->GetValues(QStringLiteral("Folders"), QStringLiteral("DocumentsDir_def")).toString(); },
    });
    StartTaxOfficeDirectoryBuild();
    return LoadPortalEdition(executablePath);
}

} // namespace orv

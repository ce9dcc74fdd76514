// The print panel's profile commands and the window parameters it keeps.
#include "pageview/print/printframe.h"
#include "pageview/print/printpanelparts.h"

#include "pageview/formulpanel.h"
#include "pageview/print/printdialogs.h"
#include "pageview/print/sheetprinter.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/paramsections.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>

namespace orv {

using printpanel::quietly;

// --- profiles ---

bool TFrame_FormulPrint::ProfileSaveQuery()
{
    // Callers go on only when this returns true. With no profile set, no document or no change, it
    // returns true without asking. Yes saves through ApplyParams first, No returns true with the
    // changes left unsaved, and Cancel returns false.
    if (!FPrintSet || !FormulData() || !FPrintSet->Modified())
        return true;
    // The panel's window is shown and raised first, so the question does not come up about
    // settings the user cannot see.
    if (QWidget* w = window()) {
        w->show();
        w->raise();
    }
    const QString name = FPrintSet->Caption().isEmpty() ? QStringLiteral("Bez nazwy") : FPrintSet->Caption();
    const int answer = AppMessageBox(QStringLiteral("Czy zapisać w profilu \"%1\" zmienione ustawienia wydruku?").arg(name),
                                     QStringLiteral("UWAGA!"), mb::IconQuestion | mb::YesNoCancel);
    if (answer == id::Cancel)
        return false;
    if (answer == id::Yes)
        ApplyParams();
    return true;
}

// Asks for a name until it gets one or the user cancels, then lets New start the profile and saves
// the standard settings into it. Nothing is changed before the name is accepted, so cancelling
// leaves the current profile as it was.
void TFrame_FormulPrint::ProfileNew()
{
    if (!FPrintSet)
        return;
    QString name;
    for (;;) {
        bool ok = false;
        name = AskText(QStringLiteral("Nowy profil ustawień wydruku"), QStringLiteral("Nazwa: "), QString(), ok);
        if (!ok)
            return;
        // Trimming serves the test only: a name of blanks is refused, while the accepted name is
        // passed on with its spaces as typed.
        if (!name.trimmed().isEmpty())
            break;
        AppMessageBox(QStringLiteral("Musisz wprowadzić nazwę nowego profilu ustawień wydruku!"),
                      QStringLiteral("UWAGA!"), mb::IconError);
    }
    FPrintSet->New(name);
    // The caption is copied as New left it and set again after the reload, so ApplyParams saves
    // under that name whatever refilling the list and reloading do to the caption.
    const QString caption = FPrintSet->Caption();
    fillProfiles();
    // The new profile starts empty, so the standard settings show; they
    // are saved under its name.
    reloadFromProfile();
    FPrintSet->SetCaption(caption);
    ApplyParams();
}

// Works only on a profile that already has an id. The prompt opens with the present caption, and
// the new one is stored by ApplyParams together with the current settings.
void TFrame_FormulPrint::ProfileRename()
{
    if (!FPrintSet || FPrintSet->IdProfile.isEmpty())
        return;
    QString name;
    for (;;) {
        bool ok = false;
        name = AskText(QStringLiteral("Zmiana nazwy profilu ustawień wydruku."), QStringLiteral("Wprowadź nową nazwę."),
                       FPrintSet->Caption(), ok);
        if (!ok)
            return;
        if (!name.trimmed().isEmpty())
            break;
        AppMessageBox(QStringLiteral("Nazwa nie może być pusta!"), QStringLiteral("UWAGA!"), mb::IconInformation);
    }
    FPrintSet->SetCaption(name);
    ApplyParams();
}

// The profile list is read afresh before it is counted, so the checks below see the stored
// profiles. A profile must have both a caption and an id to be deleted.
void TFrame_FormulPrint::ProfileDelete()
{
    if (!FPrintSet)
        return;
    FPrintSet->ReadProfiles();
    if (FPrintSet->ProfileCount() == 0) {
        AppMessageBox(QStringLiteral("Nie ma profili do usunięcia."), QStringLiteral("UWAGA!"), mb::IconInformation);
        return;
    }
    if (FPrintSet->Caption().isEmpty() || FPrintSet->IdProfile.isEmpty()) {
        AppMessageBox(QStringLiteral("Najpierw wybierz profil, który chcesz usunąć."), QStringLiteral("UWAGA!"),
                      mb::IconInformation);
        return;
    }
    // DefButton2 puts the default on No, so pressing Enter by reflex does not delete the profile.
    if (AppMessageBox(QStringLiteral("Czy usunąć profil \"%1\"?").arg(FPrintSet->Caption()), QStringLiteral("UWAGA!"),
                      mb::IconQuestion | mb::YesNo | mb::DefButton2)
        != id::Yes)
        return;
    FPrintSet->Delete();
    // Cleared before the reload, so the deleted profile's printer is not carried over into the
    // settings that show next.
    FPrintSet->PrinterName.clear();
    reloadFromProfile();
    fillProfiles();
}

// Copies by loading the other profile into the same FPrintSet under a borrowed id, then putting
// back this profile's own id, caption and printer. ApplyParams then writes the loaded settings
// under the own id.
void TFrame_FormulPrint::ProfileCopyFrom()
{
    if (!FPrintSet)
        return;
    FPrintSet->ReadProfiles();
    if (FPrintSet->ProfileCount() < 2) {
        AppMessageBox(QStringLiteral("Nie ma innych profili ustawień wydruku"), QStringLiteral("UWAGA!"),
                      mb::IconInformation);
        return;
    }
    QStringList names, ids;
    // The own profile is left out. Names and ids grow together, so the row picked from names is
    // also the index into ids; with profiles A, B and C and B current, row 1 is C in both.
    for (int i = 0; i < FPrintSet->ProfileCount(); ++i)
        if (FPrintSet->GetProfileID(i) != FPrintSet->IdProfile) {
            names << FPrintSet->GetProfileName(i);
            ids << FPrintSet->GetProfileID(i);
        }
    const int chosen = ChooseName(QStringLiteral("Wybór danych do skopiowania"), names);
    // An answer outside the list counts as no choice. The return comes before anything is swapped,
    // so there is nothing to undo.
    if (chosen < 0 || chosen >= ids.size())
        return;
    const QString ownId = FPrintSet->IdProfile, ownName = FPrintSet->Caption(), printer = FPrintSet->PrinterName;
    // While FLoading is set, handlers that test it, such as layersChanged and applyTypedPages, do
    // not take the values being loaded for edits by the user.
    FLoading = true;
    FPrintSet->IdProfile = ids[chosen];
    FPrintSet->FormulSymbol = FormulData() ? FormulData()->ProjectSymbol : QString();
    // When the load fails, the sheet's page list is emptied instead of keeping the one from
    // before.
    if (!FPrintSet->Load())
        FormulPrinterSheet1->SetPages(QString());
    FLoading = false;
    // These three must be back before ApplyParams runs; with the borrowed id still in place the
    // save would go to the profile that was copied from.
    FPrintSet->IdProfile = ownId;
    FPrintSet->SetCaption(ownName);
    FPrintSet->PrinterName = printer;
    // Layers come before corrections, because fillCorrects offers the sets that suit the layers
    // fillLayers has just made active.
    fillLayers();
    fillCorrects();
    syncControls();
    ApplyParams();
}

// --- window parameters ---

void TFrame_FormulPrint::UpdateFont()
{
    if (!FParams)
        return;
    // Starts from the present font, so an empty name or a size of 0 or less keeps the family or
    // size in use.
    QFont f = font();
    const QString name = FParams->GetParam(QStringLiteral("FontName")).toString();
    const int size = FParams->GetParam(QStringLiteral("FontSize")).toInt();
    if (!name.isEmpty())
        f.setFamily(name);
    if (size > 0)
        f.setPointSize(size);
    // Bit 1 is bold and bit 2 italic: 3 gives both, 2 italic alone, and 0 turns both off.
    const int style = FParams->GetParam(QStringLiteral("FontStyle")).toInt();
    f.setBold(style & 1);
    f.setItalic(style & 2);
    setFont(f);
}

// Reads back what SaveWindowParam wrote to the same section. Values that are absent or unusable
// fall back: the view type to awt_ToWH, the all-pages flag to off, and the toolbars to their
// present layout.
void TFrame_FormulPrint::LoadWindowParam()
{
    if (!FParams)
        return;
    const QString section = QStringLiteral("PrintParam");
    bool ok = false;
    const int type = FParams->GetValues(section, QStringLiteral("AdjustViewType")).toInt(&ok);
    // The number is checked against the enum's range before the cast, so text or an out-of-range
    // number never becomes a view type.
    SetAdjWindowType(ok && type > awt_none && type <= awt_ToWindow ? TAdjWindowType(type) : awt_ToWH);
    const QString all = FParams->GetValues(section, QStringLiteral("AdjustAllPages")).toString();
    FAdjustAllPages = all == u"1" || all.compare(u"true", Qt::CaseInsensitive) == 0;
    quietly(b_AdjAllPages, [&] { b_AdjAllPages->setChecked(FAdjustAllPages); });
    // The toolbar state is binary, so it is kept as Base64 text in the parameters and decoded
    // here.
    const QByteArray bars =
        QByteArray::fromBase64(FParams->GetValues(section, QStringLiteral("ToolBars")).toString().toLatin1());
    if (!bars.isEmpty())
        ControlBar->restoreState(bars);
    // Must come after restoreState, which also restores whether toolbars show; this sets their
    // visibility to suit the mode. In easy mode it also replaces the view type loaded above with
    // awt_ToWH.
    SetEasyPanelMode(State.EasyPanelMode);
}

// Writes the view settings for the current user. In easy mode the stored toolbar layout is left
// alone, since the bars are hidden then and saving would record them as hidden.
void TFrame_FormulPrint::SaveWindowParam()
{
    if (!FParams)
        return;
    const QString section = QStringLiteral("PrintParam");
    FParams->SetValuesEx(section, QStringLiteral("AdjustViewType"), st_CurrentUser, int(FAdjWindowType));
    FParams->SetValuesEx(section, QStringLiteral("AdjustAllPages"), st_CurrentUser, FAdjustAllPages ? 1 : 0);
    // The layout of the full panel, saved while it shows.
    if (!EasyPanelMode())
        FParams->SetValuesEx(section, QStringLiteral("ToolBars"), st_CurrentUser,
                             QString::fromLatin1(ControlBar->saveState().toBase64()));
}

} // namespace orv

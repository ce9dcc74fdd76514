// The main window's commands over its set: new sets, attaching and
// detaching forms, imports, saving and opening.
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell_ui/mainwindow/wiring.h"

#include "docwindow/formulwindow.h"
#include "docwindow/mainformformul.h"
#include "docwindow/window/undolist.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/formulcalc.h"
#include "formmodel/layout/formutils.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"
#include "foundation/platform/folders.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/keystore.h"
#include "import/accounting/accountingpaths.h"
#include "import/previous/previousfolder.h"
#include "import/report/importreport.h"
#include "import_ui/dialogs/importdialogs.h"
#include "shell/mainwindow/housingcarry.h"
#include "shell/mainwindow/pitwindowrules.h"
#include "shell/savedindex/savedindex.h"
#include "shell/report/raport.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/helpman/helpman.h"
#include "shell_ui/report/raportwindow.h"
#include "shell_ui/mainwindow/seams.h"
#include "shell_ui/savedindex/savedreturnsbrowser.h"
#include "shell_ui/storage/menuhistorymenu.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>
#include <QPushButton>

namespace orv {

namespace {

// The caption RunImport gives to imported documents when they are loaded into this window because
// it had none open.
const QString kNewSetCaption = QStringLiteral("Nowe zeznanie(a) podatkowe");

// The settings' folder, else one stored under the per-user key of earlier
// versions, so that a folder set there is not lost.
QString ktFolder(const QString& fromSettings, const char* oldKey)
{
    // A folder in the settings wins; the "UserFolders" entry named by oldKey is read only when the
    // settings give an empty string.
    if (!fromSettings.isEmpty())
        return fromSettings;
    return ApliParams().GetValues(QStringLiteral("UserFolders"), QString::fromLatin1(oldKey)).toString();
}

// The product's folder is known, or the user was told how to point at it.
bool EnsureKTFolder(QWidget* owner)
{
    // The folder is looked up twice, before and after the settings window, because the user can
    // close that window without choosing one. Answering No reaches the second lookup as well, so
    // the result depends on what can be found and not on the answer.
    if (!AccountingOfficeDataDir().isEmpty())
        return true;
    if (AppMessageBox(QStringLiteral("Program nie odnalazł programu Kantorek ORV.\n\nCzy chcesz samodzielnie wskazać folder "
                                     "z tym programem Kantorek ORV ?"),
                      QStringLiteral("Brak programu..."), mb::YesNo | mb::IconQuestion)
        == id::Yes)
        ShowProgramSettings(owner);
    return !AccountingOfficeDataDir().isEmpty();
}

} // namespace

QString AccountingOfficeDataDir()
{
    const TAccountingFolders f = LocateAccountingFolders({}, ktFolder(GetKTDir(ApliParams()), "KTDir"),
                                                         ktFolder(GetKTDataDir(ApliParams()), "KTDataDir"));
    // An empty result is the sign for "product not found" that EnsureKTFolder tests. It is
    // returned whenever FormsDir is empty, even if DataDir was filled.
    return f.FormsDir.isEmpty() ? QString() : f.DataDir;
}

// True means the wizard was completed, not that forms were opened: an empty list opens nothing,
// and the result of OtworzFormularze is not passed on.
bool TForm_PITWindow::NewFunction()
{
    if (!endEditingAndAsk())
        return false;
    TNewSetList list;
    TNewSetMode mode;
    QStringList links;
    if (!RunNewDeclarationWizard(this, list, mode, links, false))
        return false;
    // Reset only once the wizard was accepted, so cancelling it leaves the flag as it was.
    m_frame->CalcAllErrors = false;
    if (!list.empty())
        OtworzFormularze(list, false, mode, links);
    return true;
}

// Starts the wizard from what is open: the list describes the present forms and the mode the
// present settlement type. The edited list then goes to OtworzFormularze as a modification, which
// makes it an undoable step instead of a new set.
void TForm_PITWindow::FormulWindowmenu_AddClick()
{
    if (!endEditingAndAsk())
        return;
    TNewSetList list = DescribeOpenSet(*m_frame);
    TNewSetMode mode;
    // At most one flag is set. Type 4, for example, sets malzonkow alone, while type 1 and
    // unlisted values leave the mode as constructed.
    switch (OpenSetSettlementType(*m_frame)) {
    case 2: mode.samotne = true; break;
    case 3: mode.wspolne = true; break;
    case 4: mode.malzonkow = true; break;
    case 5: mode.separacja = true; break;
    case 6: mode.wspolneWdow = true; break;
    default: break;
    }
    QStringList links;
    if (!RunNewDeclarationWizard(this, list, mode, links, true))
        return;
    m_frame->CalcAllErrors = false;
    OtworzFormularze(list, true, mode, links);
}

// Wraps the free function of the same name, which changes the set, with the window's share of the
// work: undo steps, blocked input and refreshed controls.
bool TForm_PITWindow::OtworzFormularze(TNewSetList& list, bool modyfikacja, const TNewSetMode& mode,
                                       const QStringList& linkSymbolData)
{
    // A change of the set is one step back and forth; a new set starts
    // the list again.
    const QString addCaption = QStringLiteral("Dołącz");
    // The state before must be recorded before the set is touched. Its partner SetAfter carries
    // the same caption and is added even when the change reports failure, so the pair is complete.
    if (modyfikacja)
        m_docFrame->AddUndo(addCaption, TUndoKind::SetBefore);
    // Blocks input to the window while its set is being rebuilt.
    setEnabled(false);
    // The orv:: prefix is needed: inside this class the plain name finds the member, whose
    // parameters do not fit this call.
    const TNewSetResult r = orv::OtworzFormularze(*m_frame, list, modyfikacja, mode, linkSymbolData, true);
    setEnabled(true);
    if (modyfikacja)
        m_docFrame->AddUndo(addCaption, TUndoKind::SetAfter);
    else if (r.ok)
        m_docFrame->ClearUndo();
    m_docFrame->MenuUpdate(false);
    m_view->Refresh();
    // The forms in the set may now be different ones, so the view-only rule is judged again.
    ApplyViewOnlyRule();
    UpdateControls();
    return r.ok;
}

// Runs in stages: pick the dialog, let it read the source, load any documents it produced, then
// place identification lines and housing amounts, and finally recalculate. The data may end up in
// another window than this one, see target.
void TForm_PITWindow::RunImport(int which)
{
    if (!endEditingAndAsk())
        return;
    // Import 0 takes last year's data and needs no product folder; the others read from that
    // folder.
    if (which > 0 && !EnsureKTFolder(this))
        return;
    // Emptied first, so that the report shown at the end holds this import's lines and none from
    // earlier work.
    ClearRaport();
    std::unique_ptr<TForm_Import2013> dialog;
    // The dialogs and pickers read the product's files too (lists of
    // clients and exports); what fails there has changed nothing yet.
    try {
        switch (which) {
        case 0: dialog = std::make_unique<TForm_Import2013>(this); break;
        case 1: dialog = std::make_unique<TForm_Import2013KT>(AccountingOfficeDataDir(), this); break;
        case 2: dialog = std::make_unique<TForm_ImportTRAMEL>(AccountingOfficeDataDir(), this); break;
        default: dialog = std::make_unique<TForm_ImportPIT5zKT>(AccountingOfficeDataDir(), this); break;
        }
        const int setType = OpenSetSettlementType(*m_frame);
        dialog->SetTypRozliczenia(TTypRozliczenia(setType));
        // The box can be missing, hence the null test. With no document open it stays ticked and
        // disabled, since there is no set the data could go into.
        if (dialog->c_NewFormul) {
            dialog->c_NewFormul->setChecked(true);
            dialog->c_NewFormul->setEnabled(m_frame->DocumentCount() > 0);
        }
    } catch (const std::exception& e) {
        AppMessageBox(ImportReadFailure(QString::fromUtf8(e.what())), QStringLiteral("UWAGA !"), mb::Ok | mb::IconError);
        return;
    }
    // The dialog's help: the page of its help number, else the import page.
    connect(dialog->b_Help, &QPushButton::clicked, dialog.get(), [d = dialog.get()] {
        // The captured raw pointer owns nothing. The dialog is also the connection's context
        // object, so the handler is disconnected when the dialog is destroyed.
        if (!HelpManager() || !HelpManager()->HelpRequested(d))
            ShowHelpTopic(d, QStringLiteral("pomoc.hta"), QStringLiteral("import.htm"));
    });
    // The folder of last year's data files, where the chooser starts.
    {
        TKeyStoreIniFile registry(GetUserKeyStoreFile(), QString(), false, TextEncoding::Utf8, true);
        dialog->ZeznikPath = GetPreviousEditionFolder(&ApliParams(), &registry, ReadDocumentsDir(false));
    }
    // A reference obtained from the dialog, so the dialog has to live until the end of this
    // method.
    TImport2013& imp = dialog->Import();
    // Every import ends with its report: what was read, placed, skipped.
    struct ShowReport {
        // Works through its destructor, so the report also appears on the early returns below:
        // cancel, read failure or no target window. It is declared after dialog and therefore
        // destroyed before it, while the report it refers to still exists.
        TImportReport& report;
        ~ShowReport()
        {
            if (report.Lines.isEmpty())
                return;
            for (const QString& line : report.Lines)
                AddToRaport(line);
            ShowRaport();
        }
    } showReport{imp.Report};
    try {
        if (!dialog->ImportujZZeznik2013())
            return;
    } catch (const std::exception& e) {
        AppMessageBox(ImportReadFailure(QString::fromUtf8(e.what())), QStringLiteral("UWAGA !"), mb::Ok | mb::IconError);
        return;
    }
    // The window that receives the data. It changes only when the import brought documents while
    // this window already had some; from here on the steps must go through target and not through
    // m_frame.
    TForm_PITWindow* target = this;
    {
        WaitCursor wait;
        if (imp.Docs && imp.Docs->Count() > 0) {
            QStringList text;
            // The documents travel as text because both ways of loading below accept a list of
            // strings.
            imp.Docs->SaveToStrings(text);
            if (m_frame->DocumentCount() == 0) {
                m_frame->LoadData(QString(), false, &text, false, true, true, false);
                m_frame->FormulData1().Caption = kNewSetCaption;
            } else if (TForm_PITWindow* w = LoadStringsIntoPITWindow(&text, nullptr, false, true, true)) {
                target = w;
            } else {
                return;
            }
        }
    }
    TFrame_FormulWindow& frame = target->Frame();
    // The imported set starts its undo list; placing the data is its step.
    if (imp.Docs && imp.Docs->Count() > 0)
        target->m_docFrame->ClearUndo();
    for (int i = 0; i < target->m_docFrame->TabCount(); ++i)
        imp.Report.Html(QStringLiteral("Utworzono: ") + target->m_docFrame->TabCaption(i).toHtmlEscaped());
    // An import without a settlement type, value 0, is handled as type 1.
    int importType = int(imp.SposRozlicz);
    if (importType == 0)
        importType = 1;
    // Read after the loading, so it describes the set now in target. The earlier setType described
    // this window before the import.
    const int openType = OpenSetSettlementType(frame);
    QStringList lines = imp.LinkSymbolData;
    if (!lines.isEmpty()) {
        QStringList kept;
        // Lines are copied because their prefix may be rewritten. "1_" and "2_" tell the two
        // persons' data apart, and both tests are made before any rewriting.
        for (QString l : lines) {
            const bool first = l.startsWith(QLatin1String("1_")), second = l.startsWith(QLatin1String("2_"));
            if (importType <= 2) {
                // Files the imported first person as the second: "1_A=5" becomes "2_A=5", and
                // lines without the "1_" prefix are dropped.
                if (dialog->c_DaneZony && dialog->c_DaneZony->isChecked()) {
                    if (!first)
                        continue;
                    l.replace(0, 2, QStringLiteral("2_"));
                }
            } else if (openType >= 3 && dialog->c_ZamienDane && dialog->c_ZamienDane->isChecked()) {
                // Exchanges the two persons: "1_A=5" becomes "2_A=5" and "2_A=7" becomes "1_A=7".
                // Other lines pass unchanged.
                if (first)
                    l.replace(0, 2, QStringLiteral("2_"));
                else if (second)
                    l.replace(0, 2, QStringLiteral("1_"));
            } else if ((openType == 1 || openType == 2) && dialog->c_ZDanychMal && dialog->c_ZDanychMal->isChecked()) {
                // Takes only the second person's lines and makes them the first's: "2_A=7" becomes
                // "1_A=7".
                if (!second)
                    continue;
                l.replace(0, 2, QStringLiteral("1_"));
            }
            // Tested on the rewritten line. Sets of type 1 or 2 take no "2_" data, but a line just
            // changed from "2_" to "1_" stays.
            if ((openType == 1 || openType == 2) && l.startsWith(QLatin1String("2_")))
                continue;
            kept << l;
        }
        // Each document with a calculator gets the whole list; documents without one are passed
        // over.
        for (int i = 0; i < frame.DocumentCount(); ++i)
            if (TCustomFormulCalc* calc = frame.FormulCalcOf(frame.Document(i)))
                calc->LinkSymbolsDataLoadFromStrings(kept);
        imp.Report.Html(QStringLiteral("Przeniesiono dane identyfikacyjne:"));
        // Reports only the value after the first equals sign. Without one, indexOf gives -1, the
        // start becomes 0 and the whole line is shown.
        for (const QString& l : kept)
            imp.Report.Html(l.mid(l.indexOf(u'=') + 1).toHtmlEscaped());
    }
    // If the import already placed the housing amounts, they are only described here; otherwise
    // they are placed now. Doing both would risk entering them twice.
    const THousingCarry carry =
        imp.HousingPlaced ? HousingPlacedByImport(imp.RKwoty)
                          : PlaceHousingAmounts(frame, imp.RKwoty, importType, openType,
                                                dialog->c_ZDanychMal && dialog->c_ZDanychMal->isChecked());
    if (!carry.report.isEmpty())
        imp.Report.Html(carry.report);
    if (!carry.message.isEmpty())
        AppMessageBox(carry.message, QStringLiteral("UWAGA !"), mb::Ok | mb::IconInformation);
    // Calculation follows the placing of identification data and housing amounts so that it works
    // with them, and the undo step after it records the calculated values.
    frame.CalcAll({}, false);
    target->m_docFrame->AddUndo(QStringLiteral("Import Z Zeznik2013"), TUndoKind::Values);
    target->m_docFrame->MenuUpdate(false);
    target->ApplyViewOnlyRule();
    target->UpdateControls();
}

// --- files ---

void TForm_PITWindow::OpenSavedReturn()
{
    if (!endEditingAndAsk())
        return;
    bool anyFile = false;
    // The browser either names a file or sets anyFile to ask for the ordinary file picker, whose
    // answer then replaces the name. Cancelling the picker gives an empty name and ends the
    // command.
    QString fileName = ChooseSavedReturnFile(this, 0, false, &anyFile);
    if (anyFile)
        fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Wybierz zapisaną deklarację"),
                                                GetDocumentsDir(true),
                                                QStringLiteral("Zeznania PIT za 2014 r. (*%1);;Wszystkie pliki (*)")
                                                    .arg(PITDataFileExt()));
    if (fileName.isEmpty())
        return;
    m_frame->CalcAllErrors = false;
    LoadFormul(fileName);
}

void TForm_PITWindow::LoadFormul(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        AppMessageBox(QStringLiteral("Nie znaleziono pliku: %1!").arg(fileName), QStringLiteral("UWAGA!"), mb::Ok);
        return;
    }
    // suffix() is the part after the last dot, without the dot, and case is ignored. A file with
    // another suffix is handed to OpenFileInPITWindow, and the window that returns becomes
    // view-only.
    if (QFileInfo(fileName).suffix().compare(PITAppName(), Qt::CaseInsensitive) != 0) {
        if (TForm_PITWindow* w = OpenFileInPITWindow(fileName))
            w->SetOnlyViewer(true);
        return;
    }
    // View-only mode from an earlier set must not carry over; the rule is judged afresh after
    // loading.
    SetOnlyViewer(false);
    if (m_frame->DocumentCount() > 0 && m_frame->SaveQuery() == id::Cancel)
        return;
    // The old set goes before the new one is read, so after a failed load it is not restored and
    // only the controls are updated.
    m_frame->RemoveFormuls();
    if (!m_frame->LoadData(fileName, false, nullptr, false, true, true, false)) {
        UpdateControls();
        return;
    }
    // Loading does not count as a change by the user.
    m_frame->Modified = false;
    m_view->Refresh();
    if (ViewOnlyRuleApplies(*m_frame)) {
        SetOnlyViewer(true);
        // Keeps at least one window in which the user can work. If all of them, this one included,
        // are view-only, another window is opened and this one is raised again so the loaded set
        // stays in front.
        bool editable = false;
        for (TForm_PITWindow* w : PITWindows())
            editable = editable || !w->OnlyViewer();
        if (!editable) {
            ShowPITWindow(nullptr, false);
            raise();
        }
    }
    UpdateControls();
}

bool TForm_PITWindow::Save(bool saveAs)
{
    // Holds the caller's wish only while SaveData runs; the reset keeps a later save from
    // inheriting it.
    m_saveAs = saveAs;
    const bool ok = m_frame->SaveData(nullptr, false, false, false, false);
    m_saveAs = false;
    UpdateCaption();
    return ok;
}

// Settles the name and writes no file. It leaves the new name and, for a rename, the old one in
// the frame, where DoAfterSave picks them up. On cancel it returns false with both unchanged.
bool TForm_PITWindow::ZapiszFormularzeZListaFormul(bool saveAs)
{
    QString fileName = m_frame->DataFileName();
    bool rename = false;
    if (saveAs || fileName.isEmpty()) {
        // Repeats until a name is accepted or the user gives up. fileName changes only on
        // acceptance, so each round proposes the same name again.
        for (;;) {
            // completeBaseName removes only the last suffix: "a.b.c" is proposed as "a.b".
            const QString proposed = fileName.isEmpty() ? MakeFileNameFromData() : QFileInfo(fileName).completeBaseName();
            QString name = ShowSaveDialog(this, proposed, &rename, saveAs);
            name = CleanSaveName(name);
            if (name.isEmpty())
                return false;
            // A newly chosen name is placed in the documents folder, wherever the open file came
            // from.
            const QString candidate = ReadDocumentsDir(true) + name + PITDataFileExt();
            if (IsInvalidDataFileName(candidate)) {
                AppMessageBox(InvalidFileNameMessage(candidate), QStringLiteral("UWAGA !"), mb::Ok | mb::IconError);
                continue;
            }
            if (QFileInfo::exists(candidate)) {
                // The second button, No, is the default, so pressing Enter does not overwrite; No
                // returns to the name dialog.
                const int answer = AppMessageBox(OverwriteQuestion(candidate), QStringLiteral("UWAGA !"),
                                                 mb::YesNoCancel | mb::IconQuestion | mb::DefButton2);
                if (answer == id::Cancel)
                    return false;
                if (answer == id::No)
                    continue;
            }
            fileName = candidate;
            break;
        }
    }
    // Must come before SetDataFileName, which replaces the old name. Without a rename it is
    // cleared, so a name left from an earlier save cannot cause a deletion.
    m_frame->FileNameToDeleteAfterSave = rename ? m_frame->DataFileName() : QString();
    m_frame->SetDataFileName(fileName);
    return !fileName.isEmpty();
}

void TForm_PITWindow::DoAfterSave()
{
    const QString file = m_frame->DataFileName();
    // The set written as text (to the clipboard) made no file to list.
    if (file.isEmpty() || m_frame->SavetoClip)
        return;
    const QString folder = ReadDocumentsDir(true);
    // The set itself is saved; the user hears that its entry in the list of
    // saved returns is not.
    QString indexError;
    // A failed update shows a message only if it supplied a text, and the steps below run either
    // way.
    if (!UpdateIndexEntry(folder, file, PITAppName(), &indexError) && !indexError.isEmpty())
        AppMessageBox(indexError, QStringLiteral("Uwaga !"), mb::IconWarning);
    const TFormulData& set = m_frame->FormulData1();
    // A set marked "dowysylki" with "1", or with any text under "nohistory", stays out of the
    // history and does not change the last used folder. Its index entry has already been handled
    // above.
    if (set.GetClipboard(QStringLiteral("dowysylki")).toString() != QLatin1String("1")
        && set.GetClipboard(QStringLiteral("nohistory")).toString().isEmpty()) {
        ApliParams().AddHistory(file);
        FormulWindowSettings().LastDataFileDir = QFileInfo(file).absolutePath();
    }
    const QString old = m_frame->FileNameToDeleteAfterSave;
    // The renamed file's old copy is deleted only here, after the save. Comparing absolute paths
    // keeps a different spelling of the same path from deleting the file just written.
    if (!old.isEmpty() && QFileInfo(old).absoluteFilePath() != QFileInfo(file).absoluteFilePath())
        DeleteSavedReturn(QFileInfo(old).absolutePath(), old, 0);
    // Comes after AddHistory so that the menu can show the new entry.
    if (m_history)
        m_history->Update();
}

} // namespace orv

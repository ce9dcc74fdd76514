// Opening, adding and saving the set's data files, and a new window.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/windowhooks.h"
#include "formmodel/layout/formutils.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulscrollbox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSet>

namespace orv {

namespace {

// "Zeznania PIT za 2014 r.|*.ZEZNIK2014NG" as the file dialog writes it.
QString dataFileFilter()
{
    // The part before the bar becomes the label and the next part goes in brackets, where Qt looks
    // for the patterns: "A|*.b" gives "A (*.b)". A filter without a bar passes unchanged.
    QString filter = FormulWindowSettings().DataFileOpenFilter;
    if (filter.contains(u'|'))
        filter = filter.section(u'|', 0, 0) + QStringLiteral(" (") + filter.section(u'|', 1, 1) + u')';
    return filter;
}

} // namespace

bool TFormulWindowFrame::OpenDoc(const QString& fileName, bool noSaveQuery)
{
    // Ending the edit first lets the save question see the last entry; either step can still call
    // the opening off with the old set intact.
    if (!StopEdit())
        return false;
    if (!noSaveQuery && m_set->SaveQuery() == id::Cancel)
        return false;
    SetCalcAllErrors(false);
    const bool ok = m_set->LoadData(fileName, false, nullptr, false, true, true, false);
    // Only a name that is a real file on disk enters the history, even when LoadData succeeded.
    if (ok && QFileInfo(fileName).isFile()) {
        if (m_params)
            m_params->AddHistory(fileName);
    } else if (!ok && OnLoadFileError) {
        OnLoadFileError(fileName);
    }
    // A form definition shows its own file name, anything else the neutral text. The window's
    // caption falls back on this when UserCaption is empty.
    m_set->FormulData1().Caption = fileName.endsWith(QStringLiteral(".AFDef"), Qt::CaseInsensitive)
                                       ? fileName
                                       : QStringLiteral("Nowy dokument");
    m_set->DoChangeFormuls();
    m_set->TestSet();
    DocumentsChanged();
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
    // Loading and the steps after it may mark documents as changed, so the state is cleared at the
    // end and undo starts empty.
    SetModified(false);
    ClearUndo();
    return ok;
}

// Asks no save question and ends no edit, so the caller has to settle both before calling.
void TFormulWindowFrame::NewSet(const QStringList& definitionFiles)
{
    m_set->NewSet(definitionFiles, true);
    DocumentsChanged();
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
    SetModified(false);
    ClearUndo();
}

void TFormulWindowFrame::OpenFunction()
{
    if (!StopEdit() || m_set->SaveQuery() == id::Cancel)
        return;
    const TFormulWindowSettings& s = FormulWindowSettings();
    const QString filter = dataFileFilter();
    const QString name =
        QFileDialog::getOpenFileName(this, QStringLiteral("Wybierz dane do wczytania"), s.LastDataFileDir, filter);
    if (name.isEmpty())
        return;
    OpenDoc(name, false);
}

bool TFormulWindowFrame::AddDataFiles()
{
    const QString title = QStringLiteral("Wybierz dane do dołączenia");
    const QString folder = GetDocumentsDir(false);
    // A host's chooser takes the place of the dialog; an empty list from either one means nothing
    // is added.
    const QStringList files = OnChooseFiles ? OnChooseFiles(title, folder, dataFileFilter())
                                            : QFileDialog::getOpenFileNames(this, title, folder, dataFileFilter());
    if (files.isEmpty())
        return false;
    SetCalcAllErrors(false);
    // Remembers the documents present before loading, so the new ones can be told apart. With two
    // before and five after, the three newcomers are marked as changed, because this set has not
    // been saved with them yet.
    QSet<const TFormulData*> before;
    for (int i = 0; i < m_set->DocumentCount(); ++i)
        before.insert(m_set->Document(i));
    for (const QString& file : files)
        m_set->LoadData(file, true, nullptr, true, true, false, false);
    for (int i = 0; i < m_set->DocumentCount(); ++i)
        if (!before.contains(m_set->Document(i)))
            m_set->Document(i)->SetChanged(true);
    m_set->DoChangeFormuls();
    m_set->TestSet();
    return true;
}

void TFormulWindowFrame::AddDocuments()
{
    if (!StopEdit())
        return;
    // The two AddUndo calls bracket the change: the first must come before any document is added,
    // the second after DocumentsChanged.
    AddUndo(QStringLiteral("Dołącz"), TUndoKind::SetBefore);
    if (FormulWindowHooks().AddForms)
        FormulWindowHooks().AddForms(*this);
    else
        AddDataFiles();
    SetCalcAllErrors(false);
    DocumentsChanged();
    AddUndo(QStringLiteral("Dołącz"), TUndoKind::SetAfter);
}

bool TFormulWindowFrame::Save(bool saveAs)
{
    if (!StopEdit())
        return false;
    // A host that answers true has taken over the save, so nothing is written here and the
    // modified flags stay as they are.
    if (OnSaveCommand && OnSaveCommand(saveAs))
        return true;
    // Save-as works by emptying the name, which leaves SaveData no old file to reuse. If it fails
    // with the name still empty, the old name returns; a name set meanwhile is kept.
    const QString kept = m_set->DataFileName();
    if (saveAs)
        m_set->SetDataFileName(QString());
    const bool ok = m_set->SaveData(nullptr, false, false, false, false);
    if (!ok && m_set->DataFileName().isEmpty())
        m_set->SetDataFileName(kept);
    if (ok)
        FModified = false;
    // Lets the window rebuild its caption, since the file name may have changed.
    if (OnChangeFormuls)
        OnChangeFormuls();
    MenuUpdate(false);
    return ok;
}

void TFormulWindowFrame::NewWindow()
{
    if (OnOpenNewWindow)
        OnOpenNewWindow(window());
    else
        ReportNotAvailable();
}

} // namespace orv

// The document commands: modified and read-only states, calculation, deleting and closing, print and error checks.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow/window/windowrules.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/frame/framesupport.h"
#include "foundation/platform/userprompts.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>

namespace orv {

using namespace frame_detail;

// Walks the edit managers from the back of the list and stops those working on one of this frame's
// tab views. The first refusal ends the walk with false, and managers already stopped stay
// stopped. Callers that replace or save the set ask this first, so that a pending entry is
// settled.
bool TFormulWindowFrame::StopEdit()
{
    const std::vector<TFormulEditManager*>& all = EditManagerList();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        for (TFormulScrollBox* v : m_tabViews)
            if ((*it)->FormulScrollBox() == v && !(*it)->StopEdit())
                return false;
    return true;
}

bool TFormulWindowFrame::Modified() const
{
    // Any one source is enough: the frame's flag, the set's flag or a single changed document, at
    // which the loop stops.
    bool modified = FModified || m_set->Modified;
    for (int i = 0; !modified && i < m_set->DocumentCount(); ++i)
        modified = m_set->Document(i)->Changed();
    // The host has a say only while FModified is clear; once that is set, the answer is true
    // without asking.
    if (!FModified && OnGetModified)
        OnGetModified(modified);
    return modified;
}

// The given state goes to the frame and the set, while the documents' own flags are cleared in
// both cases. After SetModified(true) it is therefore the two outer flags that carry the change.
void TFormulWindowFrame::SetModified(bool on)
{
    FModified = on;
    m_set->Modified = on;
    for (int i = 0; i < m_set->DocumentCount(); ++i)
        m_set->Document(i)->SetChanged(false);
}

void TFormulWindowFrame::SetReadOnly(bool on)
{
    m_set->ReadOnly = on;
    m_editing->ReadOnly = on;
    for (int i = 0; i < m_set->DocumentCount(); ++i)
        m_set->Document(i)->ReadOnlyData = on;
    // Comes last, so the menu is worked out from the new state.
    UpdateMenuStates();
}

void TFormulWindowFrame::SetCalcAllErrors(bool on)
{
    m_set->CalcAllErrors = on;
    // Keeps the menu's check mark right when the mode is changed from code, as OpenDoc does when
    // it turns it off.
    if (QAction* a = Action(QStringLiteral("menu_CalcDoc")))
        a->setChecked(on);
}

void TFormulWindowFrame::CalcDoc(bool allErrors)
{
    if (!FormulData0 || !m_set->FormulCalcOf(FormulData0))
        return;
    // The mode is set before the calculation, which runs on the same set, and the panel is
    // refreshed only once the results are there.
    SetCalcAllErrors(allErrors);
    m_set->CalcForChecks({FormulData0});
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
}

void TFormulWindowFrame::SetUpperCaseDoc(bool on)
{
    if (!FormulData0)
        return;
    FormulData0->UpperCaseDoc = on;
    // The flag lives in the document, so the open field and the painted panels have to be
    // refreshed to show it.
    if (FormulWindow0) {
        FormulWindow0->UpdateFieldValue();
        FormulWindow0->RepaintPanels();
    }
    AddUndo(QStringLiteral("Teksty WIELKIMI literami"), TUndoKind::Values);
    MenuUpdate(true);
}

void TFormulWindowFrame::SetNoCalc(bool lock)
{
    // Works on the box being edited; with no edit in progress there is nothing to lock.
    TFormulEditor* e = FormulEditManager0 ? FormulEditManager0->Editor() : nullptr;
    if (!e || !e->Field() || !FormulEditManager0->IsEdit())
        return;
    // Inside a box with a sub-field, the lock goes to the sub-field and not to the outer box.
    TFormulField* box = e->SubField() ? e->SubField() : e->Field();
    box->NoCalc = lock;
    // Asked after NoCalc has changed, so the editor follows the new lock.
    e->SetReadOnly(TFormulWindowEditing::IsFieldLocked(box));
    // An unlocked box is open to calculation again, so the set is recalculated; locking leaves the
    // values as they are.
    if (!lock) {
        m_set->CalcAll({}, false);
        m_errPanel->UpdateErrors();
    }
    AddUndo(lockCaption(box), TUndoKind::Values);
    MenuUpdate(false);
    PostFrameAction(10);
    m_editing->UpdateFieldBalloon();
}

void TFormulWindowFrame::DeleteDocument()
{
    TFormulData* d = FormulData0;
    if (!d)
        return;
    // A document linked in either direction, as attachment or as main document, is refused until
    // it has been disconnected.
    if (d->MainDataCount() > 0 || d->SubDataCount() > 0) {
        userPrompts().messageBox({QStringLiteral("Ten dokument należy do zestawu. Aby go usunąć odłącz go od zestawu."),
                                  QStringLiteral("UWAGA!"), mb::Ok | mb::IconError});
        return;
    }
    // No is the default button, so a stray Enter keeps the document.
    if (userPrompts().messageBox({QStringLiteral("Czy usunąć ten dokument bez zapisania jego danych?"),
                                  QStringLiteral("UWAGA!"), mb::YesNo | mb::IconQuestion | mb::DefButton2}) == id::No)
        return;
    // The editor works on a field of this document, so editing ends before the document is
    // removed.
    if (FormulEditManager0)
        FormulEditManager0->StopEdit();
    m_set->RemoveFormul(d, true);
    // The removed document takes its own changed flag with it, so the frame and the set must
    // remember that something is unsaved.
    FModified = true;
    m_set->Modified = true;
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
    DocumentsChanged();
    // With the last document gone there is nothing left to save, so the flags just raised are
    // cleared again, along with the clipboard and caption held by FormulData1.
    if (TabCount() == 0) {
        SetModified(false);
        m_set->FormulData1().ClipboardClear();
        m_set->FormulData1().Caption.clear();
    }
}

void TFormulWindowFrame::DisconnectSubForm()
{
    TFormulData* d = FormulData0;
    if (!d)
        return;
    if (d->MainDataCount() == 0) {
        userPrompts().messageBox({QStringLiteral("Ten dokument nie jest załączony do żadnego dokumentu więc nie można go "
                                                 "odłączyć!"),
                                  QStringLiteral("UWAGA!"), mb::Ok | mb::IconError});
        return;
    }
    // Asks once for each main document that reports printed forms. One No leaves the links
    // untouched, because disconnecting starts only after the loop.
    for (TFormulData* main : d->MainDatas())
        if (main->GetPrintedAll(true) &&
            userPrompts().messageBox({QStringLiteral("Niektóre dokumenty w zestawie zostały już wydrukowane.\n\nCzy "
                                                     "odłączyć ten załącznik co może zmienić ich zawartość?"),
                                      QStringLiteral("UWAGA!"), mb::YesNo | mb::IconQuestion}) == id::No)
            return;
    d->SetPrintedAll(true, true);
    m_set->DisconnectFromMainForms(d);
    FModified = true;
    DocumentsChanged();
}

void TFormulWindowFrame::CloseAllDocuments()
{
    // The edit ends first, so the save question counts the value just typed. A refusal or Cancel
    // leaves the set as it was.
    if (!StopEdit() || m_set->SaveQuery() == id::Cancel)
        return;
    SetCalcAllErrors(false);
    m_set->RemoveFormuls();
    m_set->SetDataFileName(QString());
    if (OnCloseAllDoc)
        OnCloseAllDoc();
    DocumentsChanged();
    SetModified(false);
    ClearUndo();
    if (OnChangeFormuls)
        OnChangeFormuls();
}

// True means printing may go on, which includes errors the user chose to accept or that
// showMessage kept quiet. Yes in the question means going back to repair them: the error panel
// opens and the result is false. errorText, when given, is filled in either way.
bool TFormulWindowFrame::CanOpenPrint(TFormulData* fd, bool showMessage, QString* errorText)
{
    TFormulData* d = fd ? fd : FormulData0;
    const QString text = PrintErrorText(d);
    if (errorText)
        *errorText = text;
    if (text.isEmpty() || !showMessage)
        return true;
    // An exception from the question or the error panel ends in false, so printing does not go on.
    try {
        if (userPrompts().messageBox({QStringLiteral("UWAGA!\n\n") + text +
                                          QStringLiteral("\n\nAby powrócić i naprawić błędy, naciśnij Tak."),
                                      QStringLiteral("UWAGA!"), mb::YesNo | mb::IconWarning}) != id::Yes)
            return true;
        ShowErrors();
    } catch (...) {
    }
    return false;
}

void TFormulWindowFrame::ShowErrors()
{
    // Hidden errors are let in before the list is rebuilt, and the rebuilt list comes before the
    // visibility decision. Focus moves only if the panel is really visible afterwards.
    m_errPanel->SetShowingHidden(true);
    MenuUpdate(false);
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
    if (m_errPanel->ErrListBox() && m_errPanel->isVisible())
        m_errPanel->ErrListBox()->setFocus();
}

} // namespace orv

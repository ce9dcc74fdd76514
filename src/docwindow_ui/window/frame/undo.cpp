// The undo steps of the set data.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow_ui/editing/editmanager.h"
#include "pageview/formulscrollbox.h"

namespace orv {

// Stores a snapshot of the set as it is at the call. Nothing is added while NoUndoAdd is set,
// which is how a restore avoids recording itself.
void TFormulWindowFrame::AddUndo(const QString& caption, TUndoKind kind)
{
    if (m_undo.NoUndoAdd)
        return;
    m_undo.Add(caption, kind, UndoSnapshot(*m_set, kind));
}

// The emptied list at once gets an uncaptioned snapshot of the current values as its starting
// state.
void TFormulWindowFrame::ClearUndo()
{
    m_undo.Clear();
    AddUndo(QString(), TUndoKind::Values);
}

void TFormulWindowFrame::restoreUndo(int index)
{
    if (index < 0 || index >= m_undo.Count())
        return;
    // Clears NoUndoAdd on every way out, including the early return and an exception; left set, it
    // would stop all later recording.
    struct Hold {
        TUndoList& list;
        ~Hold() { list.NoUndoAdd = false; }
    } hold{m_undo};
    m_undo.NoUndoAdd = true;
    // Ends the open edit while recording is off. If the editor refuses to stop, the data stays as
    // it was.
    if (FormulEditManager0 && !FormulEditManager0->StopEdit())
        return;
    const QString entry = m_undo.Entry(index);
    // The restore may replace the documents, so the current one is remembered by ID and looked up
    // again afterwards.
    const QString activeId = FormulData0 ? FormulData0->ID : QString();
    RestoreUndoEntry(*m_set, entry, true);
    FModified = true;
    // An entry of values alone keeps the same documents, so the tabs need no rebuilding.
    if (TUndoList::KindOf(entry) != TUndoKind::Values) {
        DocumentsChanged();
        if (TFormulData* again = m_set->DocumentByID(activeId))
            GoFormulWindow(again);
    }
}

void TFormulWindowFrame::Undo()
{
    const int restore = m_undo.StepBack();
    if (restore < 0)
        return;
    restoreUndo(restore);
    afterRestore();
}

void TFormulWindowFrame::Redo()
{
    const int restore = m_undo.StepForward();
    if (restore < 0)
        return;
    restoreUndo(restore);
    afterRestore();
}

// Recalculates first, so that the boxes in every tab, not just the current one, show the final
// values.
void TFormulWindowFrame::afterRestore()
{
    CalcDoc(CalcAllErrors());
    for (TFormulScrollBox* v : m_tabViews)
        v->UpdateFieldValue();
    UpdateStatus(true);
    MenuUpdate(false);
}

} // namespace orv

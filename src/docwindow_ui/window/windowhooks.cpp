/*
 * Fills the shared table of window commands with the dialogs the window itself provides, and
 * reaches each dialog through the frame handed to the command. The edit manager and its editor may
 * be absent, so the adding-machine and note commands work with or without one. The update question
 * and the immediate check both end in the same check, while the menu command only notifies the
 * host. Installing writes its own entries and leaves the other hooks as they were.
 */
#include "docwindow_ui/window/windowhooks.h"

#include "docwindow/editing/typedvalue.h"
#include "docwindow/updatecheck.h"
#include "docwindow_ui/dialogs/addergrid.h"
#include "docwindow_ui/dialogs/fontdocdialog.h"
#include "docwindow_ui/dialogs/notesdialog.h"
#include "docwindow_ui/dialogs/scaledialog.h"
#include "docwindow_ui/dialogs/updatecheckui.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "formmodel/document/edition.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/formatsettings.h"

namespace orv {

TFormulWindowHooks& FormulWindowHooks()
{
    // Built on the first call and returned by reference, so the installer and the callers work on
    // the same table.
    static TFormulWindowHooks hooks;
    return hooks;
}

void ReportNotAvailable()
{
    userPrompts().messageBox({QStringLiteral("Funkcja niedostępna"), QStringLiteral("Informacja"),
                              mb::Ok | mb::IconInformation});
}

namespace {

// The check itself, with the key the host gives for the query.
void runUpdateCheck(TFormulWindowFrame& frame)
{
    // The host puts the key into this variable. With no handler, or when the host leaves it empty,
    // no query is made.
    QString key;
    if (frame.OnGetInfoactURL)
        frame.OnGetInfoactURL(key);
    if (key.isEmpty())
        return;
    const QByteArray settings =
        frame.Params() ? frame.Params()->GetParam(QStringLiteral("Internet_Settings")).toByteArray() : QByteArray();
    CheckForUpdates(frame.window(), key, settings);
}

} // namespace

void InstallWindowDialogs()
{
    TFormulWindowHooks& h = FormulWindowHooks();
    h.AdderExec = [](TFormulWindowFrame& frame, TFormulEditManager* m, TFormulField* f) {
        if (!f || !f->FormulData())
            return false;
        TFormulData* doc = f->FormulData();
        TFormulEditor* editor = m ? m->Editor() : nullptr;
        // An empty result means the box gave no sum, and the field is then left as it was; a sum
        // of zero is still a result and is written.
        const std::optional<Currency> sum =
            ExecAdder(frame.window(), editor, f, doc->GetShortCaption(true), doc->GetCaption(true), frame.ReadOnly());
        if (!sum)
            return false;
        // The sum goes in as if typed; the addends stay with the box and
        // keep it locked against every other writer.
        const int lock = f->DynamicLockValue;
        // The lock is read after the box has closed, so a lock set while it was open is the one
        // put back after the write.
        f->DynamicLockValue = 0;
        WriteTypedValue(*f, currToStrFixed(*sum, 4, polishFormatSettings().decimalSeparator));
        f->DynamicLockValue = lock;
        // The open editor shows the sum (what it held is no longer to commit).
        if (editor) {
            editor->UpdateEditorValue();
            editor->SetReadOnly(TFormulWindowEditing::IsFieldLocked(f));
        }
        // With a manager the change is announced through it, and ChangeField has to be set before
        // DoChangeValue runs. Without one the set is recalculated directly.
        if (m) {
            m->ChangeField = f;
            m->DoChangeValue();
        } else {
            frame.Set().RecalculateAfterChange(doc, f);
        }
        frame.PostFrameAction(10);
        return true;
    };
    h.NoteExec = [](TFormulWindowFrame& frame, TFormulEditManager* m, TFormulField* f) {
        TFormulData* doc = f ? f->FormulData() : frame.FormulData();
        if (!doc)
            return false;
        return ExecNotes(frame.window(), doc, m ? m->Editor() : nullptr, f, frame.ReadOnly());
    };
    h.ScaleDialog = [](TFormulWindowFrame&, QWidget* under, double& scale) { return AskScale(scale, under); };
    h.FontDocDialog = [](TFormulWindowFrame& frame, TFormulData* doc) {
        return ShowFontDocDialog(frame.window(), doc, frame.Params());
    };
    h.UpdateQuestion = [](TFormulWindowFrame& frame) {
        if (!frame.Params())
            return;
        // Only a refused question or None ends here; an accepted question and CheckNow both go on
        // to the check below.
        switch (UpdateQuestionFor(*frame.Params())) {
        case TUpdateQuestion::None:
            return;
        case TUpdateQuestion::Ask:
            if (!AskUpdateQuestion(frame.window(), *frame.Params()))
                return;
            break;
        case TUpdateQuestion::CheckNow:
            break;
        }
        runUpdateCheck(frame);
    };
    h.UpdateCheckNow = [](TFormulWindowFrame& frame) { runUpdateCheck(frame); };
    // "Aktualizuj program przez internet": the host is told, with the
    // edition's name as the proposed key, and acts on it.
    h.CheckUpdate = [](TFormulWindowFrame& frame) {
        // What the host leaves in the key is dropped here, unlike in the check itself, which needs
        // it for the query.
        QString key = Edition().Name;
        if (frame.OnGetInfoactURL)
            frame.OnGetInfoactURL(key);
    };
}

} // namespace orv

/*
 * Fills the document window's hook table with handlers for copying, pasting, mailing, exporting
 * and importing. Each handler first asks the window to stop the edit in progress and does nothing
 * when that is refused, so a command does not run past an open editor. The clipboard and
 * exchange-file handlers then build a command object bound to that window, use it for one call and
 * drop it. Mail and page export call their functions directly with the window's set.
 */
#include "docwindow_ui/exchange/exchangehooks.h"

#include "docwindow/setmail.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/exchange/pagecommands.h"
#include "docwindow_ui/exchange/setexchange.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/windowhooks.h"

#include "formmodel/boxes/formulfield.h"

namespace orv {

namespace {

// Wires a command object to one window. The callbacks hold the window by reference, so the object
// and any copy of them must not outlive it.
TSetExchangeCommands commandsOf(TFormulWindowFrame& f)
{
    TSetExchangeCommands c(f.Set());
    c.ActiveDocument = [&f] { return f.FormulData(); };
    c.EditedSymbol = [&f] {
        const TFormulEditManager* m = f.FormulEditManager();
        // Without an edit manager or an edited box the symbol is empty, and the paste dialog then
        // starts from the first field.
        const TFormulField* box = m ? m->EditField() : nullptr;
        return box ? box->ExtSymbol() : QString();
    };
    c.UndoSnapshot = [&f](const QString& caption) { f.AddUndo(caption, TUndoKind::Values); };
    c.RefreshErrors = [&f] { f.Editing().RefreshControls(); };
    c.UpdateStatus = [&f] {
        f.UpdateCaptions();
        f.UpdateStatus(true);
    };
    c.UpdateMenus = [&f] { f.UpdateMenuStates(); };
    c.Owner = &f;
    return c;
}

} // namespace

void InstallSetExchangeHooks()
{
    TFormulWindowHooks& h = FormulWindowHooks();
    h.CopyData = [](TFormulWindowFrame& f) {
        if (f.StopEdit())
            commandsOf(f).menu_CopyDataClick();
    };
    h.PasteData = [](TFormulWindowFrame& f) {
        if (f.StopEdit())
            commandsOf(f).menu_PasteDataClick();
    };
    h.SendMail = [](TFormulWindowFrame& f) {
        if (f.StopEdit())
            MailSetWithDataFile(f.Set(), [&f] { f.UpdateMenuStates(); });
    };
    h.ExportPages = [](TFormulWindowFrame& f) {
        if (f.StopEdit())
            ExportSetPagesToEmf(f.Set(), f.FormulData(), &f);
    };
    h.ExportClipboard = [](TFormulWindowFrame& f) {
        if (f.StopEdit())
            commandsOf(f).menu_ExportClipboardClick();
    };
    h.ImportClipboard = [](TFormulWindowFrame& f) {
        if (!f.StopEdit())
            return;
        commandsOf(f).menu_ImportClipboardClick();
        // The import command returns no result, so this runs after a cancelled import as well.
        f.DocumentsChanged();
    };
    h.ExportForms = [](TFormulWindowFrame& f) {
        if (f.StopEdit())
            commandsOf(f).menu_ExpFormulORVClick();
    };
    h.ImportForms = [](TFormulWindowFrame& f) {
        if (!f.StopEdit())
            return;
        commandsOf(f).menu_ImpFormulORVClick();
        f.DocumentsChanged();
    };
}

} // namespace orv

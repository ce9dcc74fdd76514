/*
 * Connects the document window's print, PDF and mail hooks to the print window, each differing
 * only in the action it passes.
 */
#include "printmodule_ui/printcommands.h"

#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/windowhooks.h"
#include "printmodule/host/printhost.h"

namespace orv::print {

namespace {

void openPrint(TFormulWindowFrame& window, TDefaultPrintAction action)
{
    // A negative result means failure, and the document window then shows the errors itself.
    if (OpenFormORVPrint(window.Set(), window.FormulData(), false, true, action, window.Params(), window.window()) < 0)
        window.ShowErrors();
}

} // namespace

// Until this runs the hooks do not lead here.
void InstallPrintCommands()
{
    TFormulWindowHooks& hooks = FormulWindowHooks();
    hooks.Print = [](TFormulWindowFrame& w) { openPrint(w, dpa_Print); };
    hooks.ExportPdf = [](TFormulWindowFrame& w) { openPrint(w, dpa_CreatePDF); };
    hooks.MailPdf = [](TFormulWindowFrame& w) { openPrint(w, dpa_CreatePDFAndEmail); };
}

} // namespace orv::print

/*
 * Prints a list of documents one after another, each through its own sheet, frame state and job
 * queue, so no settings carry over from one document to the next. A stored profile decides the
 * arrangement; without one the request's page order and margin setting apply. Null and empty
 * documents are passed over and not counted.
 */
#include "pageview/print/builtinprint.h"

#include "pageview/print/printjobs.h"
#include "pageview/print/printprofiles.h"
#include "pageview/print/printsheet.h"
#include "pageview/print/sheetprinter.h"

#include "formmodel/document/formuldata.h"

namespace orv {

int PrintSetBuiltIn(const TBuiltInPrintRequest& request)
{
    if (!request.MakePrinter)
        return 0;
    int printed = 0;
    for (TFormulData* doc : request.Documents) {
        if (!doc || doc->PageCount() == 0)
            continue;
        // The printer's paper and resolution, for the sheet's layout.
        const std::unique_ptr<TSheetPrinter> probe = request.MakePrinter();
        // No printer ends the whole set, and the count so far is returned.
        if (!probe)
            return printed;
        TFormulPrinterSheet sheet;
        sheet.SetPrinterMetrics(probe->Dpi(), probe->PaperSize(), probe->PageRect());
        sheet.SetCols(2);
        sheet.SetFormulData(doc);
        TPrintFrameState frame;
        std::unique_ptr<TPrintSettingMan> profile;
        bool stored = false;
        if (request.Params) {
            profile = std::make_unique<TPrintSettingMan>(*request.Params, frame, sheet);
            profile->PrinterName = request.PrinterName;
            profile->FormulSymbol = doc->ProjectSymbol;
            stored = profile->Load();
        }
        if (!stored) {
            if (!request.Pages.isEmpty())
                sheet.SetPages(request.Pages);
            frame.AdjustToMargins = request.AdjustToMargins;
        }
        if (frame.AdjustToMargins)
            sheet.LogPagesSetAction(lpa_AdjWOrH);
        // The queue gets the profile only if it was loaded.
        TPrintJobQueue queue({&sheet, &frame, stored ? profile.get() : nullptr, request.Params, request.MakePrinter, {}});
        queue.PauseMs = request.PauseMs;
        queue.Print();
        ++printed;
    }
    return printed;
}

} // namespace orv

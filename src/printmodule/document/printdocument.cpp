/*
 * Prints a document's page list as one or more printer jobs. PrintPagesToPrinter walks
 * PagesToPrint in order, decides before each entry whether to turn the page, pause or start a new
 * job, and hands entries that are not blank to printSheet by their arrangement index. printSheet
 * builds fresh panels for the sheet, lets PlacePagesOnSheet lay them out and paints the visible
 * ones. The arrangements in FPagesSetup must therefore match the indexes in PagesToPrint before
 * printing starts.
 */
#include "printmodule/document/printdocument.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "foundation/text/textutils.h"
#include "printmodule/arrange/placement.h"
#include "printdef/elements/elements.h"
#include "printdef/model/design.h"

#include <QPainter>

#include <algorithm>

namespace orv::print {

QStringList LayerSymbols(const QString& visibleLayersSymbols)
{
    QStringList out = SplitCommaText(visibleLayersSymbols);
    out.removeAll(QString());
    return out;
}

void AppendDesignLayers(const afi2::TAFI2FormulDesign* design, QStringList& lines)
{
    if (!design)
        return;
    for (afi2::TAFI2Basic* a : design->Attributes) {
        const auto* layer = dynamic_cast<const afi2::TAFI2Layer*>(a);
        if (!layer || layer->Symbol.isEmpty())
            continue;
        // Symbols are compared without case, against the lines added in this run too, so the first
        // caption found for a symbol stays. Calling this for several designs merges their layers
        // into one list.
        const bool listed = std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.section(u'=', 0, 0).compare(layer->Symbol, Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            lines << layer->Symbol + u'=' + layer->Caption;
    }
}

std::vector<std::unique_ptr<TAFI2PagePanel>> SheetPanels(const TPagesSetup& setup, int sheet,
                                                         afi2::TAFI2Formuls* formuls, int dpiX, int dpiY,
                                                         const QStringList& layers)
{
    std::vector<std::unique_ptr<TAFI2PagePanel>> panels;
    const int slotCount = setup.PageCount(sheet);
    // A correction set moves values onto preprinted paper: it counts only
    // when the data layer is printed alone.
    const bool dataOnly = layers.size() == 1 && layers.front().compare(QStringLiteral("dt"), Qt::CaseInsensitive) == 0;
    const QString correctID = dataOnly ? setup.GetFieldCorrectID(setup.FormulDataID(sheet)) : QString();
    for (int s = 0; s < slotCount; ++s) {
        int pageID = setup.PageDefID(sheet, s);
        const bool simulating = pageID == 0;
        // An empty slot borrows the page of a neighbour, so that it takes up a real page's size in
        // the layout: slot 0 looks at slot 1, a later slot at the one before it. A lone empty slot
        // has no neighbour and keeps 0.
        if (simulating)
            pageID = s == 0 && slotCount > 1 ? setup.PageDefID(sheet, 1) : setup.PageDefID(sheet, std::max(0, s - 1));
        auto panel = std::make_unique<TAFI2PagePanel>(formuls, setup.FormulDataID(sheet), pageID, simulating);
        // PlacePagesOnSheet finds the slot of a dual page from this number, so it must follow the
        // slot order.
        panel->PageNum = s + 1;
        panel->SetDeviceResolution(dpiX, dpiY);
        panel->VisibleLayers = layers;
        panel->SetFieldsCorrectID(correctID);
        panels.push_back(std::move(panel));
    }
    return panels;
}

// Creates the printer on first use and then keeps it. printSheet reads FPrinter directly, so this
// has to be called before it.
PrinterPtr TAFI2VCLPrintDocument::Printer()
{
    if (!FPrinter)
        FPrinter = std::make_shared<TWEKT3LIBPrinter>();
    return FPrinter;
}

void TAFI2VCLPrintDocument::printSheet(int L)
{
    TWEKT3LIBCustomPrinter& printer = *FPrinter;
    const TPrinterMargins m = printer.PrinterMargins();
    std::vector<std::unique_ptr<TAFI2PagePanel>> panels =
        SheetPanels(FPagesSetup, L, Formuls, m.lpx, m.lpy, LayerSymbols(VisibleLayersSymbols));
    TSheetPlacement place;
    for (auto& p : panels) {
        p->ToPrinter = true;
        // The layout gets plain pointers; panels keeps the ownership and has to outlive place.
        place.Panels.push_back(p.get());
    }
    place.Setup = &FPagesSetup;
    place.SheetIndex = L;
    place.DualPagesMode = DualPagesMode;
    place.Margins = m;
    place.Scaler = afi2::TAFI2Scaler(100, 100, m.lpx, m.lpy);
    place.PixelPush = true;
    place.DataLayerOnly = IsDataLayerOnly(VisibleLayersSymbols);
    PlacePagesOnSheet(place);
    // Panels stand on the paper; the printer's canvas starts at its
    // printable area.
    const QPoint offset = place.Scaler.LogToPix(QPoint(m.LeftMarg, m.TopMarg));
    QPainter* canvas = printer.Canvas();
    // The exception reaches PrintPagesToPrinter, which closes the open job and passes it on.
    if (!canvas)
        throw Exception(QStringLiteral("Drukarka nie przyjmuje wydruku."));
    for (auto& p : panels)
        if (!p->Simulating() && p->Visible)
            p->PaintTo(*canvas, p->Bounds.topLeft() + p->DXY() - offset);
}

bool TAFI2VCLPrintDocument::PrintPagesToPrinter()
{
    bool result = true;
    PrinterPtr printer = Printer();
    // A count of 0 or less leaves the printer's own setting in force.
    if (Copies > 0)
        printer->SetCopies(Copies);
    printer->SetCollate(Collate);
    printer->Title = Title;
    try {
        printer->BeginDoc();
        int counter = 0;
        QString lastID;
        for (size_t j = 0; j < PagesToPrint.size(); ++j) {
            const TRPagesToPrint& entry = PagesToPrint[j];
            bool paused = false;
            if (j > 0 && entry.StopBeforePrint && printer->PauseInclude()) {
                bool canStop = true;
                if (OnStopBeforePrintPage)
                    OnStopBeforePrintPage(entry, canStop);
                // The job is closed before the question, so the pages sent so far can come out
                // while the user handles the paper. Yes opens a new job; any other answer ends
                // with false, and the sheets already sent stay printed.
                if (canStop) {
                    printer->EndDoc();
                    const int answer = ShowMessageText(
                        QStringLiteral("Oczekiwanie na drukowanie strony nr.%1...\nPrzełóż kartki i naciśnik \"Tak\"")
                            .arg(entry.PageNo),
                        mb::IconWarning | mb::YesNo);
                    if (answer != id::Yes) {
                        result = false;
                        break;
                    }
                    printer->BeginDoc();
                    paused = true;
                    counter = 0;
                }
            }
            const int L = entry.PageSetupIndex;
            const bool otherForm = FPagesSetup.FormulDataID(L) != lastID;
            // A new job already has its first page open, so nothing is turned while counter is 0
            // or just after a pause.
            if (!paused && counter > 0) {
                if (!FormulsSeparate) {
                    printer->NewPage();
                } else if (!printer->PauseInclude()) {
                    printer->NewPage();
                    // Every form starts on an odd page of the file.
                    if (!entry.EmptyPage && otherForm && counter % 2 == 1) {
                        printer->NewPage();
                    }
                    if (!entry.EmptyPage && otherForm)
                        counter = 0;
                } else if (!entry.EmptyPage && otherForm) {
                    // On a printer that can pause, each form gets a job of its own, and its pages
                    // are counted from the start again.
                    printer->EndDoc();
                    printer->BeginDoc();
                    counter = 0;
                } else {
                    printer->NewPage();
                }
            }
            // A blank entry draws nothing; at most the page was turned for it above. It leaves
            // lastID alone, so the next real page is still compared with the last form printed.
            if (entry.EmptyPage)
                continue;
            lastID = FPagesSetup.FormulDataID(L);
            ++counter;
            // An index without an arrangement leaves its page empty, though the page is counted.
            if (L >= 0 && L < FPagesSetup.Count())
                printSheet(L);
        }
    } catch (...) {
        // The failure may have come from BeginDoc itself or between two jobs, so only an open job
        // is closed before the exception goes on.
        if (printer->Printing()) {
            try {
                printer->EndDoc();
            } catch (...) {
                // The first failure is the one reported.
            }
        }
        throw;
    }
    // After a refused pause the job is already closed. An empty page list still opens and closes
    // one job.
    if (printer->Printing())
        printer->EndDoc();
    return result;
}

} // namespace orv::print

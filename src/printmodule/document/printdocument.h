#pragma once
// Sends a prepared list of sheets to a printer: the page panels of each
// sheet placed and painted at the printer's resolution, with the pause for
// turning the paper by hand, forms kept apart and blank sheets.
#include "printmodule/arrange/pagepanel.h"
#include "printmodule/arrange/pagessetup.h"
#include "printmodule/arrange/pagestoprint.h"
#include "printmodule/printers/printers.h"

#include <functional>
#include <memory>
#include <vector>

namespace orv::afi2 {
class TAFI2Formuls;
class TAFI2FormulDesign;
}

namespace orv::print {

class TAFI2VCLPrintDocument {
public:
    bool Collate = false;
    int Copies = 0; // 0: the printer's own setting
    bool DualPagesMode = false;
    afi2::TAFI2Formuls* Formuls = nullptr;
    bool FormulsSeparate = false;
    TPagesToPrint PagesToPrint;
    QString Title;
    QString VisibleLayersSymbols = QStringLiteral("\"bg\",\"dt\"");
    // Asked before a pause; false prints on without one.
    std::function<void(const TRPagesToPrint& page, bool& canStop)> OnStopBeforePrintPage;

    // Shares the given arrangements.
    void SetPagesSetup(const TPagesSetup& setup) { FPagesSetup.Assign(setup); }
    const TPagesSetup& PagesSetup() const { return FPagesSetup; }
    // The system's printer when none was set.
    PrinterPtr Printer();
    void SetPrinter(PrinterPtr printer) { FPrinter = std::move(printer); }

    // True when every sheet was sent; false when the user stopped at a
    // pause. A failure of the printer or of drawing is raised after the job
    // was closed.
    bool PrintPagesToPrinter();

private:
    void printSheet(int setupIndex);
    TPagesSetup FPagesSetup;
    PrinterPtr FPrinter;
};

// The page panels of one sheet, one per slot: an empty slot gets a
// simulating panel with its neighbour's page, for the size.
std::vector<std::unique_ptr<TAFI2PagePanel>> SheetPanels(const TPagesSetup& setup, int sheet,
                                                         afi2::TAFI2Formuls* formuls, int dpiX, int dpiY,
                                                         const QStringList& layers);

// The layer symbols of a comma text.
QStringList LayerSymbols(const QString& visibleLayersSymbols);

// Appends the layers of a form's design as "symbol=caption" lines, each
// symbol once (letter case ignored) among the lines already there.
void AppendDesignLayers(const afi2::TAFI2FormulDesign* design, QStringList& lines);

} // namespace orv::print

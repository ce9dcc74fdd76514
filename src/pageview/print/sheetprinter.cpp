/*
 * Prints sheets as documents of pages through a QPainter, either into a PDF file or on a system
 * printer. The two differ in what ends a document. For the PDF the painter stays active after
 * EndDoc, so the next BeginDoc adds a page to the same file and Finish closes it. For the system
 * printer EndDoc ends the painter and with it the job. Abort ends the painter in both and sets a
 * flag that the next BeginDoc clears.
 */
#include "pageview/print/sheetprinter.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace orv {

TPdfSheetPrinter::TPdfSheetPrinter(QString fileName, int dpi, QSizeF paperMm)
    : FFileName(std::move(fileName)), FDpi(dpi), FPaperMm(paperMm)
{
}

TPdfSheetPrinter::~TPdfSheetPrinter()
{
    // Ending the painter completes the file even when Finish was not called.
    if (FPainter.isActive())
        FPainter.end();
}

QSize TPdfSheetPrinter::PaperSize() const
{
    // With 25.4 mm to the inch, 210 x 297 mm at 300 dpi gives 2480 x 3508 pixels.
    return QSize(qRound(FPaperMm.width() * FDpi / 25.4), qRound(FPaperMm.height() * FDpi / 25.4));
}

bool TPdfSheetPrinter::BeginDoc()
{
    FAborted = false;
    if (FPainter.isActive()) {
        // The next document of one job: on the same file, a new page.
        FPrinting = true;
        return NewPage();
    }
    FWriter = std::make_unique<QPdfWriter>(FFileName);
    FWriter->setResolution(FDpi);
    FWriter->setTitle(Title);
    // Without margins the canvas starts at the paper's corner, as CanvasOrigin promises.
    FWriter->setPageLayout(QPageLayout(QPageSize(FPaperMm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    FPrinting = FPainter.begin(FWriter.get());
    FPageOpen = FPrinting;
    return FPrinting;
}

bool TPdfSheetPrinter::NewPage()
{
    if (!FPrinting)
        return false;
    if (!FPageOpen) {
        FPageOpen = true;
        return true;
    }
    return FWriter->newPage();
}

bool TPdfSheetPrinter::EndDoc()
{
    if (!FPrinting)
        return false;
    FPrinting = false;
    FPageOpen = true; // a following document starts on a new page
    return true;
}

void TPdfSheetPrinter::Abort()
{
    FPrinting = false;
    FAborted = true;
    if (FPainter.isActive())
        FPainter.end();
    // Removed only after the painter has ended, because ending it still writes to the file.
    QFile::remove(FFileName);
}

bool TPdfSheetPrinter::Finish()
{
    if (FAborted || !FPainter.isActive())
        return false;
    return FPainter.end();
}

TQtSheetPrinter::TQtSheetPrinter(const QString& printerName, int copies, int orientation)
    : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    FPrinter->setPrinterName(printerName);
    FPrinter->setCopyCount(std::max(1, copies));
    FPrinter->setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Puts the canvas origin at the paper's corner instead of the printable area's.
    FPrinter->setFullPage(true);
}

bool TQtSheetPrinter::Valid() const
{
    // QPrinter also counts a pure PDF printer as valid, so the name must be known to the system as
    // well.
    return FPrinter->isValid() && !QPrinterInfo::printerInfo(FPrinter->printerName()).isNull();
}

TQtSheetPrinter::~TQtSheetPrinter()
{
    if (FPainter.isActive())
        FPainter.end();
}

bool TQtSheetPrinter::BeginDoc()
{
    FAborted = false;
    FPrinter->setDocName(Title);
    return FPainter.begin(FPrinter.get());
}

bool TQtSheetPrinter::NewPage()
{
    return FPainter.isActive() && FPrinter->newPage();
}

bool TQtSheetPrinter::EndDoc()
{
    return FPainter.isActive() && FPainter.end();
}

void TQtSheetPrinter::Abort()
{
    FAborted = true;
    FPrinter->abort();
    if (FPainter.isActive())
        FPainter.end();
}

int TQtSheetPrinter::Dpi() const
{
    return FPrinter->resolution();
}

QSize TQtSheetPrinter::PaperSize() const
{
    return FPrinter->paperRect(QPrinter::DevicePixel).size().toSize();
}

QRect TQtSheetPrinter::PageRect() const
{
    return FPrinter->pageLayout().paintRectPixels(FPrinter->resolution());
}

int TQtSheetPrinter::NumColors() const
{
    return FPrinter->colorMode() == QPrinter::GrayScale ? 2 : -1;
}

} // namespace orv

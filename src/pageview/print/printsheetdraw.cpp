// Drawing the sheets onto a printer, with the question before a sheet
// that waits.
#include "pageview/print/printsheet.h"

#include "pageview/formulpanel.h"
#include "pageview/print/sheetprinter.h"

#include "foundation/print/pageorder.h"
#include "foundation/platform/userprompts.h"

#include <QPainter>

#include <cmath>

namespace orv {

namespace {

// Logical units are 0.1 mm, so 254 of them make an inch; rounding goes to the nearest pixel. At
// 300 dpi, 100 units give 118.11, hence 118 pixels.
int logToPx(int logical, int dpi)
{
    return int(std::lround(logical * double(dpi) / 254.0));
}

} // namespace

// Gives the question to eventProc as a message without a page, then shows it in a box; the result
// is true just for OK. The pages are named by their numbers, and a sheet that yields no numbers
// gets a fixed text instead.
bool TFormulPrinterSheet::askBeforeWaitingSheet(TLogPagesRec& s, const TDrawToPrinterEventProc& eventProc)
{
    QString pages = MakePagesString(LogPagesList, s);
    if (pages.isEmpty())
        pages = QStringLiteral("Pusta strona");
    const QString text = QStringLiteral("Oczekiwanie przed drukowaniem stron(y) %1  (lp.%2) - naciśnij OK")
                             .arg(pages)
                             .arg(s.LogNum);
    if (eventProc)
        eventProc(&s, nullptr, text);
    return AppMessageBox(text, QStringLiteral("UWAGA !"), mb::IconInformation | mb::OkCancel) == id::Ok;
}

// The caller has begun the document, and this method also leaves the last one open for the caller
// to end. BreakPrint tells afterwards whether printing was stopped, by a refused question or from
// outside.
void TFormulPrinterSheet::DrawToPrinter(TSheetPrinter& printer, TSheetPrinter* printerIC,
                                        const QVector<int>& logPages, int aliasLevel,
                                        const TDrawToPrinterEventProc& eventProc)
{
    if (!printer.Printing() || printer.Aborted() || !Data)
        return;
    BreakPrint = false;
    // A panel of its own works at the printer's resolution, so the panels on screen keep theirs
    // and only lend their scales and corrections.
    TFormulPanel work;
    work.SetDeviceMetrics(DeviceMetricsForDpi(printer.Dpi(), printer.Dpi(), false));
    work.SetAliasLevel(aliasLevel);
    work.AspectRatio = FAspect * 100;
    work.CreateFull = true;
    // Declared after work and so destroyed before it: whichever way the method is left, the data
    // is detached while the panel still exists.
    struct Release {
        TFormulPanel& w;
        ~Release() { w.SetFormulData(nullptr); }
    } release{work};
    const QPoint offset = printer.CanvasOrigin();
    TLogPagesRec* previous = nullptr;
    bool firstSheet = true;
    for (const int logNum : logPages) {
        TLogPagesRec* s = sheet(logNum);
        if (!s)
            continue;
        // The first drawn sheet uses the document the caller began. Numbers without a sheet are
        // skipped above and so cause no page feed.
        if (!firstSheet) {
            // The question about a waiting sheet comes after it is drawn but before EndDoc closes
            // its document. If the next sheet waits too, this one change of document serves both.
            if (!BreakPrint && previous && previous->Wait) {
                if (!askBeforeWaitingSheet(*previous, eventProc)) {
                    BreakPrint = true;
                    break;
                }
                printer.EndDoc();
                printer.BeginDoc();
            } else if (s->Wait) {
                printer.EndDoc();
                printer.BeginDoc();
            } else {
                printer.NewPage();
            }
        }
        firstSheet = false;
        if (eventProc)
            eventProc(s, nullptr, QString());
        // Pending actions change scales and positions, so they must be done before the pages are
        // read below.
        ApplyLogPageActions(s->LogNum);
        CalcPagesPosition(false, s->LogNum);
        previous = s;
        for (const int id : std::as_const(s->IdPages)) {
            TPagesRec* p = LogPagesList.PagesList().GetItemsById(id);
            if (!p || !p->Panel())
                continue;
            if (eventProc)
                eventProc(s, p, QString());
            // Blank pages are still reported to eventProc, but nothing is drawn for them.
            if (std::find(FBlankIds.begin(), FBlankIds.end(), id) != FBlankIds.end())
                continue;
            TFormulPanel& screen = *p->Panel();
            const int angle = int(std::lround(p->Angle())) % 360;
            // The work panel draws the page unturned and the painter rotates it, so for a quarter
            // turn the screen panel's scales change places: X 80 and Y 100 at 90 degrees become X
            // 100 and Y 80.
            const bool across = angle == 90 || angle == 270;
            work.SetFormulData(Data);
            work.SetActivePage(p->Num);
            work.SetScaleXY(across ? screen.ScaleY() : screen.ScaleX(), across ? screen.ScaleX() : screen.ScaleY());
            work.UpdatePage();
            work.PreparePage();
            work.UpdateLayerVisible(FActLayers.get());
            work.SetCorrectElementList(screen.CorrectElementList());
            QPainter* canvas = printer.Canvas();
            // BreakPrint is public, so eventProc may have set it for this page; it is checked
            // before anything is painted.
            if (!canvas || BreakPrint || printer.Aborted())
                break;
            // Only the vertical position is stretched, before it becomes pixels: y 1000 with
            // FAspect 1.02 is 1020, which is 1205 pixels at 300 dpi. The canvas origin is then
            // taken off both axes.
            const QPoint at(logToPx(p->PositionLog.x(), printer.Dpi()) - offset.x(),
                            logToPx(int(std::lround(p->PositionLog.y() * FAspect)), printer.Dpi()) - offset.y());
            QPainter* info = printerIC ? printerIC->InfoCanvas() : nullptr;
            for (QPainter* target : {info, canvas}) {
                if (!target)
                    continue;
                target->save();
                target->translate(at);
                if (p->Angle() != 0) {
                    int w = work.Width0() + 1, h = work.Height0() + 1;
                    TXForm xf;
                    RotationTransform(w, h, p->Angle(), xf);
                    // Combining puts the rotation in front of the translation: the page turns in
                    // its own coordinates and is then moved to its place.
                    target->setTransform(QTransform(xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy), true);
                }
                work.PaintPage(*target);
                target->restore();
            }
            if (BreakPrint)
                break;
        }
        if (BreakPrint)
            break;
    }
    // The last sheet has no follower to trigger its question in the loop, so it is asked here.
    if (!BreakPrint && previous && previous->Wait && !askBeforeWaitingSheet(*previous, eventProc))
        BreakPrint = true;
}

} // namespace orv

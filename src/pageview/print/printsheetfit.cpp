// Fitting a sheet's pages to the printable area, moving them to its
// edges and arranging them in rows or columns.
#include "pageview/print/printsheet.h"

#include "pageview/formulpanel.h"

namespace orv {

// Moves the sheet's pages by one common distance, which keeps their arrangement. NoCalcPanelPos is
// set along with the new position, before the unforced CalcPagesPosition runs.
void TFormulPrinterSheet::shiftSheet(TLogPagesRec& s, int dx, int dy)
{
    for (const int id : std::as_const(s.IdPages))
        if (TPagesRec* p = LogPagesList.PagesList().GetItemsById(id)) {
            p->PositionLog += QPoint(dx, dy);
            p->NoCalcPanelPos = true;
        }
    CalcPagesPosition(false, s.LogNum);
}

// The distance is the margin's left less that of the pages' union: 50 against 120 moves the pages
// by -70. Deleting the action keeps ApplyLogPageActions from repeating the move.
void TFormulPrinterSheet::MovetoLeftMarg(int logNum)
{
    if (TLogPagesRec* s = sheet(logNum)) {
        shiftSheet(*s, SheetMargRectLog().left() - LogPageRect(s->LogNum).left(), 0);
        s->DelAction(lpa_ToLeftMarg);
    }
}

void TFormulPrinterSheet::MoveToRightMarg(int logNum)
{
    if (TLogPagesRec* s = sheet(logNum)) {
        // QRect::right() is left + width - 1 on both sides, so the one cancels out in the
        // difference.
        shiftSheet(*s, SheetMargRectLog().right() - LogPageRect(s->LogNum).right(), 0);
        s->DelAction(lpa_ToRightMarg);
    }
}

void TFormulPrinterSheet::MoveToTopMarg(int logNum)
{
    if (TLogPagesRec* s = sheet(logNum)) {
        shiftSheet(*s, 0, SheetMargRectLog().top() - LogPageRect(s->LogNum).top());
        s->DelAction(lpa_ToTopMarg);
    }
}

// Brings the sheet back to 100% before measuring, because the fits compute absolute percentages.
// Pages 2500 wide on an area of 2000 need 80; measured while already at 80 they would seem to need
// 100, and the fit would be lost.
void TFormulPrinterSheet::startFit(TLogPagesRec& s, QRect& g)
{
    s.Scale = s.ScaleHeight = 100;
    updatePanelsScale(s, 100, 100, true);
    g = LogPageRect(s.LogNum);
}

// Applies the scales just stored in the sheet and measures again, since the old g no longer
// matches the pages.
void TFormulPrinterSheet::refit(TLogPagesRec& s, QRect& g)
{
    updatePanelsScale(s, s.Scale, s.ScaleHeight, true);
    g = LogPageRect(s.LogNum);
}

// Frame shared by the four fits: reset and measure, let scale choose the percentages, then move.
// The callback must leave g up to date through refit, because the shift is computed from it. An
// axis not chosen keeps its place.
void TFormulPrinterSheet::fitSheet(int logNum, TLogPagesAction done, bool alongX, bool alongY, const TFitScale& scale)
{
    TLogPagesRec* s = sheet(logNum);
    if (!s)
        return;
    QRect g;
    startFit(*s, g);
    const QRect m = SheetMargRectLog();
    scale(*s, g, m);
    shiftSheet(*s, alongX ? m.left() - g.left() : 0, alongY ? m.top() - g.top() : 0);
    s->DelAction(done);
}

void TFormulPrinterSheet::AdjustWidth(int logNum)
{
    fitSheet(logNum, lpa_AdjWidth, true, false, [this](TLogPagesRec& s, QRect& g, const QRect& m) {
        // A sheet without placed pages has an empty union; the check avoids dividing by zero and
        // leaves the scale at 100.
        if (g.width() > 0) {
            s.Scale = double(m.width()) / g.width() * 100;
            refit(s, g);
        }
    });
}

// Sets Scale, as the width fit does, but from the height; ScaleHeight stays at the 100 given by
// startFit.
void TFormulPrinterSheet::AdjustHeight(int logNum)
{
    fitSheet(logNum, lpa_AdjHeight, false, true, [this](TLogPagesRec& s, QRect& g, const QRect& m) {
        if (g.height() > 0) {
            s.Scale = double(m.height()) / g.height() * 100;
            refit(s, g);
        }
    });
}

// Fits the width first, then stretches the height alone. With an area of 2000 x 2900 and pages of
// 2500 x 3200, Scale becomes 80 and the height 2560, so ScaleHeight becomes about 113.3. The
// height must be the one measured after the first refit.
void TFormulPrinterSheet::AdjustWidthHeight(int logNum)
{
    fitSheet(logNum, lpa_AdjWH, true, true, [this](TLogPagesRec& s, QRect& g, const QRect& m) {
        if (g.width() > 0) {
            s.Scale = double(m.width()) / g.width() * 100;
            refit(s, g);
        }
        if (g.height() > 0) {
            s.ScaleHeight = double(m.height()) / g.height() * 100;
            refit(s, g);
        }
    });
}

void TFormulPrinterSheet::AdjustWidthOrHeight(int logNum)
{
    fitSheet(logNum, lpa_AdjWOrH, true, true, [this](TLogPagesRec& s, QRect& g, const QRect& m) {
        if (g.width() > 0 && g.height() > 0) {
            const double h = double(m.height()) / g.height(), w = double(m.width()) / g.width();
            // The smaller ratio wins, so the pages fit both ways: 2000/2500 = 0.8 against
            // 2900/3200 = 0.91 gives 80.
            s.Scale = (h >= w ? w : h) * 100;
            refit(s, g);
        }
    });
}

// Lays the pages out at 100% with a forced calculation, then puts the sheet's own scales back and
// lets the positions follow them. ArrangePages belongs to the widget, not to the sheet, so the
// choice stays set after the call.
void TFormulPrinterSheet::arrange(int logNum, TArrangePages how)
{
    TLogPagesRec* s = sheet(logNum);
    if (!s)
        return;
    const double scale = s->Scale, scaleHeight = s->ScaleHeight;
    ArrangePages = how;
    updatePanelsScale(*s, 100, 100, false);
    CalcPagesPosition(true, s->LogNum);
    s->Scale = scale;
    s->ScaleHeight = scaleHeight;
    updatePanelsScale(*s, scale, scaleHeight, true);
    s->DelAction(lpa_LeftToRight);
    s->DelAction(lpa_UpToDown);
}

void TFormulPrinterSheet::ArrangeLeftToRight(int logNum)
{
    arrange(logNum, ap_LeftToRight);
}

void TFormulPrinterSheet::ArrangeTopToDown(int logNum)
{
    arrange(logNum, ap_TopToBottom);
}

// Arranging comes first because it places the pages anew and would undo a move to a margin. The
// methods called delete their own actions, so a second call does not repeat them. Where both
// arrangements are set, left to right wins and arrange clears both.
void TFormulPrinterSheet::ApplyLogPageActions(int logNum)
{
    TLogPagesRec* s = sheet(logNum);
    if (!s)
        return;
    // A logNum of 0 stands for the current sheet; from here on its real number is used.
    const int n = s->LogNum;
    if (s->Has(lpa_LeftToRight))
        ArrangeLeftToRight(n);
    else if (s->Has(lpa_UpToDown))
        ArrangeTopToDown(n);
    if (s->Has(lpa_ToTopMarg))
        MoveToTopMarg(n);
    if (s->Has(lpa_ToLeftMarg))
        MovetoLeftMarg(n);
    else if (s->Has(lpa_ToRightMarg))
        MoveToRightMarg(n);
    if (s->Has(lpa_AdjWidth))
        AdjustWidth(n);
    if (s->Has(lpa_AdjHeight))
        AdjustHeight(n);
    if (s->Has(lpa_AdjWH))
        AdjustWidthHeight(n);
    if (s->Has(lpa_AdjWOrH))
        AdjustWidthOrHeight(n);
}

} // namespace orv

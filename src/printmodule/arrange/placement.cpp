/*
 * Computes the scale, angle and pixel bounds of each page panel on one sheet. PlacePagesOnSheet
 * works in rounds: it places the panels, measures the block they form together, and repeats with
 * another scale when the block has to be fitted. Offsets, margins and area are in design units,
 * while the collected rectangles are in device pixels at the zoom, with Scaler converting between
 * them. Nothing is written to the panels' bounds until the last round has settled scale and shift.
 * A negative scale is a request to fit, not a size, and must be resolved before it reaches a
 * panel.
 */
#include "printmodule/arrange/placement.h"

#include "foundation/text/textutils.h"

#include <cmath>

namespace orv::print {

TScaleXY ScaleOfMethod(TPageScaleMethod method, TScaleXY stored)
{
    // -1 asks to fit an axis on its own, -2 to fit it while keeping the proportions. The stored
    // scale matters for psm_scale alone, and each axis falls back separately: {0, 50} gives {100,
    // 50}.
    switch (method) {
    case psm_scale:
        return {stored.scaleX > 0 ? stored.scaleX : 100, stored.scaleY > 0 ? stored.scaleY : 100};
    case psm_Justify:
        return {-1, -1};
    case psm_ProportionalJustify:
        return {-2, -2};
    default:
        return {100, 100};
    }
}

bool IsDataLayerOnly(const QString& visibleLayersSymbols)
{
    const QStringList items = SplitCommaText(visibleLayersSymbols);
    return items.size() == 1 && items.front().compare(QStringLiteral("dt"), Qt::CaseInsensitive) == 0;
}

namespace {

void combine(TScaleXY method, double& fx, double& fy)
{
    // Keeping proportions takes the smaller factor, so that both axes fit: 120 and 80 become 80
    // and 80. If one axis alone asks for it, that axis follows the other.
    if (method.scaleX == -2 && method.scaleY == -2)
        fx = fy = std::min(fx, fy);
    else if (method.scaleX == -2)
        fy = fx;
    else if (method.scaleY == -2)
        fx = fy;
}

int truncScaled(int v, double scale) { return int(std::trunc(v * scale / 100.0)); }

} // namespace

void PlacePagesOnSheet(TSheetPlacement& in)
{
    // Without an arrangement the panels keep the bounds they had.
    if (!in.Setup)
        return;
    const TPagesSetup& ps = *in.Setup;
    const int sheet = in.SheetIndex;
    const TPrinterMargins& g = in.Margins;
    const int areaW = g.sheetAreaW, areaH = g.sheetAreaH;
    auto pix = [&](int x, int y) { return in.Scaler.LogToPix(QPoint(x, y)); };
    auto design = [&](int x, int y) { return in.Scaler.PixToLog(QPoint(x, y)); };
    const bool dual = in.DualPagesMode;
    const int L = ps.LargePageAngle(sheet);
    TPageScaleMethod M = ps.PageScaleMethod(sheet);
    TScaleXY S = ScaleOfMethod(M, ps.LargePageScale(sheet));
    const QPoint correct0 = ps.PagePosCorrect(sheet, 0);

    // The offset of slot k in design units.
    auto off = [&](int k) {
        const QPoint pos = ps.PagePos(sheet, k), cor = ps.PagePosCorrect(sheet, k);
        if (k == 0 || !dual)
            return pos + cor;
        // A fixed scale shrinks the distance between pages but not the correction: 10000 at 50 %
        // gives 5000 plus the correction. When fitting, the position stays unscaled here because
        // the second pass scales the whole offset. M is read by reference, so a switch to fitting
        // takes effect at once.
        if (M == psm_auto || M == psm_orginal || M == psm_scale) {
            const TScaleXY s = ScaleOfMethod(M, ps.LargePageScale(sheet));
            return QPoint(truncScaled(pos.x(), s.scaleX), truncScaled(pos.y(), s.scaleY)) + cor;
        }
        return pos + cor;
    };

    const size_t n = in.Panels.size();
    std::vector<QRect> kept(n);
    std::vector<bool> placed(n, false);
    bool fitting = false;
    int pass = 0;
    int SX = 0, SY = 0;
    // Three rounds are the longest path: an automatic dual sheet proves too large at 100 %, is
    // measured for fitting, then is placed at the fitted scale.
    for (int round = 0; round < 4; ++round) {
        std::fill(placed.begin(), placed.end(), false);
        int prevSlot = -1;
        for (size_t i = 0; i < n; ++i) {
            TAFI2PagePanel* panel = in.Panels[i];
            if (!panel || !panel->HasPageDef())
                continue;
            // In dual mode the slot comes from PageNum, which must be set beforehand; otherwise
            // the position in Panels is the slot, so null entries still hold their place.
            const int slot = dual ? panel->PageNum - 1 : int(i);
            const int a = ps.PageAngle(sheet, slot);
            panel->RotateAngle = a + L;
            if (S.scaleX > 0 && S.scaleY > 0) {
                panel->ScaleX = S.scaleX * in.ZoomX / 100;
                panel->ScaleY = S.scaleY * in.ZoomY / 100;
            } else {
                fitting = true;
                // A dual block is fitted as a whole, so this pass shows it at the plain zoom just
                // to measure it.
                if (dual) {
                    panel->ScaleX = in.ZoomX;
                    panel->ScaleY = in.ZoomY;
                } else {
                    const QRect r100 = panel->GetWindowRect(100, 100);
                    double fx = S.scaleX, fy = S.scaleY;
                    // Fits the page to 99 % of the area. For an area 20000 wide that is 19800, and
                    // the offset of areaW / 200 = 100 used below leaves the remaining 200 evenly
                    // on both sides.
                    if (S.scaleX < 0)
                        fx = pix(areaW - areaW / 100, 0).x() / double(std::max(1, r100.width())) * 100;
                    if (S.scaleY < 0)
                        fy = pix(0, areaH - areaH / 100).y() / double(std::max(1, r100.height())) * 100;
                    combine(S, fx, fy);
                    panel->ScaleX = fx;
                    panel->ScaleY = fy;
                }
            }
            QRect R = panel->GetWindowRect(panel->ScaleX, panel->ScaleY);
            if (!dual) {
                QPoint xy = off(int(i));
                if (S.scaleX < 0)
                    xy.setX(g.LeftMarg + areaW / 200);
                if (S.scaleY < 0)
                    xy.setY(g.TopMarg + areaH / 200);
                // Fitting replaced the stored offset together with its correction, so the
                // correction of slot 0 is added back.
                if (fitting)
                    xy += correct0;
                R.translate(in.Origin + pix(xy.x(), xy.y()));
            } else {
                // A later slot is placed relative to the slot before it: offsets (1000,1000) and
                // (14800,0) put slot 1 at (15800,1000). When fitting, the first panel is the zero
                // point, and margins and correction come in the second pass.
                QPoint xy = (i == 0 && fitting) ? QPoint(0, 0) : off(slot);
                if (i > 0 && !fitting && prevSlot >= 0)
                    xy += off(prevSlot);
                if (a != 0 && L != 0) {
                    // The remainder keeps its sign in C++, so angles, in tenths of a degree, are
                    // first brought into 0 to 3599: -900 becomes 2700.
                    switch (((L % 3600) + 3600) % 3600) {
                    case 900: R.translate(0, -R.bottom()); break;
                    case 1800: R.translate(-R.right(), -R.bottom()); break;
                    case 2700: R.translate(-R.right(), 0); break;
                    default: break;
                    }
                }
                if (L != 0)
                    xy = afi2::RotatePoint(xy, QPoint(0, 0), L);
                if (pass == 1)
                    xy = QPoint(truncScaled(xy.x(), S.scaleX), truncScaled(xy.y(), S.scaleY)) +
                         QPoint(g.LeftMarg + correct0.x() + SX, g.TopMarg + correct0.y() + SY);
                R.translate(pix(xy.x(), xy.y()));
                if (L == 0)
                    R.translate(in.Origin);
            }
            kept[i] = R;
            placed[i] = true;
            prevSlot = slot;
        }
        QRect U;
        for (size_t i = 0; i < n; ++i)
            if (placed[i])
                U = U.isNull() ? kept[i] : U.united(kept[i]);
        // Turning moves the block away from its corner, so its top left is put back on the
        // intended point, which also adds Origin, left out above for turned sheets. The measuring
        // pass skips this, as it needs only the size.
        if (dual && L != 0 && !(fitting && pass == 0) && !U.isNull()) {
            const QPoint q = fitting ? QPoint(g.LeftMarg + correct0.x() + SX, g.TopMarg + correct0.y() + SY) : off(0);
            const QPoint d = in.Origin + pix(q.x(), q.y()) - U.topLeft();
            for (size_t i = 0; i < n; ++i)
                if (placed[i])
                    kept[i].translate(d);
            U.translate(d);
        }
        if (dual && (S.scaleX < 0 || S.scaleY < 0) && pass == 0) {
            // The block is measured in design units and gives the scale for the next round: an
            // area 28000 wide and a block of 30000 give 27720 / 30000 * 100 = 92.4. An empty
            // extent gives 0 instead of a division by zero.
            const int W = U.isNull() ? 0 : design(U.width() - 1, 0).x();
            const int H = U.isNull() ? 0 : design(0, U.height() - 1).y();
            double fx = S.scaleX, fy = S.scaleY;
            if (S.scaleX < 0) {
                fx = W ? double(areaW - areaW / 100) / W * 100 : 0;
                SX = areaW / 200;
            }
            if (S.scaleY < 0) {
                fy = H ? double(areaH - areaH / 100) / H * 100 : 0;
                SY = areaH / 200;
            }
            combine(S, fx, fy);
            S = {fx, fy};
            ++pass;
            continue;
        }
        // The fitted pass has already put these gaps into the rectangles. Left in place, they
        // would be added a second time at the end, as pixels.
        SX = SY = 0;
        if (!fitting && M == psm_auto && !in.DataLayerOnly && !U.isNull()) {
            const QPoint wh = design(U.width(), U.height());
            const int W = wh.x(), H = wh.y();
            // Rounding to device pixels may make a page exactly as large as
            // the area measure one pixel more: that page still fits.
            const QPoint pixel = design(1, 1);
            if (W > areaW + pixel.x() || H > areaH + pixel.y()) {
                S = {-2, -2};
                M = psm_ProportionalJustify;
                continue;
            }
            const QPoint p = design(U.left() - in.Origin.x(), U.top() - in.Origin.y());
            int px = p.x(), py = p.y();
            // A block with no room for the 1 mm on both sides of an axis (a
            // page as large as the whole sheet of a PDF) keeps its place on
            // that axis: moving it would push its far edge off the paper.
            const bool roomX = W + 200 <= areaW, roomY = H + 200 <= areaH;
            // Keeps 1 mm inside the right margin. With sheetWidth 21000, RightMarg 500, px 1000
            // and W 19600, the edge plus 100 is 20700 against 20500, so SX becomes -200.
            if (roomX && g.sheetWidth - g.RightMarg < px + W + 100)
                SX = g.sheetWidth - g.RightMarg - px - W - 100;
            if (roomY && g.sheetHeight - g.BottomMarg < py + H + 100)
                SY = g.sheetHeight - g.BottomMarg - py - H - 100;
            px += SX;
            py += SY;
            // Checked after the right side, so the left margin wins. px already contains SX, hence
            // SX is added back to get the shift from the original place.
            if (roomX && px - 100 < g.LeftMarg)
                SX = g.LeftMarg + SX - px + 100;
            if (roomY && py - 100 < g.TopMarg)
                SY = g.TopMarg + SY - py + 100;
            if (SX != 0 || SY != 0) {
                // From here the shift is in device pixels, like the rectangles it is added to.
                const QPoint d = pix(SX, SY);
                SX = d.x();
                SY = d.y();
                if (in.PixelPush) {
                    SX += SX > 0 ? 1 : -1;
                    SY += SY > 0 ? 1 : -1;
                }
            }
        }
        break;
    }
    // Simulating panels took part in the measuring, so an empty slot keeps its room on the sheet,
    // but they are hidden here. Panels that were not placed are left untouched.
    for (size_t i = 0; i < n; ++i) {
        if (!placed[i])
            continue;
        TAFI2PagePanel* panel = in.Panels[i];
        panel->SetBounds(kept[i].left() + SX, kept[i].top() + SY, kept[i].width(), kept[i].height());
        panel->Visible = !panel->Simulating();
    }
}

} // namespace orv::print

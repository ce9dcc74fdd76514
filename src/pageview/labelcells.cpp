// One character per cell of a comb box.
#include "pageview/labeltext.h"

#include <algorithm>
#include <cmath>

namespace orv {

void DrawTextInCells(TLabelCanvas& canvas, const QString& text, QRect rect, int cells, int flags) {
    const int esc = canvas.Font().Escapement;
    int b = 0;
    if (esc == 0 || esc == 1800)
        b = std::abs(rect.width()) + 1;
    else if (esc == 900 || esc == 2700)
        b = std::abs(rect.height()) + 1;
    // The step keeps its fraction while the cell is whole: 100 pixels over 7 cells gives 14.29 and
    // 14. Cells start at 0, 14, 29, 43, so rounding errors do not add up along the row.
    const double step = cells > 0 ? double(b) / cells : 0;
    const int c = cells > 0 ? b / cells : 0;
    // When a W does not fit the cell, the font is narrowed to half the cell width, and it stays
    // set on the canvas afterwards.
    if (c < canvas.CharWidth(u'W')) {
        TLogFont f = canvas.Font();
        f.Width = std::max(1, c / 2);
        canvas.SetFont(f);
    }
    QString t = text;
    if (flags & DT_RIGHT) {
        if (t.size() < cells)
            t = QString(cells - t.size(), u' ') + t;
    } else if (flags & DT_CENTER) {
        // Blanks go in front first, then behind, in turn: "AB" in 5 cells gets two before and one
        // after.
        bool front = true;
        while (t.size() < cells) {
            t = front ? u' ' + t : t + u' ';
            front = !front;
        }
    }
    double x = esc == 1800 || esc == 2700 ? rect.right() : rect.left();
    double y = esc == 900 ? rect.bottom() : rect.top();
    // Characters beyond the last cell are not drawn.
    const int n = std::min(cells, int(t.size()));
    for (int i = 0; i < n; ++i) {
        const int ix = int(std::lround(x)), iy = int(std::lround(y));
        QRect cell;
        switch (esc) {
        case 900: cell = QRect(ix, iy - c, rect.width(), c); break;
        case 1800: cell = QRect(ix - c, iy, c, rect.height()); break;
        case 2700: cell = QRect(rect.left(), iy, rect.width(), c); break;
        default: cell = QRect(ix, iy, c, rect.height()); break;
        }
        canvas.DrawCharCentred(t[i], cell);
        switch (esc) {
        case 900: y -= step; break;
        case 1800: x -= step; break;
        case 2700: y += step; break;
        default: x += step; break;
        }
    }
}

} // namespace orv

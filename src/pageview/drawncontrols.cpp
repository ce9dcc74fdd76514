/*
 * Paints the shapes, lines and pictures of a page, each placed by its own BoundsRect. Shapes and
 * lines get their pen from penOf and their Qt colours from ColorOf. Both save and restore the
 * painter, so the pen, brush and hints of one element do not reach the next.
 */
#include "pageview/drawncontrols.h"

#include <QPainter>

#include <algorithm>

namespace orv {

QColor ColorOf(TColor c) {
    if (c == clNone)
        return QColor(Qt::transparent);
    if (c < 0) // a system colour: the window colours of a form page
        return (c & 0xFF) == 5 ? QColor(Qt::white) : QColor(Qt::black);
    // The low byte is red and the third is blue: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

namespace {

QPen penOf(TColor color, TPenStyle style, int width, bool dashed) {
    if (style == TPenStyle::psClear || color == clNone)
        return QPen(Qt::NoPen);
    QPen pen(ColorOf(color));
    // Qt treats width 0 as a one-pixel pen that ignores scaling, so the width is at least 1.
    pen.setWidth(std::max(1, width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (dashed)
        pen.setStyle(Qt::DashLine);
    else if (style == TPenStyle::psDot)
        pen.setStyle(Qt::DotLine);
    return pen;
}

} // namespace

void TFormulShape::Paint(QPainter& p) {
    const QRect b = BoundsRect();
    if (b.width() <= 0 || b.height() <= 0)
        return;
    const QPen pen = penOf(PenColor, PenStyle, PenWidth, PenDashed);
    // With pen width 1, bounds of 10 by 10 at the origin give a rectangle from 0.5 to 9.5, whose
    // stroke covers exactly 0 to 10.
    const int w = pen.style() == Qt::NoPen ? 0 : pen.width();
    // the pen lies inside the bounds, as the platform's shape draws it
    QRectF r(b.left() + w / 2.0, b.top() + w / 2.0, b.width() - w, b.height() - w);
    if (pen.style() == Qt::NoPen)
        r = QRectF(b);
    // The shorter side is used, centred: without a pen, 30 by 20 becomes 20 by 20, set in 5 from
    // the left.
    if (Shape == TShapeType::stSquare || Shape == TShapeType::stRoundSquare || Shape == TShapeType::stCircle) {
        const double s = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, Shape == TShapeType::stEllipse || Shape == TShapeType::stCircle);
    p.setPen(pen);
    if (BrushStyle == TBrushStyle::bsClear || BrushColor == clNone)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(ColorOf(BrushColor));
    switch (Shape) {
    case TShapeType::stEllipse:
    case TShapeType::stCircle: p.drawEllipse(r); break;
    case TShapeType::stRoundRect:
    case TShapeType::stRoundSquare: {
        // The corner radius is an eighth of the shorter side: 40 gives c = 10 and a radius of 5.
        const double c = std::min(r.width(), r.height()) / 4;
        p.drawRoundedRect(r, c / 2, c / 2);
        break;
    }
    default:
        if (pen.style() == Qt::NoPen)
            p.fillRect(b, p.brush());
        else
            p.drawRect(r);
    }
    p.restore();
}

void TAdvLine::Paint(QPainter& p) {
    const QRect b = BoundsRect();
    const QPen pen = penOf(Color, PenStyle, PenWidth, false);
    if (pen.style() == Qt::NoPen)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = pen.width();
    if (b.height() <= w || b.width() <= w) {
        // horizontal or vertical: a filled bar of the pen's width
        p.fillRect(b, ColorOf(Color));
    } else {
        p.setPen(pen);
        // QRect::right() is left + width - 1, hence the + 1 to reach the true edge. For left 0,
        // width 10 and pen 2 the line runs from x = 1 to x = 9.
        const double h = w / 2.0;
        if (Odbicie)
            p.drawLine(QPointF(b.left() + h, b.bottom() + 1 - h), QPointF(b.right() + 1 - h, b.top() + h));
        else
            p.drawLine(QPointF(b.left() + h, b.top() + h), QPointF(b.right() + 1 - h, b.bottom() + 1 - h));
    }
    p.restore();
}

void TFormulImage::Paint(QPainter& p) {
    if (!Picture.isNull())
        p.drawImage(BoundsRect(), Picture);
}

} // namespace orv

/*
 * Paints 16 by 16 pixel pictures in code, on transparent ground, so no image files are needed.
 * SetupStateIcon makes a new icon at each call, while THelpIcon paints once when constructed and
 * then acts as a plain label holding its hint as the tooltip.
 */
#include "printmodule_ui/frameicons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace orv::print {

QIcon SetupStateIcon(bool changed)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (changed) {
        p.setBrush(QColor(255, 139, 70));
        p.setPen(QPen(QColor(160, 70, 20), 1));
        // A pencil lying from bottom left to top right.
        QPainterPath pencil;
        pencil.moveTo(2, 14);
        pencil.lineTo(3, 10);
        pencil.lineTo(11, 2);
        pencil.lineTo(14, 5);
        pencil.lineTo(6, 13);
        pencil.closeSubpath();
        p.drawPath(pencil);
        // Cuts the tip at (2, 14) off from the shaft.
        p.drawLine(QPointF(3, 10), QPointF(6, 13));
    } else {
        p.setBrush(QColor(60, 170, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    }
    return QIcon(pm);
}

THelpIcon::THelpIcon(const QString& hint, QWidget* parent) : QLabel(parent)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 100, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QFont f = p.font();
    f.setBold(true);
    // A size in pixels, not points, keeps the mark inside the 14-pixel disc at any screen
    // resolution.
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
    // Painting must end before the label takes the pixmap.
    p.end();
    setPixmap(pm);
    setToolTip(hint);
    setCursor(Qt::WhatsThisCursor);
    setFixedSize(16, 16);
}

void THelpIcon::mousePressEvent(QMouseEvent* e)
{
    // Shows the hint at once, without the hovering delay.
    QToolTip::showText(e->globalPosition().toPoint(), toolTip(), this);
}

} // namespace orv::print

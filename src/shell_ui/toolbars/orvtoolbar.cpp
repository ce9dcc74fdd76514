/*
 * Turns a left-button press near the bar's right or bottom edge into a resize drag. The press
 * records which edges were hit, the global pointer position and the starting size; moves compute
 * the new size from that record, and the release ends the drag. Events outside a drag are passed
 * on to QToolBar, and while the bar sits in a main window's area, hovering also sets the cursor.
 */
#include "shell_ui/toolbars/orvtoolbar.h"

#include <QMainWindow>
#include <QMouseEvent>

namespace orv {

TORVToolBar::TORVToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent)
{
    // Without tracking, Qt reports moves only while a button is held, and the resize cursor could
    // not appear on hover.
    setMouseTracking(true);
}

void TORVToolBar::SetMouseSize(bool on)
{
    m_mouseSize = on;
    // Once sizing() is false, mouseMoveEvent no longer touches the cursor, so a resize shape left
    // from hovering is cleared here.
    if (!on)
        unsetCursor();
}

void TORVToolBar::SetUserWidth(int width)
{
    m_userWidth = qMax(width, 0);
    if (m_userWidth > 0) {
        setFixedWidth(m_userWidth);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

bool TORVToolBar::sizing() const
{
    // Only where it sits in its window's tool-bar area, not floating.
    return m_mouseSize && !isFloating() && qobject_cast<QMainWindow*>(parentWidget());
}

bool TORVToolBar::inRightZone(const QPoint& p) const
{
    // A bar 200 wide is caught at x from 197 to 202.
    return p.x() >= width() - 3 && p.x() <= width() + 2;
}

bool TORVToolBar::inBottomZone(const QPoint& p) const
{
    return MouseHeightSize && p.y() >= height() - 2 && p.y() <= height() + 2;
}

void TORVToolBar::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (sizing() && e->button() == Qt::LeftButton && (inRightZone(p) || inBottomZone(p))) {
        IsMouseDownRight = inRightZone(p);
        IsMouseDownBottom = inBottomZone(p);
        MouseDownPoint = e->globalPosition().toPoint();
        OrgWidth = width();
        OrgHeight = height();
        grabMouse();
        e->accept();
        return;
    }
    QToolBar::mousePressEvent(e);
}

void TORVToolBar::mouseMoveEvent(QMouseEvent* e)
{
    if (IsMouseDownRight || IsMouseDownBottom) {
        const QPoint g = e->globalPosition().toPoint();
        // Measured from the press, so rounding never adds up: a 200 wide bar pressed at x 500 and
        // dragged to 450 becomes 150, and 8 is the floor.
        if (IsMouseDownRight)
            SetUserWidth(qMax(g.x() + OrgWidth - MouseDownPoint.x(), 8));
        if (IsMouseDownBottom)
            setFixedHeight(qMax(g.y() + OrgHeight - MouseDownPoint.y(), 8));
        e->accept();
        return;
    }
    if (sizing()) {
        const QPoint p = e->position().toPoint();
        const bool right = inRightZone(p);
        const bool bottom = inBottomZone(p);
        if (right && bottom)
            setCursor(Qt::SizeFDiagCursor);
        else if (right)
            setCursor(Qt::SizeHorCursor);
        else if (bottom)
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
    }
    QToolBar::mouseMoveEvent(e);
}

void TORVToolBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (IsMouseDownRight || IsMouseDownBottom) {
        IsMouseDownRight = IsMouseDownBottom = false;
        releaseMouse();
        e->accept();
        return;
    }
    QToolBar::mouseReleaseEvent(e);
}

} // namespace orv

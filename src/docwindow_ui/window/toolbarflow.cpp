/*
 * Arranges items in rows from left to right, starting a new row when the next one would not fit.
 * place() does all the arranging: setGeometry() has it move the items, while a call with apply off
 * only measures the height. Both use the same steps, so the measured height matches the layout.
 * Empty items take no room.
 */
#include "docwindow_ui/window/toolbarflow.h"

#include <QWidget>

#include <algorithm>

namespace orv {

TToolBarFlow::TToolBarFlow(QWidget* parent, int spacing) : QLayout(parent) { setSpacing(spacing); }

// The layout owns its items, and QLayout does not delete them for a subclass.
TToolBarFlow::~TToolBarFlow()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TToolBarFlow::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* TToolBarFlow::takeAt(int i) { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }

QSize TToolBarFlow::minimumSize() const
{
    // The widest bar whole; the rows come from the height for the width.
    QSize s;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            s = s.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TToolBarFlow::sizeHint() const
{
    int w = 0, h = 0;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) {
            w += item->sizeHint().width() + spacing();
            h = std::max(h, item->sizeHint().height());
        }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

void TToolBarFlow::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    place(r, true);
}

int TToolBarFlow::place(const QRect& r, bool apply) const
{
    const QRect area = r.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        // The first item of a row stays even if it is too wide, so no row is left empty. right()
        // is the last pixel inside, hence the 1: in an area 100 wide from 0, an item 48 wide at 52
        // still fits.
        if (x > area.x() && x + s.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + spacing();
        rowHeight = std::max(rowHeight, s.height());
    }
    return y + rowHeight - r.y() + contentsMargins().bottom();
}

} // namespace orv

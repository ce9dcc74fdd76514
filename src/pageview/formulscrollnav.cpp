// Finding pages and boxes in the scroll box, going to them, control
// frames, scrolling and panning with the mouse.
#include "pageview/formulscrollbox.h"

#include "formmodel/layout/scaler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace orv {

TFormulPanel* TFormulScrollBox::PanelByPage(int page) const {
    for (TFormulPanel* p : m_panels)
        if (p->ActivePage() == page)
            return p;
    return nullptr;
}

// Takes a point in viewport coordinates. The exact pass comes first, so a page under the point
// wins over an earlier neighbour whose widened rectangle also covers it; only a point between
// pages falls to the tolerance. Returns null when nothing is near enough.
TFormulPanel* TFormulScrollBox::PanelByPoint(QPoint pt, int dx, int dy) const {
    for (TFormulPanel* p : m_panels)
        if (p->geometry().contains(pt))
            return p;
    for (TFormulPanel* p : m_panels)
        if (p->geometry().adjusted(-dx, -dy, dx, dy).contains(pt))
            return p;
    return nullptr;
}

TFormulField* TFormulScrollBox::FieldByPoint(QPoint pt, int dx, int dy, bool withReadOnly) const {
    TFormulPanel* p = PanelByPoint(pt, 0, 0);
    // The point is moved into the panel's own coordinates. The tolerance applies to the boxes
    // only, as the page itself must contain the point.
    return p ? p->FieldByPoint(pt - p->pos(), dx, dy, withReadOnly) : nullptr;
}

int TFormulScrollBox::ActivePage() const {
    const int x = (FScale >= 0 ? LeftMarg : 2) + 1;
    // Looks down a line just inside the left margin, starting a third of the way down the view: at
    // 200, 225, 250 for a height of 600 and steps of 25. Stepping on carries the probe over a gap
    // to the next page. The inner max keeps the step above zero when both distances are 0. No page
    // found gives 0.
    for (int y = viewport()->height() / 3; y < viewport()->height(); y += std::max(1, std::max(TopMarg, DistancePanels)))
        for (TFormulPanel* p : m_panels)
            if (p->geometry().contains(QPoint(x, y)))
                return p->ActivePage();
    return 0;
}

void TFormulScrollBox::SetActivePage(int page) {
    TFormulPanel* p = PanelByPage(page);
    if (!p)
        return;
    const int index = int(std::find(m_panels.begin(), m_panels.end(), p) - m_panels.begin());
    const int topMargin = index < ColCount ? TopMarg : DistancePanels;
    const int leftMargin = ColCount == 1 ? LeftMarg : 2;
    // Adding the scroll position turns the panel's place into a content position. A page at 425
    // with a margin of 25 scrolls to 400, which leaves the margin visible above it.
    const int v = p->y() + VPosition() - topMargin, h = p->x() + HPosition() - leftMargin;
    SetVPosition(v);
    SetHPosition(h);
}

// The point is in the panel's pixels. With param 0 it is brought to the middle of the view; with 1
// the place depends on whether the page is larger than the view; other values do nothing.
void TFormulScrollBox::ShowPanelPos(TFormulPanel* panel, QPoint pt, int param) {
    if (!panel)
        return;
    const int ch = viewport()->height(), cw = viewport()->width();
    if (param == 0) {
        SetVPosition(VPosition() + panel->y() + pt.y() - ch / 2);
        SetHPosition(HPosition() + panel->x() + pt.x() - cw / 2);
    } else if (param == 1) {
        // On a page taller than the view the point lands at the same fraction of the view as of
        // the page: 1000 of 2000 pixels goes to 250 in a view of 500. A smaller page is centred
        // whole.
        if (panel->height() > ch && panel->height() != 0)
            SetVPosition(VPosition() + panel->y() + pt.y() - int(std::lround(double(ch) * pt.y() / panel->height())));
        else
            SetVPosition(VPosition() + panel->y() + panel->height() / 2 - ch / 2);
        if (panel->width() > cw && panel->width() != 0)
            SetHPosition(HPosition() + panel->x() + pt.x() - int(std::lround(double(cw) * pt.x() / panel->width())));
        else
            SetHPosition(HPosition() + panel->x() + panel->width() / 2 - cw / 2);
    }
}

void TFormulScrollBox::FormulPanelToFront(TFormulPanel* panel) {
    if (panel)
        panel->CreatePage();
}

QRect TFormulScrollBox::GetVisibleRectLog(TFormulPanel* panel) const {
    if (!panel)
        return QRect();
    // The visible part is cut out in viewport coordinates, then moved to the panel's own before
    // the scaler turns it into logical units.
    const QRect vis = viewport()->rect().intersected(panel->geometry()).translated(-panel->pos());
    return panel->Scaler()->PixToLog(vis, true);
}

void TFormulScrollBox::AddControlFrame(TFormulField* field, TControlFrame frame) {
    if (!field)
        return;
    // The field is listed once however often it is framed, and even when no panel shows its page.
    if (frame != cf_none) {
        if (!m_frameFields.contains(field))
            m_frameFields.append(field);
    } else {
        m_frameFields.removeAll(field);
    }
    TFormulPanel* p = PanelByPage(field->PageNum());
    if (!p)
        return;
    for (const auto& e : p->Elements()) {
        if (!e->Source || QString::compare(e->Source->Symbol, field->Symbol(), Qt::CaseInsensitive) != 0 ||
            QString::compare(e->Source->SubSymbol, field->SubSymbol(), Qt::CaseInsensitive) != 0)
            continue;
        const TControlFrame before = e->ControlFrame();
        e->SetControlFrame(frame);
        // The callback runs only when the element's frame really differs after the call, so
        // setting the same frame twice is reported once.
        if (before != e->ControlFrame() && OnChangeControlFrame)
            OnChangeControlFrame(field, e.get());
    }
    p->update();
}

void TFormulScrollBox::DeleteAllControlFrame() {
    // Works on a copy, because AddControlFrame with cf_none removes fields from m_frameFields
    // during the loop.
    const QVector<TFormulField*> fields = m_frameFields;
    for (TFormulField* f : fields)
        AddControlFrame(f, cf_none);
    m_frameFields.clear();
}

bool TFormulScrollBox::ControlFrameExists(const TFormulField* field) const {
    return m_frameFields.contains(const_cast<TFormulField*>(field));
}

// Adds to what the caller's list already holds.
void TFormulScrollBox::GetControlFrameFields(QVector<TFormulField*>& fields) const { fields += m_frameFields; }

int TFormulScrollBox::HPosition() const { return horizontalScrollBar()->value(); }
int TFormulScrollBox::VPosition() const { return verticalScrollBar()->value(); }

// The scroll bar holds v within its range, so callers may pass positions beyond the ends. The move
// itself comes back through scrollContentsBy.
void TFormulScrollBox::SetHPosition(int v) {
    if (v == HPosition())
        return;
    horizontalScrollBar()->setValue(v);
}

void TFormulScrollBox::SetVPosition(int v) {
    if (v == VPosition())
        return;
    verticalScrollBar()->setValue(v);
}

void TFormulScrollBox::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy); // moves the panels and labels with the view
    if (!m_scrolling && OnScroll)
        OnScroll(dy != 0 ? static_cast<QObject*>(verticalScrollBar()) : horizontalScrollBar());
}

void TFormulScrollBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // A fit goes through SetScale to keep the same page point at the top; a fixed zoom mainly
    // needs new ranges.
    if (FScale < 0)
        SetScale(-1);
    else
        UpdatePanelsScale(0);
}

void TFormulScrollBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && PopupMenu) {
        PopupMenu->popup(e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    // Global coordinates stay steady while the content moves under the mouse.
    FirstMousePoint = LastMousePoint = e->globalPosition().toPoint();
    IsMouseDown = true;
    IsMouseMove = false;
    m_panTimer = std::make_unique<QTimer>();
    m_panTimer->setSingleShot(true);
    // The move cursor appears only after 200 ms of holding, so a quick click does not flash it.
    m_panTimer->setInterval(200);
    QObject::connect(m_panTimer.get(), &QTimer::timeout, this, [this] { viewport()->setCursor(Qt::SizeAllCursor); });
    m_panTimer->start();
}

void TFormulScrollBox::mouseMoveEvent(QMouseEvent* e) {
    if (!IsMouseDown)
        return;
    const QPoint g = e->globalPosition().toPoint();
    // The content follows the hand: moving the mouse 10 pixels left raises the scroll position by
    // 10.
    SetHPosition(HPosition() + LastMousePoint.x() - g.x());
    SetVPosition(VPosition() + LastMousePoint.y() - g.y());
    if (g != LastMousePoint)
        IsMouseMove = true;
    LastMousePoint = g;
}

void TFormulScrollBox::mouseReleaseEvent(QMouseEvent* e) {
    // Dropping the timer first keeps it from setting the move cursor after the button is up.
    m_panTimer.reset();
    const QPoint g = e->globalPosition().toPoint();
    // Up to 3 pixels on each axis still counts as a click: from (100, 100) to (103, 98) does, to
    // (104, 100) does not. Only the end point is compared, not the path.
    FIsMouseClick = std::abs(g.x() - FirstMousePoint.x()) <= 3 && std::abs(g.y() - FirstMousePoint.y()) <= 3;
    viewport()->unsetCursor();
    if (e->button() == Qt::LeftButton && !hasFocus() && !isAncestorOf(QApplication::focusWidget()))
        setFocus();
    IsMouseDown = IsMouseMove = false;
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void TFormulScrollBox::wheelEvent(QWheelEvent* e) {
    // told once, below, not also by the move itself
    m_scrolling = true;
    // The wheel's angle is used directly as pixels, so a usual notch of 120 scrolls by 120.
    SetVPosition(VPosition() - e->angleDelta().y());
    m_scrolling = false;
    e->accept();
    if (OnScroll)
        OnScroll(verticalScrollBar());
}

void TFormulScrollBox::keyPressEvent(QKeyEvent* e) {
    // the arrows move by 10 pixels, then go on as any key does (to the
    // window's own handling); the scroll area would add a step of its own
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        SetVPosition(VPosition() + (e->key() == Qt::Key_Up ? -10 : 10));
        QWidget::keyPressEvent(e);
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

} // namespace orv

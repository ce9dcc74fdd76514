/*
 * Shows the pages of a document set as panels in a scrollable canvas, in rows of ColumnPageCount.
 * UpdatePanels decides which pages have a panel and reuses existing ones; UpdatePanelsPosition
 * then sets scale, bounds and scroll bars, so it has to follow whenever the panels changed.
 * Resizing only starts a timer that leads to the same layout. Mouse events on the canvas pass
 * through eventFilter, which tells a drag that scrolls from a click, offered first to the host and
 * then to clicked. Subclasses hook in through panelsMade, panelRemoving, panelsPlaced and clicked.
 */
#include "printmodule_ui/documentviewer.h"

#include "printmodule/document/printdocument.h"
#include "foundation/platform/waitcursor.h"
#include "foundation/text/textutils.h"
#include "printdef/model/formuls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace orv::print {

namespace {

// The pages, drawn where the viewer placed them.
class PagesCanvas : public QWidget {
public:
    // The panel list is held by reference, so the canvas paints whatever UpdatePanels last put
    // there without being told.
    PagesCanvas(const TAFI2VCLDocumentViewer& viewer, const std::vector<std::unique_ptr<TAFI2PagePanel>>& panels,
                const std::function<void(QPainter&, const TAFI2PagePanel&)>& over)
        : FViewer(viewer), FPanels(panels), FOver(over)
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        for (const auto& panel : FPanels) {
            const QRect window = FViewer.PanelWindow(*panel);
            // Panels outside the area to repaint are skipped, which keeps a small update cheap
            // however many pages there are.
            if (!panel->Visible || !window.intersects(e->rect()))
                continue;
            // The margins are blank paper around the page.
            p.fillRect(window, Qt::white);
            panel->PaintTo(p, panel->Bounds.topLeft());
            if (FOver) {
                // The clip keeps the host's drawing off the margins, and save and restore keep its
                // pen, clip and transform from reaching the next page.
                p.save();
                p.setClipRect(panel->Bounds);
                FOver(p, *panel);
                p.restore();
            }
        }
    }

private:
    const TAFI2VCLDocumentViewer& FViewer;
    const std::vector<std::unique_ptr<TAFI2PagePanel>>& FPanels;
    const std::function<void(QPainter&, const TAFI2PagePanel&)>& FOver;
};

} // namespace

TAFI2VCLDocumentViewer::TAFI2VCLDocumentViewer(QWidget* parent) : QScrollArea(parent)
{
    auto* canvas = new PagesCanvas(*this, FPanels, OnPaintPanel);
    canvas->installEventFilter(this);
    setWidget(canvas);
    // The canvas gets its size from UpdatePanelsPosition; with this on, the scroll area would
    // resize it on its own.
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    // The bars are shown by the layout, only where the pages need them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMoveTimer = new QTimer(this);
    // Twenty steps a second while a drag is held outside the window.
    FMoveTimer->setInterval(50);
    connect(FMoveTimer, &QTimer::timeout, this, [this] { autoScroll(); });
    FCursorTimer = new QTimer(this);
    // Holding the button for half a second shows the move cursor even if the mouse has not moved.
    FCursorTimer->setInterval(500);
    FCursorTimer->setSingleShot(true);
    connect(FCursorTimer, &QTimer::timeout, this, [this] {
        if (FButtonDown)
            widget()->setCursor(MovePageCursor);
    });
    FUpdateTimer = new QTimer(this);
    FUpdateTimer->setInterval(50);
    // Single shot and restarted by each resize, so a run of resizes ends in one layout.
    FUpdateTimer->setSingleShot(true);
    connect(FUpdateTimer, &QTimer::timeout, this, [this] { UpdatePanelsPosition(); });
}

TAFI2VCLDocumentViewer::~TAFI2VCLDocumentViewer() = default;

void TAFI2VCLDocumentViewer::SetFormuls(afi2::TAFI2Formuls* formuls)
{
    // The old panels go while FFormuls still points to their set, so panelRemoving overrides can
    // still use it. Passing the same set again keeps the panels and only looks up the wanted pages
    // anew.
    if (formuls != FFormuls)
        removeAllPanels();
    FFormuls = formuls;
    UpdatePanels();
    UpdatePanelsPosition();
}

void TAFI2VCLDocumentViewer::SetPageLabelsVisible(bool visible)
{
    if (visible == FPageLabelsVisible)
        return;
    FPageLabelsVisible = visible;
    UpdatePanels();
    UpdatePanelsPosition();
    RepaintAll();
}

QString TAFI2VCLDocumentViewer::VisibleLayersSymbols()
{
    // An empty list means no choice was made, and is filled with the layers of all definitions in
    // the set. Setting an empty list later therefore brings all of them back.
    if (FVisibleLayersSymbols.isEmpty()) {
        QStringList lines;
        GetLayers(lines, false);
        QStringList symbols;
        // Only the part before the first equals sign is the symbol: a line "A=Title" gives "A".
        for (const QString& l : lines)
            symbols << l.section(u'=', 0, 0);
        FVisibleLayersSymbols = symbols.join(u',');
    }
    return FVisibleLayersSymbols;
}

void TAFI2VCLDocumentViewer::SetVisibleLayersSymbols(const QString& symbols)
{
    FVisibleLayersSymbols = symbols;
    const QStringList layers = LayerSymbols(VisibleLayersSymbols());
    for (auto& p : FPanels) {
        p->VisibleLayers = layers;
        p->Invalidate();
    }
    widget()->update();
}

void TAFI2VCLDocumentViewer::GetLayers(QStringList& layerList, bool visiblePanelsOnly) const
{
    if (visiblePanelsOnly) {
        for (const auto& p : FPanels)
            if (const afi2::TAFI2PageDefinition* page = p->PageDefinition())
                AppendDesignLayers(page->Design, layerList);
        return;
    }
    for (int i = 0; FFormuls && i < FFormuls->FormulDefinitionCount(); ++i)
        AppendDesignLayers(FFormuls->FormulDefinition(i)->FormulDesign(), layerList);
}

// The page plus its margins on both sides: a page 200 wide with a margin of 10 has a window 220
// wide. A panel without an entry in FMargins gets no margin.
QRect TAFI2VCLDocumentViewer::PanelWindow(const TAFI2PagePanel& panel) const
{
    const QPoint m = FMargins.value(&panel);
    return panel.Bounds.adjusted(-m.x(), -m.y(), m.x(), m.y());
}

std::unique_ptr<TAFI2PagePanel> TAFI2VCLDocumentViewer::makePanel(const Wanted& w, const QStringList& layers)
{
    auto panel = std::make_unique<TAFI2PagePanel>(FFormuls, w.formulDataID, w.pageDefID);
    panel->PageNum = w.pageNum;
    panel->RotateAngle = AnglePages;
    // A Scale of 0 or less means fit to width; the panel then gets its scale in
    // UpdatePanelsPosition.
    if (Scale > 0)
        panel->ScaleX = panel->ScaleY = Scale;
    panel->SetDeviceResolution(logicalDpiX(), logicalDpiY());
    if (!layers.isEmpty())
        panel->VisibleLayers = layers;
    // Keyed by the panel's address, so the entry must be removed whenever the panel is freed, as
    // removeAllPanels and UpdatePanels do.
    FMargins.insert(panel.get(), QPoint(std::max(0, PanelsMarginX), std::max(0, PanelsMarginY)));
    return panel;
}

void TAFI2VCLDocumentViewer::removeAllPanels()
{
    for (auto& p : FPanels) {
        // Announced while the panel is still alive; the panels are freed only by the clear after
        // the loop.
        panelRemoving(*p);
        FMargins.remove(p.get());
    }
    FPanels.clear();
}

// FFormuls must be set, which UpdatePanels checks. The order of the result is the order of the
// pages on screen.
std::vector<TAFI2VCLDocumentViewer::Wanted> TAFI2VCLDocumentViewer::wantedPages()
{
    std::vector<Wanted> out;
    if (!PagesSpecification.trimmed().isEmpty()) {
        wantSpecifiedPages(out);
        return out;
    }
    for (int d = 0; d < FFormuls->FormulDataCount(); ++d) {
        afi2::TAFI2FormulData* doc = FFormuls->FormulData(d);
        afi2::TAFI2FormulDefinition* def = doc->FormulDefinition();
        for (int i = 0; def && i < def->DefaultPageCount(); ++i) {
            const afi2::TRDefaultPage page = def->DefaultPages(i);
            if (page.ID != 0 && page.PageNum != 0)
                out.push_back({doc->ID(), page.ID, page.PageNum});
        }
    }
    return out;
}

// Each item is a document ID, then after an equals sign its pages, each with page numbers split by
// semicolons. For "D=5=1;3" the document is D and the page item "5=1;3", so page 5 is shown with
// number 1 and a clone of it with number 3. An item with the ID alone takes the document's default
// pages.
void TAFI2VCLDocumentViewer::wantSpecifiedPages(std::vector<Wanted>& out)
{
    for (const QString& item : SplitCommaText(PagesSpecification)) {
        const QString id = item.section(u'=', 0, 0);
        afi2::TAFI2FormulData* doc = FFormuls->FormulDataByID(id);
        afi2::TAFI2FormulDefinition* def = doc ? doc->FormulDefinition() : nullptr;
        if (!def)
            continue;
        QList<std::pair<int, QList<int>>> pages;
        const QString pageItems = item.section(u'=', 1);
        if (pageItems.trimmed().isEmpty()) {
            for (int i = 0; i < def->DefaultPageCount(); ++i)
                pages.push_back({def->DefaultPages(i).ID, {def->DefaultPages(i).PageNum}});
        } else {
            for (const QString& p : SplitCommaText(pageItems)) {
                QList<int> numbers;
                for (const QString& n : p.section(u'=', 1).split(u';'))
                    numbers << n.trimmed().toInt();
                pages.push_back({p.section(u'=', 0, 0).trimmed().toInt(), numbers});
            }
        }
        for (const auto& [pageID, numbers] : pages) {
            if (pageID == 0 || !def->PageDefByID(pageID))
                continue;
            for (int k = 0; k < numbers.size(); ++k) {
                // Also drops numbers that could not be read, since toInt gives 0 for them.
                if (numbers[k] == 0)
                    continue;
                int shown = pageID;
                // A further copy needs a page ID of its own, as UpdatePanels recognises panels by
                // document and page ID. The clone is remembered under document, page and position,
                // so the next update finds the same ID and keeps its panel.
                if (k > 0) {
                    const QString key = QStringLiteral("%1/%2/%3").arg(doc->ID()).arg(pageID).arg(k);
                    shown = FClones.value(key);
                    // Covers a clone not made yet, one that came back as 0 and one the definition
                    // no longer has.
                    if (shown == 0 || !def->PageDefByID(shown)) {
                        shown = def->ClonePageDefinition(pageID, 0, true);
                        FClones.insert(key, shown);
                    }
                }
                if (shown != 0)
                    out.push_back({doc->ID(), shown, numbers[k]});
            }
        }
    }
}

void TAFI2VCLDocumentViewer::UpdatePanels()
{
    if (!FFormuls) {
        removeAllPanels();
        return;
    }
    const QStringList layers = LayerSymbols(FVisibleLayersSymbols);
    // The old panels are set aside and moved back one by one; whatever remains here at the end is
    // no longer wanted.
    std::vector<std::unique_ptr<TAFI2PagePanel>> old = std::move(FPanels);
    FPanels.clear();
    for (const Wanted& w : wantedPages()) {
        // A page already shown keeps its panel, and with it its drawing.
        auto same = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<TAFI2PagePanel>& p) {
            return p && p->PageDefID() == w.pageDefID &&
                   p->FormulDataID().compare(w.formulDataID, Qt::CaseInsensitive) == 0;
        });
        if (same != old.end()) {
            TAFI2PagePanel& p = **same;
            // The kept drawing was made for the old angle and page number, so it is redone only if
            // one of them changed.
            if (p.RotateAngle != AnglePages || p.PageNum != w.pageNum)
                p.Invalidate();
            p.RotateAngle = AnglePages;
            p.PageNum = w.pageNum;
            FPanels.push_back(std::move(*same));
        } else {
            FPanels.push_back(makePanel(w, layers));
        }
    }
    // Reused panels left a null pointer behind, which is why p is tested here and in the search
    // above.
    for (auto& p : old)
        if (p) {
            panelRemoving(*p);
            FMargins.remove(p.get());
        }
    old.clear();
    // Called last, when the list is complete and the unwanted panels are gone.
    panelsMade();
}

void TAFI2VCLDocumentViewer::autoScroll()
{
    // Pressing another button during a drag clears FButtonDown without stopping this timer, so the
    // timer ends itself here.
    if (!FButtonDown) {
        FMoveTimer->stop();
        return;
    }
    // FLast is in screen coordinates and is mapped again at each tick, so scrolling goes on while
    // the mouse rests outside the window. The further out it is, the larger the step.
    const QPoint p = viewport()->mapFromGlobal(FLast);
    const QRect client = viewport()->rect();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (p.x() < client.left())
        h->setValue(h->value() + kAutoScrollFactor * (client.left() - p.x()));
    else if (p.x() > client.right())
        h->setValue(h->value() - kAutoScrollFactor * (p.x() - client.right()));
    if (p.y() < client.top())
        v->setValue(v->value() + kAutoScrollFactor * (client.top() - p.y()));
    else if (p.y() > client.bottom())
        v->setValue(v->value() - kAutoScrollFactor * (p.y() - client.bottom()));
}

// The size at a trial scale, without changing the panel; the margins are added unscaled.
QSize TAFI2VCLDocumentViewer::windowSize(const TAFI2PagePanel& p, double scale) const
{
    const QPoint m = FMargins.value(&p);
    const QRect page = p.WindowRect(scale, scale);
    return {page.width() + 2 * m.x(), page.height() + 2 * m.y()};
}

// Tries a scale without placing anything. Five panels in two columns give rows of 2, 2 and 1; the
// widest row supplies the width, its unscaled margins and its gaps, while the height adds up the
// tallest page of each row.
TAFI2VCLDocumentViewer::RowsMeasure TAFI2VCLDocumentViewer::measure(double scale) const
{
    RowsMeasure out;
    const size_t columns = size_t(std::max(1, ColumnPageCount));
    int rows = 0;
    out.height = kTop + kBottom;
    for (size_t i = 0; i < FPanels.size(); i += columns) {
        int width = 0, fixed = 0, tallest = 0;
        const size_t end = std::min(FPanels.size(), i + columns);
        for (size_t j = i; j < end; ++j) {
            const QSize w = windowSize(*FPanels[j], scale);
            width += w.width();
            // The margins do not grow with the scale.
            fixed += w.width() - FPanels[j]->WindowRect(scale, scale).width();
            tallest = std::max(tallest, w.height());
        }
        if (width > out.widest) {
            out.widest = width;
            out.fixed = fixed;
            out.gaps = kGapX * int(end - i - 1);
        }
        out.height += tallest + (rows++ > 0 ? kGapY : 0);
    }
    return out;
}

double TAFI2VCLDocumentViewer::fitScale(int room) const
{
    // The part that scales is measured, and measured again at the scale
    // found, until the rounding of the pages no longer lets it grow wider.
    RowsMeasure m = measure(100);
    // Margins and gaps do not scale, so they come off the room first. With room 840, no gaps and a
    // row 440 wide at 100 percent, of which 40 are margins, 800 is left for 400 and the scale
    // becomes 200.
    const int c = room - m.fixed - m.gaps;
    // Nothing in the row scales, for example when the pages have no width, and the division below
    // would be by zero.
    if (m.widest == m.fixed)
        return 100;
    double s = std::max(1.0, 100.0 * c / (m.widest - m.fixed));
    m = measure(s);
    // Page sizes are whole pixels, so the estimate can miss. If the pages measure 802 where 800 is
    // wanted, 200 becomes about 199.5; the last step corrects only a row that is still too wide.
    if (m.widest != m.fixed && c != m.widest - m.fixed) {
        s = std::max(1.0, s * c / (m.widest - m.fixed));
        m = measure(s);
        if (m.widest != m.fixed && c < m.widest - m.fixed)
            s = std::max(1.0, s * c / (m.widest - m.fixed));
    }
    return s;
}

QSize TAFI2VCLDocumentViewer::placeRows(bool spread, int clientWidth)
{
    const size_t columns = size_t(std::max(1, ColumnPageCount));
    int y = kTop, widest = 0;
    for (size_t i = 0; i < FPanels.size(); i += columns) {
        const size_t end = std::min(FPanels.size(), i + columns);
        int x = kLeft, rowHeight = 0;
        std::vector<QRect> windows;
        for (size_t j = i; j < end; ++j) {
            const QSize w = windowSize(*FPanels[j], FPanels[j]->ScaleX);
            windows.emplace_back(QPoint(x, y), w);
            x += w.width() + kGapX;
            rowHeight = std::max(rowHeight, w.height());
        }
        const int n = int(windows.size());
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1.
        int free = clientWidth - kRight - windows.back().right() - 1;
        // With three pages and 100 pixels free, the last moves by 100 and the middle one by 50.
        if (spread && n > 1 && free > 0) {
            // The last page ends at the right margin, the first stays at the
            // left one; those between share the room.
            for (int k = n - 1, d = free; k >= 1 && d > 0; --k) {
                windows[size_t(k)].translate(d, 0);
                d -= d / (n - 1);
            }
        }
        for (size_t j = i; j < end; ++j) {
            TAFI2PagePanel& p = *FPanels[j];
            const QPoint m = FMargins.value(&p);
            const QRect& w = windows[j - i];
            // The window includes the margins, but the panel's bounds cover the page alone;
            // PanelWindow adds the margins back.
            p.SetBounds(w.left() + m.x(), w.top() + m.y(), w.width() - 2 * m.x(), w.height() - 2 * m.y());
            widest = std::max(widest, w.right() + 1);
        }
        y += rowHeight + kGapY;
    }
    return {widest + kRight, y};
}

void TAFI2VCLDocumentViewer::UpdatePanelsPosition()
{
    // This layout makes a pending one unnecessary.
    FUpdateTimer->stop();
    if (FPanels.empty()) {
        widget()->resize(viewport()->size());
        return;
    }
    const WaitCursorLib wait;
    // Changing the bars and the canvas size can move the scroll position, so it is put back at the
    // end, limited by Qt to the new range.
    const int keptY = verticalScrollBar()->value();
    // The whole client area, as if neither bar were shown.
    const QRect area = contentsRect();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const bool fit = Scale <= 0;
    bool vertical = false;
    if (fit) {
        const int room = area.width() - kLeft - kRight;
        double s = fitScale(room);
        // Pages taller than the window: the bar takes its width, and the
        // widest row is fitted into what is left beside it.
        if (measure(s).height > area.height()) {
            // Not taken back even if the narrower pages would now fit the height, because without
            // the bar they would grow and need it again.
            vertical = true;
            s = fitScale(room - barWidth);
        }
        for (auto& p : FPanels)
            p->ScaleX = p->ScaleY = s;
    } else {
        for (auto& p : FPanels)
            p->ScaleX = p->ScaleY = Scale;
    }
    const int clientWidth = area.width() - (vertical ? barWidth : 0);
    const QSize extent = placeRows(fit, clientWidth);
    // At a fixed scale the pages stand the same whatever the client width, so the bar can be
    // decided after placing them.
    if (!fit)
        vertical = extent.height() > area.height();
    const bool horizontal = extent.width() > area.width() - (vertical ? barWidth : 0);
    // The horizontal bar takes height itself, and pages that just fitted may now need the vertical
    // one.
    if (horizontal && !vertical)
        vertical = extent.height() > area.height() - barHeight;
    // Showing or hiding a bar resizes the viewport and so comes back through resizeEvent. The need
    // for bars is worked out from the area without them, so that next pass reaches the same
    // result.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    for (auto& p : FPanels)
        p->Visible = true;
    // At least as large as the viewport, so the grey background and the mouse handling cover the
    // whole window.
    widget()->resize(std::max(extent.width(), viewport()->width()), std::max(extent.height(), viewport()->height()));
    verticalScrollBar()->setValue(keptY);
    widget()->update();
    // After the bounds are final, as overrides place their own widgets by them.
    panelsPlaced();
}

void TAFI2VCLDocumentViewer::RepaintAll()
{
    for (auto& p : FPanels)
        p->Invalidate();
    widget()->update();
}

// Gives the first panel in page order, or null. The viewer keeps ownership, and a later
// UpdatePanels may free the panel.
TAFI2PagePanel* TAFI2VCLDocumentViewer::PanelOfField(const QString& formulDataID, const QString& symbol) const
{
    for (const auto& p : FPanels)
        if (p->FormulDataID() == formulDataID && !p->FieldDesignRect(symbol).isEmpty())
            return p.get();
    return nullptr;
}

void TAFI2VCLDocumentViewer::ScrollIntoView(const QRect& pagesRect)
{
    // Centre plus half the size plus 20 pixels keeps the whole rectangle in view with some space
    // around it: 100 by 40 gives margins of 70 and 40.
    ensureVisible(pagesRect.center().x(), pagesRect.center().y(), pagesRect.width() / 2 + 20,
                  pagesRect.height() / 2 + 20);
}

void TAFI2VCLDocumentViewer::resizeEvent(QResizeEvent* e)
{
    // The pages are laid out once the window has stopped changing.
    FUpdateTimer->stop();
    QScrollArea::resizeEvent(e);
    FUpdateTimer->start();
}

void TAFI2VCLDocumentViewer::keyPressEvent(QKeyEvent* e)
{
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const int page = viewport()->height();
    switch (e->key()) {
    case Qt::Key_PageDown: v->setValue(v->value() + page); break;
    case Qt::Key_PageUp: v->setValue(v->value() - page); break;
    // A tenth of the window height, so 60 pixels in a window 600 high; the scroll bar itself stops
    // at its ends.
    case Qt::Key_Down: v->setValue(v->value() + page / 10); break;
    case Qt::Key_Up: v->setValue(v->value() - page / 10); break;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); break;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); break;
    case Qt::Key_Home: v->setValue(v->minimum()); break;
    case Qt::Key_End: v->setValue(v->maximum()); break;
    default: QScrollArea::keyPressEvent(e); return;
    }
}

void TAFI2VCLDocumentViewer::wheelEvent(QWheelEvent* e)
{
    // By the wheel's own distance.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - e->angleDelta().y());
    // Keeps the event from going on to a parent, which could scroll as well.
    e->accept();
}

bool TAFI2VCLDocumentViewer::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != widget())
        return QScrollArea::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        FButtonDown = m->button() == Qt::LeftButton;
        FDown = FLast = m->globalPosition().toPoint();
        if (FButtonDown)
            FCursorTimer->start();
        // Only the left button is taken; other presses go on to the canvas.
        return FButtonDown;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!FButtonDown)
            return false;
        // Screen coordinates are used because the canvas moves under the mouse while scrolling,
        // which would distort distances measured on it.
        const QPoint at = m->globalPosition().toPoint();
        if (!viewport()->rect().contains(viewport()->mapFromGlobal(at))) {
            // Outside the window the pages go on moving on their own.
            if (!FMoveTimer->isActive())
                FMoveTimer->start();
        } else {
            FMoveTimer->stop();
            // The pages follow the mouse.
            const QPoint d = at - FLast;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
        }
        if (at != FDown)
            widget()->setCursor(MovePageCursor);
        FLast = at;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!FButtonDown)
            return false;
        // The drag is ended before the host or clicked runs, so neither finds it still in
        // progress.
        FButtonDown = false;
        FMoveTimer->stop();
        FCursorTimer->stop();
        widget()->unsetCursor();
        const QPoint d = m->globalPosition().toPoint() - FDown;
        // Only the distance between press and release counts, so a drag that returns to its start
        // is also a click.
        if (std::abs(d.x()) <= kClickTolerance && std::abs(d.y()) <= kClickTolerance) {
            // The host hears of the click first; what it leaves is the viewer's.
            bool used = false;
            const QPoint at = widget()->mapFromGlobal(FDown);
            if (OnMouseClick)
                OnMouseClick(at, used);
            if (!used)
                clicked(at);
        }
        // An editor the click opened keeps the focus.
        if (QWidget* f = window()->focusWidget(); !f || !isAncestorOf(f))
            setFocus();
        return true;
    }
    // The scroll area follows the pages' size through its own filter.
    default: return QScrollArea::eventFilter(watched, e);
    }
}

} // namespace orv::print

// The preview TPrintDocumentViewer: the sheet the visible page prints on, zoom and drag.
#include "printmodule_ui/printwindow.h"

#include "foundation/platform/waitcursor.h"
#include "printdef/model/formuls.h"
#include "printmodule/arrange/placement.h"
#include "printmodule/document/printdocument.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>

namespace orv::print {

TPrintDocumentViewer::TPrintDocumentViewer(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(240, 320);
    setAutoFillBackground(false);
    FCursorTimer = new QTimer(this);
    FCursorTimer->setSingleShot(true);
    // Counted from the press of the left button; a release before half a second is over stops the
    // timer, so a quick click never shows the move cursor this way.
    FCursorTimer->setInterval(500);
    // Held still, the button shows that the page can be moved.
    connect(FCursorTimer, &QTimer::timeout, this, [this] { setCursor(MovePageCursor); });
    FMoveTimer = new QTimer(this);
    FMoveTimer->setInterval(50);
    FUpdateTimer = new QTimer(this);
    FUpdateTimer->setSingleShot(true);
    FUpdateTimer->setInterval(50);
    // The flag is cleared first so that the next paint draws the pages again. The panels are then
    // built with the scale of the last UpdateSize and only after that placed, since placing works
    // on the finished list.
    connect(FUpdateTimer, &QTimer::timeout, this, [this] {
        FUpdateTimer->stop();
        FPagesHidden = false;
        UpdatePanels();
        UpdatePanelsPosition();
        update();
    });
}

TPrintDocumentViewer::~TPrintDocumentViewer() = default;

// The old panels go before the rebuild, so UpdatePanels finds nothing to carry over from the
// previous frame.
void TPrintDocumentViewer::SetFrame(TPrinterFrameState* frame)
{
    FFrame = frame;
    FPagePanels.clear();
    UpdateAndRepaint(false);
}

// Factors are relative to the size at which the whole sheet fits the window. Anything below 1 is
// raised to 1, so 0.5 shows the full sheet and 2 shows it at twice that size.
void TPrintDocumentViewer::SetPrintScale(double x, double y)
{
    FPrintScaleX = std::max(1.0, x);
    FPrintScaleY = std::max(1.0, y);
    UpdateSize();
    UpdatePanelsPosition();
    update();
}

void TPrintDocumentViewer::resizeEvent(QResizeEvent* e)
{
    // Each resize cancels the pending rebuild, so the 50 ms are counted from the last one.
    FUpdateTimer->stop();
    QWidget::resizeEvent(e);
    UpdateSize();
    // The first size is not a resize: the pages show at once.
    if (!e->oldSize().isValid() || !isVisible()) {
        UpdatePanels();
        UpdatePanelsPosition();
        return;
    }
    // While the size changes only the paper follows; the pages come back
    // once it has stood still for 50 ms.
    FPagesHidden = true;
    FUpdateTimer->start();
}

void TPrintDocumentViewer::UpdatePrinter()
{
    // UpdateSize already takes a printer that cannot answer as no paper.
    UpdateSize();
}

// Reads the printer's sheet, then works out the scale that fits it into the window and the corner
// where it starts. UpdatePanels, UpdatePanelsPosition and paintEvent all use these values, so this
// has to run before them after a change of window, printer or zoom.
void TPrintDocumentViewer::UpdateSize()
{
    FMargins = {};
    if (FFrame && FFrame->Printer()) {
        try {
            FMargins = FFrame->Printer()->PrinterMargins();
        } catch (const std::exception&) {
            FMargins = {};
        }
    }
    const TPrinterMargins& m = FMargins;
    // Zero sizes would break the divisions below. The scale and origin of the last successful call
    // stay as they were, while FMargins already holds the new reading.
    if (m.sheetWidth <= 0 || m.sheetHeight <= 0 || width() <= 0 || height() <= 0)
        return;
    // Sheet sizes are in hundredths of a millimetre, 2540 to the inch. At 96 dpi a sheet of 21000
    // x 29700 measures about 794 x 1123 pixels, so a window of 400 x 600 gives 0.504 and 0.535;
    // the smaller one lets both sides fit.
    const double kx = width() / (logicalDpiX() * m.sheetWidth / 2540.0);
    const double ky = height() / (logicalDpiY() * m.sheetHeight / 2540.0);
    const double f = std::min(kx, ky);
    FScaleX = f * FPrintScaleX;
    FScaleY = f * FPrintScaleY;
    const QPoint paper =
        afi2::TAFI2Scaler(FScaleX, FScaleY, logicalDpiX(), logicalDpiY()).LogToPix(QPoint(m.sheetWidth, m.sheetHeight));
    // Half the spare room goes on each side. A zoomed sheet wider than the window gets a negative
    // origin: 400 - 800 gives -200, so its middle stays in view.
    FOrigin = QPoint((width() - paper.x()) / 2, (height() - paper.y()) / 2);
}

// Makes the list of panels for the current sheet and swaps it in whole. Without a frame, a form or
// a valid SheetIndex the list ends up empty, which the other methods take as nothing to place or
// draw.
void TPrintDocumentViewer::UpdatePanels()
{
    const TPagesSetup* setup = FFrame && FFrame->Formuls() ? &FFrame->NewPagesSetup() : nullptr;
    if (!setup || SheetIndex < 0 || SheetIndex >= setup->Count()) {
        FPagePanels.clear();
        return;
    }
    const QStringList layers = LayerSymbols(FFrame->VisibleLayersSymbols);
    // The panels the sheet needs, in slot order; one already here for the
    // same page of the same document takes the new one's place with what
    // it has recorded.
    std::vector<std::unique_ptr<TAFI2PagePanel>> wanted =
        SheetPanels(*setup, SheetIndex, FFrame->Formuls(), logicalDpiX(), logicalDpiY(), layers);
    for (auto& panel : wanted) {
        // A panel already taken leaves a null pointer behind in FPagePanels, so the test of old
        // comes first. It also keeps one old panel from serving two slots that show the same page.
        const auto kept = std::find_if(FPagePanels.begin(), FPagePanels.end(), [&panel](const auto& old) {
            return old && old->Formuls() == panel->Formuls() && old->PageDefID() == panel->PageDefID() &&
                   old->Simulating() == panel->Simulating() &&
                   old->FormulDataID().compare(panel->FormulDataID(), Qt::CaseInsensitive) == 0;
        });
        // The match does not cover page number, layers or field correction, so a kept panel would
        // show outdated ones unless they were copied over.
        if (kept != FPagePanels.end()) {
            (*kept)->PageNum = panel->PageNum;
            (*kept)->VisibleLayers = panel->VisibleLayers;
            (*kept)->SetFieldsCorrectID(panel->FieldsCorrectID());
            // The freshly made panel is destroyed here and the old one moves into its slot, which
            // keeps the order that SheetPanels gave.
            panel = std::move(*kept);
        } else {
            panel->MarginX = PanelsMarginX;
            panel->MarginY = PanelsMarginY;
        }
        // Kept panels need the scale as much as new ones, because the window may have changed
        // since they were made.
        panel->ScaleX = FScaleX;
        panel->ScaleY = FScaleY;
        panel->AppendFieldsRectangle();
    }
    // Old panels that found no slot are destroyed here, so a raw pointer to a panel must not be
    // held across this call.
    FPagePanels = std::move(wanted);
}

// Hands the panels, the sheet and the values from UpdateSize to PlacePagesOnSheet. The raw
// pointers in place are used only within this call, and FPagePanels goes on owning the panels.
void TPrintDocumentViewer::UpdatePanelsPosition()
{
    if (FPagePanels.empty() || !FFrame)
        return;
    TSheetPlacement place;
    for (auto& panel : FPagePanels)
        place.Panels.push_back(panel.get());
    place.Setup = &FFrame->NewPagesSetup();
    place.SheetIndex = SheetIndex;
    place.DualPagesMode = FFrame->DualPageMode();
    place.Margins = FMargins;
    place.ZoomX = FScaleX;
    place.ZoomY = FScaleY;
    place.Scaler = afi2::TAFI2Scaler(FScaleX, FScaleY, logicalDpiX(), logicalDpiY());
    place.Origin = FOrigin;
    place.DataLayerOnly = IsDataLayerOnly(FFrame->VisibleLayersSymbols);
    {
        const WaitCursorLib wait;
        PlacePagesOnSheet(place);
    }
    // SetPrintScale and paintEvent come here without UpdatePanels, so the layers are brought up to
    // date in this method too.
    const QStringList layers = LayerSymbols(FFrame->VisibleLayersSymbols);
    for (auto& panel : FPagePanels)
        panel->VisibleLayers = layers;
}

// The order matters: the scale comes first, the panels take it over, and the placement needs both.
// With repaint the recorded drawings are dropped and the window is painted at once; otherwise Qt
// only queues a paint event.
void TPrintDocumentViewer::UpdateAndRepaint(bool repaint)
{
    UpdatePrinter();
    UpdatePanels();
    if (repaint)
        for (auto& panel : FPagePanels)
            panel->Invalidate();
    UpdatePanelsPosition();
    if (repaint)
        this->repaint();
    else
        update();
}

void TPrintDocumentViewer::SetPageLabelsVisible(bool visible)
{
    if (visible == FPageLabelsVisible)
        return;
    FPageLabelsVisible = visible;
    UpdatePanels();
    UpdatePanelsPosition();
    RepaintAll();
}

void TPrintDocumentViewer::RepaintAll()
{
    for (auto& panel : FPagePanels)
        panel->Invalidate();
    repaint();
}

// Each panel answers with the area its elements touch, and only those areas are queued. Qt joins
// them into one paint event.
void TPrintDocumentViewer::RepaintElements(const QList<int>& elementIDs)
{
    for (auto& panel : FPagePanels)
        update(panel->Repaint(elementIDs));
}

// Names are added to what the caller already has in layers. Those from the frame are skipped if
// the list holds them in any letter case, so "Tlo" is not added beside "TLO".
void TPrintDocumentViewer::GetLayers(QStringList& layers, bool visiblePanelsOnly) const
{
    if (visiblePanelsOnly) {
        for (const auto& panel : FPagePanels)
            panel->GetLayers(layers);
        return;
    }
    if (FFrame)
        for (const QString& line : FFrame->Layers())
            if (!layers.contains(line, Qt::CaseInsensitive))
                layers << line;
}

void TPrintDocumentViewer::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    FButtonDown = true;
    // FDownPoint stays fixed until the release, which measures the click against it, while
    // FLastPoint follows the mouse.
    FDownPoint = FLastPoint = e->position().toPoint();
    FCursorTimer->start();
}

void TPrintDocumentViewer::mouseMoveEvent(QMouseEvent* e)
{
    if (!FButtonDown)
        return;
    const QPoint p = e->position().toPoint();
    // Running only while the held mouse is outside the window.
    if (rect().contains(p))
        FMoveTimer->stop();
    else if (!FMoveTimer->isActive())
        FMoveTimer->start();
    // A real movement shows the move cursor without waiting for FCursorTimer.
    if (cursor().shape() != MovePageCursor && p != FDownPoint)
        setCursor(MovePageCursor);
    FLastPoint = p;
}

void TPrintDocumentViewer::mouseReleaseEvent(QMouseEvent* e)
{
    if (!FButtonDown || e->button() != Qt::LeftButton)
        return;
    FCursorTimer->stop();
    FMoveTimer->stop();
    unsetCursor();
    FButtonDown = false;
    const QPoint d = e->position().toPoint() - FDownPoint;
    // Up to 3 pixels on each axis still count as a click: (3, -3) does, (4, 0) is a drag. The
    // handler gets the point of the press, not that of the release.
    if (std::abs(d.x()) <= 3 && std::abs(d.y()) <= 3 && OnMouseClick) {
        bool used = false;
        OnMouseClick(FDownPoint, used);
    }
    // A click on the sheet takes the keys, unless one of its own children has them.
    if (QWidget* focused = QApplication::focusWidget(); !focused || (focused != this && !isAncestorOf(focused)))
        setFocus(Qt::MouseFocusReason);
}

// Draws from the back forward: grey surround, paper, printable area with its dashed edge, then the
// pages. During a resize it stops after the paper, because the panels still have their old places.
void TPrintDocumentViewer::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!FFrame)
        return;
    const TPrinterMargins& m = FMargins;
    const afi2::TAFI2Scaler scaler(FScaleX, FScaleY, logicalDpiX(), logicalDpiY());
    const QPoint paper = scaler.LogToPix(QPoint(m.sheetWidth, m.sheetHeight));
    const QPoint corner = FOrigin + scaler.LogToPix(QPoint(m.LeftMarg, m.TopMarg));
    const QPoint area = scaler.LogToPix(QPoint(m.sheetAreaW, m.sheetAreaH));
    p.setPen(QColor(246, 246, 246));
    p.setBrush(QColor(246, 246, 246));
    // A one-pixel pen draws past the right and bottom edge of a rectangle, hence the -1 on those
    // sides.
    p.drawRect(QRect(FOrigin, QSize(paper.x(), paper.y())).adjusted(0, 0, -1, -1));
    const QRect printable(corner, QSize(area.x(), area.y()));
    p.fillRect(printable, Qt::white);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(printable.adjusted(0, 0, -1, -1));
    if (FPagesHidden)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    bool resized = false;
    for (auto& panel : FPagePanels) {
        if (!panel->Visible || !e->region().intersects(panel->Bounds))
            continue;
        // With |= Paint runs for every panel that gets this far; a short-circuiting || would skip
        // the rest after the first one that changed size.
        resized |= !panel->Paint(p, e->region());
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.drawRect(panel->Bounds.adjusted(0, 0, -1, -1));
    }
    // A panel that took its page's size is placed and drawn again.
    if (resized) {
        // update() only queues another paint event, so there is no recursion, and the repeats end
        // once each Paint reports true.
        UpdatePanelsPosition();
        update();
    }
}

void TPrintDocumentViewer::wheelEvent(QWheelEvent* e)
{
    if (OnMouseScroll && e->angleDelta().y() != 0)
        OnMouseScroll(e->angleDelta().y());
    // Accepted even without a handler, so that the wheel does not also scroll a parent widget.
    e->accept();
}

void TPrintDocumentViewer::mouseDoubleClickEvent(QMouseEvent*)
{
    if (OnDoubleClick)
        OnDoubleClick();
}

} // namespace orv::print

// The preview TPrintDocumentViewer: the sheet the visible page prints on, zoom and drag.
#include "printmodule_ui/printwindow.h"

#include "printdef/model/formuls.h"
#include "printmodule/arrange/placement.h"
#include "printmodule/document/printdocument.h"

#include <QMouseEvent>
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
    FCursorTimer->setInterval(500);
    // Held still, the button shows that the page can be moved.
    connect(FCursorTimer, &QTimer::timeout, this, [this] { setCursor(MovePageCursor); });
    FMoveTimer = new QTimer(this);
    FMoveTimer->setInterval(50);
    FUpdateTimer = new QTimer(this);
    FUpdateTimer->setSingleShot(true);
    FUpdateTimer->setInterval(50);
    connect(FUpdateTimer, &QTimer::timeout, this, [this] {
        FPagesHidden = false;
        update();
    });
}

void TPrintDocumentViewer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The first size is not a resize: the pages show at once.
    if (!e->oldSize().isValid() || !isVisible())
        return;
    FPagesHidden = true;
    FUpdateTimer->start();
}

void TPrintDocumentViewer::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    FButtonDown = true;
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
    if (std::abs(d.x()) <= 3 && std::abs(d.y()) <= 3 && OnMouseClick) {
        bool used = false;
        OnMouseClick(FDownPoint, used);
    }
}

void TPrintDocumentViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!FFrame || !FFrame->Printer())
        return;
    TPrinterMargins m;
    try {
        m = FFrame->Printer()->PrinterMargins();
    } catch (const std::exception&) {
        m = {};
    }
    if (m.sheetWidth <= 0 || m.sheetHeight <= 0)
        m = {0, 0, 0, 0, 21000, 29700, 21000, 29700, 96, 96};
    const int dpi = 96;
    const double kx = (width() - 16) / (dpi * m.sheetWidth / 2540.0);
    const double ky = (height() - 16) / (dpi * m.sheetHeight / 2540.0);
    const double fit = std::max(0.0005, std::min(kx, ky));
    FScaleX = fit * std::max(1.0, PrintScaleX);
    FScaleY = fit * std::max(1.0, PrintScaleY);
    const afi2::TAFI2Scaler scaler(FScaleX, FScaleY, dpi, dpi);
    const QPoint paper = scaler.LogToPix(QPoint(m.sheetWidth, m.sheetHeight));
    const QPoint origin((width() - paper.x()) / 2, (height() - paper.y()) / 2);
    p.fillRect(QRect(origin, QSize(paper.x(), paper.y())), QColor(246, 246, 246));
    const QRect area(origin + scaler.LogToPix(QPoint(m.LeftMarg, m.TopMarg)),
                     QSize(scaler.LogToPix(QPoint(m.sheetAreaW, m.sheetAreaH)).x(),
                           scaler.LogToPix(QPoint(m.sheetAreaW, m.sheetAreaH)).y()));
    p.fillRect(area, Qt::white);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.drawRect(area.adjusted(0, 0, -1, -1));
    const TPagesSetup& setup = FFrame->NewPagesSetup();
    const int L = SheetIndex;
    if (L < 0 || L >= setup.Count() || FPagesHidden)
        return;
    std::vector<std::unique_ptr<TAFI2PagePanel>> panels =
        SheetPanels(setup, L, FFrame->Formuls(), dpi, dpi, LayerSymbols(FFrame->VisibleLayersSymbols));
    TSheetPlacement place;
    for (auto& panel : panels)
        place.Panels.push_back(panel.get());
    place.Setup = &setup;
    place.SheetIndex = L;
    place.DualPagesMode = FFrame->DualPageMode();
    place.Margins = m;
    place.ZoomX = FScaleX;
    place.ZoomY = FScaleY;
    place.Scaler = scaler;
    place.Origin = origin;
    place.DataLayerOnly = IsDataLayerOnly(FFrame->VisibleLayersSymbols);
    PlacePagesOnSheet(place);
    p.setRenderHint(QPainter::Antialiasing);
    for (auto& panel : panels)
        if (panel->Visible) {
            p.fillRect(panel->Bounds, Qt::white);
            panel->PaintTo(p, panel->Bounds.topLeft());
            p.setPen(QPen(QColor(160, 160, 160), 1));
            p.drawRect(panel->Bounds.adjusted(0, 0, -1, -1));
        }
}

void TPrintDocumentViewer::wheelEvent(QWheelEvent* e)
{
    if (OnMouseScroll && e->angleDelta().y() != 0)
        OnMouseScroll(e->angleDelta().y());
    e->accept();
}

void TPrintDocumentViewer::mouseDoubleClickEvent(QMouseEvent*)
{
    if (OnDoubleClick)
        OnDoubleClick();
}

} // namespace orv::print

// Painting of a page panel and its mouse handling.
#include "pageview/formulpanel.h"

#include "foundation/print/pageorder.h"
#include "formmodel/layout/scaler.h"

#include <QMouseEvent>
#include <QPainter>

namespace orv {

void TFormulPanel::prepareToPaint() {
    if (FCreateCount < 2)
        CreatePage();
    if (GraphicDestroyed) {
        FormulElementList.UpdateGraphic();
        GraphicDestroyed = false;
        UpdateData();
    }
}

void TFormulPanel::PaintPage(QPainter& p) {
    const QColor paper = FSourceSheet ? ColorOf(FSourceSheet->BrushColor) : QColor(Qt::white);
    p.fillRect(QRect(0, 0, FWidth0 + 1, FHeight0 + 1), paper.alpha() == 0 ? QColor(Qt::white) : paper);
    for (const auto& e : FormulElementList)
        e->Paint(p);
    if (!FSelectedRect.isEmpty() && FScaler) {
        const QRect r = FScaler->LogToPix(FSelectedRect, true);
        QPen pen(Qt::yellow);
        pen.setWidth(3);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    if (FSelected) {
        p.save();
        QPen pen(Qt::green);
        pen.setWidth(5);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawRoundedRect(QRectF(2.5, 2.5, FWidth0 - 5, FHeight0 - 5), 8, 8);
        p.restore();
    }
}

void TFormulPanel::paintEvent(QPaintEvent*) {
    prepareToPaint();
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (FAngle != 0) {
        int w = FWidth0, h = FHeight0;
        TXForm xf;
        RotationTransform(w, h, FAngle, xf);
        p.translate(1, 1);
        p.setTransform(QTransform(xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy), true);
    }
    PaintPage(p);
}

void TFormulPanel::PreparePage() {
    const bool full = CreateFull;
    CreateFull = true;
    CreatePage();
    CreateFull = full;
    prepareToPaint();
}

QImage TFormulPanel::RenderToImage() {
    PreparePage();
    QImage img(std::max(1, FWidth0 + 1), std::max(1, FHeight0 + 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    PaintPage(p);
    p.end();
    return img;
}

void TFormulPanel::mousePressEvent(QMouseEvent* e) {
    if (FParentScrollBox) {
        e->ignore(); // the scroll box pans over its pages
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    FirstSelected = false;
    if (AutoSelected && !FSelected) {
        FirstSelected = true;
        SetSelected(true);
    }
    LastMousePoint = e->globalPosition().toPoint();
    IsMouseDown = true;
    IsMouseMove = false;
    if (MovedPanel) {
        Timer1 = std::make_unique<QTimer>();
        Timer1->setSingleShot(true);
        Timer1->setInterval(200);
        QObject::connect(Timer1.get(), &QTimer::timeout, this, [this] { setCursor(Qt::SizeAllCursor); });
        Timer1->start();
    }
}

void TFormulPanel::mouseMoveEvent(QMouseEvent* e) {
    if (!IsMouseDown || !MovedPanel) {
        e->ignore();
        return;
    }
    const QPoint g = e->globalPosition().toPoint();
    if (g != LastMousePoint) {
        SetLeft(Left() + g.x() - LastMousePoint.x());
        SetTop(Top() + g.y() - LastMousePoint.y());
        IsMouseMove = true;
        LastMousePoint = g;
        if (OnMove)
            OnMove(this);
    }
}

void TFormulPanel::mouseReleaseEvent(QMouseEvent* e) {
    Timer1.reset();
    unsetCursor();
    if (e->button() == Qt::LeftButton && AutoSelected && FSelected && !FirstSelected && !IsMouseMove)
        SetSelected(false);
    IsMouseDown = false;
}

} // namespace orv

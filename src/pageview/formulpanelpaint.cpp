// Painting of a page panel and its mouse handling.
#include "pageview/formulpanel.h"

#include "foundation/print/pageorder.h"
#include "formmodel/layout/scaler.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orv {

void TFormulPanel::prepareToPaint() {
    settleValues();
    if (FCreateCount < 2)
        CreatePage();
    if (GraphicDestroyed) {
        FormulElementList.UpdateGraphic();
        GraphicDestroyed = false;
        dropStaticLayer();
        UpdateData();
    }
}

QColor TFormulPanel::paperColor() const {
    const QColor paper = FSourceSheet ? ColorOf(FSourceSheet->BrushColor) : QColor(Qt::white);
    return paper.alpha() == 0 ? QColor(Qt::white) : paper;
}

void TFormulPanel::PaintPage(QPainter& p) {
    settleValues();
    p.fillRect(QRect(0, 0, FWidth0 + 1, FHeight0 + 1), paperColor());
    for (const auto& e : FormulElementList)
        e->Paint(p);
    paintOverlays(p);
}

void TFormulPanel::paintOverlays(QPainter& p) {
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

namespace {

// All panels' kept layers together stay within a budget; the layer painted
// longest ago goes first. A page too large for a quarter of it (a high
// zoom) is drawn as it is, every time.
constexpr qint64 kLayersBudget = qint64(128) << 20;
constexpr qint64 kLayerMax = kLayersBudget / 4;

// Panels holding a layer, the one painted last at the end. Panels are
// widgets: all of this runs in the program's main thread.
std::vector<TFormulPanel*>& layerOwners() {
    static std::vector<TFormulPanel*> owners;
    return owners;
}

// Where an element may leave ink: its bounds, widened for what may reach
// past them (a text fitted into its margins, a glyph's overhang, a box's
// frame or smoothing at the edges).
QRect reachOf(const TFormulElement& e) {
    const QRect r = e.BoundRect();
    int m = 3;
    if (const auto* t = dynamic_cast<const TLabelForFormulLabel*>(e.Control()))
        m += std::min(r.width(), r.height()) / 2 + std::max(t->LeftMargin, t->RightMargin);
    return r.adjusted(-m, -m, m, m);
}

} // namespace

void TFormulPanel::dropStaticLayer() {
    if (!m_layer)
        return;
    auto& owners = layerOwners();
    owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
    m_layer.reset();
}

bool TFormulPanel::makeStaticLayer(const QPainter& p, QSize pixels, double dpr, const QColor& paper) {
    dropStaticLayer();
    auto layer = std::make_unique<StaticLayer>();
    const auto* target = static_cast<const QImage*>(p.paintEngine()->paintDevice());
    layer->image = QImage(pixels, target->format());
    if (layer->image.isNull())
        return false; // no memory for it: drawn as it is
    layer->image.setDevicePixelRatio(dpr);
    layer->paper = paper;
    layer->aliasLevel = AliasLevel();
    QPainter q(&layer->image);
    // the state a widget's painter starts with
    q.setRenderHints(p.renderHints());
    q.setFont(p.font());
    q.setPen(p.pen());
    q.setBrush(p.brush());
    q.setBackground(p.background());
    q.setBackgroundMode(p.backgroundMode());
    q.setLayoutDirection(p.layoutDirection());
    q.fillRect(QRect(0, 0, FWidth0 + 1, FHeight0 + 1), paper);
    // An element goes into the image only where moving it before the
    // elements drawn live cannot change a pixel: it follows no data and
    // meets none of the earlier live ones.
    std::vector<QRect> liveReach;
    for (const auto& e : FormulElementList) {
        const QRect r = reachOf(*e);
        const bool live = e->FollowsData() ||
                          std::any_of(liveReach.begin(), liveReach.end(), [&](const QRect& l) { return l.intersects(r); });
        if (live) {
            layer->live.push_back(e.get());
            liveReach.push_back(r);
        } else {
            e->Paint(q);
        }
    }
    q.end();
    m_layer = std::move(layer);
    auto& owners = layerOwners();
    owners.push_back(this);
    qint64 total = 0;
    for (const TFormulPanel* o : owners)
        total += o->m_layer->image.sizeInBytes();
    while (total > kLayersBudget && owners.front() != this) {
        TFormulPanel* old = owners.front();
        total -= old->m_layer->image.sizeInBytes();
        old->dropStaticLayer();
    }
    return true;
}

bool TFormulPanel::paintOverStaticLayer(QPainter& p, const QRegion& region) {
    if (!KeepStaticLayer || FAngle != 0 || !FSourceSheet) {
        dropStaticLayer();
        return false;
    }
    // Only onto the raster image a window is drawn into, at whole device
    // pixels, so that the kept pixels are the ones drawing would make.
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || engine->type() != QPaintEngine::Raster || device->devType() != QInternal::Image)
        return false;
    const double dpr = device->devicePixelRatioF();
    const QTransform t = p.deviceTransform();
    if (dpr != std::floor(dpr) || t.type() > QTransform::TxScale || t.m11() != dpr || t.m22() != dpr ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    const QColor paper = paperColor();
    const QSize pixels((FWidth0 + 1) * int(dpr), (FHeight0 + 1) * int(dpr));
    if (paper.alpha() != 255 || pixels.isEmpty() || qint64(pixels.width()) * pixels.height() * 4 > kLayerMax) {
        dropStaticLayer();
        return false;
    }
    const auto* target = static_cast<const QImage*>(device);
    const bool same = m_layer && m_layer->image.size() == pixels && m_layer->image.devicePixelRatio() == dpr &&
                      m_layer->image.format() == target->format() && m_layer->paper == paper &&
                      m_layer->aliasLevel == AliasLevel();
    if (same) {
        auto& owners = layerOwners();
        const auto it = std::find(owners.begin(), owners.end(), this);
        if (it != owners.end())
            std::rotate(it, it + 1, owners.end());
    } else if (!makeStaticLayer(p, pixels, dpr, paper)) {
        return false;
    }
    const QRect page(0, 0, FWidth0 + 1, FHeight0 + 1);
    if (!page.contains(rect()))
        p.fillRect(rect(), palette().window());
    // Copied rectangle by rectangle of what is to be painted: over a
    // clip of one rectangle the image is copied as it is, over a region
    // (a window partly covered) it would be blended pixel by pixel.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : region) {
        p.setClipRect(r);
        p.drawImage(QPointF(0, 0), m_layer->image);
    }
    p.restore();
    for (TFormulElement* e : m_layer->live)
        e->Paint(p);
    paintOverlays(p);
    return true;
}

void TFormulPanel::paintEvent(QPaintEvent* e) {
    prepareToPaint();
    QPainter p(this);
    if (paintOverStaticLayer(p, e->region()))
        return;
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

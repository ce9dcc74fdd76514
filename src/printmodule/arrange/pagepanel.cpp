#include "printmodule/arrange/pagepanel.h"

#include "printdef/canvas/canvas.h"
#include "printdef/elements/elements.h"
#include "printdef/model/fielddefs.h"
#include "printdef/model/formuls.h"

#include <QPainter>

namespace orv::print {

namespace {

// The page's transform at a scale and angle, without its shift.
QTransform pageTransform(int dpiX, int dpiY, double sx, double sy, int angle)
{
    afi2::TAFI2CustomCanvas c(nullptr, dpiX, dpiY);
    c.SetTransform(afi2::ScaleXY(sx, sy), angle, QPoint(0, 0));
    return c.WorldTransform();
}

} // namespace

TAFI2PagePanel::TAFI2PagePanel(afi2::TAFI2Formuls* formuls, const QString& formulDataID, int pageDefID,
                               bool simulating)
    : FFormuls(formuls), FFormulDataID(formulDataID), FPageDefID(pageDefID), FSimulating(simulating)
{
}

TAFI2PagePanel::~TAFI2PagePanel() = default;

void TAFI2PagePanel::Invalidate()
{
    FMeta.reset();
    FCorrections.reset();
}

void TAFI2PagePanel::SetFieldsCorrectID(const QString& id)
{
    if (id == FFieldsCorrectID)
        return;
    FFieldsCorrectID = id;
    Invalidate();
}

const afi2::TCorrectPositions* TAFI2PagePanel::corrections() const
{
    if (FFieldsCorrectID.isEmpty())
        return nullptr;
    if (!FCorrections) {
        const afi2::TAFI2PageDefinition* page = PageDefinition();
        FCorrections = std::make_unique<afi2::TCorrectPositions>(
            page && page->Design ? afi2::MakeCorrectPositions(*page->Design, FFieldsCorrectID) : afi2::TCorrectPositions());
    }
    return FCorrections.get();
}

afi2::TAFI2PageDefinition* TAFI2PagePanel::PageDefinition() const
{
    if (!FFormuls || FPageDefID == 0)
        return nullptr;
    afi2::TAFI2FormulData* doc = FFormuls->FormulDataByID(FFormulDataID);
    afi2::TAFI2FormulDesign* design = doc ? doc->FormulDesign() : nullptr;
    return design ? design->PageDefByID(FPageDefID) : nullptr;
}

QSize TAFI2PagePanel::PageSize() const
{
    const afi2::TAFI2PageDefinition* page = PageDefinition();
    const QRect r = page ? page->PageRect() : QRect();
    if (r.isEmpty())
        return {21000, 29700};
    return {r.right(), r.bottom()};
}

QRect TAFI2PagePanel::WindowRect(double scaleX, double scaleY) const
{
    const QSize s = PageSize();
    const QRectF r = pageTransform(FDpiX, FDpiY, scaleX, scaleY, RotateAngle).mapRect(QRectF(0, 0, s.width(), s.height()));
    return QRect(0, 0, std::max(1, qRound(r.width())), std::max(1, qRound(r.height())));
}

void TAFI2PagePanel::SetDeviceResolution(int dpiX, int dpiY)
{
    FDpiX = dpiX > 0 ? dpiX : 96;
    FDpiY = dpiY > 0 ? dpiY : 96;
}

void TAFI2PagePanel::PaintTo(QPainter& painter, QPoint topLeft)
{
    afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
    if (!page)
        return;
    // Texts are laid out with the device's metrics, so a new resolution
    // records the page again.
    if (!FMeta || FRecordedDpi != FDpiX) {
        FMeta = std::make_unique<afi2::TAFI2MetaGraphic>();
        afi2::TAFI2CustomCanvas measure(nullptr, FDpiX, FDpiY);
        afi2::TPaintParams params{FMeta.get(), &measure, FFormulDataID, corrections(), this};
        afi2::RecordPage(*page, params);
        FRecordedDpi = FDpiX;
    }
    const QSize s = PageSize();
    const QRectF turned = pageTransform(FDpiX, FDpiY, ScaleX, ScaleY, RotateAngle).mapRect(QRectF(0, 0, s.width(), s.height()));
    painter.save();
    afi2::TAFI2CustomCanvas canvas(&painter, FDpiX, FDpiY);
    const QTransform base = painter.worldTransform();
    canvas.SetTransform(afi2::ScaleXY(ScaleX, ScaleY), RotateAngle,
                        topLeft + QPoint(int(base.dx()), int(base.dy())) - turned.topLeft().toPoint());
    FMeta->ClearLayers();
    for (const QString& l : VisibleLayers)
        FMeta->AddActiveLayer(l);
    FMeta->SetCanvas(&canvas);
    // Every paint replays the recording from its start.
    FMeta->Position = 0;
    FMeta->Play();
    FMeta->SetCanvas(nullptr);
    painter.restore();
}

} // namespace orv::print

namespace orv::print {

namespace {

// The hit areas added for the mouse frame only follow what the field shows.
bool isHitArea(const afi2::TAFI2BasicGraph& g)
{
    return (g.State & afi2::bgs_noSave) && dynamic_cast<const afi2::TAFI2FieldRectangle*>(&g);
}

// The design-unit rectangles of a field's elements on a page, where the
// correction set puts them.
std::vector<QRect> fieldRects(const afi2::TAFI2PageDefinition& page, const afi2::TAFI2FieldDefinition& field,
                              const afi2::TCorrectPositions* corrections)
{
    std::vector<QRect> out;
    for (int j = 0; j < field.GraphicElementCount(); ++j) {
        const int id = field.GetGraphicElementID(j);
        for (afi2::TAFI2Basic* e : page.Elements)
            if (auto* g = dynamic_cast<afi2::TAFI2BasicGraph*>(e);
                g && g->ID() == id && !isHitArea(*g) && !g->GetRect().isEmpty()) {
                const QRect r = g->GetRect();
                const afi2::TCorrectPositionElement* c = corrections ? corrections->ForElement(id) : nullptr;
                out.push_back(c ? QRect(c->Map(r.topLeft()), c->Map(r.bottomRight())) : r);
            }
    }
    return out;
}

} // namespace

QStringList TAFI2PagePanel::FieldsAt(QPoint point) const
{
    QStringList out;
    const afi2::TAFI2PageDefinition* page = PageDefinition();
    const afi2::TAFI2DataFieldsDefinitions* fields = page && page->Design ? page->Design->FieldsDefinitions() : nullptr;
    if (!fields)
        return out;
    for (int i = 0; i < fields->Count(); ++i) {
        const QRect r = FieldRect(fields->GetFieldDefinition(i)->Symbol());
        if (r.contains(point))
            out << fields->GetFieldDefinition(i)->Symbol();
    }
    return out;
}

QRect TAFI2PagePanel::FieldRect(const QString& symbol) const
{
    const afi2::TAFI2PageDefinition* page = PageDefinition();
    const afi2::TAFI2DataFieldsDefinitions* fields = page && page->Design ? page->Design->FieldsDefinitions() : nullptr;
    if (!fields)
        return {};
    const QSize s = PageSize();
    const QTransform t = pageTransform(FDpiX, FDpiY, ScaleX, ScaleY, RotateAngle);
    const QPointF shift = t.mapRect(QRectF(0, 0, s.width(), s.height())).topLeft();
    QRect united;
    for (int i = 0; i < fields->Count(); ++i) {
        const afi2::TAFI2FieldDefinition* f = fields->GetFieldDefinition(i);
        if (f->Symbol().compare(symbol, Qt::CaseInsensitive) != 0)
            continue;
        for (const QRect& r : fieldRects(*page, *f, corrections()))
            united |= t.mapRect(QRectF(r)).translated(-shift).toAlignedRect();
    }
    return united;
}

QRect TAFI2PagePanel::FieldDesignRect(const QString& symbol) const
{
    const afi2::TAFI2PageDefinition* page = PageDefinition();
    const afi2::TAFI2DataFieldsDefinitions* fields = page && page->Design ? page->Design->FieldsDefinitions() : nullptr;
    if (!fields)
        return {};
    QRect united;
    for (int i = 0; i < fields->Count(); ++i) {
        const afi2::TAFI2FieldDefinition* f = fields->GetFieldDefinition(i);
        if (f->Symbol().compare(symbol, Qt::CaseInsensitive) == 0)
            for (const QRect& r : fieldRects(*page, *f, nullptr))
                united |= r;
    }
    return united;
}

QRect TAFI2PagePanel::DesignToPixels(const QRect& designRect) const
{
    const QSize s = PageSize();
    const QTransform t = pageTransform(FDpiX, FDpiY, ScaleX, ScaleY, RotateAngle);
    const QPointF shift = t.mapRect(QRectF(0, 0, s.width(), s.height())).topLeft();
    return t.mapRect(QRectF(designRect)).translated(-shift).toAlignedRect();
}

QPoint TAFI2PagePanel::PixelsToDesign(QPoint point) const
{
    const QSize s = PageSize();
    const QTransform t = pageTransform(FDpiX, FDpiY, ScaleX, ScaleY, RotateAngle);
    const QPointF shift = t.mapRect(QRectF(0, 0, s.width(), s.height())).topLeft();
    return t.inverted().map(QPointF(point) + shift).toPoint();
}

} // namespace orv::print

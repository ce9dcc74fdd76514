/*
 * Shows one page of a filled document inside a rectangle of a larger view and converts between
 * client pixels and design units. The page is looked up through the document set on each request,
 * while its recorded drawing and the correction set are cached. Painting refits the panel if
 * needed, records the page when there is no usable recording, and replays it with the current
 * scale, angle and shift. Partial repaints collect their area in ActiveRGN, in client coordinates,
 * and the next completed Paint uses it as its clip and empties it.
 */
#include "printmodule/arrange/pagepanel.h"

#include "printdef/canvas/canvas.h"
#include "printdef/canvas/scaler.h"
#include "printdef/elements/elements.h"
#include "printdef/model/fielddefs.h"
#include "printdef/model/formuls.h"

#include <QPainter>

#include <cmath>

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

// Defaulted here, where the types behind FMeta and FCorrections are complete, as deleting them
// through unique_ptr requires.
TAFI2PagePanel::~TAFI2PagePanel() = default;

// The recording is made with the corrections applied, so both go together. Nothing is drawn or
// rebuilt here; record() and corrections() do that when next called. As record() keeps a recording
// of the right resolution, other changes to the page need this call to be recorded.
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

// Null means that no correction is chosen. With an ID, the set is built on first use and kept. An
// empty set is kept too when the page is not found, and stays until Invalidate.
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

// Looked up anew on each call, so no page pointer is held while the document set changes. Null
// covers a missing set, a page ID of 0, an unknown document, a document without definition or
// design, and an unknown page.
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
    // The far edges are the size here, measured from the origin. A page from 0,0 to 21000,29700
    // gives 21000 by 29700, where width() would say 21001.
    return {r.right(), r.bottom()};
}

// Size of the box around the turned page. An A4 page at 100 percent and 96 dpi takes about 794 by
// 1123 pixels, and a quarter turn swaps the two. The lower bound of 1 also keeps AdjustPage from
// dividing by zero.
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

// Scale, angle, shift and visible layers are not part of the recording. PaintTo applies them at
// replay, so zooming, turning or switching layers needs no new one.
void TAFI2PagePanel::record()
{
    afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
    // Texts are laid out with the device's metrics, so a new resolution
    // records the page again.
    if (!page || (FMeta && FRecordedDpi == FDpiX))
        return;
    FMeta = std::make_unique<afi2::TAFI2MetaGraphic>();
    afi2::TAFI2CustomCanvas measure(nullptr, FDpiX, FDpiY);
    afi2::TPaintParams params{FMeta.get(), &measure, FFormulDataID, corrections(), this};
    afi2::RecordPage(*page, params);
    FRecordedDpi = FDpiX;
}

void TAFI2PagePanel::PaintTo(QPainter& painter, QPoint topLeft, const QRegion& limit)
{
    record();
    if (!FMeta)
        return;
    const QSize s = PageSize();
    // Turning about the origin can move the page to negative coordinates. Subtracting the top left
    // of its box brings it back: if a turn puts the page at x from -1123 to 0, the shift adds 1123
    // and its left edge lands on topLeft.
    const QRectF turned = pageTransform(FDpiX, FDpiY, ScaleX, ScaleY, RotateAngle).mapRect(QRectF(0, 0, s.width(), s.height()));
    painter.save();
    afi2::TAFI2CustomCanvas canvas(&painter, FDpiX, FDpiY);
    // The canvas gets its shift in device coordinates, so the painter's own translation is added
    // by hand. Just dx and dy are taken over, not a scale or turn of the painter.
    const QTransform base = painter.worldTransform();
    const QPoint device = topLeft + QPoint(int(base.dx()), int(base.dy()));
    canvas.SetTransform(afi2::ScaleXY(ScaleX, ScaleY), RotateAngle, device - turned.topLeft().toPoint());
    // Layers activated by the previous paint would otherwise stay active after being taken out of
    // VisibleLayers.
    FMeta->ClearLayers();
    for (const QString& l : VisibleLayers)
        FMeta->AddActiveLayer(l);
    FMeta->SetCanvas(&canvas);
    // Every paint replays the recording from its start.
    FMeta->Position = 0;
    FMeta->Play(limit.translated(device));
    // The canvas is a local object and the recording outlives it, so the pointer must be taken
    // back before returning.
    FMeta->SetCanvas(nullptr);
    painter.restore();
}

// False means that the panel has just been resized to fit its scale and nothing was drawn.
// ActiveRGN is then left as it is, and the caller has to paint again.
bool TAFI2PagePanel::Paint(QPainter& painter, const QRegion& update)
{
    const QRegion client = QRegion(ClientRect());
    if (!update.isEmpty()) {
        // A region a partial repaint left covers the paint it caused;
        // anything else asked for is drawn as asked.
        const QRegion asked = update.translated(-Bounds.topLeft()).intersected(client);
        // An empty ActiveRGN stands for the whole panel. A request inside the area left by a
        // partial repaint keeps that area; one reaching outside replaces it, and one for the full
        // client area resets it to empty.
        if (ActiveRGN.isEmpty() || !asked.subtracted(ActiveRGN).isEmpty())
            ActiveRGN = asked == client ? QRegion() : asked;
    }
    if (AdjustPanelSize())
        return false;
    painter.save();
    // Nothing is drawn over the panel's edges, nor, after a partial
    // repaint, outside the area it left.
    painter.setClipRegion(ActiveRGN.isEmpty() ? QRegion(Bounds) : ActiveRGN.translated(Bounds.topLeft()) & Bounds,
                          Qt::IntersectClip);
    painter.fillRect(Bounds, Qt::white);
    // In this mode the recording is refreshed and the panel stays white. Otherwise the page is
    // placed at the shift DXY, and since PaintTo takes its limit relative to the page's corner,
    // the client region is moved back by that same shift.
    if (NoPaintTransformOnly)
        record();
    else if (!FSimulating && PageDefinition() && (ToPrinter || Visible))
        PaintTo(painter, Bounds.topLeft() + DXY(), ActiveRGN.translated(-DXY()));
    painter.restore();
    ActiveRGN = QRegion();
    return true;
}

// An empty region makes the next Paint cover the whole panel. The answer is the area the caller
// has to update, and the recording is kept.
QRegion TAFI2PagePanel::Repaint()
{
    ActiveRGN = QRegion();
    return Bounds;
}

void TAFI2PagePanel::SetBounds(int left, int top, int width, int height)
{
    const bool resized = Bounds.width() != width || Bounds.height() != height;
    Bounds = QRect(left, top, width, height);
    if (!resized)
        return;
    // The flag works once. AdjustPanelSize sets it before resizing the panel to its scale, and
    // clearing it here lets the next resize fit the page again. A mere move returns earlier and
    // leaves it untouched.
    if (DisableAdjustPage != 0)
        DisableAdjustPage = 0;
    else
        AdjustPage();
}

// Switching a fit off keeps the scale it last produced, because AdjustPage returns early when
// neither direction is fitted.
void TAFI2PagePanel::SetAdjustHorz(bool on)
{
    if (on != FAdjustHorz) {
        FAdjustHorz = on;
        AdjustPage();
    }
}

void TAFI2PagePanel::SetAdjustVert(bool on)
{
    if (on != FAdjustVert) {
        FAdjustVert = on;
        AdjustPage();
    }
}

// This has an effect only together with a horizontal or vertical fit, whose scale it copies to the
// other axis.
void TAFI2PagePanel::SetAdjustProp(bool on)
{
    if (on != FAdjustProp) {
        FAdjustProp = on;
        AdjustPage();
    }
}

// The scale is the client size over the page size at 100 percent: a client 397 pixels wide and a
// page of 794 give 50. With both fits and the proportional one on, the horizontal fit runs last
// and sets both axes, so a client of 397 by 1123 ends at 50, not at the 100 of its height.
void TAFI2PagePanel::AdjustPage()
{
    if (!PageDefinition() || (!FAdjustHorz && !FAdjustVert))
        return;
    const QRect client = ClientRect();
    const QRect page = WindowRect(100, 100);
    if (FAdjustVert) {
        ScaleY = double(std::abs(client.height())) / std::abs(page.height()) * 100;
        if (FAdjustProp)
            ScaleX = double(ScaleY);
    }
    if (FAdjustHorz) {
        ScaleX = double(std::abs(client.width())) / std::abs(page.width()) * 100;
        if (FAdjustProp)
            ScaleY = double(ScaleX);
    }
}

bool TAFI2PagePanel::AdjustPanelSize()
{
    if (!PageDefinition())
        return false;
    const QRect want = GetWindowRect(ScaleX, ScaleY);
    if (!AutoSize || want.size() == Bounds.size())
        return false;
    // The new size comes from the scale: it must not refit it.
    DisableAdjustPage = 1;
    Resize(want.width(), want.height());
    return true;
}

// Unlike WindowRect, which falls back to A4, this answers an empty rectangle when there is no
// page.
QRect TAFI2PagePanel::GetRect(double scaleX, double scaleY) const
{
    return PageDefinition() ? WindowRect(scaleX, scaleY) : QRect();
}

QRect TAFI2PagePanel::GetWindowRect(double scaleX, double scaleY) const
{
    const QRect r = GetRect(scaleX, scaleY);
    // An empty rectangle is passed on unchanged, so margins alone do not give a size. With margins
    // of 10, a page of 794 by 1123 needs 814 by 1143.
    return r.isEmpty() ? r : QRect(0, 0, r.width() + 2 * MarginX, r.height() + 2 * MarginY);
}

QSize TAFI2PagePanel::SizeOrgLog() const { return PageDefinition() ? PageSize() : QSize(); }

// The pixel size at 100 percent, whatever the current scale, and without the turn that WindowRect
// takes into account.
QSize TAFI2PagePanel::SizeOrg() const
{
    return PageDefinition() ? afi2::TAFI2Scaler(100, 100, FDpiX, FDpiY).LogToPix(PageSize()) : QSize();
}

afi2::TAFI2Scaler TAFI2PagePanel::scaler() const { return {ScaleX, ScaleY, FDpiX, FDpiY}; }

// Handles scale and shift but not the page's turn; PixelsToDesign covers that. The shift is
// converted on its own, and LPToDP adds the same converted value, so both directions use an
// identical offset.
QPoint TAFI2PagePanel::DPToLP(QPoint p) const
{
    if (!PageDefinition())
        return p;
    return scaler().PixToLog(p) - scaler().PixToLog(DXY());
}

QRect TAFI2PagePanel::DPToLP(const QRect& r) const
{
    if (!PageDefinition())
        return r;
    return scaler().PixToLog(r).translated(-scaler().PixToLog(DXY()));
}

QPoint TAFI2PagePanel::LPToDP(QPoint p) const
{
    if (!PageDefinition())
        return p;
    return scaler().LogToPix(p + scaler().PixToLog(DXY()));
}

afi2::TPoints TAFI2PagePanel::LPToDP(const afi2::TPoints& pts) const
{
    afi2::TPoints out;
    out.reserve(pts.size());
    for (const QPoint& p : pts)
        out << LPToDP(p);
    return out;
}

QRect TAFI2PagePanel::LPToDP(const QRect& r) const
{
    if (!PageDefinition())
        return r;
    return scaler().LogToPix(r.translated(scaler().PixToLog(DXY())));
}

} // namespace orv::print

namespace orv::print {

namespace {

// The hit areas added for the mouse frame only follow what the field shows.
bool isHitArea(const afi2::TAFI2BasicGraph& g)
{
    // Both tests count: a field rectangle without the no-save state is an ordinary element and
    // keeps its place in the field's area.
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
                // Both corners are mapped separately, so a correction that stretches changes the
                // size as well as the position.
                out.push_back(c ? QRect(c->Map(r.topLeft()), c->Map(r.bottomRight())) : r);
            }
    }
    return out;
}

} // namespace

// The test uses the united rectangle of FieldRect, so gaps between a field's elements count as
// hits: with parts at x 0 to 10 and 90 to 100 on one line, a point at 50 is inside.
// GetFieldsByPoint goes by the elements found at the point instead.
QStringList TAFI2PagePanel::FieldsAt(QPoint point) const
{
    QStringList out;
    const afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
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

// Fields whose symbols differ just in letter case are united into one rectangle. It stays null
// when the symbol is unknown or has no element with an area on this page.
QRect TAFI2PagePanel::FieldRect(const QString& symbol) const
{
    const afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
    const afi2::TAFI2DataFieldsDefinitions* fields = page && page->Design ? page->Design->FieldsDefinitions() : nullptr;
    if (!fields)
        return {};
    QRect united;
    for (int i = 0; i < fields->Count(); ++i) {
        const afi2::TAFI2FieldDefinition* f = fields->GetFieldDefinition(i);
        if (f->Symbol().compare(symbol, Qt::CaseInsensitive) != 0)
            continue;
        for (const QRect& r : fieldRects(*page, *f, corrections()))
            united |= DesignToPixels(r);
    }
    return united;
}

QRect TAFI2PagePanel::FieldDesignRect(const QString& symbol) const
{
    const afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
    const afi2::TAFI2DataFieldsDefinitions* fields = page && page->Design ? page->Design->FieldsDefinitions() : nullptr;
    if (!fields)
        return {};
    QRect united;
    for (int i = 0; i < fields->Count(); ++i) {
        const afi2::TAFI2FieldDefinition* f = fields->GetFieldDefinition(i);
        // No correction set is passed, so this is the place given by the design, which can differ
        // from what FieldRect reports in pixels.
        if (f->Symbol().compare(symbol, Qt::CaseInsensitive) == 0)
            for (const QRect& r : fieldRects(*page, *f, nullptr))
                united |= r;
    }
    return united;
}

// Uses the same turn and shift as PaintTo, so the result lies over the drawn page. The rectangle
// is rounded outwards to take in partly covered pixels: an edge pair of 10.2 and 19.5 becomes 10
// and 20.
QRect TAFI2PagePanel::DesignToPixels(const QRect& designRect) const
{
    const QSize s = PageSize();
    const QTransform t = pageTransform(FDpiX, FDpiY, ScaleX, ScaleY, RotateAngle);
    const QPointF shift = t.mapRect(QRectF(0, 0, s.width(), s.height())).topLeft();
    return t.mapRect(QRectF(designRect)).translated(-shift + QPointF(DXY())).toAlignedRect();
}

// Undoes DesignToPixels in reverse order: the panel shift comes off first, the turned page's
// offset is put back, and then the transform is inverted.
QPoint TAFI2PagePanel::PixelsToDesign(QPoint point) const
{
    const QSize s = PageSize();
    const QTransform t = pageTransform(FDpiX, FDpiY, ScaleX, ScaleY, RotateAngle);
    const QPointF shift = t.mapRect(QRectF(0, 0, s.width(), s.height())).topLeft();
    return t.inverted().map(QPointF(point - DXY()) + shift).toPoint();
}

void TAFI2PagePanel::GetElementsByPoint(QPoint point, std::vector<afi2::TAFI2BasicGraph*>& elements,
                                        bool withIDOnly) const
{
    const afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
    if (!page || !page->Design)
        return;
    // The page's turn is undone, so a point finds what is drawn under it.
    afi2::GetElementsByPoint(*page, PixelsToDesign(point), elements, withIDOnly);
}

void TAFI2PagePanel::GetFieldsByPoint(QPoint point, std::vector<afi2::TAFI2FieldDefinition*>& fields) const
{
    const afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
    afi2::TAFI2DataFieldsDefinitions* defs = page && page->Design ? page->Design->FieldsDefinitions() : nullptr;
    if (!defs)
        return;
    // Fields are found by element ID, so elements without one are left out. Several elements may
    // lead to one field; the search below adds it once and also respects what the caller's list
    // already held.
    std::vector<afi2::TAFI2BasicGraph*> under;
    GetElementsByPoint(point, under, true);
    for (afi2::TAFI2BasicGraph* e : under)
        if (afi2::TAFI2FieldDefinition* f = defs->GetFieldByElementID(e->ID());
            f && std::find(fields.begin(), fields.end(), f) == fields.end())
            fields.push_back(f);
}

namespace {

// Each element of the field on the panel's page in the field's order, with
// its rectangle as drawn in client pixels (where the correction set puts
// it); the walk stops when the visitor answers false.
template <class Visit>
void walkFieldElements(const TAFI2PagePanel& panel, const afi2::TAFI2FieldDefinition& field, Visit visit)
{
    // Unlike fieldRects, this walk does not skip the hit areas, so its visitors can get a field
    // rectangle that FieldRect ignores.
    const afi2::TAFI2PageDefinition* page = panel.Simulating() ? nullptr : panel.PageDefinition();
    const afi2::TCorrectPositions* corrections = page ? panel.corrections() : nullptr;
    for (int j = 0; page && j < field.GraphicElementCount(); ++j) {
        const int id = field.GetGraphicElementID(j);
        for (afi2::TAFI2Basic* b : page->Elements) {
            auto* g = dynamic_cast<afi2::TAFI2BasicGraph*>(b);
            if (!g || g->ID() != id || g->GetRect().isEmpty())
                continue;
            QRect r = g->GetRect();
            if (const afi2::TCorrectPositionElement* c = corrections ? corrections->ForElement(id) : nullptr)
                r = QRect(c->Map(r.topLeft()), c->Map(r.bottomRight()));
            if (!visit(dynamic_cast<const afi2::TAFI2FieldRectangle*>(g) != nullptr, panel.DesignToPixels(r)))
                return;
        }
    }
}

} // namespace

bool TAFI2PagePanel::FindEditorRect(const afi2::TAFI2FieldDefinition& field, QRect& rect, bool& rectangleExists) const
{
    rect = QRect();
    rectangleExists = false;
    // The first field rectangle replaces whatever was united so far and ends the walk. Without
    // one, the result is the box around the field's elements and rectangleExists stays false.
    walkFieldElements(*this, field, [&](bool isRectangle, const QRect& r) {
        rectangleExists = isRectangle;
        rect = isRectangle ? r : rect | r;
        return !isRectangle;
    });
    return !rect.isEmpty();
}

bool TAFI2PagePanel::FindPointsForDataField(const afi2::TAFI2FieldDefinition& field, afi2::TPoints& points,
                                            bool& rectangleExists, bool useFieldRectangle) const
{
    points.clear();
    rectangleExists = false;
    // Corners go in clockwise from the top left, four per element, so two plain elements give
    // eight points. A field rectangle, if wanted, discards the earlier points and ends the walk;
    // if not, it is added like the rest, and its presence is still reported.
    walkFieldElements(*this, field, [&](bool isRectangle, const QRect& r) {
        const afi2::TPoints corners{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        rectangleExists |= isRectangle;
        if (isRectangle && useFieldRectangle) {
            points = corners;
            return false;
        }
        points += corners;
        return true;
    });
    return !points.isEmpty();
}

int TAFI2PagePanel::AppendFieldsRectangle()
{
    afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
    if (!page || !page->Design || !page->Design->FieldsDefinitions())
        return 0;
    // This works on the page definition itself, not on a copy, and does not drop the recording
    // held by the panel.
    return afi2::AppendFieldsRectangle(*page);
}

void TAFI2PagePanel::GetLayers(QStringList& layers) const
{
    const afi2::TAFI2PageDefinition* page = FSimulating ? nullptr : PageDefinition();
    if (!page)
        return;
    // The whole "symbol=caption" line is compared, ignoring case, so one symbol with two captions
    // gives two lines. Lines already in the caller's list are kept and not repeated.
    auto add = [&layers](const afi2::TAFI2Layer& l) {
        const QString line = l.Symbol + u'=' + l.Caption;
        if (!l.Symbol.isEmpty() && !layers.contains(line, Qt::CaseInsensitive))
            layers << line;
    };
    for (afi2::TAFI2Basic* b : page->Elements) {
        if (const auto* l = dynamic_cast<const afi2::TAFI2Layer*>(b))
            add(*l);
        else if (const auto* e = dynamic_cast<const afi2::TAFI2GraphicElement*>(b))
            for (int i = 0; i < e->AttributeCount(); ++i)
                if (const auto* a = dynamic_cast<const afi2::TAFI2Layer*>(e->GetAttributes(i)))
                    add(*a);
    }
}

QRegion TAFI2PagePanel::Repaint(const std::vector<afi2::TAFI2BasicGraph*>& elements, bool transform)
{
    if (FSimulating || !PageDefinition())
        return {};
    if (transform)
        for (afi2::TAFI2BasicGraph* e : elements)
            if (e)
                e->State &= ~unsigned(afi2::bgs_transform);
    // Without this reset, record() would keep the old drawing when the resolution is unchanged.
    // The correction set stays, since a change to elements does not choose another one.
    FMeta.reset();
    record();
    const afi2::TCorrectPositions* moved = corrections();
    QRegion area;
    for (const afi2::TAFI2BasicGraph* e : elements) {
        if (!e)
            continue;
        QRect r = afi2::PointsBounds(e->GetPoints(true, true));
        if (const afi2::TCorrectPositionElement* c = moved ? moved->ForElement(e->ID()) : nullptr)
            r = QRect(c->Map(r.topLeft()), c->Map(r.bottomRight()));
        // A pixel more on every side for the pen and the smoothing.
        if (!r.isEmpty())
            area += DesignToPixels(r).adjusted(-2, -2, 2, 2);
    }
    area &= ClientRect();
    if (area.isEmpty())
        return {};
    // Areas add up, so several calls before one Paint are drawn together. ActiveRGN is in client
    // coordinates while the answer is in those of Bounds: with the panel at 100,50, an area at 5,5
    // is returned at 105,55.
    ActiveRGN += area;
    return area.translated(Bounds.topLeft());
}

QRegion TAFI2PagePanel::Repaint(const QList<int>& elementIDs)
{
    const afi2::TAFI2PageDefinition* page = PageDefinition();
    std::vector<afi2::TAFI2BasicGraph*> found;
    // An ID of 0 counts as no ID and is not matched, even if the list contains 0.
    if (page)
        for (afi2::TAFI2Basic* b : page->Elements)
            if (auto* e = dynamic_cast<afi2::TAFI2BasicGraph*>(b); e && e->ID() != 0 && elementIDs.contains(e->ID()))
                found.push_back(e);
    return Repaint(found, false);
}

} // namespace orv::print

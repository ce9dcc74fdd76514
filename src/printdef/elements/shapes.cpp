// Shapes: rectangles, ellipses, polygons, curves, bitmaps, repeats and draw elements.
#include "printdef/elements/elements.h"
#include "printdef/elements/elementparts.h"

#include <cmath>

namespace orv::afi2 {

using namespace elementparts;

TPoints TAFI2RectCustom::GetPoints(bool useTransform, bool rectOnly) const
{
    if (FXY.size() != 2)
        return TAFI2GraphicElement::GetPoints(useTransform, rectOnly);
    // With two points the shape stands upright: their bounds grow by the pen width on each side,
    // so a width of 3 moves each edge out by 3. A missing pen or a negative width adds nothing.
    const TAFI2Pen* pen = AttributeByClass<TAFI2Pen>();
    const int w = pen ? std::max(0, pen->Width) : 0;
    const QRect r = PointsBounds(FXY).adjusted(-w, -w, w, w);
    return RectToPoints(r, false);
}

// Two opposite corners cannot describe a turned rectangle, so they are first expanded to an
// outline, which the base then turns. From then on the point count marks the shape as turned:
// GetPoints leaves it to the base and recordAt draws a polygon.
void TAFI2RectCustom::Rotate(QPoint center, int angle)
{
    if (FXY.size() == 2)
        FXY = RectToPoints(PointsBounds(FXY), true);
    TAFI2GraphicElement::Rotate(center, angle);
}

void TAFI2Rectangle::recordAt(TAFI2MetaGraphic& g, const TPoints& p)
{
    if (p.size() < 3)
        g.Rectangle(p);
    else
        g.Polygon(p);
}

void TAFI2Ellipse::recordAt(TAFI2MetaGraphic& g, const TPoints& p)
{
    if (p.size() < 3)
        g.Ellipse(p);
    else
        g.Polygon(p); // turned: its bounding box
}

void TAFI2RoundRect::recordAt(TAFI2MetaGraphic& g, const TPoints& p)
{
    // Turned, the corners of the two points no longer describe it.
    if (p.size() < 3)
        g.RoundRect(p, Radius);
    else
        g.Polygon(p);
}

void TAFI2RoundRect::ScaleSize(const TAFI2Scaler& scaler)
{
    TAFI2RectCustom::ScaleSize(scaler);
    const QPoint r = scaler.LogToPix(Radius);
    // The sign is dropped so that a scaler with a reversed axis cannot leave a negative corner
    // radius.
    Radius = QPoint(std::abs(r.x()), std::abs(r.y()));
}

void TAFI2RoundRect::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2RectCustom::CopyTo(dest);
    // The cast is not checked at run time, so dest must already be a TAFI2RoundRect. The polygon
    // and curve versions of CopyTo rest on the same rule for their own types.
    static_cast<TAFI2RoundRect&>(dest).Radius = Radius;
}

void TAFI2RoundRect::ReportParams(std::vector<TParamValue>& out) const
{
    TAFI2RectCustom::ReportParams(out);
    out.push_back({QStringLiteral("RA"), TVariants{Radius.x(), Radius.y()}});
}

void TAFI2PolyPolygon::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2ShapeElement::CopyTo(dest);
    static_cast<TAFI2PolyPolygon&>(dest).PolygonsPointCount = PolygonsPointCount;
}

void TAFI2PolyPolygon::ReportParams(std::vector<TParamValue>& out) const
{
    TAFI2ShapeElement::ReportParams(out);
    TVariants counts;
    for (int n : PolygonsPointCount)
        counts << n;
    out.push_back({QStringLiteral("PC"), counts});
}

void TAFI2PolyBezier::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2ShapeElement::CopyTo(dest);
    static_cast<TAFI2PolyBezier&>(dest).Fill = Fill;
}

void TAFI2PolyBezier::ReportParams(std::vector<TParamValue>& out) const
{
    TAFI2ShapeElement::ReportParams(out);
    if (Fill)
        out.push_back({QStringLiteral("S"), TVariants{QStringLiteral("FILL")}});
}

bool TAFI2PolyPolygon::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (valueID(this, symbol) == 2) {
        PolygonsPointCount = intsOf(values);
        return true;
    }
    return TAFI2ShapeElement::AddParamValues(symbol, values);
}

bool TAFI2PolyBezier::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (valueID(this, symbol) != 2)
        return TAFI2ShapeElement::AddParamValues(symbol, values);
    // Cleared first, so the new list replaces the old setting and an empty list turns filling off.
    // A number counts by its lowest bit (1 and 3 fill, 2 does not), a word by its id being 10.
    Fill = false;
    for (const QVariant& v : values)
        if (isNumber(v) ? (v.toInt() & 1) != 0 : valueID(this, v.toString()) == 10)
            Fill = true;
    return true;
}

bool TAFI2RoundRect::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (valueID(this, symbol) == 2) {
        // A single value serves both axes: 5 gives (5, 5), while 5 and 8 give (5, 8). An empty
        // list resets the radius to (0, 0), and values after the second are ignored.
        Radius = values.size() >= 2 ? QPoint(values[0].toInt(), values[1].toInt())
                 : values.isEmpty() ? QPoint()
                                    : QPoint(values[0].toInt(), values[0].toInt());
        return true;
    }
    return TAFI2ShapeElement::AddParamValues(symbol, values);
}

bool TAFI2Bitmap::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: readPoints(values); return true;
    // The picture arrives as hex text and is kept as raw bytes; ReportParams turns it back into
    // upper-case hex.
    case 2: BMP = values.isEmpty() ? QByteArray() : QByteArray::fromHex(values.front().toString().toLatin1()); return true;
    case 3: IB = values.isEmpty() ? 0 : values.front().toInt(); return true;
    default: return false;
    }
}

// The element's own bytes win over IB. Without them, a non-zero IB is looked up in the design, and
// an unknown id, an element of another type or the bitmap itself yields an empty array, which
// Paint takes as nothing to draw.
QByteArray TAFI2Bitmap::Picture() const
{
    if (!BMP.isEmpty() || IB == 0 || !FDesign)
        return BMP;
    // One step only: the named bitmap's own bytes, so two bitmaps naming
    // each other cannot loop.
    const auto* source = dynamic_cast<const TAFI2Bitmap*>(FDesign->GetElementByID(IB));
    return source && source != this ? source->BMP : QByteArray();
}

void TAFI2Bitmap::Paint(TPaintParams& params)
{
    if ((State & bgs_hide) || FXY.size() < 2)
        return;
    const QByteArray picture = Picture();
    if (picture.isEmpty())
        return;
    PaintAttributes(params);
    // Two points are spread to the corners of their rectangle; a longer list is already an
    // outline, as after Rotate, and is passed on unchanged.
    const TPoints target = FXY.size() == 2 ? RectToPoints(PointsBounds(FXY), false) : FXY;
    params.MetaGraphic->StrechDraw(target, picture);
}

void TAFI2Bitmap::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2RectCustom::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Bitmap::BMP, &TAFI2Bitmap::IB);
}

void TAFI2Bitmap::ReportParams(std::vector<TParamValue>& out) const
{
    TAFI2RectCustom::ReportParams(out);
    // Reports the bitmap's own bytes, not the result of Picture(), so one that borrows its picture
    // writes an empty B and keeps the reference in IB.
    out.push_back({QStringLiteral("B"), TVariants{QString::fromLatin1(BMP.toHex().toUpper())}});
    out.push_back({QStringLiteral("IB"), TVariants{IB}});
}

bool TAFI2Repeat::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: DrawElementsID = intsOf(values); return true;
    case 2: readPoints(values); return true;
    case 3:
        // Set even when the list is empty: this flag, not the length of the list, records that a
        // filter was given, and ReportParams goes by it.
        HasFilters = true;
        VisibleFilters = values.isEmpty() ? QStringList() : SplitItems(values.front().toString());
        // The stored text is tested again, so the outcome is the same whether the text or the
        // filter arrives first.
        SetText(FText);
        return true;
    case 4: FilterName = values.isEmpty() ? QString() : values.front().toString(); return true;
    default: return false;
    }
}

void TAFI2Repeat::SetText(const QString& text)
{
    FText = text;
    applyVisibleFilter(State, HasFilters, VisibleFilters, text);
}

TAFI2Repeat::~TAFI2Repeat()
{
    // Only the private copies hold a reference taken by the repeat, in makeCopies or CopyTo.
    // Elements looked up in the design are borrowed and are not released here.
    for (TAFI2BasicGraph* e : FCopies)
        ReleaseAFI2Object(e, true);
}

namespace {
// The drawn elements a repeat names: a figure's, or the one element.
std::vector<TAFI2BasicGraph*> repeatedElements(const TAFI2FormulDesign* design, const std::vector<int>& ids, const void* self)
{
    std::vector<TAFI2BasicGraph*> out;
    if (!design)
        return out;
    for (int id : ids) {
        // A figure id takes precedence over an element id with the same number. Unknown ids are
        // skipped, and an id listed twice contributes its elements twice. The self test covers
        // just the single-element branch, so a repeat inside a figure is still returned, and
        // painting, measuring and hit testing pass over it.
        if (TAFI2PageDefinition* fig = design->FigureByID(id)) {
            for (TAFI2Basic* b : fig->Elements)
                if (auto* g = dynamic_cast<TAFI2BasicGraph*>(b))
                    out.push_back(g);
        } else if (auto* g = dynamic_cast<TAFI2BasicGraph*>(design->GetElementByID(id)); g && g != self)
            out.push_back(g);
    }
    return out;
}
} // namespace

// While there are no copies, each call looks the ids up again and so follows changes in the
// design. Once makeCopies has stored some, the repeat works from those alone. The caller gets
// borrowed pointers either way.
std::vector<TAFI2BasicGraph*> TAFI2Repeat::resolved() const
{
    return FCopies.empty() ? repeatedElements(FDesign, DrawElementsID, this) : FCopies;
}

TAFI2BasicGraph* TAFI2Repeat::GetElements(int index) const
{
    const std::vector<TAFI2BasicGraph*> all = resolved();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : nullptr;
}

// Must run before the repeat alters its elements, because the originals belong to the design and
// may be drawn elsewhere too. Existing copies are kept, so repeated turns and scalings add up; if
// nothing was found, the next call tries again.
void TAFI2Repeat::makeCopies()
{
    if (!FCopies.empty())
        return;
    for (TAFI2BasicGraph* e : repeatedElements(FDesign, DrawElementsID, this))
        if (TAFI2BasicGraph* copy = e->GetDuplicate(true)) {
            // This reference is the one the destructor gives back.
            copy->_AddRef();
            FCopies.push_back(copy);
        }
}

void TAFI2Repeat::Paint(TPaintParams& params)
{
    // Painted whether or not its filter hides it: the filter only reports.
    const std::vector<TAFI2BasicGraph*> elements = resolved();
    if (elements.empty())
        return;
    TAFI2MetaGraphic& g = *params.MetaGraphic;
    for (QPoint offset : FXY) {
        // Each point is a displacement of the elements, not a position on the page: (0, 0) and
        // (100, 0) draw them in place and again 100 to the right. DecXY must undo each shift, or
        // the next one would be added to it.
        g.IncXY(offset);
        for (TAFI2BasicGraph* e : elements)
            if (!dynamic_cast<TAFI2Repeat*>(e)) // a repeat inside a repeat could loop
                e->Paint(params);
        g.DecXY(offset);
    }
}

QRect TAFI2Repeat::GetRect(bool useTransform) const
{
    QRect r;
    // Uniting with a null rectangle leaves the other one unchanged, so r can start empty; it stays
    // null if there are no elements or no offsets.
    for (TAFI2BasicGraph* e : resolved())
        if (!dynamic_cast<TAFI2Repeat*>(e))
            for (QPoint offset : FXY)
                r |= e->GetRect(useTransform).translated(offset);
    return r;
}

TPoints TAFI2Repeat::GetPoints(bool useTransform, bool rectOnly) const
{
    TPoints out;
    for (TAFI2BasicGraph* e : resolved())
        if (!dynamic_cast<TAFI2Repeat*>(e))
            for (QPoint offset : FXY) {
                // The points are joined into one list without separators, element by element and
                // offset by offset: two elements at three offsets give six runs.
                TPoints p = e->GetPoints(useTransform, rectOnly);
                OffsetPoints(p, offset);
                out += p;
            }
    return out;
}

bool TAFI2Repeat::ChildPtIn(const TAFI2BasicGraph& child, QPoint point) const
{
    if (dynamic_cast<const TAFI2Repeat*>(&child))
        return false;
    // The point is moved back instead of the child being moved forward: with an offset of (100,
    // 0), a hit at (130, 20) is tested against the child at (30, 20).
    for (QPoint offset : FXY)
        if (child.PtIn(point - offset))
            return true;
    return false;
}

bool TAFI2Repeat::PtIn(QPoint point) const
{
    for (TAFI2BasicGraph* e : resolved())
        if (ChildPtIn(*e, point))
            return true;
    return false;
}

void TAFI2Repeat::MovePosition(QPoint delta)
{
    // Shifting the offsets moves each repetition, so the elements stay untouched and no copies are
    // needed.
    OffsetPoints(FXY, delta);
    clearTransform();
}

void TAFI2Repeat::Rotate(QPoint center, int angle)
{
    (void)center;
    // The copies turn in place, each about the top left of its own rectangle, while the offsets
    // turn about the first of them. The first offset therefore stays where it is, and the given
    // center has no influence.
    makeCopies();
    if (!FXY.isEmpty())
        RotatePoints(FXY, FXY.front(), angle);
    for (TAFI2BasicGraph* e : FCopies)
        e->Rotate(e->GetRect(true).topLeft(), angle);
    clearTransform();
}

void TAFI2Repeat::ScaleSize(const TAFI2Scaler& scaler)
{
    // Offsets and copies go through the same scaler, which keeps the spacing in proportion to the
    // elements.
    makeCopies();
    FXY = scaler.LogToPix(FXY);
    for (TAFI2BasicGraph* e : FCopies)
        e->ScaleSize(scaler);
    clearTransform();
}

void TAFI2Repeat::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2GraphicElement::CopyTo(dest);
    auto& d = static_cast<TAFI2Repeat&>(dest);
    d.DrawElementsID = DrawElementsID;
    d.VisibleFilters = VisibleFilters;
    d.HasFilters = HasFilters;
    d.FilterName = FilterName;
    d.FText = FText;
    // Copies are duplicated again so that the two repeats never share an element that one of them
    // might turn or scale. With no copies, dest resolves the ids by itself. The duplicates are
    // appended, so dest should start without any.
    for (TAFI2BasicGraph* e : FCopies)
        if (TAFI2BasicGraph* copy = e->GetDuplicate(true)) {
            copy->_AddRef();
            d.FCopies.push_back(copy);
        }
}

void TAFI2Repeat::ReportParams(std::vector<TParamValue>& out) const
{
    TVariants ids;
    for (int id : DrawElementsID)
        ids << id;
    out.push_back({QStringLiteral("E"), ids});
    out.push_back({QStringLiteral("XY"), pointValues(FXY)});
    if (HasFilters)
        out.push_back({QStringLiteral("VF"), TVariants{VisibleFilters.join(u',')}});
    if (!FilterName.isEmpty())
        out.push_back({QStringLiteral("FN"), TVariants{FilterName}});
}

bool TAFI2Draw::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: ElementID = values.isEmpty() ? 0 : values.front().toInt(); return true;
    case 2: readPoints(values); return true;
    case 3:
        Angle = values.isEmpty() ? 0 : values.front().toInt();
        clearTransform();
        return true;
    case 5: FilterName = values.isEmpty() ? QString() : values.front().toString(); return true;
    case 4:
        HasFilters = true;
        VisibleFilters = values.isEmpty() ? QStringList() : SplitItems(values.front().toString());
        SetText(FText);
        return true;
    default: return false;
    }
}

void TAFI2Draw::SetText(const QString& text)
{
    FText = text;
    applyVisibleFilter(State, HasFilters, VisibleFilters, text);
}

// Draws a figure fitted into the rectangle FXY[0] to FXY[1]: the bounds of its graphic elements
// are found first, then each element's points are mapped from those bounds to the rectangle. The
// results are handed to PaintAt, so the figure's stored points are not rewritten.
void TAFI2Draw::Paint(TPaintParams& params)
{
    if ((State & bgs_hide) || FXY.size() < 2 || !FDesign)
        return;
    TAFI2PageDefinition* fig = FDesign->FigureByID(ElementID);
    if (!fig)
        return;
    QRect from;
    for (TAFI2Basic* b : fig->Elements)
        if (auto* e = dynamic_cast<TAFI2GraphicElement*>(b))
            from |= PointsBounds(e->XY());
    // Not normalized, so corners given in reverse order mirror the figure.
    const QRect to(FXY[0], FXY[1]);
    if (from.isNull())
        return;
    // A figure flat on an axis (a stroke) stands in the middle of the rectangle.
    auto mapX = [&](int x) {
        // From 0..200 onto 100..150, x = 50 becomes 100 + 50 * 50 / 200 = 112, the fraction being
        // cut off. The product is formed in 64 bits because two large extents could overflow an
        // int. The flat case also avoids a division by zero.
        return from.right() == from.left() ? (to.left() + to.right()) / 2
                                           : to.left() + static_cast<int>(qint64(x - from.left()) * (to.right() - to.left()) /
                                                                          (from.right() - from.left()));
    };
    auto mapY = [&](int y) {
        return from.bottom() == from.top() ? (to.top() + to.bottom()) / 2
                                           : to.top() + static_cast<int>(qint64(y - from.top()) * (to.bottom() - to.top()) /
                                                                         (from.bottom() - from.top()));
    };
    // The figure's points stretched from its bounds onto the rectangle.
    for (TAFI2Basic* b : fig->Elements) {
        auto* e = dynamic_cast<TAFI2GraphicElement*>(b);
        if (!e)
            continue;
        TPoints pts;
        for (const QPoint& p : e->XY())
            pts << QPoint(mapX(p.x()), mapY(p.y()));
        // Angles count 3600 to the full turn, so whole turns are skipped. The pivot is FXY[0], the
        // same as in GetPoints, which keeps the drawing and its reported outline together.
        if (Angle % 3600 != 0)
            RotatePoints(pts, to.topLeft(), Angle);
        e->PaintAt(params, pts);
    }
}

TPoints TAFI2Draw::GetPoints(bool useTransform, bool) const
{
    if (FXY.size() < 2)
        return {};
    TPoints corners = RectToPoints(QRect(FXY[0], FXY[1]).normalized(), false);
    // The corners are normalized but the pivot is the first point as stored, which need not be the
    // top left one.
    if (useTransform && Angle % 3600 != 0)
        RotatePoints(corners, FXY[0], Angle);
    return corners;
}

QRect TAFI2Draw::GetRect(bool useTransform) const
{
    if (FXY.size() < 2)
        return {};
    return PointsBounds(GetPoints(useTransform, true));
}

void TAFI2Draw::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2GraphicElement::CopyTo(dest);
    // Fields are copied by this list, so a new member has to be added here or duplicates will lose
    // it.
    copyFields(*this, dest, &TAFI2Draw::ElementID, &TAFI2Draw::Angle, &TAFI2Draw::VisibleFilters,
               &TAFI2Draw::HasFilters, &TAFI2Draw::FilterName, &TAFI2Draw::FText);
}

void TAFI2Draw::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("E"), TVariants{ElementID}});
    out.push_back({QStringLiteral("RC"), pointValues(FXY)});
    if (Angle != 0)
        out.push_back({QStringLiteral("AE"), TVariants{Angle}});
    if (HasFilters)
        out.push_back({QStringLiteral("VF"), TVariants{VisibleFilters.join(u',')}});
    if (!FilterName.isEmpty())
        out.push_back({QStringLiteral("FN"), TVariants{FilterName}});
}

} // namespace orv::afi2

// The drawn element and the shape element every figure derives from.
#include "printdef/elements/elements.h"
#include "printdef/elements/elementparts.h"

namespace orv::afi2 {

using namespace elementparts;

// --- elements ------------------------------------------------------------------------

TAFI2GraphicElement::~TAFI2GraphicElement()
{
    // Each entry carries one reference, taken when the attribute entered the list; they are given
    // back here, last added first.
    for (auto it = FAttributes.rbegin(); it != FAttributes.rend(); ++it)
        ReleaseAFI2Object(*it, true);
}

// The base takes layers only, and null fails the cast; TAFI2ShapeElement widens the choice to pens
// and, where takesBrush() allows, brushes.
bool TAFI2GraphicElement::Accepts(const TAFI2GraphicAttribute* a) const { return dynamic_cast<const TAFI2Layer*>(a); }

// Keeps at most one attribute per class name: a newcomer takes the slot of the one with its class,
// otherwise it goes to the end. A null or refused attribute gives false and no reference is taken.
bool TAFI2GraphicElement::AddAttribute(TAFI2GraphicAttribute* a)
{
    if (!a || !Accepts(a))
        return false;
    const QString cls = className(a);
    // Counted before the old one is released, so that adding the very object already in the list
    // cannot drop its last reference in between.
    SafeAddRef(a);
    for (TAFI2GraphicAttribute*& old : FAttributes)
        if (className(old) == cls) {
            ReleaseAFI2Object(std::exchange(old, a), true);
            State &= ~unsigned(bgs_transform);
            return true;
        }
    FAttributes.push_back(a);
    State &= ~unsigned(bgs_transform);
    return true;
}

// Puts copies of this element's own in place of attributes it may share, so that later changes do
// not reach other elements. An attribute that gives no duplicate stays shared.
void TAFI2GraphicElement::DuplicateAttributes()
{
    for (TAFI2GraphicAttribute*& a : FAttributes) {
        auto* copy = static_cast<TAFI2GraphicAttribute*>(a->GetDuplicate(true));
        if (!copy)
            continue;
        copy->_AddRef();
        ReleaseAFI2Object(std::exchange(a, copy), true);
    }
    clearTransform();
}

// The static cast needs dest to be a TAFI2GraphicElement. The copies are appended, so dest should
// come with an empty attribute list.
void TAFI2GraphicElement::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    auto& d = static_cast<TAFI2GraphicElement&>(dest);
    d.FXY = FXY;
    for (TAFI2GraphicAttribute* a : FAttributes)
        if (auto* copy = static_cast<TAFI2GraphicAttribute*>(a->GetDuplicate(true))) {
            copy->_AddRef();
            d.FAttributes.push_back(copy);
        }
}

TPoints TAFI2GraphicElement::GetPoints(bool, bool rectOnly) const
{
    if (!rectOnly || FXY.isEmpty())
        return FXY;
    return RectToPoints(PointsBounds(FXY), false);
}

QRect TAFI2GraphicElement::GetRect(bool) const { return PointsBounds(FXY); }

void TAFI2GraphicElement::MovePosition(QPoint delta)
{
    for (TAFI2GraphicAttribute* a : FAttributes)
        a->MovePosition(delta);
    OffsetPoints(FXY, delta);
    clearTransform();
}

void TAFI2GraphicElement::Rotate(QPoint center, int angle)
{
    for (TAFI2GraphicAttribute* a : FAttributes)
        a->Rotate(center, angle);
    RotatePoints(FXY, center, angle);
    clearTransform();
}

void TAFI2GraphicElement::ScaleSize(const TAFI2Scaler& scaler)
{
    for (TAFI2GraphicAttribute*& a : FAttributes) {
        // A pen shared with other elements is scaled as this one's own copy.
        if (dynamic_cast<TAFI2Pen*>(a) && a->RefCount() > 1)
            if (auto* copy = static_cast<TAFI2GraphicAttribute*>(a->GetDuplicate(true))) {
                copy->_AddRef();
                ReleaseAFI2Object(std::exchange(a, copy), true);
            }
        a->ScaleSize(scaler);
    }
    FXY = scaler.LogToPix(FXY);
    clearTransform();
}

TVariants TAFI2GraphicElement::pointValues(const TPoints& points)
{
    TVariants v;
    for (QPoint p : points)
        v << p.x() << p.y();
    return v;
}

void TAFI2GraphicElement::PaintAttributes(TPaintParams& params)
{
    for (TAFI2GraphicAttribute* a : FAttributes)
        a->PaintAttribute(params);
}

void TAFI2GraphicElement::addListedAttributes(const QString& list)
{
    // IDs that are not numbers, not above 0 or not attributes are skipped.
    for (const QString& item : SplitItems(list)) {
        bool ok = false;
        const int id = item.toInt(&ok);
        // An object of another kind casts to null, which AddAttribute refuses.
        if (ok && id > 0 && FDesign)
            AddAttribute(dynamic_cast<TAFI2GraphicAttribute*>(FDesign->AttributeByID(id)));
    }
}

// Children named ATTR or A, in either case, list attribute IDs; the others are tried as
// parameters, and one that is not recognised does not fail the load.
bool TAFI2GraphicElement::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    for (const auto& c : node->children) {
        const QString name = c->name.toUpper();
        if (name == u"ATTR" || name == u"A") {
            addListedAttributes(c->Value().value_or(QString()));
            continue;
        }
        LoadParamsFromNode(c.get(), AFI2DesignRegister());
    }
    return true;
}

// Reads x, y pairs, the reverse of pointValues. An odd value at the end is dropped: 10, 20, 30
// gives the single point (10, 20).
void TAFI2GraphicElement::readPoints(const TVariants& values)
{
    TPoints pts;
    for (qsizetype i = 0; i + 1 < values.size(); i += 2)
        pts << QPoint(values[i].toInt(), values[i + 1].toInt());
    SetXY(pts);
}

bool TAFI2ShapeElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (valueID(this, symbol) != 1)
        return false;
    readPoints(values);
    return true;
}

bool TAFI2ShapeElement::Accepts(const TAFI2GraphicAttribute* a) const
{
    return dynamic_cast<const TAFI2Layer*>(a) || dynamic_cast<const TAFI2Pen*>(a) ||
           (takesBrush() && dynamic_cast<const TAFI2Brush*>(a));
}

void TAFI2ShapeElement::Paint(TPaintParams& params)
{
    if ((State & bgs_hide) || FXY.isEmpty())
        return;
    // The attributes go first, so that the figure recorded after them is drawn with them.
    PaintAttributes(params);
    record(*params.MetaGraphic);
}

TPoints TAFI2GraphicElement::CorrectedPoints(const TCorrectPositionElement& c) const
{
    TPoints out;
    out.reserve(FXY.size());
    for (QPoint p : FXY)
        out << c.Map(p);
    return out;
}

// Moves and scales a duplicate, so the element keeps its own place and can be recorded again with
// other corrections.
void TAFI2GraphicElement::PaintCorrected(TPaintParams& params, const TCorrectPositionElement& c)
{
    const std::unique_ptr<TAFI2GraphicElement> copy = DuplicateOf(*this);
    if (!copy)
        return;
    copy->UpdateTextAndParam(params);
    // The original corner is moved to the origin before scaling, so that it stays put while the
    // rest scales around it; the second move then sets it at NewPosition.
    if (c.ScaleWidth != 1.0 || c.ScaleHeight != 1.0) {
        copy->MovePosition(-c.OrgPosition);
        copy->ScaleSize(TAFI2Scaler(c.ScaleWidth, c.ScaleHeight));
        copy->MovePosition(c.NewPosition);
    } else {
        // Without scaling one shift is enough: from (100, 50) to (120, 40) it moves by (20, -10).
        copy->MovePosition(c.NewPosition - c.OrgPosition);
    }
    copy->Paint(params);
}

void TAFI2ShapeElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({pointsKey(), pointValues(FXY)});
}

// Records the figure at the caller's points and leaves FXY alone. Unlike Paint, it does not look
// at bgs_hide.
void TAFI2ShapeElement::PaintAt(TPaintParams& params, const TPoints& points)
{
    if (points.isEmpty())
        return;
    PaintAttributes(params);
    recordAt(*params.MetaGraphic, points);
}

} // namespace orv::afi2

/*
 * Builds, edits and paints the elements of a form page, together with the layers, pens, brushes
 * and fonts they draw with. RegisterElementClasses gives the keys of a class their numbers,
 * LoadPageChildren creates objects from XML nodes by key name, and AddParamValues of the class
 * turns the values into fields by those numbers. Elements hold counted references to attributes
 * that may be shared, so code that changes an attribute for one element works on a copy.
 * RecordPage fetches the text first and then paints into the MetaGraphic, through a moved and
 * scaled duplicate where a correction exists. The bgs_transform bit in State marks a finished
 * layout, and changes that affect the layout clear it.
 */
#include "printdef/elements/elements.h"

#include <QRegularExpression>

#include <cmath>

namespace orv::afi2 {

namespace {

// The number depends on the class of self: 2 is the width of a pen but the caption of a layer. The
// callers take 0 to mean that the class does not know the name.
int valueID(const TAFI2Basic* self, const QString& symbol)
{
    return AFI2DesignRegister().ValueIDByName(self->ClassRef(), symbol);
}

// Tells a ready number from a name that still has to be looked up. A variant that holds digits as
// a string is not an int, so it goes the way of the names.
bool isNumber(const QVariant& v) { return v.metaType().id() == QMetaType::Int; }

// The text serves as the slot name in AddAttribute and as the key of the design's
// CurrentAttributes, so both must keep using the same words. Whatever matches none of the tests
// ends up as "font".
QString className(const TAFI2Basic* a)
{
    // The attribute families: one of each per element.
    if (dynamic_cast<const TAFI2Layer*>(a))
        return QStringLiteral("layer");
    if (dynamic_cast<const TAFI2Pen*>(a))
        return QStringLiteral("pen");
    if (dynamic_cast<const TAFI2Brush*>(a))
        return QStringLiteral("brush");
    if (dynamic_cast<const TAFI2InternalFont*>(a))
        return QStringLiteral("internalfont");
    return QStringLiteral("font");
}

// Copies the named members of one object into another of its class.
template <class T, class... M>
void copyFields(const T& from, TAFI2BasicGraph& dest, M T::*... members)
{
    // The cast is not checked at run time: dest has to be an object of class T, which holds when
    // it comes from NewInstance of the same class.
    auto& d = static_cast<T&>(dest);
    ((d.*members = from.*members), ...);
}

} // namespace

// --- base -------------------------------------------------------------------------

bool TAFI2BasicGraph::AddParamValues(const QString&, const TVariants&) { return false; }

// Index 0 is the ID and the later indexes are the entries of ReportParams shifted by one, so index
// 3 reads params[2]. A caller can count upwards until the answer is false. The list is built anew
// on each call, so an index is valid only while the object stays unchanged.
bool TAFI2BasicGraph::GetParamValues(int index, QString& symbol, TVariants& values, bool& isNull)
{
    values.clear();
    isNull = false;
    if (index == 0) {
        symbol = QStringLiteral("ID");
        // An ID of 0 counts as no ID: the entry is still answered with true, but flagged null and
        // without a value, so that counting goes on to the real parameters.
        isNull = ID() == 0;
        if (!isNull)
            values << ID();
        return true;
    }
    std::vector<TParamValue> params;
    ReportParams(params);
    // Both ends are checked because the index is turned into an unsigned one below. On failure the
    // symbol keeps what the caller had in it, while values is already empty.
    if (index < 1 || index > static_cast<int>(params.size()))
        return false;
    symbol = params[static_cast<size_t>(index - 1)].symbol;
    values = params[static_cast<size_t>(index - 1)].values;
    return true;
}

// Without copy the object itself comes back and no reference is added. With copy the result is a
// new object on which no reference has been taken here; callers that keep it call _AddRef
// themselves. Null comes back when NewInstance yields nothing, so callers test for it.
TAFI2BasicGraph* TAFI2BasicGraph::GetDuplicate(bool copy)
{
    if (!copy)
        return this;
    TAFI2BasicGraph* d = NewInstance();
    if (d)
        CopyTo(*d);
    return d;
}

// The overrides call up the chain first and then add their own fields. The duplicate keeps the ID
// and the design, which lets it look up its text like the source does.
void TAFI2BasicGraph::CopyTo(TAFI2BasicGraph& dest) const
{
    dest.SetID(ID());
    dest.FDesign = FDesign;
    // The other bits, such as hidden or not to be saved, go along. The layout bit does not, so the
    // copy computes its layout for itself.
    dest.State = State & ~unsigned(bgs_transform);
}

// Hit test in two stages: the bounding rectangle rejects distant points, then the children or the
// outline decide. The left and top edges belong to the element, the right and bottom ones do not.
bool TAFI2BasicGraph::PtIn(QPoint point) const
{
    const QRect r = GetRect(true);
    if (r.isEmpty() || point.x() < r.left() || point.y() < r.top() || point.x() >= r.right() ||
        point.y() >= r.bottom())
        return false;
    // An element with children is hit only where one of them is, so the gaps between them do not
    // count.
    if (ElementCount() > 0) {
        for (int i = 0; i < ElementCount(); ++i)
            if (const TAFI2BasicGraph* e = GetElements(i); e && e->PtIn(point))
                return true;
        return false;
    }
    // The outline is asked for as a rectangle, so a class that does not override this is hit
    // anywhere in its possibly turned box, not just on its line.
    const TPoints outline = GetPoints(true, true);
    return !outline.isEmpty() && PointInPolygon(point, outline);
}

// Fetches the text that the field data holds for this element's ID. An element without ID or
// design keeps the text it was loaded with.
void TAFI2BasicGraph::UpdateTextAndParam(TPaintParams& params)
{
    if (ID() == 0 || (State & bgs_NoTextChange) || !FDesign)
        return;
    QString text;
    TRParamForFieldData param;
    if (FDesign->GetVisibleTextAndParamForElement(ID(), params.FormulDataID, text, param))
        SetText(text);
    else
        State |= bgs_NoTextChange;
}

// Reads an attribute from its XML node: the ID part first, then one parameter per child node.
bool TAFI2GraphicAttribute::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    bool ok = true;
    // The load call stands before "&& ok" so that the remaining children are still read after one
    // has failed. The other order would stop reading at the first unknown parameter.
    for (const auto& c : node->children)
        ok = LoadParamsFromNode(c.get(), AFI2DesignRegister()) && ok;
    return ok;
}

// An empty value list is a question rather than an assignment: the answer says whether the class
// knows the symbol, and nothing changes. Pen, brush and font follow the same rule. Of several
// values the first counts.
bool TAFI2Layer::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    if (values.isEmpty())
        return id != 0;
    if (id == 1)
        Symbol = values.front().toString();
    else if (id == 2)
        Caption = values.front().toString();
    else
        return false;
    return true;
}

// Color and width take the first value, while the style is a set put together from the whole list.
bool TAFI2Pen::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    if (values.isEmpty())
        return id != 0;
    switch (id) {
    case 1: Color = static_cast<QRgb>(values.front().toUInt()); return true;
    case 2: Width = values.front().toInt(); return true;
    case 3: {
        unsigned set = 0;
        bool ok = true;
        for (const QVariant& v : values) {
            // A number is taken as a ready bit mask and merged in, so numbers and names can be
            // mixed in one list.
            if (isNumber(v)) {
                set |= static_cast<unsigned>(v.toInt());
                continue;
            }
            const int code = valueID(this, v.toString());
            // Names map to members: Solid 0, Dash 1, Dot 2, DashDot 3, DashDotDot 4, Clear 5,
            // JoinRound 14, JoinMitter 13, JoinBevel 12, EndcapRound 9, EndcapSquare 10, EndcapFlat 11.
            static const QHash<int, int> member{{10, 0}, {11, 5}, {12, 2}, {13, 1}, {14, 3}, {15, 4},
                                                {16, 14}, {17, 13}, {18, 12}, {19, 9}, {20, 10}, {21, 11}};
            // The member number is the position of the bit. "Dash" is registered as 13, which maps
            // to member 1 and so sets the value 2. An unknown name makes the answer false, but the
            // other names still count.
            if (member.contains(code))
                set |= 1u << member.value(code);
            else
                ok = false;
        }
        // The new set replaces the old one, so a second STYLE entry does not add to the first.
        Styles = set;
        State &= ~unsigned(bgs_transform);
        return ok;
    }
    default: return false;
    }
}

// Translates the bits of Styles into the style word of the pen, where the index into the table is
// the member number. For instance 0x82, members 1 and 7, becomes 1 | 0x10000 and needs the
// extended pen.
void TAFI2Pen::PaintAttribute(TPaintParams& p)
{
    static const uint32_t bits[] = {0, 1, 2, 3, 4, 5, 6, 0x10000, 0, 0, 0x100, 0x200, 0x1000, 0x2000, 0};
    uint32_t style = 0;
    bool ext = false;
    for (int i = 0; i < 15; ++i)
        if (Styles & (1u << i)) {
            // Some members contribute 0 to the word. From member 6 on, such a member still matters
            // because it switches to the extended pen below.
            style |= bits[i];
            if (i >= 6)
                ext = true;
        }
    const QRgb rgb = TAFI2Font::RgbOf(Color);
    // The plain pen is used just for Solid or Clear without a join, endcap or other member from 6
    // up. Dashes, dots and an empty set take the extended pen, which gets 0x10000 added and a
    // width that is at least 0.
    if (!ext && (Styles & ((1u << 0) | (1u << 5))))
        p.MetaGraphic->UsePen(TLogPen{style, Width, rgb});
    else
        p.MetaGraphic->UseExtPen(TExtLogPen{style | 0x10000, static_cast<uint32_t>(std::max(0, Width)), BS_SOLID, rgb, 0, 0, 0});
}

// The style may come as a number, stored as it is, or as a name. The first value of the list
// decides.
bool TAFI2Brush::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    if (values.isEmpty())
        return id != 0;
    if (id == 1) {
        Color = static_cast<QRgb>(values.front().toUInt());
        return true;
    }
    if (id == 2) {
        const QVariant& v = values.front();
        if (isNumber(v)) {
            Style = v.toInt();
            return true;
        }
        const int code = valueID(this, v.toString());
        // The names are registered from 10 to 17 in the order of the style numbers, so "Cross",
        // registered as 16, is stored as 6. Codes outside that range belong to parameter names or
        // are unknown.
        if (code >= 10 && code <= 17) {
            Style = code - 10;
            return true;
        }
        return false;
    }
    return false;
}

void TAFI2Brush::PaintAttribute(TPaintParams& p)
{
    // Styles 0 and 1 are solid and empty. From 2 on they are hatches whose own numbering starts at
    // 0, so style 6 gives hatch 4.
    const uint32_t style = Style == 0 ? BS_SOLID : Style == 1 ? BS_NULL : BS_HATCHED;
    p.MetaGraphic->UseBrush(TLogBrush{style, TAFI2Font::RgbOf(Color), Style >= 2 ? Style - 2 : 0});
}

void TAFI2Layer::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Layer::Symbol, &TAFI2Layer::Caption);
}

void TAFI2Pen::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Pen::Color, &TAFI2Pen::Width, &TAFI2Pen::Styles);
}

// The width is scaled as a horizontal distance. The absolute value keeps it from turning negative
// when the scaler flips the axis.
void TAFI2Pen::ScaleSize(const TAFI2Scaler& scaler)
{
    Width = std::abs(scaler.LogToPix(QPoint(Width, 0)).x());
    clearTransform();
}

void TAFI2Brush::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Brush::Color, &TAFI2Brush::Style);
}

// FWeight is copied raw rather than through Weight(), so the copy reports and interprets the same
// stored number.
void TAFI2Font::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Font::Color, &TAFI2Font::FontName, &TAFI2Font::Bold, &TAFI2Font::Italic,
               &TAFI2Font::Underline, &TAFI2Font::StrikeOut, &TAFI2Font::FWeight);
}

// The complete LogFont is taken over, including height, width and angle, which TAFI2Font does not
// hold.
void TAFI2InternalFont::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    static_cast<TAFI2InternalFont&>(dest).LogFont = LogFont;
}

// Stored colors have red in the lowest byte, while QRgb has blue there, so the two ends are
// swapped: 0x0000FFFF is red 255, green 255, blue 0. Bits above the lowest 24 are ignored and the
// result is opaque.
QRgb TAFI2Font::RgbOf(QRgb c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// A trailing " CE" is dropped, so "Sans CE" is kept as "Sans". The comparison is case sensitive
// and needs the blank before the letters.
void TAFI2Font::SetFontName(const QString& name)
{
    FontName = name.endsWith(QStringLiteral(" CE")) ? name.left(name.size() - 3) : name;
}

// Turns the stored weight into one from 1 to 900. A value whose magnitude is 0x8000 or more
// carries that offset, which is taken off: 0x8000 + 700 gives 700. Zero, negative and larger
// results fall back to 100, so -400 and 950 both give 100.
int TAFI2Font::Weight() const
{
    int w = FWeight;
    if (std::abs(w) >= 0x8000)
        w = std::abs(w) - 0x8000;
    return (w <= 0 || w > 900) ? 100 : w;
}

// Reads the font parameters. Unlike the numbers of a pen style, a style number here is the index
// of one style and not a bit mask.
bool TAFI2Font::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    if (values.isEmpty())
        return id != 0;
    switch (id) {
    case 1: Color = static_cast<QRgb>(values.front().toUInt()); return true;
    case 2: SetFontName(values.front().toString()); return true;
    case 3: {
        bool ok = true;
        for (const QVariant& v : values) {
            // The names are registered from 10 on, so "Italic", number 11, becomes 1. An unknown
            // name gives -10 and falls into the default branch, which makes the answer false while
            // the other styles still apply.
            int m = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 10;
            switch (m) {
            // Styles are only switched on here, so a second STYLE entry adds to the first instead
            // of replacing it.
            case 0: Bold = true; break;
            case 1: Italic = true; break;
            case 2: Underline = true; break;
            case 3: StrikeOut = true; break;
            default: ok = false; break;
            }
        }
        return ok;
    }
    case 4: FWeight = values.front().toInt(); return true;
    // The character set is accepted without being stored, so a file that has it does not count as
    // having an unknown parameter.
    case 5: return true;
    default: return false;
    }
}

// --- elements ------------------------------------------------------------------------

TAFI2GraphicElement::~TAFI2GraphicElement()
{
    // Gives back the one reference that the element took for each attribute, the last added first.
    // An attribute that the design or another element also holds lives on.
    for (auto it = FAttributes.rbegin(); it != FAttributes.rend(); ++it)
        ReleaseAFI2Object(*it, true);
}

// A layer is what every graphic element takes. Shapes and texts override this to let in pens,
// brushes or fonts.
bool TAFI2GraphicElement::Accepts(const TAFI2GraphicAttribute* a) const { return dynamic_cast<const TAFI2Layer*>(a); }

// Puts the attribute into the slot of its family, so an element holds at most one layer, one pen
// and so on, and the last one added wins. Null or a kind that Accepts refuses gives false and
// changes nothing, which lets callers offer attributes without testing them first.
bool TAFI2GraphicElement::AddAttribute(TAFI2GraphicAttribute* a)
{
    if (!a || !Accepts(a))
        return false;
    const QString cls = className(a);
    // The new reference has to be taken before the old one is given back: if the same object is
    // added again, its count could otherwise drop to zero and the object be gone before it is
    // stored.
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

// Replaces each attribute by a private copy, so later changes stay with this element. An attribute
// that cannot be duplicated remains the shared one.
void TAFI2GraphicElement::DuplicateAttributes()
{
    for (TAFI2GraphicAttribute*& a : FAttributes) {
        auto* copy = static_cast<TAFI2GraphicAttribute*>(a->GetDuplicate(true));
        if (!copy)
            continue;
        // The copy is referenced before it takes the slot; the release then gives back just this
        // element's hold on the shared original.
        copy->_AddRef();
        ReleaseAFI2Object(std::exchange(a, copy), true);
    }
    clearTransform();
}

// The attributes are duplicated and not shared, so scaling or recoloring the copy leaves the
// source alone. dest must be fresh: its list is appended to without a look for an attribute of the
// same family.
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

// The first argument has no effect here, because a turn is already contained in the points
// themselves. Classes that keep an Angle override the method. With rectOnly the corners of the
// bounding rectangle are returned instead.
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

// The angle is in tenths of a degree, so 3600 is a full turn. The points are changed for good,
// with no separate angle kept, and repeated turns add up their rounding.
void TAFI2GraphicElement::Rotate(QPoint center, int angle)
{
    for (TAFI2GraphicAttribute* a : FAttributes)
        a->Rotate(center, angle);
    RotatePoints(FXY, center, angle);
    clearTransform();
}

// Scales the points together with the attributes, so that a pen's width follows the size of the
// element.
void TAFI2GraphicElement::ScaleSize(const TAFI2Scaler& scaler)
{
    for (TAFI2GraphicAttribute*& a : FAttributes) {
        // A pen shared with other elements is scaled as this one's own copy.
        if (dynamic_cast<TAFI2Pen*>(a) && a->RefCount() > 1)
            if (auto* copy = static_cast<TAFI2GraphicAttribute*>(a->GetDuplicate(true))) {
                copy->_AddRef();
                // The other holders keep the pen in its old width. The copy has a single
                // reference, so the next scaling changes it in place.
                ReleaseAFI2Object(std::exchange(a, copy), true);
            }
        a->ScaleSize(scaler);
    }
    FXY = scaler.LogToPix(FXY);
    clearTransform();
}

// Flattens the points into x, y, x, y for ReportParams: (1,2),(3,4) becomes 1,2,3,4. readPoints is
// the reverse.
TVariants TAFI2GraphicElement::pointValues(const TPoints& points)
{
    TVariants v;
    for (QPoint p : points)
        v << p.x() << p.y();
    return v;
}

// Selects the pen, brush or font in the MetaGraphic. It has to run before the drawing call that
// should use them.
void TAFI2GraphicElement::PaintAttributes(TPaintParams& params)
{
    for (TAFI2GraphicAttribute* a : FAttributes)
        a->PaintAttribute(params);
}

// Resolves a list of attribute IDs through the design, so the attributes must already be loaded
// and FDesign must be set. Kinds that the element does not accept are dropped by AddAttribute.
void TAFI2GraphicElement::addListedAttributes(const QString& list)
{
    // IDs that are not numbers, not above 0 or not attributes are skipped.
    for (const QString& item : SplitItems(list)) {
        bool ok = false;
        const int id = item.toInt(&ok);
        if (ok && id > 0 && FDesign)
            AddAttribute(dynamic_cast<TAFI2GraphicAttribute*>(FDesign->AttributeByID(id)));
    }
}

// Reads the ID part, then the children: ATTR or A names attributes by ID, anything else is a
// parameter of the class. Unknown parameters are passed over, and the answer is true in either
// case.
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

// Takes the values in pairs and replaces the whole point list. An odd value at the end is dropped:
// 10,20,30 gives the one point (10,20). Values that are not numbers read as 0.
void TAFI2GraphicElement::readPoints(const TVariants& values)
{
    TPoints pts;
    for (qsizetype i = 0; i + 1 < values.size(); i += 2)
        pts << QPoint(values[i].toInt(), values[i + 1].toInt());
    SetXY(pts);
}

// Number 1 is registered as the point list for the shape classes, under the key XY or RECT. An
// empty value list leaves the shape without points, and Paint then skips it.
bool TAFI2ShapeElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (valueID(this, symbol) != 1)
        return false;
    readPoints(values);
    return true;
}

// A brush is let in only by shapes that say they take one, so an open line does not pick up the
// current brush while the page loads.
bool TAFI2ShapeElement::Accepts(const TAFI2GraphicAttribute* a) const
{
    return dynamic_cast<const TAFI2Layer*>(a) || dynamic_cast<const TAFI2Pen*>(a) ||
           (takesBrush() && dynamic_cast<const TAFI2Brush*>(a));
}

// Draws from the element's own points. The attributes go out first because the drawing call uses
// what is selected at that moment.
void TAFI2ShapeElement::Paint(TPaintParams& params)
{
    if ((State & bgs_hide) || FXY.isEmpty())
        return;
    PaintAttributes(params);
    record(*params.MetaGraphic);
}

// Maps the points without changing the element. It treats each of them as a position, which is why
// a class that keeps a size among its points overrides it.
TPoints TAFI2GraphicElement::CorrectedPoints(const TCorrectPositionElement& c) const
{
    TPoints out;
    out.reserve(FXY.size());
    for (QPoint p : FXY)
        out << c.Map(p);
    return out;
}

// Paints a moved and scaled duplicate, so the design's element keeps its place and size for the
// next record. The duplicate is freed on return; without one nothing is painted.
void TAFI2GraphicElement::PaintCorrected(TPaintParams& params, const TCorrectPositionElement& c)
{
    const std::unique_ptr<TAFI2GraphicElement> copy = DuplicateOf(*this);
    if (!copy)
        return;
    copy->UpdateTextAndParam(params);
    // The exact comparison is enough, since MakeCorrectPositions gets precisely 1.0 from equal
    // sizes. Skipping the scaling then avoids rounding the points and the pen width.
    if (c.ScaleWidth != 1.0 || c.ScaleHeight != 1.0) {
        // The group's old corner is first brought to the origin, because scaling there leaves it
        // in place. After the scaling the origin is moved to the new corner.
        copy->MovePosition(-c.OrgPosition);
        copy->ScaleSize(TAFI2Scaler(c.ScaleWidth, c.ScaleHeight));
        copy->MovePosition(c.NewPosition);
    } else {
        // Without scaling one shift does it: from 100 to 130, a point at x 150 ends at 180.
        copy->MovePosition(c.NewPosition - c.OrgPosition);
    }
    copy->Paint(params);
}

void TAFI2ShapeElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({pointsKey(), pointValues(FXY)});
}

// Draws the shape through other points, as TAFI2Draw needs for a stretched figure, without
// touching its own. The hide bit is not looked at here, unlike in Paint.
void TAFI2ShapeElement::PaintAt(TPaintParams& params, const TPoints& points)
{
    if (points.isEmpty())
        return;
    PaintAttributes(params);
    recordAt(*params.MetaGraphic, points);
}

namespace {
// Hidden exactly while a filter list exists and does not hold the text.
void applyVisibleFilter(unsigned& state, bool hasFilters, const QStringList& filters, const QString& text)
{
    // Without a list everything is visible. With a list that is empty nothing matches, so the
    // element is hidden. The whole text must match, whatever its case.
    bool visible = !hasFilters;
    for (const QString& f : filters)
        if (f.compare(text, Qt::CaseInsensitive) == 0)
            visible = true;
    // Equality means that the bit says the opposite of what is wanted, so it is flipped. When it
    // is right already, the layout mark stays and no new layout is forced.
    if (visible == bool(state & bgs_hide)) {
        state ^= bgs_hide;
        state &= ~unsigned(bgs_transform);
    }
}

// A value that is no number becomes 0 instead of being left out, so the count and the positions of
// the list are kept.
std::vector<int> intsOf(const TVariants& values)
{
    std::vector<int> out;
    for (const QVariant& v : values)
        out.push_back(v.toInt());
    return out;
}
} // namespace

// While the rectangle is given by two corners, it is answered with the pen width added on each
// side: a pen of 10 moves every edge out by 10. Both arguments matter only for other point counts,
// such as a turned rectangle, which go to the base class.
TPoints TAFI2RectCustom::GetPoints(bool useTransform, bool rectOnly) const
{
    if (FXY.size() != 2)
        return TAFI2GraphicElement::GetPoints(useTransform, rectOnly);
    const TAFI2Pen* pen = AttributeByClass<TAFI2Pen>();
    const int w = pen ? std::max(0, pen->Width) : 0;
    const QRect r = PointsBounds(FXY).adjusted(-w, -w, w, w);
    return RectToPoints(r, false);
}

// Two corners can describe only an upright rectangle, so it is written out as a corner outline
// before the turn. From then on FXY has more than two points, and recordAt draws it as a polygon.
void TAFI2RectCustom::Rotate(QPoint center, int angle)
{
    if (FXY.size() == 2)
        FXY = RectToPoints(PointsBounds(FXY), true);
    TAFI2GraphicElement::Rotate(center, angle);
}

// Two points mean an upright rectangle; from three on they are the outline of a turned one.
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

// The radius is a size and not a position, so it is scaled apart from the points and kept positive
// even when an axis is flipped.
void TAFI2RoundRect::ScaleSize(const TAFI2Scaler& scaler)
{
    TAFI2RectCustom::ScaleSize(scaler);
    const QPoint r = scaler.LogToPix(Radius);
    Radius = QPoint(std::abs(r.x()), std::abs(r.y()));
}

void TAFI2RoundRect::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2RectCustom::CopyTo(dest);
    static_cast<TAFI2RoundRect&>(dest).Radius = Radius;
}

// Both parts of the radius are written, so reading them back does not depend on the short form
// with one value.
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

// The counts go out as they were read, without being compared to the number of points.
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

// The style entry is written just for a filled curve; a curve without filling has no S entry.
void TAFI2PolyBezier::ReportParams(std::vector<TParamValue>& out) const
{
    TAFI2ShapeElement::ReportParams(out);
    if (Fill)
        out.push_back({QStringLiteral("S"), TVariants{QStringLiteral("FILL")}});
}

bool TAFI2PolyPolygon::AddParamValues(const QString& symbol, const TVariants& values)
{
    // Number 2 belongs to this class alone; the rest, including the points, is left to the shape.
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
    // Reset first, so a style list without FILL turns filling off. In a number the lowest bit
    // decides: 3 fills, 2 does not.
    Fill = false;
    for (const QVariant& v : values)
        if (isNumber(v) ? (v.toInt() & 1) != 0 : valueID(this, v.toString()) == 10)
            Fill = true;
    return true;
}

bool TAFI2RoundRect::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (valueID(this, symbol) == 2) {
        // Two values give both radii, one value serves for both, none clears them: 5,8 becomes
        // (5,8) and 5 becomes (5,5).
        Radius = values.size() >= 2 ? QPoint(values[0].toInt(), values[1].toInt())
                 : values.isEmpty() ? QPoint()
                                    : QPoint(values[0].toInt(), values[0].toInt());
        return true;
    }
    return TAFI2ShapeElement::AddParamValues(symbol, values);
}

// The picture arrives either as hex digits, converted to bytes here, or as the ID of another
// bitmap, which Picture resolves when it is needed.
bool TAFI2Bitmap::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: readPoints(values); return true;
    case 2: BMP = values.isEmpty() ? QByteArray() : QByteArray::fromHex(values.front().toString().toLatin1()); return true;
    case 3: IB = values.isEmpty() ? 0 : values.front().toInt(); return true;
    default: return false;
    }
}

// The element's own bytes win over the reference. The result may be empty, for example when the ID
// names no bitmap or names this one, and Paint then draws nothing.
QByteArray TAFI2Bitmap::Picture() const
{
    if (!BMP.isEmpty() || IB == 0 || !FDesign)
        return BMP;
    // One step only: the named bitmap's own bytes, so two bitmaps naming
    // each other cannot loop.
    const auto* source = dynamic_cast<const TAFI2Bitmap*>(FDesign->GetElementByID(IB));
    return source && source != this ? source->BMP : QByteArray();
}

// The picture is fetched before the attributes are put out, so a bitmap without content leaves no
// trace in the record.
void TAFI2Bitmap::Paint(TPaintParams& params)
{
    if ((State & bgs_hide) || FXY.size() < 2)
        return;
    const QByteArray picture = Picture();
    if (picture.isEmpty())
        return;
    PaintAttributes(params);
    // Two points are opposite corners and are written out as a rectangle. A turned bitmap already
    // has its corners in FXY, and they are used as they stand.
    const TPoints target = FXY.size() == 2 ? RectToPoints(PointsBounds(FXY), false) : FXY;
    params.MetaGraphic->StrechDraw(target, picture);
}

void TAFI2Bitmap::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2RectCustom::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Bitmap::BMP, &TAFI2Bitmap::IB);
}

// The bytes are written as upper case hex digits, which AddParamValues reads back. Both entries
// are written even when empty or 0.
void TAFI2Bitmap::ReportParams(std::vector<TParamValue>& out) const
{
    TAFI2RectCustom::ReportParams(out);
    out.push_back({QStringLiteral("B"), TVariants{QString::fromLatin1(BMP.toHex().toUpper())}});
    out.push_back({QStringLiteral("IB"), TVariants{IB}});
}

// Reads what to repeat, the offsets to repeat it at, and the filter that the text is compared
// with.
bool TAFI2Repeat::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: DrawElementsID = intsOf(values); return true;
    case 2: readPoints(values); return true;
    case 3:
        // A list that was given but is empty differs from no list: the first hides, the second
        // shows. HasFilters keeps the two apart.
        HasFilters = true;
        VisibleFilters = values.isEmpty() ? QStringList() : SplitItems(values.front().toString());
        // Judges the current text again by the new list, so it does not matter whether the text or
        // the filter came first.
        SetText(FText);
        return true;
    case 4: FilterName = values.isEmpty() ? QString() : values.front().toString(); return true;
    default: return false;
    }
}

// The text is not drawn; it is kept to decide the hide bit.
void TAFI2Repeat::SetText(const QString& text)
{
    FText = text;
    applyVisibleFilter(State, HasFilters, VisibleFilters, text);
}

// Only private copies are released. Elements looked up in the design are borrowed and do not
// appear in FCopies.
TAFI2Repeat::~TAFI2Repeat()
{
    for (TAFI2BasicGraph* e : FCopies)
        ReleaseAFI2Object(e, true);
}

namespace {
// The drawn elements a repeat names: a figure's, or the one element.
std::vector<TAFI2BasicGraph*> repeatedElements(const TAFI2FormulDesign* design, const std::vector<int>& ids, const void* self)
{
    // An ID is tried as a figure first and as a single element second. Order and duplicates of the
    // list are kept, and IDs that lead nowhere are skipped. The test against self keeps a repeat
    // from listing itself by its own ID.
    std::vector<TAFI2BasicGraph*> out;
    if (!design)
        return out;
    for (int id : ids) {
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

// As long as there are no copies the elements are looked up on each call, so changes in the design
// show at once. Once copies exist they replace the lookup. The pointers are lent without a
// reference.
std::vector<TAFI2BasicGraph*> TAFI2Repeat::resolved() const
{
    return FCopies.empty() ? repeatedElements(FDesign, DrawElementsID, this) : FCopies;
}

// An index outside the list answers null, which the callers check for.
TAFI2BasicGraph* TAFI2Repeat::GetElements(int index) const
{
    const std::vector<TAFI2BasicGraph*> all = resolved();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : nullptr;
}

// Gives the repeat its own elements before a turn or a scaling, so that the design's elements,
// which may also be painted elsewhere, keep their shape. Later calls do nothing, or earlier
// changes to the copies would be lost.
void TAFI2Repeat::makeCopies()
{
    if (!FCopies.empty())
        return;
    for (TAFI2BasicGraph* e : repeatedElements(FDesign, DrawElementsID, this))
        if (TAFI2BasicGraph* copy = e->GetDuplicate(true)) {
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
    // The elements are painted once per offset, so a repeat without offsets paints nothing.
    for (QPoint offset : FXY) {
        // The shift is applied to the recording and not to the elements. It must be undone after
        // the pass, or the next offset would add to this one.
        g.IncXY(offset);
        for (TAFI2BasicGraph* e : elements)
            if (!dynamic_cast<TAFI2Repeat*>(e)) // a repeat inside a repeat could loop
                e->Paint(params);
        g.DecXY(offset);
    }
}

// The union of the elements' rectangles at each offset. It starts from a null rectangle, which
// takes no part in the union and is the answer when there is nothing to repeat.
QRect TAFI2Repeat::GetRect(bool useTransform) const
{
    QRect r;
    for (TAFI2BasicGraph* e : resolved())
        if (!dynamic_cast<TAFI2Repeat*>(e))
            for (QPoint offset : FXY)
                r |= e->GetRect(useTransform).translated(offset);
    return r;
}

// Strings together the outlines of each element at each offset. The result is not one polygon, so
// hit testing goes through ChildPtIn instead.
TPoints TAFI2Repeat::GetPoints(bool useTransform, bool rectOnly) const
{
    TPoints out;
    for (TAFI2BasicGraph* e : resolved())
        if (!dynamic_cast<TAFI2Repeat*>(e))
            for (QPoint offset : FXY) {
                TPoints p = e->GetPoints(useTransform, rectOnly);
                OffsetPoints(p, offset);
                out += p;
            }
    return out;
}

// Rather than moving the child, the point is moved back: with an offset of (100,0) the point
// (130,5) is tested at (30,5). GetElementsByPoint uses this as well, since a child on its own does
// not know the offsets.
bool TAFI2Repeat::ChildPtIn(const TAFI2BasicGraph& child, QPoint point) const
{
    if (dynamic_cast<const TAFI2Repeat*>(&child))
        return false;
    for (QPoint offset : FXY)
        if (child.PtIn(point - offset))
            return true;
    return false;
}

// Asks the children directly, without the rectangle test of the base class.
bool TAFI2Repeat::PtIn(QPoint point) const
{
    for (TAFI2BasicGraph* e : resolved())
        if (ChildPtIn(*e, point))
            return true;
    return false;
}

// Shifting the offsets moves the whole picture, so the elements stay untouched and no copies are
// needed.
void TAFI2Repeat::MovePosition(QPoint delta)
{
    OffsetPoints(FXY, delta);
    clearTransform();
}

void TAFI2Repeat::Rotate(QPoint center, int angle)
{
    (void)center;
    // The copies must exist before the turn, otherwise the loop below would have nothing to turn.
    // The given center plays no part: the offsets turn about the first of them and each copy about
    // its own top left corner.
    makeCopies();
    if (!FXY.isEmpty())
        RotatePoints(FXY, FXY.front(), angle);
    for (TAFI2BasicGraph* e : FCopies)
        e->Rotate(e->GetRect(true).topLeft(), angle);
    clearTransform();
}

// Offsets and elements are scaled alike, so the spacing keeps its proportion to the size. The
// copies are made first so that the design's elements are not scaled.
void TAFI2Repeat::ScaleSize(const TAFI2Scaler& scaler)
{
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
    // Copies that were turned or scaled have to be passed on, since a lookup in the design would
    // bring back the original shape. If there are none, the duplicate looks its elements up as the
    // source does.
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
    // Written whenever a filter was set, even an empty one, because an empty filter has the effect
    // of hiding.
    if (HasFilters)
        out.push_back({QStringLiteral("VF"), TVariants{VisibleFilters.join(u',')}});
    if (!FilterName.isEmpty())
        out.push_back({QStringLiteral("FN"), TVariants{FilterName}});
}

// Reads the figure's ID, the target rectangle, the angle in tenths of a degree and the visible
// filter.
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
        // Applies the new filter to the text already set, so the order of the entries in the file
        // has no influence on visibility.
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

// Paints a figure of the design stretched onto the rectangle in FXY. The bounds of the figure's
// points are found first; then each element is drawn through mapped points by PaintAt, and the
// figure itself stays as it is.
void TAFI2Draw::Paint(TPaintParams& params)
{
    if ((State & bgs_hide) || FXY.size() < 2 || !FDesign)
        return;
    TAFI2PageDefinition* fig = FDesign->FigureByID(ElementID);
    if (!fig)
        return;
    // All elements together give the bounds, so that they keep their places relative to each
    // other.
    QRect from;
    for (TAFI2Basic* b : fig->Elements)
        if (auto* e = dynamic_cast<TAFI2GraphicElement*>(b))
            from |= PointsBounds(e->XY());
    // The corners are not put in order: if the second lies left of or above the first, the width
    // or height is negative and the figure comes out mirrored.
    const QRect to(FXY[0], FXY[1]);
    if (from.isNull())
        return;
    // A figure flat on an axis (a stroke) stands in the middle of the rectangle.
    auto mapX = [&](int x) {
        // A linear mapping: from 0..100 onto 200..400, x 25 lands at 200 + 25 * 200 / 100 = 250.
        // The product is computed in 64 bits because it can exceed an int. The test for equal
        // edges also prevents a division by zero.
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
        // Graphs that are no graphic elements have no point list to map and are skipped, as they
        // were for the bounds.
        auto* e = dynamic_cast<TAFI2GraphicElement*>(b);
        if (!e)
            continue;
        TPoints pts;
        for (const QPoint& p : e->XY())
            pts << QPoint(mapX(p.x()), mapY(p.y()));
        // 3600 is a full turn, so multiples of it need no rotation. The pivot is the first corner,
        // the same one that GetPoints uses.
        if (Angle % 3600 != 0)
            RotatePoints(pts, to.topLeft(), Angle);
        e->PaintAt(params, pts);
    }
}

// The corners are put in order for the outline, but the turn is still made about FXY[0] as given,
// so the outline matches what Paint draws.
TPoints TAFI2Draw::GetPoints(bool useTransform, bool) const
{
    if (FXY.size() < 2)
        return {};
    TPoints corners = RectToPoints(QRect(FXY[0], FXY[1]).normalized(), false);
    if (useTransform && Angle % 3600 != 0)
        RotatePoints(corners, FXY[0], Angle);
    return corners;
}

// Without useTransform this is the upright rectangle, which MakeCorrectPositions measures.
QRect TAFI2Draw::GetRect(bool useTransform) const
{
    if (FXY.size() < 2)
        return {};
    return PointsBounds(GetPoints(useTransform, true));
}

void TAFI2Draw::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2GraphicElement::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Draw::ElementID, &TAFI2Draw::Angle, &TAFI2Draw::VisibleFilters,
               &TAFI2Draw::HasFilters, &TAFI2Draw::FilterName, &TAFI2Draw::FText);
}

// The points are the target rectangle and not those of the figure. Angle and filters appear only
// when they were set.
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

// --- text ------------------------------------------------------------------------------

bool TAFI2TextElement::Accepts(const TAFI2GraphicAttribute* a) const
{
    // The internal font is let in besides the font because storeFont attaches the computed one as
    // an attribute.
    return dynamic_cast<const TAFI2Layer*>(a) || dynamic_cast<const TAFI2Font*>(a) ||
           dynamic_cast<const TAFI2InternalFont*>(a);
}

// Keeps the computed font both in the element and in the internal font attribute, through which
// PaintAttributes puts it out. It therefore has to run before PaintAttributes.
void TAFI2TextElement::storeFont(const TLogFont& font)
{
    FLogFont = font;
    if (TAFI2InternalFont* f = InternalFont()) {
        f->LogFont = font;
        return;
    }
    auto* f = new TAFI2InternalFont;
    f->LogFont = font;
    // AddAttribute takes the reference, so the new object belongs to the element and is released
    // along with its other attributes.
    AddAttribute(f);
}

// Takes over the text and its settings. Computed positions are not among them; the copy arrives
// without the layout bit and works them out itself.
void TAFI2TextElement::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2GraphicElement::CopyTo(dest);
    copyFields(*this, dest, &TAFI2TextElement::FText, &TAFI2TextElement::HideFilters, &TAFI2TextElement::Angle,
               &TAFI2TextElement::MaxChars, &TAFI2TextElement::MaxLines, &TAFI2TextElement::FLogFont);
}

void TAFI2TextElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("TX"), TVariants{FText}});
    if (Angle != 0)
        out.push_back({QStringLiteral("AE"), TVariants{Angle}});
    if (!HideFilters.isEmpty())
        out.push_back({QStringLiteral("HF"), TVariants{HideFilters.join(u',')}});
}

// FXY holds the upright box and Angle the turn, so the corners as drawn are worked out here, about
// the first corner.
TPoints TAFI2TextElement::GetPoints(bool useTransform, bool) const
{
    if (FXY.size() < 2)
        return {};
    TPoints corners = RectToPoints(QRect(FXY[0], FXY[1]).normalized(), false);
    if (useTransform && turned())
        RotatePoints(corners, FXY[0], Angle);
    return corners;
}

// With useTransform a turned text gives the upright rectangle around its turned box, otherwise the
// box itself.
QRect TAFI2TextElement::GetRect(bool useTransform) const
{
    if (FXY.size() < 2)
        return {};
    return useTransform && turned() ? PointsBounds(GetPoints(true, true)) : QRect(FXY[0], FXY[1]).normalized();
}

// The whole box is sensitive and not just the letters. A turned text is tested against its turned
// outline, since the rectangle around it would also accept points outside the box.
bool TAFI2TextElement::PtIn(QPoint point) const
{
    if (FXY.size() < 2)
        return false;
    if (turned())
        return PointInPolygon(point, GetPoints(true, true));
    const QRect r = GetRect(false);
    return point.x() >= r.left() && point.y() >= r.top() && point.x() < r.right() && point.y() < r.bottom();
}

// Only the first corner goes round the center; the second follows at the old distance, so the box
// stays upright with its size, and the turn is added to Angle. Turned by 900 about its own first
// corner, the box does not move at all.
void TAFI2TextElement::Rotate(QPoint center, int angle)
{
    if (FXY.size() >= 2) {
        const QPoint size = FXY[1] - FXY[0];
        FXY[0] = RotatePoint(FXY[0], center, angle);
        FXY[1] = FXY[0] + size;
    }
    Angle += angle;
    clearTransform();
}

// For a turned text the horizontal factor must act along the page and not along the line: at 900
// the length of the line is scaled by the vertical factor.
void TAFI2TextElement::ScaleSize(const TAFI2Scaler& scaler)
{
    if (!turned() || FXY.isEmpty()) {
        TAFI2GraphicElement::ScaleSize(scaler);
        return;
    }
    // Scaled as drawn: turned to the page's axes, scaled, turned back.
    RotatePoints(FXY, FXY[0], Angle);
    TAFI2GraphicElement::ScaleSize(scaler);
    // The pivot is the first corner in its scaled place. Turning back about the old place would
    // shift the box.
    RotatePoints(FXY, FXY[0], -Angle);
}

// Lines are cut first and characters second, and a limit of 0 means none. Line breaks count as
// characters: with MaxLines 2, "a\r\nb\r\nc" becomes "a\r\nb", which is 4 long for MaxChars. The
// stored text is not changed.
QString TAFI2TextElement::CutToLimits(const QString& text) const
{
    QString out = text;
    if (MaxLines > 0) {
        QStringList lines = out.split(QStringLiteral("\r\n"));
        if (lines.size() > MaxLines)
            out = lines.mid(0, MaxLines).join(QStringLiteral("\r\n"));
    }
    if (MaxChars > 0 && out.size() > MaxChars)
        out.truncate(MaxChars);
    return out;
}

// Works the opposite way to the visible filters: a text found in HideFilters hides the element,
// and an empty list hides nothing.
void TAFI2TextElement::SetText(const QString& text)
{
    bool hide = false;
    for (const QString& f : HideFilters)
        if (f.compare(text, Qt::CaseInsensitive) == 0)
            hide = true;
    // The layout mark is cleared only on a real change. The same text on the next record keeps the
    // layout that was already computed.
    if (hide != bool(State & bgs_hide)) {
        State ^= bgs_hide;
        clearTransform();
    }
    if (text != FText) {
        FText = text;
        clearTransform();
    }
}

// Does what the base class does and also takes over the font and color that the data asks for.
void TAFI2TextElement::UpdateTextAndParam(TPaintParams& params)
{
    if (ID() == 0 || (State & bgs_NoTextChange) || !FDesign)
        return;
    QString text;
    TRParamForFieldData param;
    if (!FDesign->GetVisibleTextAndParamForElement(ID(), params.FormulDataID, text, param)) {
        State |= bgs_NoTextChange;
        return;
    }
    SetText(text);
    if (TAFI2Font* f = AttributeByClass<TAFI2Font>(); f && param.DataColor.isValid()) {
        const QRgb c = param.DataColor.rgb();
        // Puts red into the lowest byte, the order in which TAFI2Font stores its color, so that
        // the comparison below compares like with like.
        const QRgb tcolor = qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
        // The differing color is what triggers the replacement; the data's styles and font name
        // are taken over along with it. An empty font name keeps the present one.
        if (f->Color != tcolor) {
            // A private copy: the font is shared by other elements.
            auto* copy = new TAFI2Font;
            copy->Color = tcolor;
            copy->FontName = param.FontName.isEmpty() ? f->FontName : param.FontName;
            copy->Bold = param.Bold;
            copy->Italic = param.Italic;
            copy->Underline = param.Underline;
            copy->StrikeOut = param.StrikeOut;
            // The weight goes with the style: baseFont raises a bold font to 700 only if its
            // weight is below 600, so 600 stays as it is.
            copy->FWeight = param.Bold ? 600 : 400;
            // Takes the place of the shared font in this element's font slot and gives back the
            // reference to it.
            AddAttribute(copy);
        }
    }
}

// Goes through the children twice: the text first, then attributes and parameters. At the end the
// text is judged once more.
bool TAFI2TextElement::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    for (const auto& c : node->children) {
        const QString name = c->name.toUpper();
        if (name == u"TEXT" || name == u"TX") {
            // Read whole: commas belong to the text.
            QString t = c->text.trimmed();
            // One quote is taken off at each end and doubled quotes inside become single ones: "He
            // said ""hi""" is stored as He said "hi". The ends must go first, or the closing quote
            // could be taken for half of a pair.
            if (t.startsWith(u'"'))
                t.remove(0, 1);
            if (t.endsWith(u'"'))
                t.chop(1);
            t.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            SetText(t);
        }
    }
    for (const auto& c : node->children) {
        const QString name = c->name.toUpper();
        // The text was read whole above. Sent through the parameter reading it could be split at
        // its commas.
        if (name == u"TEXT" || name == u"TX")
            continue;
        if (name == u"ATTR" || name == u"A") {
            addListedAttributes(c->Value().value_or(QString()));
            continue;
        }
        LoadParamsFromNode(c.get(), AFI2DesignRegister());
    }
    // HideFilters may have been read after the text, and reading them does not touch the hide bit,
    // so the same text is set again to settle it.
    SetText(FText);
    return true;
}

// These parameters are compared by name because their numbers differ between the classes:
// HIDEFILTER is 4 for a label, 7 for a cell label and 14 for a memo. The subclasses come here for
// whatever their own switch does not handle.
bool TAFI2TextElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (symbol.compare(QStringLiteral("HF"), Qt::CaseInsensitive) == 0 ||
        symbol.compare(QStringLiteral("HIDEFILTER"), Qt::CaseInsensitive) == 0) {
        // Only stored here. The filter takes effect with the next SetText, which LoadFromNode
        // calls at its end.
        HideFilters = values.isEmpty() ? QStringList() : SplitItems(values.front().toString());
        return true;
    }
    if (symbol.compare(QStringLiteral("TX"), Qt::CaseInsensitive) == 0 ||
        symbol.compare(QStringLiteral("TEXT"), Qt::CaseInsensitive) == 0) {
        SetText(values.isEmpty() ? QString() : values.front().toString());
        return true;
    }
    if (symbol.compare(QStringLiteral("AE"), Qt::CaseInsensitive) == 0 ||
        symbol.compare(QStringLiteral("ANGLE"), Qt::CaseInsensitive) == 0) {
        Angle = values.isEmpty() ? 0 : values.front().toInt();
        clearTransform();
        return true;
    }
    return false;
}

// Fills the parts of the font that do not depend on the box; height, width and angle are left at
// their defaults for the caller to set. False means that the element has no font and cannot be
// drawn.
bool TAFI2TextElement::baseFont(TLogFont& lf) const
{
    const TAFI2Font* f = AttributeByClass<TAFI2Font>();
    if (!f)
        return false;
    lf = TLogFont{};
    // A LOGFONT face name has room for 32 characters.
    lf.lfFaceName = f->FontName.left(32);
    lf.lfWeight = f->Weight();
    // A bold font with a weight of 400 is requested as 700, while one stored with 800 keeps its
    // 800.
    if (f->Bold && lf.lfWeight < 600)
        lf.lfWeight = 700;
    lf.lfItalic = f->Italic;
    lf.lfUnderline = f->Underline;
    lf.lfStrikeOut = f->StrikeOut;
    return true;
}

// The text parameters are also registered for this class, but they are handled by name in the base
// class.
bool TAFI2LabelElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: readPoints(values); return true;
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

void TAFI2LabelElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("R"), pointValues(FXY)});
    TAFI2TextElement::ReportParams(out);
}

// Lays out one line of text in its box: the font takes the height of the box, and extra pitches
// bring the text to its width. True means that Paint may go on, which includes the case of nothing
// to lay out; false means an unusable box, and the layout mark stays clear.
bool TAFI2LabelElement::Transform(TAFI2CustomCanvas& canvas)
{
    if (State & bgs_transform)
        return true;
    TLogFont lf;
    // Without text or font there is nothing to compute, so the layout counts as done until
    // something clears the mark.
    if (FText.isEmpty() || !baseFont(lf)) {
        State |= bgs_transform;
        return true;
    }
    if (FXY.size() < 2)
        return false;
    // Both corners belong to the box, hence the 1: from 100 to 199 it is 100 wide.
    const int W = FXY[1].x() - FXY[0].x() + 1;
    const int H = FXY[1].y() - FXY[0].y() + 1;
    if (W <= 0)
        return false;
    lf.lfHeight = H;
    if (Angle != 0)
        lf.lfEscapement = lf.lfOrientation = Angle;
    // Drawn at the natural width: the narrowed font only measures.
    storeFont(lf);
    canvas.UseLogFont(lf);
    // At least 1, because the width is divided by further down.
    int measured = std::max(1, canvas.TextWidth(FText));
    // Narrow or widen the measuring font to the box; the glyphs keep their width.
    if (W < measured) {
        TLogFont m = lf;
        // First guess in proportion: a box of 100, a text of 200 and an average character of 20
        // give a width of 10.
        m.lfWidth = std::max(1, static_cast<int>(qint64(W) * canvas.AverageCharWidth() / measured));
        // Character widths do not shrink in exact proportion, so the result is measured and
        // corrected up to 8 times. It ends early once the text fits or the width has reached 1.
        for (int guard = 0; guard < 8 && W < measured && m.lfWidth > 1; ++guard) {
            canvas.UseLogFont(m);
            measured = std::max(1, canvas.TextWidth(FText));
            const int next = static_cast<int>(qint64(W) * m.lfWidth / measured);
            // If the proportion yields the same width again, it is lowered by one so that the next
            // round makes progress.
            m.lfWidth = next == m.lfWidth ? next - 1 : next;
        }
    }
    // One entry more than there are characters, the size in which the array is handed to
    // CalcAddPitch.
    FTabPitch.assign(static_cast<size_t>(FText.size()) + 1, 0);
    // Must run while the canvas still has the font that measured belongs to.
    canvas.CalcAddPitch(FText, measured, W, FTabPitch, false);
    // Puts the drawing font back, as the loop may have left the narrowed one selected.
    canvas.UseLogFont(lf);
    // The first corner is also the pivot of the turn, so the start needs no rotation.
    PStart = FXY[0];
    State |= bgs_transform;
    return true;
}

// The layout runs before the attributes are put out, because it supplies the internal font among
// them.
void TAFI2LabelElement::Paint(TPaintParams& params)
{
    if (!params.Canvas || !Transform(*params.Canvas) || (State & bgs_hide))
        return;
    PaintAttributes(params);
    if (FText.isEmpty() || !AttributeByClass<TAFI2Font>())
        return;
    params.MetaGraphic->TextOut(PStart.x(), PStart.y(), FText, FTabPitch);
}

// The points of a cell label have two meanings: the first is the width and height of a cell, the
// others are the top left corners of the cells.
bool TAFI2CellLabelElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: {
        readPoints(values);
        Truncate = false;
        // Cells that are not in one row cannot share out a longer text evenly, so the text is then
        // cut to the cells instead of being squeezed.
        for (qsizetype i = 2; i < FXY.size(); ++i)
            if (FXY[i].y() != FXY[1].y())
                Truncate = true;
        // One character per cell: a size and three corners give 3.
        MaxChars = std::max<int>(0, static_cast<int>(FXY.size()) - 1);
        return true;
    }
    case 6: {
        if (values.isEmpty())
            return true;
        const QVariant& v = values.front();
        // The names are registered from 21 on, so "Right", number 22, becomes 1. A code outside 0
        // to 2 leaves the alignment as it was, yet the parameter counts as known.
        int code = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 21;
        if (code == 0)
            Align = TAFI2TextAlign::ata_Left;
        else if (code == 1)
            Align = TAFI2TextAlign::ata_Right;
        else if (code == 2)
            Align = TAFI2TextAlign::ata_Center;
        clearTransform();
        return true;
    }
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

void TAFI2CellLabelElement::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2TextElement::CopyTo(dest);
    copyFields(*this, dest, &TAFI2CellLabelElement::Align, &TAFI2CellLabelElement::Truncate);
}

void TAFI2CellLabelElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("XY"), pointValues(FXY)});
    out.push_back({QStringLiteral("AL"), TVariants{static_cast<int>(Align)}});
    TAFI2TextElement::ReportParams(out);
}

// Tells how many places the layout has. With 5 cells and 8 characters there are 5 places if the
// text is cut and 8 if it is squeezed; a short text still gets all 5.
int TAFI2CellLabelElement::CellMaxChars() const
{
    const int cells = std::max<int>(0, static_cast<int>(FXY.size()) - 1);
    return Truncate ? cells : std::max<int>(cells, static_cast<int>(FText.size()));
}

// Gives the corners of each cell, or with rectOnly those of one rectangle around them all. The
// turn is about the first cell's corner FXY[1], since FXY[0] is a size and no place.
TPoints TAFI2CellLabelElement::GetPoints(bool useTransform, bool rectOnly) const
{
    if (FXY.size() < 2)
        return {};
    TPoints out;
    const QSize size(FXY[0].x(), FXY[0].y());
    if (rectOnly) {
        QRect r;
        for (qsizetype i = 1; i < FXY.size(); ++i)
            r |= QRect(FXY[i], size);
        out = RectToPoints(r, false);
    } else {
        for (qsizetype i = 1; i < FXY.size(); ++i)
            out += RectToPoints(QRect(FXY[i], size), false);
    }
    if (useTransform && Angle != 0)
        RotatePoints(out, FXY[1], Angle);
    return out;
}

QRect TAFI2CellLabelElement::GetRect(bool useTransform) const
{
    if (FXY.size() < 2)
        return {};
    return PointsBounds(GetPoints(useTransform, true));
}

// Starts at 1 because shifting the first point would change the size of the cells.
void TAFI2CellLabelElement::MovePosition(QPoint delta)
{
    for (qsizetype i = 1; i < FXY.size(); ++i)
        FXY[i] += delta;
    clearTransform();
}

void TAFI2CellLabelElement::Rotate(QPoint center, int angle)
{
    // The cells keep their arrangement; the angle takes the turn.
    if (FXY.size() >= 2) {
        // The shift is worked out before the loop, which changes FXY[1] in its first step.
        const QPoint delta = RotatePoint(FXY[1], center, angle) - FXY[1];
        for (qsizetype i = 1; i < FXY.size(); ++i)
            FXY[i] += delta;
    }
    Angle += angle;
    clearTransform();
}

// The size is taken out of the list, the corners are scaled as they are drawn, and the size is put
// back in front. Scaling and turning it among the corners would treat it as a place on the page.
void TAFI2CellLabelElement::ScaleSize(const TAFI2Scaler& scaler)
{
    if (FXY.isEmpty()) {
        TAFI2GraphicElement::ScaleSize(scaler);
        return;
    }
    const QPoint size = FXY[0];
    TPoints corners = FXY.mid(1);
    const bool turn = turned() && !corners.isEmpty();
    if (turn)
        RotatePoints(corners, corners[0], Angle);
    // The base class scales whatever is in FXY along with the attributes, so the list holds just
    // the corners during that call.
    FXY = corners;
    TAFI2GraphicElement::ScaleSize(scaler);
    if (turn)
        RotatePoints(FXY, FXY[0], -Angle);
    const QPoint s = scaler.LogToPix(size);
    // Restores the order that the other methods rely on, with the size first. It is scaled on its
    // own and kept positive.
    FXY.prepend(QPoint(std::abs(s.x()), std::abs(s.y())));
}

TPoints TAFI2CellLabelElement::CorrectedPoints(const TCorrectPositionElement& c) const
{
    // The first point is the cell's size, the others the cells' corners.
    TPoints out = TAFI2GraphicElement::CorrectedPoints(c);
    // The size is mapped again from the original, as the base class has already treated it as a
    // position.
    if (!out.isEmpty())
        out[0] = c.MapSize(FXY[0]);
    return out;
}

// Works out a position for each character and stores it in FStart for Paint. Without a font the
// layout counts as done; without cells, or with cells of no width, the answer is false and nothing
// is painted.
bool TAFI2CellLabelElement::Transform(TAFI2CustomCanvas& canvas)
{
    if (State & bgs_transform)
        return true;
    TLogFont lf;
    if (!baseFont(lf)) {
        State |= bgs_transform;
        return true;
    }
    const int cells = static_cast<int>(FXY.size()) - 1;
    const int L = static_cast<int>(FText.size());
    if (cells <= 0)
        return false;
    // A text longer than the row is squeezed into the same length: 8 characters in 4 cells of 20
    // give a factor of 0.5 and places 10 wide. A text that is cut keeps the factor 1.
    const float f = (!Truncate && L > cells) ? float(cells) / float(L) : 1.0f;
    const int w = static_cast<int>(std::nearbyint(FXY[0].x() * f));
    if (w == 0)
        return false;
    lf.lfHeight = FXY[0].y();
    if (Angle != 0)
        lf.lfEscapement = lf.lfOrientation = Angle;
    canvas.UseLogFont(lf);
    const int wW = canvas.TextWidth(QStringLiteral("W"));
    // The letter W serves as the measure of a wide character. If it fits into the place, the font
    // keeps its natural width.
    if (wW > w && wW != 0) {
        lf.lfWidth = std::max(1, static_cast<int>(float(w) / wW * canvas.AverageCharWidth() * f));
        canvas.UseLogFont(lf);
    }
    const int n = CellMaxChars();
    FStart.assign(static_cast<size_t>(n), {});
    FTabPitch.assign(static_cast<size_t>(n), 0);
    // The character, counted from 1, that falls into the first place; it may lie outside the text.
    // Aligned right, 3 characters in 5 places give -1, so two places stay empty. A cut text of 8
    // gives 4 and shows its last five characters.
    int start = 1;
    if (Align == TAFI2TextAlign::ata_Right)
        start = L - n + 1;
    else if (Align == TAFI2TextAlign::ata_Center)
        start = (L - n) / 2 + 1;
    for (int i = 0; i < n; ++i) {
        const int c = start + i;
        // When cutting, each character stands in its own cell, wherever that is. Otherwise the
        // places follow one another from the first cell at a distance of w.
        const QPoint corner = Truncate ? FXY[std::min<qsizetype>(i + 1, FXY.size() - 1)] : FXY[1] + QPoint(i * w, 0);
        auto& cell = FStart[static_cast<size_t>(i)];
        if (c >= 1 && c <= L) {
            const QChar ch = FText[c - 1];
            const int B = canvas.GetABC(ch, FText).abcB;
            // Centers the character by the width of its black part: 12 in a place of 20 leaves 4
            // on the left.
            cell = {corner + QPoint((w - B) / 2, 0), ch};
            FTabPitch[static_cast<size_t>(i)] = B;
        } else {
            // The null character marks an empty place, which Paint passes over.
            cell = {corner, QChar()};
            FTabPitch[static_cast<size_t>(i)] = FXY[0].x();
        }
        // The font turns the letter itself; its starting point has to be turned here, about the
        // first cell.
        if (turned())
            cell.XY = RotatePoint(cell.XY, FXY[1], Angle);
    }
    // Stored only now, when the width of the font is final.
    storeFont(lf);
    State |= bgs_transform;
    return true;
}

// Each character is put out by its own call at its computed place, so no pitches are passed.
void TAFI2CellLabelElement::Paint(TPaintParams& params)
{
    if (!params.Canvas || !Transform(*params.Canvas) || (State & bgs_hide))
        return;
    PaintAttributes(params);
    if (!AttributeByClass<TAFI2Font>())
        return;
    for (const TRCellPosition& c : FStart)
        if (!c.ch.isNull())
            params.MetaGraphic->TextOut(c.XY.x(), c.XY.y(), QString(c.ch), {});
}

bool TAFI2MemoElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    // The rectangle is read before the test for empty values, so an empty list clears it. For the
    // other numbers of the class an empty list just asks whether the symbol is known.
    if (id == 1) {
        readPoints(values);
        return true;
    }
    if (values.isEmpty())
        return id != 0;
    switch (id) {
    case 4: FontHeight = values.front().toInt(); clearTransform(); return true;
    case 5: DefLineCount = values.front().toInt(); clearTransform(); return true;
    case 6: MaxLines = values.front().toInt(); return true;
    case 7: MaxChars = values.front().toInt(); return true;
    case 8: {
        const QVariant& v = values.front();
        const int a = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 21;
        // The range is checked before the cast, so a number outside 0 to 4 cannot end up in Align;
        // the former alignment stays.
        if (a >= 0 && a <= 4)
            Align = static_cast<TAFI2TextAlign>(a);
        return true;
    }
    case 9: MarginLeft = std::max(0, values.front().toInt()); return true;
    case 10: MarginRight = std::max(0, values.front().toInt()); return true;
    case 11:
    case 12: {
        const QVariant& v = values.front();
        const int t = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 31;
        // One branch serves both margins and the number picks the field. "MarginFloat", registered
        // as 31, gives 0 and "MarginFixed", registered as 32, gives 1; other values change
        // nothing.
        if (t == 0 || t == 1)
            (id == 11 ? MarginLeftFixed : MarginRightFixed) = t == 1;
        return true;
    }
    case 13: {
        const QString d = values.front().toString();
        // Only the first character counts, and an empty text leaves the separator as it was.
        if (!d.isEmpty())
            DecimalChar = d.front();
        return true;
    }
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

void TAFI2MemoElement::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2TextElement::CopyTo(dest);
    copyFields(*this, dest, &TAFI2MemoElement::Align, &TAFI2MemoElement::FontHeight, &TAFI2MemoElement::DefLineCount,
               &TAFI2MemoElement::MarginLeft, &TAFI2MemoElement::MarginRight, &TAFI2MemoElement::MarginLeftFixed,
               &TAFI2MemoElement::MarginRightFixed, &TAFI2MemoElement::DecimalChar);
}

// Alignment and margin types are written as the numbers that AddParamValues accepts without
// looking up a name.
void TAFI2MemoElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("R"), pointValues(FXY)});
    TAFI2TextElement::ReportParams(out);
    out.push_back({QStringLiteral("FH"), TVariants{FontHeight}});
    out.push_back({QStringLiteral("LC"), TVariants{DefLineCount}});
    out.push_back({QStringLiteral("MXL"), TVariants{MaxLines}});
    out.push_back({QStringLiteral("MXC"), TVariants{MaxChars}});
    out.push_back({QStringLiteral("AL"), TVariants{static_cast<int>(Align)}});
    out.push_back({QStringLiteral("MGL"), TVariants{MarginLeft}});
    out.push_back({QStringLiteral("MGR"), TVariants{MarginRight}});
    out.push_back({QStringLiteral("MGLT"), TVariants{MarginLeftFixed ? 1 : 0}});
    out.push_back({QStringLiteral("MGRT"), TVariants{MarginRightFixed ? 1 : 0}});
    out.push_back({QStringLiteral("DC"), TVariants{QString(DecimalChar)}});
}

void TAFI2MemoElement::ScaleSize(const TAFI2Scaler& scaler)
{
    TAFI2TextElement::ScaleSize(scaler);
    // A height of 0 means that the font follows the box, so it must stay 0. A given height must
    // not shrink to 0, or it would take on that meaning.
    if (FontHeight > 0)
        FontHeight = std::max(1, std::abs(scaler.LogToPix(QPoint(0, FontHeight)).y()));
    const QPoint m = scaler.LogToPix(QPoint(MarginLeft, 0)), n = scaler.LogToPix(QPoint(MarginRight, 0));
    MarginLeft = std::abs(m.x());
    MarginRight = std::abs(n.x());
}

// Splits a number at its separator, reading from the right. The separator stays with the whole
// part: "12,50" gives "12," and "50". Only digits and single blanks may follow it; a text without
// the separator, or with another character before it is reached, gives false and leaves both
// results untouched.
bool TAFI2MemoElement::DecimalPart(const QString& text, QChar d, QString& integerPart, QString& decimalPart)
{
    const QString t = text.trimmed();
    // Looks at the last character first, so ordinary text is turned away without a search.
    if (d.isNull() || t.isEmpty() || !(t.back().isDigit() || t.back() == d))
        return false;
    qsizetype pos = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == d) {
            pos = i;
            break;
        }
        if (c == u' ') {
            if (i > 0 && text[i - 1] == u' ')
                return false; // two blanks: the number ended, no separator in it
            continue;
        }
        if (!c.isDigit())
            return false;
    }
    if (pos < 0)
        return false;
    // The blanks at the end are part of the decimals, since the cut is made in the original text
    // and not in the trimmed one.
    decimalPart = text.mid(pos + 1);
    integerPart = text.left(text.size() - decimalPart.size());
    return true;
}

namespace {

int widestLine(TAFI2CustomCanvas& canvas, const QStringList& lines)
{
    int w = 0;
    for (const QString& l : lines)
        w = std::max(w, canvas.TextWidth(l));
    return w;
}

// Narrows the canvas's font until the lines fit the width; never widens.
// Answers the width of the widest line.
int fitWidth(TAFI2CustomCanvas& canvas, TLogFont& font, const QStringList& lines, int width)
{
    int w = widestLine(canvas, lines);
    // Lines without width have nothing to narrow, and the division below needs a width above 0.
    if (w == 0)
        return 0;
    const int avg = canvas.AverageCharWidth();
    width = std::max(1, width);
    // At most 6 rounds, because a narrowed font has to be measured again. A lfWidth of 0 stands
    // for the natural width, so it does not end the loop; a width of 1 cannot go lower.
    for (int guard = 0; guard < 6 && w > width && (font.lfWidth == 0 || font.lfWidth > 1); ++guard) {
        // With the natural width the measured average is the starting point: an average of 10, a
        // text of 300 and a room of 200 give 6.
        const int from = font.lfWidth ? font.lfWidth : avg;
        int next = std::max(1, static_cast<int>(qint64(from) * width / w));
        // Forces a smaller width when rounding gives the old one, so each round changes something.
        if (next == from)
            next = std::max(1, from - 1);
        font.lfWidth = next;
        // The canvas and the caller's font are kept in step, so the caller can go on with either.
        canvas.UseLogFont(font);
        w = widestLine(canvas, lines);
    }
    return w;
}

} // namespace

// Lays out and paints in one go, without a stored layout, so each call measures anew. In turn it
// fixes the line height, narrows the font to the room, lets floating margins give way, and then
// places line by line. FStarts is filled with the starting points of this run.
void TAFI2MemoElement::Paint(TPaintParams& params)
{
    FStarts.clear();
    if (!params.Canvas || (State & bgs_hide) || FXY.size() < 2 || FText.isEmpty())
        return;
    TLogFont lf;
    if (!baseFont(lf))
        return;
    TAFI2CustomCanvas& canvas = *params.Canvas;
    // A separator set in the design takes precedence over the element's own and replaces it.
    if (FDesign && !FDesign->DefaultParams.DecimalChar.isEmpty())
        DecimalChar = FDesign->DefaultParams.DecimalChar.front();
    const QPoint topLeft = FXY[0];
    const int W = FXY[1].x() - FXY[0].x() + 1;
    const int H = FXY[1].y() - FXY[0].y() + 1;
    if (W <= 0 || H <= 0)
        return;
    // The pair \r\n stands first in the pattern so that it counts as one break and not as two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = FText.split(breaks);
    const int n = static_cast<int>(lines.size());

    // The box holds DefLineCount lines; more lines share it, each smaller.
    const int lineCount = std::max(1, DefLineCount);
    // Kept as a fraction, so that the rounding of the line positions does not add up from line to
    // line.
    double hl = double(H) / lineCount;
    lf.lfHeight = FontHeight > 0 ? FontHeight : static_cast<int>(hl);
    // Font and line distance shrink by the same factor: a box of 300 for 3 lines holding 6 gives
    // 50 instead of 100, and a fixed font height of 60 becomes 30.
    if (n > lineCount) {
        hl *= double(lineCount) / n;
        lf.lfHeight = static_cast<int>(double(lineCount) / n * lf.lfHeight);
    }
    if (Angle != 0)
        lf.lfEscapement = lf.lfOrientation = Angle;
    canvas.UseLogFont(lf);

    TAFI2TextAlign align = Align;
    // Several lines have no common separator to stand by, so they are aligned right. Align itself
    // stays unchanged.
    if (align == TAFI2TextAlign::ata_Decimal && n > 1)
        align = TAFI2TextAlign::ata_Right;
    int mL = MarginLeft, mR = MarginRight;
    int T = 0; // the last width measured
    QString integerPart, decimalPart;
    if (align == TAFI2TextAlign::ata_Decimal) {
        // The separator stays at the right margin while the number fits; a
        // decimal part wider than the margin widens it, a whole part too
        // wide for the room takes from the margin down to the decimals'
        // width, and what still does not fit is narrowed.
        if (!DecimalPart(lines.front(), DecimalChar, integerPart, decimalPart)) {
            // Without a separator the whole line counts as the whole part and ends at the right
            // margin.
            integerPart = lines.front();
            decimalPart.clear();
        }
        int f = mR;
        mL = 0;
        const int p = decimalPart.isEmpty() ? 0 : canvas.TextWidth(decimalPart);
        const int m = canvas.TextWidth(integerPart);
        float sc = 1.0f;
        // The number is wider than the box, so both parts shrink alike: 120 and 40 in a box of 100
        // give the factor 0.625 and a margin of 25 for the decimals.
        if (p + m > W) {
            sc = float(W) / float(p + m);
            f = static_cast<int>(std::lround(p * sc));
        } else {
            int u = W - f;
            if (m > u) {
                // The margin gives up what the whole part lacks, but not below the width of the
                // decimals: box 100, margin 40, whole part 70 and decimals 20 give a margin of 30.
                if (f > p)
                    f = m - u < f - p ? f - (m - u) : p;
                u = W - f;
                if (m > u)
                    sc = float(u) / float(m);
            }
            if (u + f < p + m && float(u + f) / float(p + m) < sc)
                sc = float(u + f) / float(p + m);
            // Decimals wider than the margin widen it: with a margin of 20 and decimals of 30 it
            // becomes 30.
            if (f < p * sc)
                f = static_cast<int>(std::lround(p * sc));
        }
        mR = f;
        // The same font passes through both calls, so narrowing for the decimals starts from the
        // width found for the whole part and both are drawn alike.
        T = fitWidth(canvas, lf, {integerPart}, W - mR);
        if (!decimalPart.isEmpty())
            T = fitWidth(canvas, lf, {decimalPart}, mL + mR);
    } else {
        // Only fixed margins reduce the room here. Floating ones count as usable, since they can
        // give way below.
        T = fitWidth(canvas, lf, lines, W - (MarginLeftFixed ? mL : 0) - (MarginRightFixed ? mR : 0));
    }

    // Float margins give way to a text wider than the room between them.
    auto clamp = [&](int& margin, int stored, bool fixed) {
        // Takes just the missing width from the margin: box 100, margins 20 and 20 and a text of
        // 70 lack 10, which leaves 10. A fixed margin, or one that was never set, stays.
        if (stored > 0 && !fixed && W - mL - mR < T)
            margin = std::max(0, margin - (T - (W - mL - mR)));
    };
    auto clampLeft = [&] { clamp(mL, MarginLeft, MarginLeftFixed); };
    auto clampRight = [&] { clamp(mR, MarginRight, MarginRightFixed); };
    if (align == TAFI2TextAlign::ata_Right) {
        // The margin on the far side gives way first, so a text aligned right keeps its distance
        // to the right edge as long as possible. For the other alignments the order is reversed.
        clampLeft();
        clampRight();
    } else if (align == TAFI2TextAlign::ata_Center) {
        if (!MarginLeftFixed && !MarginRightFixed && W - mL - mR < T && mL + mR > 0) {
            // A centered text takes the shortage from both sides: 11 is split into 5 on the left
            // and 6 on the right. What one side could not give is then asked of the other.
            const int d = T - (W - mL - mR);
            mL = std::max(0, mL - d / 2);
            mR = std::max(0, mR - (d - d / 2));
        }
        clampLeft();
        clampRight();
    } else {
        clampRight();
        clampLeft();
    }

    canvas.UseLogFont(lf);
    // Has to come before PaintAttributes, which puts out the internal font that is stored here.
    storeFont(lf);
    PaintAttributes(params);
    // Lines stand by their character cells: the recording lifts every text
    // by the cell's extra ascent, which is put back here.
    const int lift = canvas.AscentCorrection();
    // integerPart includes the separator, so its right edge ends up at the right margin and the
    // decimals run into the margin.
    const int integerWidth = align == TAFI2TextAlign::ata_Decimal ? canvas.TextWidth(integerPart) : 0;
    for (int i = 0; i < n; ++i) {
        const QString& line = lines[i];
        const int width = canvas.TextWidth(line);
        int x = mL;
        TIntegerDynArray pitch;
        switch (align) {
        // May be negative if the narrowing ended before the text fitted; the line then begins left
        // of the box.
        case TAFI2TextAlign::ata_Right: x = W - mR - width; break;
        case TAFI2TextAlign::ata_Center: x = (W - mL - mR - width) / 2 + mL; break;
        case TAFI2TextAlign::ata_Decimal: x = W - mR - integerWidth; break;
        case TAFI2TextAlign::ata_Justify:
            // Every line but the last spreads over its blanks.
            if (i + 1 < n && line.contains(u' ')) {
                // Here the extra width goes to the blanks, unlike in a label. The other alignments
                // leave the array empty.
                pitch.assign(static_cast<size_t>(line.size()) + 1, 0);
                canvas.CalcAddPitch(line, width, W - mL - mR, pitch, true);
            }
            break;
        default: break;
        }
        QPoint at = topLeft + QPoint(x, static_cast<int>(std::nearbyint(i * hl)) + lift);
        // The font turns the letters; the start of the line is turned about the corner of the box
        // to match.
        if (turned())
            at = RotatePoint(at, topLeft, Angle);
        // An empty line gets a starting point too, so FStarts has one entry per line although
        // nothing is written for it.
        FStarts.push_back(at);
        if (!line.isEmpty())
            params.MetaGraphic->TextOut(at.x(), at.y(), line, pitch);
    }
}

// --- field rectangles ------------------------------------------------------------------

TAFI2FieldRectangle::TAFI2FieldRectangle() = default;

// Pen and brush are held outside the attribute list, so the base class does not release them.
TAFI2FieldRectangle::~TAFI2FieldRectangle()
{
    if (FPen)
        ReleaseAFI2Object(FPen, true);
    if (FBrush)
        ReleaseAFI2Object(FBrush, true);
}

bool TAFI2FieldRectangle::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: readPoints(values); return true;
    case 2: {
        readPoints(values);
        if (FXY.size() == 2) {
            const QPoint a = FXY[0], b = FXY[1];
            // Two opposite corners are written out as four, since Paint needs at least three
            // points: (0,0),(10,5) becomes (0,0),(10,0),(10,5),(0,5).
            SetXY({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())});
        }
        return true;
    }
    case 3: FieldSymbol = values.isEmpty() ? QString() : values.front().toString(); return true;
    default: return false;
    }
}

// The points go out as XY, also when they were read from a RECT, because they are already stored
// as corners.
void TAFI2FieldRectangle::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("XY"), pointValues(FXY)});
    out.push_back({QStringLiteral("FS"), TVariants{FieldSymbol}});
}

void TAFI2FieldRectangle::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2GraphicElement::CopyTo(dest);
    auto& d = static_cast<TAFI2FieldRectangle&>(dest);
    d.FieldSymbol = FieldSymbol;
    d.FText = FText;
    // The duplicate gets its own pen and brush, each with the one reference that its destructor
    // gives back. If they do not exist yet, its Transform creates them.
    if (FPen) {
        d.FPen = static_cast<TAFI2Pen*>(FPen->GetDuplicate(true));
        d.FPen->_AddRef();
    }
    if (FBrush) {
        d.FBrush = static_cast<TAFI2Brush*>(FBrush->GetDuplicate(true));
        d.FBrush->_AddRef();
    }
}

void TAFI2FieldRectangle::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    State &= ~unsigned(bgs_transform);
}

// Asks for the temporary text of the panel instead of the visible one. A missing text empties the
// field, and the element is asked again next time.
void TAFI2FieldRectangle::UpdateTextAndParam(TPaintParams& params)
{
    if (ID() == 0 || (State & bgs_NoTextChange) || !FDesign)
        return;
    SetText(FDesign->GetTempTextForElement(ID(), params.FormulDataID, params.Panel).value_or(QString()));
}

// Makes sure that the pen and brush exist, and sets them up for the mouse frame while it is
// visible. Paint uses both without a test and therefore has to call this first.
bool TAFI2FieldRectangle::Transform(const TAFI2CustomCanvas* canvas)
{
    if (State & bgs_transform)
        return true;
    if (!FPen) {
        FPen = new TAFI2Pen;
        FPen->_AddRef();
    }
    if (!FBrush) {
        FBrush = new TAFI2Brush;
        FBrush->_AddRef();
    }
    if (VisibleMouseFrame()) {
        FBrush->Color = 0x0000FFFF; // yellow as a TColor (0x00BBGGRR)
        FBrush->Style = 0;
        FPen->Color = 0;
        FPen->Styles = (1u << 1) | (1u << 7); // dashed, geometric
        // Two device pixels, in design units of 0.01 mm.
        const int dpi = canvas && canvas->LogPixelsX() > 0 ? canvas->LogPixelsX() : 96;
        // At 96 dots per inch this is 2 * 2540 / 96, rounded to 53. Without a canvas 96 is
        // assumed, and the lower limit of 1 keeps the line visible at very high resolutions.
        FPen->Width = std::max(1, static_cast<int>(std::lround(2 * 2540.0 / dpi)));
        FPen->State &= ~unsigned(bgs_transform);
    }
    State |= bgs_transform;
    return true;
}

// With rectOnly each corner is moved away from the center by the pen width, so the rectangle
// covers the drawn frame. Before the first Transform there is no pen and the plain corners are
// returned.
TPoints TAFI2FieldRectangle::GetPoints(bool, bool rectOnly) const
{
    TPoints out = FXY;
    const int w = FPen ? FPen->Width : 0;
    if (!rectOnly || w <= 0 || out.isEmpty())
        return out;
    const QPoint c = PointsCenter(FXY);
    for (QPoint& p : out)
        p += QPoint(p.x() < c.x() ? -w : w, p.y() < c.y() ? -w : w);
    return out;
}

void TAFI2FieldRectangle::Paint(TPaintParams& params)
{
    // Nothing is recorded without a visible mouse frame. The rectangle can still be found by its
    // points, which do not depend on it.
    if (!VisibleMouseFrame() || FXY.size() < 3 || (State & bgs_hide) || !Transform(params.Canvas))
        return;
    PaintAttributes(params);
    FPen->PaintAttribute(params);
    FBrush->PaintAttribute(params);
    TAFI2MetaGraphic& g = *params.MetaGraphic;
    // The raster operation is remembered and put back at the end, or the elements recorded after
    // this one would be combined with the background in the same way.
    const int found = g.CurrentROP();
    g.UseROP(R2_MASKPENNOT);
    g.Polygon(FXY);
    g.Polygon(FXY);
    g.UseROP(found);
}

// --- corrections ---------------------------------------------------------------------------

const TCorrectPositionElement* TCorrectPositions::ForElement(int id) const
{
    // The first entry with the ID wins, should an element belong to more than one corrected field.
    // The pointer stays the property of the list; null means that the element is painted where it
    // stands.
    for (const auto& c : FList)
        if (c->ID() == id)
            return c.get();
    return nullptr;
}

// Turns the new rectangles of the fields into one correction per element. The elements of a field
// are treated as a group with a common old rectangle, scale and corner. Without a set for the ID
// or without field definitions the result is empty.
TCorrectPositions MakeCorrectPositions(const TAFI2FormulDesign& design, const QString& fieldsCorrectID)
{
    TCorrectPositions out;
    const TAFI2CustomFieldsCorrect* set = fieldsCorrectID.isEmpty() ? nullptr : design.FieldsCorrectByID(fieldsCorrectID);
    const TAFI2DataFieldsDefinitions* fields = design.FieldsDefinitions();
    if (!set || !fields)
        return out;
    for (int i = 0; i < fields->Count(); ++i) {
        const TAFI2FieldDefinition* field = fields->GetFieldDefinition(i);
        const TAFI2CustomFieldCorrect* fc = set->FieldCorrectByFieldSymbol(field->Symbol());
        if (!fc)
            continue;
        // A new rectangle without width or height, or turned inside out, is
        // refused rather than drawn mirrored.
        const QRect n = fc->RectNew;
        if (n.width() <= 0 || n.height() <= 0)
            continue;
        std::vector<TAFI2BasicGraph*> elements;
        QRect r;
        for (int j = 0; j < field->GraphicElementCount(); ++j)
            if (auto* e = dynamic_cast<TAFI2BasicGraph*>(design.GetElementByID(field->GetGraphicElementID(j)))) {
                // A hit area added for the mouse frame moves with the field
                // but does not size it.
                if (!((e->State & bgs_noSave) && dynamic_cast<TAFI2FieldRectangle*>(e)))
                    r = r.isNull() ? e->GetRect(false) : r.united(e->GetRect(false));
                // Every element found is noted for the move, including the hit area that was left
                // out of the measuring.
                elements.push_back(e);
            }
        if (elements.empty())
            continue;
        // Both rectangles are measured the same way (edges inclusive), so an
        // unchanged rectangle keeps its size exactly.
        const double sw = r.width() > 0 ? double(n.width()) / r.width() : 1.0;
        // An old rectangle without height cannot be stretched and keeps the factor 1, which also
        // avoids a division by zero. From 50 to 100 the factor is 2.
        const double sh = r.height() > 0 ? double(n.height()) / r.height() : 1.0;
        for (const TAFI2BasicGraph* e : elements) {
            auto c = std::make_unique<TCorrectPositionElement>();
            c->SetID(e->ID());
            c->ScaleWidth = sw;
            c->ScaleHeight = sh;
            // The corner of the whole group and not of the single element, so that the distances
            // between the elements of a field are scaled along with them.
            c->OrgPosition = r.topLeft();
            c->NewPosition = n.topLeft();
            out.Add(std::move(c));
        }
    }
    return out;
}

// --- pages ---------------------------------------------------------------------------------

void LoadPageChildren(TAFI2PageDefinition& page, TAFI2XMLParser& parser, const TXmlNode* node)
{
    // The children are read in the order of the document, and that order matters: an attribute
    // becomes the current one of its family and is then handed to the elements that follow.
    TAFI2FormulDesign* design = page.Design;
    for (const auto& c : node->children) {
        const TXmlNode* child = c.get();
        TAFI2Basic* obj = AFI2DesignRegister().CreateByKeyName(child->name);
        if (!obj) {
            // A key that creates no object may still be a parameter of the page. Only if the page
            // does not know it either is an error noted, and reading goes on.
            if (!page.LoadParamsFromNode(child, AFI2DesignRegister()) && design)
                design->AddErr(QStringLiteral("Nieznany element %1.").arg(child->name));
            continue;
        }
        // The design must be set before loading, because the attribute IDs in the node are looked
        // up in it.
        if (auto* g = dynamic_cast<TAFI2BasicGraph*>(obj))
            g->SetFormulDesign(design);
        parser.SetActualNode(const_cast<TXmlNode*>(child));
        obj->LoadFromNode(parser, child);
        if (auto* a = dynamic_cast<TAFI2GraphicAttribute*>(obj); a && design) {
            // An ID of 0 names nothing, so such an attribute is stored as a new one each time.
            TAFI2Basic* existing = a->ID() != 0 ? design->AttributeByID(a->ID()) : nullptr;
            if (existing) {
                // The ID was already defined: the first definition stays valid and becomes the
                // current one, and the new object, on which no reference was taken here, is
                // removed.
                delete a;
                design->CurrentAttributes.insert(className(existing), existing);
            } else {
                // This reference belongs to the design's list. The entry in CurrentAttributes is a
                // mere pointer without one.
                a->_AddRef();
                design->Attributes.push_back(a);
                design->CurrentAttributes.insert(className(a), a);
            }
            continue;
        }
        if (auto* e = dynamic_cast<TAFI2GraphicElement*>(obj)) {
            e->_AddRef();
            page.Elements.push_back(e);
            if (design)
                for (const char* cls : {"layer", "pen", "brush", "font"})
                    e->AddAttribute(dynamic_cast<TAFI2GraphicAttribute*>(
                        design->CurrentAttributes.value(QString::fromLatin1(cls), nullptr)));
            continue;
        }
        if (design)
            design->AddErr(QStringLiteral("Niewłaściwe miejsce elementu %1.").arg(child->name));
        // The object found no owner, so it is deleted here, unless something took a reference to
        // it while it was loading.
        if (obj->RefCount() <= 0)
            delete obj;
    }
}

// Records the elements in page order, so later ones lie on top of earlier ones.
void RecordPage(TAFI2PageDefinition& page, TPaintParams& params)
{
    for (TAFI2Basic* b : page.Elements) {
        auto* e = dynamic_cast<TAFI2BasicGraph*>(b);
        if (!e)
            continue;
        // Comes before the painting and before the duplicate of a correction is made, so both
        // start from the current text.
        e->UpdateTextAndParam(params);
        const TCorrectPositionElement* c = params.Corrections ? params.Corrections->ForElement(e->ID()) : nullptr;
        // Only graphic elements can paint themselves corrected; another kind of graph is painted
        // as it stands even if a correction names it.
        auto* g = c ? dynamic_cast<TAFI2GraphicElement*>(e) : nullptr;
        if (g)
            g->PaintCorrected(params, *c);
        else
            e->Paint(params);
    }
}

// Adds a field rectangle around the elements of each field that has none on this page, so that the
// field can be found by a point. The answer is the number added. A second call finds the
// rectangles through the IDs registered with the fields.
int AppendFieldsRectangle(TAFI2PageDefinition& page)
{
    TAFI2FormulDesign* design = page.Design;
    TAFI2DataFieldsDefinitions* fields = design ? design->FieldsDefinitions() : nullptr;
    if (!fields)
        return 0;
    int added = 0;
    for (int i = 0; i < fields->Count(); ++i) {
        TAFI2FieldDefinition* field = fields->GetFieldDefinition(i);
        TPoints points;
        bool hasRectangle = false;
        for (int j = 0; j < field->GraphicElementCount() && !hasRectangle; ++j)
            for (TAFI2Basic* b : page.Elements) {
                auto* e = dynamic_cast<TAFI2BasicGraph*>(b);
                if (!e || e->ID() != field->GetGraphicElementID(j))
                    continue;
                if (dynamic_cast<TAFI2FieldRectangle*>(e))
                    hasRectangle = true;
                else
                    points += e->GetPoints(true, true);
            }
        // A field whose elements are on another page has no points here and gets no rectangle.
        if (hasRectangle || points.isEmpty())
            continue;
        auto* frc = new TAFI2FieldRectangle;
        frc->SetFormulDesign(design);
        // The rectangle needs an ID of its own: the field refers to it by that ID, and the text
        // lookup skips elements without one.
        frc->SetID(design->NewID());
        frc->FieldSymbol = field->Symbol();
        // Marks it as an addition; MakeCorrectPositions relies on this bit to leave it out when it
        // measures the field.
        frc->State |= bgs_noSave;
        frc->SetXY(RectToPoints(PointsBounds(points), false));
        frc->_AddRef();
        // Added after the search through page.Elements has ended, since growing the list during
        // the loop would make its iterators invalid.
        page.Elements.push_back(frc);
        field->AddGraphicElementID(frc->ID(), true);
        ++added;
    }
    return added;
}

// Collects what lies under the point, in page order, so the last entry is the topmost. The vector
// is appended to and not emptied. An element is followed by its children that are hit, and these
// are listed even without an ID.
void GetElementsByPoint(const TAFI2PageDefinition& page, QPoint point, std::vector<TAFI2BasicGraph*>& elements,
                        bool elementsWithIdOnly)
{
    for (TAFI2Basic* b : page.Elements) {
        auto* e = dynamic_cast<TAFI2BasicGraph*>(b);
        if (!e || (elementsWithIdOnly && e->ID() == 0) || !e->PtIn(point))
            continue;
        elements.push_back(e);
        // The repeated elements stand at the repeat's offsets.
        const auto* repeat = dynamic_cast<const TAFI2Repeat*>(e);
        // Children are asked only when their parent was hit.
        for (int i = 0; i < e->ElementCount(); ++i)
            if (TAFI2BasicGraph* child = e->GetElements(i);
                child && (repeat ? repeat->ChildPtIn(*child, point) : child->PtIn(point)))
                elements.push_back(child);
    }
}

// Connects the keys of the file, mostly a long and a short one, with the numbers that
// AddParamValues and valueID work with. A number here and the case that handles it must be changed
// together. Low numbers are parameters and higher ones are the names of values. It has to run
// before a design is loaded.
void RegisterElementClasses(TAFI2ClassesRegister& reg)
{
    reg.RegisterClass<TAFI2Layer>({QStringLiteral("LAYER"), QStringLiteral("LY")});
    reg.RegisterValuesKey(ClassOf<TAFI2Layer>(), 1, {QStringLiteral("SYMBOL"), QStringLiteral("S")}, vtString);
    reg.RegisterValuesKey(ClassOf<TAFI2Layer>(), 2, {QStringLiteral("CAPTION"), QStringLiteral("CP")}, vtString);

    reg.RegisterClass<TAFI2Pen>({QStringLiteral("PEN"), QStringLiteral("PN")});
    TAFI2BasicClass c = ClassOf<TAFI2Pen>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("COLOR"), QStringLiteral("C")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("WIDTH"), QStringLiteral("W")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
    // The position in the list gives the numbers 10 to 21, on which the member table of TAFI2Pen
    // depends. A new name therefore belongs at the end, together with an entry in that table.
    const char* penNames[] = {"Solid", "Clear", "Dot", "Dash", "DashDot", "DashDotDot", "JoinRound",
                              "JoinMitter", "JoinBevel", "EndcapRound", "EndcapSquare", "EndcapFlat"};
    for (int i = 0; i < 12; ++i)
        reg.RegisterValuesKey(c, 10 + i, {QString::fromLatin1(penNames[i])}, vtString);

    reg.RegisterClass<TAFI2Brush>({QStringLiteral("BRUSH"), QStringLiteral("BR")});
    c = ClassOf<TAFI2Brush>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("COLOR"), QStringLiteral("C")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
    // These get 10 to 17, and the brush subtracts 10 to obtain its style, so the order is the
    // meaning. The strings are matched with those in the file, and changing one would make files
    // that use it unreadable in that place.
    const char* brushNames[] = {"Solid", "Clear", "Horizontal", "Vartical", "FDiagonal", "BDiagonal", "Cross", "DiagCross"};
    for (int i = 0; i < 8; ++i)
        reg.RegisterValuesKey(c, 10 + i, {QString::fromLatin1(brushNames[i])}, vtString);

    reg.RegisterClass<TAFI2Font>({QStringLiteral("FONT"), QStringLiteral("FN")});
    c = ClassOf<TAFI2Font>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("COLOR"), QStringLiteral("C")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("NAME"), QStringLiteral("N")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("WEIGHT"), QStringLiteral("W")}, vtInteger);
    reg.RegisterValuesKey(c, 5, {QStringLiteral("CHARSET"), QStringLiteral("CS")}, vtInteger);
    // Numbers 10 to 13 become the style indexes 0 to 3 in TAFI2Font.
    reg.RegisterValuesKey(c, 10, {QStringLiteral("Bold"), QStringLiteral("B")}, vtString);
    reg.RegisterValuesKey(c, 11, {QStringLiteral("Italic"), QStringLiteral("I")}, vtString);
    reg.RegisterValuesKey(c, 12, {QStringLiteral("Undeline"), QStringLiteral("U")}, vtString);
    reg.RegisterValuesKey(c, 13, {QStringLiteral("StrikeOut"), QStringLiteral("SO")}, vtString);

    reg.RegisterClass<TAFI2Draw>({QStringLiteral("DRAW"), QStringLiteral("DW")});
    c = ClassOf<TAFI2Draw>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("ELEMENT"), QStringLiteral("E")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("RECT"), QStringLiteral("RC")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    // The same key has the number 3 for a repeat, so the numbers of the two classes cannot be
    // exchanged.
    reg.RegisterValuesKey(c, 4, {QStringLiteral("VISIBLEFILTER"), QStringLiteral("VF")}, vtString);
    reg.RegisterValuesKey(c, 5, {QStringLiteral("FILTERNAME"), QStringLiteral("FN")}, vtString);
    reg.RegisterClass<TAFI2PolyLine>({QStringLiteral("PolyLine"), QStringLiteral("PL")});
    reg.RegisterValuesKey(ClassOf<TAFI2PolyLine>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Polygon>({QStringLiteral("Polygon"), QStringLiteral("PG")});
    reg.RegisterValuesKey(ClassOf<TAFI2Polygon>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Ellipse>({QStringLiteral("Ellipse"), QStringLiteral("EL")});
    reg.RegisterValuesKey(ClassOf<TAFI2Ellipse>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Rectangle>({QStringLiteral("Rectangle"), QStringLiteral("RC")});
    // The two corners come under RECT here, but with the number 1 that TAFI2ShapeElement expects
    // for its points.
    reg.RegisterValuesKey(ClassOf<TAFI2Rectangle>(), 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);

    reg.RegisterClass<TAFI2LabelElement>({QStringLiteral("Label"), QStringLiteral("LL")});
    c = ClassOf<TAFI2LabelElement>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    // Numbers 2 to 4 have no case in the class itself. Registering them makes the keys known, and
    // TAFI2TextElement then handles them by name.
    reg.RegisterValuesKey(c, 2, {QStringLiteral("TEXT"), QStringLiteral("TX")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("HIDEFILTER"), QStringLiteral("HF")}, vtString);

    reg.RegisterClass<TAFI2CellLabelElement>({QStringLiteral("CellLabel"), QStringLiteral("CL")});
    c = ClassOf<TAFI2CellLabelElement>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("TEXT"), QStringLiteral("TX")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    reg.RegisterValuesKey(c, 6, {QStringLiteral("ALIGN"), QStringLiteral("AL")}, vtInteger);
    reg.RegisterValuesKey(c, 7, {QStringLiteral("HIDEFILTER"), QStringLiteral("HF")}, vtString);
    // The alignment subtracts 21, so these three become 0, 1 and 2.
    reg.RegisterValuesKey(c, 21, {QStringLiteral("Left")}, vtString);
    reg.RegisterValuesKey(c, 22, {QStringLiteral("Right")}, vtString);
    reg.RegisterValuesKey(c, 23, {QStringLiteral("Center")}, vtString);

    reg.RegisterClass<TAFI2PolyPolygon>({QStringLiteral("PolyPolygon"), QStringLiteral("PPG")});
    c = ClassOf<TAFI2PolyPolygon>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("PC")}, vtInteger);
    reg.RegisterClass<TAFI2PolyBezier>({QStringLiteral("PolyBezier"), QStringLiteral("PB")});
    c = ClassOf<TAFI2PolyBezier>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
    // The value name compared with 10 in TAFI2PolyBezier. As a number, the lowest bit has the same
    // effect.
    reg.RegisterValuesKey(c, 10, {QStringLiteral("FILL")}, vtString);
    reg.RegisterClass<TAFI2RoundRect>({QStringLiteral("RoundRect"), QStringLiteral("RR")});
    c = ClassOf<TAFI2RoundRect>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("RADIUS"), QStringLiteral("RA")}, vtInteger);
    reg.RegisterClass<TAFI2Bitmap>({QStringLiteral("BitMap"), QStringLiteral("BM")});
    c = ClassOf<TAFI2Bitmap>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("BMP"), QStringLiteral("B")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("IDBMP"), QStringLiteral("IB")}, vtInteger);
    reg.RegisterClass<TAFI2Repeat>({QStringLiteral("REPEAT"), QStringLiteral("RT")});
    c = ClassOf<TAFI2Repeat>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("ELEMENTS"), QStringLiteral("E")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("VISIBLEFILTER"), QStringLiteral("VF")}, vtString);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("FILTERNAME"), QStringLiteral("FN")}, vtString);
    reg.RegisterClass<TAFI2FieldRectangle>({QStringLiteral("FieldRectangle"), QStringLiteral("FRC")});
    c = ClassOf<TAFI2FieldRectangle>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    // Unlike XY, this number makes the element write two corners out as four.
    reg.RegisterValuesKey(c, 2, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("FIELDSYMBOL"), QStringLiteral("FS")}, vtString);
    reg.RegisterClass<TAFI2MemoElement>({QStringLiteral("MemoLabel"), QStringLiteral("ML")});
    c = ClassOf<TAFI2MemoElement>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("TEXT"), QStringLiteral("TX")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("FONTHEIGHT"), QStringLiteral("FH")}, vtInteger);
    reg.RegisterValuesKey(c, 5, {QStringLiteral("LINESCOUNT"), QStringLiteral("LC")}, vtInteger);
    reg.RegisterValuesKey(c, 6, {QStringLiteral("MAXLINES"), QStringLiteral("MXL")}, vtInteger);
    reg.RegisterValuesKey(c, 7, {QStringLiteral("MAXCHARS"), QStringLiteral("MXC")}, vtInteger);
    reg.RegisterValuesKey(c, 8, {QStringLiteral("ALIGN"), QStringLiteral("AL")}, vtInteger);
    // Number 4 is taken by the font height in this class, so the hide filter has one of its own.
    // It is handled by name in the base class.
    reg.RegisterValuesKey(c, 14, {QStringLiteral("HIDEFILTER"), QStringLiteral("HF")}, vtString);
    reg.RegisterValuesKey(c, 9, {QStringLiteral("MARGINLEFT"), QStringLiteral("MGL")}, vtInteger);
    reg.RegisterValuesKey(c, 10, {QStringLiteral("MARGINRIGHT"), QStringLiteral("MGR")}, vtInteger);
    reg.RegisterValuesKey(c, 11, {QStringLiteral("MARGINLEFTTYPE"), QStringLiteral("MGLT")}, vtInteger);
    reg.RegisterValuesKey(c, 12, {QStringLiteral("MARGINRIGTHTYPE"), QStringLiteral("MGRT")}, vtInteger);
    reg.RegisterValuesKey(c, 13, {QStringLiteral("DECCHAR"), QStringLiteral("DC")}, vtString);
    // The five names follow the values of TAFI2TextAlign, since the memo subtracts 21 and casts
    // the rest.
    reg.RegisterValuesKey(c, 21, {QStringLiteral("Left")}, vtString);
    reg.RegisterValuesKey(c, 22, {QStringLiteral("Right")}, vtString);
    reg.RegisterValuesKey(c, 23, {QStringLiteral("Center")}, vtString);
    reg.RegisterValuesKey(c, 24, {QStringLiteral("Justify")}, vtString);
    reg.RegisterValuesKey(c, 25, {QStringLiteral("Decimal")}, vtString);
    // Shared by both margin types: 31 is subtracted, which gives 0 for a floating and 1 for a
    // fixed margin.
    reg.RegisterValuesKey(c, 31, {QStringLiteral("MarginFloat"), QStringLiteral("MFL")}, vtString);
    reg.RegisterValuesKey(c, 32, {QStringLiteral("MarginFixed"), QStringLiteral("MFX")}, vtString);
}

} // namespace orv::afi2

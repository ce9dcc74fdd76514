// The graph base and the attributes an element carries: layer, pen, brush, fonts.
#include "printdef/elements/elements.h"
#include "printdef/elements/elementparts.h"

#include <cmath>

namespace orv::afi2 {

using namespace elementparts;

// --- base -------------------------------------------------------------------------

bool TAFI2BasicGraph::AddParamValues(const QString&, const TVariants&) { return false; }

// Lets a caller list the parameters by counting index up until false comes back. Index 0 is the
// ID, which is reported as null when it is 0; from 1 on the entries follow the order of
// ReportParams. When the answer is false, symbol keeps its old value while values is already
// cleared.
bool TAFI2BasicGraph::GetParamValues(int index, QString& symbol, TVariants& values, bool& isNull)
{
    values.clear();
    isNull = false;
    if (index == 0) {
        symbol = QStringLiteral("ID");
        isNull = ID() == 0;
        if (!isNull)
            values << ID();
        return true;
    }
    std::vector<TParamValue> params;
    ReportParams(params);
    if (index < 1 || index > static_cast<int>(params.size()))
        return false;
    symbol = params[static_cast<size_t>(index - 1)].symbol;
    values = params[static_cast<size_t>(index - 1)].values;
    return true;
}

// Without copy the element itself comes back, so the caller holds a new object only when copy is
// true. The virtual pair NewInstance and CopyTo makes the duplicate; null is passed on if no
// instance was made.
TAFI2BasicGraph* TAFI2BasicGraph::GetDuplicate(bool copy)
{
    if (!copy)
        return this;
    TAFI2BasicGraph* d = NewInstance();
    if (d)
        CopyTo(*d);
    return d;
}

void TAFI2BasicGraph::CopyTo(TAFI2BasicGraph& dest) const
{
    dest.SetID(ID());
    dest.FDesign = FDesign;
    // The duplicate keeps the other state bits but starts without the transform bit. The design
    // pointer above is shared, not cloned.
    dest.State = State & ~unsigned(bgs_transform);
}

bool TAFI2BasicGraph::PtIn(QPoint point) const
{
    const QRect r = GetRect(true);
    // The right and bottom values themselves count as outside. This cheap test spares the outline
    // work for points well away from the element.
    if (r.isEmpty() || point.x() < r.left() || point.y() < r.top() || point.x() >= r.right() ||
        point.y() >= r.bottom())
        return false;
    // A container is hit only through its children, so a point in a gap between them misses even
    // though it lies within the common rectangle.
    if (ElementCount() > 0) {
        for (int i = 0; i < ElementCount(); ++i)
            if (const TAFI2BasicGraph* e = GetElements(i); e && e->PtIn(point))
                return true;
        return false;
    }
    const TPoints outline = GetPoints(true, true);
    return !outline.isEmpty() && PointInPolygon(point, outline);
}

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

bool TAFI2GraphicAttribute::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    bool ok = true;
    for (const auto& c : node->children)
        ok = LoadParamsFromNode(c.get(), AFI2DesignRegister()) && ok;
    return ok;
}

bool TAFI2Layer::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    // An empty list turns the call into a question: does this class know the symbol? Nothing is
    // changed. The pen, brush and font keep the same convention.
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

bool TAFI2Pen::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    if (values.isEmpty())
        return id != 0;
    switch (id) {
    case 1: Color = static_cast<QRgb>(values.front().toUInt()); return true;
    case 2: Width = values.front().toInt(); return true;
    // Style values may be mixed: numbers are or-ed in as ready bit sets, names set one bit each.
    // "Dash" has code 13, maps to member 1 and sets bit 2. An unknown name makes the result false,
    // but the styles recognised beside it are still stored.
    case 3: {
        unsigned set = 0;
        bool ok = true;
        for (const QVariant& v : values) {
            if (isNumber(v)) {
                set |= static_cast<unsigned>(v.toInt());
                continue;
            }
            const int code = valueID(this, v.toString());
            // Names map to members: Solid 0, Dash 1, Dot 2, DashDot 3, DashDotDot 4, Clear 5,
            // JoinRound 14, JoinMitter 13, JoinBevel 12, EndcapRound 9, EndcapSquare 10, EndcapFlat 11.
            static const QHash<int, int> member{{10, 0}, {11, 5}, {12, 2}, {13, 1}, {14, 3}, {15, 4},
                                                {16, 14}, {17, 13}, {18, 12}, {19, 9}, {20, 10}, {21, 11}};
            if (member.contains(code))
                set |= 1u << member.value(code);
            else
                ok = false;
        }
        Styles = set;
        State &= ~unsigned(bgs_transform);
        return ok;
    }
    default: return false;
    }
}

void TAFI2Pen::PaintAttribute(TPaintParams& p)
{
    // Indexed by the member number of Styles, so the order must match the name map in
    // AddParamValues. Dash with EndcapSquare sets bits 1 and 10 and gives 0x101, which the
    // extended pen receives as 0x10101.
    static const uint32_t bits[] = {0, 1, 2, 3, 4, 5, 6, 0x10000, 0, 0, 0x100, 0x200, 0x1000, 0x2000, 0};
    uint32_t style = 0;
    bool ext = false;
    for (int i = 0; i < 15; ++i)
        if (Styles & (1u << i)) {
            style |= bits[i];
            if (i >= 6)
                ext = true;
        }
    const QRgb rgb = TAFI2Font::RgbOf(Color);
    // The simple pen needs Solid or Clear and no member from 6 up. Dash alone, or no style at all,
    // therefore goes to the extended pen.
    if (!ext && (Styles & ((1u << 0) | (1u << 5))))
        p.MetaGraphic->UsePen(TLogPen{style, Width, rgb});
    else
        p.MetaGraphic->UseExtPen(TExtLogPen{style | 0x10000, static_cast<uint32_t>(std::max(0, Width)), BS_SOLID, rgb, 0, 0, 0});
}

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
        // Name codes 10 to 17 become styles 0 to 7, the same numbers a numeric value gives
        // directly.
        const int code = valueID(this, v.toString());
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
    // Styles from 2 up are hatches counted from 0: "Cross" has code 16, is stored as style 6 and
    // painted as hatch 4.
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

void TAFI2Pen::ScaleSize(const TAFI2Scaler& scaler)
{
    // Width is scaled by the horizontal ratio alone, and a sign is dropped.
    Width = std::abs(scaler.LogToPix(QPoint(Width, 0)).x());
    clearTransform();
}

void TAFI2Brush::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Brush::Color, &TAFI2Brush::Style);
}

void TAFI2Font::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    copyFields(*this, dest, &TAFI2Font::Color, &TAFI2Font::FontName, &TAFI2Font::Bold, &TAFI2Font::Italic,
               &TAFI2Font::Underline, &TAFI2Font::StrikeOut, &TAFI2Font::FWeight);
}

void TAFI2InternalFont::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2BasicGraph::CopyTo(dest);
    // The cast is unchecked, so dest must be a TAFI2InternalFont.
    static_cast<TAFI2InternalFont&>(dest).LogFont = LogFont;
}

// Stored colours hold red in the low byte, while QRgb holds blue there. 0x0000FF thus becomes
// opaque red; the top byte of the stored value is ignored.
QRgb TAFI2Font::RgbOf(QRgb c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

void TAFI2Font::SetFontName(const QString& name)
{
    // "Arial CE" is kept as "Arial".
    FontName = name.endsWith(QStringLiteral(" CE")) ? name.left(name.size() - 3) : name;
}

int TAFI2Font::Weight() const
{
    int w = FWeight;
    // Takes an offset of 0x8000 off either sign: 33468 and -33468 both give 700. What is then
    // outside 1 to 900, such as 0 or -700, becomes 100.
    if (std::abs(w) >= 0x8000)
        w = std::abs(w) - 0x8000;
    return (w <= 0 || w > 900) ? 100 : w;
}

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
            // Here numbers are indexes 0 to 3, not bit sets as for the pen. Names have codes 10 to
            // 13, so "Italic" also gives 1, and an unknown name falls through to the default.
            int m = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 10;
            switch (m) {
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
    // The character set is accepted but not stored, so the key does not count as unknown.
    case 5: return true;
    default: return false;
    }
}

} // namespace orv::afi2

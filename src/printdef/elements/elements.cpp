#include "printdef/elements/elements.h"

#include <cmath>

namespace orv::afi2 {

namespace {

int valueID(const TAFI2Basic* self, const QString& symbol)
{
    return AFI2DesignRegister().ValueIDByName(self->ClassRef(), symbol);
}

bool isNumber(const QVariant& v) { return v.metaType().id() == QMetaType::Int; }

QString className(const TAFI2Basic* a)
{
    // The attribute families: one of each per element.
    if (dynamic_cast<const TAFI2Layer*>(a))
        return QStringLiteral("layer");
    if (dynamic_cast<const TAFI2Pen*>(a))
        return QStringLiteral("pen");
    if (dynamic_cast<const TAFI2Brush*>(a))
        return QStringLiteral("brush");
    return QStringLiteral("font");
}

} // namespace

// --- base -------------------------------------------------------------------------

bool TAFI2BasicGraph::AddParamValues(const QString&, const TVariants&) { return false; }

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
    const uint32_t style = Style == 0 ? BS_SOLID : Style == 1 ? BS_NULL : BS_HATCHED;
    p.MetaGraphic->UseBrush(TLogBrush{style, TAFI2Font::RgbOf(Color), Style >= 2 ? Style - 2 : 0});
}

QRgb TAFI2Font::RgbOf(QRgb c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

void TAFI2Font::SetFontName(const QString& name)
{
    FontName = name.endsWith(QStringLiteral(" CE")) ? name.left(name.size() - 3) : name;
}

int TAFI2Font::Weight() const
{
    int w = FWeight;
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
    case 5: return true;
    default: return false;
    }
}

// --- elements ------------------------------------------------------------------------

TAFI2GraphicElement::~TAFI2GraphicElement()
{
    for (auto it = FAttributes.rbegin(); it != FAttributes.rend(); ++it)
        ReleaseAFI2Object(*it, true);
}

bool TAFI2GraphicElement::Accepts(const TAFI2GraphicAttribute* a) const { return dynamic_cast<const TAFI2Layer*>(a); }

bool TAFI2GraphicElement::AddAttribute(TAFI2GraphicAttribute* a)
{
    if (!a || !Accepts(a))
        return false;
    const QString cls = className(a);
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
        if (ok && id > 0 && FDesign)
            AddAttribute(dynamic_cast<TAFI2GraphicAttribute*>(FDesign->AttributeByID(id)));
    }
}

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

void TAFI2GraphicElement::PaintCorrected(TPaintParams& params, const TCorrectPositionElement& c)
{
    const TPoints saved = FXY;
    SetXY(CorrectedPoints(c));
    Paint(params);
    SetXY(saved);
}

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
    bool visible = !hasFilters;
    for (const QString& f : filters)
        if (f.compare(text, Qt::CaseInsensitive) == 0)
            visible = true;
    if (visible == bool(state & bgs_hide)) {
        state ^= bgs_hide;
        state &= ~unsigned(bgs_transform);
    }
}

std::vector<int> intsOf(const TVariants& values)
{
    std::vector<int> out;
    for (const QVariant& v : values)
        out.push_back(v.toInt());
    return out;
}
} // namespace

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
    Fill = false;
    for (const QVariant& v : values)
        if (isNumber(v) ? (v.toInt() & 1) != 0 : valueID(this, v.toString()) == 10)
            Fill = true;
    return true;
}

bool TAFI2RoundRect::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (valueID(this, symbol) == 2) {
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
    case 2: BMP = values.isEmpty() ? QByteArray() : QByteArray::fromHex(values.front().toString().toLatin1()); return true;
    case 3: IB = values.isEmpty() ? 0 : values.front().toInt(); return true;
    default: return false;
    }
}

void TAFI2Bitmap::Paint(TPaintParams& params)
{
    if ((State & bgs_hide) || FXY.size() < 2 || BMP.isEmpty())
        return;
    PaintAttributes(params);
    const TPoints target = FXY.size() == 2 ? TPoints{FXY[0], QPoint(FXY[1].x(), FXY[0].y()), FXY[1], QPoint(FXY[0].x(), FXY[1].y())}
                                           : FXY;
    params.MetaGraphic->StrechDraw(target, BMP);
}

bool TAFI2Repeat::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: DrawElementsID = intsOf(values); return true;
    case 2: readPoints(values); return true;
    case 3:
        HasFilters = true;
        VisibleFilters = values.isEmpty() ? QStringList() : SplitItems(values.front().toString());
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

namespace {
// The drawn elements a repeat names: a figure's, or the one element.
std::vector<TAFI2BasicGraph*> repeatedElements(const TAFI2FormulDesign* design, const std::vector<int>& ids, const void* self)
{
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

void TAFI2Repeat::Paint(TPaintParams& params)
{
    // Painted whether or not its filter hides it: the filter only reports.
    const std::vector<TAFI2BasicGraph*> elements = repeatedElements(FDesign, DrawElementsID, this);
    if (elements.empty())
        return;
    TAFI2MetaGraphic& g = *params.MetaGraphic;
    for (QPoint offset : FXY) {
        g.IncXY(offset);
        for (TAFI2BasicGraph* e : elements)
            if (!dynamic_cast<TAFI2Repeat*>(e)) // a repeat inside a repeat could loop
                e->Paint(params);
        g.DecXY(offset);
    }
}

QRect TAFI2Repeat::GetRect() const
{
    QRect r;
    for (TAFI2BasicGraph* e : repeatedElements(FDesign, DrawElementsID, this))
        for (QPoint offset : FXY)
            r |= e->GetRect().translated(offset);
    return r;
}

bool TAFI2Draw::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: ElementID = values.isEmpty() ? 0 : values.front().toInt(); return true;
    case 2: readPoints(values); return true;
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
    const QRect to(FXY[0], FXY[1]);
    if (from.isNull())
        return;
    // A figure flat on an axis (a stroke) stands in the middle of the rectangle.
    auto mapX = [&](int x) {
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
        e->PaintAt(params, pts);
    }
}

// --- text ------------------------------------------------------------------------------

bool TAFI2TextElement::Accepts(const TAFI2GraphicAttribute* a) const
{
    return dynamic_cast<const TAFI2Layer*>(a) || dynamic_cast<const TAFI2Font*>(a);
}

void TAFI2TextElement::SetText(const QString& text)
{
    bool hide = false;
    for (const QString& f : HideFilters)
        if (f.compare(text, Qt::CaseInsensitive) == 0)
            hide = true;
    if (hide != bool(State & bgs_hide)) {
        State ^= bgs_hide;
        State &= ~unsigned(bgs_transform);
    }
    if (text != FText) {
        FText = text;
        State &= ~unsigned(bgs_transform);
    }
}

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
        const QRgb tcolor = qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
        if (f->Color != tcolor) {
            // A private copy: the font is shared by other elements.
            auto* copy = new TAFI2Font;
            copy->Color = tcolor;
            copy->FontName = param.FontName.isEmpty() ? f->FontName : param.FontName;
            copy->Bold = param.Bold;
            copy->Italic = param.Italic;
            copy->Underline = param.Underline;
            copy->StrikeOut = param.StrikeOut;
            copy->FWeight = param.Bold ? 600 : 400;
            AddAttribute(copy);
        }
    }
}

bool TAFI2TextElement::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    std::vector<const TXmlNode*> rest;
    for (const auto& c : node->children) {
        const QString name = c->name.toUpper();
        if (name == u"TEXT" || name == u"TX") {
            // Read whole: commas belong to the text.
            QString t = c->text.trimmed();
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
        if (name == u"TEXT" || name == u"TX")
            continue;
        if (name == u"ATTR" || name == u"A") {
            addListedAttributes(c->Value().value_or(QString()));
            continue;
        }
        LoadParamsFromNode(c.get(), AFI2DesignRegister());
    }
    SetText(FText);
    return true;
}

bool TAFI2TextElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (symbol.compare(QStringLiteral("HF"), Qt::CaseInsensitive) == 0 ||
        symbol.compare(QStringLiteral("HIDEFILTER"), Qt::CaseInsensitive) == 0) {
        HideFilters = values.isEmpty() ? QStringList() : SplitItems(values.front().toString());
        return true;
    }
    return false;
}

bool TAFI2TextElement::baseFont(TLogFont& lf) const
{
    const TAFI2Font* f = AttributeByClass<TAFI2Font>();
    if (!f)
        return false;
    lf = TLogFont{};
    lf.lfFaceName = f->FontName.left(32);
    lf.lfWeight = f->Weight();
    if (f->Bold && lf.lfWeight < 600)
        lf.lfWeight = 700;
    lf.lfItalic = f->Italic;
    lf.lfUnderline = f->Underline;
    lf.lfStrikeOut = f->StrikeOut;
    return true;
}

bool TAFI2LabelElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: readPoints(values); return true;
    case 3: Angle = values.isEmpty() ? 0 : values.front().toInt(); return true;
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

bool TAFI2LabelElement::Transform(TAFI2CustomCanvas& canvas)
{
    if (State & bgs_transform)
        return true;
    TLogFont lf;
    if (FText.isEmpty() || !baseFont(lf)) {
        State |= bgs_transform;
        return true;
    }
    if (FXY.size() < 2)
        return false;
    const int W = FXY[1].x() - FXY[0].x() + 1;
    const int H = FXY[1].y() - FXY[0].y() + 1;
    if (W <= 0)
        return false;
    lf.lfHeight = H;
    if (Angle != 0)
        lf.lfEscapement = lf.lfOrientation = Angle;
    FLogFont = lf;
    canvas.UseLogFont(lf);
    int measured = std::max(1, canvas.TextWidth(FText));
    // Narrow or widen the measuring font to the box; the glyphs keep their width.
    if (W < measured) {
        TLogFont m = lf;
        m.lfWidth = std::max(1, static_cast<int>(qint64(W) * std::max(1, canvas.TextWidth(QStringLiteral("x"))) / measured));
        for (int guard = 0; guard < 8 && W < measured && m.lfWidth > 1; ++guard) {
            canvas.UseLogFont(m);
            measured = std::max(1, canvas.TextWidth(FText));
            const int next = static_cast<int>(qint64(W) * m.lfWidth / measured);
            m.lfWidth = next == m.lfWidth ? next - 1 : next;
        }
    }
    FTabPitch.assign(static_cast<size_t>(FText.size()) + 1, 0);
    canvas.CalcAddPitch(FText, measured, W, FTabPitch, false);
    canvas.UseLogFont(lf);
    PStart = FXY[0];
    State |= bgs_transform;
    return true;
}

void TAFI2LabelElement::Paint(TPaintParams& params)
{
    if (!params.Canvas || !Transform(*params.Canvas) || (State & bgs_hide))
        return;
    PaintAttributes(params);
    if (FText.isEmpty() || !AttributeByClass<TAFI2Font>())
        return;
    params.MetaGraphic->UseFont(FLogFont);
    params.MetaGraphic->TextOut(PStart.x(), PStart.y(), FText, FTabPitch);
}

bool TAFI2CellLabelElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: {
        readPoints(values);
        Truncate = false;
        for (qsizetype i = 2; i < FXY.size(); ++i)
            if (FXY[i].y() != FXY[1].y())
                Truncate = true;
        return true;
    }
    case 6: {
        if (values.isEmpty())
            return true;
        const QVariant& v = values.front();
        int code = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 21;
        if (code == 0)
            Align = TAFI2TextAlign::ata_Left;
        else if (code == 1)
            Align = TAFI2TextAlign::ata_Right;
        else if (code == 2)
            Align = TAFI2TextAlign::ata_Center;
        State &= ~unsigned(bgs_transform);
        return true;
    }
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

int TAFI2CellLabelElement::MaxChars() const
{
    const int cells = std::max<int>(0, static_cast<int>(FXY.size()) - 1);
    return Truncate ? cells : std::max<int>(cells, static_cast<int>(FText.size()));
}

QRect TAFI2CellLabelElement::GetRect() const
{
    if (FXY.size() < 2)
        return {};
    QRect r;
    for (qsizetype i = 1; i < FXY.size(); ++i)
        r |= QRect(FXY[i], QSize(FXY[0].x(), FXY[0].y()));
    return r;
}

TPoints TAFI2CellLabelElement::CorrectedPoints(const TCorrectPositionElement& c) const
{
    // The first point is the cell's size, the others the cells' corners.
    TPoints out = TAFI2GraphicElement::CorrectedPoints(c);
    if (!out.isEmpty())
        out[0] = c.MapSize(FXY[0]);
    return out;
}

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
    const float f = (!Truncate && L > cells) ? float(cells) / float(L) : 1.0f;
    const int w = static_cast<int>(std::nearbyint(FXY[0].x() * f));
    if (w == 0)
        return false;
    lf.lfHeight = FXY[0].y();
    canvas.UseLogFont(lf);
    const int wW = canvas.TextWidth(QStringLiteral("W"));
    if (wW > w && wW != 0) {
        lf.lfWidth = std::max(1, static_cast<int>(float(w) / wW * canvas.TextWidth(QStringLiteral("x")) * f));
        canvas.UseLogFont(lf);
    }
    const int n = MaxChars();
    FStart.assign(static_cast<size_t>(n), {});
    FTabPitch.assign(static_cast<size_t>(n), 0);
    int start = 1;
    if (Align == TAFI2TextAlign::ata_Right)
        start = L - n + 1;
    else if (Align == TAFI2TextAlign::ata_Center)
        start = (L - n) / 2 + 1;
    for (int i = 0; i < n; ++i) {
        const int c = start + i;
        const QPoint corner = Truncate ? FXY[std::min<qsizetype>(i + 1, FXY.size() - 1)] : FXY[1] + QPoint(i * w, 0);
        auto& cell = FStart[static_cast<size_t>(i)];
        if (c >= 1 && c <= L) {
            const QChar ch = FText[c - 1];
            const int B = canvas.GetABC(ch, FText).abcB;
            cell = {corner + QPoint((w - B) / 2, 0), ch};
            FTabPitch[static_cast<size_t>(i)] = B;
        } else {
            cell = {corner, QChar()};
            FTabPitch[static_cast<size_t>(i)] = FXY[0].x();
        }
    }
    FLogFont = lf;
    State |= bgs_transform;
    return true;
}

void TAFI2CellLabelElement::Paint(TPaintParams& params)
{
    if (!params.Canvas || !Transform(*params.Canvas) || (State & bgs_hide))
        return;
    PaintAttributes(params);
    if (!AttributeByClass<TAFI2Font>())
        return;
    params.MetaGraphic->UseFont(FLogFont);
    for (const TRCellPosition& c : FStart)
        if (!c.ch.isNull())
            params.MetaGraphic->TextOut(c.XY.x(), c.XY.y(), QString(c.ch), {});
}

bool TAFI2MemoElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    if (id == 1) {
        readPoints(values);
        return true;
    }
    if (values.isEmpty())
        return id != 0;
    switch (id) {
    case 3: {
        const QVariant& v = values.front();
        const int a = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 21;
        if (a >= 0 && a <= 4)
            Align = static_cast<TAFI2TextAlign>(a);
        return true;
    }
    case 4: FontHeight = values.front().toInt(); return true;
    case 5: MaxLines = values.front().toInt(); return true;
    case 9: MarginLeft = std::max(0, values.front().toInt()); return true;
    case 10: MarginRight = std::max(0, values.front().toInt()); return true;
    case 11:
    case 12: {
        const QVariant& v = values.front();
        const int t = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 31;
        if (t == 0 || t == 1)
            (id == 11 ? MarginLeftFixed : MarginRightFixed) = t == 1;
        return true;
    }
    case 13: {
        const QString d = values.front().toString();
        if (!d.isEmpty())
            DecimalChar = d.front();
        return true;
    }
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

bool TAFI2MemoElement::DecimalPart(const QString& text, QChar d, QString& integerPart, QString& decimalPart)
{
    const QString t = text.trimmed();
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
    decimalPart = text.mid(pos + 1);
    integerPart = text.left(text.size() - decimalPart.size());
    return true;
}

namespace {

// Narrows the canvas's font until the text fits the width; never widens.
int fitWidth(TAFI2CustomCanvas& canvas, TLogFont& font, const QString& text, int width)
{
    if (text.isEmpty())
        return 0;
    int w = canvas.TextWidth(text);
    const int avg = std::max(1, canvas.TextWidth(QStringLiteral("x")));
    for (int guard = 0; guard < 6 && w > width && w > 0 && (font.lfWidth == 0 || font.lfWidth > 1); ++guard) {
        const int from = font.lfWidth ? font.lfWidth : avg;
        int next = std::max(1, static_cast<int>(qint64(from) * std::max(1, width) / w));
        if (next == from)
            next = std::max(1, from - 1);
        font.lfWidth = next;
        canvas.UseLogFont(font);
        w = canvas.TextWidth(text);
    }
    return w;
}

} // namespace

void TAFI2MemoElement::Paint(TPaintParams& params)
{
    if (!params.Canvas || (State & bgs_hide) || FXY.size() < 2 || FText.isEmpty())
        return;
    TLogFont lf;
    if (!baseFont(lf))
        return;
    PaintAttributes(params);
    TAFI2CustomCanvas& canvas = *params.Canvas;
    if (FDesign && !FDesign->DefaultParams.DecimalChar.isEmpty())
        DecimalChar = FDesign->DefaultParams.DecimalChar.front();
    const QRect box(FXY[0], FXY[1]);
    const int W = box.width();
    lf.lfHeight = FontHeight > 0 ? FontHeight : box.height();
    canvas.UseLogFont(lf);
    params.MetaGraphic->UseFont(lf);
    QStringList lines = FText.split(u'\n');
    for (QString& l : lines)
        l.remove(u'\r');
    if (MaxLines > 0 && lines.size() > MaxLines)
        lines = lines.mid(0, MaxLines);
    TAFI2TextAlign align = Align;
    QString integerPart, decimalPart;
    if (align == TAFI2TextAlign::ata_Decimal && (lines.size() > 1 || !DecimalPart(lines.front(), DecimalChar, integerPart, decimalPart)))
        align = TAFI2TextAlign::ata_Right; // several lines, or a whole number
    // Lines stand by their character cells: the recording lifts every text
    // by the cell's extra ascent, which is put back here.
    int y = box.top() + canvas.AscentCorrection();
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        TLogFont used = lf;
        int mL = MarginLeft, mR = MarginRight;
        int x = box.left();
        TIntegerDynArray pitch;
        if (align == TAFI2TextAlign::ata_Decimal) {
            // The separator stays at the right margin; a decimal part wider
            // than the margin pushes the whole number left.
            const int p = canvas.TextWidth(decimalPart);
            mR = std::max(mR, p);
            const int m = fitWidth(canvas, used, integerPart, std::max(1, W - mR));
            x = box.left() + W - mR - m;
        } else {
            const int room = W - (MarginLeftFixed ? mL : 0) - (MarginRightFixed ? mR : 0);
            const int w = fitWidth(canvas, used, line, std::max(1, room));
            // Float margins give way to a text wider than the room between them.
            auto clamp = [&](int& margin, bool fixed) {
                if (margin > 0 && !fixed && W - mL - mR < w)
                    margin = std::max(0, margin - (w - (W - mL - mR)));
            };
            if (align == TAFI2TextAlign::ata_Right) {
                clamp(mL, MarginLeftFixed);
                clamp(mR, MarginRightFixed);
                x = box.left() + W - mR - w;
            } else if (align == TAFI2TextAlign::ata_Center) {
                if (!MarginLeftFixed && !MarginRightFixed && W - mL - mR < w && mL + mR > 0) {
                    const int d = w - (W - mL - mR);
                    mL = std::max(0, mL - d / 2);
                    mR = std::max(0, mR - (d - d / 2));
                }
                clamp(mL, MarginLeftFixed);
                clamp(mR, MarginRightFixed);
                x = box.left() + (W - mL - mR - w) / 2 + mL;
            } else {
                clamp(mR, MarginRightFixed);
                clamp(mL, MarginLeftFixed);
                x = box.left() + mL;
                // Justified lines but the last spread over their blanks.
                if (align == TAFI2TextAlign::ata_Justify && n + 1 < lines.size() && line.contains(u' ')) {
                    pitch.assign(static_cast<size_t>(line.size()) + 1, 0);
                    canvas.CalcAddPitch(line, w, W - mL - mR, pitch, true);
                }
            }
        }
        params.MetaGraphic->UseFont(used);
        params.MetaGraphic->TextOut(x, y, line, pitch);
        if (used.lfWidth != lf.lfWidth)
            canvas.UseLogFont(lf);
        y += lf.lfHeight;
        if (y - canvas.AscentCorrection() > box.bottom())
            break;
    }
}

void TAFI2MemoElement::PaintCorrected(TPaintParams& params, const TCorrectPositionElement& c)
{
    const int saved = FontHeight;
    if (FontHeight > 0)
        FontHeight = std::max(1, static_cast<int>(std::lround(FontHeight * c.ScaleHeight)));
    TAFI2GraphicElement::PaintCorrected(params, c);
    FontHeight = saved;
}

// --- field rectangles ------------------------------------------------------------------

TAFI2FieldRectangle::TAFI2FieldRectangle() = default;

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
            SetXY({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())});
        }
        return true;
    }
    case 3: FieldSymbol = values.isEmpty() ? QString() : values.front().toString(); return true;
    default: return false;
    }
}

bool TAFI2FieldRectangle::GetParamValues(int index, QString& symbol, TVariants& values, bool& isNull)
{
    isNull = false;
    values.clear();
    if (index == 0) {
        symbol = QStringLiteral("XY");
        for (QPoint p : FXY)
            values << p.x() << p.y();
        return true;
    }
    if (index == 1) {
        symbol = QStringLiteral("FS");
        values << FieldSymbol;
        return true;
    }
    return false;
}

void TAFI2FieldRectangle::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    State &= ~unsigned(bgs_transform);
}

void TAFI2FieldRectangle::UpdateTextAndParam(TPaintParams& params)
{
    if (ID() == 0 || (State & bgs_NoTextChange) || !FDesign)
        return;
    SetText(FDesign->GetTempTextForElement(ID(), params.FormulDataID, params.Panel).value_or(QString()));
}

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
        FPen->Width = std::max(1, static_cast<int>(std::lround(2 * 2540.0 / dpi)));
        FPen->State &= ~unsigned(bgs_transform);
    }
    State |= bgs_transform;
    return true;
}

TPoints TAFI2FieldRectangle::GetPoints(bool rectOnly) const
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
    if (!VisibleMouseFrame() || FXY.size() < 3 || (State & bgs_hide) || !Transform(params.Canvas))
        return;
    PaintAttributes(params);
    FPen->PaintAttribute(params);
    FBrush->PaintAttribute(params);
    TAFI2MetaGraphic& g = *params.MetaGraphic;
    const int found = g.CurrentROP();
    g.UseROP(R2_MASKPENNOT);
    g.Polygon(FXY);
    g.Polygon(FXY);
    g.UseROP(found);
}

// --- corrections ---------------------------------------------------------------------------

const TCorrectPositionElement* TCorrectPositions::ForElement(int id) const
{
    for (const auto& c : FList)
        if (c->ID() == id)
            return c.get();
    return nullptr;
}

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
                r = elements.empty() ? e->GetRect() : r.united(e->GetRect());
                elements.push_back(e);
            }
        if (elements.empty())
            continue;
        // Both rectangles are measured the same way (edges inclusive), so an
        // unchanged rectangle keeps its size exactly.
        const double sw = r.width() > 0 ? double(n.width()) / r.width() : 1.0;
        const double sh = r.height() > 0 ? double(n.height()) / r.height() : 1.0;
        for (const TAFI2BasicGraph* e : elements) {
            auto c = std::make_unique<TCorrectPositionElement>();
            c->SetID(e->ID());
            c->ScaleWidth = sw;
            c->ScaleHeight = sh;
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
    TAFI2FormulDesign* design = page.Design;
    for (const auto& c : node->children) {
        const TXmlNode* child = c.get();
        TAFI2Basic* obj = AFI2DesignRegister().CreateByKeyName(child->name);
        if (!obj) {
            if (!page.LoadParamsFromNode(child, AFI2DesignRegister()) && design)
                design->AddErr(QStringLiteral("Nieznany element %1.").arg(child->name));
            continue;
        }
        if (auto* g = dynamic_cast<TAFI2BasicGraph*>(obj))
            g->SetFormulDesign(design);
        parser.SetActualNode(const_cast<TXmlNode*>(child));
        obj->LoadFromNode(parser, child);
        if (auto* a = dynamic_cast<TAFI2GraphicAttribute*>(obj); a && design) {
            TAFI2Basic* existing = a->ID() != 0 ? design->AttributeByID(a->ID()) : nullptr;
            if (existing) {
                delete a;
                design->CurrentAttributes.insert(className(existing), existing);
            } else {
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
        if (obj->RefCount() <= 0)
            delete obj;
    }
}

void RecordPage(TAFI2PageDefinition& page, TPaintParams& params)
{
    for (TAFI2Basic* b : page.Elements) {
        auto* e = dynamic_cast<TAFI2BasicGraph*>(b);
        if (!e)
            continue;
        e->UpdateTextAndParam(params);
        const TCorrectPositionElement* c = params.Corrections ? params.Corrections->ForElement(e->ID()) : nullptr;
        auto* g = c ? dynamic_cast<TAFI2GraphicElement*>(e) : nullptr;
        if (g)
            g->PaintCorrected(params, *c);
        else
            e->Paint(params);
    }
}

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
    const char* penNames[] = {"Solid", "Clear", "Dot", "Dash", "DashDot", "DashDotDot", "JoinRound",
                              "JoinMitter", "JoinBevel", "EndcapRound", "EndcapSquare", "EndcapFlat"};
    for (int i = 0; i < 12; ++i)
        reg.RegisterValuesKey(c, 10 + i, {QString::fromLatin1(penNames[i])}, vtString);

    reg.RegisterClass<TAFI2Brush>({QStringLiteral("BRUSH"), QStringLiteral("BR")});
    c = ClassOf<TAFI2Brush>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("COLOR"), QStringLiteral("C")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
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
    reg.RegisterValuesKey(c, 10, {QStringLiteral("Bold"), QStringLiteral("B")}, vtString);
    reg.RegisterValuesKey(c, 11, {QStringLiteral("Italic"), QStringLiteral("I")}, vtString);
    reg.RegisterValuesKey(c, 12, {QStringLiteral("Undeline"), QStringLiteral("U")}, vtString);
    reg.RegisterValuesKey(c, 13, {QStringLiteral("StrikeOut"), QStringLiteral("SO")}, vtString);

    reg.RegisterClass<TAFI2Draw>({QStringLiteral("DRAW"), QStringLiteral("DW")});
    c = ClassOf<TAFI2Draw>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("ELEMENT"), QStringLiteral("E")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("RECT"), QStringLiteral("RC")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("VISIBLEFILTER"), QStringLiteral("VF")}, vtString);
    reg.RegisterValuesKey(c, 5, {QStringLiteral("FILTERNAME"), QStringLiteral("FN")}, vtString);
    reg.RegisterClass<TAFI2PolyLine>({QStringLiteral("PolyLine"), QStringLiteral("PL")});
    reg.RegisterValuesKey(ClassOf<TAFI2PolyLine>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Polygon>({QStringLiteral("Polygon"), QStringLiteral("PG")});
    reg.RegisterValuesKey(ClassOf<TAFI2Polygon>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Ellipse>({QStringLiteral("Ellipse"), QStringLiteral("EL")});
    reg.RegisterValuesKey(ClassOf<TAFI2Ellipse>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Rectangle>({QStringLiteral("Rectangle"), QStringLiteral("RC")});
    reg.RegisterValuesKey(ClassOf<TAFI2Rectangle>(), 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);

    reg.RegisterClass<TAFI2LabelElement>({QStringLiteral("Label"), QStringLiteral("LL")});
    c = ClassOf<TAFI2LabelElement>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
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
    reg.RegisterValuesKey(c, 2, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("FIELDSYMBOL"), QStringLiteral("FS")}, vtString);
    reg.RegisterClass<TAFI2MemoElement>({QStringLiteral("MemoLabel"), QStringLiteral("ML")});
    c = ClassOf<TAFI2MemoElement>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("TEXT"), QStringLiteral("TX")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ALIGN"), QStringLiteral("AL")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("FONTHEIGHT"), QStringLiteral("FH")}, vtInteger);
    reg.RegisterValuesKey(c, 5, {QStringLiteral("MAXLINES"), QStringLiteral("MXL")}, vtInteger);
    reg.RegisterValuesKey(c, 7, {QStringLiteral("HIDEFILTER"), QStringLiteral("HF")}, vtString);
    reg.RegisterValuesKey(c, 9, {QStringLiteral("MARGINLEFT"), QStringLiteral("MGL")}, vtInteger);
    reg.RegisterValuesKey(c, 10, {QStringLiteral("MARGINRIGHT"), QStringLiteral("MGR")}, vtInteger);
    reg.RegisterValuesKey(c, 11, {QStringLiteral("MARGINLEFTTYPE"), QStringLiteral("MGLT")}, vtInteger);
    reg.RegisterValuesKey(c, 12, {QStringLiteral("MARGINRIGTHTYPE"), QStringLiteral("MGRT")}, vtInteger);
    reg.RegisterValuesKey(c, 13, {QStringLiteral("DECCHAR"), QStringLiteral("DC")}, vtString);
    reg.RegisterValuesKey(c, 21, {QStringLiteral("Left")}, vtString);
    reg.RegisterValuesKey(c, 22, {QStringLiteral("Right")}, vtString);
    reg.RegisterValuesKey(c, 23, {QStringLiteral("Center")}, vtString);
    reg.RegisterValuesKey(c, 24, {QStringLiteral("Justify")}, vtString);
    reg.RegisterValuesKey(c, 25, {QStringLiteral("Decimal")}, vtString);
    reg.RegisterValuesKey(c, 31, {QStringLiteral("MarginFloat"), QStringLiteral("MFL")}, vtString);
    reg.RegisterValuesKey(c, 32, {QStringLiteral("MarginFixed"), QStringLiteral("MFX")}, vtString);
}

} // namespace orv::afi2

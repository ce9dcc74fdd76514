// Field rectangles, position corrections and the page-level routines over elements.
#include "printdef/elements/elements.h"
#include "printdef/elements/elementparts.h"

#include <cmath>

namespace orv::afi2 {

using namespace elementparts;

// --- field rectangles ------------------------------------------------------------------

TAFI2FieldRectangle::TAFI2FieldRectangle() = default;

// The pen and brush stand outside the attribute list, so their references are given back here and
// not by the base destructor.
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
            // Two opposite corners become four, in order around the rectangle: (0,0) and (10,5)
            // give (0,0), (10,0), (10,5), (0,5). Paint draws nothing with fewer than three points.
            SetXY({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())});
        }
        return true;
    }
    case 3: FieldSymbol = values.isEmpty() ? QString() : values.front().toString(); return true;
    default: return false;
    }
}

void TAFI2FieldRectangle::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("XY"), pointValues(FXY)});
    out.push_back({QStringLiteral("FS"), TVariants{FieldSymbol}});
}

// The copy gets a pen and brush of its own, because Transform writes into them. The pointers in
// dest are overwritten without a release, so dest must not hold any yet.
void TAFI2FieldRectangle::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2GraphicElement::CopyTo(dest);
    auto& d = static_cast<TAFI2FieldRectangle&>(dest);
    d.FieldSymbol = FieldSymbol;
    d.FText = FText;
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
    // Unchanged text returns early and keeps the prepared state, so Transform need not run again.
    if (text == FText)
        return;
    FText = text;
    State &= ~unsigned(bgs_transform);
}

void TAFI2FieldRectangle::UpdateTextAndParam(TPaintParams& params)
{
    // Without an ID or a design there is no text to look up, and bgs_NoTextChange freezes the
    // present one. Otherwise a missing text empties the field.
    if (ID() == 0 || (State & bgs_NoTextChange) || !FDesign)
        return;
    SetText(FDesign->GetTempTextForElement(ID(), params.FormulDataID, params.Panel).value_or(QString()));
}

// Prepares the pen and brush once; bgs_transform marks the work as done until a change clears it.
// They are created on first use, so Paint must call this before it touches them.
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
        // An inch has 2540 units, so two pixels at 96 dpi make 5080 / 96, rounded to 53. Without a
        // usable resolution from the canvas 96 is assumed.
        FPen->Width = std::max(1, static_cast<int>(std::lround(2 * 2540.0 / dpi)));
        // The pen has a flag of its own, cleared so that it does not go on using what it prepared
        // from its former values.
        FPen->State &= ~unsigned(bgs_transform);
    }
    State |= bgs_transform;
    return true;
}

// For rectOnly the points move outward by the pen width, away from the centre on each axis: with a
// width of 53 a square from 0 to 100 becomes -53 to 153. Before the first Transform there is no
// pen and nothing is added.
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
    if (!VisibleMouseFrame() || FXY.size() < 3 || (State & bgs_hide) || !Transform(params.Canvas))
        return;
    PaintAttributes(params);
    FPen->PaintAttribute(params);
    FBrush->PaintAttribute(params);
    TAFI2MetaGraphic& g = *params.MetaGraphic;
    // The found mode is put back at the end, so that elements recorded later do not inherit this
    // one.
    const int found = g.CurrentROP();
    // R2_MASKPENNOT gives pen AND NOT page. Drawn a second time over that result it comes to pen
    // AND page, so white paper turns yellow while black text stays black. Both passes are needed:
    // one alone would leave white paper black.
    g.UseROP(R2_MASKPENNOT);
    g.Polygon(FXY);
    g.Polygon(FXY);
    g.UseROP(found);
}

// --- corrections ---------------------------------------------------------------------------

const TCorrectPositionElement* TCorrectPositions::ForElement(int id) const
{
    // The first match wins. An element listed by several fields has several entries, so the field
    // defined first decides.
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
    // An empty result means no corrections: ForElement then finds nothing and RecordPage paints
    // each element in place.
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
                // Added whether or not it counted towards the size, so that it receives the
                // field's correction too.
                elements.push_back(e);
            }
        if (elements.empty())
            continue;
        // Both rectangles are measured the same way (edges inclusive), so an
        // unchanged rectangle keeps its size exactly.
        const double sw = r.width() > 0 ? double(n.width()) / r.width() : 1.0;
        // An old height of 50 and a new one of 100 give 2.0. Without an old size there is no
        // ratio, and that axis stays unscaled.
        const double sh = r.height() > 0 ? double(n.height()) / r.height() : 1.0;
        // The elements of a field share one scale and one pair of corners, so they keep their
        // places relative to each other.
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
            // A name the register cannot create may still be a parameter of the page; only if that
            // fails too is it reported.
            if (!page.LoadParamsFromNode(child, AFI2DesignRegister()) && design)
                design->AddErr(QStringLiteral("Nieznany element %1.").arg(child->name));
            continue;
        }
        if (auto* g = dynamic_cast<TAFI2BasicGraph*>(obj))
            g->SetFormulDesign(design);
        parser.SetActualNode(const_cast<TXmlNode*>(child));
        obj->LoadFromNode(parser, child);
        if (auto* a = dynamic_cast<TAFI2GraphicAttribute*>(obj); a && design) {
            // An attribute whose ID the design already has is dropped and the existing one used,
            // so that elements share one object. ID 0 never matches, so such attributes are always
            // added.
            TAFI2Basic* existing = a->ID() != 0 ? design->AttributeByID(a->ID()) : nullptr;
            if (existing) {
                delete a;
                design->CurrentAttributes.insert(className(existing), existing);
            } else {
                a->_AddRef();
                design->Attributes.push_back(a);
                // Order in the document matters: an attribute stays current for the elements after
                // it until another of its class follows.
                design->CurrentAttributes.insert(className(a), a);
            }
            continue;
        }
        if (auto* e = dynamic_cast<TAFI2GraphicElement*>(obj)) {
            e->_AddRef();
            page.Elements.push_back(e);
            // A class without a current attribute yields null, and AddAttribute refuses that as
            // well as kinds the element does not take.
            if (design)
                for (const char* cls : {"layer", "pen", "brush", "font"})
                    e->AddAttribute(dynamic_cast<TAFI2GraphicAttribute*>(
                        design->CurrentAttributes.value(QString::fromLatin1(cls), nullptr)));
            continue;
        }
        if (design)
            design->AddErr(QStringLiteral("Niewłaściwe miejsce elementu %1.").arg(child->name));
        // An object that fits nowhere on a page is deleted here, unless something took a reference
        // to it while it was loading.
        if (obj->RefCount() <= 0)
            delete obj;
    }
}

void RecordPage(TAFI2PageDefinition& page, TPaintParams& params)
{
    // Elements are recorded in list order, so later ones lie over earlier ones.
    for (TAFI2Basic* b : page.Elements) {
        auto* e = dynamic_cast<TAFI2BasicGraph*>(b);
        if (!e)
            continue;
        // Comes before painting, so that the text recorded is the one for the current data.
        e->UpdateTextAndParam(params);
        const TCorrectPositionElement* c = params.Corrections ? params.Corrections->ForElement(e->ID()) : nullptr;
        // Only a TAFI2GraphicElement can be painted corrected; any other kind stays at its own
        // place even if a correction exists for it.
        auto* g = c ? dynamic_cast<TAFI2GraphicElement*>(e) : nullptr;
        if (g)
            g->PaintCorrected(params, *c);
        else
            e->Paint(params);
    }
}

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
        // Stops as soon as the field turns out to have a rectangle on this page, so that it does
        // not get a second one.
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
        // No points means that none of the field's elements on this page has any, as when they
        // stand on another page.
        if (hasRectangle || points.isEmpty())
            continue;
        auto* frc = new TAFI2FieldRectangle;
        frc->SetFormulDesign(design);
        frc->SetID(design->NewID());
        frc->FieldSymbol = field->Symbol();
        // Besides its own meaning, the flag tells MakeCorrectPositions to leave this rectangle out
        // when it measures the field.
        frc->State |= bgs_noSave;
        frc->SetXY(RectToPoints(PointsBounds(points), false));
        frc->_AddRef();
        page.Elements.push_back(frc);
        // Ties the rectangle to the field, so that lookups through the field's element IDs reach
        // it too.
        field->AddGraphicElementID(frc->ID(), true);
        ++added;
    }
    return added;
}

void GetElementsByPoint(const TAFI2PageDefinition& page, QPoint point, std::vector<TAFI2BasicGraph*>& elements,
                        bool elementsWithIdOnly)
{
    // Hits are appended in page order, each followed by its own children, so the one painted last
    // comes last. Children are tested only when their parent contains the point.
    for (TAFI2Basic* b : page.Elements) {
        auto* e = dynamic_cast<TAFI2BasicGraph*>(b);
        if (!e || (elementsWithIdOnly && e->ID() == 0) || !e->PtIn(point))
            continue;
        elements.push_back(e);
        // The repeated elements stand at the repeat's offsets.
        const auto* repeat = dynamic_cast<const TAFI2Repeat*>(e);
        for (int i = 0; i < e->ElementCount(); ++i)
            if (TAFI2BasicGraph* child = e->GetElements(i);
                child && (repeat ? repeat->ChildPtIn(*child, point) : child->PtIn(point)))
                elements.push_back(child);
    }
}

} // namespace orv::afi2

#pragma once
// The drawn content of a print definition's pages: layers, pens, brushes
// and fonts, the shapes, and the text elements (label, cell label, memo).
// Elements record into a recorded drawing; they never draw on a device.
#include "printdef/meta/metagraphic.h"
#include "printdef/model/design.h"

#include <memory>

namespace orv::afi2 {

enum TAFI2BasicGraphState : unsigned { bgs_transform = 1, bgs_hide = 2, bgs_noSave = 4, bgs_NoTextChange = 8, bgs_modified = 16 };

// One painting pass: where it records, what it measures with, which
// document's values it shows.
// The per-element corrections of one correction set.
class TCorrectPositions {
public:
    void Add(std::unique_ptr<TCorrectPositionElement> c) { FList.push_back(std::move(c)); }
    const TCorrectPositionElement* ForElement(int id) const;
    bool IsEmpty() const { return FList.empty(); }
    int Count() const { return static_cast<int>(FList.size()); }

private:
    std::vector<std::unique_ptr<TCorrectPositionElement>> FList;
};

// The set with this ID turned into per-element corrections: every box that
// shows a corrected field moves and stretches with its neighbours.
TCorrectPositions MakeCorrectPositions(const TAFI2FormulDesign& design, const QString& fieldsCorrectID);

struct TPaintParams {
    TAFI2MetaGraphic* MetaGraphic = nullptr;
    TAFI2CustomCanvas* Canvas = nullptr;
    QString FormulDataID;
    const TCorrectPositions* Corrections = nullptr;
    // Who paints: temporary texts are kept per painter.
    const void* Panel = nullptr;
};

class TAFI2BasicGraph : public TAFI2BasicComponent {
public:
    TAFI2FormulDesign* FormulDesign() const { return FDesign; }
    void SetFormulDesign(TAFI2FormulDesign* d) { FDesign = d; }
    unsigned State = 0;
    virtual QString Text() const { return {}; }
    virtual void SetText(const QString&) {}
    virtual QRect GetRect() const { return {}; }
    virtual void Paint(TPaintParams&) {}
    virtual void UpdateTextAndParam(TPaintParams& params);
    bool AddParamValues(const QString& symbol, const TVariants& values) override;

protected:
    TAFI2FormulDesign* FDesign = nullptr;
};

// --- attributes ---------------------------------------------------------------

class TAFI2GraphicAttribute : public TAFI2BasicGraph {
public:
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    virtual void PaintAttribute(TPaintParams& params) = 0;
};

class TAFI2Layer : public TAFI2GraphicAttribute {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void PaintAttribute(TPaintParams& p) override { p.MetaGraphic->UseLayer(Symbol); }
    QString Symbol, Caption;
};

class TAFI2Pen : public TAFI2GraphicAttribute {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void PaintAttribute(TPaintParams& p) override;
    QRgb Color = 0; // a TColor: 0x00BBGGRR
    int Width = 100;
    unsigned Styles = 1u << 0; // bit n = member n of the pen styles
};

class TAFI2Brush : public TAFI2GraphicAttribute {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void PaintAttribute(TPaintParams& p) override;
    QRgb Color = 0;
    int Style = 0; // 0 solid, 1 clear, 2.. hatches
};

class TAFI2Font : public TAFI2GraphicAttribute {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void PaintAttribute(TPaintParams& p) override { p.MetaGraphic->SetTextColor(RgbOf(Color)); }
    void SetFontName(const QString& name);
    int Weight() const;
    static QRgb RgbOf(QRgb tcolor);
    QRgb Color = 0;
    QString FontName = QStringLiteral("Arial");
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    int FWeight = 0;
};

// --- elements -------------------------------------------------------------------

class TAFI2GraphicElement : public TAFI2BasicGraph {
public:
    ~TAFI2GraphicElement() override;
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    // Takes the place of an attribute of its class; false when refused.
    virtual bool AddAttribute(TAFI2GraphicAttribute* attribute);
    virtual bool Accepts(const TAFI2GraphicAttribute* attribute) const;
    template <class T>
    T* AttributeByClass() const
    {
        for (TAFI2GraphicAttribute* a : FAttributes)
            if (auto* t = dynamic_cast<T*>(a))
                return t;
        return nullptr;
    }
    int AttributeCount() const { return static_cast<int>(FAttributes.size()); }
    void PaintAttributes(TPaintParams& params);
    const TPoints& XY() const { return FXY; }
    // Records the element's attributes and its shape at other points.
    virtual void PaintAt(TPaintParams&, const TPoints&) {}
    void SetXY(const TPoints& xy)
    {
        FXY = xy;
        State &= ~unsigned(bgs_transform);
    }
    QRect GetRect() const override { return PointsBounds(FXY); }
    // The element's points under a position correction.
    virtual TPoints CorrectedPoints(const TCorrectPositionElement& c) const;
    // Paints at the corrected place; the definition stays as it was.
    virtual void PaintCorrected(TPaintParams& params, const TCorrectPositionElement& c);

protected:
    void readPoints(const TVariants& values);
    void addListedAttributes(const QString& list);
    TPoints FXY;

private:
    std::vector<TAFI2GraphicAttribute*> FAttributes;
};

class TAFI2ShapeElement : public TAFI2GraphicElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool Accepts(const TAFI2GraphicAttribute* attribute) const override;
    void Paint(TPaintParams& params) override;
    void PaintAt(TPaintParams& params, const TPoints& points) override;

protected:
    virtual void record(TAFI2MetaGraphic& g) { recordAt(g, FXY); }
    virtual void recordAt(TAFI2MetaGraphic& g, const TPoints& points) = 0;
    virtual bool takesBrush() const { return true; }
};

class TAFI2PolyLine : public TAFI2ShapeElement {
protected:
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.PolyLine(p); }
    bool takesBrush() const override { return false; }
};

class TAFI2Polygon : public TAFI2ShapeElement {
protected:
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.Polygon(p); }
};

class TAFI2Ellipse : public TAFI2ShapeElement {
protected:
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.Ellipse(p); }
};

class TAFI2Rectangle : public TAFI2ShapeElement {
protected:
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.Rectangle(p); }
};

// Polygons given as one point list cut by the counts.
class TAFI2PolyPolygon : public TAFI2ShapeElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    std::vector<int> PolygonsPointCount;

protected:
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.PolyPolygon(p, PolygonsPointCount); }
};

class TAFI2PolyBezier : public TAFI2ShapeElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool Fill = false;

protected:
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.PolyBezier(p, Fill); }
};

class TAFI2RoundRect : public TAFI2ShapeElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    QPoint Radius;

protected:
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.RoundRect(p, Radius); }
};

// A picture (the bytes of a bitmap file) stretched into its rectangle.
class TAFI2Bitmap : public TAFI2GraphicElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void Paint(TPaintParams& params) override;
    QByteArray BMP;
    int IB = 0;
};

// Figures or elements painted again at each of its offsets.
class TAFI2Repeat : public TAFI2GraphicElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool Accepts(const TAFI2GraphicAttribute*) const override { return false; }
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    void Paint(TPaintParams& params) override;
    QRect GetRect() const override;
    std::vector<int> DrawElementsID;
    QStringList VisibleFilters;
    bool HasFilters = false;
    QString FilterName;

private:
    QString FText;
};

// Places a figure's shapes into its rectangle; hidden while it has a
// visible-filter list that does not hold its text.
class TAFI2Draw : public TAFI2GraphicElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool Accepts(const TAFI2GraphicAttribute*) const override { return false; }
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    void Paint(TPaintParams& params) override;
    int ElementID = 0;
    QStringList VisibleFilters;
    bool HasFilters = false;

private:
    QString FText;
};

class TAFI2TextElement : public TAFI2GraphicElement {
public:
    bool Accepts(const TAFI2GraphicAttribute* attribute) const override;
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    void UpdateTextAndParam(TPaintParams& params) override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    QStringList HideFilters;
    bool Hidden() const { return State & bgs_hide; }

protected:
    // The element's LOGFONT from its font attribute; false without one.
    bool baseFont(TLogFont& font) const;
    QString FText;
    TLogFont FLogFont;
};

// One line stretched over its box.
class TAFI2LabelElement : public TAFI2TextElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void Paint(TPaintParams& params) override;
    bool Transform(TAFI2CustomCanvas& canvas);
    const TIntegerDynArray& ArrayPitch() const { return FTabPitch; }
    QPoint PStart;
    int Angle = 0;

private:
    TIntegerDynArray FTabPitch;
};

// One character per printed cell.
class TAFI2CellLabelElement : public TAFI2TextElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void Paint(TPaintParams& params) override;
    bool Transform(TAFI2CustomCanvas& canvas);
    QRect GetRect() const override;
    TPoints CorrectedPoints(const TCorrectPositionElement& c) const override;
    int MaxChars() const;
    struct TRCellPosition {
        QPoint XY;
        QChar ch;
    };
    const std::vector<TRCellPosition>& CharPositions() const { return FStart; }
    TAFI2TextAlign Align = TAFI2TextAlign::ata_Left;
    bool Truncate = false;

private:
    std::vector<TRCellPosition> FStart;
    TIntegerDynArray FTabPitch;
};

// Lines in a box: left, right or centred, cut to the box's width.
class TAFI2MemoElement : public TAFI2TextElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void Paint(TPaintParams& params) override;
    void PaintCorrected(TPaintParams& params, const TCorrectPositionElement& c) override;
    TAFI2TextAlign Align = TAFI2TextAlign::ata_Left;
    int FontHeight = 0;
    int MaxLines = 0;
    // Margins inside the box, left and right: a float margin gives way to
    // a text too wide for the room between them, a fixed one never does.
    int MarginLeft = 0, MarginRight = 0;
    bool MarginLeftFixed = false, MarginRightFixed = false;
    // The separator decimal alignment puts at MarginRight from the right
    // edge; the document's default wins when it names one.
    QChar DecimalChar = u',';
    // The decimal part of a text for decimal alignment (after the
    // separator, possibly empty); false when the text has none.
    static bool DecimalPart(const QString& text, QChar decimalChar, QString& integerPart, QString& decimalPart);
};

// The invisible hit area of a field; while the mouse is over the field
// (temporary text "mf") it tints the area yellow without hiding the print.
class TAFI2FieldRectangle : public TAFI2GraphicElement {
public:
    TAFI2FieldRectangle();
    ~TAFI2FieldRectangle() override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool GetParamValues(int index, QString& symbol, TVariants& values, bool& isNull) override;
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    void UpdateTextAndParam(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;
    bool Transform(const TAFI2CustomCanvas* canvas);
    // With rectOnly, the corners grown outward by the pen's width.
    TPoints GetPoints(bool rectOnly) const;
    bool VisibleMouseFrame() const { return FText == u"mf"; }
    TAFI2Pen* Pen() const { return FPen; }
    TAFI2Brush* Brush() const { return FBrush; }
    QString FieldSymbol;

private:
    QString FText;
    TAFI2Pen* FPen = nullptr;
    TAFI2Brush* FBrush = nullptr;
};

// Paints a page of the design into a recorded drawing, binding element
// texts to the document's values.
void RecordPage(TAFI2PageDefinition& page, TPaintParams& params);

void RegisterElementClasses(TAFI2ClassesRegister& reg);

} // namespace orv::afi2

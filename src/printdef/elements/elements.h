#pragma once
// The drawn content of a print definition's pages: layers, pens, brushes
// and fonts, the shapes, and the text elements (label, cell label, memo).
// Elements record into a recorded drawing; they never draw on a device.
#include "printdef/canvas/scaler.h"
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
    virtual void Paint(TPaintParams&) {}
    virtual void UpdateTextAndParam(TPaintParams& params);
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    // Index 0 is the ID (null while 0), then the class's own keys.
    bool GetParamValues(int index, QString& symbol, TVariants& values, bool& isNull) override;

    // With copy, a new object of the same class, design and ID, its derived
    // data to be made again, held by no one yet; without, the object itself.
    TAFI2BasicGraph* GetDuplicate(bool copy);
    // The outline in design units (rectOnly: the bounds' four corners
    // clockwise from the top-left); useTransform: as it is drawn.
    virtual TPoints GetPoints(bool /*useTransform*/, bool /*rectOnly*/) const { return {}; }
    virtual QRect GetRect(bool /*useTransform*/ = true) const { return {}; }
    virtual void MovePosition(QPoint /*delta*/) {}
    // About a point, by tenths of a degree counter-clockwise.
    virtual void Rotate(QPoint /*center*/, int /*angle*/) {}
    // Through a scaler of plain factors.
    virtual void ScaleSize(const TAFI2Scaler& /*scaler*/) {}
    // Inside the drawn rectangle (right and bottom edges outside) and its
    // outline; an object with children: inside one of them.
    virtual bool PtIn(QPoint point) const;
    virtual int ElementCount() const { return 0; }
    virtual TAFI2BasicGraph* GetElements(int /*index*/) const { return nullptr; }

protected:
    struct TParamValue {
        QString symbol;
        TVariants values;
    };
    // The values under the keys that read them back.
    virtual void ReportParams(std::vector<TParamValue>& /*out*/) const {}
    virtual TAFI2BasicGraph* NewInstance() const { return nullptr; }
    // Copies the class's own fields into a new object of the same class.
    virtual void CopyTo(TAFI2BasicGraph& dest) const;
    void clearTransform() { State &= ~unsigned(bgs_transform); }
    TAFI2FormulDesign* FDesign = nullptr;
};

// A full copy held by the caller.
template <class T>
std::unique_ptr<T> DuplicateOf(T& object)
{
    return std::unique_ptr<T>(static_cast<T*>(object.GetDuplicate(true)));
}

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

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Layer; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
};

class TAFI2Pen : public TAFI2GraphicAttribute {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void PaintAttribute(TPaintParams& p) override;
    // The width follows the horizontal factor.
    void ScaleSize(const TAFI2Scaler& scaler) override;
    QRgb Color = 0; // a TColor: 0x00BBGGRR
    int Width = 100;
    unsigned Styles = 1u << 0; // bit n = member n of the pen styles

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Pen; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
};

class TAFI2Brush : public TAFI2GraphicAttribute {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void PaintAttribute(TPaintParams& p) override;
    QRgb Color = 0;
    int Style = 0; // 0 solid, 1 clear, 2.. hatches

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Brush; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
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

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Font; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
};

// The font a text element laid itself out with (height, width, angle),
// selected into the recording when the element's attributes are painted.
class TAFI2InternalFont : public TAFI2GraphicAttribute {
public:
    void PaintAttribute(TPaintParams& p) override { p.MetaGraphic->UseFont(LogFont); }
    TLogFont LogFont;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2InternalFont; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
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
    TAFI2GraphicAttribute* GetAttributes(int index) const { return FAttributes.at(static_cast<size_t>(index)); }
    // Every attribute replaced by a copy of its own, so changing them
    // leaves the elements sharing them alone.
    void DuplicateAttributes();
    void PaintAttributes(TPaintParams& params);
    const TPoints& XY() const { return FXY; }
    // Records the element's attributes and its shape at other points.
    virtual void PaintAt(TPaintParams&, const TPoints&) {}
    void SetXY(const TPoints& xy)
    {
        FXY = xy;
        clearTransform();
    }
    void AddXY(const TPoints& xy) { SetXY(xy); }
    TPoints GetPoints(bool useTransform, bool rectOnly) const override;
    QRect GetRect(bool useTransform = true) const override;
    void MovePosition(QPoint delta) override;
    void Rotate(QPoint center, int angle) override;
    void ScaleSize(const TAFI2Scaler& scaler) override;
    // The element's points under a position correction.
    virtual TPoints CorrectedPoints(const TCorrectPositionElement& c) const;
    // Paints a copy moved and stretched where the correction puts it; the
    // definition stays as it was.
    virtual void PaintCorrected(TPaintParams& params, const TCorrectPositionElement& c);

protected:
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void readPoints(const TVariants& values);
    void addListedAttributes(const QString& list);
    static TVariants pointValues(const TPoints& points);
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
    void ReportParams(std::vector<TParamValue>& out) const override;
    virtual void record(TAFI2MetaGraphic& g) { recordAt(g, FXY); }
    virtual void recordAt(TAFI2MetaGraphic& g, const TPoints& points) = 0;
    virtual bool takesBrush() const { return true; }
    // The key the points are read under.
    virtual QString pointsKey() const { return QStringLiteral("XY"); }
};

class TAFI2PolyLine : public TAFI2ShapeElement {
protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2PolyLine; }
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.PolyLine(p); }
    bool takesBrush() const override { return false; }
};

class TAFI2Polygon : public TAFI2ShapeElement {
protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Polygon; }
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.Polygon(p); }
};

// Shapes given by two corners; turned, they become the five points of
// their closed outline and are drawn as that polygon.
class TAFI2RectCustom : public TAFI2ShapeElement {
public:
    // Two points: the four corners grown outward by the pen's width.
    TPoints GetPoints(bool useTransform, bool rectOnly) const override;
    void Rotate(QPoint center, int angle) override;

protected:
    QString pointsKey() const override { return QStringLiteral("R"); }
};

class TAFI2Ellipse : public TAFI2RectCustom {
protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Ellipse; }
    QString pointsKey() const override { return QStringLiteral("XY"); }
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override;
};

class TAFI2Rectangle : public TAFI2RectCustom {
protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Rectangle; }
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override;
};

// Polygons given as one point list cut by the counts.
class TAFI2PolyPolygon : public TAFI2ShapeElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    std::vector<int> PolygonsPointCount;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2PolyPolygon; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.PolyPolygon(p, PolygonsPointCount); }
};

class TAFI2PolyBezier : public TAFI2ShapeElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool Fill = false;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2PolyBezier; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override { g.PolyBezier(p, Fill); }
};

class TAFI2RoundRect : public TAFI2RectCustom {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    // The corner ellipse follows the scale.
    void ScaleSize(const TAFI2Scaler& scaler) override;
    QPoint Radius;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2RoundRect; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;
    void recordAt(TAFI2MetaGraphic& g, const TPoints& p) override;
};

// A picture (the bytes of a bitmap file) stretched into its rectangle.
// Without bytes of its own, it shows the picture of the bitmap element
// its IDBMP names, so one picture can stand in several places.
class TAFI2Bitmap : public TAFI2RectCustom {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool Accepts(const TAFI2GraphicAttribute* a) const override { return TAFI2GraphicElement::Accepts(a); }
    void Paint(TPaintParams& params) override;
    // The bytes drawn: its own, else those of the element IDBMP names.
    QByteArray Picture() const;
    QByteArray BMP;
    int IB = 0;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Bitmap; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;
    QString pointsKey() const override { return QStringLiteral("XY"); }
    void recordAt(TAFI2MetaGraphic&, const TPoints&) override {}
};

// Figures or elements painted again at each of its offsets.
class TAFI2Repeat : public TAFI2GraphicElement {
public:
    ~TAFI2Repeat() override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool Accepts(const TAFI2GraphicAttribute*) const override { return false; }
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    void Paint(TPaintParams& params) override;
    QRect GetRect(bool useTransform = true) const override;
    TPoints GetPoints(bool useTransform, bool rectOnly) const override;
    // Only the offsets move.
    void MovePosition(QPoint delta) override;
    // The offsets about the first; each repeated element about its own
    // top-left corner. From then on the repeat holds copies of its own.
    void Rotate(QPoint center, int angle) override;
    void ScaleSize(const TAFI2Scaler& scaler) override;
    // Inside one of the repeated elements at one of the offsets.
    bool PtIn(QPoint point) const override;
    bool ChildPtIn(const TAFI2BasicGraph& child, QPoint point) const;
    int ElementCount() const override { return static_cast<int>(resolved().size()); }
    TAFI2BasicGraph* GetElements(int index) const override;
    // Whether the repeated elements are private copies.
    bool HoldsCopies() const { return !FCopies.empty(); }
    std::vector<int> DrawElementsID;
    QStringList VisibleFilters;
    bool HasFilters = false;
    QString FilterName;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Repeat; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;

private:
    std::vector<TAFI2BasicGraph*> resolved() const;
    void makeCopies();
    QString FText;
    std::vector<TAFI2BasicGraph*> FCopies; // each held by a reference
};

// Places a figure's shapes into its rectangle, turned by its angle about
// the rectangle's top-left corner; hidden while it has a visible-filter
// list that does not hold its text.
class TAFI2Draw : public TAFI2GraphicElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool Accepts(const TAFI2GraphicAttribute*) const override { return false; }
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    void Paint(TPaintParams& params) override;
    TPoints GetPoints(bool useTransform, bool rectOnly) const override;
    QRect GetRect(bool useTransform = true) const override;
    int ElementID = 0;
    int Angle = 0;
    QStringList VisibleFilters;
    bool HasFilters = false;
    QString FilterName;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2Draw; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;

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
    // The box's corners, turned about its top-left corner by the angle.
    TPoints GetPoints(bool useTransform, bool rectOnly) const override;
    QRect GetRect(bool useTransform = true) const override;
    bool PtIn(QPoint point) const override;
    // The box keeps its size and stays upright; the angle takes the turn.
    void Rotate(QPoint center, int angle) override;
    void ScaleSize(const TAFI2Scaler& scaler) override;
    QStringList HideFilters;
    bool Hidden() const { return State & bgs_hide; }
    int Angle = 0; // tenths of a degree
    // Limits of typing into the element (0: none).
    int MaxChars = 0;
    int MaxLines = 0;
    // A typed text cut to the limits: at most MaxLines lines and MaxChars
    // characters, line breaks counted.
    QString CutToLimits(const QString& text) const;
    // Whether one more line may be typed to a text of that many lines.
    bool AcceptsLineBreak(int lines) const { return MaxLines == 0 || std::max(1, lines) < MaxLines; }
    // The font the element laid itself out with; null before the first paint.
    TAFI2InternalFont* InternalFont() const { return AttributeByClass<TAFI2InternalFont>(); }

protected:
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;
    // The element's LOGFONT from its font attribute; false without one.
    bool baseFont(TLogFont& font) const;
    // Keeps the laid-out font in the internal font attribute.
    void storeFont(const TLogFont& font);
    bool turned() const { return Angle % 3600 != 0; }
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

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2LabelElement; }
    void ReportParams(std::vector<TParamValue>& out) const override;

private:
    TIntegerDynArray FTabPitch;
};

// One character per printed cell.
class TAFI2CellLabelElement : public TAFI2TextElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void Paint(TPaintParams& params) override;
    bool Transform(TAFI2CustomCanvas& canvas);
    TPoints GetPoints(bool useTransform, bool rectOnly) const override;
    QRect GetRect(bool useTransform = true) const override;
    bool PtIn(QPoint point) const override { return TAFI2GraphicElement::PtIn(point); }
    // The cells move; their size stays.
    void MovePosition(QPoint delta) override;
    void Rotate(QPoint center, int angle) override;
    void ScaleSize(const TAFI2Scaler& scaler) override;
    TPoints CorrectedPoints(const TCorrectPositionElement& c) const override;
    int CellMaxChars() const;
    struct TRCellPosition {
        QPoint XY;
        QChar ch;
    };
    const std::vector<TRCellPosition>& CharPositions() const { return FStart; }
    TAFI2TextAlign Align = TAFI2TextAlign::ata_Left;
    bool Truncate = false;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2CellLabelElement; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;

private:
    std::vector<TRCellPosition> FStart;
    TIntegerDynArray FTabPitch;
};

// Lines in a box divided into DefLineCount lines: left, right, centred or
// justified between the margins, or amounts with the decimal separator at
// a fixed distance from the right edge.
class TAFI2MemoElement : public TAFI2TextElement {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    void Paint(TPaintParams& params) override;
    // The font height follows the vertical factor.
    void ScaleSize(const TAFI2Scaler& scaler) override;
    TAFI2TextAlign Align = TAFI2TextAlign::ata_Left;
    int FontHeight = 0;
    int DefLineCount = 1;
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
    // Where the last paint put each line (design units, before the
    // recording's shift).
    const std::vector<QPoint>& LinePositions() const { return FStarts; }

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2MemoElement; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;

private:
    std::vector<QPoint> FStarts;
};

// The invisible hit area of a field; while the mouse is over the field
// (temporary text "mf") it tints the area yellow without hiding the print.
class TAFI2FieldRectangle : public TAFI2GraphicElement {
public:
    TAFI2FieldRectangle();
    ~TAFI2FieldRectangle() override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    void UpdateTextAndParam(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;
    bool Transform(const TAFI2CustomCanvas* canvas);
    // With rectOnly, the corners grown outward by the pen's width.
    TPoints GetPoints(bool useTransform, bool rectOnly) const override;
    bool VisibleMouseFrame() const { return FText == u"mf"; }
    TAFI2Pen* Pen() const { return FPen; }
    TAFI2Brush* Brush() const { return FBrush; }
    QString FieldSymbol;

protected:
    TAFI2BasicGraph* NewInstance() const override { return new TAFI2FieldRectangle; }
    void CopyTo(TAFI2BasicGraph& dest) const override;
    void ReportParams(std::vector<TParamValue>& out) const override;

private:
    QString FText;
    TAFI2Pen* FPen = nullptr;
    TAFI2Brush* FBrush = nullptr;
};

// For every field with something drawn on the page but no field rectangle
// there, a temporary one over the bounds of what shows it: not saved, with
// a new ID of the design that the field lists as a temporary element, so
// the mouse frame can show over every field. Answers how many were added.
int AppendFieldsRectangle(TAFI2PageDefinition& page);

// The elements of a page under a point, in drawing order, each followed by
// those of its children that hold the point.
void GetElementsByPoint(const TAFI2PageDefinition& page, QPoint point, std::vector<TAFI2BasicGraph*>& elements,
                        bool elementsWithIdOnly);

// Paints a page of the design into a recorded drawing, binding element
// texts to the document's values.
void RecordPage(TAFI2PageDefinition& page, TPaintParams& params);

void RegisterElementClasses(TAFI2ClassesRegister& reg);

} // namespace orv::afi2

#pragma once
// Definition elements of a form's pages, as the DIG layout reader makes
// them: sheets, areas, lines, rectangles, texts, boxes, check boxes,
// pictures and the one document element with the form's attributes.
// Coordinates are layout units of 0.1 mm; p1 is the top-left and p2 the
// bottom-right corner, both inclusive.
#include "formmodel/layout/formtypes.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace orv {

enum class TBrushStyle : uint8_t { bsSolid, bsClear };
enum class TPenStyle : uint8_t { psSolid, psDot, psClear };
enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// Layers of the page view: 0 none, 1 background, 2 data, 3 drawing.
constexpr int kLayerNone = 0;
constexpr int kLayerBackground = 1;
constexpr int kLayerData = 2;
constexpr int kLayerDrawing = 3;

enum class TSourceKind : uint8_t {
    Element, // a bare element (not made by the reader)
    Data,    // document attributes
    Colors,
    Sheet,
    Background,
    Rectangle,
    Ellipse,
    Line,
    Text,
    Field,
    CheckBox,
    Picture,
};

// Scratch data of a reader, freed before the elements are handed out.
class TSourceElementTempRec {
public:
    virtual ~TSourceElementTempRec() = default;
};

// The form's own attributes, which only the document element carries.
struct TSourceFormAttrs {
    QString Author;
    QString FormulSymbol;
    QString FormulCaption, FormulShortCaption, FormulShortCaption2;
    int ProjectBuild = 0;
    QString TestVersion, IntVersion;
    QString Cataloque;
    QStringList HelpIndex; // lines "<long symbol>=<link>"
    QString HelpFileName, HelpIndexFileName, HelpHomeLink;
};

// Holds the form attributes apart from the element, made on the first
// write: the other elements of a layout, thousands of them, stay small.
// Copies copy the attributes.
class TSourceFormAttrsHolder {
public:
    TSourceFormAttrsHolder() = default;
    TSourceFormAttrsHolder(const TSourceFormAttrsHolder& other)
        : m_attrs(other.m_attrs ? std::make_unique<TSourceFormAttrs>(*other.m_attrs) : nullptr) {}
    TSourceFormAttrsHolder& operator=(const TSourceFormAttrsHolder& other) {
        if (this != &other)
            m_attrs = other.m_attrs ? std::make_unique<TSourceFormAttrs>(*other.m_attrs) : nullptr;
        return *this;
    }
    TSourceFormAttrsHolder(TSourceFormAttrsHolder&&) noexcept = default;
    TSourceFormAttrsHolder& operator=(TSourceFormAttrsHolder&&) noexcept = default;

    const TSourceFormAttrs& get() const;
    TSourceFormAttrs& edit() {
        if (!m_attrs)
            m_attrs = std::make_unique<TSourceFormAttrs>();
        return *m_attrs;
    }

private:
    std::unique_ptr<TSourceFormAttrs> m_attrs;
};

// The attribute block that moves as a whole when a rectangle becomes an
// ellipse. Every member carries its own initial value: elements are made
// without a zero fill first.
struct TSourceInstance {
    TDataType FieldType = dt_Text;
    QString Symbol;
    QPoint Fp1, Fp2; // set through TSourceElement::setP1/setP2
    QString Id;
    QPoint OrgP1, OrgP2;
    int PageNum = 0;
    int FontWeight = 0;
    int PenWidth = 0;
    TColor PenColor = clNone;
    TColor BrushColor = clNone;
    TColor FontColor = clBlack;
    TBrushStyle BrushStyle = TBrushStyle::bsSolid;
    TPenStyle PenStyle = TPenStyle::psSolid;
    QString Caption;
    TAlignment Align = TAlignment::taLeftJustify;
    int angle = 0;
    int NrOdPola = 0;
    int NrDoPola = 0;
    int Italic = 0;
    QString FontName;
    int CharSet = 0;
    bool IsLabelField = false;
    QString ExtSymbol;
    QString SubSymbol;
    int TabIndex = 0;
    int SubTabIndex = 0;
    int LeftMargin = 0;
    int RightMargin = 0;
    TDataSubType FieldSubType = dst_BoolInd;
    QString DateFormat, DateFormatVisible;
    QChar DateSeparator;
    QString TimeFormat, TimeFormatVisible;
    QChar TimeSeparator;
    QString Mask;
    std::bitset<256> ExcludeChars, AcceptChars;
    QString LinkSection, LinkSymbol, LinkVariantId;
    int LinkVariantType = 0;
    uint8_t Decimal = 0;
    bool DecTrunc = false;
    QChar DecSeparator, ThSeparator;
    uint8_t CurrFormat = 0, NegCurrFormat = 0;
    double Round = 0.0;
    int LineCount = 0;
    int MaxChars = 0;
    int DefFontHeight = 0;
    int FrameWidth = 0;
    bool EqualSpansChar = false;
    bool NoStretchEqualSpansChar = false;
    bool Hidden = false, NoEdit = false, NoTab = false;
    bool NullVisible = false, NumNullVisible = false;
    QVector<TColor> ColorTable;
    int LayerId = kLayerNone;
    QString LayerName;
    TSourceFormAttrsHolder FormAttrs;
    // The form attributes to read (empty ones for any other element), and
    // to write.
    const TSourceFormAttrs& Form() const { return FormAttrs.get(); }
    TSourceFormAttrs& EditForm() { return FormAttrs.edit(); }
    bool isBackround = false;
    bool IsFieldValue = false;
    QVariant VisibleCondition;
    QString FieldConditionSymbol, FieldConditionSubSymbol;
    bool FieldConditionPosition = false;
    // A line runs from LineP1 to LineP2 as the definition gives them; p1/p2
    // hold its normalised bounding rectangle. Zero for every other kind.
    QPoint LineP1, LineP2;
};

class TSourceElement : public TSourceInstance {
public:
    TSourceElement() = default;
    virtual ~TSourceElement(); // releases the use of PictureName
    TSourceElement(const TSourceElement&) = delete;
    TSourceElement& operator=(const TSourceElement&) = delete;

    virtual TSourceKind Kind() const { return TSourceKind::Element; }

    QPoint p1() const { return Fp1; }
    QPoint p2() const { return Fp2; }
    // The first non-zero value given to a corner still at the origin is
    // also kept as OrgP1/OrgP2.
    void setP1(QPoint p);
    void setP2(QPoint p);
    int Width() const { return Fp2.x() - Fp1.x() + 1; }
    int Height() const { return Fp2.y() - Fp1.y() + 1; }
    void setWidth(int w) { setP2(QPoint(Fp1.x() + w - 1, Fp2.y())); }
    void setHeight(int h) { setP2(QPoint(Fp2.x(), Fp1.y() + h - 1)); }

    // Moves the attribute block into dest and clears it here.
    virtual void AssignTo(TSourceElement& dest);
    void ClearInstance() { static_cast<TSourceInstance&>(*this) = TSourceInstance{}; }
    // Swaps coordinates so that p1 is the top-left corner.
    virtual void RectCorrect();

    // "<symbol>/<sub-symbol>", or the symbol alone.
    QString LongSymbol() const;

    QString PictureName;
    QStringList Aliases;     // lines of the set's alias table (document element)
    QStringList CorrectList; // layer-correction lines (document element)
    QStringList Fields;      // long symbols of the boxes a text describes
    QString IdAkapitu;
    QString IdGR;
    bool PustePolaPrzekreslone = false;

    std::unique_ptr<TSourceElementTempRec> TempRec;
    TSourceElementTempRec* R() const { return TempRec.get(); }
};

template <TSourceKind K>
class TSourceKindElement : public TSourceElement {
public:
    static constexpr TSourceKind kKind = K;
    TSourceKind Kind() const override { return K; }
};

class TSourceData : public TSourceKindElement<TSourceKind::Data> {};
class TSourceColors : public TSourceKindElement<TSourceKind::Colors> {};
class TSourceSheet : public TSourceKindElement<TSourceKind::Sheet> {};
class TSourceBackground : public TSourceKindElement<TSourceKind::Background> {};
class TSourceRectangle : public TSourceKindElement<TSourceKind::Rectangle> {};
class TSourceEllipse : public TSourceKindElement<TSourceKind::Ellipse> {};
class TSourceLine : public TSourceKindElement<TSourceKind::Line> {};
class TSourceText : public TSourceKindElement<TSourceKind::Text> {};
class TSourceField : public TSourceKindElement<TSourceKind::Field> {};
class TSourceCheckBox : public TSourceKindElement<TSourceKind::CheckBox> {};
class TSourcePicture : public TSourceKindElement<TSourceKind::Picture> {};

// A new, empty element of that kind.
std::unique_ptr<TSourceElement> NewSourceElement(TSourceKind kind);

// The element as kind T, or null.
template <class T>
T* sourceAs(TSourceElement* e) {
    return e && e->Kind() == T::kKind ? static_cast<T*>(e) : nullptr;
}
template <class T>
const T* sourceAs(const TSourceElement* e) {
    return e && e->Kind() == T::kKind ? static_cast<const T*>(e) : nullptr;
}

// The elements of a document in drawing order. The list owns them; lists
// may share one set of elements (ShareWith: documents of one form hold its
// layout once), and a shared list copies its elements before it changes.
class TSourceElementList {
public:
    TSourceElementList();
    TSourceElementList(const TSourceElementList&) = delete;
    TSourceElementList& operator=(const TSourceElementList&) = delete;
    ~TSourceElementList();

    // Takes the element; -1 for none, else its index.
    int Add(std::unique_ptr<TSourceElement> element);
    int Count() const { return int(m_store->items.size()); }
    TSourceElement* operator[](int i) const { return m_store->items[size_t(i)].get(); }
    TSourceElement* GetSource(int i) const { return (*this)[i]; }
    // Replaces (and frees) the element at i.
    void SetSource(int i, std::unique_ptr<TSourceElement> element);
    // Frees the element at i.
    void Delete(int i);
    // Hands the element at i to the caller.
    std::unique_ptr<TSourceElement> Take(int i);
    // Moves every element of other to the end of this list, in order
    // (copies when other shares its elements).
    void AppendFrom(TSourceElementList& other);
    // Appends a copy of every element of other, in order; the copies share
    // other's pictures, each taking a use of its own.
    void AppendCopiesOf(const TSourceElementList& other);
    // Drops this list's elements and shares other's instead.
    void ShareWith(const TSourceElementList& other);
    // A handle on the elements that keeps nothing alive; ShareFrom shares
    // them while any list still holds them (false when none does).
    std::weak_ptr<const void> ShareHandle() const { return m_store; }
    bool ShareFrom(const std::weak_ptr<const void>& handle);
    bool IsShared() const { return m_store.use_count() > 1; }
    // Makes the shared elements this list's own copies; map (when given)
    // receives each shared element's copy.
    void Detach(QHash<const TSourceElement*, TSourceElement*>* map = nullptr);
    int PageCount() const { return m_store->pageCount; }
    // What documents derive from these elements once for all that share
    // them: the hint lines and help links of each box by its long symbol.
    // Null until set; any change of the elements forgets it.
    struct TBoxTexts {
        QHash<QString, QStringList> hints;
        QHash<QString, QString> helpLinks;
        // The elements a document takes its settings and boxes from, by
        // index in order, so that the rest of the layout is not walked, and
        // how many of them make boxes.
        std::vector<int> formElements;
        int boxElements = 0;
        // What the look-ups above give each box of a document made from
        // these elements, in the order its boxes were made.
        struct TBoxText {
            QString symbol, subSymbol;
            QString helpLink;
            QStringList hints;
        };
        std::vector<TBoxText> byBox;
        // How the first document's box list was filled, for the others to
        // fill theirs alike (the box list's own note, kept unread here).
        std::shared_ptr<const void> boxFill;
    };
    const TBoxTexts* BoxTexts() const { return m_store->boxTextsKnown ? &m_store->boxTexts : nullptr; }
    void SetBoxTexts(TBoxTexts texts) const
    {
        m_store->boxTexts = std::move(texts);
        m_store->boxTextsKnown = true;
    }
    // The element with this symbol (case-insensitive), the last added wins.
    TSourceElement* ElementBySymbol(const QString& symbol) const;

    void DestroyTempRecs();
    // Frees every element and empties the list; Clear does the same.
    void DestroySources();
    void Clear() { DestroySources(); }
    void ClearUsed() {}

    auto begin() const { return m_store->items.cbegin(); }
    auto end() const { return m_store->items.cend(); }

private:
    struct Store {
        std::vector<std::unique_ptr<TSourceElement>> items;
        // Upper-cased symbol, in the order the elements came. Built on the
        // first look-up: reading a layout asks for none. Until then the
        // order of arrival is the order of the items.
        mutable QHash<QString, QVector<TSourceElement*>> symbols;
        mutable bool symbolsKnown = false;
        int pageCount = 0;
        TBoxTexts boxTexts;
        bool boxTextsKnown = false;
    };
    Store& own(); // the store, detached first when shared
    static void index(Store& s, TSourceElement* e);
    static void unindex(Store& s, TSourceElement* e);
    static void indexSymbols(const Store& s);

    std::shared_ptr<Store> m_store;
};

// A text typed without the separators of a box's comb mask (code 1 a
// character cell, a blank a separator cell whose sign the form prints, any
// other code but 0 a character of its own) gets them put in, a separator
// cell as the dash: "31019" in the postcode's cells becomes "31-019", as if
// typed in full. Any other text, and a mask that drops characters, stay.
QString CompleteMaskedText(const QString& text, const QString& mask);

} // namespace orv

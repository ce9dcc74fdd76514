#pragma once
// Drawn elements of a page: one per definition element, each holding the
// piece it draws (shape, line, picture or text) placed in panel pixels by
// the panel's scaler. Bounds are worked out apart from painting, so hit
// tests and layout need no pixels.
#include "pageview/drawncontrols.h"
#include "pageview/formullabel.h"

#include <QMap>
#include <QVector>

#include <memory>

namespace orv {

class TFormulData;
class TFormulFieldList;
class TScaler;

enum TControlFrame : uint8_t { cf_none, cf_dash };

class TFormulElement {
public:
    TFormulElement(TFormulData* data, TSourceElement* source, TFormulPanel* parent, TScaler* scaler);
    virtual ~TFormulElement();
    TFormulElement(const TFormulElement&) = delete;
    TFormulElement& operator=(const TFormulElement&) = delete;

    virtual void UpdateControlFrame() {}
    virtual void FreeControls();
    virtual void SetVisible(bool value);
    virtual void CreateControls() {}
    virtual void UpdateData(const TFormulFieldList* fields);
    // Draws the piece and the control frame, when shown.
    virtual void Paint(QPainter& p);
    // Whether hit tests see the element (its piece is shown).
    virtual bool HitVisible() const;
    // Whether what it draws may change with the document's values or marks
    // (a box, a square, a struck word, an element shown by a condition);
    // the rest of a page is drawn once and kept, and is not given the
    // document's values.
    virtual bool FollowsData() const;

    // The piece's bounds, or the kept bounds of an element without one.
    QRect BoundRect() const;
    void SetBoundRect(const QRect& r);
    QRect BoundRectLog() const;
    bool LayerVisible = true;
    // Logical; empty for the definition's own points.
    QRect CorrectRect;
    TControlFrame ControlFrame() const { return FControlFrame; }
    void SetControlFrame(TControlFrame f);
    TDrawnControl* ControlFrameControl() const { return m_frame.get(); }
    TDrawnControl* Control() const { return m_control.get(); }
    // Bounds kept by an element without a piece (a hidden box).
    QRect KeptBounds() const { return FBoundsRect; }

    TScaler* Scaler;
    TFormulPanel* Parent;
    TFormulData* FormulData;
    TSourceElement* Source;

protected:
    // The definition's corners (or the correction), inclusive.
    QRect logicalRect() const;
    int cx(int x) const;
    int cy(int y) const;
    void showFrame(const QRect& bounds, bool dashed);

    std::unique_ptr<TDrawnControl> m_control;
    std::unique_ptr<TFormulShape> m_frame;
    QRect FBoundsRect;
    TControlFrame FControlFrame = cf_none;
};

class TFormulRectangle : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void CreateControls() override;
    TFormulShape* Shape() const { return static_cast<TFormulShape*>(m_control.get()); }

protected:
    virtual TShapeType shapeType() const { return TShapeType::stRectangle; }
};

class TFormulEllipse : public TFormulRectangle {
public:
    using TFormulRectangle::TFormulRectangle;

protected:
    TShapeType shapeType() const override { return TShapeType::stEllipse; }
};

class TFormulLine : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void CreateControls() override;
    TAdvLine* Line() const { return static_cast<TAdvLine*>(m_control.get()); }
};

class TFormulLabel : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void CreateControls() override;
    TLabelForFormulLabel* Text() const { return static_cast<TLabelForFormulLabel*>(m_control.get()); }
};

class TFormulFieldLabel : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void CreateControls() override;
    void UpdateData(const TFormulFieldList* fields) override;
    void UpdateControlFrame() override;
    bool FollowsData() const override { return true; }
    TLabelForFormulFieldLabel* Text() const { return static_cast<TLabelForFormulFieldLabel*>(m_control.get()); }
    int FontHeight() const;
    void SetFontHeight(int h);
};

class TFormulFieldCheckBox : public TFormulRectangle {
public:
    using TFormulRectangle::TFormulRectangle;
    void CreateControls() override;
    // Only its control frame is ever seen.
    void SetVisible(bool value) override;
    void UpdateControlFrame() override;
    bool FollowsData() const override { return true; }
};

// A printed word struck out by a box (a text element naming the box): a
// stroke through the word while the box's first mark is set, as a
// taxpayer crosses out "NIP" or "numer PESEL" on the paper form. It draws
// no text and is never a target of the mouse.
class TFormulStrikeMark : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void CreateControls() override;
    void UpdateData(const TFormulFieldList* fields) override;
    void SetVisible(bool value) override;
    bool HitVisible() const override { return false; }
    bool FollowsData() const override { return true; }
    bool Struck() const;

private:
    void showStroke();
    bool m_shown = true; // by layer and condition
};

class TFormulPicture : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void CreateControls() override;
};

// The drawn element of a definition element's kind, null for kinds that
// draw nothing (sheet, document, colours).
std::unique_ptr<TFormulElement> MakeFormulElement(TFormulData* data, TSourceElement* source, TFormulPanel* parent,
                                                  TScaler* scaler);

class TFormulElementList {
public:
    TFormulElementList() = default;
    ~TFormulElementList() { DestroyElements(); }
    TFormulElementList(const TFormulElementList&) = delete;
    TFormulElementList& operator=(const TFormulElementList&) = delete;

    void Add(std::unique_ptr<TFormulElement> element);
    int Count() const { return int(m_items.size()); }
    TFormulElement* GetElement(int i) const { return m_items[size_t(i)].get(); }
    TFormulElement* operator[](int i) const { return GetElement(i); }
    void DestroyElements();
    void UpdateGraphic();
    void UpdateVisible();
    void UpdateData(const TFormulFieldList* fields);
    TFormulElement* ElementByControl(const TDrawnControl* control) const;
    TFormulElement* ElementByLongSymbol(const QString& longSymbol) const;
    // The last made element whose shown piece, widened by dx and dy, holds
    // pt; with withSymbol only elements of a box count.
    // withReadOnly: read-only elements count too (a box a frame of its
    // sub-boxes fills).
    TFormulElement* ElementByPoint(QPoint pt, int dx, int dy, bool withSymbol, bool withReadOnly = false) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<TFormulElement>> m_items;
    // Those that follow data, in the same order: a settled page visits
    // these alone. What an element follows is fixed once it is made.
    std::vector<TFormulElement*> m_following;
    mutable QMap<QString, TFormulElement*> m_sortList; // upper-cased long symbol; built on first look-up
    mutable bool m_sorted = false;
};

} // namespace orv

#pragma once
// The two text pieces of a page: a static text of the definition, and the
// value of a box. Both rotate by the definition's angle, fit and squeeze
// their text into the box, draw comb boxes one character per cell and use
// the page's anti-aliasing level; a box value also applies its mask, its
// margins and the strike-out of empty or crossed boxes.
#include "pageview/drawncontrols.h"
#include "pageview/labeltext.h"

namespace orv {

class TFormulField;
class TFormulFieldList;

enum TTextStyle : uint8_t { tsNone, tsRaised, tsRecessed };

struct TLabelFont {
    QString Name = QStringLiteral("Arial");
    int Height = 0; // pixels, as the platform's font height
    TColor Color = clBlack;
    bool Italic = false;
    bool Bold = false;
    int CharSet = 0;
    bool operator==(const TLabelFont&) const = default;
};

class TLabelForFormulLabel : public TDrawnControl {
public:
    TLabelForFormulLabel() = default;

    void Paint(QPainter& p) override;
    // rect in label coordinates; an alias level below 0 takes the page's
    virtual void PaintText(QPainter& p, QRect rect, int format, int aliasLevel);
    void SetBoundsRect(const QRect& r) override;

    int Escapement() const { return fEscapement; }
    // Kept in 0..360.
    void SetEscapement(int value);
    TTextStyle TextStyle = tsNone;
    int FontWeight = 400;
    bool Squeeze = false;
    bool AutoAdjust = false;
    int DefLineCount = 1;
    int RightMargin = 0;
    int LeftMargin = 0;
    bool UpperCase() const { return FUpperCase; }
    virtual void SetUpperCase(bool on) {
        if (on != FUpperCase)
            ClearMemValues();
        FUpperCase = on;
    }
    bool AutoBreak = false;
    TSourceElement* Element = nullptr;

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    const TLabelFont& Font() const { return m_font; }
    void SetFont(const TLabelFont& f);
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool WordWrap = false;
    bool Transparent = true;
    TColor Color = clWhite;
    bool Enabled = true;

    void ClearMemValues() { MemValues.Clear(); }
    TLabelMemValues MemValues;

protected:
    int formatFlags() const;
    // An empty text has nothing left to draw or fit.
    bool emptyTextDone() const;
    QString TextToDraw;

private:
    int fEscapement = 0;
    bool FUpperCase = false;
    QString m_caption;
    TLabelFont m_font;
};

class TLabelForFormulFieldLabel : public TLabelForFormulLabel {
public:
    void Paint(QPainter& p) override;
    void PaintText(QPainter& p, QRect rect, int format, int aliasLevel) override;
    void SetUpperCase(bool on) override;
    virtual void PaintStrikeLine(QPainter& p);
    // The box's visible text, found by symbol and sub-symbol.
    void UpdateData(const TFormulFieldList* fields);

    QString Symbol, ExtSymbol, SubSymbol;
    TFormulField* Field = nullptr;
    int StrikeLineWidth = 0;

private:
    bool drawsNothing() const;
};

// The text through a mask: code 1 keeps a character, code 0 drops it, any
// other mask character takes its place. Right-aligned text is walked from
// the end, left-aligned from the start; centred text is not masked.
QString ApplyFieldMask(const QString& text, const QString& mask, int format);

} // namespace orv

#pragma once
// Fitting and drawing of the texts of a form page: a text is narrowed,
// shortened in height, broken into lines or spread to a given width so that
// it fits the printed form's small boxes, and drawn plainly or
// anti-aliased. The results of the fitting are kept per label in
// TLabelMemValues, so the work is done once per text and size.
//
// Fonts are described as the definitions give them (TLogFont: face name,
// height, average character width, weight, escapement); the face names of
// the definitions map to metric-compatible fonts installed here. A width
// other than the natural one stretches the font horizontally.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;
class QStaticText;

namespace orv {

// Format bits of the platform's text drawing.
constexpr int DT_LEFT = 0x0;
constexpr int DT_CENTER = 0x1;
constexpr int DT_RIGHT = 0x2;
constexpr int DT_VCENTER = 0x4;
constexpr int DT_BOTTOM = 0x8;
constexpr int DT_WORDBREAK = 0x10;
constexpr int DT_SINGLELINE = 0x20;
constexpr int DT_NOCLIP = 0x100;
constexpr int DT_CALCRECT = 0x400;
constexpr int DT_NOPREFIX = 0x800;

struct TLogFont {
    QString FaceName;
    int Height = 0;     // pixels: above 0 the cell height, below 0 the character height
    int Width = 0;      // average character width in pixels, 0 natural
    int Weight = 400;   // 100..900
    bool Italic = false;
    int Escapement = 0; // tenths of a degree
    int CharSet = 0;
    bool IsEmpty() const { return Height == 0 && Width == 0; }
};

using TPitchArray = QVector<int>;

struct TLabelMemValues {
    TPitchArray Arr;
    TLogFont LogFont;
    QRect Rect; // empty while Left and Right are 0
    bool MultiLine = false;
    QString Tx;
    void Clear() { *this = TLabelMemValues{}; }
    bool RectEmpty() const { return Rect.isNull() || (Rect.left() == 0 && Rect.right() == 0); }
};

// The installed family that stands in for a definition's face name.
QString SubstituteFontFamily(const QString& faceName);

// The font, its measures and the painter (null for measuring only).
class TLabelCanvas {
public:
    explicit TLabelCanvas(QPainter* painter = nullptr) : Painter(painter) {}
    QPainter* Painter;
    QColor Color = Qt::black;
    bool Antialiased = false;

    const TLogFont& Font() const { return m_font; }
    void SetFont(const TLogFont& f);
    // The font as drawn (natural width) and the horizontal stretch factor.
    const QFont& QtFont() const { return m_qfont; }
    double StretchX() const { return m_stretch; }

    int TextWidth(const QString& text) const;
    int CharWidth(QChar c) const;
    int AveCharWidth() const { return m_aveNatural > 0 ? int(m_aveNatural * m_stretch + 0.5) : 0; }
    int MetricHeight() const { return m_cellHeight; }
    int HeightOfA() const;
    // Width and height of the text drawn with these format bits in a
    // rectangle rectWidth wide (word break when DT_WORDBREAK is set).
    QSize TextExtent(const QString& text, int flags, int rectWidth) const;

    void DrawText(const QString& text, QRect rect, int flags) const;
    // Characters placed from the top-left corner with the given advances.
    void DrawTextWithAdvances(const QString& text, QPoint topLeft, const TPitchArray& advances) const;
    // One character centred on a point, without clipping.
    void DrawCharCentred(QChar c, QRect cell) const;

private:
    void beginText(QPainter& p) const;
    // The line laid out in the painter's font, from the cache of this thread.
    const QStaticText& laidOut(const QPainter& p, const QString& line) const;

    TLogFont m_font;
    QFont m_qfont;
    QString m_fontKey;
    double m_stretch = 1.0;
    double m_aveNatural = 0;
    int m_cellHeight = 0;
    double m_ascent = 0;
};

// Rebuilds the font with the new weight and/or escapement; -1 keeps a value.
void SetFontWeightEscapement(TLabelCanvas& canvas, int weight, int escapement);
int TextWidthOf(const TLabelCanvas& canvas, const QString& text);
// Advances that make text exactly targetWidth wide; pitches holds
// text.size() + 1 entries on entry.
void BuildPitchArray(const TLabelCanvas& canvas, const QString& text, int targetWidth, TPitchArray& pitches);
// Width and, for a multi-line text, height in a rectangle rectWidth wide.
QSize MeasureLabelText(const TLabelCanvas& canvas, const QString& text, bool multiLine, int rectWidth);
void FitFontToRect(TLabelCanvas& canvas, const QString& text, bool multiLine, QRect& rect, int flags,
                   int rightMargin, int leftMargin);
void ScaleFontHeight(TLabelCanvas& canvas, QSize textSize, const QRect& rect);
void PrepareLabelFont(TLabelCanvas& canvas, QString& text, bool& multiLine, TLogFont& logFont, int textWidth,
                      int flags, int rightMargin, int leftMargin, QRect& rect, bool squeeze, bool autoBreak);
void DrawLabelText(TLabelCanvas& canvas, const QString& text, QRect rect, TLabelMemValues& mem, int aaLevel,
                   int rightMargin, int leftMargin, bool squeeze, bool autoAdjust, bool autoBreak, bool multiLine,
                   int flags);
// The level actually used for a font: one less for a level above 1 when
// "A" is taller than 10 pixels, then limited to 0..4.
int EffectiveAliasLevel(const TLabelCanvas& canvas, int aaLevel);
void DrawTextInCells(TLabelCanvas& canvas, const QString& text, QRect rect, int cells, int flags);

} // namespace orv

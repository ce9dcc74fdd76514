#pragma once
// The drawing surface of the print model: a world transform from design
// units to device pixels, the canvas's own pen, brush and font, shapes, and
// text with per-character advances (pitch arrays). Drawing goes to a
// QPainter when one is attached; measuring needs none.
#include "printdef/model/afi2syntax.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTransform>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace orv::afi2 {

using TIntegerDynArray = std::vector<int>;

// Brush, pen and font records, compared whole by the recorder.
enum TBrushStyle : uint32_t { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum TPenStyle : uint32_t { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6 };
// Formats of DrawText.
enum TDrawTextFormat : uint32_t {
    DT_LEFT = 0,
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_VCENTER = 4,
    DT_BOTTOM = 8,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
};
enum TMixMode : int { R2_MASKPENNOT = 5, R2_NOT = 6, R2_XORPEN = 7, R2_COPYPEN = 13 };

struct TLogBrush {
    uint32_t lbStyle = 0;
    QRgb lbColor = 0;
    int lbHatch = 0;
    friend bool operator==(const TLogBrush&, const TLogBrush&) = default;
};

struct TLogPen {
    uint32_t lopnStyle = 0;
    int lopnWidth = 0;
    QRgb lopnColor = 0;
    friend bool operator==(const TLogPen&, const TLogPen&) = default;
};

struct TExtLogPen {
    uint32_t elpPenStyle = 0;
    uint32_t elpWidth = 0;
    uint32_t elpBrushStyle = 0;
    QRgb elpColor = 0;
    int elpHatch = 0;
    uint32_t elpNumEntries = 0;
    uint32_t elpStyleEntry = 0;
    friend bool operator==(const TExtLogPen&, const TExtLogPen&) = default;
};

struct TLogFont {
    int lfHeight = 0; // > 0: cell height, < 0: character (em) height, design units
    int lfWidth = 0;  // average character width; 0 = natural
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 400;
    bool lfItalic = false, lfUnderline = false, lfStrikeOut = false;
    QString lfFaceName;
    friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

struct TABC {
    int abcA = 0;
    int abcB = 0;
    int abcC = 0;
};

// The Liberation face standing for a face name of the forms.
QString MappedFontFile(const QString& faceName, bool bold, bool italic);

class TAFI2CustomCanvas {
public:
    explicit TAFI2CustomCanvas(QPainter* painter = nullptr, int dpiX = 0, int dpiY = 0);
    virtual ~TAFI2CustomCanvas() = default;
    TAFI2CustomCanvas(const TAFI2CustomCanvas&) = delete;
    TAFI2CustomCanvas& operator=(const TAFI2CustomCanvas&) = delete;

    QPainter* Painter() const { return FPainter; }
    void SetPainter(QPainter* painter, int dpiX, int dpiY);
    int LogPixelsX() const { return FDpiX; }
    int LogPixelsY() const { return FDpiY; }

    // Transform: zoom in percent, angle in tenths of a degree, shift in pixels.
    virtual bool SetTransform(TScaleXY scale, int rotateAngle, QPoint dxy);
    void TransformStore();
    // Restoring an empty stack is ignored.
    void TransformRestore();
    const QTransform& WorldTransform() const { return FWT; }
    QPoint LastDXYTransform() const { return FLastDXY; }
    int LastRotateTransform() const { return FLastRotate; }
    TScaleXY LastScaleTransform() const { return FLastScale; }
    QRect LPToDP(const QRect& r) const;

    // Attributes.
    virtual void UseLogFont(const TLogFont& font);
    virtual void UseLogBrush(const TLogBrush& brush);
    virtual void UseLogPen(const TLogPen& pen);
    virtual void UseExtLogPen(const TExtLogPen& pen);
    virtual void UseROP(int rop);
    virtual void UseTextColor(QRgb color);

    // Shapes (design units under the world transform).
    virtual void Rectangle(const TPoints& pts);
    virtual void Ellipse(const TPoints& pts);
    virtual void RoundRect(const TPoints& pts, QPoint radius);
    virtual void Polygon(const TPoints& pts);
    virtual void PolyLine(const TPoints& pts);
    virtual void PolyPolygon(const TPoints& pts, const std::vector<int>& counts);
    virtual void PolyBezier(const TPoints& pts, bool fill);
    virtual void StretchDraw(const TPoints& pts, const QImage& image);

    // Text: (x, y) is the top of the character cell.
    virtual void TextOut(int x, int y, const QString& text, const TIntegerDynArray& pitch = {});
    virtual QSize TextExtent(const QString& text);
    // Lines (broken at CR, LF or CR LF) in a rectangle, aligned by the
    // format; with DT_CALCRECT nothing is drawn and the rectangle becomes
    // as wide as the widest line and as high as the lines. Answers the
    // height of the text.
    virtual int DrawText(const QString& text, QRect& rect, uint32_t format);
    QSize TextExtent(const QString& text, const TIntegerDynArray& pitch);
    int TextWidth(const QString& text) { return TextExtent(text).width(); }
    int TextHeight(const QString& text) { return TextExtent(text).height(); }
    // The font's average character width, device units: the width at which
    // lfWidth leaves the glyphs their natural width.
    int AverageCharWidth();
    // Cell ascent less the typographic ascent (OS/2), design units.
    virtual int AscentCorrection();
    virtual int CellAscent();

    // Widths through the caches (one device query per distinct text).
    int GetFontWidth(QChar ch, const QString& analyzeText);
    TABC GetABC(QChar ch, const QString& analyzeText);
    void ClearFontsInfo();
    bool CalcAddPitch(const QString& text, int presentWidth, int wantedWidth, TIntegerDynArray& pitch,
                      bool onlyWordGaps);
    bool CalcAddPitch(const QString& text, int wantedWidth, TIntegerDynArray& pitch, bool onlyWordGaps);

    const TLogFont& Font() const { return FFont; }
    int DeviceQueries() const { return FDeviceQueries; }

protected:
    // Device metrics of the selected font (fakes give their own).
    virtual int DeviceCharWidth(char16_t code);
    virtual TABC DeviceCharABC(char16_t code);

private:
    struct WidthCache {
        QString lastText;
        char16_t first = 0, last = 0;
        std::vector<int> widths;
        std::vector<TABC> abcs;
        QHash<char16_t, int> moreWidths;
        QHash<char16_t, TABC> moreAbcs;
    };
    template <class T, class Ask>
    T cachedMetric(WidthCache& c, std::vector<T> WidthCache::*range, QHash<char16_t, T> WidthCache::*more, QChar ch,
                   const QString& analyzeText, Ask ask);
    void applyTransform(const QTransform& t);
    void preparePath();
    const QRawFont& rawFont();
    qreal horizontalFactor();

    QPainter* FPainter = nullptr;
    int FDpiX = 0, FDpiY = 0;
    QTransform FWT;
    bool FWTSet = false;
    QPoint FLastDXY;
    int FLastRotate = 0;
    TScaleXY FLastScale{};
    struct Stored {
        QTransform t;
        bool set;
        QPoint dxy;
        int rotate;
        TScaleXY scale;
    };
    std::vector<Stored> FStored;

    TLogFont FFont;
    std::optional<QRawFont> FRaw;
    QString FFaceFile;
    // The selected font at device size, for text under a plain scaling.
    std::optional<QRawFont> FDeviceRaw;
    // Face metrics of the selected font in its pixel size: cell ascent,
    // cell height, typographic ascent, average width.
    qreal FCellAscent = 0, FCellHeight = 0, FTypoAscent = 0, FAvgWidth = 0;
    qreal FHFactor = 1;
    bool FHFactorKnown = false;
    QPen FPen{Qt::black};
    QBrush FBrush{Qt::white};
    QColor FTextColor{Qt::black};
    int FRop = R2_COPYPEN;
    WidthCache FWidths, FABCs;
    int FDeviceQueries = 0;
    // Advances already asked of a face at a size and width, so that a font
    // chosen again does not ask the face for every character once more.
    std::map<std::tuple<QString, qreal, qreal>, QHash<char16_t, int>> FAdvances;
    QHash<char16_t, int>* FFontAdvances = nullptr;
};

} // namespace orv::afi2

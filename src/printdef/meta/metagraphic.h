#pragma once
// A page drawn once into a list of records in design units, replayed onto
// a canvas as often as needed: at any zoom or rotation (the canvas's
// transform does the scaling), per layer, limited to a repaint region.
#include "printdef/canvas/canvas.h"

#include <QRegion>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace orv::afi2 {

class TAFI2MetaGraphic;

class TMetaRecord {
public:
    virtual ~TMetaRecord() = default;
    virtual void Paint(TAFI2MetaGraphic& graphic) = 0;
    virtual bool IsAttribute() const { return false; }
};

class TAFI2MetaGraphic {
public:
    TAFI2MetaGraphic() = default;
    TAFI2MetaGraphic(const TAFI2MetaGraphic&) = delete;
    TAFI2MetaGraphic& operator=(const TAFI2MetaGraphic&) = delete;

    // Recording; every point is shifted by DXY.
    void Polygon(const TPoints& pts);
    void PolyLine(const TPoints& pts);
    void Ellipse(const TPoints& pts);
    void Rectangle(const TPoints& pts);
    void RoundRect(const TPoints& pts, QPoint radius);
    void PolyBezier(const TPoints& pts, bool fill);
    void PolyPolygon(const TPoints& pts, const std::vector<int>& counts);
    // Nothing is recorded when a pitch entry other than the last is 0.
    void TextOut(int x, int y, const QString& text, const TIntegerDynArray& pitch);
    void StrechDraw(const TPoints& pts, const QByteArray& image);
    // Formatted text in a rectangle (the canvas's DrawText formats).
    void DrawText(const QString& text, const QRect& rect, uint32_t format);

    // Attributes are recorded when they differ from the last of their kind,
    // and always the first time.
    void SetTextColor(QRgb color);
    void UseBrush(const TLogBrush& brush);
    void UsePen(const TLogPen& pen);
    void UseExtPen(const TExtLogPen& pen);
    void UseFont(const TLogFont& font);
    void UseROP(int rop);
    // The mix mode the replay will be in at this point of the recording.
    int CurrentROP() const { return oldROP.value_or(R2_COPYPEN); }
    void UseLayer(const QString& symbol);

    QPoint DXY() const { return FDXY; }
    void SetDXY(QPoint p) { FDXY = p; }
    void IncXY(QPoint d) { FDXY += d; }
    void DecXY(QPoint d) { FDXY -= d; }

    void AddActiveLayer(const QString& symbol);
    void ClearLayers() { FActiveLayers.clear(); }
    bool LayerActive(const QString& symbol) const;
    // Replays from Position() to the end; an empty region repaints all
    // (region in device pixels).
    void Play(const QRegion& region = QRegion());
    void Clear() { FRecords.clear(); }
    int Count() const { return static_cast<int>(FRecords.size()); }

    TAFI2CustomCanvas* Canvas() const { return FCanvas; }
    void SetCanvas(TAFI2CustomCanvas* canvas) { FCanvas = canvas; }
    int Position = 0;
    bool NullPaint = false;
    QPoint FontAscentCorrect;
    // Whether a drawing record with these design-unit bounds is to be drawn.
    bool ShouldDraw(const QRect& bounds, int marginPixels) const;

private:
    void add(std::unique_ptr<TMetaRecord> r) { FRecords.push_back(std::move(r)); }
    TPoints shifted(const TPoints& pts) const;

    std::vector<std::unique_ptr<TMetaRecord>> FRecords;
    QStringList FActiveLayers; // upper case
    TAFI2CustomCanvas* FCanvas = nullptr;
    QPoint FDXY;
    QRegion FRegion;
    std::optional<TLogBrush> oldBrush;
    std::optional<QRgb> oldColor;
    std::optional<TExtLogPen> oldExtPen;
    std::optional<TLogFont> oldFont;
    std::optional<QString> oldLayerSymbol;
    std::optional<TLogPen> oldPen;
    std::optional<int> oldROP;
};

} // namespace orv::afi2

#pragma once
// The pieces a page panel draws: shapes, lines and pictures. A page is
// painted in one pass over these, in the order its elements were made;
// each keeps its bounds in panel pixels for hit tests and layout.
#include "formmodel/layout/formtypes.h"
#include "formmodel/layout/sourceelement.h"

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

namespace orv {

class TFormulPanel;

QColor ColorOf(TColor c);

class TDrawnControl {
public:
    virtual ~TDrawnControl() = default;
    virtual void Paint(QPainter& p) = 0; // in panel coordinates
    QRect BoundsRect() const { return m_bounds; }
    virtual void SetBoundsRect(const QRect& r) { m_bounds = r; }
    int Left() const { return m_bounds.left(); }
    int Top() const { return m_bounds.top(); }
    int Width() const { return m_bounds.width(); }
    int Height() const { return m_bounds.height(); }
    bool Visible = true;
    TFormulPanel* Parent = nullptr;
    Qt::CursorShape Cursor = Qt::ArrowCursor;

private:
    QRect m_bounds;
};

enum class TShapeType : uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TFormulShape : public TDrawnControl {
public:
    void Paint(QPainter& p) override;
    TShapeType Shape = TShapeType::stRectangle;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = TBrushStyle::bsSolid;
    TColor PenColor = clBlack;
    TPenStyle PenStyle = TPenStyle::psSolid;
    bool PenDashed = false; // the dashed pen of a control frame
    int PenWidth = 1;
};

// A line across its bounds: top-left to bottom-right, or bottom-left to
// top-right when mirrored (Odbicie).
class TAdvLine : public TDrawnControl {
public:
    void Paint(QPainter& p) override;
    TColor Color = clBlack;
    TPenStyle PenStyle = TPenStyle::psSolid;
    int PenWidth = 1;
    bool Odbicie = false;
};

// A picture stretched to its bounds. Only pictures the platform can decode
// are shown; recorded drawings of the definitions are not played here.
class TFormulImage : public TDrawnControl {
public:
    void Paint(QPainter& p) override;
    QImage Picture;
};

} // namespace orv

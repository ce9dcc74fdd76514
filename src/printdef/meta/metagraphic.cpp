/*
 * Records drawing calls as objects and replays them in order on the current canvas. The recording
 * methods shift coordinates by FDXY and append records, while the attribute setters first compare
 * with the value they recorded last. During Play the records read the canvas, NullPaint,
 * FontAscentCorrect and FRegion from the graphic. Order matters, because attribute and layer
 * records change the state that later drawing records depend on.
 */
#include "printdef/meta/metagraphic.h"

#include <QImage>

#include <functional>

namespace orv::afi2 {

namespace {

// A drawing record: its points, what it draws, and its bounds for the
// repaint test.
class TMetaShape : public TMetaRecord {
public:
    using Draw = std::function<void(TAFI2CustomCanvas&, const TPoints&)>;
    TMetaShape(TPoints pts, Draw draw) : FPoints(std::move(pts)), FDraw(std::move(draw)) {}
    void Paint(TAFI2MetaGraphic& g) override
    {
        // The margin of 10 device pixels leaves room for strokes that reach past the points, since
        // PointsBounds knows nothing of the pen.
        if (g.NullPaint || !g.Canvas() || !g.ShouldDraw(PointsBounds(FPoints), 10))
            return;
        FDraw(*g.Canvas(), FPoints);
    }

private:
    TPoints FPoints;
    Draw FDraw;
};

class TMetaTextOut : public TMetaRecord {
public:
    TMetaTextOut(int x, int y, QString text, TIntegerDynArray pitch)
        : FX(x), FY(y), FText(std::move(text)), FTabPitch(std::move(pitch))
    {
    }
    void Paint(TAFI2MetaGraphic& g) override
    {
        if (g.NullPaint || !g.Canvas())
            return;
        // FontAscentCorrect comes from the last font record played, so the final position is
        // worked out here and not while recording.
        const QPoint at = QPoint(FX, FY) - g.FontAscentCorrect;
        if (!g.ShouldDraw(QRect(at, g.Canvas()->TextExtent(FText, FTabPitch)), 0))
            return;
        g.Canvas()->TextOut(at.x(), at.y(), FText, FTabPitch);
    }

private:
    int FX, FY;
    QString FText;
    TIntegerDynArray FTabPitch;
};

class TMetaDrawText : public TMetaRecord {
public:
    TMetaDrawText(QString text, QRect rect, uint32_t format) : FText(std::move(text)), FRect(rect), FFormat(format) {}
    void Paint(TAFI2MetaGraphic& g) override
    {
        if (g.NullPaint || !g.Canvas())
            return;
        QRect r = FRect.translated(-g.FontAscentCorrect);
        if (!g.ShouldDraw(r, 0))
            return;
        // DT_CALCRECT would make the call measure the text instead of drawing it, so that bit is
        // masked out.
        g.Canvas()->DrawText(FText, r, FFormat & ~uint32_t(DT_CALCRECT));
    }

private:
    QString FText;
    QRect FRect;
    uint32_t FFormat;
};

class TMetaStrechDraw : public TMetaRecord {
public:
    TMetaStrechDraw(TPoints pts, QByteArray bmp) : FPoints(std::move(pts)), FBMP(std::move(bmp)) {}
    void Paint(TAFI2MetaGraphic& g) override
    {
        if (g.NullPaint || !g.Canvas())
            return;
        // The bytes are decoded on the first paint that needs them and the image is kept for later
        // replays.
        if (FImage.isNull())
            FImage = QImage::fromData(FBMP);
        // A picture that does not decode is left out.
        if (!FImage.isNull())
            g.Canvas()->StretchDraw(FPoints, FImage);
    }

private:
    TPoints FPoints;
    QByteArray FBMP;
    QImage FImage;
};

class TMetaAttribute : public TMetaRecord {
public:
    explicit TMetaAttribute(std::function<void(TAFI2MetaGraphic&)> apply) : FApply(std::move(apply)) {}
    bool IsAttribute() const override { return true; }
    void Paint(TAFI2MetaGraphic& g) override
    {
        // NullPaint is not tested here: a pen or font set inside a switched-off layer must still
        // reach the canvas, because the setters will not record the same value again for the next
        // layer.
        if (g.Canvas())
            FApply(g);
    }

private:
    std::function<void(TAFI2MetaGraphic&)> FApply;
};

class TMetaUseLayer : public TMetaRecord {
public:
    explicit TMetaUseLayer(QString symbol) : FSymbol(std::move(symbol)) {}
    bool IsAttribute() const override { return true; }
    void Paint(TAFI2MetaGraphic& g) override
    {
        // The layer is looked up during replay, so changing the active layers between two replays
        // changes what shows without a new recording.
        const bool off = !g.LayerActive(FSymbol);
        if (off != g.NullPaint) {
            g.NullPaint = off;
            FChangeNullPaint = off;
        }
    }

private:
    QString FSymbol;
    bool FChangeNullPaint = false;
};

} // namespace

// Works on a copy, so the caller's points stay as they are. The offset is fixed at recording time;
// a later SetDXY does not move shapes already recorded.
TPoints TAFI2MetaGraphic::shifted(const TPoints& pts) const
{
    TPoints out = pts;
    OffsetPoints(out, FDXY);
    return out;
}

void TAFI2MetaGraphic::DrawText(const QString& text, const QRect& rect, uint32_t format)
{
    add(std::make_unique<TMetaDrawText>(text, rect.translated(FDXY), format));
}

void TAFI2MetaGraphic::Polygon(const TPoints& pts)
{
    add(std::make_unique<TMetaShape>(shifted(pts), [](TAFI2CustomCanvas& c, const TPoints& p) { c.Polygon(p); }));
}

void TAFI2MetaGraphic::PolyLine(const TPoints& pts)
{
    add(std::make_unique<TMetaShape>(shifted(pts), [](TAFI2CustomCanvas& c, const TPoints& p) { c.PolyLine(p); }));
}

void TAFI2MetaGraphic::Ellipse(const TPoints& pts)
{
    add(std::make_unique<TMetaShape>(shifted(pts), [](TAFI2CustomCanvas& c, const TPoints& p) { c.Ellipse(p); }));
}

void TAFI2MetaGraphic::Rectangle(const TPoints& pts)
{
    add(std::make_unique<TMetaShape>(shifted(pts), [](TAFI2CustomCanvas& c, const TPoints& p) { c.Rectangle(p); }));
}

void TAFI2MetaGraphic::RoundRect(const TPoints& pts, QPoint radius)
{
    add(std::make_unique<TMetaShape>(shifted(pts), [radius](TAFI2CustomCanvas& c, const TPoints& p) {
        c.RoundRect(p, radius);
    }));
}

void TAFI2MetaGraphic::PolyBezier(const TPoints& pts, bool fill)
{
    add(std::make_unique<TMetaShape>(shifted(pts), [fill](TAFI2CustomCanvas& c, const TPoints& p) {
        c.PolyBezier(p, fill);
    }));
}

void TAFI2MetaGraphic::PolyPolygon(const TPoints& pts, const std::vector<int>& counts)
{
    // counts is captured by copy, since the caller's vector may be gone by the time of the replay.
    add(std::make_unique<TMetaShape>(shifted(pts), [counts](TAFI2CustomCanvas& c, const TPoints& p) {
        c.PolyPolygon(p, counts);
    }));
}

void TAFI2MetaGraphic::TextOut(int x, int y, const QString& text, const TIntegerDynArray& pitch)
{
    for (size_t i = 0; i + 1 < pitch.size(); ++i)
        if (pitch[i] == 0)
            return;
    add(std::make_unique<TMetaTextOut>(x + FDXY.x(), y + FDXY.y(), text, pitch));
}

void TAFI2MetaGraphic::StrechDraw(const TPoints& pts, const QByteArray& image)
{
    add(std::make_unique<TMetaStrechDraw>(shifted(pts), image));
}

void TAFI2MetaGraphic::SetTextColor(QRgb color)
{
    if (oldColor == color)
        return;
    oldColor = color;
    add(std::make_unique<TMetaAttribute>([color](TAFI2MetaGraphic& g) { g.Canvas()->UseTextColor(color); }));
}

void TAFI2MetaGraphic::UseBrush(const TLogBrush& brush)
{
    if (oldBrush == brush)
        return;
    oldBrush = brush;
    add(std::make_unique<TMetaAttribute>([brush](TAFI2MetaGraphic& g) { g.Canvas()->UseLogBrush(brush); }));
}

void TAFI2MetaGraphic::UsePen(const TLogPen& pen)
{
    if (oldPen == pen)
        return;
    oldPen = pen;
    oldExtPen.reset(); // switching pen kinds always records
    add(std::make_unique<TMetaAttribute>([pen](TAFI2MetaGraphic& g) { g.Canvas()->UseLogPen(pen); }));
}

void TAFI2MetaGraphic::UseExtPen(const TExtLogPen& pen)
{
    if (oldExtPen == pen)
        return;
    oldExtPen = pen;
    // Forgetting the plain pen lets UsePen record it again: pen A, extended pen B, pen A gives
    // three records.
    oldPen.reset();
    add(std::make_unique<TMetaAttribute>([pen](TAFI2MetaGraphic& g) { g.Canvas()->UseExtLogPen(pen); }));
}

void TAFI2MetaGraphic::UseFont(const TLogFont& font)
{
    if (oldFont == font)
        return;
    oldFont = font;
    add(std::make_unique<TMetaAttribute>([font](TAFI2MetaGraphic& g) {
        g.Canvas()->UseLogFont(font);
        // Read after the font is selected and kept for the text records that follow. The offset
        // starts out vertical and is turned by the escapement unless the orientation is a whole
        // turn: (0, 10) at 900 becomes (10, 0).
        QPoint d(0, g.Canvas()->AscentCorrection());
        if (font.lfOrientation % 3600 != 0)
            d = RotatePoint(d, QPoint(0, 0), font.lfEscapement);
        g.FontAscentCorrect = d;
    }));
}

void TAFI2MetaGraphic::UseROP(int rop)
{
    if (oldROP == rop)
        return;
    oldROP = rop;
    add(std::make_unique<TMetaAttribute>([rop](TAFI2MetaGraphic& g) { g.Canvas()->UseROP(rop); }));
}

void TAFI2MetaGraphic::UseLayer(const QString& symbol)
{
    if (oldLayerSymbol == symbol)
        return;
    oldLayerSymbol = symbol;
    add(std::make_unique<TMetaUseLayer>(symbol));
}

void TAFI2MetaGraphic::AddActiveLayer(const QString& symbol)
{
    // Upper case matches the lookup in LayerActive; adding a layer twice has no effect.
    const QString u = symbol.toUpper();
    if (!FActiveLayers.contains(u))
        FActiveLayers << u;
}

bool TAFI2MetaGraphic::LayerActive(const QString& symbol) const
{
    return FActiveLayers.contains(symbol.toUpper());
}

bool TAFI2MetaGraphic::ShouldDraw(const QRect& bounds, int margin) const
{
    if (FRegion.isEmpty() || !FCanvas)
        return true;
    // Converted to device pixels before the margin is added, so the margin stays the same size at
    // any zoom.
    const QRect dev = FCanvas->LPToDP(bounds).adjusted(-margin, -margin, margin, margin);
    return FRegion.intersects(dev);
}

// Leaves Position at Count(), so a second call paints only records added since; set Position back
// to 0 for a full replay. Starting further on skips earlier attribute records, so the canvas must
// already be in the state they would set.
void TAFI2MetaGraphic::Play(const QRegion& region)
{
    FRegion = region;
    while (Position < Count()) {
        FRecords[static_cast<size_t>(Position)]->Paint(*this);
        ++Position;
    }
}

} // namespace orv::afi2

/*
 * Records what a QPainter draws as an enhanced metafile held in memory. The painter hands its
 * state and drawing calls to the engine, which maps the geometry to device pixels itself and
 * appends one record after another. Pens, brushes and fonts are turned into metafile objects only
 * when a drawing call needs them. The header holds the total size and the record count, so it is
 * built last, in end(). For that reason the device has a finished picture to give away or save
 * only after the painter has ended.
 */
#include "pageview/export/emfpaintdevice.h"

#include "pageview/export/emfrecords.h"
#include "foundation/platform/safefile.h"

#include "foundation/print/orvmetafile.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace orv {

using namespace emf;

class TEmfPaintEngine : public QPaintEngine {
public:
    // With AllFeatures the painter emulates nothing and passes shapes on untransformed, so each
    // drawing method has to apply m_transform.
    explicit TEmfPaintEngine(const TEmfPaintDevice& device) : QPaintEngine(AllFeatures), m_device(device) {}

    const QByteArray& bytes() const { return m_bytes; }

    bool begin(QPaintDevice*) override
    {
        m_records.clear();
        m_count = 0;
        m_penValid = m_brushValid = m_fontValid = false;
        add(TRecord(EMR_SETMAPMODE).u32(1));        // MM_TEXT: one unit a pixel
        add(TRecord(EMR_SETBKMODE).u32(1));         // TRANSPARENT
        add(TRecord(EMR_SETTEXTALIGN).u32(24));     // TA_BASELINE | TA_LEFT
        return true;
    }

    bool end() override
    {
        // The closing record must be added before header() runs, as the header counts it and
        // includes its length.
        add(TRecord(EMR_EOF).u32(0).u32(16).u32(20));
        m_bytes = header() + m_records;
        return true;
    }

    // Only notes what changed and marks the matching object as outdated. The records follow in
    // selectPen, selectBrush and selectFont, so a state that nothing is drawn with leaves no trace
    // in the file.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags f = state.state();
        if (f & DirtyPen) {
            m_pen = state.pen();
            m_penValid = false;
        }
        if (f & DirtyBrush) {
            m_brush = state.brush();
            m_brushValid = false;
        }
        if (f & DirtyFont) {
            m_font = state.font();
            m_fontValid = false;
        }
        if (f & DirtyTransform) {
            m_transform = state.transform();
            m_penValid = m_fontValid = false; // both depend on the scale
        }
    }

    // Curves are flattened into polygons already in device pixels. The fill is written with the
    // null pen, because a polygon record would otherwise draw an outline too; the outline then
    // follows as separate polylines on top.
    void drawPath(const QPainterPath& path) override
    {
        const QList<QPolygonF> polys = path.toSubpathPolygons(m_transform);
        if (polys.isEmpty())
            return;
        if (m_brush.style() != Qt::NoBrush) {
            selectBrush(true);
            selectPen(false);
            polyPolygon(polys);
        }
        if (m_pen.style() != Qt::NoPen) {
            selectPen(true);
            for (const QPolygonF& p : polys)
                polyline(p);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF poly;
        for (int i = 0; i < count; ++i)
            poly << m_transform.map(points[i]);
        if (mode != PolylineMode && m_brush.style() != Qt::NoBrush) {
            selectBrush(true);
            selectPen(false);
            polyPolygon({poly});
        }
        if (m_pen.style() != Qt::NoPen) {
            selectPen(true);
            // A polyline record does not close itself, so the first point is repeated: a triangle
            // becomes four points. This comes after the fill, which closes its polygons without
            // help.
            if (mode != PolylineMode && !poly.isEmpty())
                poly << poly.front();
            polyline(poly);
        }
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        QVector<QPointF> f;
        for (int i = 0; i < count; ++i)
            f << QPointF(points[i]);
        drawPolygon(f.constData(), count, mode);
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QPointF pts[2] = {lines[i].p1(), lines[i].p2()};
            drawPolygon(pts, 2, PolylineMode);
        }
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            // A rectangle may be turned or sheared by the transform, so it goes through drawPath
            // as a polygon rather than as a rectangle record.
            QPainterPath p;
            p.addRect(rects[i]);
            drawPath(p);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        selectFont(font);
        // Text takes the colour of the pen. The record is written only when the colour differs
        // from the last one written.
        if (!m_textColorValid || m_textColor != m_pen.color().rgb()) {
            m_textColor = m_pen.color().rgb();
            m_textColorValid = true;
            add(TRecord(EMR_SETTEXTCOLOR).u32(colorRef(m_pen.color())));
        }
        const QPointF at = m_transform.map(p);
        // Measured against this device, so that point sizes are resolved at its dpi and not at the
        // screen's.
        const QFontMetricsF fm(font, &m_device);
        // The advances as the painter laid the text out, spread over the
        // characters in proportion to their own widths.
        const double total = item.width() * std::hypot(m_transform.m11(), m_transform.m12());
        double natural = 0;
        QVector<double> widths;
        for (const QChar c : text) {
            widths << fm.horizontalAdvance(c);
            natural += widths.back();
        }
        // Scales the single widths so that their sum is the laid-out width. A text whose
        // characters all have no width gets advances of 0 instead of a division by zero.
        const double k = natural > 0 ? total / natural : 0;
        const double sy = std::hypot(m_transform.m21(), m_transform.m22());
        const QRect box = QRectF(at.x(), at.y() - item.ascent() * sy, total, (item.ascent() + item.descent()) * sy)
                              .toAlignedRect();
        TRecord r(EMR_EXTTEXTOUTW);
        // The fixed part of the record, with its type and size fields, takes 76 bytes and the
        // characters follow it. The advances must start on a multiple of four: 5 characters take
        // 10 bytes, rounded up to 12, so offDx is 88. The pad4 call below writes the filling that
        // this sum counts on.
        const quint32 offString = 76;
        const quint32 offDx = offString + quint32((text.size() * 2 + 3) / 4 * 4);
        r.rect(box).u32(1).f32(0).f32(0);
        r.i32(qRound(at.x())).i32(qRound(at.y())).u32(quint32(text.size())).u32(offString).u32(0).rect(QRect())
            .u32(offDx);
        for (const QChar c : text)
            r.u16(c.unicode());
        r.pad4();
        // The rounding error is carried to the next character, so it does not add up along the
        // line. Three widths of 5.4 give 5, 6 and 5, together 16 for an exact 16.2; rounding each
        // alone would give 15.
        double carry = 0;
        for (const double w : std::as_const(widths)) {
            const double exact = w * k + carry;
            const int whole = int(std::lround(exact));
            carry = exact - whole;
            r.i32(whole);
        }
        add(r);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        // The wanted part is cut out first, which is why the record can name 0, 0 as its source
        // corner. The conversion gives four bytes a pixel, so rows need no padding and 10 by 5
        // pixels take exactly 200 bytes.
        const QImage src = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_RGB32);
        if (src.isNull())
            return;
        const QRect dest = m_transform.mapRect(r).toAlignedRect();
        const quint32 bmiSize = 40;
        const quint32 bitsSize = quint32(src.width() * src.height() * 4);
        TRecord rec(EMR_STRETCHDIBITS);
        rec.rect(dest).i32(dest.left()).i32(dest.top()).i32(0).i32(0).i32(src.width()).i32(src.height());
        // The bitmap header starts right after the 80 bytes of fixed fields, and the pixels follow
        // its 40 bytes, at 120. A field added or dropped above would shift both offsets.
        rec.u32(80).u32(bmiSize).u32(80 + bmiSize).u32(bitsSize).u32(0).u32(0x00CC0020);
        rec.i32(dest.width()).i32(dest.height());
        // The positive height declares the rows as running from the bottom up, and the loop below
        // has to agree with it.
        rec.u32(40).i32(src.width()).i32(src.height()).u16(1).u16(32).u32(0).u32(bitsSize).i32(0).i32(0).u32(0).u32(0);
        // Bottom-up rows, as a device-independent bitmap keeps them.
        for (int y = src.height() - 1; y >= 0; --y)
            rec.bytes(QByteArray(reinterpret_cast<const char*>(src.constScanLine(y)), src.width() * 4));
        add(rec);
    }

    Type type() const override { return User; }

private:
    // Red goes into the lowest byte, the reverse of QRgb: red 255, green 128, blue 0 gives
    // 0x0080FF. Alpha is dropped.
    static quint32 colorRef(const QColor& c)
    {
        return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
    }
    static QPoint pt(const QPointF& p) { return p.toPoint(); }

    // Every record after the header has to pass through here, or m_count and with it the header's
    // record count would be wrong.
    void add(TRecord r)
    {
        const QByteArray b = r.finish();
        m_records += b;
        ++m_count;
    }

    // Objects live in slots 1 (pen), 2 (brush) and 3 (font); a new one
    // replaces the old after the stock object took its place.
    void replaceObject(quint32 slot, TRecord create, quint32 stock)
    {
        if (m_made[slot]) {
            add(TRecord(EMR_SELECTOBJECT).u32(stock));
            add(TRecord(EMR_DELETEOBJECT).u32(slot));
        }
        add(std::move(create));
        add(TRecord(EMR_SELECTOBJECT).u32(slot));
        m_made[slot] = true;
    }

    // Switches between the pen of the painter and the null pen. m_selectedPen is -1 before the
    // first choice, 0 for the null pen and 1 for the own pen. Returning from the null pen makes
    // the pen anew, since the shortcut below asks for both a valid and a selected one.
    void selectPen(bool on)
    {
        if (!on) {
            if (m_selectedPen != 0) {
                add(TRecord(EMR_SELECTOBJECT).u32(kNullPen));
                m_selectedPen = 0;
            }
            return;
        }
        if (m_penValid && m_selectedPen == 1)
            return;
        // The square root of the determinant is the mean scale of both axes: a transform of 2 by 8
        // scales by 4, so a pen of 1.5 becomes 6 pixels. Cosmetic pens ignore the scale, and no
        // pen gets thinner than one pixel.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        const int width = m_pen.isCosmetic() ? std::max(1, qRound(m_pen.widthF()))
                                             : std::max(1, qRound(m_pen.widthF() * scale));
        quint32 style = 0;
        switch (m_pen.style()) {
        case Qt::DashLine: style = 1; break;
        case Qt::DotLine: style = 2; break;
        case Qt::DashDotLine: style = 3; break;
        case Qt::DashDotDotLine: style = 4; break;
        default: break;
        }
        replaceObject(1, std::move(TRecord(EMR_CREATEPEN).u32(1).u32(style).i32(width).i32(0).u32(colorRef(m_pen.color()))),
                      kNullPen);
        m_penValid = true;
        m_selectedPen = 1;
    }

    void selectBrush(bool on)
    {
        if (!on) {
            if (m_selectedBrush != 0) {
                add(TRecord(EMR_SELECTOBJECT).u32(kNullBrush));
                m_selectedBrush = 0;
            }
            return;
        }
        if (m_brushValid && m_selectedBrush == 2)
            return;
        QColor c = m_brush.color();
        // The brush record holds a single colour, so a gradient is represented by its first stop.
        if (m_brush.gradient() && !m_brush.gradient()->stops().isEmpty())
            c = m_brush.gradient()->stops().front().second;
        replaceObject(2, std::move(TRecord(EMR_CREATEBRUSHINDIRECT).u32(2).u32(0).u32(colorRef(c)).u32(0)), kNullBrush);
        m_brushValid = true;
        m_selectedBrush = 2;
    }

    // Takes the font of the text item, so the cache compares font and height as well as the flag.
    void selectFont(const QFont& font)
    {
        const double sy = std::hypot(m_transform.m21(), m_transform.m22());
        const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_device.dpi() / 72.0;
        // A negative height asks for the size of the characters themselves, a positive one for the
        // whole line cell. 12 points at 300 dpi are 50 pixels, written as -50, or -100 under a
        // vertical scale of 2.
        const int height = -std::max(1, qRound(px * sy));
        if (m_fontValid && m_fontKey == font && m_fontHeight == height)
            return;
        TRecord r(EMR_EXTCREATEFONTINDIRECTW);
        r.u32(3).i32(height).i32(0).i32(0).i32(0).i32(font.weight());
        r.u8(font.italic()).u8(font.underline()).u8(font.strikeOut()).u8(238).u8(0).u8(0).u8(0).u8(0);
        // The field has exactly 32 units and the name must end in a zero, which leaves 31 for the
        // name.
        const QString face = font.family().left(31);
        for (int i = 0; i < 32; ++i)
            r.u16(i < face.size() ? face[i].unicode() : 0);
        replaceObject(3, std::move(r), 0x8000000D); // SYSTEM_FONT
        m_fontKey = font;
        m_fontHeight = height;
        m_fontValid = true;
    }

    // All subpaths go into one record, because filling them one by one would paint over the holes.
    // The format wants every count before the first point: a rectangle with a rectangular hole
    // gives 2, 10, then 5 and 5, then ten points.
    void polyPolygon(const QList<QPolygonF>& polys)
    {
        quint32 points = 0;
        QRectF bounds;
        for (const QPolygonF& p : polys) {
            points += quint32(p.size());
            bounds |= p.boundingRect();
        }
        TRecord r(EMR_POLYPOLYGON);
        r.rect(bounds.toAlignedRect()).u32(quint32(polys.size())).u32(points);
        for (const QPolygonF& p : polys)
            r.u32(quint32(p.size()));
        for (const QPolygonF& p : polys)
            for (const QPointF& q : p)
                r.i32(pt(q).x()).i32(pt(q).y());
        add(r);
    }

    void polyline(const QPolygonF& p)
    {
        if (p.size() < 2)
            return;
        TRecord r(EMR_POLYLINE);
        r.rect(p.boundingRect().toAlignedRect()).u32(quint32(p.size()));
        for (const QPointF& q : p)
            r.i32(pt(q).x()).i32(pt(q).y());
        add(r);
    }

    // Called from end() once all other records exist. The page size is given in pixels, in
    // hundredths of a millimetre for the frame, in millimetres and in micrometres: 2480 pixels at
    // 300 dpi give 20997, 210 and 209973.
    QByteArray header() const
    {
        const QSize s = m_device.size();
        const int dpi = m_device.dpi();
        const QString desc = QStringLiteral("ORVPI") + QChar(0) + QStringLiteral("strona") + QChar(0) + QChar(0);
        const int mmW = qRound(s.width() * 25.4 / dpi), mmH = qRound(s.height() * 25.4 / dpi);
        TRecord h(EMR_HEADER);
        h.rect(QRect(0, 0, s.width(), s.height()));
        h.rect(QRect(QPoint(0, 0), QPoint(qRound(s.width() * 2540.0 / dpi) - 1, qRound(s.height() * 2540.0 / dpi) - 1)));
        const quint32 descBytes = quint32((desc.size() * 2 + 3) / 4 * 4);
        // One is added to m_count for the header itself. The 4 counts the object slots including
        // slot 0, which the format keeps for the metafile, so it must grow with any new slot in
        // replaceObject.
        h.u32(kSignature).u32(0x10000).u32(quint32(kHeaderSize) + descBytes + quint32(m_records.size()))
            .u32(m_count + 1).u16(4).u16(0).u32(quint32(desc.size())).u32(kHeaderSize).u32(0);
        h.i32(s.width()).i32(s.height()).i32(mmW).i32(mmH).u32(0).u32(0).u32(0);
        h.i32(qRound(s.width() * 25400.0 / dpi)).i32(qRound(s.height() * 25400.0 / dpi));
        for (const QChar c : desc)
            h.u16(c.unicode());
        return h.finish();
    }

    const TEmfPaintDevice& m_device;
    QByteArray m_records, m_bytes;
    quint32 m_count = 0;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font, m_fontKey;
    int m_fontHeight = 0;
    QTransform m_transform;
    bool m_penValid = false, m_brushValid = false, m_fontValid = false;
    // Indexed by slot; element 0 stays false, as own objects start at 1.
    bool m_made[4] = {false, false, false, false};
    int m_selectedPen = -1, m_selectedBrush = -1;
    QRgb m_textColor = 0;
    bool m_textColorValid = false;
};

// Size and dpi are raised to at least 1, since the header and the millimetre metrics divide by the
// dpi. The engine holds a reference to this device, which owns it.
TEmfPaintDevice::TEmfPaintDevice(QSize size, int dpi)
    : m_size(size.expandedTo(QSize(1, 1))), m_dpi(std::max(1, dpi)), m_engine(std::make_unique<TEmfPaintEngine>(*this))
{
}

// Defined here because destroying the engine needs its full class, which exists only in this file.
TEmfPaintDevice::~TEmfPaintDevice() = default;

QPaintEngine* TEmfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

void TEmfPaintDevice::TakeInto(TORVMetaFile& meta) const
{
    meta.SetRecords(Bytes());
}

// Filled by the engine's end(); while a painter is still active, the new drawing is not in it.
const QByteArray& TEmfPaintDevice::Bytes() const
{
    return m_engine->bytes();
}

// Writes error only on failure; on success the caller's string stays as it was.
bool TEmfPaintDevice::SaveToFile(const QString& fileName, QString& error) const
{
    QString why;
    if (SafeWriteFile(fileName, Bytes(), &why))
        return true;
    error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(fileName, why);
    return false;
}

int TEmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return qRound(m_size.width() * 25.4 / m_dpi);
    case PdmHeightMM: return qRound(m_size.height() * 25.4 / m_dpi);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDevicePixelRatio: return 1;
    // The same ratio of 1, in the fixed-point form Qt uses for fractional ratios.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

} // namespace orv

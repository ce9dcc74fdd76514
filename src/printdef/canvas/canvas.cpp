/*
 * Draws shapes and text on a QPainter in the terms of the Windows GDI: logical fonts, pens and
 * brushes, raster operations and pitch arrays. The Use methods only store attributes; a shape
 * hands them to the painter through preparePath, and the font is loaded when text is first
 * measured or drawn. Widths go from GetFontWidth through a per-text cache to DeviceCharWidth,
 * which asks the font file and keeps its own table. The transform is held here as well as in the
 * painter, so it has to be changed through SetTransform or TransformRestore, which also drop what
 * was cached for the old one.
 */
#include "printdef/canvas/canvas.h"

#include <QRegularExpression>

#include "printdef/canvas/scaler.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace orv::afi2 {

namespace {

// In the font's design units; a value times em size / unitsPerEm gives the size in logical units.
struct FaceMetrics {
    int unitsPerEm = 2048;
    int winAscent = 0, winDescent = 0, typoAscent = 0, avgCharWidth = 0;
};

// Font tables are big-endian. Neither reader checks the offset, so the caller has to test the
// table's size first.
int16_t i16(const QByteArray& t, int off) { return qFromBigEndian<qint16>(t.constData() + off); }
uint16_t u16(const QByteArray& t, int off) { return qFromBigEndian<quint16>(t.constData() + off); }

FaceMetrics metricsOf(const QRawFont& raw)
{
    FaceMetrics m;
    const QByteArray head = raw.fontTable("head");
    // The field at offset 18 takes two bytes, hence 20. The floor of 16 keeps a damaged font from
    // causing a division by zero later.
    if (head.size() >= 20)
        m.unitsPerEm = std::max<int>(16, u16(head, 18));
    const QByteArray os2 = raw.fontTable("OS/2");
    // 78 bytes just cover the last field read, two bytes at offset 76. A shorter or absent table
    // gives estimates instead: for 2048 units an ascent of 1843, a descent of 409 and an average
    // width of 1024.
    if (os2.size() >= 78) {
        m.avgCharWidth = i16(os2, 2);
        m.typoAscent = i16(os2, 68);
        m.winAscent = u16(os2, 74);
        m.winDescent = u16(os2, 76);
    } else {
        m.winAscent = m.typoAscent = m.unitsPerEm * 9 / 10;
        m.winDescent = m.unitsPerEm / 5;
        m.avgCharWidth = m.unitsPerEm / 2;
    }
    return m;
}

// One loaded face per file, and one font per face and size: making a
// font of a new size is dear, and a page uses a handful of sizes. Kept per
// thread, as painting threads share nothing.
const QRawFont& baseFace(const QString& file)
{
    // The returned reference points into this hash and may go stale when another file is inserted,
    // so callers use it at once. The size of 100 is only a start, as sizedFace sets the one
    // wanted.
    thread_local QHash<QString, QRawFont> faces;
    auto it = faces.find(file);
    if (it == faces.end())
        it = faces.insert(file, QRawFont(file, 100));
    return *it;
}

QRawFont sizedFace(const QRawFont& base, const QString& file, qreal pixelSize)
{
    thread_local QHash<QPair<QString, qint64>, QRawFont> sized;
    // Sizes are told apart in steps of 1/64 pixel: 12 and 12.005 both give 768 and share the font
    // made first.
    const QPair<QString, qint64> key{file, qRound64(pixelSize * 64)};
    auto it = sized.find(key);
    if (it == sized.end()) {
        // Bounds the cache for documents with very many sizes. Fonts are returned by value, so
        // those in use survive the clearing.
        if (sized.size() > 256)
            sized.clear();
        QRawFont f = base;
        f.setPixelSize(pixelSize);
        it = sized.insert(key, f);
    }
    return *it;
}

bool isWordGap(QChar c)
{
    const auto b = static_cast<unsigned char>(c.unicode() & 0xFF);
    return b == ' ' || b == ',' || b == '.' || b == ':' || b == ';';
}

QPolygon toPolygon(const TPoints& pts) { return QPolygon(QList<QPoint>(pts.begin(), pts.end())); }

Qt::PenStyle qtPenStyle(uint32_t s)
{
    // Only the low four bits select the style; higher ones, such as the geometric bit UseExtLogPen
    // tests, must not disturb the choice. An unlisted style draws solid.
    switch (s & 0xF) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QColor colorOf(QRgb c) { return QColor::fromRgb(c); }

} // namespace

QString MappedFontFile(const QString& faceName, bool bold, bool italic)
{
    // The name is matched by parts and without regard to case, and a name that matches nothing
    // gets the Sans family. "Courier New" in bold gives LiberationMono-Bold.ttf.
    const QString f = faceName.toLower();
    QString family = QStringLiteral("Sans");
    if (f.contains(u"courier") || f.contains(u"mono"))
        family = QStringLiteral("Mono");
    else if (f.contains(u"times") || f.contains(u"serif"))
        family = QStringLiteral("Serif");
    QString style = bold ? (italic ? QStringLiteral("BoldItalic") : QStringLiteral("Bold"))
                         : (italic ? QStringLiteral("Italic") : QStringLiteral("Regular"));
    return QStringLiteral("/usr/share/fonts/truetype/liberation2/Liberation%1-%2.ttf").arg(family, style);
}

namespace {

// A face read from its file cannot be embedded in a PDF or sent to a
// printer as text (it has no file of its own there): the same installed
// font through the font database can, with the same glyphs.
QRawFont printableFace(const QRawFont& f)
{
    thread_local QHash<QString, QRawFont> faces;
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(f.familyName())
                            .arg(int(f.weight()))
                            .arg(int(f.style()))
                            .arg(f.pixelSize());
    auto it = faces.find(key);
    if (it == faces.end()) {
        QFont font(f.familyName());
        font.setWeight(QFont::Weight(f.weight()));
        font.setStyle(f.style());
        // QFont takes whole pixels only, so the true size, which may be fractional, is set on the
        // raw font below.
        font.setPixelSize(1);
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont r = QRawFont::fromFont(font);
        // The font database may answer with a substitute family, whose glyph indexes would stand
        // for other characters. The file's own face is kept then.
        if (r.isValid() && r.familyName() == f.familyName())
            r.setPixelSize(f.pixelSize());
        else
            r = f;
        it = faces.insert(key, r);
    }
    return it.value();
}

bool pagedDevice(const QPainter* p)
{
    const QPaintEngine* e = p ? p->paintEngine() : nullptr;
    return e && e->type() == QPaintEngine::Pdf;
}

} // namespace

TAFI2CustomCanvas::TAFI2CustomCanvas(QPainter* painter, int dpiX, int dpiY)
{
    SetPainter(painter, dpiX, dpiY);
}

void TAFI2CustomCanvas::SetPainter(QPainter* painter, int dpiX, int dpiY)
{
    // A resolution that is not positive is taken from the painter's device, or is 96 without one.
    // The new painter gets no transform here, only at the next SetTransform or TransformRestore.
    FPainter = painter;
    FDpiX = dpiX > 0 ? dpiX : (painter && painter->device() ? painter->device()->logicalDpiX() : 96);
    FDpiY = dpiY > 0 ? dpiY : (painter && painter->device() ? painter->device()->logicalDpiY() : 96);
}

// --- transform -------------------------------------------------------------------

bool TAFI2CustomCanvas::SetTransform(TScaleXY scale, int rotateAngle, QPoint dxy)
{
    // The angle is in tenths of a degree and turns counterclockwise on a canvas whose y grows
    // downwards. 900 becomes 2700, that is 270 degrees, which takes the point (1, 0) to (0, -1),
    // straight up.
    const int b = rotateAngle == 0 ? 0 : 3600 - (rotateAngle % 3600);
    const double t = b * std::numbers::pi / 1800.0;
    QTransform rot(std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 0, 0);
    QTransform result = rot;
    // With scaleX 0 only the rotation is applied, without scaling or offset. A zero denominator
    // from the scaler counts as factor 1.
    if (scale.scaleX != 0) {
        const TAFI2Scaler s(scale.scaleX, scale.scaleY, FDpiX, FDpiY);
        const double sx = s.DenominatorX() ? double(s.NumeratorX()) / s.DenominatorX() : 1;
        const double sy = s.DenominatorY() ? double(s.NumeratorY()) / s.DenominatorY() : 1;
        const QTransform sc(sx, 0, 0, sy, 0, 0);
        // Qt multiplies points from the left, so the rotation acts first and the scaling then
        // follows the device's axes.
        result = rot * sc;
        // The offset is put in after the multiplication, so it stays in device pixels and is
        // neither rotated nor scaled.
        result = QTransform(result.m11(), result.m12(), result.m21(), result.m22(), dxy.x(), dxy.y());
    }
    FLastScale = scale;
    FLastRotate = rotateAngle;
    FLastDXY = dxy;
    applyTransform(result);
    return true;
}

void TAFI2CustomCanvas::applyTransform(const QTransform& t)
{
    // Cached metrics and the device-size font belong to the old transform; keeping FDeviceRaw
    // would draw later text at the old scale. The matrix is kept even without a painter, so LPToDP
    // still works.
    ClearFontsInfo();
    FDeviceRaw.reset();
    FWT = t;
    FWTSet = true;
    if (FPainter)
        FPainter->setWorldTransform(t);
}

void TAFI2CustomCanvas::TransformStore()
{
    // When no transform was set through this class, the painter's own is saved, so that the
    // matching restore brings it back.
    QTransform cur = FWT;
    if (!FWTSet && FPainter)
        cur = FPainter->worldTransform();
    FStored.push_back({cur, FWTSet, FLastDXY, FLastRotate, FLastScale});
}

void TAFI2CustomCanvas::TransformRestore()
{
    // A restore without a matching store changes nothing.
    if (FStored.empty())
        return;
    const Stored s = FStored.back();
    FStored.pop_back();
    applyTransform(s.t);
    // applyTransform has just set the flag to true, so the saved value must be put back after it.
    FWTSet = s.set;
    FLastDXY = s.dxy;
    FLastRotate = s.rotate;
    FLastScale = s.scale;
}

QRect TAFI2CustomCanvas::LPToDP(const QRect& r) const { return FWT.mapRect(r); }

// --- attributes --------------------------------------------------------------------

void TAFI2CustomCanvas::UseLogFont(const TLogFont& font)
{
    // Nothing is loaded yet; rawFont does that on first use. What was derived from the old font
    // must go here, including FFontAdvances, which points at the width table of the old face, size
    // and factor.
    FFont = font;
    FRaw.reset();
    FFontAdvances = nullptr;
    FDeviceRaw.reset();
    FHFactorKnown = false;
    ClearFontsInfo();
}

void TAFI2CustomCanvas::UseLogBrush(const TLogBrush& brush)
{
    // Hatched brushes all get the same diagonal cross pattern.
    if (brush.lbStyle == BS_NULL)
        FBrush = Qt::NoBrush;
    else if (brush.lbStyle == BS_HATCHED)
        FBrush = QBrush(colorOf(brush.lbColor), Qt::DiagCrossPattern);
    else
        FBrush = QBrush(colorOf(brush.lbColor));
}

void TAFI2CustomCanvas::UseLogPen(const TLogPen& pen)
{
    FPen = QPen(colorOf(pen.lopnColor), std::max(0, pen.lopnWidth), qtPenStyle(pen.lopnStyle));
    // A cosmetic pen ignores the world transform, so widths 0 and 1 stay a hairline at whatever
    // scale is set.
    FPen.setCosmetic(pen.lopnWidth <= 1);
}

void TAFI2CustomCanvas::UseExtLogPen(const TExtLogPen& pen)
{
    FPen = QPen(colorOf(pen.elpColor), pen.elpWidth, qtPenStyle(pen.elpPenStyle));
    FPen.setCosmetic((pen.elpPenStyle & 0x10000) == 0); // not geometric
}

void TAFI2CustomCanvas::UseROP(int rop) { FRop = rop; }
void TAFI2CustomCanvas::UseTextColor(QRgb color) { FTextColor = colorOf(color); }

void TAFI2CustomCanvas::preparePath()
{
    // Done anew before a shape because TextOut leaves its own pen and composition mode in the
    // painter. Callers have already checked that FPainter is set.
    FPainter->setPen(FPen);
    FPainter->setBrush(FBrush);
    // Pen AND NOT screen, drawn twice, tints what lies below with the
    // brush colour without hiding it.
    FPainter->setCompositionMode(FRop == R2_XORPEN || FRop == R2_NOT ? QPainter::RasterOp_SourceXorDestination
                                 : FRop == R2_MASKPENNOT             ? QPainter::RasterOp_SourceAndNotDestination
                                                                     : QPainter::CompositionMode_SourceOver);
}

// --- shapes --------------------------------------------------------------------------

void TAFI2CustomCanvas::Rectangle(const TPoints& pts)
{
    if (!FPainter || pts.size() < 2)
        return;
    preparePath();
    // The second point lies just outside the figure, while QRect's corner is inclusive: (0, 0) and
    // (10, 10) give a rectangle 10 wide and 10 high. Ellipse and RoundRect do the same.
    FPainter->drawRect(QRect(pts[0], pts[1] - QPoint(1, 1)));
}

void TAFI2CustomCanvas::Ellipse(const TPoints& pts)
{
    if (!FPainter || pts.size() < 2)
        return;
    preparePath();
    FPainter->drawEllipse(QRect(pts[0], pts[1] - QPoint(1, 1)));
}

void TAFI2CustomCanvas::RoundRect(const TPoints& pts, QPoint radius)
{
    if (!FPainter || pts.size() < 2)
        return;
    preparePath();
    // radius holds the full width and height of the corner ellipse, Qt wants half of them: 20
    // becomes 10.
    FPainter->drawRoundedRect(QRect(pts[0], pts[1] - QPoint(1, 1)), radius.x() / 2.0, radius.y() / 2.0);
}

void TAFI2CustomCanvas::Polygon(const TPoints& pts)
{
    if (!FPainter || pts.isEmpty())
        return;
    preparePath();
    FPainter->drawPolygon(toPolygon(pts), Qt::OddEvenFill);
}

void TAFI2CustomCanvas::PolyLine(const TPoints& pts)
{
    if (!FPainter || pts.isEmpty())
        return;
    preparePath();
    FPainter->drawPolyline(toPolygon(pts));
}

void TAFI2CustomCanvas::PolyPolygon(const TPoints& pts, const std::vector<int>& counts)
{
    if (!FPainter)
        return;
    preparePath();
    // The figures share one path so that the odd-even rule works across them and an inner outline
    // cuts a hole in the outer one.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    qsizetype at = 0;
    for (int n : counts) {
        // A count that is not positive or runs past the points ends the list, and the figures
        // before it are still drawn. Seven points with counts 3 and 5 give one triangle.
        if (n <= 0 || at + n > pts.size())
            break;
        path.addPolygon(QPolygonF(toPolygon(pts.mid(at, n))));
        path.closeSubpath();
        at += n;
    }
    FPainter->drawPath(path);
}

void TAFI2CustomCanvas::PolyBezier(const TPoints& pts, bool fill)
{
    if (!FPainter || pts.isEmpty())
        return;
    preparePath();
    QPainterPath path(pts[0]);
    // After the start point a curve takes three points, two controls and an end. An incomplete
    // group is dropped: of six points the last two are not used.
    for (qsizetype i = 1; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    if (fill) {
        FPainter->fillPath(path, FBrush);
        FPainter->strokePath(path, FPen);
    } else {
        FPainter->strokePath(path, FPen);
    }
}

void TAFI2CustomCanvas::StretchDraw(const TPoints& pts, const QImage& image)
{
    if (!FPainter || pts.size() < 3)
        return;
    // The first and third points are taken as opposite corners; the second is not read.
    FPainter->drawImage(QRect(pts[0], pts[2]), image);
}

// --- text ------------------------------------------------------------------------------

const QRawFont& TAFI2CustomCanvas::rawFont()
{
    // Loads the face once per UseLogFont and derives the cell measures from it. Methods that read
    // FCellAscent, FCellHeight, FTypoAscent or FAvgWidth must call this first.
    if (!FRaw) {
        FFaceFile = MappedFontFile(FFont.lfFaceName, FFont.lfWeight >= 600, FFont.lfItalic);
        const QRawFont& base = baseFace(FFaceFile);
        const FaceMetrics m = metricsOf(base);
        // A positive lfHeight is the height of the whole cell, ascent plus descent, so the em
        // comes out smaller: 100 with 2048 units and a cell of 2252 gives about 90.9. A negative
        // one is the em itself, so -16 gives 16.
        qreal em = 0;
        if (FFont.lfHeight > 0)
            em = qreal(FFont.lfHeight) * m.unitsPerEm / std::max(1, m.winAscent + m.winDescent);
        else if (FFont.lfHeight < 0)
            em = -FFont.lfHeight;
        else
            em = 1200; // the device's default of about 12 points
        em = std::max<qreal>(em, 1);
        FRaw = sizedFace(base, FFaceFile, em);
        FCellAscent = em * m.winAscent / m.unitsPerEm;
        FCellHeight = em * (m.winAscent + m.winDescent) / m.unitsPerEm;
        FTypoAscent = em * m.typoAscent / m.unitsPerEm;
        FAvgWidth = em * m.avgCharWidth / m.unitsPerEm;
    }
    return *FRaw;
}

qreal TAFI2CustomCanvas::horizontalFactor()
{
    // How far lfWidth stretches or narrows the glyphs against the face's average width: 30 asked
    // for where 40 is natural gives 0.75. Without a positive lfWidth the factor is 1.
    if (!FHFactorKnown) {
        FHFactor = 1;
        if (FFont.lfWidth > 0) {
            rawFont();
            const qreal natural = FAvgWidth;
            if (natural > 0)
                FHFactor = FFont.lfWidth / natural;
        }
        FHFactorKnown = true;
    }
    return FHFactor;
}

int TAFI2CustomCanvas::AverageCharWidth()
{
    // The average does not depend on lfWidth: only the face and height count.
    rawFont();
    return std::max(1, static_cast<int>(std::lround(FAvgWidth)));
}

int TAFI2CustomCanvas::CellAscent()
{
    rawFont();
    return static_cast<int>(std::lround(FCellAscent));
}

int TAFI2CustomCanvas::AscentCorrection()
{
    rawFont();
    // Both ascents are rounded before subtracting, so the result agrees with CellAscent: 10.6 and
    // 8.4 give 11 - 8 = 3, not 2.
    return CellAscent() - static_cast<int>(std::lround(FTypoAscent));
}

int TAFI2CustomCanvas::DeviceCharWidth(char16_t code)
{
    const QRawFont& f = rawFont();
    const qreal k = horizontalFactor();
    // Widths are kept by face file, size and horizontal factor, so going back to an earlier font
    // finds its table filled. The table is looked up once per font and then reached through the
    // pointer.
    if (!FFontAdvances)
        FFontAdvances = &FAdvances[{FFaceFile, f.pixelSize(), k}];
    if (const auto it = FFontAdvances->constFind(code); it != FFontAdvances->cend())
        return *it;
    const QList<quint32> g = f.glyphIndexesForString(QString(QChar(code)));
    int w = 0;
    if (!g.isEmpty()) {
        const QList<QPointF> adv = f.advancesForGlyphIndexes(g, QRawFont::UseDesignMetrics);
        w = static_cast<int>(std::lround(adv.value(0).x() * k));
    }
    FFontAdvances->insert(code, w);
    return w;
}

TABC TAFI2CustomCanvas::DeviceCharABC(char16_t code)
{
    const int w = DeviceCharWidth(code);
    const QRawFont& f = rawFont();
    const QList<quint32> g = f.glyphIndexesForString(QString(QChar(code)));
    // A character without an outline, such as a space, keeps this: its whole width as the B part.
    TABC abc{0, w, 0};
    if (!g.isEmpty()) {
        const QRectF box = f.boundingRect(g[0]);
        if (!box.isEmpty()) {
            const qreal k = horizontalFactor();
            abc.abcA = static_cast<int>(std::lround(box.left() * k));
            abc.abcB = static_cast<int>(std::lround(box.width() * k));
            // C is the remainder, so the three parts add up to the character width whatever the
            // rounding did. Width 12 with a box starting at 1 and 9 wide gives 1, 9 and 2.
            abc.abcC = w - abc.abcA - abc.abcB;
        }
    }
    return abc;
}

QSize TAFI2CustomCanvas::TextExtent(const QString& text)
{
    // Adds up rounded character widths, the same ones CalcAddPitch writes. The whole text is
    // passed along so that the cache is filled for it in one go.
    int w = 0;
    for (QChar c : text)
        w += GetFontWidth(c, text);
    // An empty text never enters the loop, so the font may not be loaded yet when its height is
    // read.
    rawFont();
    return {w, static_cast<int>(std::lround(FCellHeight))};
}

QSize TAFI2CustomCanvas::TextExtent(const QString& text, const TIntegerDynArray& pitch)
{
    QSize s = TextExtent(text);
    // A given pitch array replaces the measured width by its sum, whatever the number of
    // characters; the height stays.
    if (!pitch.empty()) {
        int w = 0;
        for (int p : pitch)
            w += p;
        s.setWidth(w);
    }
    return s;
}

int TAFI2CustomCanvas::DrawText(const QString& text, QRect& rect, uint32_t format)
{
    // CR LF comes first in the pattern so that it counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = (format & DT_SINGLELINE) ? QStringList{QString(text).remove(u'\r').remove(u'\n')}
                                                       : text.split(breaks);
    int widest = 0, lineHeight = 0;
    std::vector<int> widths;
    for (const QString& l : lines) {
        // An empty line is measured as a space to get its height, but counts as zero wide.
        const QSize e = TextExtent(l.isEmpty() ? QStringLiteral(" ") : l);
        widths.push_back(l.isEmpty() ? 0 : e.width());
        widest = std::max(widest, widths.back());
        lineHeight = std::max(lineHeight, e.height());
    }
    const int height = lineHeight * static_cast<int>(lines.size());
    // Only measures: the rectangle keeps its top-left corner, takes the size of the text, and
    // nothing is drawn.
    if (format & DT_CALCRECT) {
        rect.setWidth(widest);
        rect.setHeight(height);
        return height;
    }
    int y = rect.top();
    // Vertical alignment applies to single-line text only. With top 10, height 40 and a text 20
    // high, DT_VCENTER gives y = 10 + 10 = 20.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            y = rect.top() + rect.height() - height;
        else if (format & DT_VCENTER)
            y = rect.top() + (rect.height() - height) / 2;
    }
    for (qsizetype i = 0; i < lines.size(); ++i, y += lineHeight) {
        const int w = widths[static_cast<size_t>(i)];
        int x = rect.left();
        if (format & DT_CENTER)
            x = rect.left() + (rect.width() - w) / 2;
        else if (format & DT_RIGHT)
            x = rect.left() + rect.width() - w;
        if (!lines[i].isEmpty())
            TextOut(x, y, lines[i], {});
    }
    return height;
}

void TAFI2CustomCanvas::TextOut(int x, int y, const QString& text, const TIntegerDynArray& pitch)
{
    if (!FPainter || text.isEmpty())
        return;
    const QRawFont& f = rawFont();
    const QList<quint32> glyphs = f.glyphIndexesForString(text);
    if (glyphs.isEmpty())
        return;
    const qreal k = horizontalFactor();
    QList<QPointF> pos;
    pos.reserve(glyphs.size());
    if (!pitch.empty()) {
        qreal at = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // The run is later drawn scaled by k, so the distances are divided by it here to come
            // out as given: a pitch of 30 at factor 0.75 is stored as 40.
            pos << QPointF(at / k, 0);
            at += i < static_cast<qsizetype>(pitch.size()) ? pitch[static_cast<size_t>(i)] : 0;
        }
    } else {
        const QList<QPointF> adv = f.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        qreal at = 0;
        for (const QPointF& a : adv) {
            pos << QPointF(at, 0);
            at += a.x();
        }
    }
    QGlyphRun run;
    run.setRawFont(f);
    run.setGlyphIndexes(glyphs);
    run.setPositions(pos);
    run.setUnderline(FFont.lfUnderline);
    run.setStrikeOut(FFont.lfStrikeOut);
    FPainter->setPen(FTextColor);
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // y is the top of the character cell, while glyph runs are placed by their baseline.
    const int ascent = CellAscent();
    if (pagedDevice(FPainter))
        run.setRawFont(printableFace(f));
    // Needs an unstretched, level text and a positive scale equal in both directions, without
    // rotation.
    if (k == 1 && FFont.lfEscapement % 3600 == 0 && FWT.type() <= QTransform::TxScale && FWT.m11() == FWT.m22() &&
        FWT.m11() > 0) {
        // A plain scaling: glyphs rendered at their device size, which the
        // painter caches, rather than scaled outlines.
        const qreal s = FWT.m11();
        if (!FDeviceRaw)
            FDeviceRaw = sizedFace(f, FFaceFile, f.pixelSize() * s);
        // The painter's transform is switched off for this draw, so the positions must carry the
        // scale themselves. At scale 2 a 12 pixel font becomes 24 and a glyph at 10 moves to 20;
        // FWT maps the starting point.
        for (QPointF& p : pos)
            p *= s;
        run.setRawFont(*FDeviceRaw);
        run.setPositions(pos);
        const QTransform saved = FPainter->worldTransform();
        FPainter->setWorldTransform(QTransform());
        // The run now holds the device-size font, so the printable face has to be found again for
        // that size.
        if (pagedDevice(FPainter))
            run.setRawFont(printableFace(run.rawFont()));
        FPainter->drawGlyphRun(FWT.map(QPointF(x, y + ascent)), run);
        FPainter->setWorldTransform(saved);
        return;
    }
    if (k != 1 || FFont.lfEscapement % 3600 != 0) {
        FPainter->save();
        // Qt applies the last step added first: glyphs are stretched by k, turned about (x, y),
        // moved there, and then pass through FWT. lfEscapement counts tenths of a degree
        // counterclockwise while rotate turns clockwise, hence the minus sign.
        QTransform t = FWT;
        t.translate(x, y);
        if (FFont.lfEscapement % 3600 != 0)
            t.rotate(-FFont.lfEscapement / 10.0);
        t.scale(k, 1);
        FPainter->setWorldTransform(t);
        FPainter->drawGlyphRun(QPointF(0, ascent), run);
        FPainter->restore();
        return;
    }
    // Reached when FWT rotates, mirrors or scales unevenly; the painter's world transform does the
    // work.
    FPainter->drawGlyphRun(QPointF(x, y + ascent), run);
}

// --- caches ----------------------------------------------------------------------------

// One device query per distinct text for the codes below 256 it spans;
// other characters are asked one by one and kept.
template <class T, class Ask>
T TAFI2CustomCanvas::cachedMetric(WidthCache& c, std::vector<T> WidthCache::*range, QHash<char16_t, T> WidthCache::*more,
                                  QChar ch, const QString& analyzeText, Ask ask)
{
    // A new text refills the range, while an empty one leaves it as it is and only looks up ch.
    if (!analyzeText.isEmpty() && analyzeText != c.lastText) {
        c.lastText = analyzeText;
        char16_t lo = 0xFFFF, hi = 0;
        for (QChar x : analyzeText)
            if (x.unicode() < 256) {
                lo = std::min<char16_t>(lo, x.unicode());
                hi = std::max<char16_t>(hi, x.unicode());
            }
        (c.*range).clear();
        // Without a character below 256, lo stays above hi and the range stays empty. Otherwise
        // all codes between them are asked, also those not in the text: "AZ" loads 26 values.
        if (hi >= lo) {
            c.first = lo;
            c.last = hi;
            ++FDeviceQueries;
            for (char16_t k = lo; k <= hi; ++k)
                (c.*range).push_back(ask(k));
        } else {
            c.first = c.last = 0;
        }
    }
    const char16_t code = ch.unicode();
    if (!(c.*range).empty() && code >= c.first && code <= c.last)
        return (c.*range)[code - c.first];
    auto it = (c.*more).find(code);
    if (it != (c.*more).end())
        return *it;
    ++FDeviceQueries;
    const T v = ask(code);
    (c.*more).insert(code, v);
    return v;
}

int TAFI2CustomCanvas::GetFontWidth(QChar ch, const QString& analyzeText)
{
    return cachedMetric(FWidths, &WidthCache::widths, &WidthCache::moreWidths, ch, analyzeText,
                        [this](char16_t k) { return DeviceCharWidth(k); });
}

TABC TAFI2CustomCanvas::GetABC(QChar ch, const QString& analyzeText)
{
    return cachedMetric(FABCs, &WidthCache::abcs, &WidthCache::moreAbcs, ch, analyzeText,
                        [this](char16_t k) { return DeviceCharABC(k); });
}

void TAFI2CustomCanvas::ClearFontsInfo()
{
    // The tables in FAdvances stay, so refilling after a change of transform does not measure the
    // glyphs again.
    FWidths = {};
    FABCs = {};
}

bool TAFI2CustomCanvas::CalcAddPitch(const QString& text, int presentWidth, int wantedWidth,
                                     TIntegerDynArray& pitch, bool onlyWordGaps)
{
    if (text.isEmpty())
        return true;
    // The caller sizes pitch, and H is its last index. An array of none or one element is refused
    // with false.
    const int H = static_cast<int>(pitch.size()) - 1;
    if (H == 0) {
        pitch[0] = 0;
        return false;
    }
    if (H < 0)
        return false;
    const int L = static_cast<int>(text.size());
    // Starts from the natural widths; the difference is then spread over them.
    for (int i = 1; i <= L && i - 1 <= H; ++i)
        pitch[static_cast<size_t>(i - 1)] = GetFontWidth(text[i - 1], text);
    if (presentWidth == wantedWidth || H <= 1)
        return true;
    int diff = wantedWidth - presentWidth;
    auto at = [&](int i) -> int& { return pitch[static_cast<size_t>(i)]; };
    if (!onlyWordGaps) {
        // Elements 0 to H - 2 first take equal shares. Five characters, six elements and 10 units
        // to add give H = 5 and d = 2 for four elements, which leaves 2.
        if (std::abs(diff) > H - 1) {
            const int d = diff / (H - 1);
            for (int i = 0; i <= H - 2; ++i)
                at(i) += d;
            diff -= (H - 1) * d;
        }
        const int unit = diff < 0 ? -1 : 1;
        int s = L;
        for (int r = std::abs(diff); r >= 1; --r) {
            // Spreads the remainder evenly instead of piling it up at the start. In that example s
            // = 5 and r = 2 give index 0, then s = 4 and r = 1 give index 2, so the four elements
            // gain 3, 2, 3 and 2.
            const int idx = (H - 1) - s + s / (r + 1);
            if (idx >= 0 && idx <= H)
                at(idx) += unit;
            s = (H - 1) - idx;
        }
        return true;
    }
    int count = 0;
    for (QChar c : text)
        if (isWordGap(c))
            ++count;
    // With no gap to widen, the natural widths stand and the result is still true.
    if (count == 0)
        return true;
    if (std::abs(diff) > count - 1) {
        // Seven units over three gaps give d = 2. The difference drops only for a gap really
        // changed, so the 1 left goes on to the loop below.
        const int d = diff / count;
        // Element i follows character i + 1 (counted from 1).
        for (int i = 0; i <= H - 2 && i < L; ++i)
            if (isWordGap(text[i])) {
                at(i) += d;
                diff -= d;
            }
    }
    const int unit = diff < 0 ? -1 : 1;
    // Hands out what is left one unit per gap from the start of the text, making the three gaps 3,
    // 2 and 2.
    for (int i = 0; i < L && diff != 0 && i <= H; ++i)
        if (isWordGap(text[i])) {
            at(i) += unit;
            diff -= unit;
        }
    return true;
}

bool TAFI2CustomCanvas::CalcAddPitch(const QString& text, int wantedWidth, TIntegerDynArray& pitch,
                                     bool onlyWordGaps)
{
    if (text.isEmpty())
        return true;
    return CalcAddPitch(text, TextWidth(text), wantedWidth, pitch, onlyWordGaps);
}

} // namespace orv::afi2

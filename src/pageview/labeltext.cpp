#include "pageview/labeltext.h"

#include "foundation/text/textutils.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QGlyphRun>
#include <QRawFont>
#include <QStaticText>

#include <algorithm>
#include <climits>
#include <cmath>

namespace orv {

namespace {

// Texts of the definitions break lines with CR LF.
QString qtLines(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

Qt::Alignment alignmentOf(int flags) {
    Qt::Alignment a = Qt::AlignLeft;
    if (flags & DT_CENTER)
        a = Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        a = Qt::AlignRight;
    if (flags & DT_VCENTER)
        a |= Qt::AlignVCenter;
    else if (flags & DT_BOTTOM)
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignTop;
    return a;
}

int roundInt(double v) {
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::nearbyint(v), double(INT_MIN / 2), double(INT_MAX / 2)));
}

constexpr int kMaxFontPixels = 4000;
constexpr int kMinSpreadPercent = 85; // a damaged definition must not ask for a huge font

} // namespace

QString SubstituteFontFamily(const QString& faceName) {
    const QString f = faceName.trimmed().toLower();
    if (f.isEmpty() || f.startsWith(QLatin1String("arial")) || f == QLatin1String("verdana") ||
        f == QLatin1String("tahoma") || f.startsWith(QLatin1String("ms sans")) || f == QLatin1String("helvetica"))
        return QStringLiteral("Liberation Sans");
    if (f.startsWith(QLatin1String("courier")))
        return QStringLiteral("Liberation Mono");
    if (f.startsWith(QLatin1String("times")))
        return QStringLiteral("Liberation Serif");
    return faceName;
}

namespace {

// A font as resolved for drawing, kept per description: resolving it
// (face, em size from the cell height, metrics) costs more than drawing a
// short text, and a page asks for the same few fonts on every paint.
struct ResolvedFont {
    QFont font;
    double aveNatural = 0;
    int cellHeight = 0;
    double ascent = 0;
    QString key; // names the font in the text-layout cache
};

constexpr qsizetype kMaxCachedFonts = 1024;
constexpr qsizetype kMaxCachedTexts = 8192;

QString fontKey(const TLogFont& f) {
    return f.FaceName + u'\x1f' + QString::number(f.Height) + u'\x1f' + QString::number(f.Weight) + u'\x1f' +
           (f.Italic ? u'i' : u'n');
}

// What the resolved font depends on; looked up without making the text of
// fontKey, which a label asks for several times at each paint.
struct FontId {
    QString face;
    int height = 0;
    int weight = 0;
    bool italic = false;
    bool operator==(const FontId&) const = default;
};

size_t qHash(const FontId& k, size_t seed = 0) { return qHashMulti(seed, k.face, k.height, k.weight, k.italic); }

QHash<FontId, ResolvedFont>& resolvedFonts() {
    thread_local QHash<FontId, ResolvedFont> cache;
    return cache;
}

// Glyphs of a text in a font drawn character by character: the raw font
// and the glyph of each character, by font, smoothing and text. Empty
// glyphs when some character is not in the font (it is drawn as text then,
// so the platform can take it from another font).
struct CachedGlyphs {
    QRawFont raw;
    QVector<quint32> glyphs;
};

QHash<QString, CachedGlyphs>& glyphTexts() {
    thread_local QHash<QString, CachedGlyphs> cache;
    return cache;
}

// Laid-out single lines, by font, smoothing and text.
QHash<QString, QStaticText>& laidOutTexts() {
    thread_local QHash<QString, QStaticText> cache;
    return cache;
}

// The advance of a text in a font before stretching, by font and text: a
// repaint measures every label again.
QHash<QString, double>& measuredTexts() {
    thread_local QHash<QString, double> cache;
    return cache;
}

// The cached entry of key, made by make() when missing; a full cache
// starts again rather than grow without end.
template <class T, class Make>
T& cached(QHash<QString, T>& cache, const QString& key, Make make) {
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() >= kMaxCachedTexts)
            cache.clear();
        it = cache.insert(key, make());
    }
    return *it;
}

ResolvedFont resolveFont(const TLogFont& f) {
    QFont q(SubstituteFontFamily(f.FaceName));
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setWeight(QFont::Weight(std::clamp(f.Weight <= 0 ? 400 : f.Weight, 100, 900)));
    q.setItalic(f.Italic);
    q.setKerning(false);
    // cell height to em size: the ratio of the face at a large size
    QFont probe = q;
    probe.setPixelSize(1000);
    const double cellPerEm = std::max(0.5, QFontMetricsF(probe).height() / 1000.0);
    int px;
    if (f.Height > 0)
        px = roundInt(f.Height / cellPerEm);
    else if (f.Height < 0)
        px = -f.Height;
    else
        px = 13;
    q.setPixelSize(std::clamp(px, 1, kMaxFontPixels));
    ResolvedFont r;
    r.font = q;
    const QFontMetricsF fm(q);
    r.aveNatural = fm.averageCharWidth();
    r.cellHeight = roundInt(fm.height());
    r.ascent = fm.ascent();
    return r;
}

} // namespace

void TLabelCanvas::SetFont(const TLogFont& f) {
    m_font = f;
    QHash<FontId, ResolvedFont>& cache = resolvedFonts();
    const FontId id{f.FaceName, f.Height, f.Weight, f.Italic};
    auto it = cache.constFind(id);
    if (it == cache.constEnd()) {
        if (cache.size() >= kMaxCachedFonts)
            cache.clear();
        ResolvedFont r = resolveFont(f);
        r.key = fontKey(f);
        it = cache.insert(id, r);
    }
    m_qfont = it->font;
    m_fontKey = it->key;
    m_aveNatural = it->aveNatural;
    m_cellHeight = it->cellHeight;
    m_ascent = it->ascent;
    m_stretch = f.Width > 0 && m_aveNatural > 0 ? std::min(100.0, f.Width / m_aveNatural) : 1.0;
}

int TLabelCanvas::TextWidth(const QString& text) const {
    const QString lines = qtLines(text);
    const double advance = cached(measuredTexts(), m_fontKey + u'\x1e' + lines,
                                  [&] { return QFontMetricsF(m_qfont).horizontalAdvance(lines); });
    return roundInt(advance * m_stretch);
}

int TLabelCanvas::CharWidth(QChar c) const {
    return roundInt(QFontMetricsF(m_qfont).horizontalAdvance(c) * m_stretch);
}

int TLabelCanvas::HeightOfA() const { return m_cellHeight; }

QSize TLabelCanvas::TextExtent(const QString& text, int flags, int rectWidth) const {
    const QFontMetricsF fm(m_qfont);
    const QString t = qtLines(text);
    int qflags = int(alignmentOf(flags) & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (flags & DT_WORDBREAK)
        qflags |= Qt::TextWordWrap;
    const double w = std::max(1.0, rectWidth / m_stretch);
    const QRectF r = fm.boundingRect(QRectF(0, 0, w, 1e6), qflags, t);
    return QSize(roundInt(r.width() * m_stretch), roundInt(r.height()));
}

// Saves the painter and sets the canvas's font, colour and smoothing on it;
// the caller restores it.
void TLabelCanvas::beginText(QPainter& p) const {
    p.save();
    QFont f = m_qfont;
    f.setStyleStrategy(Antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
    // Unhinted outlines lose thin strokes and the dots of "i" when drawn
    // in whole pixels; smoothed text is drawn from outlines of k times the
    // size and keeps its measure unhinted.
    if (!Antialiased)
        f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    p.setPen(Color);
    p.setRenderHint(QPainter::TextAntialiasing, Antialiased);
}

void TLabelCanvas::DrawText(const QString& text, QRect rect, int flags) const {
    if (!Painter)
        return;
    QPainter& p = *Painter;
    beginText(p);
    p.translate(rect.left(), rect.top());
    p.scale(m_stretch, 1.0);
    int qflags = int(alignmentOf(flags));
    if (flags & DT_WORDBREAK)
        qflags |= Qt::TextWordWrap;
    if (flags & DT_NOCLIP)
        qflags |= Qt::TextDontClip;
    else
        p.setClipRect(QRectF(0, 0, rect.width() / m_stretch, rect.height()), Qt::IntersectClip);
    const QRectF box(0, 0, rect.width() / m_stretch, rect.height());
    const QString lines = qtLines(text);
    if ((flags & DT_WORDBREAK) || lines.contains(u'\n')) {
        p.drawText(box, qflags, lines);
    } else {
        // one line laid out once and kept: a repaint only places it
        const QStaticText& st = laidOut(p, lines);
        const QSizeF size = st.size();
        double x = 0, y = 0;
        if (flags & DT_CENTER)
            x = (box.width() - size.width()) / 2;
        else if (flags & DT_RIGHT)
            x = box.width() - size.width();
        if (flags & DT_VCENTER)
            y = (box.height() - size.height()) / 2;
        else if (flags & DT_BOTTOM)
            y = box.height() - size.height();
        p.drawStaticText(QPointF(x, y), st);
    }
    p.restore();
}

const QStaticText& TLabelCanvas::laidOut(const QPainter& p, const QString& line) const {
    // Laid out for the painter's transform less its move, as drawing
    // compares it: a text laid out for another transform (a fitting's
    // stretch, the reduction of smoothed text) is laid out again there.
    const QTransform d = p.deviceTransform();
    const QTransform m(d.m11(), d.m12(), d.m13(), d.m21(), d.m22(), d.m23(), 0.0, 0.0, d.m33());
    QString key = m_fontKey;
    if (m.isIdentity()) {
        key += Antialiased ? u'a' : u'p';
    } else {
        // the transform's parts byte by byte, of a fixed length
        key += Antialiased ? u'A' : u'P';
        const double parts[] = {m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), m.m33()};
        key += QLatin1String(reinterpret_cast<const char*>(parts), qsizetype(sizeof parts));
    }
    key += line;
    return cached(laidOutTexts(), key, [&] {
        QStaticText st(line);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        st.prepare(m, p.font());
        return st;
    });
}

void TLabelCanvas::DrawTextWithAdvances(const QString& text, QPoint topLeft, const TPitchArray& advances) const {
    if (!Painter)
        return;
    QPainter& p = *Painter;
    beginText(p);
    const CachedGlyphs& g = cached(glyphTexts(), m_fontKey + (Antialiased ? u'a' : u'p') + text, [&] {
        CachedGlyphs made;
        made.raw = QRawFont::fromFont(p.font());
        if (made.raw.isValid()) {
            made.glyphs = made.raw.glyphIndexesForString(text);
            if (made.glyphs.size() != text.size() || made.glyphs.contains(0u))
                made.glyphs.clear();
        }
        return made;
    });
    // A metafile keeps characters, not a font's glyph numbers: on one the
    // letters go one by one at their advances.
    const bool recorded = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::User;
    const QVector<quint32>* glyphs = g.glyphs.isEmpty() || recorded ? nullptr : &g.glyphs;
    const QRawFont* raw = &g.raw;
    if (glyphs) {
        // one run of glyphs at the given advances; the stretch widens the
        // letters, not their places
        QVector<QPointF> positions(text.size());
        int x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            positions[i] = QPointF(x / m_stretch, 0);
            x += i < advances.size() ? advances[i] : CharWidth(text[i]);
        }
        QGlyphRun run;
        run.setRawFont(*raw);
        run.setGlyphIndexes(*glyphs);
        run.setPositions(positions);
        p.translate(topLeft.x(), topLeft.y() + m_ascent);
        p.scale(m_stretch, 1.0);
        p.drawGlyphRun(QPointF(0, 0), run);
        p.restore();
        return;
    }
    int x = topLeft.x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        p.save();
        p.translate(x, topLeft.y() + m_ascent);
        p.scale(m_stretch, 1.0);
        p.drawText(QPointF(0, 0), QString(text[i]));
        p.restore();
        x += i < advances.size() ? advances[i] : CharWidth(text[i]);
    }
    p.restore();
}

void TLabelCanvas::DrawCharCentred(QChar c, QRect cell) const {
    DrawText(QString(c), cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

void SetFontWeightEscapement(TLabelCanvas& canvas, int weight, int escapement) {
    if (weight == -1 && escapement == -1)
        return;
    TLogFont f = canvas.Font();
    if (weight != -1)
        f.Weight = weight;
    if (escapement != -1)
        f.Escapement = escapement;
    canvas.SetFont(f);
}

int TextWidthOf(const TLabelCanvas& canvas, const QString& text) { return canvas.TextWidth(text); }

void BuildPitchArray(const TLabelCanvas& canvas, const QString& text, int targetWidth, TPitchArray& pitches) {
    const int len = int(text.size());
    if (pitches.size() != len + 1)
        pitches.resize(len + 1);
    if (pitches.size() == 2) {
        pitches[0] = 0;
        return;
    }
    // the natural width as the sum of the whole-pixel advances, so that the
    // spread text ends exactly at the target
    int w = 0;
    for (int i = 0; i < len; ++i) {
        pitches[i] = canvas.CharWidth(text[i]);
        w += pitches[i];
    }
    pitches[len] = 0;
    const int gaps = len - 1;
    if (targetWidth == w || gaps <= 0)
        return;
    int d = targetWidth - w;
    if (gaps < std::abs(d)) {
        const int each = d / gaps;
        for (int i = 0; i < gaps; ++i)
            pitches[i] += each;
        d -= gaps * each;
    }
    const int sign = d < 0 ? -1 : 1;
    int rest = std::abs(d);
    int e = len;
    while (rest > 0) {
        const int step = e / (rest + 1);
        const int at = step + gaps - e;
        if (at >= 0 && at < len)
            pitches[at] += sign;
        --rest;
        e -= step;
    }
}

QSize MeasureLabelText(const TLabelCanvas& canvas, const QString& text, bool multiLine, int rectWidth) {
    if (multiLine)
        return canvas.TextExtent(text, DT_WORDBREAK, rectWidth);
    return QSize(canvas.TextWidth(text), canvas.TextExtent(text, 0, rectWidth).height());
}

void ScaleFontHeight(TLabelCanvas& canvas, QSize textSize, const QRect& rect) {
    TLogFont f = canvas.Font();
    f.Width = canvas.AveCharWidth();
    if (textSize.height() > 0)
        f.Height = std::max(1, roundInt(double(canvas.MetricHeight()) * rect.height() / textSize.height()));
    canvas.SetFont(f);
}

namespace {

// The measure the fitting below works with: the height of a single line is
// never asked for there, and laying the line out only for it was most of
// the cost of fitting a changed box.
QSize fittingSize(const TLabelCanvas& canvas, const QString& text, bool multiLine, int rectWidth) {
    return multiLine ? MeasureLabelText(canvas, text, true, rectWidth) : QSize(canvas.TextWidth(text), 0);
}

} // namespace

void FitFontToRect(TLabelCanvas& canvas, const QString& text, bool multiLine, QRect& rect, int flags,
                   int rightMargin, int leftMargin) {
    TLogFont f = canvas.Font();
    f.Width = std::max(1, canvas.AveCharWidth());
    canvas.SetFont(f);
    QSize size = fittingSize(canvas, text, multiLine, rect.width());
    if (multiLine && size.height() > rect.height() && size.height() > 0) {
        if (f.Height == 0)
            f.Height = canvas.MetricHeight();
        f.Height = std::max(1, roundInt(double(f.Height) * rect.height() / size.height()));
        canvas.SetFont(f);
        size = fittingSize(canvas, text, multiLine, rect.width());
    }
    if (size.width() > rect.width() && size.width() > 0) {
        f.Width = std::max(1, int(double(rect.width()) / size.width() * f.Width));
        canvas.SetFont(f);
        size = fittingSize(canvas, text, multiLine, rect.width());
    }
    if (size.width() > rect.width() && f.Width > 1 && size.width() > 0) {
        int w = int(double(rect.width()) / size.width() * f.Width);
        if (w == f.Width)
            --w;
        f.Width = std::max(1, w);
        canvas.SetFont(f);
        size = fittingSize(canvas, text, multiLine, rect.width());
    }
    const int s = rect.width() - size.width();
    if (s > 0) {
        if (flags & DT_RIGHT)
            rect.setRight(rect.right() - std::max(0, std::min(s - 1, rightMargin)));
        else if (!(flags & DT_CENTER))
            rect.setLeft(rect.left() + std::max(0, std::min(s - 1, leftMargin)));
    }
}

void PrepareLabelFont(TLabelCanvas& canvas, QString& text, bool& multiLine, TLogFont& logFont, int textWidth,
                      int flags, int rightMargin, int leftMargin, QRect& rect, bool squeeze, bool autoBreak) {
    if (!logFont.IsEmpty()) {
        canvas.SetFont(logFont);
        return;
    }
    QSize size = fittingSize(canvas, text, multiLine, rect.width());
    int t = textWidth != 0 ? textWidth : size.width();
    const int r = rect.width();
    if (autoBreak && r > 0 && r < t && t / r > 1) {
        // no more lines than characters, however narrow the box
        text = WrapToLines(text, std::min(t / r, int(text.size())));
        multiLine = true;
        size = fittingSize(canvas, text, multiLine, rect.width());
        t = size.width();
    }
    if (r < t) {
        const int g = r + leftMargin + rightMargin;
        const int h = g - t;
        if (flags & DT_RIGHT) {
            rect.setRight(rect.right() + (t < g && rightMargin > 0 ? h : rightMargin));
            rect.setLeft(rect.left() - leftMargin);
        } else {
            if ((flags & DT_CENTER) || t >= g || leftMargin <= 0)
                rect.setLeft(rect.left() - leftMargin);
            else
                rect.setLeft(rect.left() - h);
            rect.setRight(rect.right() + rightMargin);
        }
    }
    if (squeeze) {
        if (rect.width() < t) {
            FitFontToRect(canvas, text, multiLine, rect, flags, rightMargin, leftMargin);
        } else if (multiLine && rect.height() < size.height()) {
            ScaleFontHeight(canvas, size, rect);
            size = fittingSize(canvas, text, multiLine, rect.width());
            if (rect.width() < size.width())
                FitFontToRect(canvas, text, multiLine, rect, flags, rightMargin, leftMargin);
        }
    }
    logFont = canvas.Font();
    if (logFont.IsEmpty())
        logFont.Height = canvas.MetricHeight();
}

int EffectiveAliasLevel(const TLabelCanvas& canvas, int aaLevel) {
    if (aaLevel > 1 && canvas.HeightOfA() > 10)
        --aaLevel;
    return std::clamp(aaLevel, 0, 4);
}

namespace {

void fitAndDraw(TLabelCanvas& canvas, QRect rect, TLabelMemValues& mem, int rightMargin, int leftMargin,
                bool squeeze, bool autoAdjust, bool autoBreak, int flags) {
    QRect drawRect = rect;
    if (squeeze) {
        if (mem.RectEmpty())
            mem.Rect = rect;
        PrepareLabelFont(canvas, mem.Tx, mem.MultiLine, mem.LogFont, 0, flags, rightMargin, leftMargin, mem.Rect,
                         true, autoBreak);
        if (mem.MultiLine)
            flags |= DT_WORDBREAK;
        drawRect = mem.Rect;
    }
    // Spreading puts the characters on one line: a text of several lines
    // is drawn line by line instead.
    const bool oneLine = !mem.MultiLine && !mem.Tx.contains(u'\n') && !mem.Tx.contains(u'\r');
    // A rectangle much wider than the text is a box's whole cell, not the
    // text's measure: the text keeps its own advances there.
    const int natural = canvas.TextWidth(mem.Tx);
    const bool spread = natural >= drawRect.width() * kMinSpreadPercent / 100;
    if (autoAdjust && oneLine && spread) {
        if (mem.Arr.size() != mem.Tx.size() + 1)
            BuildPitchArray(canvas, mem.Tx, drawRect.width(), mem.Arr);
        canvas.DrawTextWithAdvances(mem.Tx, drawRect.topLeft(), mem.Arr);
    } else {
        mem.Arr.clear();
        canvas.DrawText(mem.Tx, drawRect, flags);
    }
}

} // namespace

void DrawLabelText(TLabelCanvas& canvas, const QString& text, QRect rect, TLabelMemValues& mem, int aaLevel,
                   int rightMargin, int leftMargin, bool squeeze, bool autoAdjust, bool autoBreak, bool multiLine,
                   int flags) {
    if (mem.Tx.isEmpty())
        mem.Tx = text;
    if (multiLine)
        mem.MultiLine = true;
    const int level = aaLevel > 0 ? EffectiveAliasLevel(canvas, aaLevel) : 0;
    if (level <= 0) {
        canvas.Antialiased = false;
        fitAndDraw(canvas, rect, mem, rightMargin, leftMargin, squeeze, autoAdjust, autoBreak, flags);
        return;
    }
    // Fitted at k times the size, so that line breaks and squeezing come
    // out as they do at that size; drawn reduced and anti-aliased.
    const int k = 1 << level;
    const QColor keep = canvas.Color;
    if (canvas.Color.rgb() == QColor(Qt::white).rgb())
        canvas.Color = QColor(254, 254, 254, canvas.Color.alpha());
    TLogFont scaled = canvas.Font();
    scaled.Height *= k;
    scaled.Width *= k;
    canvas.SetFont(scaled);
    const QRect big(rect.left() * k, rect.top() * k, rect.width() * k, rect.height() * k);
    canvas.Antialiased = true;
    if (canvas.Painter) {
        canvas.Painter->save();
        canvas.Painter->scale(1.0 / k, 1.0 / k);
    }
    fitAndDraw(canvas, big, mem, rightMargin * k, leftMargin * k, squeeze, autoAdjust, autoBreak, flags);
    if (canvas.Painter)
        canvas.Painter->restore();
    canvas.Color = keep;
}

} // namespace orv

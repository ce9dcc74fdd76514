/*
 * Replaces a real drawing surface in tests: each override for an attribute or a shape appends one
 * line of text to log, in the order of the calls, and tests compare that list with the lines they
 * expect. Text measuring is overridden as well, so layout code gives the same numbers on every
 * machine. The log is never cleared here, so a fresh canvas is needed for a separate result.
 */
#pragma once
// A canvas that logs what it is asked to draw and measures every character
// as ten units wide (space eight), so layouts can be checked by hand.
#include "printdef/canvas/canvas.h"

#include <QImage>
#include <QStringList>

namespace orv::afi2::test {

class TLoggingCanvas : public TAFI2CustomCanvas {
public:
    QStringList log;

    void UseLogFont(const TLogFont& f) override
    {
        // The font is passed on to the base class as well, unlike the brush, pen and colour, which
        // are just logged.
        TAFI2CustomCanvas::UseLogFont(f);
        log << QStringLiteral("font %1 %2").arg(f.lfFaceName).arg(f.lfHeight);
    }
    // Colours are written in hexadecimal without prefix or padding, so a zero brush reads "brush 0
    // 0".
    void UseLogBrush(const TLogBrush& b) override { log << QStringLiteral("brush %1 %2").arg(b.lbStyle).arg(b.lbColor, 0, 16); }
    void UseLogPen(const TLogPen& p) override { log << QStringLiteral("pen %1 %2").arg(p.lopnStyle).arg(p.lopnWidth); }
    void UseExtLogPen(const TExtLogPen& p) override { log << QStringLiteral("extpen %1").arg(p.elpWidth); }
    void UseROP(int rop) override { log << QStringLiteral("rop %1").arg(rop); }
    void UseTextColor(QRgb c) override { log << QStringLiteral("textcolor %1").arg(c, 0, 16); }
    void Rectangle(const TPoints& p) override { log << QStringLiteral("rect %1").arg(points(p)); }
    void Ellipse(const TPoints& p) override { log << QStringLiteral("ellipse %1").arg(points(p)); }
    void Polygon(const TPoints& p) override { log << QStringLiteral("polygon %1").arg(points(p)); }
    void PolyLine(const TPoints& p) override { log << QStringLiteral("polyline %1").arg(points(p)); }
    void RoundRect(const TPoints& p, QPoint r) override
    {
        log << QStringLiteral("roundrect %1 r%2,%3").arg(points(p)).arg(r.x()).arg(r.y());
    }
    void PolyPolygon(const TPoints& p, const std::vector<int>& counts) override
    {
        QStringList c;
        for (int n : counts)
            c << QString::number(n);
        log << QStringLiteral("polypolygon %1 [%2]").arg(points(p), c.join(u','));
    }
    void PolyBezier(const TPoints& p, bool fill) override
    {
        log << QStringLiteral("bezier%1 %2").arg(fill ? QStringLiteral(" filled") : QString(), points(p));
    }
    void StretchDraw(const TPoints& p, const QImage& image) override
    {
        log << QStringLiteral("image %1x%2 %3").arg(image.width()).arg(image.height()).arg(points(p));
    }
    void TextOut(int x, int y, const QString& t, const TIntegerDynArray& pitch) override
    {
        QStringList ps;
        for (int v : pitch)
            ps << QString::number(v);
        // Text and pitches are filled in by a single arg call, so a "%4" within the drawn text
        // stays as it is. An empty pitch array is logged as "[]".
        log << QStringLiteral("text %1,%2 \"%3\" [%4]").arg(x).arg(y).arg(t, ps.join(u','));
    }
    QSize TextExtent(const QString& t) override
    {
        int w = 0;
        for (QChar c : t)
            w += GetFontWidth(c, t);
        // The height is 100 whatever font is in use; "a b" measures 28 by 100.
        return {w, 100};
    }
    // Shows up in replayed positions: text recorded at y = 50 under a font is logged at 43.
    int AscentCorrection() override { return 7; }
    int CellAscent() override { return 80; }

    static QString points(const TPoints& p)
    {
        QStringList s;
        for (const QPoint& q : p)
            s << QStringLiteral("(%1,%2)").arg(q.x()).arg(q.y());
        return s.join(u' ');
    }

protected:
    int DeviceCharWidth(char16_t code) override { return code == u' ' ? 8 : 10; }
    // The three parts add up to the character's width: 1 + 8 + 1 = 10, and 1 + 6 + 1 = 8 for a
    // space.
    TABC DeviceCharABC(char16_t code) override { return {1, DeviceCharWidth(code) - 2, 1}; }
};

} // namespace orv::afi2::test

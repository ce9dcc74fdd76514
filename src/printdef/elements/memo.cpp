// Memo elements: several lines laid out in a box, with decimal fitting.
#include "printdef/elements/elements.h"
#include "printdef/elements/elementparts.h"

#include <QRegularExpression>
#include <cmath>

namespace orv::afi2 {

using namespace elementparts;

// True means the symbol was recognised, even if its value was out of range and the field kept its
// old one.
bool TAFI2MemoElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(this, symbol);
    if (id == 1) {
        readPoints(values);
        return true;
    }
    // Past this point values.front() exists. Points were handled above because an empty list is
    // valid there and clears them.
    if (values.isEmpty())
        return id != 0;
    switch (id) {
    case 4: FontHeight = values.front().toInt(); clearTransform(); return true;
    case 5: DefLineCount = values.front().toInt(); clearTransform(); return true;
    case 6: MaxLines = values.front().toInt(); return true;
    case 7: MaxChars = values.front().toInt(); return true;
    case 8: {
        const QVariant& v = values.front();
        // Alignment comes as a number from 0 to 4 or as a word with an id from 21 to 25: id 23
        // gives 2. Anything else leaves Align unchanged.
        const int a = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 21;
        if (a >= 0 && a <= 4)
            Align = static_cast<TAFI2TextAlign>(a);
        return true;
    }
    case 9: MarginLeft = std::max(0, values.front().toInt()); return true;
    case 10: MarginRight = std::max(0, values.front().toInt()); return true;
    case 11:
    case 12: {
        const QVariant& v = values.front();
        // The same scheme with words at ids 31 and 32: 31 gives 0, a float margin, and 32 gives 1,
        // a fixed one.
        const int t = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 31;
        if (t == 0 || t == 1)
            (id == 11 ? MarginLeftFixed : MarginRightFixed) = t == 1;
        return true;
    }
    case 13: {
        const QString d = values.front().toString();
        if (!d.isEmpty())
            DecimalChar = d.front();
        return true;
    }
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

void TAFI2MemoElement::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2TextElement::CopyTo(dest);
    copyFields(*this, dest, &TAFI2MemoElement::Align, &TAFI2MemoElement::FontHeight, &TAFI2MemoElement::DefLineCount,
               &TAFI2MemoElement::MarginLeft, &TAFI2MemoElement::MarginRight, &TAFI2MemoElement::MarginLeftFixed,
               &TAFI2MemoElement::MarginRightFixed, &TAFI2MemoElement::DecimalChar);
}

void TAFI2MemoElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("R"), pointValues(FXY)});
    TAFI2TextElement::ReportParams(out);
    out.push_back({QStringLiteral("FH"), TVariants{FontHeight}});
    out.push_back({QStringLiteral("LC"), TVariants{DefLineCount}});
    out.push_back({QStringLiteral("MXL"), TVariants{MaxLines}});
    out.push_back({QStringLiteral("MXC"), TVariants{MaxChars}});
    // The alignment and the two margin types go out as numbers, a form AddParamValues takes
    // without looking up a word.
    out.push_back({QStringLiteral("AL"), TVariants{static_cast<int>(Align)}});
    out.push_back({QStringLiteral("MGL"), TVariants{MarginLeft}});
    out.push_back({QStringLiteral("MGR"), TVariants{MarginRight}});
    out.push_back({QStringLiteral("MGLT"), TVariants{MarginLeftFixed ? 1 : 0}});
    out.push_back({QStringLiteral("MGRT"), TVariants{MarginRightFixed ? 1 : 0}});
    out.push_back({QStringLiteral("DC"), TVariants{QString(DecimalChar)}});
}

void TAFI2MemoElement::ScaleSize(const TAFI2Scaler& scaler)
{
    TAFI2TextElement::ScaleSize(scaler);
    // A height of 0 means that Paint derives it from the box, so it stays 0. A set height is kept
    // at 1 or more, or it would turn into that case.
    if (FontHeight > 0)
        FontHeight = std::max(1, std::abs(scaler.LogToPix(QPoint(0, FontHeight)).y()));
    // Margins scale along x only; the absolute value keeps them from going negative under a
    // mirroring scaler.
    const QPoint m = scaler.LogToPix(QPoint(MarginLeft, 0)), n = scaler.LogToPix(QPoint(MarginRight, 0));
    MarginLeft = std::abs(m.x());
    MarginRight = std::abs(n.x());
}

// Splits at the last separator, scanning from the right over digits and single blanks. What stands
// before the separator is not checked. On false both outputs are left untouched, so the caller has
// to set them.
bool TAFI2MemoElement::DecimalPart(const QString& text, QChar d, QString& integerPart, QString& decimalPart)
{
    const QString t = text.trimmed();
    if (d.isNull() || t.isEmpty() || !(t.back().isDigit() || t.back() == d))
        return false;
    qsizetype pos = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == d) {
            pos = i;
            break;
        }
        if (c == u' ') {
            if (i > 0 && text[i - 1] == u' ')
                return false; // two blanks: the number ended, no separator in it
            continue;
        }
        if (!c.isDigit())
            return false;
    }
    if (pos < 0)
        return false;
    // The separator stays with the whole part: "1 234,56" gives "1 234," and "56".
    decimalPart = text.mid(pos + 1);
    integerPart = text.left(text.size() - decimalPart.size());
    return true;
}

namespace {

int widestLine(TAFI2CustomCanvas& canvas, const QStringList& lines)
{
    int w = 0;
    for (const QString& l : lines)
        w = std::max(w, canvas.TextWidth(l));
    return w;
}

// Narrows the canvas's font until the lines fit the width; never widens.
// Answers the width of the widest line.
int fitWidth(TAFI2CustomCanvas& canvas, TLogFont& font, const QStringList& lines, int width)
{
    int w = widestLine(canvas, lines);
    // Only empty lines, so there is nothing to narrow.
    if (w == 0)
        return 0;
    // A lfWidth of 0 lets the font choose its own width, so the average character width serves as
    // the starting value.
    const int avg = canvas.AverageCharWidth();
    width = std::max(1, width);
    // Character widths need not follow lfWidth exactly, so the result is measured again, up to six
    // times. The lines may still be too wide at the end, and callers go by the returned width.
    for (int guard = 0; guard < 6 && w > width && (font.lfWidth == 0 || font.lfWidth > 1); ++guard) {
        const int from = font.lfWidth ? font.lfWidth : avg;
        int next = std::max(1, static_cast<int>(qint64(from) * width / w));
        if (next == from)
            next = std::max(1, from - 1);
        font.lfWidth = next;
        canvas.UseLogFont(font);
        w = widestLine(canvas, lines);
    }
    return w;
}

} // namespace

void TAFI2MemoElement::Paint(TPaintParams& params)
{
    // Emptied before the early returns, so that a paint that draws nothing leaves no positions
    // from the last one.
    FStarts.clear();
    if (!params.Canvas || (State & bgs_hide) || FXY.size() < 2 || FText.isEmpty())
        return;
    TLogFont lf;
    if (!baseFont(lf))
        return;
    TAFI2CustomCanvas& canvas = *params.Canvas;
    // A separator set for the whole design replaces this element's own, and the field keeps it
    // after painting.
    if (FDesign && !FDesign->DefaultParams.DecimalChar.isEmpty())
        DecimalChar = FDesign->DefaultParams.DecimalChar.front();
    const QPoint topLeft = FXY[0];
    // Both edges belong to the box: x from 100 to 199 is 100 wide.
    const int W = FXY[1].x() - FXY[0].x() + 1;
    const int H = FXY[1].y() - FXY[0].y() + 1;
    if (W <= 0 || H <= 0)
        return;
    // The pair comes first in the pattern, so that \r\n counts as one break and not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = FText.split(breaks);
    const int n = static_cast<int>(lines.size());

    // The box holds DefLineCount lines; more lines share it, each smaller.
    const int lineCount = std::max(1, DefLineCount);
    double hl = double(H) / lineCount;
    lf.lfHeight = FontHeight > 0 ? FontHeight : static_cast<int>(hl);
    // With H 100 and DefLineCount 4 a line gets 25. Eight lines halve that: the spacing becomes
    // 12.5 and the font height 12, being cut to a whole number. A set FontHeight shrinks by the
    // same ratio.
    if (n > lineCount) {
        hl *= double(lineCount) / n;
        lf.lfHeight = static_cast<int>(double(lineCount) / n * lf.lfHeight);
    }
    if (Angle != 0)
        lf.lfEscapement = lf.lfOrientation = Angle;
    canvas.UseLogFont(lf);

    // Decimal alignment works on a single line; several lines fall back to right alignment. Only
    // the local copy changes, so Align keeps its setting.
    TAFI2TextAlign align = Align;
    if (align == TAFI2TextAlign::ata_Decimal && n > 1)
        align = TAFI2TextAlign::ata_Right;
    int mL = MarginLeft, mR = MarginRight;
    int T = 0; // the last width measured
    QString integerPart, decimalPart;
    if (align == TAFI2TextAlign::ata_Decimal) {
        // The separator stays at the right margin while the number fits; a
        // decimal part wider than the margin widens it, a whole part too
        // wide for the room takes from the margin down to the decimals'
        // width, and what still does not fit is narrowed.
        if (!DecimalPart(lines.front(), DecimalChar, integerPart, decimalPart)) {
            // Text that does not split counts as all whole part and so ends at the right margin.
            integerPart = lines.front();
            decimalPart.clear();
        }
        int f = mR;
        mL = 0;
        const int p = decimalPart.isEmpty() ? 0 : canvas.TextWidth(decimalPart);
        const int m = canvas.TextWidth(integerPart);
        float sc = 1.0f;
        if (p + m > W) {
            // Both parts together exceed the box, so they share it in proportion: W 100, decimals
            // 40 and whole part 120 give sc 0.625 and a margin of 25, leaving 75 for the whole
            // part.
            sc = float(W) / float(p + m);
            f = static_cast<int>(std::lround(p * sc));
        } else {
            // With W 100, margin 20, decimals 10 and whole part 85 the room is 80. The missing 5
            // come out of the margin, which drops to 15 and still holds the decimals.
            int u = W - f;
            if (m > u) {
                if (f > p)
                    f = m - u < f - p ? f - (m - u) : p;
                u = W - f;
                if (m > u)
                    sc = float(u) / float(m);
            }
            if (u + f < p + m && float(u + f) / float(p + m) < sc)
                sc = float(u + f) / float(p + m);
            // A margin of 5 with decimals 10 wide grows to 10.
            if (f < p * sc)
                f = static_cast<int>(std::lround(p * sc));
        }
        mR = f;
        // Both calls work on the same font and only narrow it, so fitting the decimals cannot undo
        // the fit of the whole part.
        T = fitWidth(canvas, lf, {integerPart}, W - mR);
        if (!decimalPart.isEmpty())
            T = fitWidth(canvas, lf, {decimalPart}, mL + mR);
    } else {
        // Only fixed margins reduce the room here. Float ones can still give way below, so the
        // font is not narrowed for their sake.
        T = fitWidth(canvas, lf, lines, W - (MarginLeftFixed ? mL : 0) - (MarginRightFixed ? mR : 0));
    }

    // Float margins give way to a text wider than the room between them.
    auto clamp = [&](int& margin, int stored, bool fixed) {
        // W 100, both margins 10 and T 85 leave room for 80, so the margin gives up 5; it stops at
        // 0.
        if (stored > 0 && !fixed && W - mL - mR < T)
            margin = std::max(0, margin - (T - (W - mL - mR)));
    };
    auto clampLeft = [&] { clamp(mL, MarginLeft, MarginLeftFixed); };
    auto clampRight = [&] { clamp(mR, MarginRight, MarginRightFixed); };
    // The margin clamped first gives way first. Right-aligned text uses up the left margin before
    // it moves off the right one; the last branch does the reverse.
    if (align == TAFI2TextAlign::ata_Right) {
        clampLeft();
        clampRight();
    } else if (align == TAFI2TextAlign::ata_Center) {
        // Centred text takes the shortage from both sides: W 100, margins 10 and 20 and T 90 lack
        // 20, so they become 0 and 10. The clamps after this take what remains when one side ran
        // out.
        if (!MarginLeftFixed && !MarginRightFixed && W - mL - mR < T && mL + mR > 0) {
            const int d = T - (W - mL - mR);
            mL = std::max(0, mL - d / 2);
            mR = std::max(0, mR - (d - d / 2));
        }
        clampLeft();
        clampRight();
    } else {
        clampRight();
        clampLeft();
    }

    canvas.UseLogFont(lf);
    storeFont(lf);
    PaintAttributes(params);
    // Lines stand by their character cells: the recording lifts every text
    // by the cell's extra ascent, which is put back here.
    const int lift = canvas.AscentCorrection();
    // Measured again, since the font may have been narrowed after the first measurement.
    const int integerWidth = align == TAFI2TextAlign::ata_Decimal ? canvas.TextWidth(integerPart) : 0;
    for (int i = 0; i < n; ++i) {
        const QString& line = lines[i];
        const int width = canvas.TextWidth(line);
        int x = mL;
        TIntegerDynArray pitch;
        switch (align) {
        case TAFI2TextAlign::ata_Right: x = W - mR - width; break;
        case TAFI2TextAlign::ata_Center: x = (W - mL - mR - width) / 2 + mL; break;
        // The whole part ends at the margin and the decimals run into it: W 100, margin 20 and
        // whole part 30 start at 50.
        case TAFI2TextAlign::ata_Decimal: x = W - mR - integerWidth; break;
        case TAFI2TextAlign::ata_Justify:
            // Every line but the last spreads over its blanks.
            if (i + 1 < n && line.contains(u' ')) {
                pitch.assign(static_cast<size_t>(line.size()) + 1, 0);
                canvas.CalcAddPitch(line, width, W - mL - mR, pitch, true);
            }
            break;
        default: break;
        }
        // Each offset is rounded from the exact product, so errors do not add up down the box.
        QPoint at = topLeft + QPoint(x, static_cast<int>(std::nearbyint(i * hl)) + lift);
        if (turned())
            at = RotatePoint(at, topLeft, Angle);
        // Empty lines get an entry too, which keeps the index equal to the line number.
        FStarts.push_back(at);
        if (!line.isEmpty())
            params.MetaGraphic->TextOut(at.x(), at.y(), line, pitch);
    }
}

} // namespace orv::afi2

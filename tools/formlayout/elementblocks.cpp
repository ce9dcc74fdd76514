/*
 * Builds the DIG blocks of single page elements: static texts, strokes, areas, lines, data fields
 * and check boxes. The functions share no state and take the rectangles as given; the placer works
 * them out and decides the order of the blocks. Key lines come out in the order of the set calls,
 * and setting a key twice would write it twice. TextLineBlocks is the one place here that measures
 * text, to size each line before handing it to TextBlock.
 */
#include "formlayout/elementblocks.h"

#include "formlayout/textmetrics.h"

#include <algorithm>

namespace orv::layout {

namespace {

const QString kNapis = QStringLiteral("[NAPIS]");

// The fallback counts only for Align::Default, so an explicit Left holds even for an amount, whose
// fallback is Right.
QString alignCode(Align a, Align fallback) {
    const Align x = a == Align::Default ? fallback : a;
    return x == Align::Right ? QStringLiteral("2") : x == Align::Center ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes at most two link symbols; further entries of linkSymbols are not written.
void addLinks(DigBlock& b, const Cell& c) {
    if (!c.linkSection.isEmpty())
        b.set(QStringLiteral("NSEKCJI"), c.linkSection);
    if (!c.linkSymbols.isEmpty())
        b.set(QStringLiteral("SYMBOL1"), c.linkSymbols[0]);
    if (c.linkSymbols.size() > 1)
        b.set(QStringLiteral("SYMBOL2"), c.linkSymbols[1]);
}

} // namespace

DigBlock TextBlock(int page, const Rect& r, const QString& caption, bool bold, Align align) {
    DigBlock b{kNapis, {}};
    b.place(page, r.x, r.y, r.w, r.h)
        .set(QStringLiteral("NAPIS"), caption)
        .set(QStringLiteral("CZCIONKA"), QStringLiteral("Arial"))
        .set(QStringLiteral("GR"), bold ? 700 : 400)
        .set(QStringLiteral("NRKOLORU"), 0)
        .set(QStringLiteral("WYR"), alignCode(align, Align::Left));
    return b;
}

QVector<DigBlock> TextLineBlocks(int page, int x, int y, int w, const QStringList& lines, int lineHeight, bool bold,
                                 Align align) {
    QVector<DigBlock> out;
    for (int i = 0; i < lines.size(); ++i) {
        // A text well inside its element keeps its own spacing; a narrower
        // element would have the page view spread it by any difference
        // between this estimate and its own measure, which shows most on
        // short texts. A line too long for that gets an element just its
        // width.
        const int natural = TextWidth(lines[i], lineHeight, bold);
        // With natural 80, loose is 102: a w of 120 gives an element 102 wide, a w of 100 falls
        // back to 80, and a w of 60 squeezes the text into 60.
        const int loose = natural * 5 / 4 + 2;
        const int tw = loose <= w ? loose : std::min(w, natural);
        // The element is narrower than the space, so the alignment has to move the element itself:
        // x 10, w 120 and tw 102 give 28 for right and 19 for centre.
        const int lx = align == Align::Right ? x + w - tw : align == Align::Center ? x + (w - tw) / 2 : x;
        out << TextBlock(page, Rect{lx, y + i * lineHeight, std::max(1, tw), lineHeight}, lines[i], bold, align);
    }
    return out;
}

// NRP is what sets this block apart from a TextBlock, which never writes that key. The word must
// match the printed caption's position, which the placer measures at the caption's line height.
DigBlock StrikeBlock(int page, const Rect& r, const QString& word, const QString& box) {
    DigBlock b{kNapis, {}};
    b.place(page, r.x, r.y, r.w, r.h).set(QStringLiteral("NAPIS"), word).set(QStringLiteral("NRP"), box);
    return b;
}

// The placer passes 0 for section headings and shaded cells, and 1 for subsections.
DigBlock AreaBlock(int page, const Rect& r, int typ) {
    DigBlock b{QStringLiteral("[OBSZAR]"), {}};
    b.place(page, r.x, r.y, r.w, r.h).set(QStringLiteral("TYP"), typ);
    return b;
}

// Takes two end points instead of a size, so place() does not fit here. GR is the line width,
// while TextBlock uses the same key for the font weight.
DigBlock LineBlock(int page, int x1, int y1, int x2, int y2, int width) {
    DigBlock b{QStringLiteral("[KRESKA]"), {}};
    b.set(QStringLiteral("NRSTR"), page)
        .set(QStringLiteral("P1.X"), x1)
        .set(QStringLiteral("P1.Y"), y1)
        .set(QStringLiteral("P2.X"), x2)
        .set(QStringLiteral("P2.Y"), y2)
        .set(QStringLiteral("GR"), width)
        .set(QStringLiteral("NRKOLORU"), 0);
    return b;
}

// The placer's captions use this too, so a caption and the NRTX of a read-only box show the same
// number.
QString PrintedNumber(const Cell& c) { return c.printed.isEmpty() ? c.symbol : c.printed; }


DigBlock FieldBlock(int page, const Rect& r, const Cell& c) {
    DigBlock b{QStringLiteral("[POLE]"), {}};
    b.place(page, r.x, r.y, r.w, r.h).set(QStringLiteral("NRP"), c.symbol);
    // A read-only box always gets NRTX, marked by a leading minus: symbol 10 with no printed
    // number gives "-10". An editable box gets it only when a printed number is set.
    if (c.readOnly)
        b.set(QStringLiteral("NRTX"), u'-' + PrintedNumber(c));
    else if (!c.printed.isEmpty())
        b.set(QStringLiteral("NRTX"), c.printed);
    Align fallback = Align::Left;
    switch (c.kind) {
    case BoxKind::Text: b.set(QStringLiteral("TYPPOLA"), 0); break;
    case BoxKind::Amount:
    case BoxKind::Percent: {
        b.set(QStringLiteral("TYPPOLA"), c.kind == BoxKind::Amount ? 1 : 2);
        // Negative decimals mean none were given, and 2 is used. Without an explicit rounding, 0
        // decimals give 1.00 and any other count 0.01, so 4 decimals need their own round value
        // for a finer step.
        const int dec = c.decimals < 0 ? 2 : c.decimals;
        b.set(QStringLiteral("DOKL"), dec);
        b.set(QStringLiteral("ZAOKR"), c.round.isEmpty() ? (dec == 0 ? QStringLiteral("1.00") : QStringLiteral("0.01")) : c.round);
        fallback = Align::Right;
        break;
    }
    case BoxKind::Number:
        b.set(QStringLiteral("TYPPOLA"), 3);
        // Unlike amounts, a plain number has no default here: DOKL is left out when no decimals
        // were given.
        if (c.decimals >= 0)
            b.set(QStringLiteral("DOKL"), c.decimals);
        fallback = Align::Right;
        break;
    case BoxKind::Date:
        b.set(QStringLiteral("TYPPOLA"), 4);
        // DLROKU goes only with layouts that show a year, so dd-mm has none. An empty or other
        // shownDate takes the last branch.
        if (c.shownDate == u"yyyy")
            b.set(QStringLiteral("SKLADDATY"), 1).set(QStringLiteral("DLROKU"), 4);
        else if (c.shownDate == u"mm-yyyy")
            b.set(QStringLiteral("SKLADDATY"), 3).set(QStringLiteral("DLROKU"), 4);
        else if (c.shownDate == u"dd-mm")
            b.set(QStringLiteral("SKLADDATY"), 6);
        else
            b.set(QStringLiteral("SKLADDATY"), 7).set(QStringLiteral("DLROKU"), 4);
        break;
    default: break;
    }
    // A comb of cells takes precedence over maxLen, since both write MAXZNAKOW. It also resets the
    // fallback to Left, so an amount in a comb starts at the first cell unless its alignment is
    // set.
    if (c.cells > 0) {
        b.set(QStringLiteral("MAXZNAKOW"), c.cells)
            .set(QStringLiteral("CZYROWNO"), 1)
            .set(QStringLiteral("GRKRATKI"), 2)
            .set(QStringLiteral("NRKOLKR"), 0);
        // The placer reads the same mask to print the signs: in "2-3" the digits skip cells and
        // the dash lands in the third.
        if (!c.cellMask.isEmpty())
            b.set(QStringLiteral("PODZ"), c.cellMask);
        fallback = Align::Left;
    } else if (c.maxLen > 0) {
        b.set(QStringLiteral("MAXZNAKOW"), c.maxLen);
    }
    if (c.lines > 0)
        b.set(QStringLiteral("MAXLINII"), c.lines);
    // Has to follow the type switch and the comb branch, as both can change the fallback.
    b.set(QStringLiteral("WYR"), alignCode(c.align, fallback));
    b.set(QStringLiteral("WSPMARG"), 4);
    b.set(QStringLiteral("NRKOLORU"), 0);
    if (c.hidden)
        b.set(QStringLiteral("UKRYTE"), 1);
    addLinks(b, c);
    return b;
}

// Makes one square; the squares of a box share NRP and differ in NRPRZEL, the mark.
DigBlock CheckBoxBlock(int page, const Rect& r, const Cell& c, const Square& s) {
    DigBlock b{QStringLiteral("[PRZELACZNIK]"), {}};
    b.place(page, r.x, r.y, r.w, r.h)
        .set(QStringLiteral("NRP"), c.symbol)
        .set(QStringLiteral("NRPRZEL"), s.mark)
        // bit 0 set: each square on its own; clear: one square of the group
        .set(QStringLiteral("TYP"), c.kind == BoxKind::Checks ? 0 : 1);
    if (c.readOnly)
        b.set(QStringLiteral("NRTX"), u'-' + PrintedNumber(c));
    else if (!c.printed.isEmpty())
        b.set(QStringLiteral("NRTX"), c.printed); // messages name the square by it (E.1.5)
    // The placer puts the same symbol_mark name, such as 6_2, on the wording beside the square, so
    // both places must build it alike. Hidden squares are placed without wording and need none.
    if (c.hidden)
        b.set(QStringLiteral("UKRYTE"), 1);
    else
        b.set(QStringLiteral("NRAKAPIT"), c.symbol + u'_' + QString::number(s.mark));
    addLinks(b, c);
    return b;
}

} // namespace orv::layout

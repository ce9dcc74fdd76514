/*
 * Writes the print definition of a form as XML, using the blocks that PlaceForm lays out for its
 * pages. Blocks are grouped by page and drawn in two layers, first the blank form, then the user's
 * values and marks. While the pages are written, bind notes which elements show which box, and the
 * list of fields is made from those notes, so it has to come last. Figures come first because the
 * marks on the pages refer to them. One counter numbers figures, attributes, elements and fields,
 * and the current pen, brush, font and layer carry over from one element to the next.
 */
#include "formlayout/printdefinition.h"

#include "formlayout/formplacer.h"

#include <QMap>
#include <QXmlStreamWriter>

#include <cmath>

namespace orv::layout {

namespace {

// Coordinates of blocks are multiplied by this once, on their way out: a sheet of 2100 x 2970
// becomes 21000 x 29700.
constexpr int kUnit = 10; // 0.1 mm to 0.01 mm
// The page view draws a box's value inside the frame around its field.
constexpr int kFieldInsetX = 100;
// Both insets are already in output units, here 0.2 mm and 1 mm across, so they must not be
// multiplied by kUnit again.
constexpr int kFieldInsetY = 20;

// Returns the first value stored under the name. A missing key and an empty value look the same to
// the caller.
QString key(const DigBlock& b, const QString& k)
{
    for (const auto& [name, value] : b.keys)
        if (name == k)
            return value;
    return {};
}

// A key that is missing or holds no whole number reads as 0. Where that differs from a written 0,
// callers test the text from key() instead.
int num(const DigBlock& b, const QString& k) { return key(b, k).toInt(); }

// Comma text of one item: quoted, quotes doubled.
QString quoted(const QString& s)
{
    // A text such as Form "A" comes out as "Form ""A""", and an empty text as two quotes.
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Position and size in output units, unlike Rect, which is in layout units.
struct Box {
    int x, y, w, h;
};

// Reads the position and size of a block and scales them. A block at 100, 200 of size 300 x 90
// gives 1000, 2000, 3000, 900.
Box boxOf(const DigBlock& b)
{
    return {num(b, QStringLiteral("P1.X")) * kUnit, num(b, QStringLiteral("P1.Y")) * kUnit,
            num(b, QStringLiteral("SZER")) * kUnit, num(b, QStringLiteral("WYS")) * kUnit};
}

// Writes two corners rather than a corner and a size. The far corner is x + w, without the minus
// one of Rect::right(), so neighbouring boxes share an edge: 1000, 2000, 3000, 900 becomes
// "1000,2000,4000,2900".
QString rectText(const Box& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x).arg(r.y).arg(r.x + r.w).arg(r.y + r.h);
}

// Holds the state of one definition: the last ID, the attributes in force and the fields met so
// far. None of it is reset, so one Writer serves one call of build().
class Writer {
public:
    // Keeps a reference, so the source must outlive the Writer.
    explicit Writer(const FormSource& src) : m_src(src) {}

    QByteArray build()
    {
        // This vector must live and stay unchanged until fields() is done, since both the page
        // lists and the noted fields point into it.
        const QVector<DigBlock> blocks = PlaceForm(m_src);
        // The map puts pages in order of their numbers, while blocks within a page keep the order
        // in which they were placed. That order decides what is drawn over what inside one pass.
        QMap<int, QVector<const DigBlock*>> pages;
        for (const DigBlock& b : blocks)
            pages[num(b, QStringLiteral("NRSTR"))].push_back(&b);

        QString out;
        QXmlStreamWriter w(&out);
        w.setAutoFormatting(true);
        w.writeStartElement(QStringLiteral("root"));
        w.writeStartElement(QStringLiteral("FDEF"));
        w.writeAttribute(QStringLiteral("SYMBOL"), m_src.symbol);
        w.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("FORMUL3"));
        value(w, QStringLiteral("C"), quoted(m_src.caption));
        value(w, QStringLiteral("SC"), quoted(m_src.shortCaption));
        value(w, QStringLiteral("DC"), quoted(QStringLiteral(",")));
        value(w, QStringLiteral("TC"), quoted(QStringLiteral(" ")));
        value(w, QStringLiteral("DTC"), quoted(QStringLiteral("-")));
        value(w, QStringLiteral("DTF"), quoted(QStringLiteral("dd-mm-yyyy")));
        w.writeStartElement(QStringLiteral("GRAPHICS"));
        // Sets the IDs of the two figures, which checkMark and strike write into their elements.
        markFigure(w);
        for (auto it = pages.begin(); it != pages.end(); ++it)
            page(w, it.key(), it.value());
        // Needs all pages written, as a box is known here only through the elements bound for it.
        fields(w);
        w.writeEndElement(); // GRAPHICS
        w.writeEndElement(); // FDEF
        w.writeEndElement(); // root
        // The XML is collected as a string, so the byte order mark and the declaration are put in
        // front by hand, and the text is encoded to match them.
        return QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + out.toUtf8();
    }

private:
    static void value(QXmlStreamWriter& w, const QString& name, const QString& text)
    {
        w.writeTextElement(name, text);
    }

    int id() { return ++m_lastID; }

    // Makes a pen, brush, font or layer current. For pens A, B, A the first two are written in
    // full and the third as a bare ID. Each class has its own current state, so a change of font
    // does not disturb the pen. The key must hold every value that varies, or two different
    // attributes would share an ID; it begins with the class name, which keeps classes apart. The
    // callback runs at once or not at all.
    void attribute(QXmlStreamWriter& w, const QString& cls, const QString& stateKey,
                   const std::function<void()>& values)
    {
        // Attributes are shared by ID: the same one is named again rather than
        // repeated, and not at all while it is still the current one.
        if (m_current.value(cls) == stateKey)
            return;
        m_current.insert(cls, stateKey);
        auto it = m_attributes.find(stateKey);
        w.writeStartElement(cls);
        if (it != m_attributes.end()) {
            w.writeAttribute(QStringLiteral("ID"), QString::number(*it));
            w.writeEndElement();
            return;
        }
        const int n = id();
        m_attributes.insert(stateKey, n);
        w.writeAttribute(QStringLiteral("ID"), QString::number(n));
        values();
        w.writeEndElement();
    }

    void layer(QXmlStreamWriter& w, const QString& symbol)
    {
        // Two layers are in use: "bg" for the blank form and "dt" for data.
        attribute(w, QStringLiteral("LY"), QStringLiteral("LY ") + symbol, [&] {
            value(w, QStringLiteral("S"), quoted(symbol));
            value(w, QStringLiteral("CP"), quoted(symbol == u"bg" ? QStringLiteral("Formularz") : QStringLiteral("Dane")));
        });
    }

    // The width is in output units. The colour is the same for every pen and therefore not part of
    // the key; a variable colour would have to be added to it.
    void pen(QXmlStreamWriter& w, int width, bool clear)
    {
        attribute(w, QStringLiteral("PN"), QStringLiteral("PN %1 %2").arg(width).arg(clear), [&] {
            value(w, QStringLiteral("C"), QStringLiteral("0"));
            value(w, QStringLiteral("W"), QString::number(width));
            value(w, QStringLiteral("S"), clear ? QStringLiteral("Clear") : QStringLiteral("Solid"));
        });
    }

    // The colour is written as a decimal number, so 0xD8D8D8 appears as 14211288.
    void brush(QXmlStreamWriter& w, int color, bool clear)
    {
        attribute(w, QStringLiteral("BR"), QStringLiteral("BR %1 %2").arg(color).arg(clear), [&] {
            value(w, QStringLiteral("C"), QString::number(color));
            value(w, QStringLiteral("S"), clear ? QStringLiteral("Clear") : QStringLiteral("Solid"));
        });
    }

    // The size is no part of the font: each memo states its own height, so bold and regular are
    // the only two fonts.
    void font(QXmlStreamWriter& w, bool bold)
    {
        attribute(w, QStringLiteral("FN"), QStringLiteral("FN %1").arg(bold), [&] {
            value(w, QStringLiteral("N"), quoted(QStringLiteral("Arial")));
            value(w, QStringLiteral("W"), bold ? QStringLiteral("700") : QStringLiteral("400"));
            if (bold)
                value(w, QStringLiteral("S"), QStringLiteral("Bold"));
        });
    }

    void page(QXmlStreamWriter& w, int no, const QVector<const DigBlock*>& blocks)
    {
        w.writeStartElement(QStringLiteral("PAGEDEF"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(no));
        const Box sheet{0, 0, kSheetWidth * kUnit, kSheetHeight * kUnit};
        value(w, QStringLiteral("R"), rectText(sheet));
        // The sheet itself: one full-sheet element per page.
        layer(w, QStringLiteral("bg"));
        // A clear pen leaves the white sheet without an outline.
        pen(w, 0, true);
        brush(w, 0xFFFFFF, false);
        w.writeStartElement(QStringLiteral("RC"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(id()));
        value(w, QStringLiteral("R"), rectText(sheet));
        w.writeEndElement();
        // Background first, so texts and values are drawn over it.
        for (const DigBlock* b : blocks) {
            // This pass draws shading, lines, frames and comb lines in the order of their blocks,
            // all on the form's layer.
            if (b->section == u"[OBSZAR]") {
                pen(w, 0, true);
                // Type 0 gets the darker grey, any other the lighter one. A block without TYP
                // counts as type 0.
                brush(w, num(*b, QStringLiteral("TYP")) == 0 ? 0xD8D8D8 : 0xECECEC, false);
                w.writeStartElement(QStringLiteral("RC"));
                w.writeAttribute(QStringLiteral("ID"), QString::number(id()));
                value(w, QStringLiteral("R"), rectText(boxOf(*b)));
                w.writeEndElement();
            } else if (b->section == u"[KRESKA]") {
                // Half the line's thickness in output units, with a thickness of at least 1: GR 3
                // gives 15, while GR 1, 0 or a missing one gives 5.
                pen(w, std::max(1, num(*b, QStringLiteral("GR"))) * kUnit / 2, false);
                brush(w, 0, true);
                w.writeStartElement(QStringLiteral("PL"));
                w.writeAttribute(QStringLiteral("ID"), QString::number(id()));
                value(w, QStringLiteral("XY"), QStringLiteral("%1,%2,%3,%4")
                                                   .arg(num(*b, QStringLiteral("P1.X")) * kUnit)
                                                   .arg(num(*b, QStringLiteral("P1.Y")) * kUnit)
                                                   .arg(num(*b, QStringLiteral("P2.X")) * kUnit)
                                                   .arg(num(*b, QStringLiteral("P2.Y")) * kUnit));
                w.writeEndElement();
            } else if (b->section == u"[PRZELACZNIK]" && num(*b, QStringLiteral("UKRYTE")) == 0) {
                // The square's frame.
                pen(w, 20, false);
                // A clear brush keeps the inside of the square open, so shading drawn earlier
                // shows through.
                brush(w, 0, true);
                w.writeStartElement(QStringLiteral("RC"));
                w.writeAttribute(QStringLiteral("ID"), QString::number(id()));
                value(w, QStringLiteral("R"), rectText(boxOf(*b)));
                w.writeEndElement();
            } else if (b->section == u"[POLE]" && num(*b, QStringLiteral("UKRYTE")) == 0) {
                // A text box gets no frame here; only the divisions of a comb are drawn.
                combLines(w, *b);
            }
        }
        // What a blank form carries stays on the form's layer: printing the
        // data layer alone onto a preprinted form adds only the user's data.
        for (const DigBlock* b : blocks)
            if (b->section == u"[NAPIS]" && key(*b, QStringLiteral("NRP")).isEmpty())
                staticText(w, *b);
        // Everything after this line is the user's data, and everything before it the blank form.
        // Moving a call across it changes what is printed on a preprinted form.
        layer(w, QStringLiteral("dt"));
        for (const DigBlock* b : blocks) {
            // A caption with a box number is a word to be struck out, not a printed text. Hidden
            // boxes get no element of their own, but a word struck by a hidden box is still drawn
            // and bound, which is how that box comes to have a field.
            if (b->section == u"[NAPIS]" && !key(*b, QStringLiteral("NRP")).isEmpty())
                strike(w, *b);
            else if (b->section == u"[POLE]" && num(*b, QStringLiteral("UKRYTE")) == 0)
                fieldValue(w, *b);
            else if (b->section == u"[PRZELACZNIK]" && num(*b, QStringLiteral("UKRYTE")) == 0)
                checkMark(w, *b);
        }
        w.writeEndElement();
    }

    // The lines between the cells of a comb box, where the page view draws them.
    void combLines(QXmlStreamWriter& w, const DigBlock& b)
    {
        const int cells = num(b, QStringLiteral("MAXZNAKOW"));
        const int width = num(b, QStringLiteral("GRKRATKI"));
        // Lines need at least two cells, evenly spaced characters and a line width. A missing key
        // reads as 0 and so means no lines.
        if (cells < 2 || num(b, QStringLiteral("CZYROWNO")) != 1 || width <= 0)
            return;
        const Box r = boxOf(b);
        pen(w, width * kUnit, false);
        brush(w, 0, true);
        for (int i = 1; i < cells; ++i) {
            // Each line is measured from the left edge of the box, so rounding does not add up: a
            // width of 1000 in 3 cells gives 333 and 667. Half the line's width is then taken off.
            const int x = int(std::lround(double(i) * r.w / cells)) + r.x - width * kUnit / 2;
            w.writeStartElement(QStringLiteral("PL"));
            w.writeAttribute(QStringLiteral("ID"), QString::number(id()));
            // Lines begin one layout unit below the top of the box and run to its bottom edge.
            value(w, QStringLiteral("XY"), QStringLiteral("%1,%2,%3,%4").arg(x).arg(r.y + kUnit).arg(x).arg(r.y + r.h));
            w.writeEndElement();
        }
    }

    // maxLines 0: no limit (a static text); a box's value takes the lines of its box.
    void memo(QXmlStreamWriter& w, int elementID, const Box& r, const QString& text, int align, int fontHeight,
              int maxLines = 0)
    {
        // Writes a text element. The text is left out when empty, as for a box's value, which
        // reaches the element through the field that names its ID.
        w.writeStartElement(QStringLiteral("ML"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(elementID));
        value(w, QStringLiteral("R"), rectText(r));
        if (!text.isEmpty())
            value(w, QStringLiteral("TX"), quoted(text));
        value(w, QStringLiteral("AL"), QString::number(align));
        value(w, QStringLiteral("FH"), QString::number(fontHeight));
        if (maxLines > 0)
            value(w, QStringLiteral("MXL"), QString::number(maxLines));
        w.writeEndElement();
    }

    static int memoAlign(const QString& wyr)
    {
        // The codes of the two sides differ: "1" and "2" in the block are centre and right, while
        // here 1 is right and 2 is centre. Anything else, including a missing key, is left.
        return wyr == u"2" ? 1 : wyr == u"1" ? 2 : 0; // left, right, centre
    }

    void staticText(QXmlStreamWriter& w, const DigBlock& b)
    {
        // In a caption GR is compared as a weight of type, whereas in a line it is the thickness.
        font(w, num(b, QStringLiteral("GR")) >= 600);
        const Box r = boxOf(b);
        // The font is as tall as the block. The ID is 0 because no field refers to a printed text.
        memo(w, 0, r, key(b, QStringLiteral("NAPIS")), memoAlign(key(b, QStringLiteral("WYR"))), r.h);
    }

    void fieldValue(QXmlStreamWriter& w, const DigBlock& b)
    {
        font(w, false);
        const Box r = boxOf(b);
        const int n = id();
        const QString symbol = key(b, QStringLiteral("NRP"));
        const int cells = num(b, QStringLiteral("MAXZNAKOW"));
        // A comb box is written as the size of one cell followed by the corner of each. A box at
        // 1000, 2000 of 3000 x 500 with 3 cells gives "1000,400,1000,2050,2000,2050,3000,2050":
        // cells take eight tenths of the height and start a tenth down.
        if (cells > 0 && num(b, QStringLiteral("CZYROWNO")) == 1) {
            // Whole division may leave a few units free at the right edge, but cells never run
            // past it.
            const int cw = r.w / cells;
            QStringList xy{QString::number(cw), QString::number(r.h * 8 / 10)};
            for (int i = 0; i < cells; ++i)
                xy << QString::number(r.x + i * cw) << QString::number(r.y + r.h / 10);
            w.writeStartElement(QStringLiteral("CL"));
            w.writeAttribute(QStringLiteral("ID"), QString::number(n));
            value(w, QStringLiteral("XY"), xy.join(u','));
            w.writeEndElement();
        } else {
            // As on screen: the value stands inside the field's frame, its
            // font as tall as a line, with the margin on its aligned side; a
            // whole-unit amount reaches further right, past the decimals' place.
            const Box inner{r.x + kFieldInsetX, r.y + kFieldInsetY, std::max(1, r.w - 2 * kFieldInsetX),
                            std::max(1, r.h - kFieldInsetY)};
            const int align = memoAlign(key(b, QStringLiteral("WYR")));
            const int kind = num(b, QStringLiteral("TYPPOLA"));
            // The margin is in layout units until it is multiplied below. A negative one counts as
            // none.
            int margin = std::max(0, num(b, QStringLiteral("WSPMARG")));
            // Here the margin may drop below zero, which widens the text past the inner box: a
            // margin of 10 becomes -4 and adds 40 output units. A missing DOKL counts as no
            // decimals.
            if (align == 1 && (kind == 1 || kind == 2) && num(b, QStringLiteral("DOKL")) == 0)
                margin -= 14;
            // A centred value keeps the whole inner box, as the margin applies to left and right
            // alignment alone.
            Box text = inner;
            if (align == 0)
                text = Box{inner.x + margin * kUnit, inner.y, std::max(1, inner.w - margin * kUnit), inner.h};
            else if (align == 1)
                text = Box{inner.x, inner.y, std::max(1, inner.w - margin * kUnit), inner.h};
            // At least one line, which also keeps the division below from dividing by zero. An
            // inner height of 480 with 3 lines gives a font of 160.
            const int lines = std::max(1, num(b, QStringLiteral("MAXLINII")));
            memo(w, n, text, {}, align, inner.h / lines, lines);
        }
        bind(symbol, key(b, QStringLiteral("TYPPOLA")).toInt(), &b, n, 0);
    }

    // The cross of a checked square, drawn where each square places it.
    void markFigure(QXmlStreamWriter& w)
    {
        // Figures are drawn on a square of 1000 x 1000, and the element that uses one gives the
        // rectangle it fills.
        m_markFigure = id();
        w.writeStartElement(QStringLiteral("FIGUREDEF"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(m_markFigure));
        layer(w, QStringLiteral("dt"));
        pen(w, 30, false);
        brush(w, 0, true);
        for (const char* xy : {"0,0,1000,1000", "0,1000,1000,0"}) {
            w.writeStartElement(QStringLiteral("PL"));
            w.writeAttribute(QStringLiteral("ID"), QString::number(id()));
            value(w, QStringLiteral("XY"), QString::fromLatin1(xy));
            w.writeEndElement();
        }
        w.writeEndElement();
        // This figure names no pen or brush, as those set for the cross are still current.
        // Reordering the two figures would leave it without them.
        m_strikeFigure = id();
        w.writeStartElement(QStringLiteral("FIGUREDEF"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(m_strikeFigure));
        w.writeStartElement(QStringLiteral("PL"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(id()));
        value(w, QStringLiteral("XY"), QStringLiteral("0,500,1000,500"));
        w.writeEndElement();
        w.writeEndElement();
    }

    // A printed word that its box strikes out while the box's first mark is set.
    void strike(QXmlStreamWriter& w, const DigBlock& b)
    {
        // The block's rectangle covers the word, so the figure's line at half height runs through
        // its middle.
        const Box r = boxOf(b);
        const int n = id();
        w.writeStartElement(QStringLiteral("DW"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(n));
        value(w, QStringLiteral("E"), QString::number(m_strikeFigure));
        value(w, QStringLiteral("RC"), rectText(r));
        value(w, QStringLiteral("VF"), quoted(QStringLiteral("01")));
        w.writeEndElement();
        // Kind 0 is provisional: if the box also has a value element, bind replaces it with the
        // box's own kind.
        bind(key(b, QStringLiteral("NRP")), 0, &b, n, 0);
    }

    void checkMark(QXmlStreamWriter& w, const DigBlock& b)
    {
        const Box r = boxOf(b);
        const int n = id();
        // Shown only while the square is checked.
        w.writeStartElement(QStringLiteral("DW"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(n));
        value(w, QStringLiteral("E"), QString::number(m_markFigure));
        // The cross takes the middle three fifths of the square: with a side of 360 it starts 72
        // in and is 216 wide, leaving 72 on the other side.
        value(w, QStringLiteral("RC"), rectText(Box{r.x + r.w / 5, r.y + r.h / 5, r.w * 3 / 5, r.h * 3 / 5}));
        value(w, QStringLiteral("VF"), quoted(QStringLiteral("1")));
        w.writeEndElement();
        // Kind -1 keeps every square an entry of its own, told apart by its number.
        bind(key(b, QStringLiteral("NRP")), -1, &b, n, num(b, QStringLiteral("NRPRZEL")));
    }

    // What is known of a box, or of one square, once its elements are drawn. The block is not
    // owned and belongs to the vector in build().
    struct Field {
        QString symbol;
        int kind; // TYPPOLA, -1 for a square
        const DigBlock* block;
        QVector<int> elementIDs;
        int mark;
    };

    // A box shown by several elements (its value, a struck word) is one field.
    void bind(const QString& symbol, int kind, const DigBlock* block, int elementID, int mark)
    {
        // Looks for an earlier entry of the same box and adds the element to it. Squares are
        // neither merged nor matched.
        if (kind >= 0)
            for (Field& f : m_fields)
                if (f.kind >= 0 && f.symbol == symbol) {
                    f.elementIDs << elementID;
                    // A struck word can come before the box itself. The box's own block then takes
                    // over, because plainField reads decimals, rounding and date parts from it.
                    if (block->section == u"[POLE]")
                        f.block = block, f.kind = kind;
                    return;
                }
        m_fields.push_back({symbol, kind, block, {elementID}, mark});
    }

    void fields(QXmlStreamWriter& w)
    {
        w.writeStartElement(QStringLiteral("FIELDSDEF"));
        // Holds pointers into m_fields, so nothing may be bound from here on.
        QMap<QString, QVector<const Field*>> squares;
        // Keeps the order in which boxes first appeared; the map alone would sort numbers as text,
        // with "10" before "9".
        QStringList squareOrder;
        for (const Field& f : m_fields) {
            if (f.kind >= 0) {
                plainField(w, f);
            } else {
                if (!squares.contains(f.symbol))
                    squareOrder << f.symbol;
                squares[f.symbol].push_back(&f);
            }
        }
        for (const QString& s : squareOrder) {
            QVector<const Field*> list = squares.value(s);
            // Squares are listed by their number, whatever order they were drawn in.
            std::sort(list.begin(), list.end(), [](const Field* a, const Field* b) { return a->mark < b->mark; });
            // The group names its squares and each square names its group, so all IDs are taken
            // before anything is written. A group 1201 with two squares has 1202 and 1203.
            const int bitsID = id();
            QStringList boolIDs;
            QVector<int> ids;
            for (int i = 0; i < list.size(); ++i) {
                ids << id();
                boolIDs << QString::number(ids.back());
            }
            w.writeStartElement(QStringLiteral("BIF"));
            w.writeAttribute(QStringLiteral("ID"), QString::number(bitsID));
            w.writeAttribute(QStringLiteral("S"), s);
            value(w, QStringLiteral("BI"), boolIDs.join(u','));
            w.writeEndElement();
            for (int i = 0; i < list.size(); ++i) {
                w.writeStartElement(QStringLiteral("BF"));
                w.writeAttribute(QStringLiteral("ID"), QString::number(ids[i]));
                w.writeAttribute(QStringLiteral("S"), s + u'_' + QString::number(list[i]->mark));
                // A square has exactly one element, since bind does not merge squares.
                value(w, QStringLiteral("GID"), QString::number(list[i]->elementIDs.front()));
                value(w, QStringLiteral("G"), num(*list[i]->block, QStringLiteral("TYP")) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
                value(w, QStringLiteral("BI"), QString::number(bitsID));
                w.writeEndElement();
            }
        }
        w.writeEndElement();
    }

    void plainField(QXmlStreamWriter& w, const Field& f)
    {
        const DigBlock& b = *f.block;
        // SF is the fallback, also used for a box known only from a struck word. Kind 3 depends on
        // whether decimals are stated at all, so a written "0" gives FF and a missing value OF.
        QString cls = QStringLiteral("SF");
        if (f.kind == 1 || f.kind == 2)
            cls = QStringLiteral("CF");
        else if (f.kind == 3)
            cls = key(b, QStringLiteral("DOKL")).isEmpty() ? QStringLiteral("OF") : QStringLiteral("FF");
        else if (f.kind == 4)
            cls = QStringLiteral("DF");
        w.writeStartElement(cls);
        w.writeAttribute(QStringLiteral("ID"), QString::number(id()));
        w.writeAttribute(QStringLiteral("S"), f.symbol);
        QStringList ids;
        for (int e : f.elementIDs)
            ids << QString::number(e);
        // All elements of the box are named in one list, so its value and its struck words follow
        // the same field.
        value(w, QStringLiteral("GID"), ids.join(u','));
        if (cls == u"CF" || cls == u"FF") {
            value(w, QStringLiteral("D"), key(b, QStringLiteral("DOKL")).isEmpty() ? QStringLiteral("0") : key(b, QStringLiteral("DOKL")));
            if (!key(b, QStringLiteral("ZAOKR")).isEmpty())
                value(w, QStringLiteral("R"), key(b, QStringLiteral("ZAOKR")));
        }
        if (cls == u"DF") {
            // A part other than 1, 3 or 6, or none at all, gives the full date.
            const int part = num(b, QStringLiteral("SKLADDATY"));
            value(w, QStringLiteral("F"), quoted(part == 1 ? QStringLiteral("yyyy")
                                                 : part == 3 ? QStringLiteral("mm-yyyy")
                                                 : part == 6 ? QStringLiteral("dd-mm")
                                                             : QStringLiteral("dd-mm-yyyy")));
        }
        w.writeEndElement();
    }

    const FormSource& m_src;
    int m_lastID = 1000; // page definitions keep the low numbers
    int m_markFigure = 0;
    int m_strikeFigure = 0;
    // The ID of each attribute already written in full, by its key.
    QMap<QString, int> m_attributes;
    // The key now in force for each class. It is not cleared between pages.
    QMap<QString, QString> m_current;
    // Filled by bind while pages are written, and read by fields().
    std::vector<Field> m_fields;
};

} // namespace

// Each call starts with a fresh Writer, so numbering begins anew. An exception from PlaceForm
// passes on to the caller.
QByteArray BuildPrintDefinition(const FormSource& src) { return Writer(src).build(); }

} // namespace orv::layout

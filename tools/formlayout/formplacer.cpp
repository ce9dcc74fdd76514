#include "formlayout/formplacer.h"

#include "formlayout/elementblocks.h"
#include "formlayout/textmetrics.h"
#include "foundation/errors/errors.h"

#include <algorithm>
#include <vector>

namespace orv::layout {

namespace {

// A text broken to a width at a line height.
struct Wrapped {
    QStringList lines;
    int lineHeight = 0;
    int height() const { return int(lines.size()) * lineHeight; }
};

Wrapped wrap(const QString& text, int width, int lineHeight, bool bold) {
    return Wrapped{BreakLines(text, width, lineHeight, bold), lineHeight};
}

// A heading that must keep to a given height: its line height shrinks
// until the wrapped text fits, down to the captions' height.
Wrapped wrapWithin(const QString& text, int width, int height, int lineHeight, bool bold) {
    Wrapped w = wrap(text, width, lineHeight, bold);
    while (w.height() > height && w.lineHeight > kCaptionLine)
        w = wrap(text, width, w.lineHeight - 2, bold);
    return w;
}

QString boxCaption(const Cell& c) {
    if (c.unnumbered)
        return c.caption;
    QString caption = PrintedNumber(c) + u'.';
    if (!c.caption.isEmpty())
        caption += u' ' + c.caption;
    return caption;
}

// Squares of which one is chosen are numbered as on the paper form;
// independent squares show their wording alone.
QString squareLabel(const Cell& c, const Square& s) {
    if (c.kind == BoxKind::Bool && s.caption.isEmpty())
        return {};
    if (c.kind == BoxKind::Checks || s.caption.isEmpty())
        return QString::number(s.mark) + u'.' + (s.caption.isEmpty() ? QString() : u' ' + s.caption);
    return s.caption;
}

constexpr int kInsetX = 6;     // text and box inside a cell's frame
constexpr int kInsetY = 4;
constexpr int kLabelInsetY = 6; // a label's lines keep clear of its frame
constexpr int kSquareGap = 10; // between a square and its wording
constexpr int kSquareText = kSquareSize + 18;
constexpr int kFieldTop = 8;     // from the caption (or the cell's top) to the field
constexpr int kFieldMargins = 14; // that and the field's margin at the foot

// The squares of a box in its field area: each slot's wording and the
// height of the tallest square with its wording.
struct SquareRow {
    int slot = 0;
    QVector<Wrapped> wording;
    int height = kSquareSize;
};

SquareRow squareRow(const Cell& c, int fieldWidth) {
    SquareRow sr;
    sr.slot = c.squares.isEmpty() ? 0 : fieldWidth / int(c.squares.size());
    for (const Square& s : c.squares) {
        const Wrapped w = wrap(squareLabel(c, s), sr.slot - kSquareText, kCaptionLine, false);
        // the first line stands level with the square
        sr.height = std::max(sr.height, (kSquareSize - kCaptionLine) / 2 + w.height());
        sr.wording << w;
    }
    return sr;
}

// The line height of the captions over a row's boxes, 0 where the row
// prints none.
int captionLine(int rowHeight, bool small) {
    if (small)
        return kSmallCaptionLine;
    return rowHeight >= kCaptionRowHeight ? kCaptionLine : 0;
}

// The caption over a box, when its row prints one.
Wrapped boxCaptionLines(const Cell& c, int cellWidth, int rowHeight, bool small) {
    const int line = captionLine(rowHeight, small);
    if (line == 0)
        return Wrapped{{}, kCaptionLine};
    return wrap(boxCaption(c), cellWidth - 2 * kInsetX, line, c.bold);
}

// The height of a data field: what a one-line caption leaves it in the
// row as declared, so that a row grown for a longer caption or label does
// not enlarge the values (the page view's font is as tall as the field).
int fieldHeight(int rowHeight, bool small) {
    return std::max(small ? kSmallFieldMinHeight : kFieldMinHeight,
                    rowHeight - captionLine(rowHeight, small) - kFieldMargins);
}

// The height a cell needs for its wrapped texts and, under a caption, a
// field of the given height.
int neededHeight(const Cell& c, int width, int rowHeight, bool small, int field) {
    switch (c.type) {
    case Cell::Type::Gap: return 0;
    case Cell::Type::Label:
        return wrap(c.caption, width - 2 * kInsetX, kCaptionLine, c.bold).height() + 2 * kLabelInsetY;
    case Cell::Type::Box: break;
    }
    const int capH = boxCaptionLines(c, width, rowHeight, small).height();
    if (!HasSquares(c.kind))
        return capH + kFieldMargins + field;
    const SquareRow sr = squareRow(c, width - 2 * kInsetX);
    if (sr.slot < kSquareSize + kSquareGap) // refused when the cell is placed
        return 0;
    return capH + kFieldMargins + std::max(field, sr.height);
}

int neededHeight(const Cell& c, int width, int rowHeight, bool small) {
    return neededHeight(c, width, rowHeight, small, fieldHeight(rowHeight, small));
}

class Placer {
public:
    explicit Placer(const FormSource& src) : m_src(src) {}

    QVector<DigBlock> run() {
        for (int i = 0; i < m_src.pages.size(); ++i)
            page(i + 1, m_src.pages[i]);
        return m_out;
    }

private:
    [[noreturn]] void fail(int line, const QString& what) const {
        throw Exception(QStringLiteral("%1:%2: %3").arg(m_src.fileName).arg(line).arg(what));
    }

    void page(int no, const Page& pg) {
        m_page = no;
        m_hidden = 0;
        DigBlock sheet{QStringLiteral("[KARTKA]"), {}};
        sheet.place(no, 0, 0, kSheetWidth, kSheetHeight);
        m_out << sheet;
        int y = kMarginTop;
        for (const Item& it : pg.items) {
            const int h = height(it);
            if (y + h > kContentBottom)
                fail(it.line, QStringLiteral("strona %1 jest przepełniona: ten element nie mieści się na arkuszu").arg(no));
            item(it, Rect{kMarginX, y, kContentWidth, h});
            y += h;
        }
        gridLines();
        if (!m_src.footer.isEmpty())
            add(TextLineBlocks(m_page, kMarginX, kFooterY, kContentWidth,
                               {QStringLiteral("%1 %2/%3").arg(m_src.footer).arg(no).arg(m_src.pages.size())}, kFooterLine,
                               false, Align::Right));
    }

    // A cell's frame as four edges; cells side by side and rows one under
    // the other share an edge, so the page gets one line there, not two.
    void frame(const Rect& r) {
        m_horizontal.push_back({r.y, r.x, r.x + r.w});
        m_horizontal.push_back({r.y + r.h, r.x, r.x + r.w});
        m_vertical.push_back({r.x, r.y, r.y + r.h});
        m_vertical.push_back({r.x + r.w, r.y, r.y + r.h});
    }

    // The edges of the page, those on one line that touch or overlap
    // joined into one.
    void gridLines() {
        const auto merged = [](std::vector<Edge>& edges) {
            std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
                return a.at != b.at ? a.at < b.at : a.from < b.from;
            });
            std::vector<Edge> out;
            for (const Edge& e : edges) {
                if (!out.empty() && out.back().at == e.at && e.from <= out.back().to)
                    out.back().to = std::max(out.back().to, e.to);
                else
                    out.push_back(e);
            }
            edges.clear();
            return out;
        };
        for (const Edge& e : merged(m_horizontal))
            m_out << LineBlock(m_page, e.from, e.at, e.to, e.at, kGridLine);
        for (const Edge& e : merged(m_vertical))
            m_out << LineBlock(m_page, e.at, e.from, e.at, e.to, kGridLine);
    }

    static Wrapped headingLines(const Item& it) {
        const bool main = it.type == Item::Type::Section;
        return wrap(it.letter + QStringLiteral(". ") + it.text, kContentWidth - 20, main ? kSectionLine : kSubsectionLine,
                    true);
    }

    static Wrapped noteLines(const Item& it) { return wrap(it.text, kContentWidth - 2 * kInsetX, kCaptionLine, false); }

    // The declared or default height, grown to what the wrapped texts need.
    static int height(const Item& it) {
        switch (it.type) {
        case Item::Type::Title: return it.height > 0 ? it.height : kTitleHeight;
        case Item::Type::Section:
            return std::max(it.height > 0 ? it.height : kSectionHeight, headingLines(it).height() + 16);
        case Item::Type::Subsection:
            return std::max(it.height > 0 ? it.height : kSubsectionHeight, headingLines(it).height() + 12);
        case Item::Type::Note: return std::max(it.height > 0 ? it.height : kNoteHeight, noteLines(it).height() + 2 * kInsetY);
        case Item::Type::Row: return rowHeight(it);
        }
        return 0;
    }

    static int declaredRowHeight(const Item& it) {
        if (it.height > 0)
            return it.height;
        return it.row.height > 0 ? it.row.height : rowHasVisibleCell(it.row) ? kRowHeight : 0;
    }

    static int rowHeight(const Item& it) {
        const int declared = declaredRowHeight(it);
        int h = declared;
        const QVector<Rect> cells = cellRects(it.row, Rect{kMarginX, 0, kContentWidth, declared});
        for (int i = 0; i < it.row.cells.size(); ++i) {
            const Cell& c = it.row.cells[i];
            if (!c.hidden && !c.inTitle && !c.at)
                h = std::max(h, neededHeight(c, cells[i].w, declared, it.row.smallCaptions));
        }
        return h;
    }

    static bool rowHasVisibleCell(const Row& r) {
        for (const Cell& c : r.cells)
            if (!c.hidden && !c.inTitle)
                return true;
        return false;
    }

    // Cells share the row's width by their weights; hidden cells and those
    // standing in the title get none.
    static QVector<Rect> cellRects(const Row& rw, const Rect& r) {
        int weights = 0;
        for (const Cell& c : rw.cells)
            if (!c.at && !c.hidden && !c.inTitle)
                weights += c.weight;
        QVector<Rect> out;
        int x = r.x, used = 0;
        for (const Cell& c : rw.cells) {
            if (c.hidden || c.inTitle) {
                out << Rect{};
            } else if (c.at) {
                out << *c.at;
            } else {
                used += c.weight;
                const int right = r.x + r.w * used / weights; // exact split, no gap at the end
                out << Rect{x, r.y, right - x, r.h};
                x = right;
            }
        }
        return out;
    }

    void add(const QVector<DigBlock>& blocks) { m_out += blocks; }

    void title(const Item& it, const Rect& r) {
        constexpr int kNameWidth = 320, kTextX = 340, kBoxWidth = 260, kBoxGap = 20;
        // the version stands under the form's name, as "(20)" on the paper form
        const int versionH = it.titleVersion.isEmpty() ? 0 : kSectionLine;
        int nameH = r.h - 30 - versionH;
        while (nameH > kCaptionLine && TextWidth(it.text2, nameH, true) > kNameWidth)
            nameH -= 2;
        const int nameY = r.y + 10 + (r.h - 30 - versionH - nameH) / 2;
        add(TextLineBlocks(m_page, r.x, nameY, kNameWidth, {it.text2}, nameH, true));
        if (versionH > 0)
            add(TextLineBlocks(m_page, r.x, nameY + nameH, kNameWidth, {it.titleVersion}, versionH, false));
        const int boxW = it.titleBox.isEmpty() ? 0 : kBoxWidth + kBoxGap;
        const Wrapped w = wrapWithin(it.text, r.w - kTextX - boxW, r.h - 30, kTitleLine, true);
        if (w.height() > r.h - 30)
            fail(it.line, QStringLiteral("tytuł formularza nie mieści się w swoim wierszu"));
        add(TextLineBlocks(m_page, r.x + kTextX, r.y + 10 + std::max(0, r.h - 30 - w.height()) / 2, r.w - kTextX - boxW,
                           w.lines, w.lineHeight, true, Align::Center));
        if (!it.titleBox.isEmpty())
            titleBox(it, Rect{r.right() + 1 - kBoxWidth, r.y + 10, kBoxWidth, r.h - 30});
        m_out << LineBlock(m_page, r.x, r.bottom() - 8, r.right(), r.bottom() - 8, 4);
    }

    // The box of the title as the paper form prints it: its number and
    // caption over the printed text (the year of the form), or over the box
    // itself where the user types it.
    void titleBox(const Item& it, const Rect& r) {
        const Cell* box = nullptr;
        for (const Cell* c : m_src.boxes())
            if (c->symbol == it.titleBox)
                box = c;
        if (box->inTitle) {
            cell(*box, r, kRowHeight, false); // a field as tall as in a row of the form
            return;
        }
        frame(r);
        const Wrapped cap = wrap(boxCaption(*box), r.w - 2 * kInsetX, kCaptionLine, false);
        add(TextLineBlocks(m_page, r.x + kInsetX, r.y + kInsetY, r.w - 2 * kInsetX, cap.lines, cap.lineHeight, false));
        const int top = r.y + kInsetY + cap.height(), h = std::min(kTitleLine, r.bottom() - top - kInsetY);
        if (h > kCaptionLine && !it.titleBoxText.isEmpty())
            add(TextLineBlocks(m_page, r.x + kInsetX, r.bottom() - kInsetY - h, r.w - 2 * kInsetX, {it.titleBoxText}, h,
                               true, Align::Center));
    }

    void item(const Item& it, const Rect& r) {
        switch (it.type) {
        case Item::Type::Title: title(it, r); break;
        case Item::Type::Section:
        case Item::Type::Subsection: {
            const bool main = it.type == Item::Type::Section;
            m_out << AreaBlock(m_page, r, main ? 0 : 1);
            frame(r);
            const Wrapped w = headingLines(it);
            add(TextLineBlocks(m_page, r.x + 10, r.y + (r.h - w.height()) / 2, r.w - 20, w.lines, w.lineHeight, true));
            break;
        }
        case Item::Type::Note: {
            const Wrapped w = noteLines(it);
            add(TextLineBlocks(m_page, r.x + kInsetX, r.y + (r.h - w.height()) / 2, r.w - 2 * kInsetX, w.lines,
                               w.lineHeight, false));
            break;
        }
        case Item::Type::Row: row(it, r); break;
        }
    }

    void row(const Item& it, const Rect& r) {
        const int declared = declaredRowHeight(it);
        const QVector<Rect> rects = cellRects(it.row, r);
        for (int i = 0; i < it.row.cells.size(); ++i) {
            const Cell& c = it.row.cells[i];
            if (c.hidden)
                hiddenBox(c);
            else if (c.inTitle)
                continue; // placed with the title
            else // a cell of its own rectangle is its own row
                cell(c, rects[i], c.at ? c.at->h : declared, it.row.smallCaptions);
        }
    }

    void hiddenBox(const Cell& c) {
        constexpr int kStep = 24, kPerLine = kContentWidth / kStep;
        const int n = m_hidden++;
        if (n >= 2 * kPerLine)
            fail(c.line, QStringLiteral("za dużo pól ukrytych na stronie %1").arg(m_page));
        const Rect r{kMarginX + (n % kPerLine) * kStep, kHiddenStripY + (n / kPerLine) * kStep, 20, 20};
        if (HasSquares(c.kind))
            for (const Square& s : c.squares)
                m_out << CheckBoxBlock(m_page, r, c, s);
        else
            m_out << FieldBlock(m_page, r, c);
    }

    void label(const Cell& c, const Rect& r) {
        const Wrapped w = wrap(c.caption, r.w - 2 * kInsetX, kCaptionLine, c.bold);
        // the office's field keeps its caption at the top, like a box's
        const int top = c.shaded ? r.y + kInsetY : r.y + std::max(kLabelInsetY, (r.h - w.height()) / 2);
        for (DigBlock& t : TextLineBlocks(m_page, r.x + kInsetX, top, r.w - 2 * kInsetX, w.lines, w.lineHeight, c.bold,
                                          c.align)) {
            if (!c.describes.isEmpty()) // row and column headings of a table describe its boxes
                t.set(QStringLiteral("CZYOPIS"), 1).set(QStringLiteral("POLA"), c.describes);
            m_out << t;
        }
    }

    void cell(const Cell& c, const Rect& r, int declaredHeight, bool smallCaptions) {
        if (r.w < 20 || r.h < 20)
            fail(c.line, QStringLiteral("komórka jest za mała (%1 x %2)").arg(r.w).arg(r.h));
        if (c.type == Cell::Type::Gap)
            return;
        // rows grow for their texts; a cell of its own rectangle cannot
        if (const int need = neededHeight(c, r.w, declaredHeight, smallCaptions, kSquareSize / 2); need > r.h)
            fail(c.line, QStringLiteral("tekst komórki nie mieści się w jej wysokości %1 (potrzeba %2)").arg(r.h).arg(need));
        if (c.shaded)
            m_out << AreaBlock(m_page, r, 0);
        frame(r);
        if (c.type == Cell::Type::Label) {
            label(c, r);
            return;
        }
        // The printed number and wording over the box, as on the paper form.
        const Wrapped cap = boxCaptionLines(c, r.w, declaredHeight, smallCaptions);
        for (DigBlock& t : TextLineBlocks(m_page, r.x + kInsetX, r.y + kInsetY, r.w - 2 * kInsetX, cap.lines,
                                          cap.lineHeight, c.bold)) {
            t.set(QStringLiteral("CZYOPIS"), 1).set(QStringLiteral("POLA"), c.symbol);
            m_out << t;
        }
        strikes(c, cap, r.x + kInsetX, r.y + kInsetY);
        const int capH = cap.height();
        const Rect fr{r.x + kInsetX, r.y + capH + kFieldTop, r.w - 2 * kInsetX, r.h - capH - kFieldMargins};
        if (!HasSquares(c.kind)) {
            // at the foot of the cell, as on the paper form
            const int h = std::min(fr.h, fieldHeight(declaredHeight, smallCaptions));
            const Rect field{fr.x, fr.y + fr.h - h, fr.w, h};
            m_out << FieldBlock(m_page, field, c);
            separatorSigns(c, field);
            return;
        }
        const SquareRow sr = squareRow(c, fr.w);
        if (sr.slot < kSquareSize + kSquareGap)
            fail(c.line, QStringLiteral("kwadraty pola %1 nie mieszczą się w komórce").arg(c.symbol));
        const int sy = fr.y + (fr.h - sr.height) / 2;
        for (int i = 0; i < c.squares.size(); ++i) {
            const Square& s = c.squares[i];
            const int sx = fr.x + i * sr.slot + 4;
            const QString paragraph = c.symbol + u'_' + QString::number(s.mark);
            m_out << CheckBoxBlock(m_page, Rect{sx, sy, kSquareSize, kSquareSize}, c, s);
            const Wrapped& w = sr.wording[i];
            for (DigBlock& t : TextLineBlocks(m_page, sx + kSquareSize + kSquareGap, sy + (kSquareSize - kCaptionLine) / 2,
                                              sr.slot - kSquareText, w.lines, w.lineHeight, false))
                m_out << t.set(QStringLiteral("NRAKAPIT"), paragraph);
        }
    }

    // The printed sign of each separator cell of a comb box ("-" of a
    // postcode): the value shows a blank there, the form its dash.
    void separatorSigns(const Cell& c, const Rect& field) {
        if (c.cells <= 0 || c.cellMask.isEmpty())
            return;
        int pos = 0;
        for (qsizetype i = 0; i < c.cellMask.size() && pos < c.cells;) {
            const QChar m = c.cellMask[i];
            if (m.isDigit()) {
                int run = 0;
                for (; i < c.cellMask.size() && c.cellMask[i].isDigit(); ++i)
                    run = run * 10 + c.cellMask[i].digitValue();
                pos += run;
                continue;
            }
            const int left = field.x + field.w * pos / c.cells, right = field.x + field.w * (pos + 1) / c.cells;
            m_out << TextBlock(m_page, Rect{left, field.y, right - left, field.h}, QString(m), false, Align::Center);
            ++pos;
            ++i;
        }
    }

    // Each struck word over the first caption line that prints it.
    void strikes(const Cell& c, const Wrapped& cap, int x, int y) {
        for (const auto& [word, box] : c.strikes) {
            bool placed = false;
            for (int i = 0; i < cap.lines.size() && !placed; ++i) {
                const QString& line = cap.lines[i];
                for (qsizetype at = line.indexOf(word); at >= 0 && !placed; at = line.indexOf(word, at + 1)) {
                    const qsizetype end = at + word.size();
                    // whole words only: "NIP" is not the end of another word
                    if ((at > 0 && line[at - 1].isLetterOrNumber()) || (end < line.size() && line[end].isLetterOrNumber()))
                        continue;
                    const int left = x + TextWidth(line.left(at), cap.lineHeight, c.bold);
                    const int w = std::max(1, TextWidth(word, cap.lineHeight, c.bold));
                    m_out << StrikeBlock(m_page, Rect{left, y + i * cap.lineHeight, w, cap.lineHeight}, word, box);
                    placed = true;
                }
            }
            if (!placed)
                fail(c.line, QStringLiteral("słowa \"%1\" do skreślenia nie ma w opisie pola %2").arg(word, c.symbol));
        }
    }

    struct Edge {
        int at, from, to; // y and x range of a horizontal edge, x and y range of a vertical one
    };
    static constexpr int kGridLine = 2;

    const FormSource& m_src;
    QVector<DigBlock> m_out;
    std::vector<Edge> m_horizontal, m_vertical;
    int m_page = 0;
    int m_hidden = 0;
};

} // namespace

QString SectionAnchor(const QString& letter) {
    if (letter.isEmpty())
        return QStringLiteral("NAGLOWEK");
    QString a = letter;
    a.replace(u'.', u'_');
    return QStringLiteral("CZESC_") + a;
}

QVector<DigBlock> PlaceForm(const FormSource& src) { return Placer(src).run(); }

} // namespace orv::layout

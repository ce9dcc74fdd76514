#include "formlayout/formplacer.h"

#include "foundation/errors.h"

namespace orv::layout {

namespace {

const QString kNapis = QStringLiteral("[NAPIS]");

QString alignCode(Align a, Align fallback) {
    const Align x = a == Align::Default ? fallback : a;
    return x == Align::Right ? QStringLiteral("2") : x == Align::Center ? QStringLiteral("1") : QStringLiteral("0");
}

DigBlock text(int page, const Rect& r, const QString& caption, bool bold, Align align = Align::Left) {
    DigBlock b{kNapis, {}};
    b.place(page, r.x, r.y, r.w, r.h)
        .set(QStringLiteral("NAPIS"), caption)
        .set(QStringLiteral("CZCIONKA"), QStringLiteral("Arial"))
        .set(QStringLiteral("GR"), bold ? 700 : 400)
        .set(QStringLiteral("NRKOLORU"), 0)
        .set(QStringLiteral("WYR"), alignCode(align, Align::Left));
    return b;
}

DigBlock area(int page, const Rect& r, int typ) {
    DigBlock b{QStringLiteral("[OBSZAR]"), {}};
    b.place(page, r.x, r.y, r.w, r.h).set(QStringLiteral("TYP"), typ);
    return b;
}

DigBlock frame(int page, const Rect& r) {
    DigBlock b{QStringLiteral("[PROSTOKAT]"), {}};
    b.place(page, r.x, r.y, r.w, r.h)
        .set(QStringLiteral("GR"), 2)
        .set(QStringLiteral("NRKOLORU"), 0)
        .set(QStringLiteral("TYPWYPEL"), 1);
    return b;
}

DigBlock line(int page, int x1, int y1, int x2, int y2, int width) {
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

QString printedNumber(const Cell& c) { return c.printed.isEmpty() ? c.symbol : c.printed; }

void addLinks(DigBlock& b, const Cell& c) {
    if (!c.linkSection.isEmpty())
        b.set(QStringLiteral("NSEKCJI"), c.linkSection);
    if (!c.linkSymbols.isEmpty())
        b.set(QStringLiteral("SYMBOL1"), c.linkSymbols[0]);
    if (c.linkSymbols.size() > 1)
        b.set(QStringLiteral("SYMBOL2"), c.linkSymbols[1]);
}

// The data field of a box that is not a check box.
DigBlock field(int page, const Rect& r, const Cell& c) {
    DigBlock b{QStringLiteral("[POLE]"), {}};
    b.place(page, r.x, r.y, r.w, r.h).set(QStringLiteral("NRP"), c.symbol);
    if (c.readOnly)
        b.set(QStringLiteral("NRTX"), u'-' + printedNumber(c));
    else if (!c.printed.isEmpty())
        b.set(QStringLiteral("NRTX"), c.printed);
    Align fallback = Align::Left;
    switch (c.kind) {
    case BoxKind::Text: b.set(QStringLiteral("TYPPOLA"), 0); break;
    case BoxKind::Amount:
    case BoxKind::Percent: {
        b.set(QStringLiteral("TYPPOLA"), c.kind == BoxKind::Amount ? 1 : 2);
        const int dec = c.decimals < 0 ? 2 : c.decimals;
        b.set(QStringLiteral("DOKL"), dec);
        b.set(QStringLiteral("ZAOKR"), c.round.isEmpty() ? (dec == 0 ? QStringLiteral("1.00") : QStringLiteral("0.01")) : c.round);
        fallback = Align::Right;
        break;
    }
    case BoxKind::Number:
        b.set(QStringLiteral("TYPPOLA"), 3);
        if (c.decimals >= 0)
            b.set(QStringLiteral("DOKL"), c.decimals);
        fallback = Align::Right;
        break;
    case BoxKind::Date:
        b.set(QStringLiteral("TYPPOLA"), 4);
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
    if (c.cells > 0) {
        b.set(QStringLiteral("MAXZNAKOW"), c.cells)
            .set(QStringLiteral("CZYROWNO"), 1)
            .set(QStringLiteral("GRKRATKI"), 2)
            .set(QStringLiteral("NRKOLKR"), 0);
        if (!c.cellMask.isEmpty())
            b.set(QStringLiteral("PODZ"), c.cellMask);
        fallback = Align::Left;
    } else if (c.maxLen > 0) {
        b.set(QStringLiteral("MAXZNAKOW"), c.maxLen);
    }
    if (c.lines > 0)
        b.set(QStringLiteral("MAXLINII"), c.lines);
    b.set(QStringLiteral("WYR"), alignCode(c.align, fallback));
    b.set(QStringLiteral("WSPMARG"), 4);
    b.set(QStringLiteral("NRKOLORU"), 0);
    if (c.hidden)
        b.set(QStringLiteral("UKRYTE"), 1);
    addLinks(b, c);
    return b;
}

DigBlock checkBox(int page, const Rect& r, const Cell& c, const Square& s) {
    DigBlock b{QStringLiteral("[PRZELACZNIK]"), {}};
    b.place(page, r.x, r.y, r.w, r.h)
        .set(QStringLiteral("NRP"), c.symbol)
        .set(QStringLiteral("NRPRZEL"), s.mark)
        // bit 0 set: each square on its own; clear: one square of the group
        .set(QStringLiteral("TYP"), c.kind == BoxKind::Checks ? 0 : 1);
    if (c.readOnly)
        b.set(QStringLiteral("NRTX"), u'-' + printedNumber(c));
    if (c.hidden)
        b.set(QStringLiteral("UKRYTE"), 1);
    else
        b.set(QStringLiteral("NRAKAPIT"), c.symbol + u'_' + QString::number(s.mark));
    addLinks(b, c);
    return b;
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
    }

    static int height(const Item& it) {
        if (it.height > 0)
            return it.height;
        switch (it.type) {
        case Item::Type::Title: return kTitleHeight;
        case Item::Type::Section: return kSectionHeight;
        case Item::Type::Subsection: return kSubsectionHeight;
        case Item::Type::Note: return kNoteHeight;
        case Item::Type::Row: return it.row.height > 0 ? it.row.height : rowHasVisibleCell(it.row) ? kRowHeight : 0;
        }
        return 0;
    }

    static bool rowHasVisibleCell(const Row& r) {
        for (const Cell& c : r.cells)
            if (!c.hidden)
                return true;
        return false;
    }

    void item(const Item& it, const Rect& r) {
        switch (it.type) {
        case Item::Type::Title:
            m_out << text(m_page, Rect{r.x, r.y + 10, 320, r.h - 30}, it.text2, true)
                  << text(m_page, Rect{r.x + 340, r.y + 10, r.w - 340, r.h - 30}, it.text, true, Align::Center)
                  << line(m_page, r.x, r.bottom() - 8, r.right(), r.bottom() - 8, 4);
            break;
        case Item::Type::Section:
        case Item::Type::Subsection: {
            const bool main = it.type == Item::Type::Section;
            m_out << area(m_page, r, main ? 0 : 1) << frame(m_page, r)
                  << text(m_page, Rect{r.x + 10, r.y + 8, r.w - 20, r.h - 16}, it.letter + QStringLiteral(". ") + it.text,
                          main);
            break;
        }
        case Item::Type::Note: m_out << text(m_page, Rect{r.x + 6, r.y + 4, r.w - 12, r.h - 8}, it.text, false); break;
        case Item::Type::Row: row(it.row, r); break;
        }
    }

    void row(const Row& rw, const Rect& r) {
        int weights = 0;
        for (const Cell& c : rw.cells)
            if (!c.at && !c.hidden)
                weights += c.weight;
        int x = r.x, used = 0;
        for (const Cell& c : rw.cells) {
            if (c.hidden) {
                hiddenBox(c);
                continue;
            }
            Rect cr;
            if (c.at) {
                cr = *c.at;
            } else {
                used += c.weight;
                const int right = r.x + r.w * used / weights; // exact split, no gap at the end
                cr = Rect{x, r.y, right - x, r.h};
                x = right;
            }
            cell(c, cr);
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
                m_out << checkBox(m_page, r, c, s);
        else
            m_out << field(m_page, r, c);
    }

    void cell(const Cell& c, const Rect& r) {
        if (r.w < 20 || r.h < 20)
            fail(c.line, QStringLiteral("komórka jest za mała (%1 x %2)").arg(r.w).arg(r.h));
        if (c.type == Cell::Type::Gap)
            return;
        m_out << frame(m_page, r);
        if (c.type == Cell::Type::Label) {
            DigBlock t = text(m_page, Rect{r.x + 6, r.y + 4, r.w - 12, r.h - 8}, c.caption, c.bold, c.align);
            if (!c.describes.isEmpty()) // row and column headings of a table describe its boxes
                t.set(QStringLiteral("CZYOPIS"), 1).set(QStringLiteral("POLA"), c.describes);
            m_out << t;
            return;
        }
        // The printed number and wording over the box, as on the paper form.
        const int capH = r.h >= 70 ? 28 : 0;
        QString caption = printedNumber(c) + u'.';
        if (!c.caption.isEmpty())
            caption += u' ' + c.caption;
        if (capH > 0) {
            DigBlock cap = text(m_page, Rect{r.x + 6, r.y + 4, r.w - 12, capH}, caption, c.bold);
            cap.set(QStringLiteral("CZYOPIS"), 1).set(QStringLiteral("POLA"), c.symbol);
            m_out << cap;
        }
        const Rect fr{r.x + 6, r.y + capH + 8, r.w - 12, r.h - capH - 14};
        if (!HasSquares(c.kind)) {
            m_out << field(m_page, fr, c);
            return;
        }
        const int n = int(c.squares.size());
        const int slot = fr.w / n;
        if (slot < kSquareSize + 10)
            fail(c.line, QStringLiteral("kwadraty pola %1 nie mieszczą się w komórce").arg(c.symbol));
        const int sy = fr.y + (fr.h - kSquareSize) / 2;
        for (int i = 0; i < n; ++i) {
            const Square& s = c.squares[i];
            const int sx = fr.x + i * slot + 4;
            m_out << checkBox(m_page, Rect{sx, sy, kSquareSize, kSquareSize}, c, s);
            // Squares of which one is chosen are numbered as on the paper
            // form; independent squares show their wording alone.
            QString label = s.caption;
            if (c.kind == BoxKind::Checks || label.isEmpty())
                label = QString::number(s.mark) + u'.' + (label.isEmpty() ? QString() : u' ' + label);
            if (c.kind == BoxKind::Bool && s.caption.isEmpty())
                label.clear();
            DigBlock t = text(m_page, Rect{sx + kSquareSize + 10, fr.y, slot - kSquareSize - 18, fr.h}, label, false);
            t.set(QStringLiteral("NRAKAPIT"), c.symbol + u'_' + QString::number(s.mark));
            m_out << t;
        }
    }

    const FormSource& m_src;
    QVector<DigBlock> m_out;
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

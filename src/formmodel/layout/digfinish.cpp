// Finishing an element of the DIG text and the passes that run once the
// whole text is read.
#include "formmodel/layout/digkeys.h"
#include "formmodel/layout/digstate.h"

#include <QHash>

#include <cmath>

namespace orv::dig {

using namespace digid;

// Closes whatever is open in st: a picture, a document record or the current element. Section and
// slot go back to 0 at the end, so the next element starts afresh.
void finishElement(State& st) {
    if (st.section == RysunekBin) {
        if (!st.binName.isEmpty() && !st.binData.isEmpty() && st.binType == pt_Metafile)
            st.registerPicture(st.binData, st.binType, st.binName);
        st.binName.clear();
        st.binData.clear();
        st.binType = pt_Unknown;
    }
    if (st.section >= Opis && st.section <= Korekty && st.documentOwned) {
        // Indexed by section minus Opis, so the constants from Opis to Korekty must stay
        // consecutive and in this order: Opis goes to slot 2, Korekty to slot 18.
        static constexpr int kSlots[] = {2, 2, 1, 14, 15, 16, 18}; // Opis .. Korekty
        if (st.documentOwned->PageNum == 0)
            st.documentOwned->PageNum = st.defPageNum;
        st.add(kSlots[st.section - Opis], std::move(st.documentOwned));
        st.documentPlaced = true;
    }
    if (st.current) {
        std::unique_ptr<TSourceElement> e = std::move(st.current);
        if (e->Kind() == TSourceKind::Colors)
            st.colorTable = e->ColorTable;
        if (e->PageNum == 0)
            e->PageNum = st.defPageNum;
        // An ellipse arrives as a rectangle with a flag, and is rebuilt here as its own type,
        // still bound for the slot chosen for the rectangle.
        if (e->Kind() == TSourceKind::Rectangle && tempRead(*e).Ellipse) {
            auto ellipse = std::make_unique_for_overwrite<TSourceEllipse>();
            e->AssignTo(*ellipse);
            // the picture use moves too, so that freeing the rectangle
            // does not give it back
            ellipse->PictureName = std::exchange(e->PictureName, QString());
            ellipse->TempRec = std::move(e->TempRec);
            e = std::move(ellipse);
        }
        st.add(st.currentSlot, std::move(e));
    }
    st.section = 0;
    st.currentSlot = 0;
}

namespace {

// 0 means the kind has no slot of its own and forEach must search them all. A kind named here has
// to be stored in that one slot, because forEach looks for it nowhere else.
int slotOf(TSourceKind kind) {
    switch (kind) {
    case TSourceKind::Text: return kTextSlot;
    case TSourceKind::Field: return kFieldSlot;
    case TSourceKind::CheckBox: return kCheckBoxSlot;
    default: return 0;
    }
}

// The elements of one kind, read from its own slot where it has one: a
// walk over every element reaches each one's memory, and a layout has
// thousands.
template <class F>
void forEach(State& st, TSourceKind kind, F f) {
    const int only = slotOf(kind);
    for (int s = only ? only : 1; s <= (only ? only : kSlotCount); ++s)
        for (auto& e : st.slotLists[size_t(s)].items)
            if (e->Kind() == kind)
                f(*e);
}

template <class F>
void forAll(State& st, F f) {
    for (int s = 1; s <= kSlotCount; ++s)
        for (auto& e : st.slotLists[size_t(s)].items)
            f(*e);
}

void removeFirst(QString& s, const char* what) {
    const qsizetype i = s.indexOf(QLatin1String(what), 0, Qt::CaseInsensitive);
    if (i >= 0)
        s.remove(i, qsizetype(qstrlen(what)));
}

// Removes the first of the given texts that occurs.
void removeFirstOf(QString& s, std::initializer_list<const char*> options) {
    // The order of the options matters: forms with a hyphen come before the bare one, so that the
    // separator goes with its part. "yyyy-MM-dd" loses "yyyy-" and leaves "MM-dd", not "-MM-dd".
    for (const char* o : options)
        if (s.contains(QLatin1String(o), Qt::CaseInsensitive)) {
            removeFirst(s, o);
            return;
        }
}

// member is a set of bits: 1 keeps the year, 2 the month, 4 the day. From "yyyy-MM-dd", member 3
// with yearLen 2 cuts the year to "yy" and drops "-dd", giving "yy-MM". Member 0 would remove
// every part, so correct calls this only for other values.
QString visibleDateFormat(QString f, uint8_t member, uint8_t yearLen) {
    if (member & 1) {
        if (yearLen == 1)
            removeFirst(f, "yyy");
        else if (yearLen == 2)
            removeFirst(f, "yy");
    } else if (f.contains(QLatin1String("yyyy"), Qt::CaseInsensitive)) {
        removeFirstOf(f, {"yyyy-", "-yyyy", "yyyy"});
    } else {
        removeFirstOf(f, {"yy-", "-yy", "yy"});
    }
    if (member & 2) {
        // In Qt date formats mm stands for minutes, so a month written that way is put in
        // capitals.
        const qsizetype i = f.indexOf(QLatin1String("mm"), 0, Qt::CaseInsensitive);
        if (i >= 0)
            f.replace(i, 2, QStringLiteral("MM"));
    } else {
        removeFirstOf(f, {"MM-", "-MM", "MM"});
    }
    if (!(member & 4))
        removeFirstOf(f, {"dd-", "-dd", "dd"});
    return f;
}

void correct(const State& st, TSourceElement& e) {
    if (e.Kind() == TSourceKind::Line) {
        e.LineP1 = e.p1();
        e.LineP2 = e.p2();
    }
    e.RectCorrect();
    if (e.Kind() == TSourceKind::Rectangle)
        e.PenStyle = e.PenWidth != 0 ? TPenStyle::psSolid : TPenStyle::psClear;
    // the page view divides the box height by its line count
    if ((e.Kind() == TSourceKind::Field || e.Kind() == TSourceKind::CheckBox) && e.LineCount < 1)
        e.LineCount = 1;
    if (e.Kind() != TSourceKind::Field)
        return;
    e.DateFormat = e.DateFormatVisible = st.dateFormat;
    e.DateSeparator = st.dateSeparator;
    e.TimeFormat = e.TimeFormatVisible = st.timeFormat;
    e.TimeSeparator = st.timeSeparator;
    const TDigTempRec& t = tempRead(e);
    if (t.DateMember != 0)
        e.DateFormatVisible = visibleDateFormat(e.DateFormatVisible, t.DateMember, t.YearLen);
}

// Moves the rectangle without swapping its sides. At 90 the height is added to both y values; at
// 180 the old first corner becomes the second, so a 10 by 4 box at (100, 50) gets corners (91, 47)
// and (100, 50). Other angles change nothing.
void rotate(TSourceElement& e) {
    const int w = e.Width(), h = e.Height();
    if (e.angle == 90) {
        e.setP1(QPoint(e.p1().x(), e.p1().y() + h));
        e.setP2(QPoint(e.p2().x(), e.p2().y() + h));
    } else if (e.angle == 180) {
        const QPoint old = e.p1();
        e.setP1(QPoint(old.x() - w + 1, old.y() - h + 1));
        e.setP2(old);
    }
}

bool isAmount(const TSourceElement& e) { return e.FieldType == dt_Currency || e.FieldType == dt_Percent; }

// Insets the box, then sets the text margin on the side it is aligned to. A box with a character
// count and either a frame or equal spans gets no side inset, or grows by 5 on each side for
// MaskType 2; other boxes lose 10 on each side.
void fieldMargins(State& st) {
    forEach(st, TSourceKind::Field, [](TSourceElement& e) {
        const TDigTempRec& t = tempRead(e);
        int l = 10, r = 10;
        if (!((e.FrameWidth <= 0 && !e.EqualSpansChar) || e.MaxChars <= 0))
            l = r = t.MaskType == 2 ? -5 : 0;
        if (e.EqualSpansChar && e.FrameWidth != 0) {
            e.setP1(QPoint(e.p1().x() + l, e.p1().y()));
        } else {
            e.setP1(QPoint(e.p1().x() + l, e.p1().y() + 2));
        }
        e.setP2(QPoint(e.p2().x() - r, e.p2().y()));
        int m = e.Align == TAlignment::taCenter ? e.Width() / 2 : t.MargValue;
        if (t.MaskType == 2) {
            if (e.Align == TAlignment::taLeftJustify)
                m -= 5;
            else if (e.Align == TAlignment::taRightJustify)
                m += 5;
        } else if (e.Align == TAlignment::taRightJustify && isAmount(e) && e.Decimal == 0) {
            // With a MargValue of 20 such a box ends with a RightMargin of 6.
            m -= 14;
        }
        e.LeftMargin = e.Align == TAlignment::taLeftJustify ? m : 0;
        e.RightMargin = e.Align == TAlignment::taRightJustify ? m : 0;
    });
}

std::unique_ptr<TSourceElement> bareLine(QPoint from, QPoint to, int penWidth, TColor color, int page) {
    auto line = std::make_unique_for_overwrite<TSourceLine>();
    line->setP1(from);
    line->setP2(to);
    line->LineP1 = from;
    line->LineP2 = to;
    line->RectCorrect();
    line->PenWidth = penWidth;
    line->PenColor = color;
    line->PenStyle = TPenStyle::psSolid;
    line->PageNum = page;
    return line;
}

// Draws the MaxChars - 1 upright dividers between the cells of a framed box. The lines wait in a
// vector until the walk is over, so the slots do not change while forEach reads them.
void combCells(State& st) {
    std::vector<std::unique_ptr<TSourceElement>> lines;
    forEach(st, TSourceKind::Field, [&](TSourceElement& e) {
        const TDigTempRec& t = tempRead(e);
        if (e.Hidden || t.MaskType != 0 || !e.EqualSpansChar || e.FrameWidth == 0 || e.MaxChars < 2)
            return;
        if (e.MaxChars > kMaxCombCells)
            digError(st, QStringLiteral("pole %1 ma więcej niż %2 kratek").arg(e.LongSymbol()).arg(kMaxCombCells));
        st.roomForElements(qint64(lines.size()) + e.MaxChars - 1);
        for (int i = 1; i < e.MaxChars; ++i) {
            // Each position is computed from i, not by adding a rounded step, so rounding errors
            // do not pile up: width 100 with 3 cells gives offsets 33 and 67. Half the frame width
            // is taken off to centre the line.
            const int x = int(std::nearbyint(double(i) * e.Width() / e.MaxChars)) + e.p1().x() - e.FrameWidth / 2;
            lines.push_back(bareLine(QPoint(x, e.p1().y() + 1), QPoint(x, e.p2().y()), e.FrameWidth, t.FrameColor,
                                     e.PageNum));
        }
    });
    for (auto& l : lines)
        st.add(9, std::move(l));
}

void markLook(TSourceElement& m, const TSourceElement& box, TColor color) {
    m.PenWidth = 3;
    m.PenStyle = TPenStyle::psSolid;
    m.PenColor = color;
    m.PageNum = box.PageNum;
}

void showWhenSet(TSourceElement& m, const TSourceElement& box) {
    m.VisibleCondition = true;
    m.FieldConditionSymbol = box.Symbol;
    m.FieldConditionSubSymbol = box.SubSymbol;
    m.FieldConditionPosition = true;
    m.IsFieldValue = true;
}

// Adds the drawing for a check box according to typ: 0 gets a visible frame and a cross, 4 a cross
// with an unseen frame, 2 an ellipse, and other values nothing. Frames carry no condition, while
// crosses and ellipses are tied to the box's symbol by showWhenSet.
void checkMarks(State& st) {
    const TColor lineColor = st.color(st.lineDefault);
    std::vector<std::unique_ptr<TSourceElement>> frames, marks;
    forEach(st, TSourceKind::CheckBox, [&](TSourceElement& box) {
        st.roomForElements(qint64(frames.size() + marks.size()) + 3);
        const int typ = tempRead(box).typ;
        if (typ == 0 || typ == 2)
            box.setHeight(box.Width());
        if (typ == 0 || typ == 4) {
            auto frame = std::make_unique_for_overwrite<TSourceRectangle>();
            frame->Symbol = box.Symbol;
            frame->SubSymbol = box.SubSymbol;
            markLook(*frame, box, lineColor);
            frame->setP1(box.p1() - QPoint(1, 1));
            frame->setWidth(box.Width() + 2);
            frame->setHeight(box.Height() + 2);
            frame->BrushStyle = TBrushStyle::bsClear;
            if (typ == 4)
                frame->PenStyle = TPenStyle::psClear;
            const QPoint a = typ == 0 ? frame->p1() : box.p1();
            const QPoint b = typ == 0 ? frame->p2() : box.p2();
            for (auto [from, to] : {std::pair{a, b}, std::pair{QPoint(b.x(), a.y()), QPoint(a.x(), b.y())}}) {
                auto line = bareLine(from, to, 3, lineColor, box.PageNum);
                showWhenSet(*line, box);
                marks.push_back(std::move(line));
            }
            frames.push_back(std::move(frame));
        } else if (typ == 2) {
            auto ellipse = std::make_unique_for_overwrite<TSourceEllipse>();
            markLook(*ellipse, box, lineColor);
            ellipse->setP1(box.p1() - QPoint(1, 1));
            ellipse->setWidth(box.Width() + 1);
            ellipse->setHeight(box.Height() + 1);
            ellipse->BrushStyle = TBrushStyle::bsClear;
            showWhenSet(*ellipse, box);
            marks.push_back(std::move(ellipse));
        }
    });
    for (auto& f : frames)
        st.add(9, std::move(f));
    // Marks go to slot 17 and frames to slot 9, which setLayer puts on the data layer and the
    // drawing layer.
    for (auto& m : marks)
        st.add(17, std::move(m));
}

// Builds e.Mask in up to three stages, each replacing the one before: from CharMask, from the
// visible date format, and for right-aligned amounts. Character 1 marks a place to be filled.
void masks(State& st) {
    forEach(st, TSourceKind::Field, [&st](TSourceElement& e) {
        const TDigTempRec& t = tempRead(e);
        if (!t.CharMask.isEmpty()) {
            enum : uint8_t { Free, Char, Separator };
            std::array<uint8_t, kMaxCombCells> cells{};
            int pos = 0;
            bool separatorSeen = false;
            const QString& m = t.CharMask;
            // A number adds that many character cells, a hyphen or slash adds one separator, and
            // anything else is skipped. "2-2-4" fills ten cells, with separators at positions 2
            // and 5.
            for (qsizetype i = 0; i < m.size() && pos < kMaxCombCells;) {
                const char16_t c = m[i].unicode();
                if (c >= '0' && c <= '9') {
                    int run = 0;
                    // run is capped after each digit, so a long row of digits cannot overflow it.
                    for (; i < m.size() && m[i].unicode() >= '0' && m[i].unicode() <= '9'; ++i)
                        run = std::min(run * 10 + (m[i].unicode() - '0'), kMaxCombCells);
                    for (; run > 0 && pos < kMaxCombCells; --run)
                        cells[size_t(pos++)] = Char;
                    continue;
                }
                if (c == '-' || c == '/') {
                    cells[size_t(pos++)] = Separator;
                    separatorSeen = true;
                }
                ++i;
            }
            e.Mask.clear();
            if (separatorSeen) {
                st.useListEntries(e.MaxChars);
                for (int i = 0; i < e.MaxChars; ++i)
                    e.Mask.append(i < kMaxCombCells && cells[size_t(i)] == Separator ? QChar(u' ') : QChar(u'\x01'));
            }
        }
        if (t.MaskType != 1 && t.MaskType != 2)
            return;
        if (t.CharMask.contains(QLatin1Char('~')) || e.FieldType == dt_Date) {
            // Each D, M or Y gets a place and other characters a 0, so "yy-MM" gives 1, 1, 0, 1,
            // 1. The format must already have been cut by correct.
            st.useListEntries(e.DateFormatVisible.size());
            e.Mask.clear();
            for (QChar c : e.DateFormatVisible) {
                const QChar u = c.toUpper();
                e.Mask.append(u == QLatin1Char('D') || u == QLatin1Char('M') || u == QLatin1Char('Y') ? QChar(u'\x01')
                                                                                                     : QChar(u'\0'));
            }
        }
        if (e.Align == TAlignment::taRightJustify && isAmount(e)) {
            st.useListEntries(30);
            // Thirty places with a gap ahead of the decimals: Decimal 2 puts the gap at index 27,
            // leaving 28 and 29. From 30 on the index would be negative, so no gap is made.
            e.Mask = QString(30, QChar(u'\x01'));
            if (e.Decimal < 30)
                e.Mask[29 - e.Decimal] = QChar(u'\0');
        }
    });
}

// Gives each text the long symbols of the check boxes that share its page and IdAkapitu. Texts are
// hashed first, so a box finds its paragraph without a walk over them all; the stored pointers
// hold because no element is added or removed here.
void paragraphLinks(State& st) {
    QHash<QPair<int, QString>, QVector<TSourceElement*>> texts;
    forEach(st, TSourceKind::Text, [&](TSourceElement& e) {
        if (!e.IdAkapitu.isEmpty())
            texts[{e.PageNum, e.IdAkapitu}].append(&e);
    });
    forEach(st, TSourceKind::CheckBox, [&](TSourceElement& box) {
        if (box.IdAkapitu.isEmpty() || box.IdAkapitu == QLatin1String("0"))
            return;
        for (TSourceElement* text : texts.value({box.PageNum, box.IdAkapitu}))
            if (text->Fields.size() < kMaxFieldsPerElement) {
                st.useListEntries(1);
                text->Fields.append(box.LongSymbol());
            }
    });
}

} // namespace

// The passes must run once and in this order. Margins and turns shift boxes relative to where they
// stand, so a repeat would shift them again, and combCells draws its dividers from the final
// positions.
void finishPasses(State& st) {
    // Each element is corrected, a box given its margins, then each turned
    // by its angle; one element's steps read only that element, so one walk
    // does all but the margins.
    forAll(st, [&st](TSourceElement& e) {
        correct(st, e);
        if (e.Kind() != TSourceKind::Field)
            rotate(e);
    });
    fieldMargins(st);
    // Margins apply to the unturned box, which is why the first walk leaves fields out and they
    // are turned only now.
    forEach(st, TSourceKind::Field, rotate);
    combCells(st);
    checkMarks(st);
    masks(st);
    paragraphLinks(st);
}

// The layer follows from the slot, not from the kind of element. LayerId and LayerName are set
// together on every path, so no old name is left beside a new id.
void setLayer(TSourceElement& e, int slot) {
    if (slot == 6 || slot == 7) {
        e.LayerId = kLayerBackground;
        e.LayerName = QStringLiteral("Tło");
    } else if (slot >= 8 && slot <= 11) {
        e.LayerId = kLayerDrawing;
        e.LayerName = QStringLiteral("Rysunek");
    } else if (slot == kFieldSlot || slot == kCheckBoxSlot || slot == 17) {
        e.LayerId = kLayerData;
        e.LayerName = QStringLiteral("Dane");
    } else {
        e.LayerId = kLayerNone;
        e.LayerName.clear();
    }
}

} // namespace orv::dig

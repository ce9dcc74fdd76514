/*
 * Exercises a list that owns form boxes and finds them by symbol and sub-symbol, external symbol,
 * number or Tab order. Boxes go in as unique_ptr and are then watched through raw pointers, which
 * are good only until the box is deleted. A box whose keys change after it was added goes through
 * Reindex before it is looked up again. The small cases pin one rule each; the larger ones hold
 * the list against a plain scan, a second list filled in another way, or a time limit. The last
 * case frees a whole list while boxes of another are still linked to its own.
 */
#include "formmodel/boxes/formulfieldlist.h"

#include <QElapsedTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Builds boxes with their keys already set, so Add can index them without a Reindex. The list owns
// each box; the pointer handed back is only for watching it.
struct List {
    TFormulFieldList list;
    TFormulField* add(const char* symbol, const char* sub = "", int tab = 0, int subTab = 0) {
        auto f = std::make_unique<TFormulField>();
        // The literals are read as UTF-8 so that cases with Polish letters can use the same
        // helper.
        f->SetSymbol(QString::fromUtf8(symbol));
        f->SetSubSymbol(QString::fromUtf8(sub));
        f->TabIndex = tab;
        f->SubTabIndex = subTab;
        // Taken before the move, because f is null afterwards.
        TFormulField* raw = f.get();
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, so it cannot stand
        // in a function that returns a pointer.
        EXPECT_GE(list.Add(std::move(f)), 0);
        return raw;
    }
};

TEST(FieldList, AddRefusesNothingButNull) {
    List l;
    EXPECT_EQ(l.list.Add(nullptr), -1);
    l.add("12");
    l.add("12");
    // The count of 2 shows both that equal symbols may stand side by side and that the refused
    // null left no entry.
    EXPECT_EQ(l.list.Count(), 2);
}

TEST(FieldList, SymbolLookupFindsTheBoxAddedLastWhateverItsSubSymbol) {
    List l;
    TFormulField* plain = l.add("12");
    TFormulField* sub1 = l.add("12", "1");
    // With only a symbol given, the empty sub-symbol means any, so the newer box 12/1 wins over
    // the plain 12.
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12")), sub1);
    // The third argument makes the empty sub-symbol a value to be matched, which leaves only the
    // plain box.
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), true), plain);
    // A long symbol without a slash asks for an empty sub-symbol too, so the newer 12/1 is not
    // taken here.
    EXPECT_EQ(l.list.FieldByLongSymbol(QStringLiteral("12")), plain);
    EXPECT_EQ(l.list.FieldByLongSymbol(QStringLiteral("12/1")), sub1);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("13")), nullptr);
}

TEST(FieldList, KeysCompareWithoutCase) {
    List l;
    TFormulField* a = l.add("a1", "x");
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("A1"), QStringLiteral("X")), a);
    a->SetExtSymbol(QStringLiteral("Name"));
    // The external symbol was changed after the box was added, so its index entry has to be
    // renewed.
    l.list.Reindex(a);
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("NAME")), a);
    // An external symbol of its own replaces the one derived from symbol and sub-symbol; the box
    // no longer answers to both.
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("a1\\x")), nullptr);
}

TEST(FieldList, DerivedExternalSymbolIsIndexed) {
    List l;
    TFormulField* cb = l.add("12", "3");
    // No external symbol was set, so the box answers to symbol, backslash and sub-symbol joined
    // together; the doubled backslash in the literal is a single character.
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("12\\3")), cb);
}

TEST(FieldList, FirstTakesTheSmallestSubSymbolKey) {
    List l;
    l.add("12", "2");
    TFormulField* one = l.add("12", "1");
    TFormulField* three = l.add("12", "3");
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12")), three);
    // The fourth argument picks by sub-symbol and not by age: of 2, 1 and 3, entered in that
    // order, it gives 1, while the plain look-up above gives the newest, 3.
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), false, true), one);
}

TEST(FieldList, ToEditLooksForAnEditableShownBox) {
    List l;
    TFormulField* shown = l.add("12", "1");
    TFormulField* hidden = l.add("12", "2");
    hidden->Hidden = true;
    // The fifth argument asks for a box that can be edited. The newest one is hidden and gets
    // passed over. The flag was set without a Reindex, so it has to be read at look-up time.
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), false, false, true), shown);
    shown->SetNoEdit(true);
    // None is usable: the last one looked at.
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), false, false, true), shown);
}

TEST(FieldList, FieldsBySymbolGathersByOptionalSubSymbol) {
    List l;
    l.add("12");
    TFormulField* one = l.add("12", "1");
    l.add("13");
    QVector<TFormulField*> found;
    // Without a vector to fill the answer is false, although two boxes would match.
    EXPECT_FALSE(l.list.FieldsBySymbol(QStringLiteral("12"), QString(), nullptr));
    EXPECT_TRUE(l.list.FieldsBySymbol(QStringLiteral("12"), QString(), &found));
    EXPECT_EQ(found.size(), 2);
    // Emptied so that the comparison below holds whether the call appends or replaces.
    found.clear();
    EXPECT_TRUE(l.list.FieldsBySymbol(QStringLiteral("12"), QStringLiteral("1"), &found));
    EXPECT_EQ(found, QVector<TFormulField*>{one});
    // False also tells that nothing matched, so the result can serve as a test for presence.
    EXPECT_FALSE(l.list.FieldsBySymbol(QStringLiteral("14"), QString(), &found));
}

TEST(FieldList, TabOrderByPaddedKey) {
    List l;
    // Both Tab numbers stay 0, which keeps this box out of the Tab order altogether.
    TFormulField* untabbed = l.add("1");
    TFormulField* t10 = l.add("2", "", 10, 0);
    // Padding makes the text order agree with the number order: "   9   0" comes before "  10   0"
    // because a space sorts before the digit 1. Unpadded, 10 would come before 9.
    TFormulField* t9 = l.add("3", "", 9, 0);
    TFormulField* t9b = l.add("4", "", 9, 1);
    EXPECT_EQ(TFormulFieldList::TabKey(3, 1), QStringLiteral("   3   1"));
    // Null as the starting box means from the front for Next and, further down, from the end for
    // Prev.
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), t9);
    EXPECT_EQ(l.list.NextFieldByTab(t9), t9b);
    EXPECT_EQ(l.list.NextFieldByTab(t9b), t10);
    EXPECT_EQ(l.list.NextFieldByTab(t10), nullptr);
    // A box outside the Tab order has no neighbour in it, so the walk ends at once instead of
    // jumping to the first box.
    EXPECT_EQ(l.list.NextFieldByTab(untabbed), nullptr);
    EXPECT_EQ(l.list.PrevFieldByTab(nullptr), t10);
    EXPECT_EQ(l.list.PrevFieldByTab(t9), nullptr);
}

// Regression: of two boxes with one Tab key, Tab from the second led back
// to the second box (the look-up landed on the first of the key), so Tab
// never left it. The look-up now starts at the box itself.
TEST(FieldList, TabPassesBoxesWithEqualKeysInTurn) {
    List l;
    TFormulField* a = l.add("1", "", 5, 0);
    TFormulField* b = l.add("2", "", 5, 0); // added later: stands first
    TFormulField* c = l.add("3", "", 6, 0);
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), b);
    EXPECT_EQ(l.list.NextFieldByTab(b), a);
    EXPECT_EQ(l.list.NextFieldByTab(a), c);
    EXPECT_EQ(l.list.NextFieldByTab(c), nullptr);
    // Going back passes equal keys one at a time as well, in the reverse of the forward order.
    EXPECT_EQ(l.list.PrevFieldByTab(a), b);
}

TEST(FieldList, WithoutTabKeysTheListOrderServes) {
    List l;
    TFormulField* first = l.add("1");
    TFormulField* last = l.add("2");
    // Both boxes have Tab numbers 0, so the Tab order is empty and a null start falls back on the
    // first and last box of the list.
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), first);
    EXPECT_EQ(l.list.PrevFieldByTab(nullptr), last);
}

TEST(FieldList, DeleteFreesAndUnindexes) {
    List l;
    l.add("1");
    TFormulField* two = l.add("2");
    // Deleting by position moves box 2 down to position 0. The look-ups below show that the index
    // dropped the freed box and still reaches the one that moved.
    l.list.Delete(0);
    EXPECT_EQ(l.list.Count(), 1);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("1")), nullptr);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("2")), two);
    l.list.Delete(5); // out of range: nothing
    EXPECT_EQ(l.list.Count(), 1);
}

TEST(FieldList, ReindexedBoxIsFoundByItsNewKeysOnly) {
    List l;
    TFormulField* a = l.add("1", "", 3, 0);
    TFormulField* b = l.add("2", "", 4, 0);
    // Three keys change at once and a single Reindex takes them all over: symbol, external symbol
    // and Tab place.
    a->SetSymbol(QStringLiteral("7"));
    a->SetExtSymbol(QStringLiteral("K7"));
    a->TabIndex = 5;
    l.list.Reindex(a);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("1")), nullptr);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("7")), a);
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("k7")), a);
    // The old external symbol was derived from symbol 1, so it has to vanish along with it.
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("1")), nullptr);
    // The Tab key of a went from 3 to 5 and passed b at 4, so b now comes first.
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), b);
    EXPECT_EQ(l.list.NextFieldByTab(b), a);
    // Reindex leaves the position in the list alone: a is still at 0, and this deletes it.
    l.list.Delete(0);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("7")), nullptr);
    EXPECT_EQ(l.list.NextFieldByTab(b), nullptr);
}

// A definition text is outside input: one with a hundred thousand boxes of
// one symbol used to take minutes, every box shifting the whole index.
TEST(FieldList, ManyBoxesOfOneSymbolAreEnteredAndRemovedInLinearTime) {
    // If each new box shifted all earlier ones, this many would cost about 100000 * 99999 / 2,
    // some five billion moves, which the limit below could not hold.
    constexpr int kBoxes = 100000;
    QElapsedTimer timer;
    timer.start();
    List l;
    TFormulField* last = nullptr;
    // Symbol and Tab key are the same for all boxes, so both indexes get their longest possible
    // run of equal keys.
    for (int i = 0; i < kBoxes; ++i)
        last = l.add("1", "", 1, 0);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("1")), last);
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), last);
    // Removal goes from the newest box backwards and stops with one left.
    while (l.list.Count() > 1)
        l.list.Delete(l.list.Count() - 1);
    EXPECT_EQ(l.list.Count(), 1);
    // Wall time in milliseconds for filling and emptying together. The bound is wide, so that it
    // tells linear growth from quadratic without hanging on the speed of the machine.
    EXPECT_LT(timer.elapsed(), 5000);
}

// The walk for an editable box starts at the box found and tries its newer
// neighbours under the symbol, nearest first, then the older ones.
TEST(FieldList, ToEditWalksFromTheBoxFoundNewerNeighboursFirst) {
    List l;
    TFormulField* a = l.add("12", "1");
    TFormulField* b = l.add("12", "2");
    TFormulField* c = l.add("12", "3");
    TFormulField* d = l.add("12", "4");
    b->Hidden = true;
    // The look-up names sub-symbol 2, so every call starts at b; only the flags changed between
    // the calls decide where it ends.
    const auto toEdit = [&l] { return l.list.FieldBySymbol(QStringLiteral("12"), QStringLiteral("2"), false, false, true); };
    // Both a and c stand next to b, but the newer side is tried first.
    EXPECT_EQ(toEdit(), c);
    c->Hidden = true;
    EXPECT_EQ(toEdit(), d);
    d->SetNoEdit(true);
    // With c hidden and d not editable the newer side is used up, and only then does the walk turn
    // to the older a.
    EXPECT_EQ(toEdit(), a);
    // Found by another symbol's spelling: still the same symbol without case.
    a->Hidden = true;
    TFormulField* e = l.add("x", "1");
    e->Hidden = true;
    TFormulField* f = l.add("X", "2");
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("x"), QStringLiteral("1"), false, false, true), f);
}

TEST(FieldList, PolishLettersCompareWithoutCase) {
    List l;
    TFormulField* a = l.add("Żółć", "ą");
    // Case has to be folded for letters beyond ASCII too, in the symbol as well as the sub-symbol.
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("żÓŁĆ"), QStringLiteral("Ą")), a);
    EXPECT_EQ(l.list.FieldByLongSymbol(QStringLiteral("ŻÓŁĆ/ą")), a);
    // Only case is ignored; a letter with its mark and the bare letter remain different keys.
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("ZOLC")), nullptr);
}

TEST(FieldList, FirstFollowsAChangedSubSymbol) {
    List l;
    TFormulField* two = l.add("12", "2");
    TFormulField* three = l.add("12", "3");
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), false, true), two);
    // From 2 to 9: the box drops behind 3 in the order of sub-symbols, so the first one has to
    // change after the Reindex.
    two->SetSubSymbol(QStringLiteral("9"));
    l.list.Reindex(two);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), false, true), three);
    // Equal keys: the box entered last stands first.
    TFormulField* again = l.add("12", "3");
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), false, true), again);
}

// Keys longer than four digits or negative sort as their padded texts do:
// "10000   0" comes before "9999   0".
TEST(FieldList, TabOrderOfWideAndNegativeKeysFollowsTheirTexts) {
    List l;
    TFormulField* t9999 = l.add("1", "", 9999, 0);
    TFormulField* t10000 = l.add("2", "", 10000, 0);
    TFormulField* t5 = l.add("3", "", 5, 0);
    // Its key is "   1  -1". A space sorts before the minus sign, so -1 comes after 0 here, the
    // reverse of the number order.
    TFormulField* neg = l.add("4", "", 1, -1);
    TFormulField* t1 = l.add("5", "", 1, 0);
    std::vector<const TFormulField*> walk;
    for (const TFormulField* f = l.list.NextFieldByTab(nullptr); f; f = l.list.NextFieldByTab(f))
        walk.push_back(f);
    // "   1   0" < "   1  -1" < "   5   0" < "10000   0" < "9999   0"
    EXPECT_EQ(walk, (std::vector<const TFormulField*>{t1, neg, t5, t10000, t9999}));
    EXPECT_EQ(l.list.PrevFieldByTab(t10000), t5);
}

// A definition text is outside input: boxes of one symbol entered, found,
// re-keyed and removed in turn must not cost more per box as they grow.
TEST(FieldList, ManyBoxesOfOneSymbolEnteredAndFoundInTurnStayLinear) {
    constexpr int kBoxes = 60000;
    QElapsedTimer timer;
    timer.start();
    List l;
    for (int i = 0; i < kBoxes; ++i) {
        TFormulField* f = l.add("7", "", 1, 0);
        ASSERT_EQ(l.list.FieldBySymbol(QStringLiteral("7")), f);
        // An exact look-up with an empty sub-symbol goes by symbol and sub-symbol together, so the
        // run of equal keys is tested there as well.
        ASSERT_EQ(l.list.FieldBySymbol(QStringLiteral("7"), QString(), true), f);
        ASSERT_EQ(l.list.FieldByNumber(7), f);
        // Until this line the external symbol is the derived 7. The Reindex moves the box to E,
        // where all the earlier boxes already stand.
        f->SetExtSymbol(QStringLiteral("E"));
        l.list.Reindex(f);
        ASSERT_EQ(l.list.FieldByExtSymbol(QStringLiteral("e")), f);
    }
    // One round fewer than there are boxes, so one is left at the end and Count() - 1 stays a
    // valid position in the check.
    for (int i = 0; i < kBoxes - 1; ++i) {
        l.list.Delete(l.list.Count() - 1);
        // Boxes were added and re-keyed in the same order, so the newest one left is also the last
        // in the list.
        ASSERT_EQ(l.list.FieldByNumber(7), l.list.FormulField(l.list.Count() - 1));
    }
    EXPECT_LT(timer.elapsed(), 5000);
}

// Boxes entered, re-keyed and freed in a long mixed run, the freed places
// taken by later boxes, against a plain scan of the list: among equal keys
// the box entered last is found, whatever was freed or moved before it.
TEST(FieldList, MixedRunOfEnteringReKeyingAndFreeingFindsWhatAScanFinds) {
    List l;
    // The order of entry is kept beside the box because a re-keyed box counts as entered again,
    // which its position in the list does not show.
    std::vector<std::pair<TFormulField*, int>> entered; // box, order of entry
    int order = 0;
    // A fixed start makes each run the same, so a failing step can be repeated.
    unsigned seed = 12345;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are shifted out
        // before the remainder is taken. The product wraps around, which is well defined for
        // unsigned. n must not be 0.
        return (seed >> 8) % n;
    };
    const QStringList symbols{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ź"),
                              QStringLiteral("Ź"), QStringLiteral("12"), QStringLiteral("b")};
    // The empty text stands twice so that about half of the boxes have no sub-symbol.
    const QStringList subs{QString(), QString(), QStringLiteral("1"), QStringLiteral("x")};
    const QStringList exts{QString(), QString(), QString(), QStringLiteral("E1"), QStringLiteral("e1"), QStringLiteral("1\\X")};
    // The model answer: a scan over all live boxes for the match with the highest order of entry,
    // or null if none matches. It uses nothing of the list's indexes.
    const auto newest = [&](auto&& matches) {
        TFormulField* found = nullptr;
        int best = -1;
        for (const auto& [box, at] : entered)
            if (matches(box) && at > best) {
                best = at;
                found = box;
            }
        return found;
    };
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (int step = 0; step < 1500; ++step) {
        // Out of ten, five steps add, two re-key and three delete, so the list grows by about 300
        // boxes over the run while places are freed and taken again.
        const unsigned what = next(10);
        if (what < 5 || entered.empty()) {
            TFormulField* f = l.add("");
            f->SetSymbol(symbols[int(next(unsigned(symbols.size())))]);
            f->SetSubSymbol(subs[int(next(unsigned(subs.size())))]);
            // The first Reindex enters the box under its derived external symbol; the second,
            // after the next change, may have to take it out from there again.
            l.list.Reindex(f);
            f->SetExtSymbol(exts[int(next(unsigned(exts.size())))]);
            l.list.Reindex(f);
            entered.emplace_back(f, ++order);
        } else if (what < 7) {
            const size_t i = next(unsigned(entered.size()));
            TFormulField* f = entered[i].first;
            f->SetSymbol(symbols[int(next(unsigned(symbols.size())))]);
            l.list.Reindex(f);
            // The box gets a new place in the order even if the symbol drawn is the one it already
            // had.
            entered[i].second = ++order;
        } else {
            const size_t i = next(unsigned(entered.size()));
            // Deleted before the erase below, since entry i names another box, or none, once it is
            // erased.
            l.list.Delete(l.list.IndexOf(entered[i].first));
            entered.erase(entered.begin() + std::ptrdiff_t(i));
        }
        ASSERT_EQ(l.list.Count(), int(entered.size()));
        // Everything is asked again after each step, so a fault shows at the step that caused it
        // and the number printed is that step.
        for (const QString& sym : symbols) {
            ASSERT_EQ(l.list.FieldBySymbol(sym), newest([&](TFormulField* f) { return same(f->Symbol(), sym); }))
                << step;
            for (const QString& sub : subs)
                ASSERT_EQ(l.list.FieldBySymbol(sym, sub, true), newest([&](TFormulField* f) {
                              return same(f->Symbol(), sym) && same(f->SubSymbol(), sub);
                          })) << step;
        }
        // The two added texts are not among the symbols set, so they can be found only as derived
        // ones: symbol a with sub-symbol x, and plain 12.
        for (const QString& ext : exts + QStringList{QStringLiteral("a\\x"), QStringLiteral("12")}) {
            if (ext.isEmpty())
                continue;
            ASSERT_EQ(l.list.FieldByExtSymbol(ext), newest([&](TFormulField* f) { return same(f->ExtSymbol(), ext); }))
                << step;
        }
    }
}

// A list filled as a layout fills it, thousands of boxes under many keys
// (numbers, sub-symbols, external symbols set and derived, case and Polish
// letters, repeats), answers every look-up as a scan over the boxes in their
// order of entry does, whether its room was reserved at once or it grew box
// by box past every size of its tables.
TEST(FieldList, AListFilledAsALayoutFindsWhatAScanFindsReservedOrGrown) {
    unsigned seed = 2014;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const QStringList letters{QStringLiteral("P"), QStringLiteral("p"), QStringLiteral("Ż"), QStringLiteral("ż"),
                              QStringLiteral("ą"), QStringLiteral("Kw")};
    const auto symbolAt = [&](unsigned k) {
        // Numbers first (the by-number index), then named ones, a few with a leading zero.
        if (k < 300)
            return QString::number(k);
        // A key such as 0300 looks like a number but must not be found by the number 300.
        if (k < 320)
            return u'0' + QString::number(k);
        // For k = 330 and 331 this gives P_47 and p_47, one key without case, so repeats across
        // spellings are sure to be possible.
        return letters[int(k % unsigned(letters.size()))] + u'_' + QString::number(k / 7);
    };
    // The texts are kept apart from the boxes, so the expected answers do not rest on what a box
    // reports about itself.
    struct Made {
        QString symbol, sub, ext;
        int tab, subTab;
    };
    std::vector<Made> made;
    for (int i = 0; i < 4000; ++i) {
        Made m;
        m.symbol = symbolAt(next(500));
        if (next(3) == 0)
            m.sub = next(4) == 0 ? QStringLiteral("a") + QString::number(next(3)) : QString::number(next(6));
        if (next(4) == 0)
            m.ext = letters[int(next(unsigned(letters.size())))] + QString::number(next(200));
        // Starts at 1, so no box has the Tab key 0 0 that would keep it out of the walk at the
        // end.
        m.tab = 1 + int(next(50));
        m.subTab = int(next(4));
        made.push_back(m);
    }
    List reserved, grown;
    reserved.list.Reserve(int(made.size()));
    std::vector<TFormulField*> inReserved, inGrown;
    // Both lists get equal boxes in one order, so a place i means the same box in made, inReserved
    // and inGrown.
    for (const Made& m : made)
        for (auto* l : {&reserved, &grown}) {
            auto f = std::make_unique<TFormulField>();
            f->SetSymbol(m.symbol);
            f->SetSubSymbol(m.sub);
            f->SetExtSymbol(m.ext);
            f->TabIndex = m.tab;
            f->SubTabIndex = m.subTab;
            (l == &reserved ? inReserved : inGrown).push_back(f.get());
            ASSERT_GE(l->list.Add(std::move(f)), 0);
        }
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // The newest box of the list that matches, as its place in the order of entry.
    const auto newest = [&](auto&& matches) {
        // The test comes before the decrement, so the unsigned counter takes in 0 and then stops.
        for (size_t i = made.size(); i-- > 0;)
            if (matches(made[i]))
                return int(i);
        return -1;
    };
    const auto at = [](const std::vector<TFormulField*>& boxes, int i) { return i < 0 ? nullptr : boxes[size_t(i)]; };
    QStringList symbols, exts;
    // Boxes were drawn from k below 500, whose k / 7 is at most 71. From k = 504 on the names end
    // in 72 or more, so these look-ups must miss.
    for (unsigned k = 0; k < 520; ++k)
        symbols << symbolAt(k);
    symbols << QStringLiteral("p_1") << QStringLiteral("KW_50") << QStringLiteral("ŻA") << QString();
    // The numbers drawn end at 199, so 201, 204 and 207 are misses for each letter.
    for (const QString& l : letters)
        for (int n = 0; n < 210; n += 3)
            exts << l + QString::number(n);
    for (const QString& sym : symbols) {
        const int bySymbol = newest([&](const Made& m) { return same(m.symbol, sym); });
        EXPECT_EQ(reserved.list.FieldBySymbol(sym), at(inReserved, bySymbol)) << sym.toStdString();
        EXPECT_EQ(grown.list.FieldBySymbol(sym), at(inGrown, bySymbol)) << sym.toStdString();
        for (const QString& sub : {QString(), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("A2")}) {
            const int bySub = newest([&](const Made& m) { return same(m.symbol, sym) && same(m.sub, sub); });
            EXPECT_EQ(reserved.list.FieldBySymbol(sym, sub, true), at(inReserved, bySub)) << sym.toStdString();
            EXPECT_EQ(grown.list.FieldBySymbol(sym, sub, true), at(inGrown, bySub)) << sym.toStdString();
            const QString derived = sub.isEmpty() ? sym : sym + u'\\' + sub;
            // A box with an external symbol of its own answers only to that; one without answers
            // to symbol and sub-symbol joined. The newest of both kinds together wins.
            const int byDerived = newest([&](const Made& m) {
                return m.ext.isEmpty() ? same(m.symbol, sym) && same(m.sub, sub) : same(m.ext, derived);
            });
            if (!derived.isEmpty()) {
                EXPECT_EQ(reserved.list.FieldByExtSymbol(derived), at(inReserved, byDerived)) << derived.toStdString();
                EXPECT_EQ(grown.list.FieldByExtSymbol(derived), at(inGrown, byDerived)) << derived.toStdString();
            }
        }
        QVector<TFormulField*> a, b;
        reserved.list.FieldsBySymbol(sym, QString(), &a);
        grown.list.FieldsBySymbol(sym, QString(), &b);
        ASSERT_EQ(a.size(), b.size()) << sym.toStdString();
        // Matches are expected from newest to oldest, hence the count down through made.
        std::vector<int> expected;
        for (size_t i = made.size(); i-- > 0;)
            if (same(made[i].symbol, sym))
                expected.push_back(int(i));
        ASSERT_EQ(size_t(a.size()), expected.size()) << sym.toStdString();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(a[qsizetype(i)], inReserved[size_t(expected[i])]);
            EXPECT_EQ(b[qsizetype(i)], inGrown[size_t(expected[i])]);
        }
    }
    for (const QString& ext : exts) {
        const int byExt = newest([&](const Made& m) { return same(m.ext, ext); });
        EXPECT_EQ(reserved.list.FieldByExtSymbol(ext), at(inReserved, byExt)) << ext.toStdString();
        EXPECT_EQ(grown.list.FieldByExtSymbol(ext), at(inGrown, byExt)) << ext.toStdString();
    }
    // Runs past both ends on purpose: -1 has no box, and 300 to 319 exist only with a leading
    // zero, so all of these must give null. A box with a sub-symbol does not count either.
    for (int n = -1; n < 330; ++n) {
        const int byNumber = newest([&](const Made& m) { return m.sub.isEmpty() && m.symbol == QString::number(n); });
        EXPECT_EQ(reserved.list.FieldByNumber(n), at(inReserved, byNumber)) << n;
        EXPECT_EQ(grown.list.FieldByNumber(n), at(inGrown, byNumber)) << n;
    }
    // The Tab order is one walk in both.
    const auto place = [](const std::vector<TFormulField*>& boxes, const TFormulField* f) {
        return std::find(boxes.begin(), boxes.end(), f) - boxes.begin();
    };
    TFormulField* r = reserved.list.NextFieldByTab(nullptr);
    TFormulField* g = grown.list.NextFieldByTab(nullptr);
    int walked = 0;
    // Stops as soon as one walk ends; the two null checks after it then show that both ended
    // together.
    for (; r && g; r = reserved.list.NextFieldByTab(r), g = grown.list.NextFieldByTab(g), ++walked)
        ASSERT_EQ(place(inReserved, r), place(inGrown, g));
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(g, nullptr);
    // Guards against a pass by an empty or cut-off walk, which would satisfy the checks above.
    EXPECT_GT(walked, 3000);
}

// A list filling itself after the note of another one's fill answers every
// look-up as a list filled the usual way: with and without room reserved
// (tables growing on the way), with boxes entered anew on the way, and when
// a box comes with other keys part way (an equal text of another block, or
// another text), after which it goes on the usual way.
TEST(FieldList, AListFollowingTheNoteOfAnothersFillAnswersAsOneFilledTheUsualWay) {
    QStringList pool;
    for (int n = 0; n < 150; ++n)
        pool << QString::number(n);
    // Sym_ and sym_ with one number are the same key without case but different texts.
    for (int n = 0; n < 40; ++n)
        pool << QStringLiteral("Sym_%1").arg(n) << QStringLiteral("sym_%1").arg(n) << QStringLiteral("Ż%1").arg(n);
    // Counted texts, as a layout's elements hold them.
    for (QString& t : pool)
        t = QString(t.constData(), t.size());
    // A step of the fill, kept as numbers so that it can be played into several lists. A step that
    // enters a box anew uses only box and ext.
    struct Op {
        bool reindex;
        int box;                // the box entered anew
        int symbol, sub, ext;   // into the pool, -1 for none
        int tab, subTab;
    };
    unsigned seed = 4242;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    std::vector<Op> ops;
    int boxes = 0;
    for (int i = 0; i < 2500; ++i) {
        if (boxes > 0 && next(12) == 0) {
            // The box is drawn from those already added, so made holds it when the step is played.
            ops.push_back({true, int(next(unsigned(boxes))), -1, -1, int(next(unsigned(pool.size()))), 0, 0});
            continue;
        }
        const int sym = int(next(unsigned(pool.size())));
        // Only the first eight texts of the pool, 0 to 7, serve as sub-symbols; the look-ups below
        // go through the same eight.
        const int sub = next(3) == 0 ? int(next(8)) : -1;
        const int ext = next(5) == 0 ? int(next(unsigned(pool.size()))) : -1;
        ops.push_back({false, boxes++, sym, sub, ext, int(next(30)), int(next(3))});
    }
    // Copying a QString shares its block, so every fill hands over the very same texts except at
    // the step singled out.
    const auto text = [&pool](int i) { return i < 0 ? QString() : pool[i]; };
    // Runs the ops; at step `other` the box's symbol is a copy of another block
    // (or, with `otherText`, another text).
    const auto fill = [&](TFormulFieldList& list, std::vector<TFormulField*>& made, int other, bool otherText) {
        for (size_t i = 0; i < ops.size(); ++i) {
            const Op& op = ops[i];
            if (op.reindex) {
                TFormulField* f = made[size_t(op.box)];
                f->SetExtSymbol(text(op.ext));
                list.Reindex(f);
                continue;
            }
            auto f = std::make_unique<TFormulField>();
            QString symbol = text(op.symbol);
            if (int(i) == other)
                symbol = otherText ? symbol + u'x' : QString(symbol.constData(), symbol.size());
            f->SetSymbol(symbol);
            f->SetSubSymbol(text(op.sub));
            f->SetExtSymbol(text(op.ext));
            f->TabIndex = op.tab;
            f->SubTabIndex = op.subTab;
            made.push_back(f.get());
            ASSERT_GE(list.Add(std::move(f)), 0);
            // Look-ups on the way change nothing.
            if (i % 97 == 0)
                (void)list.FieldBySymbol(text(op.symbol), QString(), true);
        }
    };
    QStringList asked = pool;
    // These texts are in no box unless the changed step made one; otherwise they check that misses
    // agree.
    for (const QString& t : pool)
        asked << t + u'x';
    // Boxes added part way (not entered anew).
    const auto addedFrom = [&ops](int i) {
        // The changed step is looked at only where a box is added, so a step that enters one anew
        // is skipped. There must be an adding step at or after i.
        while (ops[size_t(i)].reindex)
            ++i;
        return i;
    };
    for (const bool reserve : {true, false}) {
        TFormulFieldList noted;
        std::vector<TFormulField*> inNoted;
        if (reserve)
            noted.Reserve(boxes);
        // Noting is switched on before the first Add and the note is taken once the fill is done.
        noted.NoteFill();
        fill(noted, inNoted, -1, false);
        const std::shared_ptr<const TFormulFieldList::TFillNote> note = noted.TakeFillNote();
        ASSERT_NE(note, nullptr);
        // In turn: a full following, two usual fills as a control, an equal text in another block,
        // and another text later on.
        for (const auto& [other, otherText] : std::vector<std::pair<int, bool>>{{-1, false}, {-1, true}, {addedFrom(700), false}, {addedFrom(1900), true}}) {
            const bool follow = !(other < 0 && otherText); // the second is the usual way
            TFormulFieldList usual, following;
            std::vector<TFormulField*> inUsual, inFollowing;
            if (reserve) {
                usual.Reserve(boxes);
                following.Reserve(boxes);
            }
            // Set before the first box comes, like the noting above, and with the same room
            // reserved as the noted list had.
            if (follow)
                following.FollowFill(note);
            fill(usual, inUsual, other, otherText);
            fill(following, inFollowing, other, otherText);
            const auto same = [&](const TFormulField* a, const TFormulField* b) {
                const auto at = [](const std::vector<TFormulField*>& v, const TFormulField* f) {
                    return f ? std::find(v.begin(), v.end(), f) - v.begin() : -1;
                };
                // Boxes agree if they were made at the same place in their own fill; null counts
                // as -1, so two misses agree as well.
                return at(inUsual, a) == at(inFollowing, b);
            };
            for (const QString& sym : asked) {
                EXPECT_TRUE(same(usual.FieldBySymbol(sym), following.FieldBySymbol(sym))) << sym.toStdString();
                EXPECT_TRUE(same(usual.FieldBySymbol(sym, QString(), false, true),
                                 following.FieldBySymbol(sym, QString(), false, true)));
                EXPECT_TRUE(same(usual.FieldByExtSymbol(sym), following.FieldByExtSymbol(sym))) << sym.toStdString();
                for (int sub = -1; sub < 8; ++sub)
                    EXPECT_TRUE(same(usual.FieldBySymbol(sym, text(sub), true), following.FieldBySymbol(sym, text(sub), true)));
                // Asks for derived external symbols, those of boxes whose sub-symbol is 0.
                const QString joined = sym + u'\\' + pool[0];
                EXPECT_TRUE(same(usual.FieldByExtSymbol(joined), following.FieldByExtSymbol(joined)));
                QVector<TFormulField*> a, b;
                usual.FieldsBySymbol(sym, QString(), &a);
                following.FieldsBySymbol(sym, QString(), &b);
                ASSERT_EQ(a.size(), b.size()) << sym.toStdString();
                for (qsizetype i = 0; i < a.size(); ++i)
                    EXPECT_TRUE(same(a[i], b[i]));
            }
            for (int n = 0; n < 160; ++n)
                EXPECT_TRUE(same(usual.FieldByNumber(n), following.FieldByNumber(n))) << n;
            TFormulField* u = usual.NextFieldByTab(nullptr);
            TFormulField* f = following.NextFieldByTab(nullptr);
            for (; u && f; u = usual.NextFieldByTab(u), f = following.NextFieldByTab(f))
                ASSERT_TRUE(same(u, f));
            // At least one of the two is null here, so this holds only if both walks ended at the
            // same step.
            EXPECT_TRUE(same(u, f));
            // Both go on alike after the fill: a box leaves, one comes.
            usual.Delete(3);
            following.Delete(3);
            EXPECT_TRUE(same(usual.FieldBySymbol(text(ops[3].symbol)), following.FieldBySymbol(text(ops[3].symbol))));
        }
    }
}

} // namespace

TEST(FieldList, TabKeyRightJustifiesEachNumberToFourPlaces) {
    EXPECT_EQ(TFormulFieldList::TabKey(3, 1), QStringLiteral("   3   1"));
    EXPECT_EQ(TFormulFieldList::TabKey(0, 0), QStringLiteral("   0   0"));
    // Padding fills up but does not cut: -5 becomes "  -5", while 12345 keeps all five digits and
    // makes the key nine characters long.
    EXPECT_EQ(TFormulFieldList::TabKey(-5, 12345), QStringLiteral("  -512345"));
    // The widest number an int can have, eleven characters with its sign, comes through whole.
    EXPECT_EQ(TFormulFieldList::TabKey(INT_MIN, 9999), QStringLiteral("-2147483648") + QStringLiteral("9999"));
}

namespace {

// Freeing a whole list: the groups of its boxes may reach boxes of another
// list (a document's boxes joined to those of the document it hangs on).
TEST(FieldListFreeing, BoxesOfAnotherListLoseEveryLinkToTheFreedOnesAndKeepTheirOwn) {
    // Held by pointer so that this list can be freed in the middle of the test while the other
    // lives on.
    auto freed = std::make_unique<List>();
    List kept;
    // Within the freed list: a bits box with check boxes (two under one
    // number), a main box with sub-boxes, a box that is its own sub-box.
    TFormulField* bits = freed->add("12");
    TFormulField* cbs[3];
    for (int i = 0; i < 3; ++i) {
        cbs[i] = freed->add("12", i == 2 ? "2b" : (i == 0 ? "1" : "2"), 0, i == 0 ? 1 : 2);
        cbs[i]->SetBitsField(bits);
    }
    TFormulField* main = freed->add("20");
    freed->add("20", "a")->SetMainField(main);
    // Clearing a main box that was not set has to be accepted.
    freed->add("21")->SetMainField(nullptr);
    TFormulField* self = freed->add("22");
    // Freeing this box meets the box itself in its own group, so the unlinking has to cope with
    // that.
    self->AddSubField(self);
    // Across the lists, both ways.
    TFormulField* keptBits = kept.add("30");
    keptBits->SetDataType(dt_Bits);
    TFormulField* keptCb = kept.add("30", "1", 0, 1);
    keptCb->SetDataType(dt_Boolean);
    keptCb->SetBitsField(keptBits);
    TFormulField* outCb = kept.add("12", "9", 0, 9);
    outCb->SetDataType(dt_Boolean);
    // A kept box that points into the freed list: its link would dangle unless freeing clears it.
    outCb->SetBitsField(bits);
    TFormulField* inCb = freed->add("30", "2", 0, 2);
    // The other way round: a box about to be freed stands in the group of a kept one and has to be
    // taken out of it.
    inCb->SetBitsField(keptBits);
    TFormulField* outSub = kept.add("20", "z");
    outSub->SetMainField(main);
    TFormulField* keptMain = kept.add("40");
    TFormulField* keptSub = kept.add("40", "1");
    keptSub->SetMainField(keptMain);
    freed->add("40", "2")->SetMainField(keptMain);
    // Three boxes of its own and outCb make 4; keptCb with inCb, and keptSub with the freed 40/2,
    // make 2 each. Without these counts the checks after the freeing could pass on links that were
    // not there.
    ASSERT_EQ(bits->BoolFieldCount(), 4);
    ASSERT_EQ(keptBits->BoolFieldCount(), 2);
    ASSERT_EQ(keptMain->SubFieldCount(), 2);

    // From here on bits, cbs, main, self and inCb point to freed memory; only boxes of kept may be
    // touched.
    freed.reset();

    EXPECT_EQ(outCb->BitsField(), nullptr);
    EXPECT_EQ(outSub->MainField(), nullptr);
    EXPECT_EQ(keptBits->BoolFieldCount(), 1);
    // Not only the count: the box left in the group must be the kept one.
    EXPECT_EQ(keptBits->BoolField(0), keptCb);
    EXPECT_EQ(keptCb->BitsField(), keptBits);
    EXPECT_EQ(keptMain->SubFieldCount(), 1);
    EXPECT_EQ(keptMain->SubField(0), keptSub);
    EXPECT_EQ(keptSub->MainField(), keptMain);
    // The kept boxes still work as groups and can join new ones.
    keptBits->SetValue(QStringLiteral("11"));
    EXPECT_TRUE(keptCb->GetAsBoolean());
    // Outside any group the box must take a value on its own, without reaching for the bits box it
    // lost.
    outCb->SetAsBoolean(true);
    outCb->SetBitsField(keptBits);
    EXPECT_EQ(keptBits->BoolFieldCount(), 2);
    // Frees the boxes but leaves the list itself usable, so Count may still be asked while the box
    // pointers may not be used any more.
    kept.list.DestroyFields();
    EXPECT_EQ(kept.list.Count(), 0);
}

} // namespace

#include "formmodel/boxes/formulfieldlist.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct List {
    TFormulFieldList list;
    TFormulField* add(const char* symbol, const char* sub = "", int tab = 0, int subTab = 0) {
        auto f = std::make_unique<TFormulField>();
        f->SetSymbol(QString::fromUtf8(symbol));
        f->SetSubSymbol(QString::fromUtf8(sub));
        f->TabIndex = tab;
        f->SubTabIndex = subTab;
        TFormulField* raw = f.get();
        EXPECT_GE(list.Add(std::move(f)), 0);
        return raw;
    }
};

TEST(FieldList, AddRefusesNothingButNull) {
    List l;
    EXPECT_EQ(l.list.Add(nullptr), -1);
    l.add("12");
    l.add("12");
    EXPECT_EQ(l.list.Count(), 2);
}

TEST(FieldList, SymbolLookupFindsTheBoxAddedLastWhateverItsSubSymbol) {
    List l;
    TFormulField* plain = l.add("12");
    TFormulField* sub1 = l.add("12", "1");
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12")), sub1);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), true), plain);
    EXPECT_EQ(l.list.FieldByLongSymbol(QStringLiteral("12")), plain);
    EXPECT_EQ(l.list.FieldByLongSymbol(QStringLiteral("12/1")), sub1);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("13")), nullptr);
}

TEST(FieldList, KeysCompareWithoutCase) {
    List l;
    TFormulField* a = l.add("a1", "x");
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("A1"), QStringLiteral("X")), a);
    a->SetExtSymbol(QStringLiteral("Name"));
    l.list.Reindex(a);
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("NAME")), a);
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("a1\\x")), nullptr);
}

TEST(FieldList, DerivedExternalSymbolIsIndexed) {
    List l;
    TFormulField* cb = l.add("12", "3");
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("12\\3")), cb);
}

TEST(FieldList, FirstTakesTheSmallestSubSymbolKey) {
    List l;
    l.add("12", "2");
    TFormulField* one = l.add("12", "1");
    TFormulField* three = l.add("12", "3");
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12")), three);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("12"), QString(), false, true), one);
}

TEST(FieldList, ToEditLooksForAnEditableShownBox) {
    List l;
    TFormulField* shown = l.add("12", "1");
    TFormulField* hidden = l.add("12", "2");
    hidden->Hidden = true;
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
    EXPECT_FALSE(l.list.FieldsBySymbol(QStringLiteral("12"), QString(), nullptr));
    EXPECT_TRUE(l.list.FieldsBySymbol(QStringLiteral("12"), QString(), &found));
    EXPECT_EQ(found.size(), 2);
    found.clear();
    EXPECT_TRUE(l.list.FieldsBySymbol(QStringLiteral("12"), QStringLiteral("1"), &found));
    EXPECT_EQ(found, QVector<TFormulField*>{one});
    EXPECT_FALSE(l.list.FieldsBySymbol(QStringLiteral("14"), QString(), &found));
}

TEST(FieldList, TabOrderByPaddedKey) {
    List l;
    TFormulField* untabbed = l.add("1");
    TFormulField* t10 = l.add("2", "", 10, 0);
    TFormulField* t9 = l.add("3", "", 9, 0);
    TFormulField* t9b = l.add("4", "", 9, 1);
    EXPECT_EQ(TFormulFieldList::TabKey(3, 1), QStringLiteral("   3   1"));
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), t9);
    EXPECT_EQ(l.list.NextFieldByTab(t9), t9b);
    EXPECT_EQ(l.list.NextFieldByTab(t9b), t10);
    EXPECT_EQ(l.list.NextFieldByTab(t10), nullptr);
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
    EXPECT_EQ(l.list.PrevFieldByTab(a), b);
}

TEST(FieldList, WithoutTabKeysTheListOrderServes) {
    List l;
    TFormulField* first = l.add("1");
    TFormulField* last = l.add("2");
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), first);
    EXPECT_EQ(l.list.PrevFieldByTab(nullptr), last);
}

TEST(FieldList, DeleteFreesAndUnindexes) {
    List l;
    l.add("1");
    TFormulField* two = l.add("2");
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
    a->SetSymbol(QStringLiteral("7"));
    a->SetExtSymbol(QStringLiteral("K7"));
    a->TabIndex = 5;
    l.list.Reindex(a);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("1")), nullptr);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("7")), a);
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("k7")), a);
    EXPECT_EQ(l.list.FieldByExtSymbol(QStringLiteral("1")), nullptr);
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), b);
    EXPECT_EQ(l.list.NextFieldByTab(b), a);
    l.list.Delete(0);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("7")), nullptr);
    EXPECT_EQ(l.list.NextFieldByTab(b), nullptr);
}

// A definition text is outside input: one with a hundred thousand boxes of
// one symbol used to take minutes, every box shifting the whole index.
TEST(FieldList, ManyBoxesOfOneSymbolAreEnteredAndRemovedInLinearTime) {
    constexpr int kBoxes = 100000;
    QElapsedTimer timer;
    timer.start();
    List l;
    TFormulField* last = nullptr;
    for (int i = 0; i < kBoxes; ++i)
        last = l.add("1", "", 1, 0);
    EXPECT_EQ(l.list.FieldBySymbol(QStringLiteral("1")), last);
    EXPECT_EQ(l.list.NextFieldByTab(nullptr), last);
    while (l.list.Count() > 1)
        l.list.Delete(l.list.Count() - 1);
    EXPECT_EQ(l.list.Count(), 1);
    EXPECT_LT(timer.elapsed(), 5000);
}

} // namespace

TEST(FieldList, TabKeyRightJustifiesEachNumberToFourPlaces) {
    EXPECT_EQ(TFormulFieldList::TabKey(3, 1), QStringLiteral("   3   1"));
    EXPECT_EQ(TFormulFieldList::TabKey(0, 0), QStringLiteral("   0   0"));
    EXPECT_EQ(TFormulFieldList::TabKey(-5, 12345), QStringLiteral("  -512345"));
    EXPECT_EQ(TFormulFieldList::TabKey(INT_MIN, 9999), QStringLiteral("-2147483648") + QStringLiteral("9999"));
}

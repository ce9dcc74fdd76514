// The look-up of boxes by number must always give what the look-up by the
// number's text gives, through additions, removals and re-keying.
#include "formmodel/boxes/formulfieldlist.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Both symbols are set before the box enters the list, because Add files it under the key it has
// at that moment. The list takes over ownership, so the returned pointer is good only while the
// list keeps the box.
TFormulField* addBox(TFormulFieldList& list, const QString& symbol, const QString& sub = QString()) {
    auto f = std::make_unique<TFormulField>();
    f->SetSymbol(symbol);
    f->SetSubSymbol(sub);
    TFormulField* raw = f.get();
    list.Add(std::move(f));
    return raw;
}

// Numbers without a box belong here too: both look-ups must then give null, and two nulls compare
// equal.
void expectSameAsByText(const TFormulFieldList& list, std::initializer_list<int> numbers) {
    for (int n : numbers)
        EXPECT_EQ(list.FieldByNumber(n), list.FieldBySymbol(QString::number(n), QString(), true)) << n;
}

TEST(FieldByNumber, OnlyThePlainNumberWithoutSubSymbolIsFound) {
    TFormulFieldList list;
    // Three near misses for 45: a leading zero, a trailing letter, and the right symbol with a
    // sub-symbol. None has the bare text "45" as its whole key.
    addBox(list, QStringLiteral("045"));
    addBox(list, QStringLiteral("45a"));
    addBox(list, QStringLiteral("45"), QStringLiteral("1"));
    addBox(list, QStringLiteral("70000"));
    EXPECT_EQ(list.FieldByNumber(45), nullptr);
    EXPECT_EQ(list.FieldByNumber(70000), list.FieldBySymbol(QStringLiteral("70000"), QString(), true));
    // Without this line the comparison above would also pass if both look-ups found nothing.
    EXPECT_NE(list.FieldByNumber(70000), nullptr);
    TFormulField* plain = addBox(list, QStringLiteral("45"));
    TFormulField* zero = addBox(list, QStringLiteral("0"));
    TFormulField* negative = addBox(list, QStringLiteral("-3"));
    EXPECT_EQ(list.FieldByNumber(45), plain);
    EXPECT_EQ(list.FieldByNumber(0), zero);
    EXPECT_EQ(list.FieldByNumber(-3), negative);
    EXPECT_EQ(list.FieldByNumber(46), nullptr);
    EXPECT_EQ(list.FieldByNumber(65535), nullptr);
    expectSameAsByText(list, {0, 45, 46, 65535, 70000, -3});
}

TEST(FieldByNumber, FollowsTheBoxAddedLastAndFallsBackWhenItLeaves) {
    TFormulFieldList list;
    TFormulField* first = addBox(list, QStringLiteral("12"));
    TFormulField* second = addBox(list, QStringLiteral("12"));
    EXPECT_EQ(list.FieldByNumber(12), second);
    list.Reindex(first); // entered anew: now the latest of the two
    EXPECT_EQ(list.FieldByNumber(12), first);
    expectSameAsByText(list, {12});
    // Reindex made first the latest, so deleting it must uncover second, which was there all
    // along.
    list.Delete(list.IndexOf(first));
    EXPECT_EQ(list.FieldByNumber(12), second);
    list.Delete(list.IndexOf(second));
    EXPECT_EQ(list.FieldByNumber(12), nullptr);
    expectSameAsByText(list, {12});
}

TEST(FieldByNumber, ReKeyedBoxMovesToItsNewNumber) {
    TFormulFieldList list;
    TFormulField* f = addBox(list, QStringLiteral("30"));
    TFormulField* other = addBox(list, QStringLiteral("31"));
    f->SetSymbol(QStringLiteral("31"));
    list.Reindex(f);
    EXPECT_EQ(list.FieldByNumber(30), nullptr);
    EXPECT_EQ(list.FieldByNumber(31), f);
    // A sub-symbol takes f out of the number look-up, so other, hidden behind f under 31, shows
    // again.
    f->SetSubSymbol(QStringLiteral("x"));
    list.Reindex(f);
    EXPECT_EQ(list.FieldByNumber(31), other);
    expectSameAsByText(list, {30, 31});
    // 31 still had a box just before, so null here proves that the number look-up is emptied along
    // with the list.
    list.DestroyFields();
    EXPECT_EQ(list.FieldByNumber(31), nullptr);
}

} // namespace

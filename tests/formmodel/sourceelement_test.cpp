// The element list: symbol lookup, pages and moving elements between lists.
#include "formmodel/sourceelement.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {
// The caller owns the element until it is moved into a list.
std::unique_ptr<TSourceElement> element(const char* symbol, int page = 1) {
    auto e = std::make_unique<TSourceField>();
    e->Symbol = QLatin1String(symbol);
    e->PageNum = page;
    return e;
}
} // namespace

TEST(SourceElementList, SymbolLookupFindsTheLastAddedWithoutRegardToCase) {
    TSourceElementList list;
    // Null is refused with -1 and takes no place, so a1 below gets index 0.
    EXPECT_EQ(list.Add(nullptr), -1);
    list.Add(element("a1"));
    list.Add(element("A1", 3));
    list.Add(element(""));
    // The highest page number, not the number of pages in use: only 1 and 3 occur.
    EXPECT_EQ(list.PageCount(), 3);
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("a1")), list[1]);
    list.Delete(1);
    // Deleting the later A1 must bring the earlier a1 back into the lookup, not leave the symbol
    // unknown.
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("A1")), list[0]);
    auto taken = list.Take(0);
    EXPECT_EQ(taken->Symbol, QStringLiteral("a1"));
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("a1")), nullptr);
    EXPECT_EQ(list.Count(), 1);
    // Only the element without a symbol is left, at index 0; its replacement must be found by its
    // own symbol.
    list.SetSource(0, element("b"));
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("B")), list[0]);
}

TEST(SourceElementList, AppendFromMovesInOrderAndEmptiesTheSource) {
    TSourceElementList from, to;
    to.Add(element("1"));
    from.Add(element("2", 2));
    from.Add(element("3"));
    to.AppendFrom(from);
    ASSERT_EQ(to.Count(), 3);
    EXPECT_EQ(to[2]->Symbol, QStringLiteral("3"));
    EXPECT_EQ(to.ElementBySymbol(QStringLiteral("2")), to[1]);
    EXPECT_EQ(to.PageCount(), 2);
    EXPECT_EQ(from.Count(), 0);
    EXPECT_EQ(from.ElementBySymbol(QStringLiteral("2")), nullptr);
}

TEST(SourceElement, SizesAndCornerCorrection) {
    TSourceField e;
    e.setP1(QPoint(10, 20));
    e.setWidth(5);
    e.setHeight(3);
    // Both corners belong to the element: 10 + 5 - 1 = 14 and 20 + 3 - 1 = 22.
    EXPECT_EQ(e.p2(), QPoint(14, 22));
    EXPECT_EQ(e.OrgP1, QPoint(10, 20));
    // setWidth sets p2 first, while its y is still 0, and setHeight no longer changes the stored
    // original.
    EXPECT_EQ(e.OrgP2, QPoint(14, 0)); // the first value given to p2
    e.setP1(QPoint(30, 40));
    // p1 now lies beyond p2, so the corners are exchanged; OrgP1 keeps its first value.
    e.RectCorrect();
    EXPECT_EQ(e.p1(), QPoint(14, 22));
    EXPECT_EQ(e.p2(), QPoint(30, 40));
    EXPECT_EQ(e.OrgP1, QPoint(10, 20));
    e.SubSymbol = QStringLiteral("2");
    e.Symbol = QStringLiteral("7");
    EXPECT_EQ(e.LongSymbol(), QStringLiteral("7/2"));
    EXPECT_TRUE(sourceAs<TSourceField>(&e));
    EXPECT_FALSE(sourceAs<TSourceCheckBox>(&e));
}

/*
 * Checks that joining point lists keeps their order and replaces the old content of the target,
 * and that variants are appended by value.
 */
#include "foundation/containers/arraytypes.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(Points, ConcatPointsKeepsOrderAndMayWriteIntoAnInput)
{
    const TPoints a{{1, 2}, {3, 4}};
    const TPoints b{{5, 6}};
    TPoints c{{9, 9}};
    ConcatPoints(a, b, c);
    EXPECT_EQ(c, (TPoints{{1, 2}, {3, 4}, {5, 6}}));
    TPoints self = a;
    // Both inputs are also the target, so clearing it before reading them would lose the points.
    ConcatPoints(self, self, self);
    EXPECT_EQ(self, (TPoints{{1, 2}, {3, 4}, {1, 2}, {3, 4}}));
    ConcatPoints({}, {}, c);
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(SamePoint({1, 2}, {1, 2}));
    EXPECT_FALSE(SamePoint({1, 2}, {2, 1}));
}

TEST(Variants, AddVariantAppendsACopy)
{
    TVariants values;
    QVariant v(QStringLiteral("PIT-37"));
    AddVariant(v, values);
    AddVariant(5, values);
    // Changing v afterwards must not reach the stored element.
    v = 0;
    EXPECT_EQ(values, (TVariants{QStringLiteral("PIT-37"), 5}));
}

/*
 * Calculates one return from its embedded layout: 50000 in box 37 less 2002,05 in box 38 leaves
 * 47997,95 in box 39.
 */
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

TEST(Pit37Smoke, SingleReturnCalculates) {
    ReturnSet s;
    s.Return("PIT37_20", "PIT37_20");
    s.Type("PIT37_20", "6", "01");
    s.Type("PIT37_20", "37", "50000");
    s.Type("PIT37_20", "439", "3000");
    s.Calculate();
    EXPECT_EQ(s.Amount("PIT37_20", "38"), Zl("2002,05"));
    EXPECT_EQ(s.Amount("PIT37_20", "39"), Zl("47997,95"));
    // Messages are only printed; none of them fails the test.
    for (const QString& m : s.AllMessages())
        std::cerr << m.toStdString() << "\n";
}

/*
 * Pins down the text that tells which pages go on which printed sheet, and the geometry for
 * turning a page. The order cases are rows of a table run through one parameterised test: a
 * bracket group lists the places of a sheet, an empty place stays blank, S stands before the
 * second pass, and bad arguments give a negative number as text. The rotation cases hand in a
 * width and height that the function overwrites with the size of the turned page.
 */
#include "foundation/print/pageorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orv;

namespace {

struct OrderCase {
    const char* name;
    int perSheet;
    int mode;
    int first;
    int last;
    const char* text;
};

// GoogleTest finds this overload by the type's namespace and prints the case name in place of raw
// bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class PageOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PageOrder, GivesSheetListText)
{
    const auto& c = GetParam();
    EXPECT_EQ(PrintPageOrder(c.perSheet, c.mode, c.first, c.last).toStdString(), c.text);
}

// With 8 pages in a booklet the numbers of a group add up to 9: 8 and 1, 2 and 7. Six pages are
// rounded up to 8 and the places of 7 and 8 stay empty, hence [, 1],[ 2,]. With po_OddFirst the
// first and third groups come before S, the second and fourth after it. The range from the lowest
// to the highest int has more pages than an int can count and must end in -1.
INSTANTIATE_TEST_SUITE_P(Table, PageOrder, ::testing::Values(
    OrderCase{"sequential_4_fills_last_sheet_with_blanks", 4, po_Sequential, 1, 6, "[1,2,3,4],[5,6,,]"},
    OrderCase{"sequential_1", 1, po_Sequential, 1, 3, "[1],[2],[3]"},
    OrderCase{"sequential_3_from_page_2", 3, po_Sequential, 2, 4, "[2,3,4]"},
    OrderCase{"no_layout_goes_in_order", 2, 0, 1, 3, "[1,2],[3,]"},
    OrderCase{"booklet_double_8", 2, po_BookletDouble, 1, 8, "[ 8, 1],[ 2, 7],[ 6, 3],[ 4, 5]"},
    OrderCase{"booklet_double_6_padded", 2, po_BookletDouble, 1, 6, "[, 1],[ 2,],[ 6, 3],[ 4, 5]"},
    OrderCase{"booklet_double_4_per_sheet", 4, po_BookletDouble, 1, 6,
              "[,, 1, 2],[ 3, 4, 5, 6]"},
    OrderCase{"booklet_single_2", 2, po_BookletSingle, 1, 6, "[ 6, 1],[ 2, 3],[ 4, 5]"},
    OrderCase{"booklet_single_odd_half_sheets", 2, po_BookletSingle, 1, 5, "[, 1],[ 2, 3],[ 4, 5]"},
    OrderCase{"booklet_single_4_turns_first_half", 4, po_BookletSingle, 1, 8,
              "[ 7, 8,A=180 1,A=180 2],[ 3, 4, 5, 6]"},
    OrderCase{"odd_first", 1, po_Sequential | po_OddFirst, 1, 4, "[1],[3],S [2],[4]"},
    OrderCase{"odd_first_even_reversed", 1, po_Sequential | po_OddFirstEvenRev, 1, 4, "[1],[3],S [4],[2]"},
    OrderCase{"descending", 1, po_Sequential | po_Descending, 1, 3, "[3],[2],[1]"},
    OrderCase{"descending_both_passes", 1, po_Sequential | po_OddFirst | po_Descending, 1, 4,
              "[3],[1],S [4],[2]"},
    OrderCase{"booklet_odd_first", 2, po_BookletDouble | po_OddFirst, 1, 8, "[ 8, 1],[ 6, 3],S [ 2, 7],[ 4, 5]"},
    // One sheet has no second pass: no pause that would print a blank sheet.
    OrderCase{"odd_first_single_sheet", 2, po_Sequential | po_OddFirst, 1, 2, "[1,2]"},
    OrderCase{"no_pages", 2, po_Sequential, 5, 4, ""},
    OrderCase{"zero_per_sheet", 0, po_Sequential, 1, 4, "-1"},
    OrderCase{"booklet_needs_power_of_two", 6, po_BookletDouble, 1, 4, "-1"},
    OrderCase{"booklet_beyond_128", 256, po_BookletSingle, 1, 4, "-1"},
    OrderCase{"booklet_of_one", 1, po_BookletSingle, 1, 4, "-2"},
    OrderCase{"absurd_per_sheet", std::numeric_limits<int>::max(), po_Sequential, 1, 2, "-1"},
    OrderCase{"absurd_page_range", 1, po_Sequential, std::numeric_limits<int>::min(),
              std::numeric_limits<int>::max(), "-1"}));

TEST(NormalizeAngle, BringsIntoFullCircle)
{
    EXPECT_DOUBLE_EQ(NormalizeAngle(370), 10);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-90), 270);
    EXPECT_DOUBLE_EQ(NormalizeAngle(360), 0);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-720), 0);
    // Adding 360 to so small a negative number rounds to exactly 360, which lies outside the range
    // from 0 up to but not including 360.
    EXPECT_DOUBLE_EQ(NormalizeAngle(-1e-20), 0);
    EXPECT_DOUBLE_EQ(NormalizeAngle(std::nan("")), 0);
}

TEST(RotationTransform, QuarterTurnSwapsSidesAndKeepsPageInBox)
{
    int w = 100, h = 50;
    TXForm xf;
    RotationTransform(w, h, 90, xf);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 100);
    // (x, y) goes to (x*eM11 + y*eM21 + eDx, x*eM12 + y*eM22 + eDy).
    auto map = [&](double x, double y) {
        return std::pair{x * xf.eM11 + y * xf.eM21 + xf.eDx, x * xf.eM12 + y * xf.eM22 + xf.eDy};
    };
    // Opposite corners of the page, (100, 0) and (0, 50), must land on opposite corners of the 50
    // by 100 box, (0, 0) and (50, 100). The tolerance is there because the cosine of 90 degrees is
    // not exactly zero in floating point.
    const auto [x1, y1] = map(100, 0);
    EXPECT_NEAR(x1, 0, 1e-4);
    EXPECT_NEAR(y1, 0, 1e-4);
    const auto [x2, y2] = map(0, 50);
    EXPECT_NEAR(x2, 50, 1e-4);
    EXPECT_NEAR(y2, 100, 1e-4);
}

TEST(RotationTransform, BoundingBoxOfOtherAngles)
{
    struct Case {
        double angle;
        int w, h;
    };
    // 30 degrees: 100*cos30 + 50*sin30 = 111.6; 100*sin30 + 50*cos30 = 93.3.
    const Case cases[] = {{0, 100, 50}, {30, 111, 93}, {180, 100, 50}, {270, 50, 100}};
    for (const auto& c : cases) {
        // The call overwrites both sides, so each angle needs fresh ones.
        int w = 100, h = 50;
        TXForm xf;
        RotationTransform(w, h, c.angle, xf);
        EXPECT_EQ(w, c.w) << c.angle;
        EXPECT_EQ(h, c.h) << c.angle;
    }
}

} // namespace

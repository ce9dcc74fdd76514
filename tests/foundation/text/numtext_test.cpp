/*
 * Pins down the conversions between text and integers: reading one number, with or without a
 * success flag, turning lists into text and back, and comparing dotted version texts. The list
 * tests also feed the output of IntegerListToText to ParseIntegerList, so a change to the range
 * rules in one has to be matched in the other.
 */
#include "foundation/errors/errors.h"
#include "foundation/text/numtext.h"

#include <gtest/gtest.h>

#include <climits>

using namespace orv;

namespace {

struct ValCase {
    const char* text;
    int value;
};

// Failure is not reported: "abc" and "" give 0, the same as a real zero. Hex digits fill all 32
// bits, so $FFFFFFFF comes out as -1.
TEST(ValInt, GivesValueReadUpToFirstBadCharacter)
{
    const ValCase cases[] = {
        {"123", 123},
        {"  -45", -45},
        {"+7", 7},
        {"12a", 12},
        {"abc", 0},
        {"", 0},
        {"$1F", 31},
        {"0x10", 16},
        {"$FFFFFFFF", -1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        // The digit that would overflow is not taken.
        {"2147483648", 214748364},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValInt(c.text), c.value) << c.text;
}

struct TryCase {
    const char* text;
    bool ok;
    int value;
};

TEST(TryTextToInt, HashHexAndStrictDecimal)
{
    const TryCase cases[] = {
        {"#1F", true, 31},
        {"#ff", true, 255},
        {"#FFFFFFFF", true, -1},
        // Nine digits: the low 32 bits of 0x123456789.
        {"#123456789", true, 0x23456789},
        // A bad character fails, but the digits around it still count.
        {"#1G2", false, 0x12},
        {"42", true, 42},
        {" 42", true, 42},
        {"-42", true, -42},
        {"$10", true, 16},
        {"42 ", false, 42},
        {"", false, 0},
        {"2147483648", false, 214748364},
    };
    for (const auto& c : cases) {
        // No row expects -999, so a call that fails without writing value is caught too.
        int value = -999;
        EXPECT_EQ(TryTextToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ParseIntegerList, ListsAndRanges)
{
    EXPECT_EQ(ParseIntegerList("1,3..5,9x7"), QList<int>({1, 3, 4, 5, 9, 8, 7}));
    EXPECT_EQ(ParseIntegerList(" 1 , 2 "), QList<int>({1, 2}));
    EXPECT_EQ(ParseIntegerList("5..3"), QList<int>({5, 4, 3}));
    EXPECT_EQ(ParseIntegerList("-2..1"), QList<int>({-2, -1, 0, 1}));
    // A range from an equal number adds nothing.
    EXPECT_EQ(ParseIntegerList("2..2"), QList<int>({2}));
    // A range at the start counts from -1 (exclusive).
    EXPECT_EQ(ParseIntegerList("..3"), QList<int>({0, 1, 2, 3}));
    EXPECT_TRUE(ParseIntegerList("").isEmpty());
}

TEST(ParseIntegerList, RefusesSignsAloneHugeNumbersAndHugeRanges)
{
    EXPECT_THROW(ParseIntegerList("+"), EConvertError);
    EXPECT_THROW(ParseIntegerList("1,-"), EConvertError);
    EXPECT_THROW(ParseIntegerList("99999999999"), EConvertError);
    // Both ends fit in an int; it is the length of the list that gets refused.
    EXPECT_THROW(ParseIntegerList("1..2000000000"), EConvertError);
    // The limit is inclusive: 1..N holds N numbers and is still accepted.
    EXPECT_EQ(ParseIntegerList(QStringLiteral("1..%1").arg(kMaxIntegerListSize)).size(), kMaxIntegerListSize);
}

TEST(IntegerListToText, RunsOfThreeBecomeRanges)
{
    EXPECT_EQ(IntegerListToText({1, 2, 3, 5, 7, 8}), "1..3,5,7,8");
    EXPECT_EQ(IntegerListToText({5, 4, 3}), "5..3");
    EXPECT_EQ(IntegerListToText({1, 2}), "1,2");
    // The rising run takes the 3, which leaves 2 and 1, too few for a falling range.
    EXPECT_EQ(IntegerListToText({1, 2, 3, 2, 1}), "1..3,2,1");
    // INT_MIN must not count as the successor of INT_MAX, as it would with wrapping addition, or
    // the three numbers would merge into one range.
    EXPECT_EQ(IntegerListToText({INT_MAX, INT_MIN, INT_MIN + 1}), "2147483647,-2147483648,-2147483647");
    EXPECT_EQ(IntegerListToText({}), "");
}

TEST(IntegerListToText, ReadsBackAsTheSameList)
{
    // {3, 3, 3} must come out as single numbers, since 3..3 would read back as one 3.
    const QList<int> lists[] = {{1, 2, 3, 5, 7, 8}, {9, 8, 7, 6, 1}, {4}, {3, 3, 3}, {-1, 0, 1, 5}};
    for (const auto& l : lists)
        EXPECT_EQ(ParseIntegerList(IntegerListToText(l)), l) << IntegerListToText(l).toStdString();
}

struct VersionCase {
    const char* a;
    const char* b;
    int result;
};

// Missing parts count as 0, and -2 means that one of the texts is not a valid version. The rows
// refuse a missing or lower-case V_, an empty part, a fifth part and a part above 65535.
TEST(CompareVersionText, ComparesPartsAsNumbers)
{
    const VersionCase cases[] = {
        {"V_1.2", "V_1.2.0.0", 0},
        {"V_1.2.3", "V_1.2.4", -1},
        {"V_1.10", "V_1.9", 1},
        {"V_2", "V_1.65535.65535.65535", 1},
        {"V_1.0.0", "V_1.0.0", 0},
        {"1.2", "V_1.2", -2},
        {"V_1.2", "1.2", -2},
        {"v_1", "V_1", -2},
        {"V_1.x", "V_1", -2},
        {"V_1..2", "V_1", -2},
        {"V_", "V_1", -2},
        {"V_1.2.3.4.5", "V_1", -2},
        {"V_65536", "V_1", -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersionText(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

} // namespace

/*
 * Checks a list of integers that stays sorted and is read from and written as comma text. Reading
 * replaces the content, takes decimal and hexadecimal items split by commas or blanks, and throws
 * on an item that is no int.
 */
#include "foundation/containers/integerlist.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(IntegerList, CommaTextIsTheItemsInSortedOrder)
{
    TIntegerList list;
    for (const int i : {12, 3, 5})
        list.Add(i);
    EXPECT_EQ(list.CommaText(), QStringLiteral("3,5,12"));
    EXPECT_EQ(TIntegerList().CommaText(), QString());
}

TEST(IntegerList, SetCommaTextReadsItems)
{
    // $10 is hexadecimal 16, x2 is 2, and $FFFFFFFF fills all 32 bits and so gives -1.
    const struct {
        const char* text;
        const char* items;
    } cases[] = {
        {"5,3,12", "3,5,12"},  {"1 2", "1,2"},          {" 7 , 8 ", "7,8"},
        {"\"4\",2", "2,4"},    {"", ""},                {"$10,-3,+4", "-3,4,16"}, {"0x1F,x2", "2,31"}, {"$FFFFFFFF", "-1"},
        {"-2147483648", "-2147483648"}, {"2147483647", "2147483647"},
    };
    // A NUL ends the text (it once made the reader loop for ever).
    TIntegerList list;
    list.SetCommaText(QStringLiteral("4,2") + QChar(u'\0') + QStringLiteral("x,1"));
    EXPECT_EQ(list.CommaText(), QStringLiteral("2,4"));
    for (const auto& c : cases) {
        TIntegerList list;
        // The 99 must be gone after the read.
        list.Add(99);
        list.SetCommaText(QString::fromUtf8(c.text));
        EXPECT_EQ(list.CommaText(), QString::fromUtf8(c.items)) << c.text;
    }
}

TEST(IntegerList, SetCommaTextRaisesOnAnItemThatIsNoInteger)
{
    // Empty items, a prefix without digits and values one past either end of int are all refused,
    // also after a good item, as in "12 3x".
    for (const char* text : {"1,,2", "1,a", "1,", "2147483648", "-2147483649", "1.5", "$", "-", "0x", "12 3x"}) {
        TIntegerList list;
        EXPECT_THROW(list.SetCommaText(QString::fromUtf8(text)), EConvertError) << text;
    }
}

TEST(IntegerList, CompareIgnoresACompareProc)
{
    TIntegerList list;
    // This would sort in descending order if it were used.
    list.SetCompareProc([](const int& a, const int& b) { return b - a; });
    for (const int i : {1, 3, 2, -5})
        list.Add(i);
    EXPECT_EQ(list.CommaText(), QStringLiteral("-5,1,2,3"));
    int index = -1;
    EXPECT_TRUE(list.Find(2, index));
    EXPECT_EQ(index, 2);
}

TEST(IntegerList, ExtremeValuesCompareWithoutOverflow)
{
    // Comparing by subtraction would overflow on the largest minus the smallest int and could
    // upset the order.
    TIntegerList list;
    for (const int i : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0})
        list.Add(i);
    EXPECT_EQ(list.CommaText(), QStringLiteral("-2147483648,0,2147483647"));
}

TEST(IntegerList, DuplicatesIgnoredKeepsASet)
{
    TIntegerList list;
    // Set before the text is read, so that the second 2 is dropped without an error.
    list.SetDuplicates(dupIgnore);
    list.SetCommaText(QStringLiteral("2,3,2"));
    EXPECT_EQ(list.CommaText(), QStringLiteral("2,3"));
}

/*
 * Checks how Polish identifiers are turned into text. A NIP is grouped or stripped according to
 * its kind, separators are removed from an id, and a PESEL gives a birth date only when both its
 * check digit and its date hold. Each case pairs a literal input with a literal result, so the
 * tests share no state and can run in any order.
 */
#include "formmodel/rules/idformat.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(FormatNIP, ByKind)
{
    EXPECT_EQ(FormatNIP(QStringLiteral(" 123-456-32-18 "), kNipPlain), QStringLiteral("1234563218"));
    EXPECT_EQ(FormatNIP(QStringLiteral("1234567890"), kNipGroups3322), QStringLiteral("123-456-78-90"));
    EXPECT_EQ(FormatNIP(QStringLiteral("123-45-67-890"), kNipGroups3322), QStringLiteral("123-456-78-90"));
    EXPECT_EQ(FormatNIP(QStringLiteral("1234567890"), kNipGroups3223), QStringLiteral("123-45-67-890"));
    // A short number is grouped as far as its digits reach, with no trailing dash.
    EXPECT_EQ(FormatNIP(QStringLiteral("12345"), kNipGroups3322), QStringLiteral("123-45"));
    EXPECT_EQ(FormatNIP(QStringLiteral("abc"), kNipGroups3322), QString());
    // With the bare number 5 as the kind, the input loses its dashes and no new grouping is
    // applied.
    EXPECT_EQ(FormatNIP(QStringLiteral("123-456-78-90"), 5), QStringLiteral("1234567890"));
}

TEST(FormatNIP, ForeignIdKeepsItsPrefix)
{
    EXPECT_EQ(FormatNIP(QStringLiteral("de 123.456"), kNipForeign), QStringLiteral("DE123456"));
    // Over ten characters: the prefix, then digits only.
    EXPECT_EQ(FormatNIP(QStringLiteral("GB-12A3-4567-89B"), kNipForeign), QStringLiteral("GB123456789"));
}

TEST(StripIdSeparators, RemovesBlanksDashesDotsAndSlashes)
{
    EXPECT_EQ(StripIdSeparators(QStringLiteral("12-34/5.6 7")), QStringLiteral("1234567"));
}

TEST(PESELBirthDateText, ValidPeselOnly)
{
    EXPECT_EQ(PESELBirthDateText(QStringLiteral("44051401359"), QStringLiteral("dd-mm-yyyy")),
              QStringLiteral("14-05-1944"));
    // The month digits 21 stand for January of the 2000s (20 + 1), so year digits 05 give 2005.
    EXPECT_EQ(PESELBirthDateText(QStringLiteral("05210112349"), QStringLiteral("yyyy/mm/dd")),
              QStringLiteral("2005-01-01"));
    EXPECT_EQ(PESELBirthDateText(QStringLiteral("05210112349"), QStringLiteral("d.m.yy")),
              QStringLiteral("1.1.05"));
    // The weighted sum of the first ten digits is 101, so the check digit must be 9; the final 8
    // makes the result empty.
    EXPECT_EQ(PESELBirthDateText(QStringLiteral("44051401358"), QStringLiteral("dd-mm-yyyy")), QString());
    // Check digit right (9+0+7+27+0+3+7+18+3+12 = 86, check 4), month 13.
    EXPECT_EQ(PESELBirthDateText(QStringLiteral("90130112344"), QStringLiteral("dd-mm-yyyy")), QString());
}

} // namespace
} // namespace orv

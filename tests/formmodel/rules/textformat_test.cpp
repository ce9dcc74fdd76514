/*
 * Checks the helpers that tidy and cut field texts, write Roman numerals and pack a date into one
 * number. The tests call each helper directly and share no state. FormatujTekst and FormatTekst
 * both work within the 255 characters of a short string, but FormatujTekst passes the rest of a
 * longer text through, whereas FormatTekst can reach only the first 255.
 */
#include "formmodel/rules/textformat.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

struct FormatCase {
    const char* name;
    int kind;
    const char* text;
    const char* expected;
};

class FormatujTekstTable : public testing::TestWithParam<FormatCase> {};
TEST_P(FormatujTekstTable, NormalisesByKind)
{
    bool ok = false;
    EXPECT_EQ(FormatujTekst(uint8_t(GetParam().kind), QString::fromUtf8(GetParam().text), &ok),
              QString::fromUtf8(GetParam().expected));
    // The flag is true for the unknown kinds 0 and 7 as well, so it does not show whether the kind
    // was recognised.
    EXPECT_TRUE(ok);
}
// Kind 3 drops blanks and then a ninth character that is not a digit: "12345678X9 0" gives
// "1234567890". Kind 4 turns +48 into 0 and sets off the last seven digits of a landline, so "+48
// 22 555 12 34" gives "022-5551234", while a mobile number gets no dash. Kind 6 pads with blanks
// to three places before a letter, so "5A" gets two of them, but "15" without a letter stays as it
// is.
INSTANTIATE_TEST_SUITE_P(Table, FormatujTekstTable,
    testing::Values(
        FormatCase{"digits_only", 1, "12-345 a", "12345"},
        FormatCase{"date", 2, "12 .05.2014", "12/05/2014"},
        FormatCase{"date_dashes", 2, "12-05-2014", "12/05/2014"},
        FormatCase{"ninth_non_digit_removed", 3, "12345678X9 0", "1234567890"},
        FormatCase{"ninth_digit_kept", 3, "1234 5678", "12345678"},
        FormatCase{"eight_chars", 3, "1234567X", "1234567X"},
        FormatCase{"phone_international", 4, "+48 22 555 12 34", "022-5551234"},
        FormatCase{"phone_brackets", 4, "(22) 555-12-34", "22-5551234"},
        FormatCase{"phone_local", 4, "555 12 34", "5551234"},
        FormatCase{"phone_separator_second", 4, "0 22 555 12 34", "022-5551234"},
        FormatCase{"phone_mobile", 4, "  +48601234567", "0601234567"},
        FormatCase{"phone_square_brackets", 4, "[22]5551234", "22-5551234"},
        FormatCase{"no_separators", 5, "12-34/5.6 7", "1234567"},
        FormatCase{"house_one_digit", 6, "5A", "  5A"},
        FormatCase{"house_letter_first", 6, " A ", "   A"},
        FormatCase{"house_two_digits", 6, "12A", " 12A"},
        FormatCase{"house_three_digits", 6, "123A", "123A"},
        FormatCase{"house_digits_only", 6, "15", "15"},
        FormatCase{"unknown_kind", 7, "a-b c", "a-b c"},
        FormatCase{"kind_zero", 0, " x ", " x "}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(FormatujTekst, LooksOnlyAtTheFirst255Characters)
{
    // All 255 letters are removed, and the dash behind them survives because it is beyond the part
    // that is examined. In the second case one dash is character 255 and goes, the other is
    // character 256 and stays.
    const QString text = QString(255, u'a') + QStringLiteral("1-2");
    EXPECT_EQ(FormatujTekst(kFormatDigitsOnly, text), QStringLiteral("1-2"));
    EXPECT_EQ(FormatujTekst(kFormatNoSeparators, QString(254, u'1') + QStringLiteral("--")),
              QString(254, u'1') + QStringLiteral("-"));
}

TEST(FormatTekst, InclusivePositionsCutAtTheEnd)
{
    const QString s = QStringLiteral("ABCDEF");
    // Positions count from 1 and include both ends, so 2 to 4 takes three characters.
    EXPECT_EQ(FormatTekst(s, 2, 4), QStringLiteral("BCD"));
    EXPECT_EQ(FormatTekst(s, 4, 2), QString());
    EXPECT_EQ(FormatTekst(s, 5, 10), QStringLiteral("EF"));
    // A start of 0 works like 1.
    EXPECT_EQ(FormatTekst(s, 0, 2), QStringLiteral("AB"));
    EXPECT_EQ(FormatTekst(s, 7, 9), QString());
    EXPECT_EQ(FormatTekst(QStringLiteral("Łódź"), 1, 4), QStringLiteral("Łódź"));
    // A short string holds code page 1250 only, and at most 255 characters.
    EXPECT_EQ(FormatTekst(QStringLiteral("ЖA"), 1, 2), QStringLiteral("?A"));
    // Positions 250 to 255 are six characters.
    EXPECT_EQ(FormatTekst(QString(300, u'x'), 250, 255).size(), 6);
    EXPECT_EQ(FormatTekst(QString(300, u'x'), 255, 255).size(), 1);
}

TEST(IntToRoman, SubtractivePairs)
{
    // M, CM, XC and IV: 1000 + 900 + 90 + 4.
    EXPECT_EQ(IntToRoman(1994), QStringLiteral("MCMXCIV"));
    EXPECT_EQ(IntToRoman(2014), QStringLiteral("MMXIV"));
    EXPECT_EQ(IntToRoman(3999), QStringLiteral("MMMCMXCIX"));
    EXPECT_EQ(IntToRoman(888), QStringLiteral("DCCCLXXXVIII"));
    EXPECT_EQ(IntToRoman(449), QStringLiteral("CDXLIX"));
    EXPECT_EQ(IntToRoman(4), QStringLiteral("IV"));
    EXPECT_EQ(IntToRoman(1), QStringLiteral("I"));
    // Zero and negative numbers have no Roman form and give an empty string.
    EXPECT_EQ(IntToRoman(0), QString());
    EXPECT_EQ(IntToRoman(-7), QString());
}

TEST(MakeDateCode, PacksYearMonthAndDay)
{
    // 2014 * 65536 + 12 * 256 + 31
    EXPECT_EQ(MakeDateCode(2014, 12, 31), 131992607);
    // With year 0 only the lower 16 bits remain: 1 * 256 + 1.
    EXPECT_EQ(MakeDateCode(0, 1, 1), 257);
    // Month and day share 16 bits; a month past 255 spills nothing upward.
    EXPECT_EQ(MakeDateCode(1, 256, 0), 65536);
}

} // namespace
} // namespace orv

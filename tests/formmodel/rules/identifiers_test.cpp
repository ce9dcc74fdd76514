/*
 * Checks the rules for PESEL, NIP, REGON, bank account numbers, post codes, tax id kinds and
 * e-mail addresses. Many run as tables of a text and its expected answer, with the sums worked out
 * by hand in the comments above them. The validators differ in what they forgive: dashes, a
 * country prefix or an empty text pass in one and fail in another. The tests keep no state between
 * them.
 */
#include "formmodel/rules/identifiers.h"

#include "foundation/dates/daynumber.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// One row shape serves the checks that answer yes or no; bank accounts have their own because
// their answer takes three values.
struct TextCase {
    const char* name;
    const char* text;
    bool expected;
};

std::string caseName(const testing::TestParamInfo<TextCase>& info) { return info.param.name; }

// 90010101239: 9+0+0+9+0+3+0+9+2+9 = 41, (10 - 1) % 10 = 9.
// 44051401359: 4+12+0+45+1+12+0+9+3+15 = 101, check 9.
class PeselCheck : public testing::TestWithParam<TextCase> {};
TEST_P(PeselCheck, AcceptsOnlyElevenDigitsWithTheirCheckDigit)
{
    EXPECT_EQ(IsValidPESEL(QString::fromUtf8(GetParam().text)), GetParam().expected);
}
// PESEL weights are 1, 3, 7, 9, repeated over the first ten digits. Spaces around the number are
// dropped, but a tab counts as a character and makes the check fail.
INSTANTIATE_TEST_SUITE_P(Table, PeselCheck,
    testing::Values(TextCase{"valid", "90010101239", true},
                    TextCase{"valid_second", "44051401359", true},
                    TextCase{"spaces_trimmed", " 90010101239 ", true},
                    TextCase{"tab_not_trimmed", "\t90010101239", false},
                    TextCase{"wrong_check", "90010101238", false},
                    TextCase{"ten_digits", "9001010123", false},
                    TextCase{"twelve_digits", "900101012390", false},
                    TextCase{"letter", "9001010A239", false},
                    TextCase{"empty", "", false}),
    caseName);

// The month has 20 added for the 2000s, 40 for the 2100s, 60 for the 2200s and 80 for the 1800s:
// 21 is January 2005 and 72 December 2202. The check digit is not looked at: 99811512345 has the
// sum 157 and would need a 3 at the end, yet its date is read.
TEST(PeselBirthDate, MonthCarriesTheCentury)
{
    EXPECT_EQ(PESELBirthDate(QStringLiteral("05210112349")), QDate(2005, 1, 1));
    EXPECT_EQ(PESELBirthDate(QStringLiteral("90010101239")), QDate(1990, 1, 1));
    EXPECT_EQ(PESELBirthDate(QStringLiteral("99811512345")), QDate(1899, 1, 15));
    EXPECT_EQ(PESELBirthDate(QStringLiteral("01420112345")), QDate(2101, 2, 1));
    EXPECT_EQ(PESELBirthDate(QStringLiteral("02720112345")), QDate(2202, 12, 1));
    // Six digits are enough for the date.
    EXPECT_EQ(PESELBirthDate(QStringLiteral(" 440514 ")), QDate(1944, 5, 14));
}

TEST(PeselBirthDate, NoDateForImpossibleDaysOrBadText)
{
    EXPECT_FALSE(PESELBirthDate(QStringLiteral("90023012345")).isValid()); // 30 February
    EXPECT_FALSE(PESELBirthDate(QStringLiteral("90130112345")).isValid()); // month 13
    EXPECT_FALSE(PESELBirthDate(QStringLiteral("90010")).isValid());
    EXPECT_FALSE(PESELBirthDate(QStringLiteral("900101123456")).isValid());
    EXPECT_FALSE(PESELBirthDate(QStringLiteral("9001x1")).isValid());
}

TEST(PeselBirthDate, MatchIsTrueForAnInvalidPeselWhateverTheDate)
{
    EXPECT_TRUE(PESELMatchesBirthDate(QStringLiteral("90010101239"), QDate(1990, 1, 1)));
    EXPECT_FALSE(PESELMatchesBirthDate(QStringLiteral("90010101239"), QDate(1990, 1, 2)));
    // The number ends in 8 where 9 is needed, so its date is not held against the given one and
    // the answer is true. A caller who wants bad numbers reported must ask IsValidPESEL as well.
    EXPECT_TRUE(PESELMatchesBirthDate(QStringLiteral("90010101238"), QDate(2000, 5, 5)));
    // A day number keeps only its day.
    const double noon = dayNumberFromDate(QDate(1990, 1, 1)) + 0.5;
    EXPECT_TRUE(PESELMatchesBirthDate(QStringLiteral("90010101239"), noon));
    EXPECT_FALSE(PESELMatchesBirthDate(QStringLiteral("90010101239"), noon + 1));
}

// 1234563218: 6+10+21+8+15+24+15+12+7 = 118, 118 mod 11 = 8.
// 123456326x: the sum is 153, remainder 10, so no last digit can pass.
class NipCheck : public testing::TestWithParam<TextCase> {};
TEST_P(NipCheck, WeightedSumAndWrittenGroupings)
{
    EXPECT_EQ(IsValidNIP(QString::fromUtf8(GetParam().text)), GetParam().expected);
}
// The sum modulo 11 must equal the tenth digit. Dashes pass in the groupings 3-3-2-2 and 3-2-2-3
// but not as 2-4-2-2, and two letters in front are taken as a prefix without asking which country
// they name.
INSTANTIATE_TEST_SUITE_P(Table, NipCheck,
    testing::Values(TextCase{"plain", "1234563218", true},
                    TextCase{"trimmed", "  1234563218 ", true},
                    TextCase{"wrong_check", "1234563219", false},
                    TextCase{"country_prefix", "PL1234563218", true},
                    TextCase{"any_prefix_unchecked", "XX1234563218", true},
                    TextCase{"grouping_3_3_2_2", "123-456-32-18", true},
                    TextCase{"grouping_3_2_2_3", "123-45-63-218", true},
                    TextCase{"prefix_and_dashes", "PL123-456-32-18", true},
                    TextCase{"slashes", "123/456/32/18", false},
                    TextCase{"grouping_2_4_2_2", "12-3456-32-18", false},
                    TextCase{"eleven_digits", "12345632181", false},
                    TextCase{"nine_digits", "123456321", false},
                    TextCase{"letter", "123456321A", false},
                    TextCase{"remainder_ten_0", "1234563260", false},
                    TextCase{"remainder_ten_9", "1234563269", false}),
    caseName);

TEST(NipCheck, RemainderTenFailsForEveryLastDigit)
{
    // 153 = 13 * 11 + 10, and no digit equals 10. The table above tries 0 and 9; the loop covers
    // all ten.
    for (int last = 0; last <= 9; ++last)
        EXPECT_FALSE(IsValidNIP(QStringLiteral("123456326") + QString::number(last))) << last;
}

// 123456785: 8+18+6+12+20+30+42+56 = 192, 192 mod 11 = 5.
// 12345674x: sum 164, remainder 10, so the check digit must be 0.
class RegonCheck : public testing::TestWithParam<TextCase> {};
TEST_P(RegonCheck, NinthDigitIsTheWeightedSumModElevenModTen)
{
    EXPECT_EQ(IsValidREGON(QString::fromUtf8(GetParam().text)), GetParam().expected);
}
// Unlike with the NIP, a remainder of 10 is reduced to 0: 164 = 14 * 11 + 10, so 123456740 passes.
// In the long form nine digits are checked and the last five are not, as 99999 shows; a dash is
// accepted after the ninth digit.
INSTANTIATE_TEST_SUITE_P(Table, RegonCheck,
    testing::Values(TextCase{"nine_digits", "123456785", true},
                    TextCase{"wrong_check", "123456786", false},
                    TextCase{"fourteen_with_dash", "123456785-12347", true},
                    TextCase{"fourteen_digits_tail_unchecked", "12345678599999", true},
                    TextCase{"fifteen_digits", "123456785123456", false},
                    TextCase{"eight_digits", "12345678", false},
                    TextCase{"remainder_ten_zero", "123456740", true},
                    TextCase{"remainder_ten_one", "123456741", false},
                    TextCase{"dash_elsewhere", "1234-56785", false}),
    caseName);

// expected is 0 for a number that passes, -1 for one with the right shape but wrong check digits,
// and -2 for text that does not have the shape of an account number.
struct AccountCase {
    const char* name;
    const char* text;
    int expected;
};

// PL61 1090 1014 0000 0712 1981 2874 and DE89 3704 0044 0532 0130 00 leave
// remainder 1 after the four leading characters move to the end.
class AccountCheck : public testing::TestWithParam<AccountCase> {};
TEST_P(AccountCheck, ShapeThenMod97)
{
    EXPECT_EQ(CheckBankAccount(QString::fromUtf8(GetParam().text)), GetParam().expected);
}
// 26 digits without a country are read as a Polish number, so the bare and the PL form give the
// same answer. Spaces, dashes, a leading tab and the case of the letters make no difference.
INSTANTIATE_TEST_SUITE_P(Table, AccountCheck,
    testing::Values(AccountCase{"bare_nrb", "61109010140000071219812874", 0},
                    AccountCase{"bare_nrb_grouped", "61 1090 1014 0000 0712 1981 2874", 0},
                    AccountCase{"bare_nrb_dashes", "61-1090-1014-0000-0712-1981-2874", 0},
                    AccountCase{"leading_tab", "\t 61 1090 1014 0000 0712 1981 2874", 0},
                    AccountCase{"iban", "PL61109010140000071219812874", 0},
                    AccountCase{"iban_lower_case", "pl61 1090 1014 0000 0712 1981 2874", 0},
                    AccountCase{"foreign_iban", "DE89 3704 0044 0532 0130 00", 0},
                    AccountCase{"wrong_check_pair", "62109010140000071219812874", -1},
                    AccountCase{"wrong_check_iban", "PL62 1090 1014 0000 0712 1981 2874", -1},
                    AccountCase{"letters_after_two_digits", "12AB 34", -2},
                    AccountCase{"one_digit", "6", -2},
                    AccountCase{"words", "konto", -2},
                    AccountCase{"empty", "", -2}),
    [](const testing::TestParamInfo<AccountCase>& info) { return std::string(info.param.name); });

// Of the three answers only -1 makes a number unacceptable: the empty text and 12AB 34, both -2
// above, pass.
TEST(AccountCheck, AcceptableUnlessTheCheckDigitsFail)
{
    EXPECT_TRUE(IsAccountNumberAcceptable(QStringLiteral(" 61 1090 1014 0000 0712 1981 2874 ")));
    EXPECT_TRUE(IsAccountNumberAcceptable(QStringLiteral("12AB 34")));
    EXPECT_TRUE(IsAccountNumberAcceptable(QString()));
    EXPECT_FALSE(IsAccountNumberAcceptable(QStringLiteral("62109010140000071219812874")));
}

TEST(AccountCheck, CheckDigitsMakeTheNumberPass)
{
    // The check digits are 98 minus the remainder taken with 00 in their place. This helper
    // returns two characters, so that 24 digits become the full 26; IbanCheckDigits returns a
    // number, or -1 for the three-letter country DEU.
    EXPECT_EQ(AccountCheckDigits(QStringLiteral("109010140000071219812874")), QStringLiteral("61"));
    // 98 - 93: one digit, written with its leading zero.
    EXPECT_EQ(AccountCheckDigits(QStringLiteral("109010140000071219800011")), QStringLiteral("05"));
    EXPECT_EQ(CheckBankAccount(QStringLiteral("05109010140000071219800011")), 0);
    EXPECT_EQ(IbanCheckDigits(QStringLiteral("de"), QStringLiteral("370400440532013000")), 89);
    EXPECT_EQ(IbanCheckDigits(QStringLiteral("DEU"), QStringLiteral("370400440532013000")), -1);
}

TEST(AccountCheck, BuildingBlocks)
{
    // Mod97 takes its digits as text; an account number with its letters turned into digits would
    // not fit a 64-bit integer. Letters count from A = 10, so P is 25 and L is 21.
    // KeepAccountChars drops the small x, so letters that matter must be capitals by then.
    EXPECT_EQ(Mod97(QStringLiteral("100")), 3);
    EXPECT_EQ(Mod97(QStringLiteral("97")), 0);
    EXPECT_EQ(LettersToDigits(QStringLiteral("PL0A")), QStringLiteral("2521010"));
    EXPECT_EQ(KeepAccountChars(QStringLiteral("PL 61-1090/x")), QStringLiteral("PL611090"));
}

class PostCodeCheck : public testing::TestWithParam<TextCase> {};
TEST_P(PostCodeCheck, TwoDigitsSeparatorThreeDigitsOrFiveDigits)
{
    EXPECT_EQ(IsValidPostCode(QString::fromUtf8(GetParam().text)), GetParam().expected);
}
// A blank field is valid, so a required post code needs a check of its own. Between the two and
// the three digits a dash, a space or nothing is accepted.
INSTANTIATE_TEST_SUITE_P(Table, PostCodeCheck,
    testing::Values(TextCase{"empty", "", true},
                    TextCase{"only_spaces", "   ", true},
                    TextCase{"dash", "00-950", true},
                    TextCase{"space", "00 950", true},
                    TextCase{"five_digits", "00950", true},
                    TextCase{"trimmed", " 00-950 ", true},
                    TextCase{"underscore", "00_950", false},
                    TextCase{"four_digits", "0095", false},
                    TextCase{"letter", "0A-950", false},
                    TextCase{"seven", "00-9500", false}),
    caseName);

TEST(TaxIdKind, ShapeDecidesTheKind)
{
    EXPECT_EQ(TaxIdKind(QString()), kTaxIdEmpty);
    // The kind says nothing about validity: 12345678901 counts as a PESEL though its sum 217 calls
    // for a 3 at the end.
    EXPECT_EQ(TaxIdKind(QStringLiteral("12345678901")), kTaxIdPESEL);
    EXPECT_EQ(TaxIdKind(QStringLiteral("1234567890")), kTaxIdNIP);
    EXPECT_EQ(TaxIdKind(QStringLiteral("123-456-78-90")), kTaxIdNIP);
    EXPECT_EQ(TaxIdKind(QStringLiteral("1-2-3-4567890")), kTaxIdNIP); // any three dashes
    EXPECT_EQ(TaxIdKind(QStringLiteral("PL1234567890")), kTaxIdNIP);
    EXPECT_EQ(TaxIdKind(QStringLiteral("??123-456-78-90")), kTaxIdNIP);
    EXPECT_EQ(TaxIdKind(QStringLiteral("123-45678-90")), kTaxIdOther);
    EXPECT_EQ(TaxIdKind(QStringLiteral(" 1234567890")), kTaxIdOther); // not trimmed
    EXPECT_EQ(TaxIdKind(QStringLiteral("ABC")), kTaxIdOther);
    EXPECT_EQ(TaxIdKindName(QStringLiteral("PL1234567890")), QStringLiteral("NIP"));
    EXPECT_EQ(TaxIdKindName(QStringLiteral("12345678901")), QStringLiteral("PESEL"));
    EXPECT_EQ(TaxIdKindName(QStringLiteral("ABC")), QString());
}

class EmailCheck : public testing::TestWithParam<TextCase> {};
TEST_P(EmailCheck, Shape)
{
    EXPECT_EQ(IsValidEmail(QString::fromUtf8(GetParam().text)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, EmailCheck,
    testing::Values(TextCase{"plain", "jan.kowalski@poczta.pl", true},
                    TextCase{"trimmed", " a_b-c@x-y.com ", true},
                    TextCase{"dot_only_before_at", "jan.kowalski@localhost", true},
                    TextCase{"single_char_after_dot", "jan@poczta.p", false},
                    TextCase{"later_dot_not_checked", "jan@a.bc.d", true},
                    TextCase{"no_at", "jan.poczta.pl", false},
                    TextCase{"no_dot", "jan@poczta", false},
                    TextCase{"empty_local", "@poczta.pl", false},
                    TextCase{"empty_domain", "jan.k@", false},
                    TextCase{"two_ats", "jan@x@poczta.pl", false},
                    TextCase{"space_inside", "jan k@poczta.pl", false},
                    TextCase{"polish_letter", "łukasz@poczta.pl", false}),
    caseName);

TEST(TrimSpaces, RemovesOnlySpaces)
{
    // The trailing space goes, then the tab stops the trimming; the space between a and b stays.
    QString s = QStringLiteral("  a b \t ");
    TrimSpaces(s);
    EXPECT_EQ(s, QStringLiteral("a b \t"));
    EXPECT_TRUE(HasNonDigit(QStringLiteral("12a")));
    EXPECT_FALSE(HasNonDigit(QStringLiteral("0123456789")));
}

} // namespace
} // namespace orv

/*
 * Pins down how an amount is written out in Polish words: the whole part by groups of three digits
 * with the right plural of each scale word, then the fraction, with a unit after each part.
 * AmountInWords takes the number of decimals, the two units and the value; GroupInWords is tested
 * by itself on single groups. One test changes the process locale and has to put it back.
 */
#include "formmodel/rules/amountwords.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace orv {
namespace {

struct WordsCase {
    const char* name;
    long double value;
    const char* expected;
};

class WholeZloty : public testing::TestWithParam<WordsCase> {};
TEST_P(WholeZloty, InWordsWithPolishPlurals)
{
    EXPECT_EQ(AmountInWords(0, QStringLiteral("zł"), QString(), GetParam().value),
              QString::fromUtf8(GetParam().expected));
}
// The plural follows the last two digits of a group: 22 and 302 take tysiące, but 12 and 112 take
// tysięcy because the teens are excepted. The singular needs the whole group to be 1, so 101000 is
// "sto jeden tysięcy". A group of zeros adds no words, as in one million, but an amount of zero is
// spoken. 1e100 is beyond the range and gives an empty text.
INSTANTIATE_TEST_SUITE_P(Table, WholeZloty,
    testing::Values(
        WordsCase{"zero", 0, "zero zł"},
        WordsCase{"ten", 10, "dziesięć zł"},
        WordsCase{"twenty_one", 21, "dwadzieścia jeden zł"},
        WordsCase{"hundred", 100, "sto zł"},
        WordsCase{"one_thousand", 1000, "jeden tysiąc zł"},
        WordsCase{"two_thousand", 2000, "dwa tysiące zł"},
        WordsCase{"five_thousand", 5000, "pięć tysięcy zł"},
        WordsCase{"twelve_thousand", 12000, "dwanaście tysięcy zł"},
        WordsCase{"twenty_two_thousand", 22000, "dwadzieścia dwa tysiące zł"},
        WordsCase{"twenty_five_thousand", 25000, "dwadzieścia pięć tysięcy zł"},
        WordsCase{"hundred_one_thousand", 101000, "sto jeden tysięcy zł"},
        WordsCase{"hundred_twelve_thousand", 112000, "sto dwanaście tysięcy zł"},
        WordsCase{"three_hundred_two_thousand", 302000, "trzysta dwa tysiące zł"},
        WordsCase{"one_million", 1000000, "jeden milion zł"},
        WordsCase{"million_and_thousand", 1001000, "jeden milion jeden tysiąc zł"},
        WordsCase{"mixed", 2234567,
                  "dwa miliony dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem zł"},
        WordsCase{"five_million", 5000000, "pięć milionów zł"},
        WordsCase{"fourteen_million", 14000000, "czternaście milionów zł"},
        WordsCase{"twenty_four_million", 24000000, "dwadzieścia cztery miliony zł"},
        WordsCase{"one_billion", 1000000000, "jeden miliard zł"},
        WordsCase{"three_billion", 3000000000.0L, "trzy miliardy zł"},
        WordsCase{"one_trillion", 1e12L, "jeden bilion zł"},
        WordsCase{"seven_trillion", 7e12L, "siedem bilionów zł"},
        WordsCase{"minus_five", -5, "minus pięć zł"},
        WordsCase{"too_large", 1e100L, ""}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

TEST(AmountInWords, FractionFollowsAfterTwoSpaces)
{
    const QString zl = QStringLiteral("zł");
    const QString gr = QStringLiteral("gr");
    // With two decimals 12.5 is read as 12.50, hence fifty; 0.05 gives the digits 05 and so five.
    // A zero fraction is still spoken.
    EXPECT_EQ(AmountInWords(2, zl, gr, 12.5L), QStringLiteral("dwanaście zł  pięćdziesiąt gr"));
    EXPECT_EQ(AmountInWords(2, zl, gr, 12.0L), QStringLiteral("dwanaście zł  zero gr"));
    EXPECT_EQ(AmountInWords(2, zl, gr, 0.05L), QStringLiteral("zero zł  pięć gr"));
    EXPECT_EQ(AmountInWords(2, zl, gr, 1234.56L),
              QStringLiteral("jeden tysiąc dwieście trzydzieści cztery zł  pięćdziesiąt sześć gr"));
    EXPECT_EQ(AmountInWords(2, zl, QString(), 1.25L), QStringLiteral("jeden zł  dwadzieścia pięć"));
    EXPECT_EQ(AmountInWords(2, zl, gr, -3.10L), QStringLiteral("minus trzy zł  dziesięć gr"));
}

TEST(AmountInWords, PunctuationUnitFollowsDirectly)
{
    EXPECT_EQ(AmountInWords(0, QStringLiteral(","), QString(), 7), QStringLiteral("siedem,"));
    EXPECT_EQ(AmountInWords(0, QStringLiteral("."), QString(), 7), QStringLiteral("siedem."));
}

TEST(AmountInWords, FractionSurvivesACommaDecimalLocale)
{
    // setlocale may reuse the buffer it returns, so the name is copied before the next call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const QString words = AmountInWords(2, QStringLiteral("zł"), QStringLiteral("gr"), 12.5L);
    // The locale holds for the whole process and is restored before the check, so later tests do
    // not run with a decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(words, QStringLiteral("dwanaście zł  pięćdziesiąt gr"));
}

TEST(GroupInWords, OneGroupWithItsScaleWord)
{
    // Group 1 is the lowest three digits, 2 the thousands, 3 the millions and 4 the milliards;
    // group 6 gets no scale word. Leading zeros and shorter groups are accepted, while a character
    // that is no digit empties the result.
    EXPECT_EQ(GroupInWords(2, u"001"), QStringLiteral("jeden tysiąc"));
    EXPECT_EQ(GroupInWords(2, u"000"), QString());
    EXPECT_EQ(GroupInWords(1, u"000"), QString());
    EXPECT_EQ(GroupInWords(3, u"213"), QStringLiteral("dwieście trzynaście milionów"));
    EXPECT_EQ(GroupInWords(4, u"42"), QStringLiteral("czterdzieści dwa miliardy"));
    EXPECT_EQ(GroupInWords(6, u"5"), QStringLiteral("pięć"));
    EXPECT_EQ(GroupInWords(1, u"1x"), QString());
}

} // namespace
} // namespace orv

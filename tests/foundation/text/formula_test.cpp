/*
 * Checks how TFormula turns text into a number and an error code. A table of texts goes through
 * SetFormula, ResultValue and Err, and a second test takes one object through several texts to see
 * when the stored result is kept and when it is dropped.
 */
#include "foundation/text/formula.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct NumberCase {
    const char* name;
    const char* text;
    long double value;
    // 0 when the text was read as a number; 1 when it was refused, and the value is then 0.
    int err;
};

class FormulaText : public testing::TestWithParam<NumberCase> {};

} // namespace

TEST_P(FormulaText, ReadsPlainNumbers)
{
    const NumberCase& c = GetParam();
    TFormula f;
    f.SetFormula(QString::fromUtf8(c.text));
    // Exact comparison works because fractions such as 1234.5 and 0.25 are sums of powers of two
    // and carry no rounding error.
    EXPECT_EQ(f.ResultValue(), c.value);
    EXPECT_EQ(f.Err(), c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormulaText,
    testing::Values(NumberCase{"empty", "", 0, 0}, NumberCase{"decimal", "1234.5", 1234.5L, 0},
                    NumberCase{"trimmed_negative", " \t-3 ", -3, 0}, NumberCase{"plus_fraction_only", "+.25", 0.25L, 0},
                    NumberCase{"point_at_end", "5.", 5, 0}, NumberCase{"exponent", "1.5E3", 1500, 0},
                    NumberCase{"negative_exponent", "25e-2", 0.25L, 0}, NumberCase{"comma", "1,5", 0, 1},
                    NumberCase{"letters", "abc", 0, 1}, NumberCase{"operator", "1+2", 0, 1},
                    NumberCase{"lone_point", ".", 0, 1}, NumberCase{"lone_sign", "-", 0, 1},
                    NumberCase{"exponent_without_digits", "1e", 0, 1}, NumberCase{"inner_blank", "1 000", 0, 1},
                    NumberCase{"infinity_word", "inf", 0, 1}, NumberCase{"out_of_range", "1e999999", 0, 1}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(Formula, ValueIsCachedUntilTheTextChanges)
{
    TFormula f;
    f.SetFormula(QStringLiteral("2.5"));
    EXPECT_EQ(f.ResultValue(), 2.5L);
    EXPECT_TRUE(f.State().testFlag(fs_calculated));
    // An equal text keeps the calculated flag; the different text below clears it at once, before
    // a value is asked for.
    f.SetFormula(QStringLiteral("2.5"));
    EXPECT_TRUE(f.State().testFlag(fs_calculated));
    f.SetFormula(QStringLiteral("x"));
    EXPECT_FALSE(f.State().testFlag(fs_calculated));
    EXPECT_EQ(f.ResultValue(), 0);
    EXPECT_EQ(f.Err(), 1);
    f.SetFormula(QStringLiteral("7"));
    EXPECT_EQ(f.ResultValue(), 7);
    EXPECT_EQ(f.Err(), 0);
}

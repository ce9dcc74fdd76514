/*
 * Checks rounding of long doubles and of Currency amounts to a power of ten given as an exponent:
 * -2 means hundredths, 0 units, 2 hundreds. A table drives the functions that return long double,
 * and separate tests take the variants that return a Currency, whose raw value counts
 * ten-thousandths. Much turns on whether a function first rounds the scaled value to four
 * decimals, since that settles near-ties and narrows the accepted range. The rest covers exponents
 * derived from a rounding unit, comparison with a tolerance, and Currency arithmetic with its
 * exceptions.
 */
#include "foundation/money/currency.h"
#include "foundation/errors/errors.h"
#include "foundation/money/rounding.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace orv;

namespace {

struct FloatCase {
    const char* name;
    std::function<long double(int, long double)> fn;
    int e;
    // Literals without the L suffix, such as 2.675, bring the error of a double with them; those
    // with it are exact to long double precision.
    long double x;
    long double expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name rather than the
// bytes of the struct.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class FloatRounding : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatRounding, GivesExpected)
{
    const auto& c = GetParam();
    // Both sides are narrowed to double, so noise in the last bits of a long double result does
    // not fail a case.
    EXPECT_DOUBLE_EQ(static_cast<double>(c.fn(c.e, c.x)), static_cast<double>(c.expected));
}

// The double 2.675 lies just below its decimal value and scales to about 267.49999999999998.
// RoundHalf takes that to 267.5 first and gives 2.68, while RoundHalfAway sees less than a half
// and gives 2.67. RoundUp moves away from zero, so -0.2 becomes -1, but it ignores an excess as
// small as 0.0000000001.
INSTANTIATE_TEST_SUITE_P(Table, FloatRounding, ::testing::Values(
    FloatCase{"half_2_675_binary_error", RoundHalf, -2, 2.675, 2.68L},
    FloatCase{"half_minus_2_5", RoundHalf, 0, -2.5L, -3},
    FloatCase{"half_2_5", RoundHalf, 0, 2.5L, 3},
    FloatCase{"half_hundreds_150", RoundHalf, 2, 150, 200},
    FloatCase{"half_hundreds_149_99", RoundHalf, 2, 149.99L, 100},
    FloatCase{"half_zl_0_49", RoundHalf, 0, 0.49L, 0},
    FloatCase{"half_zl_0_50", RoundHalf, 0, 0.50L, 1},
    FloatCase{"half_minus_zl_0_50", RoundHalf, 0, -0.50L, -1},
    FloatCase{"half_away_no_preround", RoundHalfAway, -2, 2.675, 2.67L},
    FloatCase{"trunc_minus_1_239", RoundTrunc, -2, -1.239L, -1.23L},
    FloatCase{"trunc_tens", RoundTrunc, 1, 19.99L, 10},
    FloatCase{"toward_zero_minus", RoundTowardZero, 0, -7.9L, -7},
    FloatCase{"up_within_billionth", RoundUp, 0, 1.0000000001L, 1},
    FloatCase{"up_1_00001", RoundUp, 0, 1.00001L, 2},
    FloatCase{"up_minus_0_2", RoundUp, 0, -0.2L, -1},
    FloatCase{"away_1_2", RoundAwayFromZero, 0, 1.2L, 2},
    FloatCase{"away_minus_1_2", RoundAwayFromZero, 0, -1.2L, -2},
    FloatCase{"zero_half", RoundHalf, -2, 0, 0},
    FloatCase{"zero_up", RoundUp, 3, 0, 0},
    FloatCase{"zero_trunc", RoundTrunc, -4, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrencyRounding, PreRoundingDecidesRoundUpToCurr)
{
    // At four decimals 1.00001 is 1.0000, so nothing is left to round up; RoundUp still sees the
    // excess and goes to 2.
    EXPECT_EQ(RoundUpToCurr(0, 1.00001L), Currency::fromZl(1));
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundUp(0, 1.00001L)), 2.0);
}

TEST(CurrencyRounding, TruncToCurrDoesNotPreRound)
{
    EXPECT_EQ(RoundTruncToCurr(0, 7.9999L), Currency::fromZl(7));
    EXPECT_EQ(RoundHalfToCurr(-2, 2.675), Currency::fromGrosz(268));
}

TEST(CurrencyRounding, CurrencyVariantsStartFromExactAmount)
{
    // 2.675 zł is exact as an amount, so half away gives 2.68 without help.
    EXPECT_EQ(RoundHalfAwayCurr(-2, Currency::fromRaw(26750)), Currency::fromGrosz(268));
    // Raw -26750 is -2.6750 zł, an exact tie that moves away from zero to -2.68.
    EXPECT_EQ(RoundHalfAwayCurr(-2, Currency::fromRaw(-26750)), Currency::fromGrosz(-268));
    EXPECT_EQ(RoundTowardZeroCurr(0, Currency::fromRaw(-79999)), Currency::fromZl(-7));
    // Exponent 1 rounds to tens, so 1.0001 zł goes up to 10 zł.
    EXPECT_EQ(RoundAwayFromZeroCurr(1, Currency::fromRaw(10001)), Currency::fromZl(10));
    // 1.2345 zł is 123.45 grosz, below the half, and gives 123; 1.2355 zł is 123.55 and gives 124.
    // rounded() returns the result, whereas round() changes the object itself.
    EXPECT_EQ(Currency::fromRaw(12345).rounded(Round::HalfAwayFromZero, -2), Currency::fromGrosz(123));
    Currency c = Currency::fromRaw(12355);
    c.round(Round::HalfAwayFromZero, -2);
    EXPECT_EQ(c, Currency::fromGrosz(124));
}

TEST(CurrencyRounding, OutOfRangeThrows)
{
    EXPECT_THROW(RoundHalf(0, 1e30L), EInvalidOp);
    EXPECT_THROW(RoundHalfToCurr(0, 1e16L), EInvalidOp);
    // The value 1 is small, so it is the exponent 10 that is refused here.
    EXPECT_THROW(RoundHalfAway(10, 1), EInvalidOp);
    // 2^63 - 0.5 truncates to the largest 64-bit integer; one step further
    // away from zero does not fit and must not wrap to a negative value.
    EXPECT_THROW(RoundHalfAway(0, 9223372036854775807.5L), EInvalidOp);
    // Below zero the same step reaches -2^63, which fits.
    EXPECT_EQ(RoundHalfAway(0, -9223372036854775807.5L), -9223372036854775808.0L);
}

TEST(CurrencyRounding, PreRoundingBeyondTheAmountRangeThrows)
{
    // The pre-rounded scaled value is a four-decimal amount; 1e15 x 10000
    // does not fit 64 bits, 9e14 x 10000 does.
    EXPECT_THROW(RoundHalf(0, 1e15L), EInvalidOp);
    // Scaling comes first: 1e13 in hundredths is 1e15, the same limit case as above, and so is
    // 1e11 in ten-thousandths.
    EXPECT_THROW(RoundHalf(-2, 1e13L), EInvalidOp);
    EXPECT_THROW(RoundUpToCurr(-4, 1e11L), EInvalidOp);
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundHalf(0, 9e14L)), 9e14);
    // Without pre-rounding the same values stay in range.
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundTrunc(0, 1e15L)), 1e15);
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundUp(0, 1e15L)), 1e15);
}

TEST(OrderOfMagnitude, UnitsGiveExponents)
{
    // A unit of 0 means none and gives minus digits, which is also the lowest exponent: 0.001
    // gives -2 with two digits but -3 with four. Between powers of ten, units above one take the
    // higher exponent (5 gives 1, 50 gives 2) and units below one the lower (0.5 gives -1, 0.02
    // gives -2).
    struct Row { uint8_t digits; double unit; int expected; };
    for (const Row& r : {Row{2, 0, -2}, Row{2, 0.001, -2}, Row{4, 0.001, -3}, Row{2, 1, 0}, Row{2, 5, 1},
                         Row{2, 10, 1}, Row{2, 100, 2}, Row{2, 50, 2}, Row{2, 0.01, -2}, Row{2, 0.5, -1},
                         Row{2, 0.02, -2}}) {
        EXPECT_EQ(OrderOfMagnitude(r.digits, r.unit), r.expected) << r.unit;
        EXPECT_EQ(DecimalOrder(r.digits, r.unit), r.expected) << r.unit;
    }
}

TEST(OrderOfMagnitude, UnitThatIsNoPositiveNumberCountsAsNone)
{
    // A layout may carry any number as the unit; none of these may hang.
    for (const double unit : {-0.01, -100.0, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // The result is the same as for unit 0. Infinity stays infinite however often it is
        // divided by ten, so scaling it down step by step would not end.
        EXPECT_EQ(OrderOfMagnitude(2, unit), -2) << unit;
        EXPECT_EQ(DecimalOrder(3, unit), -3) << unit;
    }
}

TEST(CompareWithTolerance, DifferenceEqualToToleranceIsNotEqual)
{
    EXPECT_EQ(CompareWithTolerance(1.0L, 1.004L, 0.005L), 0);
    EXPECT_EQ(CompareWithTolerance(1.0L, 1.01L, 0.005L), -1);
    // The difference is exactly the tolerance, so equality needs a strictly smaller one. The sign
    // tells which argument is larger.
    EXPECT_EQ(CompareWithTolerance(2.0L, 1.0L, 1.0L), 1);
}

TEST(Currency, ArithmeticAndOverflow)
{
    const Currency a = Currency::fromGrosz(150);
    EXPECT_EQ((a + a).raw(), 30000);
    // Raw values multiply as 15000 × 1800 / 10000 = 2700.
    EXPECT_EQ((a * Currency::fromRaw(1800)).raw(), 2700);   // 1.50 × 0.18
    EXPECT_EQ((Currency::fromZl(1) / int64_t(3)).raw(), 3333);
    // 0.00005 is half a raw unit and goes to the even 0; 0.00015 is one and a half and goes to the
    // even 2.
    EXPECT_EQ(Currency::fromLongDouble(0.00005L).raw(), 0);  // tie to even
    EXPECT_EQ(Currency::fromLongDouble(0.00015L).raw(), 2);
    EXPECT_THROW(Currency::fromRaw(INT64_MAX) + Currency::fromRaw(1), EInvalidOp);
    EXPECT_THROW(Currency::fromZl(1) / Currency(), EZeroDivide);
    EXPECT_LT(Currency::fromZl(-1), Currency());
}

} // namespace

#include "foundation/money/rounding.h"

#include "foundation/errors/errors.h"

#include <cmath>
#include <cstdlib>

namespace orv {

namespace {

enum class Rule { HalfAway, TowardZero, AwayFromZero };

[[noreturn]] void invalidOp()
{
    throw EInvalidOp(QStringLiteral("Nieprawidłowa operacja zmiennoprzecinkowa: wartość poza zakresem."));
}

constexpr long double kTwo63 = 9223372036854775808.0L;
constexpr long double kAwayTolerance = 1e-9L;

int64_t powerOfTen(int e, int maxExponent)
{
    const int a = std::abs(e);
    if (a > maxExponent)
        invalidOp();
    return static_cast<int64_t>(std::llround(std::pow(10.0L, a)));
}

int64_t truncChecked(long double y)
{
    if (!std::isfinite(y) || y >= kTwo63 || y <= -kTwo63)
        invalidOp();
    return static_cast<int64_t>(y); // C++ conversion cuts toward zero
}

// One step away from zero; at the edge of the 64-bit range that step no
// longer fits.
int64_t stepAway(int64_t t, int sign)
{
    int64_t n = 0;
    if (__builtin_add_overflow(t, int64_t(sign), &n))
        invalidOp();
    return n;
}

int64_t integerPart(long double y, int sign, Rule rule)
{
    const int64_t t = truncChecked(y);
    const long double frac = std::fabs(y - static_cast<long double>(t));
    switch (rule) {
    case Rule::HalfAway: return frac >= 0.5L ? stepAway(t, sign) : t;
    case Rule::TowardZero: return t;
    case Rule::AwayFromZero: return frac < kAwayTolerance ? t : stepAway(t, sign);
    }
    return t;
}

long double unscale(int64_t n, int e, int64_t f)
{
    if (e <= 0)
        return static_cast<long double>(n) / f;
    int64_t product = 0;
    if (__builtin_mul_overflow(n, f, &product))
        invalidOp();
    return static_cast<long double>(product);
}

// The scaled value as a four-decimal amount: one that no amount can hold
// is out of range like any other amount.
long double preRound(long double y)
{
    return Currency::fromLongDouble(y).toLongDouble();
}

long double roundValue(int e, long double x, Rule rule, int maxExponent, bool preRounding)
{
    const int sign = x >= 0 ? 1 : -1;
    const int64_t f = powerOfTen(e, maxExponent);
    long double y = e <= 0 ? x * f : x / f;
    if (preRounding)
        y = preRound(y);
    return unscale(integerPart(y, sign, rule), e, f);
}

Currency toCurrency(long double value)
{
    return Currency::fromLongDouble(value);
}

// First family on an amount: the scaled value comes from the raw amount,
// so no binary error of raw / 10000 enters.
Currency roundCurrency(int e, Currency c, Rule rule)
{
    const int sign = c.raw() >= 0 ? 1 : -1;
    const int64_t f = powerOfTen(e, 9);
    const long double raw = static_cast<long double>(c.raw());
    const long double y = e <= 0 ? raw * f / Currency::kScale : raw / f / Currency::kScale;
    return toCurrency(unscale(integerPart(y, sign, rule), e, f));
}

int orderOf(uint8_t digits, double unitValue)
{
    // A unit comes from layout data: a negative, infinite or NaN one would
    // never reach 1 below, so it counts as no unit at all.
    if (!(unitValue > 0) || !std::isfinite(unitValue))
        return -int(digits);
    int count = 0;
    double v = unitValue;
    if (v >= 1) {
        while (v > 1) {
            v = v / 10;
            ++count;
        }
        return count;
    }
    while (v < 1) {
        v = v * 10;
        --count;
    }
    return count < -int(digits) ? -int(digits) : count;
}

} // namespace

long double RoundHalfAway(int e, long double x) { return roundValue(e, x, Rule::HalfAway, 9, false); }
Currency RoundHalfAwayCurr(int e, Currency c) { return roundCurrency(e, c, Rule::HalfAway); }
long double RoundTowardZero(int e, long double x) { return roundValue(e, x, Rule::TowardZero, 9, false); }
Currency RoundTowardZeroCurr(int e, Currency c) { return roundCurrency(e, c, Rule::TowardZero); }
long double RoundAwayFromZero(int e, long double x) { return roundValue(e, x, Rule::AwayFromZero, 9, false); }
Currency RoundAwayFromZeroCurr(int e, Currency c) { return roundCurrency(e, c, Rule::AwayFromZero); }
int DecimalOrder(uint8_t digits, double unitValue) { return orderOf(digits, unitValue); }

long double RoundHalf(int e, long double x) { return roundValue(e, x, Rule::HalfAway, 18, true); }
Currency RoundHalfToCurr(int e, long double x) { return toCurrency(RoundHalf(e, x)); }
long double RoundTrunc(int e, long double x) { return roundValue(e, x, Rule::TowardZero, 18, false); }
Currency RoundTruncToCurr(int e, long double x) { return toCurrency(RoundTrunc(e, x)); }
long double RoundUp(int e, long double x) { return roundValue(e, x, Rule::AwayFromZero, 18, false); }
Currency RoundUpToCurr(int e, long double x) { return toCurrency(roundValue(e, x, Rule::AwayFromZero, 18, true)); }
int OrderOfMagnitude(uint8_t digits, double unitValue) { return orderOf(digits, unitValue); }

int CompareWithTolerance(long double a, long double b, long double tolerance)
{
    if (std::fabs(a - b) < tolerance)
        return 0;
    return a < b ? -1 : 1;
}

} // namespace orv

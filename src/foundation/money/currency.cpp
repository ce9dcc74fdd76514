/*
 * Does the arithmetic of amounts on their raw count of 1/10000 zł. Where the result is a whole raw
 * count, the work stays in integers with overflow checks; where a fraction can arise, it goes
 * through long double and is rounded back once. Both ways end in the same exception when the
 * result does not fit.
 */
#include "foundation/money/currency.h"

#include "foundation/errors/errors.h"
#include "foundation/money/rounding.h"

#include <cmath>

namespace orv {

namespace {

[[noreturn]] void outOfRange()
{
    throw EInvalidOp(QStringLiteral("Nieprawidłowa operacja zmiennoprzecinkowa: wartość poza zakresem kwoty."));
}

int64_t checkedRaw(long double scaled)
{
    // 2^63 is exactly representable in long double; anything at or past it
    // would not fit.
    constexpr long double kLimit = 9223372036854775808.0L;
    // Rounding comes before the range test, so a value that rounds up to 2^63 is caught as well.
    // NaN passes through and fails the finite test.
    const long double r = std::nearbyint(scaled);
    if (!std::isfinite(r) || r >= kLimit || r < -kLimit)
        outOfRange();
    return static_cast<int64_t>(r);
}

} // namespace

Currency Currency::fromZl(int64_t zl)
{
    int64_t raw = 0;
    if (__builtin_mul_overflow(zl, kScale, &raw))
        outOfRange();
    return fromRaw(raw);
}

Currency Currency::fromGrosz(int64_t grosz)
{
    int64_t raw = 0;
    // One grosz is 100 raw units, so 844398 grosz become raw 84439800.
    if (__builtin_mul_overflow(grosz, int64_t(100), &raw))
        outOfRange();
    return fromRaw(raw);
}

Currency Currency::fromLongDouble(long double value)
{
    return fromRaw(checkedRaw(value * kScale));
}

Currency Currency::rounded(Round rule, int exponent) const
{
    // The exponent is a power of ten in złoty: -2 for grosz, 0 for złoty, 1 for tens. For 12.345
    // at -2, HalfAwayFromZero and AwayFromZero give 12.35, TowardZero 12.34.
    switch (rule) {
    case Round::HalfAwayFromZero: return RoundHalfAwayCurr(exponent, *this);
    case Round::TowardZero: return RoundTowardZeroCurr(exponent, *this);
    case Round::AwayFromZero: return RoundAwayFromZeroCurr(exponent, *this);
    }
    return *this;
}

void Currency::round(Round rule, int exponent)
{
    *this = rounded(rule, exponent);
}

Currency Currency::operator-() const
{
    int64_t raw = 0;
    // The lowest 64-bit value has no positive counterpart, so negating it throws.
    if (__builtin_sub_overflow(int64_t(0), m_raw, &raw))
        outOfRange();
    return fromRaw(raw);
}

Currency& Currency::operator+=(Currency other)
{
    if (__builtin_add_overflow(m_raw, other.m_raw, &m_raw))
        outOfRange();
    return *this;
}

Currency& Currency::operator-=(Currency other)
{
    if (__builtin_sub_overflow(m_raw, other.m_raw, &m_raw))
        outOfRange();
    return *this;
}

Currency operator*(Currency a, Currency b)
{
    // Both raws carry the scale, so one is divided out: 2.50 * 0.20 is 25000 * 2000 / 10000 =
    // 5000, or 0.50.
    return Currency::fromRaw(checkedRaw(static_cast<long double>(a.m_raw) * b.m_raw / Currency::kScale));
}

Currency operator*(Currency a, int64_t n)
{
    int64_t raw = 0;
    if (__builtin_mul_overflow(a.m_raw, n, &raw))
        outOfRange();
    return Currency::fromRaw(raw);
}

Currency operator/(Currency a, Currency b)
{
    if (b.m_raw == 0)
        throw EZeroDivide(QStringLiteral("Dzielenie przez zero."));
    // The scales cancel in the quotient, so one is put back first: 1 / 3 gives raw 3333.
    return Currency::fromRaw(checkedRaw(static_cast<long double>(a.m_raw) * Currency::kScale / b.m_raw));
}

Currency operator/(Currency a, int64_t n)
{
    if (n == 0)
        throw EZeroDivide(QStringLiteral("Dzielenie przez zero."));
    // A plain count has no scale to correct. Shares may not add up again: 100 / 3 is 33.3333, and
    // three of them make 99.9999.
    return Currency::fromRaw(checkedRaw(static_cast<long double>(a.m_raw) / n));
}

} // namespace orv

#pragma once
// Rounding of a value at a signed decimal exponent e: e <= 0 keeps -e
// digits after the point (0 = whole units, -2 = grosz), e > 0 rounds to
// multiples of 10^e (1 = tens).
//
// Two families. The first (RoundHalfAway ... DecimalOrder) serves the print
// definitions and starts currency variants from the exact amount. The second
// (RoundHalf ... OrderOfMagnitude) serves form boxes, form modules and
// schema checks; RoundHalf, RoundHalfToCurr and RoundUpToCurr first bring the
// scaled value to four decimals, so 267.4999999999 counts as 267.5.
//
// Errors: a scaled value whose integer part does not fit 64 bits, or a
// currency result out of range, throws orv::EInvalidOp.
#include "foundation/money/currency.h"

#include <cstdint>

namespace orv {

// First family: exponents -9..9.
long double RoundHalfAway(int e, long double x);
Currency RoundHalfAwayCurr(int e, Currency c);
long double RoundTowardZero(int e, long double x);
Currency RoundTowardZeroCurr(int e, Currency c);
long double RoundAwayFromZero(int e, long double x);
Currency RoundAwayFromZeroCurr(int e, Currency c);
int DecimalOrder(uint8_t digits, double unitValue);

// Second family: exponents -18..18.
long double RoundHalf(int e, long double x);
Currency RoundHalfToCurr(int e, long double x);
long double RoundTrunc(int e, long double x);
Currency RoundTruncToCurr(int e, long double x);
long double RoundUp(int e, long double x);
Currency RoundUpToCurr(int e, long double x);
int OrderOfMagnitude(uint8_t digits, double unitValue);

// 0 when |a - b| < tolerance, else -1 (a < b) or 1 (a > b).
int CompareWithTolerance(long double a, long double b, long double tolerance);

} // namespace orv

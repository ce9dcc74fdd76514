#pragma once
// Currency: an amount in 1/10000 zł held in a signed 64-bit integer, the
// type of every amount of the program. Never use double for money.
//
// Errors: addition, subtraction, multiplication and conversion from a
// floating value throw orv::EInvalidOp when the result leaves the 64-bit
// range; division by zero throws orv::EZeroDivide.
//
// Rounding: conversion from a floating value rounds to the nearest 1/10000
// with ties to even (the processor's default mode); products and quotients
// of two amounts do the same. Rounding to grosz, złoty or tens goes through
// rounded()/round(), which name their rule, e.g.
// base.rounded(Round::HalfAwayFromZero, 0).
#include <QtGlobal>
#include <compare>
#include <cstdint>

namespace orv {

enum class Round { HalfAwayFromZero, TowardZero, AwayFromZero };

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.m_raw = raw; return c; }
    // Whole złoty and grosz, for tables and tests: fromZl(3089), fromGrosz(844398).
    static Currency fromZl(int64_t zl);
    static Currency fromGrosz(int64_t grosz);
    static Currency fromLongDouble(long double value);

    constexpr int64_t raw() const { return m_raw; }
    long double toLongDouble() const { return static_cast<long double>(m_raw) / kScale; }
    double toDouble() const { return static_cast<double>(toLongDouble()); }
    constexpr bool isZero() const { return m_raw == 0; }

    [[nodiscard]] Currency rounded(Round rule, int exponent) const;
    void round(Round rule, int exponent);

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Amount times amount (or rate held as an amount), rounded to 1/10000.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, int64_t n);
    friend Currency operator*(int64_t n, Currency a) { return a * n; }
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator/(Currency a, int64_t n);

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    int64_t m_raw = 0;
};

} // namespace orv

#pragma once
// Amounts of every size for seeded runs: whole złoty, grosz, four decimals,
// halves, the edges of eighteen digits and of the amount range, a third of
// them negative.
#include "foundation/money/currency.h"

#include <cstdint>
#include <iterator>
#include <random>

namespace orv::test {

inline Currency seededAmount(std::mt19937_64& random)
{
    static const int64_t edges[] = {0, 1, 5000, 9999, 10000, 15000, 999'999'999'999'999'999, 1'000'000'000'000'000'000,
                                    999'999'999'999'990'000, INT64_MAX, INT64_MIN, INT64_MIN + 1};
    int64_t raw = 0;
    switch (random() % 6) {
    case 0: raw = edges[random() % std::size(edges)]; break;
    case 1: raw = int64_t(random() % 100'000) * 10000; break;
    case 2: raw = int64_t(random() % 10'000'000) * 100; break;
    case 3: raw = int64_t(random() % 1'000'000'000); break;
    case 4: raw = int64_t(random() % 1'000'000'000'000'000'000); break;
    default: raw = int64_t(random()); break;
    }
    if (random() % 3 == 0 && raw != INT64_MIN)
        raw = -raw;
    return Currency::fromRaw(raw);
}

} // namespace orv::test

#pragma once
// The tax scale as the calculator's OblPodDoch reaches it. The scale of a
// tax year lives with the rules of the year; it is plugged in at start-up.
// Without it every lookup answers 0 with status kTaxScaleMissing.
#include "foundation/currency.h"

#include <cstdint>
#include <functional>

namespace orv {

constexpr int kTaxScaleMissing = 1;

// The tax on income by the scale of year; status 0 when the scale served.
using TTaxScaleRoutine = std::function<long double(Currency income, uint16_t year, int& status)>;

void SetTaxScaleRoutine(TTaxScaleRoutine routine);
long double TaxByScale(Currency income, uint16_t year, int& status);

} // namespace orv

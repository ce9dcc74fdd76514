#pragma once
// The tax scale as the calculator's OblPodDoch reaches it: the program's
// scale (taxscale.h) unless a test plugs in a routine of its own.
#include "formmodel/rules/taxscale.h"
#include "foundation/money/currency.h"

#include <cstdint>
#include <functional>

namespace orv {

// Status of a year the scale does not cover.
constexpr int kTaxScaleMissing = kTaxScaleNoYear;

// The tax on income by the scale of year; status 0 when the scale served.
using TTaxScaleRoutine = std::function<long double(Currency income, uint16_t year, int& status)>;

// An empty routine puts the program's scale back.
void SetTaxScaleRoutine(TTaxScaleRoutine routine);
// The plugged-in routine, else TaxByScale of the program's scale.
long double CalcTaxScaleLookup(Currency income, uint16_t year, int& status);

} // namespace orv

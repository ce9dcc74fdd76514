#pragma once
// The work record of one call of the PIT-28 calculation. Internal.
#include "returns/pit28/pit28_18.h"

namespace orv::pit28 {

struct TRek : TRekBase<TPolaFormulPIT28_18> {};

// Rates of the six columns of part C, and five times each for the revenue
// set by the tax authority.
inline Currency Stawka(int i) {
    static const int64_t s[] = {300, 550, 850, 1000, 1700, 2000};
    return Currency::fromRaw(s[i]);
}
inline Currency Krotnosc(int i) { return Stawka(i) * 5; }

void PrzeniesZZalacznikow(TRek& r);
void ObliczPole(TRek& r);
void SprawdzFormularz(TRek& r);

} // namespace orv::pit28

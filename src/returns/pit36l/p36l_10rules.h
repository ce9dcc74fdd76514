#pragma once
// The work record of one call of the PIT-36L calculation. Internal.
#include "returns/pit36l/p36l_10.h"

namespace orv::pit36l {

struct TRek : TRekBase<TPolaFormulPIT36L_10> {};

void SprawdzFormularzP36L(TRek& r);
void ObliczPoleP36L(TRek& r);
void KontrolaKoncowaP36L(TRek& r);
// The relief of art. 27g from the PIT/ZG annexes.
Currency UlgaAbolicyjna(TRek& r);

} // namespace orv::pit36l

#pragma once
// Cost boxes that the scale returns share, each made of typed sub-boxes.
// The routines act only when box nr is the cost box itself (pole); zm is
// the box whose change started the calculation.
#include "returns/kit/formmodule.h"

namespace orv {

// Employment costs: sub-boxes podpole..podpole+5 (one employment, several,
// one with commuting, several with commuting, named tickets, then actual
// costs without a limit). The highest lump sum typed decides the limit.
void EmployeeCostsBox(TPITFormulCalc& pf, int nr, int zm, int pole, int podpole);

// Costs of activity performed personally: three pairs (one, several
// relationships) of art. 13 pkt 5, 7 and 9 with the employees' limits,
// then podpole+6 for pkt 2, 4, 6 and 8 without a limit.
void PersonalActivityCostsBox(TPITFormulCalc& pf, int nr, int zm, int pole, int podpole);

} // namespace orv

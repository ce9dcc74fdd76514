#pragma once
// Static tables of PIT-37 (internal to the module).
#include "formmodel/engine/formulcalc.h"

#include <QVector>

namespace orv::pit37 {

const QVector<TPITFormulCalc::TRTabPodpol>& TabPodpol();
const QVector<TPITFormulCalc::TRange>& KolejnoscObliczen();
// The Tab order for the filing method: without the spouse's boxes when
// filing alone or as a single parent, without box 145 for mark 3.
QVector<uint16_t> KolejnoscPoruszania(bool bezMalzonka, bool samotny, bool wspolnie3);

} // namespace orv::pit37

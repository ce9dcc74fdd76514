#pragma once
// Static tables of PIT-36 (internal to the module).
#include "formmodel/engine/formulcalc.h"

#include <QVector>

namespace orv::pit36 {

const QVector<TPITFormulCalc::TRTabPodpol>& TabPodpol();
const QVector<TPITFormulCalc::TRange>& KolejnoscObliczen();
// The Tab order for the filing method: the individual order without the
// PIT/D spouse's boxes for a single parent, the joint one without box 329
// for art. 6a.
QVector<uint16_t> KolejnoscPoruszania(bool bezMalzonka, bool samotny, bool wspolnie3);

} // namespace orv::pit36

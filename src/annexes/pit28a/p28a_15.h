#pragma once
// PIT-28/A edition 15: the taxpayer's revenue from a business run in one's
// own name (by rate, split into the part exempt under art. 21 ust. 6-13 and
// the rest) and from rental, carried into the PIT-28.
#include "returns/kit/formmodule.h"

namespace orv {

class TPolaformulP28A_15 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool CzyAlias = false;
    QString pit;
    bool ToJestP28A = false;
    int nrPIT28A = 0;
    bool jestNajem = false;
};

extern const char kPIT28ASymbol[]; // "P28A_15"

bool RegisterP28A_15();

} // namespace orv

#pragma once
// PIT/M edition 6: the income of minor children taxed together with the
// parents' income, attached to PIT-36; boxes 29 and 30 go to its D.3.
#include "returns/kit/formmodule.h"

#include <QString>

namespace orv {

class TPolaFormulPITM_6 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    QString pit; // the PIT-36 the annex belongs to; empty when none
    bool ToJestPITM = false, ToJestPITM_M = false;
    bool jestP36 = false, jestP36_M = false;
    bool mal = false; // a spouse's PIT/M with the taxpayer's joint PIT-36
};

extern const char kPITMSymbol[]; // "PITM_6"

// False when PITM_6 was registered already.
bool RegisterPITM_6();

} // namespace orv

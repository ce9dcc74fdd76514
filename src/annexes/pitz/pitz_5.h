#pragma once
// PIT/Z edition 5: the business income of an exemption year under art. 44
// ust. 7a split into its exempt and taxed parts (part B), or 20% of the
// income of that year added back under art. 44 ust. 7f (part C). The
// amounts come from the person's first PIT/B; the main return takes the
// totals of B.4 or C.3.
#include "returns/kit/formmodule.h"

#include <QString>

namespace orv {

class TPolaFormulPITZ_5 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    QString pit, pitb;
    int ilepb = 0;
    bool ToJestPITZ = false, ToJestPITZ_M = false;
    bool jestP36 = false, jestP36L = false, jestP36_M = false, jestP36L_M = false;
    bool jestAliaspb = false, jestpb = false;
    bool mal = false; // a spouse's PIT/Z with the taxpayer's joint PIT-36
};

extern const char kPITZSymbol[]; // "PITZ_5"

// False when PITZ_5 was registered already.
bool RegisterPITZ_5();

} // namespace orv

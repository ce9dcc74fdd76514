#pragma once
// PIT-2K edition 8: the statement of the expenses of a housing
// investment, filed with the PIT/D when the interest relief is claimed for
// the first time. Nothing to compute: identification by links, the kind
// of investment, its years and the loan are checked.
#include "returns/kit/formmodule.h"

namespace orv {

class TPolaformulPIT2K_8 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool ToJestP2K_P = false, ToJestP2K_M = false;
    bool jestP36 = false, jestP37 = false, jestP28 = false;
    bool jestP36_M = false, jestP37_M = false, jestP28_M = false;
    bool jestPD = false;
    QString pit, pit28, pit_M, pit28_M, pitd;
    bool Odwrocone = false, OldOdwrocone = false;
    bool StayCreateLinks = false;
};

extern const char kPIT2KSymbol[]; // "PIT2K_8"

void ObliczeniaPIT2K_8(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePIT2K_8(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPIT2K_8(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void RefreshModuleVarsPIT2K_8(TPolaformulPIT2K_8& pf);

// False when PIT2K_8 was registered already.
bool RegisterPIT2K_8();

} // namespace orv

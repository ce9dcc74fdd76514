#pragma once
// PIT/D edition 24 (tax year 2014): the housing reliefs of acquired
// rights, attached to PIT-28, PIT-36 or PIT-37. Spouses file one PIT/D
// ("PITD") with both their data, or each an own one ("PITD_P", "PITD_M").
//
// The three reliefs are groups of seven boxes: the total, its PIT-28 part
// and PIT-36/37 part, and the spouses' shares of both parts.
#include "annexes/pitd/housingroles.h"
#include "returns/kit/formmodule.h"

namespace orv {

class TPolaFormulPITD_24 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool ToJestPD_1 = false, ToJestPD_2 = false;
    bool jestP36 = false, jestP37 = false, jestP28 = false;
    bool jestP36_2 = false, jestP37_2 = false, jestP28_2 = false;
    bool jestP2K = false;
    QString pit, pit28, pit_2, pit28_2, pit2k;
    bool czyPitWspolny = false;
    bool PITZDzieckiem = false;
    bool Odwrocone = false, OldOdwrocone = false;
    bool StayCreateLinks = false;
};

extern const char kPITDSymbol[]; // "PITD_24"

void ObliczeniaPITD_24(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePITD_24(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPITD_24(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcPITD_24(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                      TFormulField* field);
void RefreshModuleVarsPITD_24(TPolaFormulPITD_24& pf);

// False when PITD_24 was registered already.
bool RegisterPITD_24();

} // namespace orv

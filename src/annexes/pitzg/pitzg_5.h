#pragma once
// PIT/ZG edition 5 (tax year 2014): income from one country abroad and the
// tax paid there, one annex per country and per return (PIT-36, PIT-36L,
// PIT-38, PIT-39), for the taxpayer or the spouse. Parts C.1 to C.4 belong
// to those four returns; the returns read the annexes' totals.
#include "returns/kit/formmodule.h"

#include <QString>

namespace orv {

class TPolaFormulPITZG_5 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    // The own alias is of that kind (_2: the spouse's).
    bool ToJestPITZG36 = false, ToJestPITZG36_2 = false, ToJestPITZG36L = false, ToJestPITZG36L_2 = false;
    bool ToJestPITZG38 = false, ToJestPITZG38_2 = false, ToJestPITZG39 = false, ToJestPITZG39_2 = false;
    // The main return of the kind was found.
    bool jestP36 = false, jestP36_2 = false, jestP36L = false, jestP36L_2 = false;
    bool jestP38 = false, jestP38_2 = false, jestP39 = false, jestP39_2 = false;
    QString pit;       // alias of the main return found
    int nrPITZG = 0;   // number of the own alias, 0 when none matched
    int ilePITZG = 0;  // annexes of the same kind in the set
    QString PITZG;     // alias pattern of the own kind
    bool jestPITZG = false, jestPITZGm = false, jestPITZGa = false;
    bool czyAliasy = false; // attached to a main return
    uint16_t nrPolaZmienianego_ = 0;
};

extern const char kPITZGSymbol[]; // "PITZG_5"

void ObliczeniaPITZG_5(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePITZG_5(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPITZG_5(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcPITZG_5(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field);
void RefreshModuleVarsPITZG_5(TPolaFormulPITZG_5& pf);

// False when PITZG_5 was registered already.
bool RegisterPITZG_5();

} // namespace orv

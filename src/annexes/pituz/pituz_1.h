#pragma once
// PIT/UZ edition 1 (tax year 2014): the supplementary part of PIT-36 and
// PIT-37 through which the child relief the tax could not absorb is
// refunded up to the social and health contributions of the year.
// Spouses taxed jointly file one ("PITUZ"); spouses filing separately may
// each file one ("PITUZ" and "PITUZ_M"), the refundable sum split between
// them through sub-box 114.
#include "returns/kit/formmodule.h"

namespace orv {

class TPolaFormulPITUZ_1 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool ToJestPITUZ = false, ToJestPITUZ_2 = false, jestPITUZ_2 = false;
    QString pit, pituz;
    bool jestP36 = false, jestP37 = false, jestP36_2 = false, jestP37_2 = false;
    bool jestAliasP36 = false, jestAliasP37 = false, jestAliasP36_2 = false, jestAliasP37_2 = false;
    bool czyPITWspolny = false, OldCzyPitWspolny = false;
    bool bylAlias16A = false, bylAlias16Amal = false, bylAlias28 = false, bylAlias28mal = false;
    bool bylAlias36 = false, bylAlias36mal = false, bylAlias36L = false, bylAlias36Lmal = false;
    bool bylAlias37 = false, bylAlias37mal = false, bylAliasPITO = false;
    bool bylAliasPITO13 = false; // box 13 was last filled from the PIT/O
};

extern const char kPITUZSymbol[]; // "PITUZ_1"

void ObliczeniaPITUZ_1(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePITUZ_1(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPITUZ_1(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void RefreshModuleVarsPITUZ_1(TPolaFormulPITUZ_1& pf);

// False when PITUZ_1 was registered already.
bool RegisterPITUZ_1();

} // namespace orv

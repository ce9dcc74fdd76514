#pragma once
// PIT-36L edition 10 (tax year 2014): the return of business income taxed
// at the flat 19% rate, with its annexes PIT/B, PIT/Z, PIT/ZG and PIT/O.
//
// RefreshModuleVarsP36L_10 records which annexes and returns the set holds
// at the start of a calculation; the rules read those flags only. The set
// states are kept per calculator, so the taxpayer's and the spouse's
// returns never share them.
#include "returns/kit/flatreturn.h"

#include <QString>

namespace orv {

class TPolaFormulPIT36L_10 : public TPITFormulCalc, public TPZGAnnexes {
public:
    void CreateLinks() override;

    bool ToJestP36L = true, ToJestp36L_M = false;
    bool JestP36 = false, JestP36_M = false, JestP37 = false, JestP37_M = false;
    bool jestP38_M = false, jestP39_M = false, JestP28_M = false;
    bool jestAliaspb = false, jestpb = false;
    int ilePB = 0, ilePB_real = 0;
    QString pitb;
    bool jestAliaspz = false, jestpz = false;
    QString pitz;
    bool jest_RoznicaPomZryczPodatkiemAPodZaplZaGranica = false;
    bool jest_RoznicaPomPodZaplZaGranicaAZryczPodatkiem = false;
    int stanFormul = 0; // bits 1, 2, 4 of DajStanFormul at the last box-0 call
};

extern const char kPIT36LSymbol[]; // "P36L_10"

void ObliczeniaP36L_10(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowanieP36L_10(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldP36L_10(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcP36L_10(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field);
void RefreshModuleVarsP36L_10(TPolaFormulPIT36L_10& pf);
void AddDefFieldsP36L_10();
bool RegisterP36L_10();

// Script callback of box 48: offers the advances due as the advances paid.
void PytaniePIT36L_SumaZaliczekWplaconych(TPITFormulCalc& calc, int nrPola);
// Script callback of part F: whether box 28 concerns only boxes 13 and 18;
// if not, the taxpayer computes part F alone (mark 1028).
void PytaniePIT36L_OdliczeniaDoKtorychUtraconoPrawo(TPITFormulCalc& calc, int nrPola);

} // namespace orv

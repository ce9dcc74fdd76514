#pragma once
// PIT-37 edition 20 (tax year 2014): the return of employees and
// pensioners taxed by the scale, alone, jointly or as a single parent.
//
// The calculator keeps the document's situation in its set (which of the
// couple's returns and annexes exist, under which alias, which role this
// return plays); RefreshModuleVarsPIT37_20 sets it at the start of every
// calculation loop and the rules only read it.
#include "returns/kit/formmodule.h"

#include <QString>

namespace orv {

class TPolaFormulPIT37_20 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    QString pit, pit_2;         // the couple's PIT-37/PIT-36 in the taxpayer's, the spouse's part
    QString pit28, pit28_2;     // the taxpayer's, the spouse's PIT-28
    QString pit36L, pit36L_2;
    QString pit38, pit38m;
    QString pito, pituz;        // this return's first PIT/O and its PIT/UZ
    int ilePITO = 0;
    int ilePITO_real = 0;
    QString pitd, pit2k;
    bool ToJestP37 = false, ToJestP37_2 = false;
    bool Org_ToJestP37 = false;
    bool JestP37 = false, JestP37_2 = false, org_JestP37_2 = false;
    bool JestP36 = false, JestP36_2 = false, org_JestP36_2 = false;
    bool JestP36L = false, JestP36L_2 = false;
    bool JestP38 = false, JestP38m = false;
    bool JestP28 = false, jestP28_2 = false;
    bool JestAliasP37 = false, JestAliasP37_2 = false, JestAliasP36 = false, JestAliasP36_2 = false;
    bool JestAliasP28 = false, JestAliasP28_2 = false;
    bool jestAliaspd = false, jestpd = false, jestpd_1 = false, jestpd_2 = false;
    bool jestp2k = false, jestp2k_1 = false, jestp2k_2 = false, jestAliasp2k = false;
    bool jestAliaspo = false, jestpo = false;
    bool jestAliasPUZ = false, jestPUZ = false;
    bool jestAliasn3 = false, jestn3 = false, jestAliasn3m = false, jestn3m = false;
    bool czyTrwaTwformul = false, czyTrwaWpisDanych = false, czyTrwaDolDoGl = false;
    int stanFormul = 0;
};

extern const char kPIT37Symbol[]; // "PIT37_20"

void ObliczeniaPIT37_20(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePIT37_20(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPIT37_20(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcPIT37_20(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                       TFormulField* field);
void RefreshModuleVarsPIT37_20(TPolaFormulPIT37_20& pf);
void AddDefFieldsPIT37_20();

// Registers the module, its default box parameters and its callbacks;
// false when PIT37_20 was registered already. Safe to call again.
bool RegisterPIT37_20();

// Script callbacks (the program finds them by name through the module's
// callback table).
void CzyAdresMalzonka(TPITFormulCalc& calc, int nrPola);
void InfoKosztySP_pod(TPITFormulCalc& calc, int nrPola);
void InfoKosztySP_mal(TPITFormulCalc& calc, int nrPola);
void InfoKosztyDzialOsob_pod(TPITFormulCalc& calc, int nrPola);
void InfoKosztyDzialOsob_mal(TPITFormulCalc& calc, int nrPola);

} // namespace orv

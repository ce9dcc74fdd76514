#pragma once
// PIT-28 edition 18 (tax year 2014): the return of the lump-sum tax on
// recorded revenue, with its annexes PIT-28/A (business run alone, rental)
// and PIT-28/B (partnerships).
//
// RefreshModuleVarsP28_18 records the return's situation in its set (roles,
// attached annexes and their counts) at the start of every calculation;
// the rules only read it.
#include "returns/kit/formmodule.h"

#include <QString>

namespace orv {

class TPolaFormulPIT28_18 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool ToJestPIT28 = true, ToJestPIT28_2 = false, OrgToJestPIT28 = true;
    QString pit, pit_2, pit3x, pit3x_2;
    bool JestAliasP36 = false, JestAliasP36_2 = false, JestAliasP37 = false, JestAliasP37_2 = false;
    bool JestAliasP28 = false, jestAliasP28_2 = false;
    bool JestP36 = false, JestP36_2 = false, JestP37 = false, JestP37_2 = false, JestP28 = false, jestP28_2 = false;
    bool tylkoNajem = false;
    QString pitD, pit2K;
    bool jestAliaspd = false, jestpd = false, jestpd_1 = false, jestpd_2 = false;
    bool jestAliasp2k = false, jestp2k = false;
    QString pito;
    bool jestAliaspo = false, jestpo = false;
    int ilePITO = 0;
    QString pit28A, pit28B; // alias patterns with %n
    bool jestAliasp28a = false, jestp28a = false, jestAliasp28b = false, jestp28b = false;
    int ilep28a = 0, ilep28a_real = 0, ilep28b = 0, ilep28b_real = 0;
};

extern const char kPIT28Symbol[]; // "P28_18"

void ObliczeniaP28_18(uint16_t NrPola, uint16_t NrPolaNadawcy, TPITFormulCalc* Calc);
void FormatowanieP28_18(uint16_t NrPola, uint16_t NrPolaNadawcy, TPITFormulCalc* Calc);
QVariant InfoProcOldP28_18(uint8_t Code, TPITFormulCalc* Calc, uint16_t NrPola);
void* InfoProcP28_18(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field);
void RefreshModuleVarsP28_18(TPolaFormulPIT28_18& pf);
void AddDefFieldsP28_18();
bool RegisterP28_18();

// Script callback of box 109: offers the sum of the monthly lump sums.
void CzySumaMiesPIT28(TPITFormulCalc& calc, int nrPola);

} // namespace orv

#pragma once
// PIT/B edition 13: the income or loss of a non-agricultural business run
// alone (two sections) or in partnerships (three), attached to PIT-36 or
// PIT-36L. A person files up to five; part D of the first carries the
// totals of all of them, which the main return takes.
#include "returns/kit/formmodule.h"

#include <QString>

namespace orv {

class TPolaFormulPITb_13 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool ToJestPITB = true, ToJestPITB_2 = false, ToJestPITB_Org = true;
    bool jestP36 = false, jestP36L = false, jestP36_2 = false, jestP36L_2 = false;
    bool spouseList = false; // the main returns are looked up in the spouse's list
    uint8_t indexTab = 0;    // 1 PIT-36L, 2 own PIT-36, 3 the taxpayer's joint PIT-36; 0 not attached
    bool pitb = false, pitMal = false, pitba = false;
    int nrPITB = 0;
    // The part box (25, 27, 36, 38, 47, 49) whose typing asks for its
    // partnership's share to be derived; kept per annex, and kept through
    // the calculations the main return starts meanwhile, which know
    // nothing of the typing.
    int zmienionyUdzial = 0;

    bool CzyAliasy() const { return indexTab != 0; }
    // The main return, empty when not attached.
    QString PIT() const;
    // The a-th PIT/B of this person as seen from the main return.
    QString GetAliasy(int a) const;
};

extern const char kPITBSymbol[]; // "PITB_13"

void ObliczeniaPITB_13(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePITB_13(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPITB_13(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void RefreshModuleVarsPITB_13(TPolaFormulPITb_13& pf);

// False when PITB_13 was registered already.
bool RegisterPITB_13();

} // namespace orv

#pragma once
// PIT-38 edition 10 (tax year 2014): the return of the income from capital
// taxed at a flat rate and of flat-rate taxes no payer collected.
//
// RefreshModuleVarsPIT38_10 finds at the start of every calculation loop
// which role this return plays and which of its PIT/ZG annexes are
// connected; the rules only read that.
#include "returns/kit/flatreturn.h"

#include <QString>
#include <QStringList>

namespace orv {

class TPolaFormulPIT38_10 : public TFlatRateReturnCalc {
public:
    void CreateLinks() override;

    bool ToJestP38 = false, ToJestP38_2 = false;
    bool JestP36L = false, JestP36L_2 = false;
    bool JestP37 = false, JestP37_2 = false;
    bool JestP36 = false, JestP36_2 = false;
};

extern const char kPIT38Symbol[]; // "PIT38_10"

void ObliczeniaPIT38_10(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePIT38_10(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPIT38_10(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcPIT38_10(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                       TFormulField* field);
void RefreshModuleVarsPIT38_10(TPolaFormulPIT38_10& pf);

// The boxes of the flat-rate taxes (part E) and of the footnote 4) note.
const TBoxyZryczaltowane& BoxyZryczaltowanePIT38();

// Registers the module; false when PIT38_10 was registered already.
bool RegisterPIT38_10();

} // namespace orv

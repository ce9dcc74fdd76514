#pragma once
// PIT-39 edition 6 (tax year 2014): the return of the income from the paid
// disposal of real estate and property rights taxed at 19% (art. 30e),
// with the exemption of the part spent on the taxpayer's own housing.
#include "returns/kit/flatreturn.h"

namespace orv {

class TPolaFormulPIT39_6 : public TFlatRateReturnCalc {
public:
    void CreateLinks() override;

    bool ToJestP39 = false, ToJestP39_2 = false;
    bool JestP36L = false, JestP36L_2 = false, JestP37 = false, JestP37_2 = false;
    bool JestP36 = false, JestP36_2 = false, JestP38 = false, JestP38_2 = false;
};

extern const char kPIT39Symbol[]; // "PIT39_6"

void ObliczeniaPIT39_6(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePIT39_6(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPIT39_6(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcPIT39_6(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field);
void RefreshModuleVarsPIT39_6(TPolaFormulPIT39_6& pf);

// The boxes of the flat-rate taxes (part E) and of the footnote 2) note.
const TBoxyZryczaltowane& BoxyZryczaltowanePIT39();

// The income exempt for own housing: the income in the proportion of the
// housing expenses (at most the revenue) to the revenue.
Currency DochodZwolnionyPIT39(Currency dochod, Currency przychod, Currency wydatki);

// False when PIT39_6 was registered already.
bool RegisterPIT39_6();

} // namespace orv

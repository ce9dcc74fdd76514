#pragma once
// PIT-16A edition 8 (tax year 2014): the health-insurance contribution
// paid and deducted from the tax card, month by month. The module only
// checks; section C is typed.
#include "returns/kit/formmodule.h"

namespace orv {

class TPolaFormulPIT16A_8 : public TPITFormulCalc {
public:
    void CreateLinks() override;
};

extern const char kP16ASymbol[]; // "P16A_8"

void ObliczeniaP16A_8(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowanieP16A_8(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldP16A_8(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);

// False when P16A_8 was registered already.
bool RegisterP16A_8();

} // namespace orv

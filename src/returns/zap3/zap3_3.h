#pragma once
// ZAP-3 edition 3: the identification update of a natural person who is a
// taxpayer. The PESEL comes from the person's return in the set, the rest
// by links; the checks cover the addresses, the account and who signs.
#include "returns/kit/formmodule.h"

namespace orv {

class TPolaFormulZap3_3 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool ToJestZAP3 = true, ToJestZAP3_M = false;
};

extern const char kZAP3Symbol[]; // "Zap3_3"

void ObliczeniaZap3_3(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowanieZap3_3(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldZap3_3(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void RefreshModuleVarsZap3_3(TPolaFormulZap3_3& pf);
bool RegisterZap3_3();

// A two-letter country code of the table becomes the country's name; any
// other text is upper-cased.
QString CountryFromCode(const QString& text);

} // namespace orv

#pragma once
// PIT-28/B edition 13: the person's revenue from up to two partnerships of
// natural persons (the partnership's revenue by rate times the person's
// share), totalled in part C.3 and carried into the PIT-28.
#include "returns/kit/formmodule.h"

namespace orv {

class TPolaformulP28B_13 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool CzyAlias = false;
    QString pit;
    bool ToJestP28B = false;
    uint16_t pit_nrPolaIle = 0;
    int nrPIT28B = 0;
};

extern const char kPIT28BSymbol[]; // "P28B_13"

bool RegisterP28B_13();

} // namespace orv

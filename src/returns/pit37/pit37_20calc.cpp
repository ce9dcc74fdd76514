// The calculation routine of PIT-37: one work record per call, the rule
// groups in the order of the paper form, then the whole-group checks.
#include "formmodel/engine/calcopp.h"
#include "returns/pit37/pit37_20rules.h"

namespace orv {

using namespace pit37;

namespace pit37 {

void SekcjaOPPPIT37(TRek& r) {
    static const TOPPBoxes pola{/*NameBox*/ 731, /*KRSBox*/ 131, /*AmountBox*/ 132, /*TaxBox*/ 126,
                                /*LimitBox*/ 332, /*ConsentBox*/ 134, /*PurposeBox*/ 133};
    const int n = r.nr;
    if (n == 0 || (n >= 131 && n <= 134) || n == 332 || n == 731) {
        TCalcOPPAdapter opp(r.pf);
        CheckOPPFields(opp, n, r.zm, pola);
    }
    if (n == 135 || (n >= 404 && n <= 407)) {
        TCalcOPPAdapter opp(r.pf);
        OPPAddressText(opp, n, 135, 404);
    }
}

} // namespace pit37

void ObliczeniaPIT37_20(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = ModuleCalc<TPolaFormulPIT37_20>(PolaFormul);
    if (!pf)
        return;
    TRek r{*pf, NrPola, NrPolaZmienianego};
    SprawdzIdentyfikacjePIT37(r);
    ObliczDaneIZalacznikiPIT37(r);
    ObliczKosztyPIT37(r);
    ObliczDochodyPIT37(r);
    ObliczOdliczeniaPIT37(r);
    ObliczPodatekPIT37(r);
    SekcjaOPPPIT37(r);
    SprawdzSumyMalzonkaPIT37(r);
    SprawdzPolaMalzonkaPIT37(r);
}

} // namespace orv

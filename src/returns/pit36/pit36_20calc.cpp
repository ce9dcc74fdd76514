// The calculation routine of PIT-36: one work record per call, the rule
// groups in the order of the paper form.
#include "returns/pit36/pit36_20rules.h"

#include "formmodel/engine/calcopp.h"

#include <memory>

namespace orv {

using namespace pit36;

namespace {

void sekcjaOPP(TRek& r) {
    static const TOPPBoxes pola{/*NameBox*/ 728, /*KRSBox*/ 308, /*AmountBox*/ 309, /*TaxBox*/ 192,
                                /*LimitBox*/ 809, /*ConsentBox*/ 311, /*PurposeBox*/ 310};
    const int n = r.nr;
    if (n == 0 || (n >= 308 && n <= 311) || n == 728 || n == 809) {
        TCalcOPPAdapter opp(r.pf);
        CheckOPPFields(opp, n, r.zm, pola);
    }
    if (n == 312 || (n >= 404 && n <= 407)) {
        TCalcOPPAdapter opp(r.pf);
        OPPAddressText(opp, n, 312, 404);
    }
}

} // namespace

void ObliczeniaPIT36_20(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaFormulPIT36_20*>(PolaFormul);
    if (!pf)
        return;
    auto rek = std::make_unique<TRek>(TRek{*pf, NrPola, NrPolaZmienianego});
    TRek& r = *rek;
    // The rules read the texts as typed, not as shown.
    pf->SetOrgValue(true);
    const int n = NrPola;
    if ((n == 121 || n == 122 || n == 123 || n == 124 || n == 136) && !r.Wspolnie())
        pf->WszystkieKwotyNZ = true;
    SprawdzeniaWstepnePIT36(r);
    SprawdzDaneIZalacznikiPIT36(r);
    SprawdzKosztyPracyPIT36(r);
    ObliczDochodyPIT36(r);
    ObliczOdliczeniaPIT36(r);
    ObliczPodatekPIT36(r);
    sekcjaOPP(r);
    SprawdzKolumnyMalzonkaPIT36(r);
}

} // namespace orv

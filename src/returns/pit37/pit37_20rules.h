#pragma once
// The work record of one call of the PIT-37 calculation and the rule
// groups it runs in order. Internal to the module.
#include "returns/pit37/pit37_20.h"

namespace orv::pit37 {

// Boxes of the spouse's section lie 31 above the taxpayer's.
constexpr int kMalzonek = 31;

// The limit of art. 22 ust. 9 pkt 1-3 for the 50% author's costs.
inline Currency LimitKosztow50() { return Currency::fromZl(42764); }

struct TRek {
    TPolaFormulPIT37_20& pf;
    uint16_t nr;     // box being calculated
    uint16_t zm;     // box whose change started the calculation
    bool zmienionyPole6 = false;

    Currency K(int n) { return pf.GetKwota(n); }
    Currency KEx(const QString& alias, int n) { return pf.GetKwotaEx(alias, n); }
    QString T(int n) { return pf.GetTekst(n); }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    QString Kw(Currency c) const { return pf.KwotaNaTekst(c); }
    bool Tak(int n, std::initializer_list<uint8_t> m) { return pf.Tak(n, m); }
    bool TakEx(const QString& alias, int n, std::initializer_list<int> m) {
        return pf.TakEx(alias, n, Znaczniki(m));
    }
    bool Jest(const QString& alias) { return !alias.isEmpty() && pf.TakEx(alias, 0, TBits()); }

    bool Wspolnie() { return Tak(6, {2, 3}); }
    bool Indywidualnie() { return Tak(6, {1}); }
    bool SamotnyRodzic() { return Tak(6, {4}); }
    bool BezMalzonka() { return Tak(6, {1, 4}); }
    bool JakisSposob() { return Tak(6, {1, 2, 3, 4}); }
    bool Pelne() const { return pf.SprawdzanieBledow(); }
    // The set is not being created, filled or connected.
    bool Spokoj() const { return !pf.czyTrwaTwformul && !pf.czyTrwaWpisDanych && !pf.czyTrwaDolDoGl; }

    void Blad0(const QString& s) { pf.Blad0(s); }
    void Blad1(const QString& s) { pf.Blad1(s); }
    void Blad2(const QString& s) { pf.Blad2(s); }
    void Info0(const QString& s) { pf.Info0(s); }
    void NaPole(int n) { pf.SetNumerPolaOstBledu(n); }
};

void SprawdzIdentyfikacjePIT37(TRek& r);
void ObliczDaneIZalacznikiPIT37(TRek& r);
void ObliczZalacznikiPIT37(TRek& r);
void ObliczKosztyPIT37(TRek& r);
void ObliczDochodyPIT37(TRek& r);
void ObliczOdliczeniaPIT37(TRek& r);
void ObliczPodatekPIT37(TRek& r);
void SprawdzPolaMalzonkaPIT37(TRek& r);
void SprawdzSumyMalzonkaPIT37(TRek& r);
void SekcjaOPPPIT37(TRek& r);

// The PIT/D amount carried into box 107, 108 or 123.
Currency KwotaZPITD(TRek& r, int pole);
// Housing deduction box 108 or 123 (the box being calculated): carried
// from a connected PIT/D, 0 with the alias alone, else as typed; a typed
// amount without the annex gets dolaczPITD and the number of box 141.
void OdliczenieMieszkanioweZPITD(TRek& r, const QString& dolaczPITD);

} // namespace orv::pit37

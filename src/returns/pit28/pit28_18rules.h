#pragma once
// The work record of one call of the PIT-28 calculation. Internal.
#include "returns/pit28/pit28_18.h"

namespace orv::pit28 {

struct TRek {
    TPolaFormulPIT28_18& pf;
    uint16_t nr; // box being calculated
    uint16_t zm; // box whose change started the calculation

    Currency K(int n) { return pf.GetKwota(n); }
    QString T(int n) { return pf.GetTekst(n); }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    QString Kw(Currency c) const { return pf.KwotaNaTekst(c); }
    bool Tak(int n, std::initializer_list<uint8_t> m) { return pf.Tak(n, m); }
    bool Pelne() const { return pf.SprawdzanieBledow(); }
    void Blad0(const QString& s) { pf.Blad0(s); }
    void Blad1(const QString& s) { pf.Blad1(s); }
    void Info0(const QString& s) { pf.Info0(s); }
};

// Rates of the six columns of part C, and five times each for the revenue
// set by the tax authority.
inline Currency Stawka(int i) {
    static const int64_t s[] = {300, 550, 850, 1000, 1700, 2000};
    return Currency::fromRaw(s[i]);
}
inline Currency Krotnosc(int i) { return Stawka(i) * 5; }

void PrzeniesZZalacznikow(TRek& r);
void ObliczPole(TRek& r);
void SprawdzFormularz(TRek& r);

} // namespace orv::pit28

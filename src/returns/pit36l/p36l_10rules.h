#pragma once
// The work record of one call of the PIT-36L calculation. Internal.
#include "returns/pit36l/p36l_10.h"

namespace orv::pit36l {

struct TRek {
    TPolaFormulPIT36L_10& pf;
    uint16_t nr;
    uint16_t zm;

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

void SprawdzFormularzP36L(TRek& r);
void ObliczPoleP36L(TRek& r);
void KontrolaKoncowaP36L(TRek& r);
// The relief of art. 27g from the PIT/ZG annexes.
Currency UlgaAbolicyjna(TRek& r);

} // namespace orv::pit36l

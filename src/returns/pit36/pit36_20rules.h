#pragma once
// The work record of one call of the PIT-36 calculation and its rule
// groups. Internal to the module.
#include "returns/pit36/pit36_20.h"

namespace orv::pit36 {

// Boxes of the spouse's section D lie 47 above the taxpayer's.
constexpr int kMalzonek = 47;

struct TRek {
    TPolaFormulPIT36_20& pf;
    uint16_t nr; // box being calculated
    uint16_t zm; // box whose change started the calculation

    Currency K(int n) { return pf.GetKwota(n); }
    Currency KEx(const QString& alias, int n) { return pf.GetKwotaEx(alias, n); }
    QString T(int n) { return pf.GetTekst(n); }
    bool Puste(int n) { return pf.GetPuste(n); }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    QString Kw(Currency c) const { return pf.KwotaNaTekst(c); }
    bool Tak(int n, std::initializer_list<uint8_t> m) { return pf.Tak(n, m); }
    bool Wspolnie() { return Tak(6, {2, 3}); }
    bool Laczne() { return Tak(6, {2, 3, 4}); }
    bool JakisSposob() { return Tak(6, {1, 2, 3, 4}); }
    bool Pelne() const { return pf.SprawdzanieBledow(); }
    Currency Suma(std::initializer_list<int> boxes) {
        Currency s;
        for (int b : boxes)
            s += K(b);
        return s;
    }
    bool KtorysTekst(std::initializer_list<int> boxes) {
        for (int b : boxes)
            if (!Puste(b))
                return true;
        return false;
    }
    // K when one of the boxes holds text, else NZ.
    void WynikKlubNZ(Currency v, std::initializer_list<int> boxes) {
        if (KtorysTekst(boxes))
            pf.SetWynikKwota(v);
        else
            pf.SetWynikKwotaNZ(v);
    }

    void Blad0(const QString& s) { pf.Blad0(s); }
    void Blad1(const QString& s) { pf.Blad1(s); }
    void Blad2(const QString& s) { pf.Blad2(s); }
    void Info0(const QString& s) { pf.Info0(s); }
    void NaPole(int n) { pf.SetNumerPolaOstBledu(n); }
};

// The person's connected PIT/ZG annexes that are read for the boxes, and
// the sum of one box over them.
QStringList ZalacznikiPZG(TPolaFormulPIT36_20& pf, const TPZGAnnexes& z, std::initializer_list<int> boxes);
Currency SumaPolaZalPZG(TPolaFormulPIT36_20& pf, const TPZGAnnexes& z, int box);

// Messages on boxes carried from annexes (a is the carried amount).
void KomunikatPITB(TRek& r, int n, const QString& rodzaj, const QString& sufiks, Currency a);
void KomunikatPITM(TRek& r, int n, const QString& sufiks, Currency a);
void KomunikatPITZG(TRek& r, int n, const QString& rodzaj, const QString& sufiks, Currency a);
void KomunikatPITZ(TRek& r, int n, const QString& rodzaj, const QString& sufiks, Currency a);
void KomunikatPITO(TRek& r, int n, const QString& limit, Currency a);
void KomunikatPITD(TRek& r, int n, const QString& rodzaj, const QString& limit, Currency a);

void SumyKolumnPIT36(TRek& r);
void SprawdzDaneIZalacznikiPIT36(TRek& r);
void SprawdzZalacznikiPIT36(TRek& r);
void SprawdzKosztyPracyPIT36(TRek& r);
void ObliczDochodyPIT36(TRek& r);
void ObliczOdliczeniaPIT36(TRek& r);
void ObliczPodatekPIT36(TRek& r);
// Income and tax from abroad out of the person's PIT/ZG (k: 0 the
// taxpayer's column, 1 the spouse's): boxes 174/175, 879/880, 889/890.
void DochodZagraniczny(TRek& r, int k);
void DochodZPITZG(TRek& r, int k);
void PodatekZPITZG(TRek& r, int k);
void SprawdzKolumnyMalzonkaPIT36(TRek& r);
void SprawdzeniaWstepnePIT36(TRek& r);

} // namespace orv::pit36

#pragma once
// The work record of one call of the PIT/O calculation and the rule
// groups it runs in order. Internal to the module.
#include "annexes/pito/pito_20.h"

#include "formmodel/boxes/formulfield.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace orv::pito {

struct TRek {
    TPolaFormulPITO_20& pf;
    uint16_t nr; // box being calculated
    uint16_t zm; // box whose change started the calculation

    Currency K(int n) { return pf.GetKwota(n); }
    Currency KEx(const QString& alias, int n) { return pf.GetKwotaEx(alias, n); }
    QString T(int n) { return pf.GetTekst(n); }
    // Some character that trimming would keep, found without a trimmed copy.
    bool MaTekst(int n) {
        const QString t = pf.GetTekst(n);
        return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return !c.isSpace(); });
    }
    // A check box's printed number stands on its square.
    QString Nr(int n) const {
        const QString t = pf.NrPolaTx(n);
        const TFormulField* f = pf.GetDajPole(n);
        if (t == QString::number(n) && f && f->BoolFieldCount() > 0 && f->BoolField(0) &&
            !f->BoolField(0)->ExtSymbolOrg().isEmpty())
            return f->BoolField(0)->ExtSymbolOrg();
        return t;
    }
    QString Kw(Currency c) const { return pf.KwotaNaTekst(c); }
    bool Tak(int n, std::initializer_list<uint8_t> m) { return pf.Tak(n, m); }
    bool Pelne() const { return pf.SprawdzanieBledow(); }
    Currency Suma(std::initializer_list<int> boxes) { return pf.Suma(boxes); }

    // Box 4 holds a number other than 1 (empty counts as 1); read once a call.
    bool Kolejny() {
        if (m_kolejny < 0)
            m_kolejny = MaTekst(4) && pf.GetNumer(4) != 1 ? 1 : 0;
        return m_kolejny == 1;
    }
    int NrZalacznika() { return MaTekst(4) ? pf.GetNumer(4) : 1; }
    bool P28() const { return pf.jestP28; }
    bool P3637() const { return pf.jestP36 || pf.jestP37; }
    bool Wspolny() const { return pf.czyPitWspolny; }

    int m_kolejny = -1;

    void Blad0(const QString& s) { pf.Blad0(s); }
    void Blad1(const QString& s) { pf.Blad1(s); }
    void Info0(const QString& s) { pf.Info0(s); }
    void NaPole(int n) { pf.SetNumerPolaOstBledu(n); }
    // Result written blank when zero unless an amount was entered.
    void Wynik(Currency v, bool bezWpisu) {
        pf.WszystkieKwotyNZ = bezWpisu;
        pf.SetWynikKwota(v);
        pf.WszystkieKwotyNZ = false;
    }
};

// Texts shared by several rules.
QString PoleNieWypelniajaPIT28(TRek& r, int n);
extern const char kDarowiznyWCzesciD[];
extern const char kOdliczeniaMalzonkaPIT28[];
QString OdliczeniaMalzonkaOsobno();

// The tax less the health contributions of the main return.
Currency PodatekDoOdliczen(TPolaFormulPITO_20& pf);
QString TekstPodatku(TPolaFormulPITO_20& pf);
// An amount cut to what is left of dostepne after the earlier boxes, with
// the note naming tekst (and pomniejszone when earlier boxes took part).
// The two texts are made only for the note: most amounts are not cut.
Currency OgraniczDo(TRek& r, bool malzonek, std::initializer_list<int> wczesniejsze, Currency kwota,
                    Currency dostepne, const std::function<QString()>& tekst,
                    const std::function<QString()>& pomniejszone);
// A part C amount cut to the tax left after the earlier boxes.
Currency OgraniczDoPodatku(TRek& r, bool malzonek, std::initializer_list<int> wczesniejsze, Currency kwota);

// Child relief of a column (0: boxes 41/241, 1: 42/242).
bool CzyDochodPrzekroczylLimit(TRek& r, int kto, bool zKomunikatem);
Currency UlgaZTabeliDzieci(TRek& r, int kto);
Currency ObliczUlgeNaDzieci(TRek& r, int kto);
Currency PodatekDoUlgi(TPolaFormulPITO_20& pf, bool drugi, std::initializer_list<int> pola);

void RegulyNaglowka(TRek& r);
void RegulyNaglowkaDrugie(TRek& r);
void RegulyCzesciD(TRek& r);
void SprawdzAdresyCzesciD(TRek& r);
void RegulyCzesciB(TRek& r);
void RegulyCzesciC(TRek& r);
// The boxes part C takes through branches of their own (they read box 4
// after other work), and the rows it calculates (all of them entered
// amounts, whose entry check has read box 4 already).
bool CzescCSama(int n);
bool WierszCzesciC(int n);
void RegulyCzesciE(TRek& r);
void RegulyMiesiecyE(TRek& r);
void SprawdzKwotyMalzonka(TRek& r);
// The entry check of an amount box; false when its own rule must not run.
bool SprawdzWpis(TRek& r);

} // namespace orv::pito

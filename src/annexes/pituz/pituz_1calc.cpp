// The calculation routine of PIT/UZ: the contributions gathered into the
// sub-boxes of boxes 10 and 11 from the other returns of the set, the
// relief difference from the PIT/O, and the refund.
#include "annexes/pituz/pituz_1.h"

#include "annexes/pitd/housingroles.h"
#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/identifiers.h"

namespace orv {

namespace {

// Calculates one PIT/UZ box per call, chosen by its number. Sub-boxes 110 to 611, apart from 114,
// draw contributions from the other returns through the kWiersze table; their sums in boxes 10 and
// 11 limit the relief difference from boxes 12 and 13, which gives box 14. Boxes 15 to 18 then
// settle that amount against the tax due or overpaid in the main return. The flags on the form
// object must be refreshed first, since they decide whose documents are read. The PITUZ and
// PITUZ_M copies also exchange amounts through box 14 and sub-box 114.
const QString kPITUZ = QStringLiteral("PITUZ");
const QString kPITUZM = QStringLiteral("PITUZ_M");
// Appended to an alias, this suffix names the spouse's copy of the same document.
const QString kM = QStringLiteral("_M");

struct R {
    TPolaFormulPITUZ_1& pf;
    uint16_t nr;
    Currency K(int n) { return pf.GetKwota(n); }
    Currency KEx(const QString& a, int n) { return pf.GetKwotaEx(a, n); }
    bool Puste(int n) { return pf.GetPuste(uint16_t(n)); }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    bool Wspolnie() const { return pf.czyPITWspolny; }
    bool Malzonka() const { return pf.ToJestPITUZ_2; }
    // The other spouse's PIT/UZ.
    QString Drugi() const { return Malzonka() ? kPITUZ : kPITUZM; }
};

// The contributions one return shows for a person.
enum class Zrodlo { P16A, P28, P36, P36L, P37 };

// Sums what one return contributes, before the caller keeps it from going below zero. PIT-28 and
// PIT-36L give totals less the amounts already deducted, while PIT-36 and PIT-37 carry separate
// boxes for the taxpayer and the spouse. For that reason czescMalzonka matters to those two alone.
Currency skladki(R& r, Zrodlo z, const QString& a, bool czescMalzonka) {
    switch (z) {
    case Zrodlo::P16A: {
        Currency zaplacone, odliczone;
        // Boxes 10 to 32 form twelve pairs, the paid contribution in the even box and the deducted
        // one in the odd box after it. The paid amounts are summed before scaling, so rounding
        // happens once: 900.00 paid gives 775.00, and with 500.00 deducted the result is 275.00.
        for (int n = 10; n <= 32; n += 2) {
            zaplacone += r.KEx(a, n);
            odliczone += r.KEx(a, n + 1);
        }
        // 7,75 of the 9% health contribution reduce the tax.
        const long double czesc = r.pf.Zaokraglij(zaplacone.toLongDouble() * 7.75L / 9.0L);
        return Currency::fromLongDouble(czesc) - odliczone;
    }
    case Zrodlo::P28: return r.KEx(a, 163) - r.KEx(a, 63) + r.KEx(a, 199) - r.KEx(a, 99);
    case Zrodlo::P36L: return r.KEx(a, 324) - r.KEx(a, 24) + r.KEx(a, 340) - r.KEx(a, 40);
    case Zrodlo::P36: return czescMalzonka ? r.KEx(a, 346) + r.KEx(a, 433) : r.KEx(a, 345) + r.KEx(a, 432);
    case Zrodlo::P37: return czescMalzonka ? r.KEx(a, 400) + r.KEx(a, 317) : r.KEx(a, 299) + r.KEx(a, 316);
    }
    return {};
}

// One row serves two sub-boxes: x10 for the person filing and x10 + 1 for the other spouse. Each
// has its own flag on the form object, because the two can gain or lose their source document
// independently.
struct Wiersz {
    int x10;
    Zrodlo z;
    const char* alias;
    bool TPolaFormulPITUZ_1::*byl10;
    bool TPolaFormulPITUZ_1::*byl11;
};

// Sub-boxes 210 and 211 have no row, so this routine leaves their contents untouched, yet boxes 10
// and 11 still add them.
const Wiersz kWiersze[] = {
    {110, Zrodlo::P16A, "P16A_8", &TPolaFormulPITUZ_1::bylAlias16A, &TPolaFormulPITUZ_1::bylAlias16Amal},
    {310, Zrodlo::P28, "P28_18", &TPolaFormulPITUZ_1::bylAlias28, &TPolaFormulPITUZ_1::bylAlias28mal},
    {410, Zrodlo::P36, "PIT36_20", &TPolaFormulPITUZ_1::bylAlias36, &TPolaFormulPITUZ_1::bylAlias36mal},
    {510, Zrodlo::P36L, "P36L_10", &TPolaFormulPITUZ_1::bylAlias36L, &TPolaFormulPITUZ_1::bylAlias36Lmal},
    {610, Zrodlo::P37, "PIT37_20", &TPolaFormulPITUZ_1::bylAlias37, &TPolaFormulPITUZ_1::bylAlias37mal},
};

// The document a sub-box takes its contributions from (empty: none) and
// whether they are the spouse's part of that return.
QString zrodloPodpola(R& r, const Wiersz& w, bool x11, bool& czescMalzonka) {
    const QString a = QString::fromLatin1(w.alias);
    czescMalzonka = false;
    const bool zeznanie = w.z == Zrodlo::P36 || w.z == Zrodlo::P37;
    if (!r.Malzonka()) {
        if (!x11)
            return a;
        // A joint PIT-36 or PIT-37 is a single document holding both spouses, so the same alias is
        // returned and the flag selects the spouse's boxes in it.
        if (zeznanie && r.Wspolnie()) {
            czescMalzonka = true;
            return a;
        }
        // A joint PIT/UZ takes the spouse's PIT-16A, PIT-28 or PIT-36L from the copy with the
        // suffix. Spouses filing separately use that copy when PITUZ_M is in the set; otherwise
        // there is no source.
        return (r.Wspolnie() && !zeznanie) || r.pf.jestPITUZ_2 ? a + kM : QString();
    }
    if (!x11)
        return a + kM;
    // Seen from PITUZ_M the roles are reversed: the other spouse is the taxpayer, whose documents
    // have no suffix. They count just when a PITUZ is there too.
    return r.pf.CzyJestAlias(kPITUZ) ? a : QString();
}

void podpoleSkladek(R& r, const Wiersz& w, bool x11) {
    TPolaFormulPITUZ_1& pf = r.pf;
    bool czescMalzonka = false;
    const QString a = zrodloPodpola(r, w, x11, czescMalzonka);
    // The flag remembers that the sub-box was filled from a document. Once that document leaves
    // the set, the amount is cleared a single time and the flag drops; after that, whatever is
    // entered in the sub-box stays.
    bool& byl = pf.*(x11 ? w.byl11 : w.byl10);
    if (!a.isEmpty() && pf.CzyJestAlias(a)) {
        if (pf.TakEx(a, 0, TBits())) {
            pf.SetWynikKwota(NieUjemna(skladki(r, w.z, a, czescMalzonka)));
            byl = true;
        } else {
            pf.SetWynikTekst(QString());
        }
    } else if (byl) {
        pf.SetWynikTekst(QString());
        byl = false;
    }
}

void podpolaSkladek(R& r) {
    TPolaFormulPITUZ_1& pf = r.pf;
    for (const Wiersz& w : kWiersze) {
        if (r.nr != w.x10 && r.nr != w.x10 + 1)
            continue;
        const bool x11 = r.nr == w.x10 + 1;
        podpoleSkladek(r, w, x11);
        // Contributions of a spouse are reported as superfluous when the filing is not joint and
        // both box 7 and box 8 are blank.
        if (x11 && pf.SprawdzanieBledow() && !r.Wspolnie() && !r.Puste(r.nr) && r.Puste(7) && r.Puste(8))
            pf.Blad1(QStringLiteral("Niepotrzebnie wypełniono pole małżonka skoro PIT/UZ nie jest dołączony do "
                                    "wspólnego rozliczenia małżonków oraz małżonek nie wypełnia odrębnego PIT/UZ (brak "
                                    "danych małżonka w części B)."));
    }
    // A person settles on either PIT-36 or PIT-37, so positive amounts from both would count
    // contributions twice. The test hangs on the PIT-37 sub-box, which keeps it to one message per
    // person.
    if (r.nr == 610 && Dodatnia(r.K(610)) && Dodatnia(r.K(410)))
        pf.Blad1(QStringLiteral("Jednocześnie wypełniono składki podatnika pochodzące z PIT-36 i PIT-37"));
    if (r.nr == 611 && Dodatnia(r.K(611)) && Dodatnia(r.K(411)))
        pf.Blad1(QStringLiteral("Jednocześnie wypełniono składki małżonka pochodzące z PIT-36 i PIT-37"));
}

void znacznikiIdentyfikatora(TPolaFormulPITUZ_1& pf, int id, int nip) {
    const QString t = pf.GetTekst(id);
    const bool pesel = IsValidPESEL(t), jestNip = IsValidNIP(t);
    // An identifier valid in neither form leaves the existing marks alone, so a half-typed number
    // does not wipe them.
    if (!pesel && !jestNip)
        return;
    pf.SetTekst(nip, pesel ? QStringLiteral("01") : QStringLiteral("00"));
    pf.SetTekst(nip + 1, jestNip ? QStringLiteral("01") : QStringLiteral("00"));
}

// Boxes 12 and 13: what remained of the child relief in the PIT/O.
void roznicaUlgi(R& r, const QString& pito, int nalezna, int odliczona, bool& byl) {
    TPolaFormulPITUZ_1& pf = r.pf;
    // An empty alias means that no source applies. It leads to the clearing branch, which removes
    // an amount taken from a PIT/O earlier and spares one entered by hand.
    if (!pito.isEmpty() && DocumentPresent(pf, pito)) {
        pf.SetWynikKwota(r.KEx(pito, nalezna) - r.KEx(pito, odliczona));
        byl = true;
    } else if (byl) {
        pf.SetWynikTekst(QString());
        byl = false;
    }
}

void przyslugujacaRoznica(R& r) {
    TPolaFormulPITUZ_1& pf = r.pf;
    Currency limit = r.K(10) + r.K(11);
    const Currency roznica = r.K(12) + r.K(13);
    // Sub-box 114 lowers the limit for PITUZ_M, or for a PITUZ whose spouse's form is not in the
    // set. When both are present PITUZ is served first and skips the subtraction, since its own
    // 114 merely repeats the result of PITUZ_M. With contributions of 1000 and differences of 700
    // each, PITUZ gets 700 and PITUZ_M the remaining 300.
    if (!r.Wspolnie() && (r.Malzonka() || !pf.jestPITUZ_2))
        limit -= r.K(114);
    limit = NieUjemna(limit);
    Currency wynik = roznica;
    if (roznica > limit) {
        wynik = limit;
        pf.Info0(QStringLiteral("W poz.") + r.Nr(14) + QStringLiteral(" skorygowano przysługującą kwotę różnicy ") +
                 QStringLiteral(" do sumy kwot z poz.") + r.Nr(10) + QStringLiteral(" i ") + r.Nr(11) +
                 QStringLiteral(", ") + QStringLiteral("pomniejszoną o kwotę z poz. ") + r.Nr(114) + u'.');
    }
    pf.SetWynikKwota(wynik);
    // The spouse's result is written back to the taxpayer's sub-box 114, and the field is flagged
    // as a result because it now comes from a calculation.
    if (r.Malzonka() && pf.CzyJestAlias(kPITUZ) && !pf.CzyTest()) {
        pf.SetKwotaEx(kPITUZ, 114, wynik);
        if (auto* c = pf.GetCalcByAlias(kPITUZ))
            if (TFormulField* f = c->GetField(QStringLiteral("114"), QString()))
                f->IsResultField = true;
    }
}

void roznicaMalzonka(R& r) {
    TPolaFormulPITUZ_1& pf = r.pf;
    // Tested before the joint case below sets a zero result, so an amount standing in 114 is still
    // reported.
    if (!r.K(114).isZero() && (r.Wspolnie() || !r.K(13).isZero()))
        pf.Blad1(QStringLiteral("Podano różnicę w poz. ") + r.Nr(13) + QStringLiteral(" oraz wpisano ") +
                 QStringLiteral("przysługującą kwotę różnicy w poz. ") + r.Nr(114) + QStringLiteral(". Poz.") +
                 r.Nr(114) + QStringLiteral(" należy wypełnić ") +
                 QStringLiteral("w przypadku składania odrębnego zeznania małżonka."));
    if (r.Wspolnie()) {
        pf.SetWynikKwotaNZ(Currency());
    } else if (!r.Malzonka()) {
        // On the taxpayer's form the amount is pushed in by box 14 of PITUZ_M, so nothing is
        // computed here; it is cleared if that form is in the set but fails the box 0 test.
        if (pf.CzyJestAlias(kPITUZM) && !pf.TakEx(kPITUZM, 0, TBits()))
            pf.SetWynikTekst(QString());
    } else if (pf.CzyJestAlias(kPITUZ)) {
        if (pf.TakEx(kPITUZ, 0, TBits()))
            pf.SetWynikKwota(r.KEx(kPITUZ, 14));
        else
            pf.SetWynikTekst(QString());
    }
}

QString zeznanie(R& r, const char* symbol) {
    const QString a = QString::fromLatin1(symbol) + (r.Malzonka() ? kM : QString());
    return r.pf.CzyJestAlias(a) ? a : QString();
}

void pola(R& r) {
    TPolaFormulPITUZ_1& pf = r.pf;
    const int n = r.nr;
    switch (n) {
    case 0:
        znacznikiIdentyfikatora(pf, 1, 101);
        znacznikiIdentyfikatora(pf, 2, 103);
        break;
    case 1:
        CheckTaxIdFieldWithMarks(&pf, 1, 6, r.Malzonka() ? QStringLiteral("małżonka") : QStringLiteral("podatnika"),
                                 false, 101, 102);
        break;
    case 2:
        CheckTaxIdFieldWithMarks(&pf, 2, 9, QStringLiteral("małżonka"), false, 103, 104);
        if (!r.Puste(2) && SameTaxId(pf.GetTekst(2), pf.GetTekst(1)))
            pf.Blad0(QStringLiteral("Identyfikator podatkowy małżonka jest taki sam, jak numer podatnika. Należy "
                                    "poprawić identyfikator podatkowy podatnika lub małżonka."));
        if (pf.CzyJestAlias(r.Drugi()))
            pf.SetWynikTekst(pf.GetTekstEx(r.Drugi(), 1));
        break;
    case 3:
        // PIT-36 takes precedence if both returns are in the set. With neither, the box keeps its
        // contents.
        if (pf.jestAliasP36)
            pf.SetWynikTak(Znaczniki({pf.jestP36 ? 1 : 0}));
        else if (pf.jestAliasP37)
            pf.SetWynikTak(pf.jestP37 ? Znaczniki({2}) : TBits());
        break;
    case 10: pf.SetWynikKwotaNZ(pf.Suma({110, 210, 310, 410, 510, 610})); break;
    case 11: pf.SetWynikKwotaNZ(pf.Suma({111, 211, 311, 411, 511, 611})); break;
    case 12:
        roznicaUlgi(r, r.Malzonka() ? QStringLiteral("PITO_M_Z1") : QStringLiteral("PITO_Z1"), 241, 41,
                    pf.bylAliasPITO);
        break;
    case 13:
        // Only a joint PIT/UZ has a second person's relief, held in boxes 242 and 42 of the same
        // PIT/O. In other cases the empty alias clears what was copied before.
        if (!r.Malzonka() && r.Wspolnie())
            roznicaUlgi(r, QStringLiteral("PITO_Z1"), 242, 42, pf.bylAliasPITO13);
        else
            roznicaUlgi(r, QString(), 0, 0, pf.bylAliasPITO13);
        if (!r.Wspolnie() && !r.Puste(13))
            pf.Blad1(QStringLiteral("Niepotrzebnie wypełniono pole małżonka skoro PIT/UZ nie jest dołączony do "
                                    "wspólnego rozliczenia małżonków."));
        break;
    case 14: przyslugujacaRoznica(r); break;
    case 114: roznicaMalzonka(r); break;
    case 15: {
        const QString p36 = zeznanie(r, "PIT36_20");
        pf.SetWynikKwotaNZ(p36.isEmpty() ? Currency() : r.KEx(p36, 209));
        break;
    }
    case 16: pf.SetWynikKwota(NieUjemna(r.K(15) - r.K(14))); break;
    case 17: {
        const QString p36 = zeznanie(r, "PIT36_20"), p37 = zeznanie(r, "PIT37_20");
        pf.SetWynikKwota(!p36.isEmpty() ? r.KEx(p36, 210) : !p37.isEmpty() ? r.KEx(p37, 129) : Currency());
        break;
    }
    case 18: {
        // Box 16 and this one are two sides of one settlement. With 700 in box 14, 500 in box 15
        // and nothing in box 17, box 16 is 0 and the refund is 200; with 1000 in box 15, box 16 is
        // 300 and the refund 0.
        const Currency zwrot = NieUjemna(r.K(14) + r.K(17) - r.K(15));
        if (Dodatnia(zwrot))
            pf.Info0(QStringLiteral(
                "Uwaga: na PIT/UZ wykazano łączną kwotę zwrotu, którą urząd zwróci podatnikowi - kwota ta dla celów "
                "społecznych uznana zostaje za dochód (Dz.U. z 2013 r. poz. 1456, z późn. zm.). Upewnij się - czy "
                "składając PIT/UZ do urzędu - nie utracisz prawa do zasiłku rodzinnego, dodatku do zasiłku "
                "rodzinnego, specjalnego zasiłku opiekuńczego itd. Jeśli nie chcesz składać PIT/UZ to odłącz go od "
                "zestawu."));
        pf.SetWynikKwota(zwrot);
        break;
    }
    default: break;
    }
    if (pf.SprawdzanieBledow() && n >= 4 && n <= 6 && r.Puste(n))
        pf.Blad0(QStringLiteral("Nie wpisano danych podatnika w poz.") + r.Nr(n) + u'.');
    if (pf.SprawdzanieBledow() && n >= 7 && n <= 9 && r.Puste(n)) {
        bool dane = false;
        // The spouse's details are required once anything concerning the spouse is filled, be it
        // the identifier, contributions, relief or the amount in 114.
        for (int p : {2, 7, 8, 9, 11, 13, 114})
            dane = dane || !r.Puste(p);
        if (dane)
            pf.Blad0(QStringLiteral("Nie wpisano danych małżonka w poz.") + r.Nr(n) + u'.');
    }
}

} // namespace

void ObliczeniaPITUZ_1(uint16_t NrPola, uint16_t, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaFormulPITUZ_1*>(PolaFormul);
    if (!pf)
        return;
    R r{*pf, NrPola};
    // Sub-box 114 lies inside the numeric range but belongs to box 14, so it is kept out of the
    // contribution table and handled in pola.
    if (NrPola >= 110 && NrPola <= 611 && NrPola != 114)
        podpolaSkladek(r);
    else
        pola(r);
}

} // namespace orv

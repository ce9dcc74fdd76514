// The calculation routine of PIT-39: identification, the income from the
// disposal with the housing exemption, the tax of 19% with the foreign
// credit, the flat-rate taxes and the amount to pay.
#include "returns/pit39/pit39_6.h"

#include "formmodel/engine/calcopp.h"
#include "foundation/money/rounding.h"

namespace orv {

namespace {

// Rounds to whole zloty, a half going away from zero: 0.50 becomes 1.
Currency caly(Currency c) { return RoundHalfAwayCurr(0, c); }

// Works out box 25. The message only tells the user about the cap; the cap itself is applied in
// DochodZwolnionyPIT39, so both have to keep box 20 as the ceiling for the expenses in 325.
void zwolnienie(TPolaFormulPIT39_6& pf) {
    const Currency przychod = pf.GetKwota(20);
    const Currency wydatki = pf.GetKwota(325);
    if (Dodatnia(przychod) && przychod < wydatki)
        pf.Info0(QStringLiteral("Wydatki poniesione na własne cele mieszkaniowe (poz.") + pf.NrPolaTx(25) +
                 QStringLiteral("a) uwzględniono do wysokości przychodu z odpłatnego zbycia nieruchomości i praw "
                                "majątkowych (poz.") +
                 pf.NrPolaTx(20) + QStringLiteral(") - przy obliczaniu wartości dla poz.") + pf.NrPolaTx(25) + u'.');
    const Currency wynik = DochodZwolnionyPIT39(pf.GetKwota(23), przychod, wydatki);
    Dodatnia(wydatki) ? pf.SetWynikKwota(wynik) : pf.SetWynikKwotaNZ(wynik);
}

// Box 28 gets the smaller of the tax paid abroad (328) and the part of tax 27 that falls on the
// foreign income. With 321 = 40 000, 422 = 15 000, 322 empty, income 23 = 100 000 and tax 27 = 19
// 000, f is 25 000 and the limit 4 750; 5 000 paid abroad gives 4 750, while 4 000 is taken whole.
void podatekZagranica(TPolaFormulPIT39_6& pf) {
    const Currency f = pf.GetKwota(321) - pf.GetKwota(422) + pf.GetKwota(322);
    const Currency dochod = pf.GetKwota(23);
    // The test of the income also guards the division. Without a positive foreign income the limit
    // is zero, so nothing from 328 is credited.
    const Currency limit = Dodatnia(dochod) && Dodatnia(f)
                               ? RoundHalfToCurr(-2, pf.GetKwota(27).toLongDouble() * f.toLongDouble() /
                                                         dochod.toLongDouble())
                               : Currency();
    if (Przekracza(pf.GetKwota(328), limit))
        pf.SetWynikKwota(limit);
    else
        pf.SetWynikKwotaNZ(pf.GetKwota(328));
}

// While jestpzg holds, box 56 follows ilepzg_real; with jestAliaspzg alone it becomes 0. Otherwise
// the entered count stays and is compared with the foreign amounts.
void zalaczniki(TPolaFormulPIT39_6& pf) {
    if (pf.jestpzg) {
        // A number above 10 already in the box is left as it stands.
        if (pf.GetNumer(56) <= 10)
            pf.SetWynikNumer(pf.ilepzg_real);
        return;
    }
    if (pf.jestAliaspzg) {
        pf.SetWynikNumer(0);
        return;
    }
    const int ile = pf.GetNumer(56);
    if (!(pf.GetKwota(321) + pf.GetKwota(328)).isZero() && ile == 0)
        pf.Blad0(QStringLiteral("W poz.") + pf.NrPolaTx(56) + QStringLiteral(" nie wpisano ilości załączników PIT/ZG."));
    if (pf.SprawdzanieBledow() && ile > 0 && pf.GetPuste(28) && pf.GetPuste(328))
        pf.Blad0(QStringLiteral("W poz.") + pf.NrPolaTx(56) + QStringLiteral(" wpisano ") + QString::number(ile) +
                 QStringLiteral(" chociaż w poz.") + pf.NrPolaTx(328) +
                 QStringLiteral(" nie podano kwoty podatku zapłaconego za granicą."));
}

// The cases read boxes worked out earlier in the same pass, so a new dependency also needs its
// source placed earlier in kolejnoscObliczen.
void pola(TPolaFormulPIT39_6& pf, int n, int zm) {
    auto K = [&pf](int b) { return pf.GetKwota(b); };
    switch (n) {
    case 20: pf.SetWynikKwotaNZ(K(320) + K(321)); break;
    case 21: pf.SetWynikKwotaNZ(K(421) + K(422)); break;
    case 22: pf.SetWynikKwotaNZ(K(222) + K(322)); break;
    // Revenue 100 000, costs 120 000 and write-offs 5 000 come to -15 000, so 23 is 0 and 24 shows
    // the loss of 15 000.
    case 23: pf.SetWynikKwotaNZ(NieUjemna(K(20) - K(21) + K(22))); break;
    // The loss takes the write-offs of 22 off the costs as 23 does: income
    // and loss exclude each other.
    case 24: pf.SetWynikKwotaNZ(NieUjemna(K(21) - K(22) - K(20))); break;
    case 25: zwolnienie(pf); break;
    case 26: pf.SetWynikKwota(caly(NieUjemna(K(23) - K(25)))); break;
    // Box 26 is in whole zloty, so the tax has at most two decimals; rounding to four only removes
    // the binary residue of 0.19L.
    case 27: pf.SetWynikKwota(RoundHalfToCurr(-4, K(26).toLongDouble() * 0.19L)); break;
    case 28: podatekZagranica(pf); break;
    case 29: pf.SetWynikKwota(NieUjemna(K(27) - K(28))); break;
    case 30: pf.SetWynikKwotaNZ(K(230) + K(330)); break;
    case 31: pf.SetWynikKwotaNZ(K(231) + K(331)); break;
    case 32: ZaplaconyArt30a9(pf, BoxyZryczaltowanePIT39()); break;
    case 33: pf.SetWynikKwotaNZ(K(233) + K(333)); break;
    case 34: RoznicaZPrzypisem(pf, BoxyZryczaltowanePIT39(), true); break;
    case 35:
        RoznicaZPrzypisem(pf, BoxyZryczaltowanePIT39(), false);
        if (pf.SprawdzanieBledow() && Dodatnia(K(35)) && Dodatnia(K(34)))
            pf.Blad0(QStringLiteral("Wpisano jednocześnie w poz.") + QStringLiteral("34") + QStringLiteral(" oraz poz.") +
                     QStringLiteral("35") + QStringLiteral(" kwoty większe od 0."));
        break;
    // 36 and 37 hold the two signs of one balance, so at most one is positive: 29 = 1 000 and 35 =
    // 1 200 with 30 and 34 empty give 36 = 0 and 37 = 200.
    case 36: pf.SetWynikKwota(NieUjemna(K(29) + K(30) + K(34) - K(35))); break;
    case 37: pf.SetWynikKwota(NieUjemna(K(35) - (K(29) + K(30) + K(34)))); break;
    case 56: zalaczniki(pf); break;
    case 57:
        pf.SetOrgValue(true);
        if (!pf.GetTekst(57).isEmpty())
            pf.Blad1(QStringLiteral("W poz.") + pf.NrPolaTx(57) + QStringLiteral(" podatnik powinien złożyć własnoręczny podpis."));
        break;
    case 321: PrzeniesZPZG(pf, 321, 133, QStringLiteral("przychodu"), 56); break;
    case 422: PrzeniesZPZG(pf, 422, 233, QStringLiteral("kosztów"), 56); break;
    case 322: PrzeniesZPZG(pf, 322, 333, QStringLiteral("odpisów amortyzacyjnych"), 56); break;
    case 328:
        pf.SetNiePokazujBleduPola(true);
        PrzeniesZPZG(pf, 328, 34, QStringLiteral("podatku"), 56);
        // The tax was entered but the revenue is what is missing, so the error is moved from 328
        // to 321.
        if (!pf.jestpzg && Dodatnia(K(328)) && pf.GetPuste(321)) {
            pf.Blad1(QStringLiteral("W poz.") + pf.NrPolaTx(321) +
                     QStringLiteral(" nie wpisano kwoty przychodu uzyskanego za granicą."));
            pf.SetNumerPolaOstBledu(321);
        }
        break;
    default: break;
    }
    // polaOPP() in pit39_6info.cpp repeats these numbers for formatting and the information
    // routine; change both together.
    static const TOPPBoxes opp{/*NameBox*/ 751, /*KRSBox*/ 51, /*AmountBox*/ 52, /*TaxBox*/ 29,
                               /*LimitBox*/ 358, /*ConsentBox*/ 54, /*PurposeBox*/ 53};
    if (n == 0 || (n >= 51 && n <= 54) || n == 358 || n == 751) {
        TCalcOPPAdapter a(pf);
        CheckOPPFields(a, n, zm, opp);
    }
    if (n == 55 || (n >= 404 && n <= 407)) {
        TCalcOPPAdapter a(pf);
        OPPAddressText(a, n, 55, 404);
    }
}

} // namespace

// Shared by the calculation of 32, 34 and 35 and by the note in box 55. The list is positional, so
// the order of the numbers matters.
const TBoxyZryczaltowane& BoxyZryczaltowanePIT39() {
    static const TBoxyZryczaltowane b{231, 232, 233, 331, 332, 333, 31, 32, 33, 34, 35, 134, 135, "2"};
    return b;
}

// A revenue of zero or less returns zero before the division. Income 40 000, revenue 100 000 and
// expenses 50 000 exempt 20 000; expenses of 120 000 count as 100 000 and exempt the full 40 000.
Currency DochodZwolnionyPIT39(Currency dochod, Currency przychod, Currency wydatki) {
    if (!Dodatnia(przychod))
        return Currency();
    const Currency e = Mniejsza(wydatki, przychod);
    return RoundHalfToCurr(-2, dochod.toLongDouble() * e.toLongDouble() / przychod.toLongDouble());
}

// A null pointer or a form of another class is ignored. The shared identification step runs before
// the return's own boxes.
void ObliczeniaPIT39_6(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaFormulPIT39_6*>(PolaFormul);
    if (!pf)
        return;
    IdentyfikacjaZeznania(*pf, NrPola, pf->ToJestP39,
                          QStringLiteral("Nie wypełniono poz.") + pf->NrPolaTx(10) + QStringLiteral(" - kraj."));
    pola(*pf, NrPola, NrPolaZmienianego);
}

} // namespace orv

// PIT-36 income from abroad taken from the person's PIT/ZG annexes: the
// foreign income for the rate (boxes 174, 175), the income credited under
// art. 27 ust. 9 (879, 880) and the tax paid abroad (889, 890).
#include "returns/pit36/pit36_20rules.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/rules/aliases.h"
#include "foundation/money/rounding.h"

namespace orv::pit36 {

namespace {

// A box the employment costs keep for these sums (kosztyZagr44_1,
// limit44_1, bilety44); null before box 44 (91) was calculated.
TFormulField* poleRobocze(TRek& r, const QString& symbol) {
    return r.pf.FormulData() ? r.pf.FormulData()->GetField_(symbol, QString()) : nullptr;
}

// The foreign employment income of the person's PIT/ZG annexes with the
// costs this return allows (admitted by box 44 (91), else the costs typed
// in the annexes).
Currency kosztyZagrPZG(TRek& r, const TPZGAnnexes& z, int k) {
    auto suma = [&](int box) { return SumaPolaZalPZG(r.pf, z, box); };
    const int pole = k ? 91 : 44;
    const TFormulField* dopuszczone = poleRobocze(r, QStringLiteral("kosztyZagr%1_1").arg(pole));
    Currency f = dopuszczone ? dopuszczone->AsCurrency() : suma(430) + suma(431) + suma(432) + suma(433) + suma(434);
    const TFormulField* bilety = poleRobocze(r, QStringLiteral("bilety%1").arg(pole));
    if (bilety && bilety->ValueText() == u"1")
        f = suma(434);
    return suma(108) - (f + suma(435)) - suma(308);
}

// The foreign employment income of the person's PIT/ZG annexes credited
// under art. 27 ust. 9 with the cost limit this return allows (the
// employment-cost frame's figure, else the costs typed in the annexes).
Currency limitKosztowPZG(TRek& r, const TPZGAnnexes& z, int k) {
    auto suma = [&](int box) { return SumaPolaZalPZG(r.pf, z, box); };
    const int pole = k ? 91 : 44;
    const Currency c = suma(440) + suma(441) + suma(442) + suma(443);
    Currency h = c;
    if (const TFormulField* limit = poleRobocze(r, QStringLiteral("limit%1_1").arg(pole)); limit && limit->AsCurrency() < c)
        h = limit->AsCurrency();
    const TFormulField* bilety = poleRobocze(r, QStringLiteral("bilety%1").arg(pole));
    if (bilety && bilety->ValueText() == u"1")
        h = suma(444);
    return (suma(109) + suma(209)) - (h + suma(445)) - suma(309);
}

} // namespace

// Box 174 (175): the foreign income for the rate from the person's PIT/ZG,
// unless the frame's method in 374 (375) says the user types it.
void DochodZagraniczny(TRek& r, int k) {
    const TPZGAnnexes& z = k ? r.pf.pzgm : r.pf.pzg;
    r.pf.SetNieDajBleduNiezgodnosci(true);
    if (!z.jestpzg) {
        if (z.jestAliaspzg)
            r.pf.SetWynikKwotaNZ(Currency());
        return;
    }
    const QString metoda = r.T(374 + k).trimmed();
    if (!metoda.isEmpty() && metoda != u"2")
        return;
    Currency c = kosztyZagrPZG(r, z, k);
    Currency w = c;
    c = NieUjemna(c);
    Currency x = SumaPolaZalPZG(r.pf, z, 26) + c - SumaPolaZalPZG(r.pf, z, 8);
    if (x < Currency()) {
        w = x;
        x = Currency();
    }
    if (!x.isZero())
        r.pf.SetKwota(r.nr, x);
    else if (w < Currency())
        r.pf.SetTekst(r.nr, QStringLiteral("0,00"));
    else
        r.pf.SetWynikKwotaNZ(Currency());
}

// Box 879 (880): the income from abroad credited under art. 27 ust. 9 from
// the person's PIT/ZG, each source not below 0.
void DochodZPITZG(TRek& r, int k) {
    TPolaFormulPIT36_20& pf = r.pf;
    const TPZGAnnexes& z = k ? pf.pzgm : pf.pzg;
    const int n = 879 + k;
    pf.SetNieDajBleduNiezgodnosci(true);
    if (r.Puste(n) && r.Pelne() && pf.GetNumer(319) > 0) {
        const QString poczatek = QStringLiteral("Podano ilość załączników PIT/ZG w poz.") + r.Nr(319) +
                                 QStringLiteral(" a nie podano kwoty w poz.") + r.Nr(174);
        const QString koniec = QStringLiteral(" Należy wpisać kwotę dochodu z zagranicy lub 0,00.");
        if (k == 0 && r.Tak(6, {1, 4}) && r.Puste(174)) {
            r.Blad0(poczatek + QStringLiteral(" i/lub ") + r.Nr(879) + u'.' + koniec);
            r.NaPole(174);
        } else if (k == 1 && r.Wspolnie() && !r.KtorysTekst({174, 175, 879})) {
            r.Blad0(poczatek + QStringLiteral(" i/lub ") + r.Nr(175) + QStringLiteral(", i/lub ") + r.Nr(879) +
                    QStringLiteral(", i/lub ") + r.Nr(880) + u'.' + koniec);
            r.NaPole(174);
        }
    }
    if (z.jestpzg) {
        auto suma = [&](int box) { return SumaPolaZalPZG(pf, z, box); };
        // The foreign personal-activity costs admitted by box 65 (112): what
        // the limits left above the home costs of each group, and those
        // without a limit.
        Currency kosztyOsobiste = pf.kwzgKosztyDzialOsob[k][3];
        for (int g = 0; g < 3; ++g)
            kosztyOsobiste += NieUjemna(pf.kwKosztyDzialOsobPoLim[k][g] -
                                        (pf.kwKosztyDzialosobPrzedLim[k][g] - pf.kwzgKosztyDzialOsob[k][g]));
        const Currency czesci[] = {limitKosztowPZG(r, z, k),
                                   suma(112) - suma(212),
                                   suma(115) - kosztyOsobiste,
                                   suma(118) - suma(218),
                                   (suma(121) - suma(221) + suma(321)) - suma(421),
                                   suma(245) + suma(246),
                                   suma(273) - suma(224)};
        Currency x;
        bool ujemna = false;
        for (const Currency& c : czesci) {
            ujemna = ujemna || c < Currency();
            x += NieUjemna(c);
        }
        KomunikatPITZG(r, n, QStringLiteral("dochodu"), k ? QStringLiteral(" małżonka") : QString(),
                       x.isZero() && ujemna ? Currency::fromRaw(-10) : x);
        bool tekst = false;
        for (const QString& a : z.pzgPolaczone)
            tekst = tekst || !pf.GetTekstEx(a, 27).trimmed().isEmpty();
        if (tekst)
            pf.SetWynikKwota(x);
        else
            pf.SetWynikKwotaNZ(x);
        if (Dodatnia(x))
            r.Info0(k ? QStringLiteral("Również do części D.2. został przeniesiony dochód małżonka z załącznika(-ów) PIT/ZG.")
                      : QStringLiteral("Również do części D.1. został przeniesiony dochód podatnika z załącznika(-ów) PIT/ZG."));
        return;
    }
    if (z.jestAliaspzg) {
        pf.SetWynikKwotaNZ(Currency());
        return;
    }
    if (!Dodatnia(r.K(n)))
        return;
    const Currency przychody = k ? r.Suma({133, 138}) : r.Suma({86, 137});
    const Currency dochody = k ? r.Suma({135, 138}) : r.Suma({88, 137});
    const QString czesc = k ? QStringLiteral("D.2.") : QStringLiteral("D.1.");
    if (przychody >= kAmountTolerance && Przekracza(r.K(n), dochody))
        r.Blad1(QStringLiteral("Dochód uzyskany za granicą wpisany w poz.") + r.Nr(n) +
                QStringLiteral(" jest większy od sumy dochodów wykazanych w części ") + czesc +
                (k ? QStringLiteral(" Także w części ") : QStringLiteral(". Także w części ")) + czesc +
                QStringLiteral(" powinien być wpisany dochód (kwota przychodów i kosztów) uzyskany za granicą. "
                               "Proszę sprawdzić."));
    else if (przychody < kAmountTolerance)
        r.Blad1(QStringLiteral("W poz.") + r.Nr(n) + QStringLiteral(" wykazano kwotę dochodów uzyskanych za granicą. ") +
                QStringLiteral("Kwotę dochodów (przychodów i kosztów) należy także wpisać w części ") + czesc);
}

// Box 889 (890): the tax paid abroad from the person's PIT/ZG.
void PodatekZPITZG(TRek& r, int k) {
    TPolaFormulPIT36_20& pf = r.pf;
    const TPZGAnnexes& z = k ? pf.pzgm : pf.pzg;
    pf.SetNieDajBleduNiezgodnosci(true);
    const int n = 889 + k, dochod = 879 + k;
    if (z.jestpzg) {
        const Currency x = SumaPolaZalPZG(pf, z, 28);
        KomunikatPITZG(r, n, QStringLiteral("podatku"), k ? QStringLiteral(" małżonka") : QString(), x);
        bool tekst = false;
        for (const QString& a : z.pzgPolaczone)
            tekst = tekst || !pf.GetTekstEx(a, 27).trimmed().isEmpty();
        if (tekst)
            pf.SetWynikKwota(NieUjemna(x));
        else
            pf.SetWynikKwotaNZ(NieUjemna(x));
    } else if (z.jestAliaspzg) {
        pf.SetWynikKwotaNZ(Currency());
    } else if (!k && Dodatnia(r.K(879)) && Dodatnia(r.K(89)) && Zerowa(r.Suma({88, 137}) - r.K(879)) &&
               Dodatnia(r.Suma({89, 139}))) {
        r.Blad1(QStringLiteral("Podatku zapłaconego za granicą od dochodu wykazanego w części D.1. i w poz.") + r.Nr(879) +
                QStringLiteral(" nie należy wpisywać w części D.1..") +
                QStringLiteral(" Należy usunąć tę kwotę z części D.1. z kolumny \"f\" a wpisać tylko w poz.") + r.Nr(889) +
                u'.');
    } else if (k && Dodatnia(r.K(880)) && Dodatnia(r.Suma({136, 140})) && Zerowa(r.Suma({135, 138}) - r.K(880)) &&
               Dodatnia(r.Suma({135, 138}))) {
        r.Blad1(QStringLiteral("Podatku zapłaconego za granicą od dochodu wykazanego w części D.2. i w poz.") + r.Nr(880) +
                QStringLiteral(" nie należy wpisywać w części D.2..") +
                QStringLiteral(" Należy usunąć tę kwotę z części D.2. z kolumny \"f\" a wpisać tylko w poz.") + r.Nr(890) +
                u'.');
    }
    if (Dodatnia(r.K(n)) && r.Puste(dochod) && (!k || !r.Tak(6, {1, 4})))
        r.Blad1(QStringLiteral("W poz.") + r.Nr(dochod) + QStringLiteral(" nie wpisano kwoty dochodu uzyskanego za granicą."));
}

} // namespace orv::pit36

// PIT-37 section C: employment costs within the yearly limits, costs of
// activity performed personally, income and loss per source and the sums.
#include "returns/pit37/pit37_20rules.h"

#include "formmodel/rules/r2014.h"

namespace orv::pit37 {

namespace {

// Boxes 38 and 69: sub-boxes one, several, one with commuting, several
// with commuting, named tickets, actual author's costs.
void kosztyStosunkuPracy(TRek& r, int pole, int podpole) {
    if (r.nr != pole)
        return;
    Currency suma;
    int dodatnich = 0;
    for (int i = 0; i < 5; ++i) {
        const Currency k = r.K(podpole + i);
        suma += k;
        if (Dodatnia(k))
            ++dodatnich;
    }
    const Currency autorskie = r.K(podpole + 5);
    const bool zmienionePodpole = r.zm >= podpole && r.zm <= podpole + 5;
    if (dodatnich == 0 && Zerowa(autorskie) && !zmienionePodpole)
        return;

    int rodzaj = 0; // the highest-numbered lump sum decides the limit
    for (int i = 3; i >= 0; --i)
        if (Dodatnia(r.K(podpole + i))) {
            rodzaj = i + 1;
            break;
        }
    if (rodzaj > 0) {
        const int rok = r.pf.Data_Rok(5);
        const Currency limit = EmployeeCostLimit(rodzaj, rok);
        if (limit.isZero()) {
            r.Blad1(QStringLiteral("Brak definicji limitów kosztów ze stosunku pracy na rok ") + QString::number(rok) +
                    u'!');
            r.NaPole(0);
        } else if (Przekracza(suma, limit)) {
            static const char16_t* const opisy[] = {u"z jednego stosunku pracy", u"z wielu stosunków pracy",
                                                    u"z jednego stosunku pracy z dojazdem",
                                                    u"z wielu stosunków pracy z dojazdem"};
            suma = limit;
            r.Info0(QStringLiteral("W poz.") + r.Nr(pole) +
                    QStringLiteral(" kwotę kosztów uzyskania przychodu ograniczono do przysługującego ") +
                    QStringLiteral("limitu kosztów ") + QString::fromUtf16(opisy[rodzaj - 1]) +
                    QStringLiteral(" w wysokości ") + r.Kw(limit) + QStringLiteral(" zł."));
            r.NaPole(podpole);
        }
    }
    const Currency ryczalt = r.K(podpole) + r.K(podpole + 1) + r.K(podpole + 2) + r.K(podpole + 3);
    if (dodatnich > 1 && !Zerowa(ryczalt) && !Zerowa(r.K(podpole + 4)))
        r.Blad1(QStringLiteral(
            "Nie można jednocześnie zastosować kosztów biletów imiennych i kosztów zryczałtowanych!"));
    r.pf.SetWynikKwotaNZ(suma + autorskie);
}

// Boxes 48 and 79: pairs (one, several relationships) of art. 13 pkt 5, 7
// and 9, then pkt 2, 4, 6 and 8 without a limit. Always the 2014 limits.
void kosztyDzialalnosciOsobistej(TRek& r, int pole, int podpole) {
    if (r.nr != pole)
        return;
    r.pf.SetNieDajBleduNiezgodnosci(true);
    Currency szesc;
    for (int i = 0; i < 6; ++i)
        szesc += r.K(podpole + i);
    const Currency bezLimitu = r.K(podpole + 6);
    const bool zmienionePodpole = r.zm >= podpole && r.zm <= podpole + 6;
    if (Zerowa(szesc) && Zerowa(bezLimitu) && !zmienionePodpole)
        return;

    static const char* const punkty[] = {"5", "7", "9"};
    Currency wynik = bezLimitu;
    for (int i = 0; i < 6; ++i) {
        Currency k = r.K(podpole + i);
        const Currency limit = EmployeeCostLimit(i % 2 == 0 ? 1 : 2, 2014);
        if (Przekracza(k, limit)) {
            k = limit;
            r.Info0(QStringLiteral("W poz.") + r.Nr(podpole + i) +
                    QStringLiteral(" kwotę kosztów uzyskania przychodów (wymienionych w art.13 pkt ") +
                    QLatin1String(punkty[i / 2]) + QStringLiteral(" ustawy) ograniczono do przysługującego ") +
                    QStringLiteral("limitu w wysokości ") + r.Kw(limit) + QStringLiteral(" zł."));
            r.NaPole(podpole + i);
        }
        wynik += k;
    }
    for (int p = 0; p < 3; ++p) {
        const int a = podpole + 2 * p;
        if (Dodatnia(r.K(a)) && Dodatnia(r.K(a + 1))) {
            r.Blad1(QStringLiteral("Wypełniono poz.") + r.Nr(a) + QStringLiteral(" i ") + r.Nr(a + 1) +
                    QStringLiteral(". Można wypełnić tylko jedną z tych pozycji dotyczących kosztów uzyskania "
                                   "przychodów - art.13 pkt ") +
                    QLatin1String(punkty[p]) + QStringLiteral(" ustawy."));
            r.NaPole(a + 1);
        }
    }
    r.pf.SetWynikKwotaNZ(wynik);
}

Currency roznica(Currency a, Currency b) { return NieUjemna(a - b); }

// The 50% costs of art. 22 ust. 9 pkt 1-3 above the yearly limit.
void limitKosztow50(TRek& r, int o) {
    const Currency k43 = r.K(43 + o);
    const Currency k58 = r.K(58 + o);
    if (!Przekracza(k43 + k58, LimitKosztow50()))
        return;
    const QString poczatek = QStringLiteral("Przekroczono limit ") + r.Kw(LimitKosztow50()) +
                             QStringLiteral(" zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                                            "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt ");
    const QString koniec = QStringLiteral(", jeśli są to koszty uzyskania przychodów faktycznie poniesione.");
    if (Dodatnia(k43) && Dodatnia(k58)) {
        r.Blad0(poczatek + QStringLiteral("1-3 ustawy - wpisane kwoty mogą pozostać na zeznaniu w poz.") +
                r.Nr(43 + o) + QStringLiteral(" i poz.") + r.Nr(58 + o) + koniec);
        r.NaPole(58 + o);
    } else if (Dodatnia(k43) || Zerowa(k58)) {
        r.Blad0(poczatek + QStringLiteral("3 ustawy - wpisana kwota może pozostać na zeznaniu w poz.") + r.Nr(43 + o) +
                koniec);
        r.NaPole(43 + o);
    } else {
        r.Blad0(poczatek + QStringLiteral("1-3 ustawy - wpisana kwota może pozostać na zeznaniu w poz.") +
                r.Nr(58 + o) + koniec);
        r.NaPole(58 + o);
    }
}

// One person's rows; o is 0 for the taxpayer, 31 for the spouse.
void dochodyOsoby(TRek& r, int o) {
    const int n = r.nr - o;
    switch (n) {
    case 39: r.pf.SetWynikKwotaNZ(roznica(r.K(37 + o) + r.K(42 + o), r.K(38 + o) + r.K(43 + o))); break;
    case 40: r.pf.SetWynikKwotaNZ(roznica(r.K(38 + o) + r.K(43 + o), r.K(37 + o) + r.K(42 + o))); break;
    case 45: r.pf.SetWynikKwotaNZ(r.K(44 + o)); break;
    case 49:
    case 61: r.pf.SetWynikKwotaNZ(roznica(r.K(r.nr - 2), r.K(r.nr - 1))); break;
    case 50:
    case 62: r.pf.SetWynikKwotaNZ(roznica(r.K(r.nr - 2), r.K(r.nr - 3))); break;
    case 54: r.pf.SetWynikKwotaNZ(roznica(r.K(52 + o) + r.K(57 + o), r.K(53 + o) + r.K(58 + o))); break;
    case 55:
        r.pf.SetWynikKwotaNZ(roznica(r.K(53 + o) + r.K(58 + o), r.K(52 + o) + r.K(57 + o)));
        limitKosztow50(r, o);
        break;
    case 64:
        r.pf.SetWynikKwotaNZ(r.K(37 + o) + r.K(42 + o) + r.K(44 + o) + r.K(47 + o) + r.K(52 + o) + r.K(57 + o) +
                             r.K(59 + o));
        break;
    case 65:
        r.pf.SetWynikKwotaNZ(r.K(38 + o) + r.K(43 + o) + r.K(48 + o) + r.K(53 + o) + r.K(58 + o) + r.K(60 + o));
        break;
    case 66: r.pf.SetWynikKwotaNZ(r.K(39 + o) + r.K(45 + o) + r.K(49 + o) + r.K(54 + o) + r.K(61 + o)); break;
    case 67: r.pf.SetWynikKwotaNZ(r.K(41 + o) + r.K(46 + o) + r.K(51 + o) + r.K(56 + o) + r.K(63 + o)); break;
    default: break;
    }
}

} // namespace

void ObliczKosztyPIT37(TRek& r) {
    for (int o : {0, kMalzonek})
        if (r.nr == 43 + o && Dodatnia(r.K(43 + o)) && Dodatnia(r.K(443 + o)))
            r.Blad1(QStringLiteral("Należy wypełnić tylko jedną kwotę kosztów uzyskania przychodów z tytułu praw "
                                   "autorskich w ramach stosunku pracy, tj. podpole w poz.") +
                    r.Nr(38 + o) + QStringLiteral(" lub poz.") + r.Nr(43 + o) + u'.');
    kosztyStosunkuPracy(r, 38, 438);
    kosztyStosunkuPracy(r, 69, 469);
    kosztyDzialalnosciOsobistej(r, 48, 448);
    kosztyDzialalnosciOsobistej(r, 79, 479);
}

void ObliczDochodyPIT37(TRek& r) {
    if (r.nr >= 39 && r.nr <= 67)
        dochodyOsoby(r, 0);
    else if (r.nr >= 70 && r.nr <= 98)
        dochodyOsoby(r, kMalzonek);
}

} // namespace orv::pit37

// Employment costs within the yearly limits and the costs of activity
// performed personally, as every scale return types them in sub-boxes.
#include "returns/kit/costrules.h"

#include "formmodel/rules/r2014.h"

namespace orv {

// Adds the first five sub-boxes, caps that sum at the yearly limit and adds the sixth box on top
// uncapped. Each early return leaves the result unset.
void EmployeeCostsBox(TPITFormulCalc& pf, int nr, int zm, int pole, int podpole) {
    if (nr != pole)
        return;
    Currency suma;
    int dodatnich = 0;
    for (int i = 0; i < 5; ++i) {
        const Currency k = pf.GetKwota(podpole + i);
        suma += k;
        if (Dodatnia(k))
            ++dodatnich;
    }
    const Currency autorskie = pf.GetKwota(podpole + 5);
    const bool zmienionePodpole = zm >= podpole && zm <= podpole + 5;
    // With nothing typed the box is left alone. If a sub-box has just been changed, even to empty,
    // the calculation goes on, so that the old total does not remain.
    if (dodatnich == 0 && Zerowa(autorskie) && !zmienionePodpole)
        return;

    int rodzaj = 0; // the highest-numbered lump sum decides the limit
    // Only the first four boxes choose a limit. With tickets or actual costs alone rodzaj stays 0
    // and nothing is capped.
    for (int i = 3; i >= 0; --i)
        if (Dodatnia(pf.GetKwota(podpole + i))) {
            rodzaj = i + 1;
            break;
        }
    if (rodzaj > 0) {
        const int rok = pf.Data_Rok(5);
        const Currency limit = EmployeeCostLimit(rodzaj, rok);
        // A zero limit means that the year has none defined: the error is raised and the sum goes
        // on uncapped.
        if (limit.isZero()) {
            pf.Blad1(QStringLiteral("Brak definicji limitów kosztów ze stosunku pracy na rok ") + QString::number(rok) +
                    u'!');
            pf.SetNumerPolaOstBledu(0);
        } else if (Przekracza(suma, limit)) {
            static const char16_t* const opisy[] = {u"z jednego stosunku pracy", u"z wielu stosunków pracy",
                                                    u"z jednego stosunku pracy z dojazdem",
                                                    u"z wielu stosunków pracy z dojazdem"};
            // The cap covers the sum, not the single boxes. If the limit were 1000, boxes of 700
            // and 500 would give 1000, and 200 in the sixth box would make the result 1200.
            suma = limit;
            pf.Info0(QStringLiteral("W poz.") + pf.NrPolaTx(pole) +
                    QStringLiteral(" kwotę kosztów uzyskania przychodu ograniczono do przysługującego ") +
                    QStringLiteral("limitu kosztów ") + QString::fromUtf16(opisy[rodzaj - 1]) +
                    QStringLiteral(" w wysokości ") + pf.KwotaNaTekst(limit) + QStringLiteral(" zł."));
            pf.SetNumerPolaOstBledu(podpole);
        }
    }
    const Currency ryczalt = pf.GetKwota(podpole) + pf.GetKwota(podpole + 1) + pf.GetKwota(podpole + 2) + pf.GetKwota(podpole + 3);
    // Tickets together with a lump sum raise an error, but the result below is still set.
    if (dodatnich > 1 && !Zerowa(ryczalt) && !Zerowa(pf.GetKwota(podpole + 4)))
        pf.Blad1(QStringLiteral(
            "Nie można jednocześnie zastosować kosztów biletów imiennych i kosztów zryczałtowanych!"));
    pf.SetWynikKwotaNZ(suma + autorskie);
}

// Here each of the six boxes is capped by itself before adding, unlike the joint cap in
// EmployeeCostsBox; the seventh is added in full.
void PersonalActivityCostsBox(TPITFormulCalc& pf, int nr, int zm, int pole, int podpole) {
    if (nr != pole)
        return;
    pf.SetNieDajBleduNiezgodnosci(true);
    Currency szesc;
    for (int i = 0; i < 6; ++i)
        szesc += pf.GetKwota(podpole + i);
    const Currency bezLimitu = pf.GetKwota(podpole + 6);
    const bool zmienionePodpole = zm >= podpole && zm <= podpole + 6;
    if (Zerowa(szesc) && Zerowa(bezLimitu) && !zmienionePodpole)
        return;

    static const char* const punkty[] = {"5", "7", "9"};
    Currency wynik = bezLimitu;
    for (int i = 0; i < 6; ++i) {
        Currency k = pf.GetKwota(podpole + i);
        // Boxes come in pairs, so the remainder picks the limit and i / 2 the point of the
        // article: i = 3 takes limit kind 2 and punkty[1], "7".
        const Currency limit = EmployeeCostLimit(i % 2 == 0 ? 1 : 2, 2014);
        if (Przekracza(k, limit)) {
            k = limit;
            pf.Info0(QStringLiteral("W poz.") + pf.NrPolaTx(podpole + i) +
                    QStringLiteral(" kwotę kosztów uzyskania przychodów (wymienionych w art.13 pkt ") +
                    QLatin1String(punkty[i / 2]) + QStringLiteral(" ustawy) ograniczono do przysługującego ") +
                    QStringLiteral("limitu w wysokości ") + pf.KwotaNaTekst(limit) + QStringLiteral(" zł."));
            pf.SetNumerPolaOstBledu(podpole + i);
        }
        wynik += k;
    }
    // Both boxes of a pair filled is an error placed on the second one. The check reads the typed
    // amounts and does not alter wynik.
    for (int p = 0; p < 3; ++p) {
        const int a = podpole + 2 * p;
        if (Dodatnia(pf.GetKwota(a)) && Dodatnia(pf.GetKwota(a + 1))) {
            pf.Blad1(QStringLiteral("Wypełniono poz.") + pf.NrPolaTx(a) + QStringLiteral(" i ") + pf.NrPolaTx(a + 1) +
                    QStringLiteral(". Można wypełnić tylko jedną z tych pozycji dotyczących kosztów uzyskania "
                                   "przychodów - art.13 pkt ") +
                    QLatin1String(punkty[p]) + QStringLiteral(" ustawy."));
            pf.SetNumerPolaOstBledu(a + 1);
        }
    }
    pf.SetWynikKwotaNZ(wynik);
}

} // namespace orv

// The calculation routine of PIT/ZG: identification and country, income
// per source from the sub-boxes with the employee cost limits, the totals,
// and the checks that a part belongs to its return.
#include "annexes/pitzg/pitzg_5.h"

#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/r2014.h"
#include "formmodel/rules/r2014countries.h"

#include <memory>

namespace orv {

namespace {

// One calculation call's view of the annex: nr is the box being worked out and zm the box whose
// change set the calculation off, which is passed on to CzyPodpola_. It holds pf by reference, so
// it must not outlive the call that builds it.
struct TRek {
    TPolaFormulPITZG_5& pf;
    uint16_t nr;
    uint16_t zm;

    Currency K(int n) { return pf.GetKwota(n); }
    QString T(int n) { return pf.GetTekst(n); }
    // Tests the text, not the amount, so a typed 0 counts as an entry. The tax boxes depend on
    // this: 0 there means that no tax was paid abroad.
    bool Wpisano(int n) { return !pf.GetTekst(n).isEmpty(); }
    bool WpisanoJedno(std::initializer_list<int> pola) {
        for (int n : pola)
            if (Wpisano(n))
                return true;
        return false;
    }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    // The full check: the empty-box messages come only with it.
    bool Pelne() const { return pf.SprawdzanieBledow(); }
    // Two different setters write a result: SetWynikKwota when the caller saw an entry behind it,
    // SetWynikKwotaNZ when it did not. Every caller has to decide which entries count.
    void Wynik(bool wpisano, Currency c) { wpisano ? pf.SetWynikKwota(c) : pf.SetWynikKwotaNZ(c); }
};

// Yearly ceiling for the 50% costs, compared in limit50 with the sum of 308, 309, 420 and 421. The
// captions in the sub-box table quote the same 42764 zł as plain text, so both have to change
// together.
const Currency kLimit50 = Currency::fromZl(42764);

// The main return's year: box 2 copies it only late in the order.
int rokPodatkowy(TPolaFormulPITZG_5& pf) {
    // The year is in box 5 of PIT-36 and in box 4 of the other three returns. The alias in pit is
    // set whenever czyAliasy is true, so the read has a target.
    if (pf.czyAliasy)
        return pf.GetDataCzasEx_(pf.pit, pf.jestP36 ? 5 : 4, 1);
    return pf.Data_Rok(2);
}

void identyfikacja(TRek& r) {
    TPolaFormulPITZG_5& pf = r.pf;
    const int n = r.nr;
    // An attached annex gets boxes 1, 3, 4 and 5 through the links of CreateLinks; just the year
    // is copied here, and written only when it differs. It leaves before the empty-box messages,
    // which are for an annex standing alone.
    if (pf.czyAliasy) {
        if (n == 2) {
            const int poleRoku = pf.jestP36 ? 5 : 4;
            const QString rok = pf.GetTekstEx(pf.pit, poleRoku);
            if (rok != r.T(2))
                pf.SetTekst(2, rok);
        }
        return;
    }
    if (n < 1 || n > 5 || !r.Pelne())
        return;
    const QString t = r.T(n).trimmed();
    // A lone 0 is treated as an empty box here, unlike in Wpisano.
    if (!t.isEmpty() && t != QStringLiteral("0"))
        return;
    // Indexed by box number less one, so box 2 takes the second text, about the year. The order
    // must follow boxes 1 to 5.
    static const char* const braki[] = {" nie wpisano identyfikatora podatkowego.", " nie wpisano roku.",
                                        " nie wpisano nazwiska.", " nie wpisano imienia.",
                                        " nie wpisano daty urodzenia."};
    pf.Blad0(QStringLiteral("W poz.") + r.Nr(n) + QString::fromUtf8(braki[n - 1]));
}

void panstwo(TRek& r) {
    TPolaFormulPITZG_5& pf = r.pf;
    if (!r.Wpisano(6)) {
        if (r.Pelne())
            pf.Blad1(QStringLiteral("W poz.") + r.Nr(6) + QStringLiteral(" nie wpisano nazwy państwa uzyskania dochodu."));
        return;
    }
    // The name is compared trimmed and in capitals. Two everyday names are replaced by the form
    // used here, Poland gets its own message ahead of the general lookup, and a recognised name is
    // written back only if tidying changed it: " francja " becomes "FRANCJA".
    const QString nazwa = r.T(6).trimmed().toUpper();
    if (nazwa == QStringLiteral("ANGLIA"))
        pf.SetTekst(6, QStringLiteral("WIELKA BRYTANIA"));
    else if (nazwa == QStringLiteral("HOLANDIA"))
        pf.SetTekst(6, QStringLiteral("NIDERLANDY (HOLANDIA)"));
    else if (nazwa == QStringLiteral("POLSKA"))
        pf.Blad1(QStringLiteral("W PIT/ZG wykazuje się dochody uzyskane poza Polską. Proszę wpisać nazwę właściwego "
                                "państwa uzyskania dochodu."));
    else if (!IsCountryName(nazwa))
        pf.Blad1(QStringLiteral("Program nie potrafi rozpoznać nazwy państwa. Proszę wybrać nazwę państwa z dołączonego "
                                "spisu!"));
    else if (nazwa != r.T(6))
        pf.SetTekst(6, nazwa);
}

// Boxes 8 and 9: revenue less employee costs, the flat-rate kinds within
// their yearly limits.
void praca(TRek& r, int pole) {
    TPolaFormulPITZG_5& pf = r.pf;
    // Both boxes share one layout: base + 0 to 3 are the flat-rate kinds, base + 4 the named
    // tickets and base + 5 the costs without a limit. Box 9 also has revenue of its own in 209, to
    // which the 50% costs of 309 belong.
    const int przychod = pole == 8 ? 108 : 109;
    const int baza = pole == 8 ? 430 : 440;
    const std::initializer_list<int> podpola8 = {108, 430, 431, 432, 433, 434, 435, 308};
    const std::initializer_list<int> podpola9 = {109, 440, 441, 442, 443, 444, 445, 209, 309};
    if (!pf.CzyPodpola_(pole, r.zm, pole == 8 ? podpola8 : podpola9))
        return;
    static const char* const opisy[] = {"z jednego stosunku pracy", "z wielu stosunków pracy",
                                        "z jednego stosunku pracy z dojazdem", "z wielu stosunków pracy z dojazdem"};
    int ile = 0;
    // The limit starts at -1 to mean that no flat-rate kind was entered. Tickets alone therefore
    // stay uncapped, while a limit of exactly 0 means the year has no limits defined and leads to
    // the message further down.
    Currency koszty, limit = Currency::fromZl(-1), ryczaltowe;
    QString opisLimitu;
    const int rok = rokPodatkowy(pf);
    for (int i = 0; i < 5; ++i) {
        const Currency k = r.K(baza + i);
        koszty += k;
        if (i < 4)
            ryczaltowe += k;
        if (!Dodatnia(k))
            continue;
        ++ile;
        if (i < 4) {
            const Currency l = EmployeeCostLimit(i + 1, rok);
            // The highest limit among the kinds entered wins and caps their sum. With the limits
            // quoted in the captions, 1000 in 430 and 1500 in 431 give costs of 2500, cut to
            // 2002.05 rather than to 1335.
            if (l > limit) {
                limit = l;
                opisLimitu = QString::fromUtf8(opisy[i]);
            }
        }
    }
    const Currency bilety = r.K(baza + 4);
    if (ile > 1 && Dodatnia(ryczaltowe) && Dodatnia(bilety))
        pf.Blad1(QStringLiteral("Nie można jednocześnie zastosować kosztów biletów imiennych i kosztów zryczałtowanych!"));
    if (Dodatnia(limit) && Przekracza(koszty, limit)) {
        koszty = limit;
        pf.Info0(QStringLiteral("W poz.") + r.Nr(pole) +
                 QStringLiteral(" kwotę kosztów uzyskania przychodu ograniczono do przysługującego ") +
                 QStringLiteral("limitu kosztów ") + opisLimitu + QStringLiteral(" w wysokości ") +
                 pf.KwotaNaTekst(limit) + QStringLiteral(" zł."));
    } else if (limit.isZero()) {
        pf.Blad1(QStringLiteral("Brak definicji limitów kosztów ze stosunku pracy na rok ") + QString::number(rok) + u'!');
    }
    // Added after the cap on purpose, as these costs have no limit. With revenue 50000 in 108,
    // 1400 in 430 cut to 1335 and 200 in 435, the income is 48465.
    koszty += r.K(baza + 5);
    Currency dochod = r.K(przychod) - koszty;
    if (pole == 8 && r.Wpisano(308)) {
        ++ile;
        dochod -= r.K(308);
    }
    // Revenue under 50% costs and those costs enter together, after the ordinary ones, so a
    // surplus of one can still offset the other before the floor at zero.
    if (pole == 9 && (r.Wpisano(209) || r.Wpisano(309))) {
        ++ile;
        dochod += r.K(209) - r.K(309);
    }
    if (!Dodatnia(dochod))
        dochod = Currency();
    if (Dodatnia(bilety))
        ++ile;
    if (Dodatnia(r.K(baza + 5)))
        ++ile;
    // Here ile matters only as zero or not. Revenue with no cost entry leaves it at 0, and the
    // income then goes through SetWynikKwotaNZ.
    r.Wynik(ile > 0, dochod);
}

// Box 15: activity performed personally, the flat-rate costs of art. 13
// pkt 5, 7 and 9 within the limits of 2014.
void dzialalnoscOsobista(TRek& r) {
    TPolaFormulPITZG_5& pf = r.pf;
    pf.SetNieDajBleduNiezgodnosci(true);
    static const char* const punkty[] = {"5", "7", "9"};
    Currency koszty = r.K(465);
    for (int i = 0; i < 3; ++i) {
        // The sub-boxes run in pairs, one legal relation and then several: 459 and 460 for pkt 5,
        // 461 and 462 for pkt 7, 463 and 464 for pkt 9. Filling both of a pair brings a message,
        // yet both amounts are still deducted.
        const int jeden = 459 + 2 * i, wiele = jeden + 1;
        if (Dodatnia(r.K(jeden)) && Dodatnia(r.K(wiele)))
            pf.Blad1(QStringLiteral("Wypełniono poz.") + r.Nr(jeden) + QStringLiteral(" i ") + r.Nr(wiele) +
                     QStringLiteral(". Można wypełnić tylko jedną z tych pozycji dotyczących kosztów uzyskania ") +
                     QStringLiteral("przychodów - art.13 pkt ") + QLatin1String(punkty[i]) + QStringLiteral(" ustawy."));
        for (int p : {jeden, wiele}) {
            // Each sub-box is capped on its own, with employee cost kind 1 for one relation and
            // kind 2 for several. The year is fixed at 2014 here, while boxes 8 and 9 use the year
            // of the return. Costs in 465 have no cap.
            const Currency limit = EmployeeCostLimit(p == jeden ? 1 : 2, 2014);
            Currency k = r.K(p);
            if (Przekracza(k, limit)) {
                k = limit;
                pf.Info0(QStringLiteral("W poz.") + r.Nr(p) +
                         QStringLiteral(" kwotę kosztów uzyskania przychodu ograniczono do przysługującego ") +
                         QStringLiteral("limitu kosztów w wysokości ") + pf.KwotaNaTekst(limit) + QStringLiteral(" zł."));
            }
            koszty += k;
        }
    }
    Currency dochod = r.K(115) - koszty;
    if (!Dodatnia(dochod))
        dochod = Currency();
    Zerowa(koszty) ? pf.SetWynikKwotaNZ(dochod) : pf.SetWynikKwota(dochod);
}

// Only warns and changes no amount. It runs for 421, which the calculation order places after 308,
// 309 and 420, so all four amounts are ready. For example, 30000 in 308 and 15000 in 421 make
// 45000, over the limit, and the message covers both groups.
void limit50(TRek& r) {
    TPolaFormulPITZG_5& pf = r.pf;
    const Currency a = r.K(308) + r.K(309);
    const Currency b = r.K(420) + r.K(421);
    if (!Przekracza(a + b, kLimit50))
        return;
    const QString poczatek = QStringLiteral("Przekroczono limit ") + pf.KwotaNaTekst(kLimit50) +
                             QStringLiteral(" zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                                            "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt ");
    const QString koniec = QStringLiteral("jeśli są to koszty uzyskania przychodów faktycznie poniesione.");
    if (Dodatnia(a) && Dodatnia(b)) {
        pf.Blad0(poczatek + QStringLiteral("1-3 ustawy - wpisane kwoty mogą pozostać w poz. 8, 9, 20 i 21 w tych "
                                           "podpolach, ") +
                 koniec);
    } else if (Dodatnia(a) || Zerowa(b)) {
        const bool p9 = Dodatnia(r.K(309));
        pf.Blad0(poczatek + QStringLiteral("3 ustawy - wpisana kwota może pozostać ") +
                 (p9 ? QStringLiteral("w poz.9 w tym podpolu, ") : QStringLiteral("w poz.8 w tym podpolu, ")) + koniec);
        // The routine runs on behalf of 421, so the message has to be pointed at the box that
        // holds the amount; 309 goes before 308 when both are filled.
        pf.SetNumerPolaOstBledu(p9 ? 309 : 308);
    } else {
        const bool p421 = Dodatnia(r.K(421));
        pf.Blad0(poczatek + QStringLiteral("1-3 ustawy - wpisana kwota może pozostać ") +
                 (p421 ? QStringLiteral("w poz.21d, ") : QStringLiteral("w poz.20a, ")) + koniec);
        pf.SetNumerPolaOstBledu(p421 ? 421 : 420);
    }
}

// Relies on the numbering rule that revenue is the box number plus 100 and costs plus 200: box 12
// with 900 in 112 and 350 in 212 gives 550. Only an entered revenue counts as an entry; costs
// alone do not.
void zPodpol(TRek& r, int pole) {
    TPolaFormulPITZG_5& pf = r.pf;
    if (!pf.CzyPodpola_(pole, r.zm, {pole + 100, pole + 200}))
        return;
    r.Wynik(r.Wpisano(pole + 100), NieUjemna(r.K(pole + 100) - r.K(pole + 200)));
}

// The caller passes in dlaInnego whether the annex hangs on a return other than the part's own.
// One non-empty box of the part, even with 0, is enough for the message.
void czescDlaZeznania(TRek& r, bool dlaInnego, std::initializer_list<int> pola, const char* czesc, const char* zeznanie) {
    if (!dlaInnego || !r.WpisanoJedno(pola))
        return;
    r.pf.Blad0(QStringLiteral("Jeśli podatnik wypełnia część ") + QLatin1String(czesc) +
               QStringLiteral(" na PIT/ZG, załącznik PIT/ZG dołącza do zeznania ") + QLatin1String(zeznanie) + u'.');
}

void dochody(TRek& r) {
    TPolaFormulPITZG_5& pf = r.pf;
    const int n = r.nr;
    switch (n) {
    case 8:
    case 9: praca(r, n); break;
    case 12:
    case 18:
    case 29:
    case 31: zPodpol(r, n); break;
    case 15: dzialalnoscOsobista(r); break;
    case 21:
        // Both pairs are joined before NieUjemna, so a loss on one reduces the other: 100 - 300 +
        // 1000 - 500 gives 300.
        if (pf.CzyPodpola_(21, r.zm, {121, 221, 321, 421}))
            r.Wynik(r.WpisanoJedno({121, 221, 321, 421}), NieUjemna(r.K(121) - r.K(221) + r.K(321) - r.K(421)));
        break;
    case 24:
        // Only other sources carry costs, so NieUjemna wraps that pair alone and surplus costs
        // never reduce the pensions: 1000 in 245, 200 in 273 and 500 in 224 give 1000.
        if (pf.CzyPodpola_(24, r.zm, {245, 246, 273, 224}))
            r.Wynik(r.WpisanoJedno({245, 246, 273, 224}), r.K(245) + r.K(246) + NieUjemna(r.K(273) - r.K(224)));
        break;
    case 33:
        if (pf.CzyPodpola_(33, r.zm, {133, 233, 333}))
            r.Wynik(r.Wpisano(133), NieUjemna(r.K(133) - r.K(233) + r.K(333)));
        // A year of 0 means that none could be read, and it must not count as a year before 2009.
        if (r.WpisanoJedno({133, 233, 333, 34}) && rokPodatkowy(pf) != 0 && rokPodatkowy(pf) <= 2008)
            pf.Blad1(QStringLiteral("Części C.4. nie wypełnia się! PIT-39 składa się do uzyskanych dochodów lub "
                                    "poniesionych strat od dnia 1 stycznia 2009 r.."));
        break;
    case 10:
    case 13:
    case 16:
    case 19:
    case 22:
    case 25:
        // Each of these boxes holds the tax on the income in the box just before it, as 10 does
        // for 9. The reminder needs positive income and a PIT-36, and a typed 0 satisfies it.
        if (r.Pelne() && pf.czyAliasy && pf.jestP36 && !r.Wpisano(n) && Dodatnia(r.K(n - 1)))
            pf.Blad1(QStringLiteral("W poz.") + r.Nr(n) + QStringLiteral(" nie wpisano kwoty podatku zapłaconego za "
                                                                        "granicą. ") +
                     QStringLiteral("Jeśli podatek nie był zapłacony za granicą, należy wpisać 0."));
        break;
    case 26:
        // The totals add every third box: 26 from 8 to 23, 27 from 9 to 24 and 28 from 10 to 25.
        // The calculation order runs 2 to 34 upwards, so the sources are finished before their
        // totals.
        r.Wynik(r.WpisanoJedno({8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}),
                r.K(8) + r.K(11) + r.K(14) + r.K(17) + r.K(20) + r.K(23));
        break;
    case 27:
        r.Wynik(r.WpisanoJedno({26, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22, 24, 25}),
                r.K(9) + r.K(12) + r.K(15) + r.K(18) + r.K(21) + r.K(24));
        break;
    case 28:
        r.Wynik(r.WpisanoJedno({26, 27, 10, 13, 16, 19, 22, 25}),
                r.K(10) + r.K(13) + r.K(16) + r.K(19) + r.K(22) + r.K(25));
        czescDlaZeznania(r, pf.czyAliasy && (pf.jestP36L || pf.jestP38 || pf.jestP39), {26, 27, 28}, "C.1.", "PIT-36");
        break;
    case 30:
        czescDlaZeznania(r, pf.czyAliasy && (pf.jestP36 || pf.jestP38 || pf.jestP39), {29, 30}, "C.2.", "PIT-36L");
        break;
    case 32:
        czescDlaZeznania(r, pf.czyAliasy && (pf.jestP36 || pf.jestP36L || pf.jestP39), {31, 32}, "C.3.", "PIT-38");
        break;
    case 34: {
        int ile = 0, ostatnie = 0;
        // One row per part, C.1 to C.4. Revenue and costs are added together so that a part
        // showing a loss still counts as filled. The 0 of C.1 is never used as a box number: with
        // two or more parts filled, the last one is a later row.
        const struct { Currency suma; int pole; } czesci[] = {{r.K(26) + r.K(27) + r.K(28), 0},
                                                               {r.K(129) + r.K(229) + r.K(30), 30},
                                                               {r.K(131) + r.K(231) + r.K(32), 32},
                                                               {r.K(133) + r.K(233) + r.K(33), 33}};
        for (const auto& c : czesci)
            if (Dodatnia(c.suma)) {
                ++ile;
                ostatnie = c.pole;
            }
        if (ile > 1) {
            pf.Blad1(QStringLiteral("Można wypełnić tylko jedną z części: C.1., C.2., C.3. lub C.4. Do zeznań PIT-36, "
                                    "PIT-36L, PIT-38, PIT-39 załącza się odrębne załączniki PIT/ZG."));
            pf.SetNumerPolaOstBledu(ostatnie);
        }
        if (pf.czyAliasy && (pf.jestP36 || pf.jestP36L || pf.jestP38) && Dodatnia(r.K(33) + r.K(34)))
            pf.Blad0(QStringLiteral("Jeśli podatnik wypełnia część C.4. na PIT/ZG, załącznik PIT/ZG dołącza do zeznania "
                                    "PIT-39."));
        break;
    }
    case 224:
        // Costs in 224 belong to the revenue in 273. If that is zero and a pension is entered, the
        // costs can only have been meant for the pension.
        if (!r.K(224).isZero() && r.K(273).isZero() && !(r.K(245) + r.K(246)).isZero())
            pf.Blad1(QStringLiteral("Koszty uzyskania przychodu nie przysługują od emerytury - renty z zagranicy."));
        break;
    case 308:
    case 309: {
        // 435 also takes authors' costs, as its caption says, so it must not be filled along with
        // 308; 445 and 309 are checked the same way.
        const int inne = n == 308 ? 435 : 445;
        const int pole = n - 300;
        if (Dodatnia(r.K(n)) && Dodatnia(r.K(inne)))
            pf.Blad0(QStringLiteral("Należy wypełnić tylko jedną kwotę kosztów uzyskania przychodów z tytułu praw "
                                    "autorskich w ramach stosunku pracy, tj. jedno z podpól w poz.") +
                     r.Nr(pole) + QStringLiteral(" a nie dwa podpola w poz.") + r.Nr(pole) +
                     QStringLiteral(" na koszty z praw autorskich."));
        break;
    }
    case 421: limit50(r); break;
    default: break;
    }
}

} // namespace

void ObliczeniaPITZG_5(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    // The cast fails for a null pointer as well as for another form's object, and the call then
    // does nothing. A module registered with the wrong class would therefore calculate nothing
    // without any message.
    auto* pf = dynamic_cast<TPolaFormulPITZG_5*>(PolaFormul);
    if (!pf)
        return;
    pf->nrPolaZmienianego_ = NrPolaZmienianego;
    auto rek = std::make_unique<TRek>(TRek{*pf, NrPola, NrPolaZmienianego});
    TRek& r = *rek;
    // The identifier is checked only when it is filled in and the annex found its own number among
    // the aliases. The wording of the message depends on whose annex it is, and 101 and 102 are
    // the marks that go with box 1.
    if (NrPola == 1 && !pf->GetTekst(1).isEmpty() && pf->nrPITZG > 0)
        CheckTaxIdFieldWithMarks(pf, 1, 0, pf->jestPITZGm ? QStringLiteral("małżonka") : QStringLiteral("podatnika"),
                                 false, 101, 102);
    pf->SetOrgValue(true);
    identyfikacja(r);
    if (NrPola == 6)
        panstwo(r);
    dochody(r);
}

} // namespace orv

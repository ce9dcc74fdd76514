// PIT-37 section C: employment costs within the yearly limits, costs of
// activity performed personally, income and loss per source and the sums.
#include "returns/pit37/pit37_20rules.h"

#include "returns/kit/costrules.h"


namespace orv::pit37 {

namespace {

// Calculates income, loss and yearly totals for both persons with one set of formulas, the
// spouse's boxes being the taxpayer's plus 31. Every income and loss box takes a difference cut
// off at zero, so one source never shows both: revenue 1000 and costs 1300 give income 0 and loss
// 300. ObliczKosztyPIT37 deals with the cost boxes and their sub-boxes, ObliczDochodyPIT37 with
// the boxes derived from them.
Currency roznica(Currency a, Currency b) { return NieUjemna(a - b); }

// The 50% costs of art. 22 ust. 9 pkt 1-3 above the yearly limit.
void limitKosztow50(TRek& r, int o) {
    const Currency k43 = r.K(43 + o);
    const Currency k58 = r.K(58 + o);
    // The two boxes share one limit: 30000 and 20000 are each below 42764, but their sum of 50000
    // is reported.
    if (!Przekracza(k43 + k58, LimitKosztow50()))
        return;
    const QString poczatek = QStringLiteral("Przekroczono limit ") + r.Kw(LimitKosztow50()) +
                             QStringLiteral(" zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                                            "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt ");
    const QString koniec = QStringLiteral(", jeśli są to koszty uzyskania przychodów faktycznie poniesione.");
    // The branches pick the wording and the box to point at. NaPole follows Blad0 because it sets
    // the box number of the last error, which would otherwise be the loss box under calculation.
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
    // r.nr already contains the offset, so o is not added: 61 is 59 less 60, and 92 is 90 less 91.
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
    // Losses are not set off here: income 500 in box 39 and a loss of 300 in box 50 still give
    // 500.
    case 66: r.pf.SetWynikKwotaNZ(r.K(39 + o) + r.K(45 + o) + r.K(49 + o) + r.K(54 + o) + r.K(61 + o)); break;
    case 67: r.pf.SetWynikKwotaNZ(r.K(41 + o) + r.K(46 + o) + r.K(51 + o) + r.K(56 + o) + r.K(63 + o)); break;
    default: break;
    }
}

} // namespace

void ObliczKosztyPIT37(TRek& r) {
    // Box 443 is sub-box 38f, and 443 + 31 = 474 is its counterpart 69f, so one offset serves both
    // persons.
    for (int o : {0, kMalzonek})
        if (r.nr == 43 + o && Dodatnia(r.K(43 + o)) && Dodatnia(r.K(443 + o)))
            r.Blad1(QStringLiteral("Należy wypełnić tylko jedną kwotę kosztów uzyskania przychodów z tytułu praw "
                                   "autorskich w ramach stosunku pracy, tj. podpole w poz.") +
                    r.Nr(38 + o) + QStringLiteral(" lub poz.") + r.Nr(43 + o) + u'.');
    EmployeeCostsBox(r.pf, r.nr, r.zm, 38, 438);
    EmployeeCostsBox(r.pf, r.nr, r.zm, 69, 469);
    PersonalActivityCostsBox(r.pf, r.nr, r.zm, 48, 448);
    PersonalActivityCostsBox(r.pf, r.nr, r.zm, 79, 479);
}

void ObliczDochodyPIT37(TRek& r) {
    // Boxes 68 and 69 fall between the ranges because they are the spouse's 37 and 38, which are
    // inputs to these formulas.
    if (r.nr >= 39 && r.nr <= 67)
        dochodyOsoby(r, 0);
    else if (r.nr >= 70 && r.nr <= 98)
        dochodyOsoby(r, kMalzonek);
}

} // namespace orv::pit37

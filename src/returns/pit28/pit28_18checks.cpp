// PIT-28 checks that only report: parts K and L against the exemption of
// box 108, the 1% section, and the full check before printing or sending.
#include "returns/pit28/pit28_18rules.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/rules/identifiers.h"

namespace orv::pit28 {

namespace {

QString nieWypelniono(TRek& r, int n) { return QStringLiteral("Nie wypełniono poz.") + r.Nr(n) + u'.'; }
QString zadnegoKwadratu(TRek& r, int n) { return QStringLiteral("Nie zaznaczono żadnego z kwadratów w poz.") + r.Nr(n) + u'.'; }
bool polska(TRek& r) { return r.T(10).trimmed().toUpper() == QStringLiteral("POLSKA"); }

// Rounds each box to whole zloty before adding, so two boxes of 0.40 count as 0, not 1. The totals
// are used only in comparisons and are never written to a box.
Currency dolicz(TRek& r, std::initializer_list<int> pola) {
    Currency s;
    for (int n : pola)
        s += r.K(n).rounded(Round::HalfAwayFromZero, 0);
    return s;
}

Currency abs(Currency c) { return c < Currency() ? -c : c; }

const QString kZwolnienie = QStringLiteral(". Zwolnienie z art.21 ust.6-13 ustawy przysługuje podatnikowi rozpoczynającemu "
                                           "pozarol. dział. gospodarczą.");

// Checks one personal, exemption or advance-payment box for completeness. It only reports and
// changes no amounts, and it runs only in the full check started by SprawdzFormularz.
void pelneDane(TRek& r) {
    const int n = r.nr;
    TPITFormulCalc& pf = r.pf;
    const bool pusty = pf.GetPuste(uint16_t(n));
    switch (n) {
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 15:
    case 17:
        if (pusty)
            r.Blad0(nieWypelniono(r, n));
        break;
    case 6:
        if (!r.Tak(6, {1, 2}))
            r.Blad0(zadnegoKwadratu(r, 6));
        break;
    // These address boxes are required only when box 10 names Poland; a foreign address may leave
    // them empty.
    case 11:
    case 12:
    case 13:
        if (pusty && polska(r))
            r.Blad0(nieWypelniono(r, n));
        break;
    case 18:
        // The empty case is tested first, so a missing post code gives one message and not a
        // second one about its format.
        if (pusty)
            r.Blad0(nieWypelniono(r, 18));
        else if (polska(r) && !IsValidPostCode(r.T(18)))
            r.Blad0(QStringLiteral("W poz.") + r.Nr(18) + QStringLiteral(" wpisano niepoprawny kod pocztowy."));
        break;
    case 106:
        // Boxes 106 and 107 belong together: the year without the amount, or the amount without
        // the year, is reported at the box that is missing. Choices 1 and 2 of box 108 are left
        // out because there either entry is itself a contradiction, reported under box 108.
        if (pusty && Dodatnia(r.K(107)) && !r.Tak(108, {1, 2}))
            r.Blad0(QStringLiteral("Nie podano roku objętego zwolnieniem w poz.") + r.Nr(106) +
                    QStringLiteral(" pomimo podania kwoty ") + QStringLiteral("należnego ryczałtu w poz.") + r.Nr(107) +
                    u'.');
        break;
    case 107:
        // An amount within the tolerance counts as not given, whatever its sign.
        if (abs(r.K(107)) < kAmountTolerance && !pf.GetPuste(106) && !r.Tak(108, {1, 2}))
            r.Blad0(QStringLiteral("Nie podano kwoty należnego ryczałtu w poz.") + r.Nr(107) +
                    QStringLiteral(" pomimo podania roku objętego ") + QStringLiteral("zwolnieniem w poz.") + r.Nr(106) +
                    u'.');
        break;
    case 108: {
        const Currency zwolnione = dolicz(r, {336, 337, 338, 339, 340, 341});
        if (r.Tak(108, {1, 2}) && Dodatnia(r.K(107)))
            r.Blad0(QStringLiteral("Podano kwotę 20% należnego ryczałtu w poz.") + r.Nr(107) +
                    QStringLiteral(" i jednocześnie zaznaczono kwadrat ") + QStringLiteral("nr 1 lub 2 w poz.") +
                    r.Nr(108) + kZwolnienie);
        // Asks for a zero box 107, so a return with both the amount and the year gets only the
        // message above and not two for the same contradiction.
        if (r.Tak(108, {1, 2}) && r.K(107).isZero() && !pf.GetPuste(106))
            r.Blad0(QStringLiteral("Podano rok zwolnienia w poz.") + r.Nr(106) +
                    QStringLiteral(" i jednocześnie zaznaczono kwadrat ") + QStringLiteral("nr 1 lub 2 w poz.") +
                    r.Nr(108) + kZwolnienie);
        if (!r.Tak(108, {1, 2, 3}))
            r.Blad1(zadnegoKwadratu(r, 108));
        if (r.Tak(108, {3}) && Dodatnia(zwolnione))
            r.Blad0(QStringLiteral("Wpisano kwotę przychodu zwolnionego w części C i zaznaczono kwadrat nr 3 w poz.") +
                    r.Nr(108) + u'.');
        // With choice 2 and no exempt revenue, doZaplaty sets boxes 110 and 111 to zero; this
        // message tells the user which entry is needed to get a result.
        if (r.Tak(108, {2}) && zwolnione < kAmountTolerance)
            r.Blad1(QStringLiteral("Zaznaczono kwadrat 2 w poz.") + r.Nr(108) +
                    QStringLiteral(". Aby program mógł wyliczyć kwotę ryczałtu do ") +
                    QStringLiteral("zapłaty/nadpłaty należy wpisać kwotę przychodu zwolnionego we właściwe podpole w "
                                   "części C."));
        break;
    }
    case 109:
        // Box 123 holds the total of the advances, but it does not reach box 109 by itself. The
        // amount is typed in or moved there by CzySumaMiesPIT28.
        if (r.Tak(108, {2, 3}) && pusty && Dodatnia(r.K(123)))
            r.Blad1(QStringLiteral("Nie wpisano kwoty w poz.") + r.Nr(109) + u'.');
        break;
    case 122:
        // The whole run of boxes 112 to 122 is tested once, at its last box, so a missing set of
        // advances gives one error. That error is attached to box 112, where the entries begin.
        if (pf.SumaTx({112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122}).trimmed().isEmpty()) {
            if (r.Tak(108, {3})) {
                r.Blad1(QStringLiteral("W części L.1. nie wpisano kwot zaliczek."));
                pf.SetNumerPolaOstBledu(112);
            } else if (r.Tak(108, {2})) {
                r.Blad1(QStringLiteral("W części L.1. nie wpisano kwot zaliczek od części niezwolnionej."));
                pf.SetNumerPolaOstBledu(112);
            }
        }
        break;
    case 124:
        if (r.T(124).trimmed().isEmpty()) {
            if (r.Tak(108, {3}))
                r.Blad1(QStringLiteral("W poz.") + r.Nr(124) + QStringLiteral(" nie wpisano kwoty zaliczki."));
            else if (r.Tak(108, {2}))
                r.Blad1(QStringLiteral("W poz.") + r.Nr(124) +
                        QStringLiteral(" nie wpisano kwoty zaliczki od części niezwolnionej."));
        }
        break;
    default: break;
    }
}

// Compares the annex counts in boxes 130 to 134 with the amounts that need those annexes, and
// checks the choices in boxes 135 and 136 with the spouse's details that go with them.
void pelneZalaczniki(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const int n = r.nr;
    switch (n) {
    case 130:
        if (pf.GetNumer(130) == 0 && Dodatnia(r.K(65) + r.K(101)))
            r.Blad0(QStringLiteral("Nie podano liczby załączników PIT/O w poz.") + r.Nr(130) +
                    QStringLiteral(", pomimo podania kwoty odliczenia w poz.") + r.Nr(65) + QStringLiteral(" i/lub ") +
                    r.Nr(101) + u'.');
        // The reverse case: annexes are counted but no deduction is entered. It is skipped when
        // PIT/O is attached in the program.
        if (pf.GetNumer(130) >= 1 && !pf.jestpo && pf.GetPuste(65) && pf.GetPuste(101))
            r.Blad0(QStringLiteral("Nie wpisano kwot odliczeń, chociaż w poz.") + r.Nr(130) +
                    QStringLiteral(" wpisano ilość załączników PIT/O."));
        break;
    case 131: {
        const int ile = pf.GetNumer(131);
        // A choice in box 135 excuses the missing count, since the deductions may then rest on a
        // PIT/D that is not counted in this return.
        if (ile == 0 && Dodatnia(r.K(67) + r.K(69) + r.K(102)) && !r.Tak(135, {1, 2}))
            r.Blad0(QStringLiteral("Nie podano liczby załączników PIT/D w poz.") + r.Nr(131) +
                    QStringLiteral(" lub nie zaznaczono kwadratu w poz.") + r.Nr(135) +
                    QStringLiteral(", pomimo podania kwoty odliczenia w poz.") + r.Nr(67) + QStringLiteral(", ") +
                    r.Nr(69) + QStringLiteral(" lub ") + r.Nr(102) + u'.');
        if (ile >= 2)
            r.Blad0(QStringLiteral("Liczba załączników PIT/D w poz.") + r.Nr(131) + QStringLiteral(" jest większa niż 1."));
        if (ile == 1 && !pf.jestpd && pf.GetPuste(67) && pf.GetPuste(69) && pf.GetPuste(102))
            r.Blad0(QStringLiteral("Nie wpisano kwot odliczeń, chociaż w poz.") + r.Nr(131) +
                    QStringLiteral(" wpisano ilość załączników PIT/D."));
        break;
    }
    case 132: {
        const int ile = pf.GetNumer(132);
        if (ile > 1)
            r.Blad0(QStringLiteral("Liczba załączników PIT-2K w poz.") + r.Nr(132) + QStringLiteral(" jest większa niż 1."));
        // PIT-2K goes with PIT/D, so counting one without the other is reported.
        if (ile > 0 && pf.GetNumer(131) == 0)
            r.Blad0(QStringLiteral("Podano liczbę załączników PIT-2K (poz.") + r.Nr(132) + QStringLiteral("),") +
                    QStringLiteral(" pomimo nie podania liczby załączników PIT/D (poz.") + r.Nr(131) +
                    QStringLiteral(")."));
        // Only a hint, not an error: PIT-2K is needed just the first time the interest deduction
        // is used, and the program cannot tell that from the boxes.
        if (ile == 0 && Dodatnia(r.K(67)) && !r.Tak(135, {1, 2}))
            r.Info0(QStringLiteral("Jeśli odliczenie wydatków na spłatę odsetek od kredytu wystąpiło pierwszy raz, to do "
                                   "zeznania należy dołączyć informację PIT-2K i w poz.") +
                    r.Nr(132) +
                    QStringLiteral(" wpisać 1. Informację PIT-2K składa się do tego samego") +
                    QStringLiteral(" zeznania co PIT/D."));
        break;
    }
    case 133:
        // The sub-boxes listed are additions to revenue, which need no PIT-28/A. The annex is
        // missed only when boxes 26 and 35 hold more than that: with additions of 200 and revenue
        // of 5000 the message appears, with 200 and 200 it does not.
        if (pf.GetNumer(133) == 0 &&
            dolicz(r, {520, 521, 522, 523, 524, 525, 534}) < abs(r.K(26) + r.K(35)))
            r.Blad0(QStringLiteral("Nie podano liczby załączników PIT-28/A w poz.") + r.Nr(133) + u'.');
        // Revenue set by the tax authority may come from either annex, so this is reported only
        // when both counts are zero.
        if (pf.GetNumer(133) == 0 && pf.GetNumer(134) == 0 &&
            dolicz(r, {543, 544, 545, 546, 547, 548}) < abs(r.K(49)))
            r.Blad0(QStringLiteral("Nie podano liczby załączników PIT-28/A ani PIT-28/B pomimo podania przychodów "
                                   "określonych przez organ podatkowy."));
        break;
    case 134:
        if (pf.GetNumer(134) == 0 && dolicz(r, {527, 528, 529, 530, 531, 532}) < abs(r.K(33)))
            r.Blad0(QStringLiteral("Nie podano liczby załączników PIT-28/B w poz.") + r.Nr(134) + u'.');
        break;
    case 135:
        // Box 135 is meant for a PIT/D that is not attached here, so a choice there conflicts with
        // a count above zero in box 131. The tests for boxes 135 and 136 also require the two
        // choices to be made together.
        if (pf.GetNumer(131) > 0 && r.Tak(135, {1, 2}))
            r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat w poz.") + r.Nr(135) + QStringLiteral(" skoro w poz.") +
                    r.Nr(131) + QStringLiteral(" jest \"1\"."));
        if (pf.GetNumer(131) == 0 && r.Tak(136, {1, 2, 3}) && !r.Tak(135, {1, 2}))
            r.Blad0(QStringLiteral("Nie zaznaczono żadnego przełącznika w poz.") + r.Nr(135) +
                    QStringLiteral(", pomimo zaznaczenia przełącznika w poz.") + r.Nr(136) + u'.');
        break;
    case 136:
        if (r.Tak(135, {1, 2}) && !r.Tak(136, {1, 2, 3}))
            r.Blad0(QStringLiteral("Nie zaznaczono żadnego przełącznika w poz.") + r.Nr(136) +
                    QStringLiteral(", pomimo zaznaczenia przełącznika w poz.") + r.Nr(135) + u'.');
        break;
    case 137:
    case 440:
    case 441:
        // The spouse's identifier, name and office boxes follow choice 2 of box 135 both ways:
        // required with it, and reported as unnecessary without it.
        if (pf.GetPuste(uint16_t(n)) && r.Tak(135, {2}))
            r.Blad0(nieWypelniono(r, n));
        else if (!pf.GetPuste(uint16_t(n)) && !r.Tak(135, {2}))
            r.Blad0(QStringLiteral("Niepotrzebnie wypełniono poz.") + r.Nr(n) + u'.');
        break;
    default: break;
    }
}

} // namespace

// Runs after each box calculation. The organisation boxes and the conflict with choice 1 are
// checked every time; the completeness checks follow only when the full check is requested. Box
// number 0 stands for a call not tied to one box, with the changed box in r.zm.
void SprawdzFormularz(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const int n = r.nr;
    // The Tab order depends on these two choices: box 108 decides whether boxes 109 to 124 are
    // visited, and box 135 whether the spouse's boxes are. A change in either therefore needs the
    // order rebuilt.
    if (n == 0 && (r.zm == 108 || r.zm == 135))
        pf.ZmianaKolPoruszania();
    if (n == 0 || (n >= 125 && n <= 128) || n == 426 || n == 729) {
        // The same box numbers are listed in kPolaOPP in pit28_18info.cpp for formatting and
        // information; the two tables must agree.
        static const TOPPBoxes pola{/*NameBox*/ 729, /*KRSBox*/ 125, /*AmountBox*/ 126, /*TaxBox*/ 105,
                                    /*LimitBox*/ 426, /*ConsentBox*/ 128, /*PurposeBox*/ 127};
        TCalcOPPAdapter opp(pf);
        CheckOPPFields(opp, n, r.zm, pola);
    }
    // Covers the same boxes that the Tab order skips under choice 1, so an amount left from before
    // the choice was made is still found.
    if (n >= 109 && n <= 124 && Dodatnia(r.K(n)) && r.Tak(108, {1}))
        r.Blad0(QStringLiteral("Zaznaczono kwadrat nr 1 w poz.") + r.Nr(108) + QStringLiteral(" - w tym przypadku nie wypełnia") +
                QStringLiteral(" się części K i L (poz.") + r.Nr(n) + QStringLiteral(")."));
    if (!r.Pelne())
        return;
    pelneDane(r);
    pelneZalaczniki(r);
}

} // namespace orv::pit28

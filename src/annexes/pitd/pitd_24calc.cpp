// The calculation routine of PIT/D: the identification first, then one
// rule per box in the order of the form.
#include "annexes/pitd/pitd_24.h"
#include "annexes/pitd/pitd_24rules.h"

#include "formmodel/rules/idformat.h"
#include "foundation/dates/daynumber.h"
#include "foundation/text/formatsettings.h"

#include <QDate>

namespace orv {

namespace {

using pitd::kRokPodatkowy;

const QString kRok = QString::number(kRokPodatkowy);

// One relief: total, PIT-28 part, PIT-36/37 part, the spouses' shares of
// both parts and the mark that the user set the PIT-28 part.
struct Grupa {
    // P and Q split T, P1 and P2 split P, and Q1 and Q2 split Q. While the box znacznik is empty,
    // a PIT/D that goes with PIT-28 alone takes the whole total as its PIT-28 part.
    int T, P, Q, P1, P2, Q1, Q2, znacznik;
};
// In the first relief, total 10 splits into 11 and 12, then 11 into 13 and 14, and 12 into 15 and
// 16. The order of the numbers must follow the fields of Grupa, since the rows are filled by
// position.
constexpr Grupa kGrupy[] = {{10, 11, 12, 13, 14, 15, 16, 811},
                            {20, 21, 22, 23, 24, 25, 26, 821},
                            {29, 30, 31, 32, 33, 34, 35, 830}};

// One call's view of the module: nr is the box being calculated and zm the box whose change
// started the pass. It holds only a reference to the module, so it must not outlive the call.
struct R {
    TPolaFormulPITD_24& pf;
    uint16_t nr, zm;

    Currency K(int n) { return pf.GetKwota(n); }
    QString T(int n) { return pf.GetTekst(n); }
    bool Puste(int n) { return pf.GetPuste(uint16_t(n)); }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    QString Kw(Currency c) const { return pf.KwotaNaTekst(c); }
    bool Pelne() const { return pf.SprawdzanieBledow(); }
    bool MaPIT3637() const { return pf.jestP36 || pf.jestP37; }
    bool MaZeznanie() const { return pf.jestP36 || pf.jestP37 || pf.jestP28; }
    // Looks at both spouses' returns: one PIT-36 or PIT-37 on either side is enough to make this
    // false, because then the total may have to be split.
    bool TylkoPIT28() const {
        return (pf.jestP28 || pf.jestP28_2) && !pf.jestP36 && !pf.jestP37 && !pf.jestP36_2 && !pf.jestP37_2;
    }
    // Any filled identification box of the spouse counts, and so does a positive share. The
    // numbers below are P2 and Q2 of the three groups and must change together with kGrupy.
    bool DaneMalzonka() {
        if (!Puste(2) || !Puste(7) || !Puste(8) || !Puste(9))
            return true;
        for (int n : {14, 16, 24, 26, 33, 35})
            if (Dodatnia(K(n)))
                return true;
        return false;
    }
};

// The clock of the form data goes first, so that the current date can be supplied from outside;
// the system clock is the fallback.
QDate dzis(TPolaFormulPITD_24& pf) {
    const TFormulData* d = pf.FormulData();
    return (d && d->clock() ? *d->clock() : systemClock()).today();
}

// A source date of 0 means no year to take over, so box 3 keeps its value. An equal date is not
// written again.
void ustawRok(R& r, const QString& alias, int pole) {
    const double zrodlo = r.pf.GetDataCzasEx(alias, pole);
    if (zrodlo != 0 && zrodlo != r.pf.GetDataCzas(3))
        r.pf.SetWynikData(zrodlo);
}

// Runs before the rule of every box. The whole-form step (box 0) works out the flags for a joint
// return and for a return with a child, and the later boxes, the tab order and the share rules
// read them.
void identyfikacja(R& r) {
    TPolaFormulPITD_24& pf = r.pf;
    if (pf.jestP28) {
        // Reset once per pass, in the whole-form step, where a PIT-36/37
        // then sets them: a reset at every box would undo them mid-pass.
        if (r.nr == 0)
            pf.czyPitWspolny = pf.PITZDzieckiem = false;
        if (r.nr == 3)
            ustawRok(r, pf.pit28, 4);
    }
    // Comes after the PIT-28 block on purpose: with both returns in the set, the year in box 3
    // ends up as the one from PIT-36/37.
    if (r.MaPIT3637()) {
        if (r.nr == 0) {
            // A form that belongs to one spouse alone is not treated as joint, even when square 2
            // or 3 is marked in box 6 of the return.
            pf.czyPitWspolny =
                !pf.ToJestPD_1 && !pf.ToJestPD_2 && pf.TakEx(pf.pit, 6, Znaczniki({2, 3}));
            pf.PITZDzieckiem = pf.TakEx(pf.pit, 6, Znaczniki({4}));
        }
        if (r.nr == 3)
            ustawRok(r, pf.pit, 5);
        // Birth date from the identifier: box 6 from box 1, box 9 from box 2. Only an empty box is
        // filled, so a date typed by the user stays.
        if ((r.nr == 6 || r.nr == 9) && r.Puste(r.nr))
            pf.SetTekst(r.nr, PESELBirthDateText(r.T(r.nr == 6 ? 1 : 2).trimmed(), QStringLiteral("dd-mm-yyyy")));
    }
    // For a joint return or one with a child the rest is skipped: no identifier check, no default
    // year and no comparison of the names.
    if (r.MaPIT3637() && (pf.czyPitWspolny || pf.PITZDzieckiem))
        return;
    switch (r.nr) {
    case 1:
    case 2: CheckHousingIdentifiers(pf, r.nr, 6, 9); break;
    case 3:
        // The default year is offered only while the clock shows 2015 or earlier. It must precede
        // the check below, which then finds a year; from 2016 on an empty box stays empty and is
        // reported in the full check.
        if (r.Puste(3) && dzis(pf).year() <= 2015)
            pf.SetWynikData(dayNumberFromDate(QDate(kRokPodatkowy, 1, 1)));
        if (r.Pelne() && pf.Data_Rok(3) == 0)
            pf.Blad1(QStringLiteral("Brak roku w poz.") + r.Nr(3) + u'.');
        break;
    case 8:
        // Both parts of the name are joined and compared without regard to case, so spouses who
        // share just one part are not reported.
        if (!r.Puste(8) && (r.T(7) + r.T(8)).toUpper() == (r.T(4) + r.T(5)).toUpper())
            pf.Blad0(QStringLiteral("Imiona i nazwiska podatnika i małżonka są takie same. Proszę poprawić."));
        break;
    default: break;
    }
}

// Messages about missing data only, so a filled box, or a pass without the full check, leaves at
// once.
void daneOsob(R& r) {
    TPolaFormulPITD_24& pf = r.pf;
    const int n = r.nr;
    if (!r.Pelne() || !r.Puste(n))
        return;
    // The identifier is demanded only when the set holds no return of this person. Boxes 101 and
    // 102, both filled, also silence the message; 103 and 104 do the same for the spouse.
    if (n == 1 && !r.MaZeznanie() && !(!r.Puste(101) && !r.Puste(102)))
        pf.Blad0(QStringLiteral("W poz.") + r.Nr(1) + QStringLiteral(" nie wpisano identyfikatora podatkowego podatnika."));
    if (n == 2 && !r.MaZeznanie() && (pf.czyPitWspolny || (!pf.PITZDzieckiem && r.DaneMalzonka())) &&
        !(!r.Puste(103) && !r.Puste(104)))
        pf.Blad0(QStringLiteral("W poz.") + r.Nr(2) + QStringLiteral(" nie wpisano identyfikatora podatkowego małżonka."));
    if (n >= 4 && n <= 6)
        pf.Blad0(QStringLiteral("Nie wpisano danych podatnika w poz.") + r.Nr(n) + u'.');
    // One filled box of the spouse makes the others required: with box 7 filled and 9 empty, box 9
    // is reported. Positive shares of the spouse count as well, except on a return with a child.
    if (n >= 7 && n <= 9 && (pf.czyPitWspolny || !r.Puste(2) || !r.Puste(7) || !r.Puste(8) || !r.Puste(9) ||
                             (!pf.PITZDzieckiem && r.DaneMalzonka())))
        pf.Blad0(QStringLiteral("Nie wpisano danych małżonka w poz.") + r.Nr(n) + u'.');
}

// Box 10 from its sub-boxes, or the amount the user worked out (810).
void odsetki(R& r) {
    TPolaFormulPITD_24& pf = r.pf;
    // Box 610 remembers that box 10 was last worked out from the sub-boxes. Without it an amount
    // typed straight into box 10 could not be told from a calculated one.
    const bool bylZPodpol = Dodatnia(r.K(610));
    // The user's own amount wins over the sub-boxes. The memory in 610 is cleared, as box 10 no
    // longer comes from them.
    if (!r.Puste(810)) {
        if (bylZPodpol)
            pf.SetKwota(610, Currency());
        pf.SetWynikKwota(r.K(810));
        return;
    }
    const Currency a = r.K(210), b = r.K(310), c = r.K(410), d = r.K(510);
    const Currency s = c + a + b + d;
    // With the sub-boxes emptied, box 10 is cleared once if it came from them; otherwise a typed
    // amount stays untouched.
    if (!Dodatnia(s)) {
        if (bylZPodpol) {
            pf.SetWynikTekst(QString());
            pf.SetKwota(610, Currency());
        }
        return;
    }
    // The year messages don't stop the calculation. A missing year gives the limit 325 990 zł, and
    // 2001 is reported but still counted with 189 000 zł.
    const int rok = pf.Data_Rok(710);
    if (rok == 0) {
        pf.Blad1(QStringLiteral("W poz.") + r.Nr(10) + QStringLiteral(" nie wpisano roku zakończenia inwestycji."));
        pf.SetNumerPolaOstBledu(710);
    } else if (rok < 2002 || rok > kRokPodatkowy) {
        pf.Blad1(QStringLiteral("Odliczenie stosuje się, jeżeli inwestycja dotyczy budynku mieszkalnego lub lokalu "
                                "mieszkalnego, którego budowa została zakończona w latach 2002 - ") +
                 kRok + u'.');
        pf.SetNumerPolaOstBledu(710);
    } else if (pf.jestP2K && !pf.GetTekstEx(pf.pit2k, 13).isEmpty()) {
        // Reached only when the year itself is in range, so one box gets one message. A year of 0
        // from PIT-2K is not compared.
        const int rok2K = pf.GetDataCzasEx_(pf.pit2k, 13, 1);
        if (rok2K != 0 && rok2K != rok) {
            pf.Blad1(QStringLiteral("Rok zakończenia inwestycji wpisany w poz.") + r.Nr(10) +
                     QStringLiteral(" jest niezgodny z podanym w załączniku PIT-2K."));
            pf.SetNumerPolaOstBledu(710);
        }
    }
    // The sum mixes a loan, interest and expenses, so it means nothing as an amount; only its
    // being positive is used, as the mark read at the next calculation.
    pf.SetKwota(610, s);
    const Currency wynik = pitd::OdsetkiDoOdliczenia(a, b, c, d, pitd::LimitKredytu(rok));
    if (a.isZero())
        pf.WszystkieKwotyNZ = true;
    if (pf.WszystkieKwotyNZ)
        pf.SetWynikKwotaNZ(wynik);
    else
        pf.SetWynikKwota(wynik);
}

// With PIT-28 alone the whole total belongs to it, so P follows T until the mark is set. After
// that the user's split stays and is only checked against the total.
void czesc28(R& r, const Grupa& g) {
    TPolaFormulPITD_24& pf = r.pf;
    if (r.TylkoPIT28() && r.K(g.P) != r.K(g.T) && r.Puste(g.znacznik)) {
        // The program itself changes the box here, so the mismatch error is held back for this one
        // write and must be switched on again right after it.
        pf.SetNieDajBleduNiezgodnosci(true);
        pf.SetKwota(g.P, r.K(g.T));
        pf.SetNieDajBleduNiezgodnosci(false);
    }
    if (Przekracza(r.K(g.P), r.K(g.T)))
        pf.Blad1(QStringLiteral("Kwota z poz.") + r.Nr(g.P) + QStringLiteral(" jest większa od kwoty odliczeń z poz.") +
                 r.Nr(g.T) + QStringLiteral("! Należy zmniejszyć kwotę z poz.") + r.Nr(g.P) + u'.');
}

// Keeps P + Q equal to T from either side. With T 1000 and P 300, Q becomes 700; when the user
// types 900 into Q, P becomes 100 and the mark is set, so that czesc28 keeps it. A part larger
// than the total leaves 0 for the other. Q is calculated after P, so it sees the P of this pass.
void czesc3637(R& r, const Grupa& g) {
    TPolaFormulPITD_24& pf = r.pf;
    if (r.zm == g.Q) {
        pf.SetKwota(g.P, NieUjemna(r.K(g.T) - r.K(g.Q)));
        pf.SetTekst(g.znacznik, QStringLiteral("1"));
    } else {
        pf.SetKwota(g.Q, NieUjemna(r.K(g.T) - r.K(g.P)));
    }
}

// One share of a part: the other share typed or the part changed makes
// this one the rest of the part.
void udzial(R& r, const Grupa& g, int czesc, int ten, int drugi) {
    // Two empty shares mean that no split was given, and none is made up.
    const Currency suma = r.K(ten) + r.K(drugi);
    if (suma.isZero())
        return;
    // With a part of 1000, typing 600 as one share makes the other 400. If the part then grows to
    // 1200, the first share is calculated first and becomes 800, and the second stays at 400. P
    // and Q both count as a change, since editing one moves the other. Any other change leaves the
    // shares alone, and sumaUdzialow reports a difference.
    if (r.zm == drugi)
        r.pf.SetKwota(ten, NieUjemna(r.K(czesc) - r.K(drugi)));
    else if (r.zm == g.P || r.zm == g.Q)
        r.pf.SetKwota(ten, r.K(czesc) - r.K(drugi));
}

// Called from the box of the second share, when both shares are already settled for this pass. Two
// zero shares are no error here; udzialMalzonka28 decides whether they are needed.
void sumaUdzialow(R& r, int czesc, int u1, int u2) {
    const Currency suma = r.K(u1) + r.K(u2);
    if (suma.isZero())
        return;
    const Currency c = r.K(czesc);
    const QString poczatek = QStringLiteral("Suma kwot w poz.") + r.Nr(u1) + QStringLiteral(" i ") + r.Nr(u2);
    if (Przekracza(suma, c))
        r.pf.Blad1(poczatek + QStringLiteral(" jest większa od kwoty w poz.") + r.Nr(czesc) + QStringLiteral(" o ") +
                   r.Kw(suma - c) + QStringLiteral(" zł. Kwoty należy skorygować."));
    else if (Przekracza(c, suma))
        r.pf.Blad1(poczatek + QStringLiteral(" jest mniejsza od kwoty w poz.") + r.Nr(czesc) + QStringLiteral(" o ") +
                   r.Kw(c - suma) + QStringLiteral(" zł. Kwoty należy skorygować."));
}

QString samotnie(R& r) {
    return QStringLiteral(", mimo że rozliczenie jest osoby samotnie wychowującej dzieci ") +
           QStringLiteral("(zaznaczony kwadrat 4 w poz.") + r.Nr(6) + QStringLiteral(" na zeznaniu).");
}

// The share is adjusted before the sum is checked, otherwise a difference about to be evened out
// would be reported.
void udzialMalzonka28(R& r, const Grupa& g) {
    TPolaFormulPITD_24& pf = r.pf;
    udzial(r, g, g.P, g.P2, g.P1);
    sumaUdzialow(r, g.P, g.P1, g.P2);
    if (pf.PITZDzieckiem && Dodatnia(r.K(g.P2)))
        pf.Blad1(QStringLiteral("Wypełniono poz.") + r.Nr(g.P2) + samotnie(r));
    // The split is needed on a joint return, or without an own PIT-36/37 when the spouse's box 7
    // is filled, and only if there is a PIT-28 part to divide.
    if ((pf.czyPitWspolny || (!r.MaPIT3637() && !r.Puste(7))) && (r.K(g.P1) + r.K(g.P2)).isZero() &&
        Dodatnia(r.K(g.P))) {
        pf.Blad1(QStringLiteral("W poz.") + r.Nr(g.P1) + QStringLiteral(" i ") + r.Nr(g.P2) +
                 QStringLiteral(" nie wpisano kwot odliczenia z poz.") + r.Nr(g.P) +
                 QStringLiteral(" przypadających na podatnika i małżonka!"));
        // The rule runs at the second share, but the user should start with the first, so the
        // error points there.
        pf.SetNumerPolaOstBledu(g.P1);
    }
}

// Shares of the PIT-36/37 part belong only to separate returns.
void udzialyOsobnychZeznan(R& r, int n) {
    TPolaFormulPITD_24& pf = r.pf;
    if (!Dodatnia(r.K(n)))
        return;
    if (pf.czyPitWspolny)
        pf.Blad1(QStringLiteral("Wypełniono poz.") + r.Nr(n) +
                 QStringLiteral(", mimo że rozliczenie jest wspólne z małżonkiem ") +
                 QStringLiteral("(zaznaczony kwadrat 2 lub 3 w poz.") + r.Nr(6) + QStringLiteral(" na zeznaniu)."));
    else if (pf.PITZDzieckiem)
        pf.Blad1(QStringLiteral("Wypełniono poz.") + r.Nr(n) + samotnie(r));
}

// True means the box was a part or a share and its rule has run. Totals are not matched: box 10
// has its own routine, while 20 and 29 fall through to podpola.
bool grupy(R& r) {
    for (const Grupa& g : kGrupy) {
        const int n = r.nr;
        if (n == g.P)
            czesc28(r, g);
        else if (n == g.Q)
            czesc3637(r, g);
        else if (n == g.P1)
            udzial(r, g, g.P, g.P1, g.P2);
        else if (n == g.P2)
            udzialMalzonka28(r, g);
        else if (n == g.Q1 || n == g.Q2) {
            udzial(r, g, g.Q, n, n == g.Q1 ? g.Q2 : g.Q1);
            if (n == g.Q2)
                sumaUdzialow(r, g.Q, g.Q1, g.Q2);
            udzialyOsobnychZeznan(r, n);
        } else
            continue;
        return true;
    }
    return false;
}

void wydatkiMieszkaniowe(R& r) {
    TPolaFormulPITD_24& pf = r.pf;
    // With all three sub-boxes empty, an amount typed into box 18 stays.
    if (r.Puste(218) && r.Puste(318) && r.Puste(418))
        return;
    // The test of the changed box lets a cleared 418 bring box 18 down to zero; by amount alone
    // the old result would remain.
    if (Dodatnia(r.K(418)) || r.zm == 418)
        pf.SetWynikKwota(pitd::WydatkiDoLimitu(r.K(218), r.K(318), r.K(418)));
    else if (Dodatnia(r.K(18)))
        pf.Blad0(QStringLiteral("Kwota w poz.") + r.Nr(18) +
                 QStringLiteral(" zostanie obliczona przez program po wypełnieniu poz.") + r.Nr(418) + u'.');
}

void kasaMieszkaniowa(R& r) {
    TPolaFormulPITD_24& pf = r.pf;
    // Payments in 347 drive box 27. Without them a typed amount stays, and the message appears
    // only when another sub-box shows that the user has begun to fill them in.
    if (Dodatnia(r.K(347)))
        pf.SetWynikKwota(pitd::OdliczenieKasaMieszkaniowa(r.K(247), r.K(347), r.K(447)));
    else if (Dodatnia(r.K(27)) && Dodatnia(r.K(247) + r.K(447) + r.K(347)))
        pf.Blad0(QStringLiteral("Kwota w poz.") + r.Nr(27) +
                 QStringLiteral(" zostanie obliczona przez program po wypełnieniu poz.") + r.Nr(347) + u'.');
}

void podpola(R& r) {
    TPolaFormulPITD_24& pf = r.pf;
    switch (r.nr) {
    case 17:
        if (!r.K(18).isZero() && r.Puste(17))
            pf.Blad0(QStringLiteral("Nie wpisano rodzaju wydatków poniesionych w ") + kRok + QStringLiteral(" r. w poz.") +
                     r.Nr(17) + QStringLiteral(" pomimo wpisania kwoty wydatków."));
        break;
    case 18: wydatkiMieszkaniowe(r); break;
    case 20: pf.SetWynikKwotaNZ(r.K(18) + r.K(19)); break;
    case 27: kasaMieszkaniowa(r); break;
    case 29: pf.SetWynikKwotaNZ(r.K(27) + r.K(28)); break;
    case 318:
        if (r.K(318) - r.K(218) >= kAmountTolerance)
            pf.Blad1(QStringLiteral("Kwota odliczeń z poz.") + r.Nr(318) + QStringLiteral(" przekracza limit ") +
                     r.Kw(r.K(218)) + QStringLiteral(" zł wykazany w poz.") + r.Nr(218) + u'.');
        break;
    case 410:
        // Needs both amounts; a missing 510 is left to the rule of that box below, so the user
        // gets one message and not two.
        if (!r.K(410).isZero() && !r.K(510).isZero() && r.K(410) > r.K(510))
            pf.Blad0(QStringLiteral("Kwota przeznaczona na wydatki niepodlegające odliczeniu sfinansowana częścią "
                                    "kredytu (pożyczki) w poz.") +
                     r.Nr(410) +
                     QStringLiteral(" jest większa od łącznej kwoty wydatków poniesionych w związku z inwestycją w ") +
                     QStringLiteral("poz.") + r.Nr(510) + u'.');
        break;
    case 418:
        if (r.K(18).isZero() && r.K(418).isZero() && !r.Puste(17))
            pf.Blad0(QStringLiteral("Nie wpisano wydatków mieszkaniowych poniesionych w 2014 r. w poz.") + r.Nr(418) +
                     QStringLiteral(" pomimo wpisania rodzaju wydatków."));
        else if (!r.K(418).isZero() && r.K(218).isZero())
            pf.Blad0(QStringLiteral("Wpisano kwotę wydatków poniesionych w 2014 r. pomimo niepodania limitu "
                                    "przysługującego w latach 1992-2014 w poz.") +
                     r.Nr(218) + u'.');
        break;
    case 447:
        // The interest in 447 is a part of the expenses in 418, so it can't be larger than they
        // are.
        if (r.K(447) - r.K(418) >= kAmountTolerance)
            pf.Blad1(QStringLiteral("Kwota odsetek spłaconych w 2014 r. z poz.") + r.Nr(447) +
                     QStringLiteral(" jest większa od wydatków ") + QStringLiteral("poniesionych w ") + kRok +
                     QStringLiteral(" r. wykazanych w poz.") + r.Nr(418) + QStringLiteral(" o ") +
                     r.Kw(r.K(447) - r.K(418)) + QStringLiteral(" zł."));
        break;
    case 510:
        if (r.K(510).isZero() && !r.K(410).isZero())
            pf.Blad0(QStringLiteral("Podano kwotę wydatków niepodlegających odliczeniu sfinansowaną częścią kredytu "
                                    "(pożyczki) w poz.") +
                     r.Nr(410) + QStringLiteral(". ") + QStringLiteral("Aby program mógł poprawnie obliczyć kwotę ") +
                     QStringLiteral("odsetek od kredytu (pożyczki) przypadającą do odliczenia w ") + kRok +
                     QStringLiteral(" r., należy podać łączną kwotę wydatków w poz.") + r.Nr(510) + u'.');
        break;
    default: break;
    }
}

} // namespace

// Box 0 stands for the whole form and comes first in a pass. Boxes 1 to 9 get only identification
// rules, box 10 its interest rule, and the rest go to the groups and then to the single rules.
void ObliczeniaPITD_24(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = ModuleCalc<TPolaFormulPITD_24>(PolaFormul);
    if (!pf)
        return;
    R r{*pf, NrPola, NrPolaZmienianego};
    identyfikacja(r);
    if (NrPola == 0) {
        // What kolejnoscPoruszania is built from (see the info answer).
        pf->ZmianaKolPoruszania(((pf->jestP36 || pf->jestP37) && pf->czyPitWspolny ? 1 : 0) |
                                (pf->PITZDzieckiem ? 2 : 0));
        // The mark is set in the whole-form step, before box P is calculated, so czesc28 already
        // sees it and doesn't overwrite the amount just typed.
        for (const Grupa& g : kGrupy)
            if (NrPolaZmienianego == g.P)
                pf->SetTekst(g.znacznik, QStringLiteral("1"));
        return;
    }
    if (NrPola <= 9) {
        daneOsob(r);
        return;
    }
    if (NrPola == 10) {
        odsetki(r);
        return;
    }
    if (!grupy(r))
        podpola(r);
}

} // namespace orv

// The calculation routine of PIT-28: revenue by rate from the sub-boxes
// and the annexes, deductions shared between the rates by their shares,
// the lump sum by rate, the health contribution within the lump sum, and
// the amount to pay or overpaid.
#include "returns/pit28/pit28_18rules.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "foundation/dates/daynumber.h"

#include <QDate>

namespace orv {

namespace pit28 {

namespace {

// Rounds to whole zloty with halves going away from zero, so 100.50 becomes 101; gr below does the
// same to the grosz.
Currency zl(Currency c) { return c.rounded(Round::HalfAwayFromZero, 0); }
Currency gr(Currency c) { return c.rounded(Round::HalfAwayFromZero, -2); }
// The product is worked out in long double and converted to Currency once, at the end, so the
// share is not cut to money precision before it is applied. 1000 at 25 percent gives 250.
Currency procentZ(Currency kwota, long double procent) {
    return Currency::fromLongDouble(kwota.toLongDouble() * procent / 100.0L);
}

Currency przychody(TRek& r) { return r.K(42) + r.K(49); }

// The deduction of column i from the revenue set by the tax authority.
Currency odliczenieOrganu(TRek& r, int i) {
    // The deduction total of box 72 is rounded to whole zloty before the share from boxes 56 to 61
    // is applied. With 1000.40 in box 72 and a share of 25 the result is 250; if the column's
    // revenue is only 200, the return below gives 200.
    const Currency v = procentZ(zl(r.K(72)), r.pf.GetProcent(56 + i));
    return Przekracza(v, r.K(43 + i)) ? r.K(43 + i) : v;
}

// Goes negative when box 62 exceeds the rounded revenue; skladka turns such a limit into zero.
Currency limitSkladek(TRek& r) { return zl(przychody(r)) - r.K(62); }

// Takes the entered contribution from the sub-box numbered 100 higher (163 for 63, 199 for 99) and
// writes it, cut to the limit, as the result of the current box. The entered amount stays in the
// sub-box. With 500 entered and a limit of 300, the result is 300 and the correction message is
// shown.
void skladka(TRek& r, int pole, Currency limit, const QString& korekta) {
    const int podpole = pole + 100;
    Currency s = r.K(podpole);
    if (Przekracza(s, limit)) {
        // A zero contribution still exceeds a negative limit; it then stays zero and no correction
        // is announced.
        if (Dodatnia(s))
            r.Info0(korekta);
        s = NieUjemna(limit);
    }
    // An empty sub-box and an entered zero both give zero but go through different setters, so the
    // two cases must stay apart.
    if (r.pf.GetPuste(uint16_t(podpole)))
        r.pf.SetWynikKwotaNZ(Currency());
    else
        r.pf.SetWynikKwota(s);
}

// Lump sum on the revenue set by the tax authority, worked out column by column and added up for
// box 94. Each column's base is its revenue less odliczenieOrganu, the same base that box 86 adds
// up, so a change to the rounding here has to be made there too.
Currency ryczaltOrganu(TRek& r) {
    Currency suma;
    for (int i = 0; i < 6; ++i) {
        const Currency przychod = r.K(43 + i);
        const Currency podstawa = zl(NieUjemna(przychod - odliczenieOrganu(r, i)));
        Currency l = gr(podstawa * Krotnosc(i));
        // The cap is a fixed fraction of the column's full revenue, before deductions, while the
        // tax above is taken on the reduced base.
        const Currency cap = przychod * Currency::fromRaw(7500);
        if (l > cap)
            l = cap;
        // The cap is not rounded when it is taken, so this second rounding matters for a capped
        // column; for an uncapped one it changes nothing.
        suma += gr(l);
    }
    return suma;
}

Currency zwolnionePrzychody(TRek& r) { return r.pf.Suma({336, 337, 338, 339, 340, 341}); }

// Works out box 205, the part of the lump sum that falls on exempt revenue. It first adds up the
// tax on the exempt share of each column, then scales that to the final lump sum of box 105 if
// credits or additions have moved it away from box 95. Boxes 80 to 105 must therefore be
// calculated before it.
void ryczaltZwolniony(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    pf.SetNieDajBleduNiezgodnosci(true);
    if (!Dodatnia(zwolnionePrzychody(r))) {
        pf.SetWynikKwotaNZ(Currency());
        return;
    }
    Currency q;
    for (int i = 0; i < 6; ++i) {
        // The exempt revenue becomes a share of the column's whole revenue: 300 exempt out of 1200
        // in box 36 gives 0.25, and a quarter of box 80 is then taxed at the column's rate. A
        // column with no exempt revenue adds nothing.
        Currency udzial = r.K(336 + i);
        if (Dodatnia(udzial) && Dodatnia(r.K(36 + i)))
            udzial = udzial / r.K(36 + i);
        const Currency e = zl(NieUjemna(r.K(80 + i) * udzial));
        q += gr(e * Stawka(i));
    }
    if (!Dodatnia(q)) {
        pf.SetWynikKwota(Currency());
        return;
    }
    // The zero test keeps the division from failing when there is no lump sum at all. The ratio is
    // rounded to two places, so 100 out of 300 becomes 0.33.
    const Currency w = r.K(95).isZero() ? Currency() : gr(q / r.K(95));
    // Boxes 96, 97, 99, 101 and 103 are what separates box 95 from box 105. If all of them are
    // below the small threshold, the two boxes agree and q is used directly, which avoids the
    // rounded ratio: with q of 100 and a lump sum of 300, scaling would give 99.
    const bool zmiany = !(r.K(96) < Currency::fromRaw(10)) || !(r.K(99) < Currency::fromRaw(10)) ||
                        !(r.K(101) < Currency::fromRaw(10)) || !(r.K(103) < Currency::fromRaw(10)) ||
                        !(r.K(97) < Currency::fromRaw(10));
    pf.SetWynikKwota(zmiany ? r.K(105) * w : q);
}

// Serves both box 110 (to pay) and box 111 (overpaid) from the same amount due, compared with the
// amount in box 109. The choice in box 108 decides what is due; without choice 3, or choice 2
// backed by exempt revenue, both boxes get zero.
void doZaplaty(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    pf.SetNieDajBleduNiezgodnosci(true);
    const bool do110 = r.nr == 110;
    Currency nalezny;
    if (r.Tak(108, {2}) && Dodatnia(zwolnionePrzychody(r)))
        nalezny = r.K(105) - r.K(205);
    else if (r.Tak(108, {3}))
        nalezny = r.K(105) + r.K(107);
    else {
        pf.SetWynikKwotaNZ(Currency());
        return;
    }
    // The two boxes take opposite differences and both are floored at zero, so at most one is
    // positive. With 1200 due and 1000 in box 109, box 110 gets 200 and box 111 gets 0.
    pf.SetWynikKwota(NieUjemna(do110 ? nalezny - r.K(109) : r.K(109) - nalezny));
}

// The contact boxes of older editions are emptied only here, once their
// text is in box 129: emptied on their own first, they would be lost.
void kontakt(TRek& r) {
    QStringList czesci;
    if (!r.T(401).isEmpty())
        czesci << QStringLiteral("tel.: ") + r.T(401);
    if (!r.T(402).isEmpty())
        czesci << QStringLiteral("fax: ") + r.T(402);
    if (!r.T(403).isEmpty())
        czesci << QStringLiteral("e-mail: ") + r.T(403);
    // Once the three old boxes have been emptied, later calculations end here and leave the text
    // of box 129 alone.
    if (czesci.isEmpty())
        return;
    r.pf.SetWynikTekst(czesci.join(QStringLiteral(", ")));
    for (int n = 401; n <= 403; ++n)
        r.pf.SetTekst(n, QString());
}

double pierwszyStycznia2014() { return dayNumberFromDate(QDate(2014, 1, 1)); }

// Keeps the period date in box 4 in step with the annexes. An empty box gets 1 January 2014; a
// filled one is replaced when an annex carries a different date. Empty annex dates and dates equal
// to box 4 are ignored, and if several annexes differ, the last one read wins.
void rok(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const double biezacy = pf.GetDataCzas(4);
    if (biezacy != 0) {
        double inny = 0;
        // Annex copies are numbered from 1, and the alias of each copy is built from its number.
        for (int i = 1; i <= pf.ilep28a; ++i) {
            const double d = pf.GetDataCzasEx(InsertAliasNumber(pf.pit28A, i), 2);
            if (d != 0 && d != biezacy)
                inny = d;
        }
        for (int i = 1; i <= pf.ilep28b; ++i) {
            const double d = pf.GetDataCzasEx(InsertAliasNumber(pf.pit28B, i), 2);
            if (d != 0 && d != biezacy)
                inny = d;
        }
        // PIT/O is consulted only when no PIT-28/A or PIT-28/B copy gave a different date, so
        // those two take precedence.
        if (inny == 0 && pf.jestpo) {
            const double d = pf.GetDataCzasEx(pf.pito, 3);
            if (d != 0 && d != biezacy)
                inny = d;
        }
        if (inny != 0)
            pf.SetWynikData(inny);
    } else {
        pf.SetWynikData(pierwszyStycznia2014());
    }
    // The year test runs in both cases above, and a year of zero is passed over. The expected year
    // is written out here, in the message and in pierwszyStycznia2014, so the three have to change
    // together.
    const int rokPola = pf.Data_Rok(4);
    if (rokPola != 0 && rokPola != 2014)
        r.Blad1(QStringLiteral("W poz.") + r.Nr(4) +
                QStringLiteral(" wpisano nieprawidłowy rok. Formularz służy do rozliczenia ") +
                QStringLiteral("2014") + QStringLiteral(" roku."));
}

Currency suma3(TRek& r, int a, int b, int c) { return r.K(a) + r.K(b) + r.K(c); }

} // namespace

// Calculates one box per call. Boxes that repeat for the six rates are handled first, by number
// ranges with fixed offsets, and return at once; the rest go through the switch. A check for a box
// in one of those ranges must sit inside its branch, because the tests after the switch are not
// reached for it.
void ObliczPole(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const int n = r.nr;
    // Box 20 is 220 + 320 + 520, and so on across the six rates. Boxes 26 and 33 are row totals
    // and are left to the switch.
    if ((n >= 20 && n <= 25) || (n >= 27 && n <= 32)) {
        pf.SetWynikKwotaNZ(suma3(r, n + 200, n + 300, n + 500));
        return;
    }
    if (n >= 36 && n <= 41) {
        pf.SetWynikKwotaNZ(r.K(n + 200) + r.K(n + 300));
        return;
    }
    if (n >= 43 && n <= 48) {
        pf.SetWynikKwotaNZ(r.K(n + 200) + r.K(n + 500));
        return;
    }
    // Percentage share of each rate in the total revenue: 50 to 55 for boxes 36 to 41, and 56 to
    // 61 for the revenue set by the authority in boxes 43 to 48. Zero revenue gives a zero share
    // and skips the division.
    if ((n >= 50 && n <= 55) || (n >= 56 && n <= 61)) {
        const Currency razem = przychody(r);
        if (Zerowa(razem)) {
            pf.SetWynikProcent(0);
            return;
        }
        // Box 50 reads box 36 and box 56 reads box 43; the offsets differ because the total in box
        // 42 lies between the two source rows. With 3000 in box 36 and a total of 12000, box 50 is
        // 25.
        const int zrodlo = n <= 55 ? n - 14 : n - 13;
        pf.SetWynikProcentNZ(r.K(zrodlo).toLongDouble() / zl(razem).toLongDouble() * 100.0L);
        return;
    }
    if (n >= 73 && n <= 78) {
        // Box 73 takes the share from box 50 and may not exceed the revenue in box 36. This cap is
        // what keeps the subtraction for boxes 80 to 85 from going below zero.
        Currency v = procentZ(zl(r.K(72)), pf.GetProcent(n - 23));
        if (Przekracza(v, r.K(n - 37))) {
            v = r.K(n - 37);
            r.Info0(QStringLiteral("Skorygowano wysokość kwoty w poz.") + r.Nr(n) +
                    QStringLiteral(" do wysokości kwoty z poz.") + r.Nr(n - 37) + u'.');
        }
        pf.SetWynikKwota(v);
        return;
    }
    if (n >= 80 && n <= 85) {
        pf.SetWynikKwota(r.K(n - 44) - r.K(n - 7));
        return;
    }
    if (n >= 88 && n <= 93) {
        pf.SetWynikKwota(r.K(n - 8) * Stawka(n - 88));
        return;
    }
    // Exempt revenue per rate: box 336 is 320 + 327, the exempt sub-boxes of the two revenue rows.
    if (n >= 336 && n <= 341) {
        pf.SetWynikKwota(r.K(n - 16) + r.K(n - 9));
        return;
    }
    switch (n) {
    case 1:
        CheckTaxIdFieldWithMarks(&pf, 1, 9, pf.ToJestPIT28 ? QStringLiteral("podatnika") : QStringLiteral("małżonka"),
                                 true, 201, 202);
        break;
    case 4: rok(r); break;
    case 9:
        // The birth date is derived from the PESEL only while box 9 is empty, so a typed date is
        // kept, and nothing is written when no date can be derived.
        if (pf.GetPuste(9)) {
            const QString d = PESELBirthDateText(r.T(1).trimmed(), QStringLiteral("dd-mm-yyyy"));
            if (!d.isEmpty())
                pf.SetTekst(9, d);
        }
        break;
    case 18:
        if (!pf.GetPuste(18) && r.T(10).trimmed().toUpper() == QStringLiteral("POLSKA") &&
            !IsValidPostCode(r.T(18)))
            r.Blad0(QStringLiteral("Niepoprawny kod pocztowy w poz.") + r.Nr(18) + u'.');
        break;
    case 26: pf.SetWynikKwotaNZ(pf.Suma({20, 21, 22, 23, 24, 25})); break;
    case 33:
        pf.SetWynikKwotaNZ(pf.Suma({27, 28, 29, 30, 31, 32}));
        if (pf.jestp28b && Dodatnia(r.K(33)) && TaxIdKind(r.T(1)) == 3) {
            r.Blad1(QStringLiteral("Ponieważ ") +
                    (pf.ToJestPIT28 ? QStringLiteral("podatnik") : QStringLiteral("małżonek")) +
                    QStringLiteral(" uzyskał przychody z działalności gospodarczej (jest załączony formularz "
                                   "PIT-28/B) to w poz.") +
                    r.Nr(1) + QStringLiteral(" należy wpisać identyfikator podatkowy NIP."));
            // The problem shows up while box 33 is calculated, but the identifier to correct is in
            // box 1, so the error is attached there.
            pf.SetNumerPolaOstBledu(1);
        }
        break;
    case 34: pf.SetWynikKwotaNZ(r.K(234) + r.K(534)); break;
    case 35: pf.SetWynikKwotaNZ(r.K(34)); break;
    case 236:
    case 237:
    case 239:
    // For box 236 this reads 220 + 520 + 227 + 527: the non-exempt revenue and the additions from
    // both revenue rows. The exempt part goes to box 336 instead, and box 36 joins the two.
    case 240: pf.SetWynikKwota(r.K(n - 16) + r.K(n + 284) + r.K(n - 9) + r.K(n + 291)); break;
    // The third rate, 8.5%, also takes box 34, which has no exempt sub-box and so enters here
    // whole.
    case 238: pf.SetWynikKwota(r.K(222) + r.K(522) + r.K(229) + r.K(529) + r.K(34)); break;
    case 241: pf.SetWynikKwota(r.K(225) + r.K(525) + r.K(232) + r.K(532)); break;
    case 42: pf.SetWynikKwotaNZ(r.K(26) + r.K(33) + r.K(35)); break;
    case 49: pf.SetWynikKwotaNZ(pf.Suma({43, 44, 45, 46, 47, 48})); break;
    case 63: {
        const Currency limit = limitSkladek(r);
        skladka(r, 63, limit,
                QStringLiteral("W poz.") + r.Nr(63) +
                    QStringLiteral(" skorygowano kwotę składek na ubezpieczenia społeczne do wysokości sumy "
                                   "przychodów pomniejszonych o kwotę z poz.") +
                    r.Nr(62) + u'.');
        // Tests the box itself after the capped result has been set, so an amount still above the
        // limit is reported together with the highest value allowed.
        if (!pf.GetPuste(63) && Przekracza(r.K(63), limit))
            r.Blad1(QStringLiteral("W poz.") + r.Nr(63) +
                    QStringLiteral(" kwota składek na ubezpieczenia społeczne jest większa od wysokości sumy "
                                   "przychodów pomniejszonych o kwotę z poz.") +
                    r.Nr(62) + QStringLiteral(".˙") + QStringLiteral("Należy zmniejszyć składkę do kwoty ") +
                    r.Kw(limit) + QStringLiteral(" zł!"));
        break;
    }
    case 64:
        if (r.K(64) > Currency() && Przekracza(r.K(64), r.K(63)))
            r.Blad1(QStringLiteral("Zagraniczne składki społeczne podatnika z poz.") + r.Nr(64) +
                    QStringLiteral(" przekraczają składki z poz.") + r.Nr(63) + QStringLiteral(" o ") +
                    r.Kw(r.K(64) - r.K(63)) +
                    QStringLiteral(" zł! Należy skorygować kwotę zagranicznych składek społecznych podatnika."));
        break;
    case 66: {
        const Currency odliczenia = r.K(62) + r.K(63) + r.K(65);
        pf.SetWynikKwota(NieUjemna(przychody(r) - odliczenia));
        // The floor at zero above would hide excessive deductions, so they are reported
        // separately.
        if (Przekracza(odliczenia, przychody(r)))
            r.Blad0(QStringLiteral("Suma odliczeń od przychodów jest większa od sumy kwot z poz.") + r.Nr(42) +
                    QStringLiteral(" i ") + r.Nr(49) + u'.');
        break;
    }
    case 68: pf.SetWynikKwotaNZ(NieUjemna(r.K(66) - r.K(67))); break;
    case 70:
    case 71: {
        if (r.K(69).isZero())
            pf.WszystkieKwotyNZ = true;
        // Box 70 takes the smaller of boxes 68 and 69, with a small tolerance, and box 71 is what
        // remains. With 500 in box 69 and 300 in box 68, box 70 is 300 and box 71 is 200. Box 71
        // reads box 70, so 70 has to be calculated first.
        const Currency odliczone = r.K(69) - r.K(68) >= -kAmountTolerance ? r.K(68) : r.K(69);
        pf.SetWynikKwota(n == 70 ? odliczone : r.K(69) - r.K(70));
        break;
    }
    case 72: pf.SetWynikKwota(r.K(62) + r.K(63) + r.K(65) + r.K(67) + r.K(70)); break;
    case 79: {
        Currency suma;
        for (int i = 0; i < 6; ++i)
            suma += odliczenieOrganu(r, i);
        pf.SetWynikKwota(suma);
        break;
    }
    // Each column is rounded to whole zloty before it is added: bases of 100.50 and 200.50 give
    // 302, not 301. This keeps the total equal to the bases taxed in ryczaltOrganu.
    case 86: {
        Currency suma;
        for (int i = 0; i < 6; ++i)
            suma += zl(NieUjemna(r.K(43 + i) - odliczenieOrganu(r, i)));
        pf.SetWynikKwota(suma);
        break;
    }
    case 87: pf.SetWynikKwota(pf.Suma({80, 81, 82, 83, 84, 85, 86})); break;
    case 94: pf.SetWynikKwota(ryczaltOrganu(r)); break;
    case 95: pf.SetWynikKwota(pf.Suma({88, 89, 90, 91, 92, 93, 94})); break;
    case 97:
        if (Przekracza(r.K(97), r.K(95) + r.K(96)))
            r.Blad0(QStringLiteral("Kwota w poz.") + r.Nr(97) + QStringLiteral(" przekracza sumę kwot z poz.") +
                    r.Nr(95) + QStringLiteral(" i ") + r.Nr(96) + u'.');
        break;
    case 98: pf.SetWynikKwota(NieUjemna(r.K(95) + r.K(96) - r.K(97))); break;
    case 99:
        skladka(r, 99, r.K(98),
                QStringLiteral("W poz.") + r.Nr(99) +
                    QStringLiteral(" skorygowano kwotę składek na ubezpieczenie zdrowotne podatnika do ") +
                    QStringLiteral("wysokości podatku z poz.") + r.Nr(98) + QStringLiteral("."));
        if (!pf.GetPuste(99) && Przekracza(r.K(99), r.K(98)))
            r.Blad1(QStringLiteral("Kwota składek z poz.") + r.Nr(99) +
                    QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(98) +
                    QStringLiteral(". Należy zmniejszyć składkę do kwoty ") + r.Kw(r.K(98)) + QStringLiteral(" zł!"));
        break;
    case 100:
        if (r.K(100) > Currency() && Przekracza(r.K(100), r.K(99)))
            r.Blad1(QStringLiteral("Zagraniczna składka zdrowotna podatnika z poz.") + r.Nr(100) +
                    QStringLiteral(" przekracza składkę z poz.") + r.Nr(99) + QStringLiteral(" o ") +
                    r.Kw(r.K(100) - r.K(99)) +
                    QStringLiteral(" zł! Należy skorygować kwotę zagranicznej składki na") +
                    QStringLiteral(" ubezpieczenie zdrowotne podatnika."));
        break;
    case 103:
    case 104: {
        if (r.K(102).isZero())
            pf.WszystkieKwotyNZ = true;
        // What is left of the lump sum after boxes 99 and 101. Box 103 takes the smaller of this
        // and box 102, never below zero: with 1000, 600 and 100 the rest is 300, so 400 in box 102
        // gives 300 here and leaves 100 for box 104.
        const Currency p = r.K(98) - r.K(99) - r.K(101);
        const Currency odliczone = NieUjemna(r.K(102) - p >= -kAmountTolerance ? p : r.K(102));
        pf.SetWynikKwota(n == 103 ? odliczone : r.K(102) - r.K(103));
        break;
    }
    case 105: pf.SetWynikKwota(NieUjemna(r.K(98) - (r.K(99) + r.K(101) + r.K(103)))); break;
    case 205: ryczaltZwolniony(r); break;
    case 110:
    case 111: doZaplaty(r); break;
    case 123:
        if (r.Tak(108, {2, 3})) {
            pf.SetWynikKwota(pf.Suma({112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122}));
        } else {
            // Must be read before the next line sets the result to zero, or the entered amount
            // could no longer be reported.
            const bool wpisano = Dodatnia(r.K(123));
            pf.SetWynikKwotaNZ(Currency());
            // With choice 1 the total is cleared without a message; only a missing choice is
            // reported, and the error is attached to box 108.
            if (!r.Tak(108, {1, 2, 3}) && wpisano) {
                r.Blad1(QStringLiteral("Kwota w poz.") + r.Nr(123) +
                        QStringLiteral(" nie może być obliczona ponieważ nie zaznaczono ") +
                        QStringLiteral("kwadratu w poz.") + r.Nr(108) + u'.');
                pf.SetNumerPolaOstBledu(108);
            }
        }
        break;
    case 129: kontakt(r); break;
    case 137: CheckTaxIdField(&pf, 137, 0, QStringLiteral("małżonka"), false, 1); break;
    case 139:
        if (!pf.GetPuste(139))
            r.Blad1(QStringLiteral("W poz.") + r.Nr(139) +
                    QStringLiteral(" podatnik powinien złożyć własnoręczny podpis."));
        break;
    default: break;
    }
    if (n == 101 && Przekracza(r.K(101), r.K(98) - r.K(99)))
        r.Blad0(QStringLiteral("Kwota w poz.") + r.Nr(101) + QStringLiteral(" jest większa od kwoty z poz.") +
                r.Nr(98) + QStringLiteral(" pomniejszonej o kwotę z poz.") + r.Nr(99) + u'.');
    if (n == 67 && Przekracza(r.K(67), r.K(66)))
        r.Blad0(QStringLiteral("Kwota w poz.") + r.Nr(67) + QStringLiteral(" jest większa od kwoty z poz.") +
                r.Nr(66) + u'.');
}

} // namespace pit28

using namespace pit28;

// Entry point for calculating one box. Amounts from the annexes are brought in first, then the box
// is calculated, and the checks come last so that they see the result. A calculator of another
// class, or a null pointer, is ignored.
void ObliczeniaP28_18(uint16_t NrPola, uint16_t NrPolaNadawcy, TPITFormulCalc* Calc) {
    auto* pf = dynamic_cast<TPolaFormulPIT28_18*>(Calc);
    if (!pf)
        return;
    auto rek = std::make_unique<TRek>(TRek{{*pf, NrPola, NrPolaNadawcy}});
    TRek& r = *rek;
    const int n = NrPola;
    // Box 34 and the boxes of the fifth rate column. The flag is set before the calculation so
    // that it already holds when the result is written.
    if (n == 24 || n == 31 || n == 34 || n == 40 || n == 47)
        pf->WszystkieKwotyNZ = true;
    PrzeniesZZalacznikow(r);
    ObliczPole(r);
    SprawdzFormularz(r);
    // Covers the sub-boxes of the two revenue rows, 20 to 25 and 27 to 32. Sub-boxes 234 and 534
    // are outside these ranges and stay open in a return chosen for rental income only.
    const bool podpoleDzialalnosci = (n >= 220 && n <= 232) || (n >= 320 && n <= 332) || (n >= 520 && n <= 532);
    if (pf->tylkoNajem && podpoleDzialalnosci && Dodatnia(r.K(n)))
        r.Blad1(QStringLiteral("Nie należy wypełniać poz.") + r.Nr(n) +
                QStringLiteral(", gdy PIT-28 wybrano jako zeznanie ") +
                QStringLiteral("o wysokości uzyskanego przychodu z najmu lub dzierżawy."));
}

} // namespace orv

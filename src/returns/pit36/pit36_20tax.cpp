// PIT-36 sections D.3 to K: deductions from income, amounts that raise the
// base, the tax base and the scale tax (halved base and doubled tax for
// joint filing and single parents, a rate from the foreign income exempt
// with progression), deductions within the tax, the tax due, the advances
// and the amount to pay or the overpayment (the income and tax from abroad
// out of PIT/ZG: pit36_20foreign.cpp).
#include "returns/pit36/pit36_20rules.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/taxscale.h"
#include "foundation/money/rounding.h"
#include "foundation/text/formatsettings.h"

namespace orv::pit36 {

namespace {

// The spaces at both ends matter: the text is glued between a box number and the tail of the
// sentence.
const QString kBrakKwadratu = QStringLiteral(" nie zaznaczono żadnego kwadratu ");

// Genitive word for the person in messages. Nonzero means the spouse, so callers may pass either
// the index 0/1 or the box offset kMalzonek.
QString malzonka(int o) { return o ? QStringLiteral("małżonka") : QStringLiteral("podatnika"); }

// The first bracket limit of the year's scale.
Currency pierwszyProg(int rok) {
    // The prefix includes the equals sign, so the text after it is the bare amount, parsed with a
    // dot as decimal mark. A matching line that doesn't parse is passed over; with no usable line
    // the result is zero, and the floor in oblPodatek() that rests on this limit then becomes zero
    // as well.
    const QString nazwa = QStringLiteral("doKwoty_1_%1=").arg(rok);
    for (const QString& linia : EnsureTaxManager().TaxList())
        if (linia.startsWith(nazwa)) {
            Currency v;
            if (tryStrToCurr(QStringView(linia).mid(nazwa.size()), v, u'.'))
                return v;
        }
    return {};
}

// Zero decimal places, so the result is in whole zlotys.
Currency zloteHalf(Currency c) { return RoundHalfToCurr(0, c.toLongDouble()); }

// --- section D.3 ------------------------------------------------------

// Boxes 137-140: the children's income (PIT/M box 29) and advances (30)
// summed over the person's PIT/M annexes.
void dochodyDzieci(TRek& r, int k, bool zaliczka) {
    // k is 0 for the taxpayer and 1 for the spouse. It picks the set of annexes and, added to 137
    // or 139, the box. An attached PIT/M supplies the sum, an alias without the annex gives zero,
    // and with neither this function leaves the box alone.
    const bool jest = k ? r.pf.jestpmm : r.pf.jestpm;
    const bool alias = k ? r.pf.jestAliaspmm : r.pf.jestAliaspm;
    const QString& wzor = k ? r.pf.pitmm : r.pf.pitm;
    const int pole = (zaliczka ? 139 : 137) + k;
    if (jest) {
        Currency s;
        for (int n = 1; n <= (k ? r.pf.ilepmm : r.pf.ilepm); ++n)
            s += r.KEx(InsertAliasNumber(wzor, n), zaliczka ? 30 : 29);
        // The paid advances typed in 196 stay: emptying them whenever the
        // PIT/M's advances came in (the first calculation too) lost them.
        KomunikatPITM(r, pole, k ? QStringLiteral(" małżonka") : QString(), s);
        r.pf.SetWynikKwotaNZ(s);
    } else if (alias) {
        r.pf.SetWynikKwotaNZ(Currency());
    }
}

// --- section E ---------------------------------------------------------

void stratyLatUbieglych(TRek& r, int o) {
    // o is 0 or kMalzonek here, not 0/1. The spouse's section D boxes lie kMalzonek further on,
    // while from 137 up the two persons' boxes are neighbours, hence the division.
    const int zwolnione = 141 + o / kMalzonek, straty = 143 + o / kMalzonek;
    const int dochod = 88 + o, dzieci = 137 + o / kMalzonek;
    // Both deductions are weighed together against both incomes, as each could fit alone while the
    // pair doesn't. With 800 and 400 deducted from an income of 1000 the message reports an excess
    // of 200. The amounts themselves aren't changed.
    const Currency s = r.Suma({zwolnione, straty}), d = r.Suma({dochod, dzieci});
    if (!Przekracza(s, d))
        return;
    // With no income at all there is nothing to lower the deduction to, so the message says that
    // income is lacking instead of naming an excess.
    if (!Dodatnia(d))
        r.Blad1(QStringLiteral("W poz.") + r.Nr(zwolnione) + QStringLiteral(" i ") + r.Nr(straty) +
                QStringLiteral(" wpisano odliczenia, ") + QStringLiteral("chociaż w poz.") + r.Nr(dochod) +
                (o ? QStringLiteral(" i ") : QStringLiteral(" i/lub ")) + r.Nr(dzieci) +
                QStringLiteral(" nie wystąpił dochód."));
    else
        r.Blad1(QStringLiteral("Suma odliczeń z poz.") + r.Nr(zwolnione) + QStringLiteral(" i ") + r.Nr(straty) +
                QStringLiteral(" przekracza dochód ") + malzonka(o) + QStringLiteral(" wykazany w poz.") +
                r.Nr(dochod) + QStringLiteral(" i ") + r.Nr(dzieci) + QStringLiteral(" o ") + r.Kw(s - d) +
                QStringLiteral(" zł. Należy zmniejszyć kwotę odliczenia."));
}

// Boxes 145 and 146 are results; what was typed stays in 345 and 346. The result is capped by the
// income left after 141 and 143 (142 and 144): with income 5000, deductions 4200 and contributions
// 1000 typed, box 145 gets 800 and a note tells the user.
void skladkiSpoleczne(TRek& r, int k) {
    const int o = k * kMalzonek;
    const int pole = 145 + k, podpole = 345 + k;
    Currency x = r.K(podpole);
    const Currency d = r.Suma({88 + o, 137 + k}) - r.Suma({141 + k, 143 + k});
    bool korekta = false;
    if (Dodatnia(d) && Przekracza(x, d)) {
        x = d;
        // The income left may be negative here, so the contribution drops to zero and isn't set to
        // d.
        korekta = true;
    } else if (!Dodatnia(d) && !x.isZero()) {
        x = Currency();
        korekta = true;
    }
    if (korekta)
        r.Info0(QStringLiteral("W poz.") + r.Nr(pole) + QStringLiteral(" skorygowano kwotę ubezpieczenia społecznego ") +
                malzonka(k) + QStringLiteral(" do wysokości ") + QStringLiteral("dochodu pomniejszonego o odliczenia."));
    // A blank typed box takes the other setter, so that it is told apart from a contribution that
    // was typed and then cut to zero.
    if (r.Puste(podpole))
        r.pf.SetWynikKwotaNZ(Currency());
    else
        r.pf.SetWynikKwota(x);
}

// Checks that the foreign part stays within the whole contribution, for social (147, 148) as well
// as health insurance (184, 185). The limit is the result box after its own cap, not the typed
// amount: if 1000 typed in 345 was cut to 800 in 145, then 900 in box 147 is reported as 100 too
// much. Nothing is corrected here.
void skladkiZagraniczne(TRek& r, int pole, int skladki, const QString& jakie, int k) {
    const Currency v = r.K(pole);
    if (Dodatnia(v) && Przekracza(v, r.K(skladki)))
        r.Blad1(QStringLiteral("Zagraniczne składki ") + jakie + u' ' + malzonka(k) + QStringLiteral(" z poz.") +
                r.Nr(pole) + QStringLiteral(" przekraczają składki z poz.") + r.Nr(skladki) + QStringLiteral(" o ") +
                r.Kw(v - r.K(skladki)) + QStringLiteral(" zł! Należy skorygować kwotę ") +
                QStringLiteral("zagranicznych składek ") + jakie + u' ' + malzonka(k) + u'.');
}

// Income less exempt income, losses and social contributions, floored at zero so that one person's
// excess deductions can't lower the other's income when 149 and 150 are added up later. A
// shortfall within the tolerance is floored without a note.
void dochodPoOdliczeniach(TRek& r, int k) {
    const int o = k * kMalzonek;
    const Currency v = r.Suma({88 + o, 137 + k}) - r.Suma({141 + k, 143 + k, 145 + k});
    if (v < -kAmountTolerance)
        r.Info0(QStringLiteral("W poz.") + r.Nr(149 + k) + QStringLiteral(" skorygowano sumę odliczeń z poz.") +
                r.Nr(141 + k) + QStringLiteral(", ") + r.Nr(143 + k) + QStringLiteral(" i ") + r.Nr(145 + k) +
                QStringLiteral(" do wysokości sumy dochodów z poz.") + r.Nr(88 + o) + QStringLiteral(" i ") +
                r.Nr(137 + k) + u'.');
    // With box 6 at 1 or 4 the spouse's result goes through the NZ setter, as for boxes 206 and
    // 208 in ryczalty().
    if (k == 1 && r.Tak(6, {1, 4}))
        r.pf.SetWynikKwotaNZ(NieUjemna(v));
    else
        r.pf.SetWynikKwota(NieUjemna(v));
}

// --- section F ---------------------------------------------------------

void odliczeniaOdDochodu(TRek& r, int k) {
    // The deduction has three sources, tried in this order: an attached PIT/O (its box 34 or 35),
    // an alias without the annex, which gives zero, and an amount typed by hand, which is checked
    // but not altered.
    const int pole = 151 + k, dochod = 149 + k;
    if (r.pf.jestpo && (k == 0 || r.Wspolnie())) {
        Currency x = r.KEx(r.pf.pito, 34 + k);
        // The annex amount is kept as read, because x may be cut below. The choice of setter at
        // the end rests on it: 500 in the annex against an income of zero still goes through the
        // plain setter, although the result is 0.
        const Currency o = x;
        if (!Dodatnia(x))
            KomunikatPITO(r, pole, QStringLiteral("dochodu"), x);
        // Capped at the person's own income after 149 (150), as one spouse's unused deduction
        // doesn't pass to the other here.
        if (Dodatnia(x) && Przekracza(x, r.K(dochod))) {
            r.Info0(QStringLiteral("Przeniesiono odliczenia ") + malzonka(k) + QStringLiteral(" z poz.") +
                    QString::number(34 + k) + QStringLiteral(" zał. PIT/O w wysokości dochodu z poz.") + r.Nr(dochod) +
                    u'.');
            x = r.K(dochod);
            if (r.Pelne() && k == 0 && r.K(86) < kAmountTolerance)
                r.Blad1(QStringLiteral("Nie wpisano dochodów podatnika, a w PIT/O wpisano odliczenia od dochodów."));
            else if (r.Pelne() && k == 1 && r.K(133).isZero() && r.Wspolnie())
                r.Blad0(QStringLiteral("Nie wpisano dochodów małżonka, a w PIT/O wpisano odliczenia od dochodów."));
        }
        if (!Dodatnia(o))
            r.pf.SetWynikKwotaNZ(NieUjemna(x));
        else
            r.pf.SetWynikKwota(NieUjemna(x));
        return;
    }
    if (r.pf.jestAliaspo) {
        r.pf.SetWynikKwotaNZ(Currency());
        return;
    }
    // Without joint filing the spouse's typed box isn't checked.
    if (k == 1 && !r.Wspolnie())
        return;
    const Currency v = r.K(pole);
    // A typed amount without the annex is an error even when it fits the income. The check below
    // is separate, so both messages can appear.
    if (Dodatnia(v))
        r.Blad1(QStringLiteral("Kwotę odliczeń od dochodu wpisuje się na załączniku PIT/O. Proszę dołączyć i wypełnić "
                               "PIT/O."));
    if (Przekracza(v, r.K(dochod)))
        r.Blad1(QStringLiteral("Kwota odliczeń ") + malzonka(k) + QStringLiteral(" z poz.") + r.Nr(pole) +
                QStringLiteral(" jest większa od kwoty dochodu z poz.") + r.Nr(dochod) + QStringLiteral(" o ") +
                r.Kw(v - r.K(dochod)) + QStringLiteral(" zł! Należy skorygować kwotę odliczeń ") + malzonka(k) +
                QStringLiteral(" do kwoty ") + r.Kw(NieUjemna(r.K(dochod))) + QStringLiteral(" zł."));
}

// Box 353 (437) of a joint relief: the taxpayer's share by the incomes.
Currency udzialPodatnika(Currency kwota, Currency l, Currency m) {
    // The share follows the incomes: 400 with incomes of 3000 and 1000 gives the taxpayer 300.
    // When the incomes add up to zero the proportion is undefined, so the whole starts with the
    // taxpayer.
    const Currency suma = l + m;
    Currency x = suma.isZero() ? kwota
                               : Currency::fromLongDouble(kwota.toLongDouble() * l.toLongDouble() /
                                                          suma.toLongDouble());
    if (x > l)
        x = l;
    // Comes after the cap at l and may lift x above it: what the spouse's income can't take goes
    // back to the taxpayer. For 500 with incomes 300 and 100 the share of 375 is cut to 300,
    // leaving 200 for the spouse, so x becomes 400.
    if (Przekracza(kwota - x, m))
        x = kwota - m;
    return NieUjemna(x);
}

// Splits the whole in box calosc into the taxpayer's box pod and the spouse's box mal, with l and
// m as the incomes that weigh the split. It is called for whichever box is being calculated and
// writes a result just when that box is one of the two shares.
void podzial(TRek& r, int calosc, int pod, int mal, Currency l, Currency m) {
    if (r.Wspolnie())
        r.pf.SetNieDajBleduNiezgodnosci(true);
    if (r.nr != pod && r.nr != mal)
        return;
    if (r.pf.CzyTest())
        return;
    const Currency c = r.K(calosc);
    // A typed share stays; the other share is what it leaves of the whole.
    if (r.nr == r.zm)
        return;
    // The spouse gets the remainder instead of a second proportion, so rounding can't make the
    // shares miss the whole. This reads pod, which therefore has to be up to date first.
    if (r.nr == mal) {
        r.pf.SetWynikKwotaNZ(NieUjemna(c - r.K(pod)));
        return;
    }
    // If the spouse's share is the box just changed, the taxpayer takes what it leaves: of 400
    // with 150 typed in mal, pod becomes 250. Otherwise a joint return splits by income, and any
    // other return gives the taxpayer the whole.
    Currency x;
    if (r.zm == mal)
        x = c - r.K(mal);
    else if (r.Wspolnie() && Dodatnia(c))
        x = udzialPodatnika(c, l, m);
    else
        x = c;
    r.pf.SetWynikKwotaNZ(NieUjemna(x));
}

// A PIT/D amount for this return: the spouse's own return takes the
// joint box or its own, the taxpayer's filing alone its own box, else the
// other spouse's or the joint one.
Currency zPITD(TRek& r, int wspolna, int wlasna, int malzonka) {
    // The parameter malzonka is a box number and hides the function of that name inside this body.
    const QString& d = r.pf.pitd;
    if (r.pf.ToJestP36_2)
        return r.KEx(d, r.Wspolnie() ? wspolna : malzonka);
    if (r.Tak(6, {1})) {
        Currency a = r.KEx(d, wlasna);
        // The joint box is used just when neither separate box holds an amount. With 0 in the own
        // box and 200 in the spouse's, the result is zero, so a relief taken by the other spouse
        // isn't claimed here too.
        if (Zerowa(a) && r.KEx(d, malzonka) < kAmountTolerance)
            a = r.KEx(d, wspolna);
        return a;
    }
    return r.KEx(d, wspolna);
}

// Looks at the text, not the amount, so a typed zero counts as filled in.
bool tekstPITD(TRek& r, std::initializer_list<int> boxes) {
    for (int b : boxes)
        if (!r.pf.GetTekstEx(r.pf.pitd, b).isEmpty())
            return true;
    return false;
}

// Ends in mid-sentence because the caller appends the number of the box to tick.
const QString kDolaczPITD = QStringLiteral(
    "Kwotę ulgi wpisuje się na załączniku PIT/D. Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego podatnik lub "
    "małżonek w osobnym zeznaniu. W takim przypadku należy zaznaczyć kwadrat w poz.");

// Brings the PIT/D amounts into box 153 (interest deducted from income) and box 156. Other boxes
// return at once, as ulgiMieszkaniowe() calls this for each box it is given.
void ulgiZPITD(TRek& r) {
    const int n = r.nr;
    if (n != 153 && n != 156)
        return;
    if (r.pf.jestpd) {
        if (n == 156) {
            const Currency a = zPITD(r, 22, 25, 26);
            KomunikatPITD(r, 156, QStringLiteral("odliczeń"), QString(), a);
            // When all three annex boxes are blank no result is set, so the box isn't overwritten
            // with a zero that nobody entered.
            if (tekstPITD(r, {22, 25, 26}))
                r.pf.SetWynikKwota(a);
            return;
        }
        Currency a = zPITD(r, 12, 15, 16);
        // Kept from before the cap, so that the setter chosen below depends on what the annex says
        // and not on what was left of it.
        const Currency o = a;
        KomunikatPITD(r, 153, QStringLiteral("odsetek"), QStringLiteral("dochodu"), a);
        // Box 153 is common to the couple, so its limit is what remains of both incomes together
        // after their PIT/O deductions.
        const Currency l = r.Suma({149, 150}) - r.Suma({151, 152});
        if (Przekracza(a, l)) {
            a = l;
            r.Info0(QStringLiteral("Do poz.") + r.Nr(153) +
                    QStringLiteral(" przeniesiono z zał. PIT/D kwotę odliczeń w wysokości sumy kwot z poz.") + r.Nr(149) +
                    QStringLiteral(" i ") + r.Nr(150) + QStringLiteral(" pomniejszonej o sumę kwot z poz.") + r.Nr(151) +
                    QStringLiteral(" i ") + r.Nr(152) + u'.');
        }
        if (!Dodatnia(o) && !tekstPITD(r, {12, 15, 16}))
            r.pf.SetWynikKwotaNZ(NieUjemna(a));
        else
            r.pf.SetWynikKwota(NieUjemna(a));
        return;
    }
    if (r.pf.jestAliaspd) {
        r.pf.SetWynikKwotaNZ(Currency());
        return;
    }
    // Without the annex a typed amount is accepted if box 325 has choice 1 or 2 ticked, the case
    // the message describes where PIT/D went in with another return.
    if (Dodatnia(r.K(n)) && !r.Tak(325, {1, 2}))
        r.Blad1(kDolaczPITD + r.Nr(325) + u'.');
}

// Runs for each box that reaches ObliczOdliczeniaPIT36(), so every step picks its own boxes by
// number. The chain goes 153, its shares 353 and 354, then 156, the used part 157 and the unused
// part 158; each link reads the ones before it.
void ulgiMieszkaniowe(TRek& r) {
    const int n = r.nr;
    ulgiZPITD(r);
    const Currency l = r.Suma({149, 150}) - r.Suma({151, 152});
    // Checked here just for a typed amount. With the annex attached ulgiZPITD() has already cut
    // the amount to the same limit.
    if (n == 153 && !r.pf.jestpd && !r.pf.jestAliaspd && Przekracza(r.K(153), NieUjemna(l)))
        r.Blad1(QStringLiteral("Odliczenie w poz.") + r.Nr(153) + QStringLiteral(" przekracza sumę kwot z poz.") +
                r.Nr(149) + QStringLiteral(" i ") + r.Nr(150) + QStringLiteral(" pomniejszoną o sumę kwot z poz.") +
                r.Nr(151) + QStringLiteral(" i ") + r.Nr(152) +
                QStringLiteral(". Należy skorygować wielkość odliczenia do kwoty ") + r.Kw(NieUjemna(l)) +
                QStringLiteral(" zł."));
    // The weights are the incomes still free at that point: for 153 after the PIT/O deductions,
    // for 157 also after the reductions in 154 and 155.
    podzial(r, 153, 353, 354, r.K(149) - r.K(151), r.K(150) - r.K(152));
    podzial(r, 157, 437, 438, r.K(149) - (r.K(151) + r.K(154)), r.K(150) - (r.K(152) + r.K(155)));
    if (n == 157) {
        const Currency w = r.K(156);
        // Box 157 takes as much of 156 as the remaining income allows. With 5000 in 156 and 3200
        // of income left, 157 becomes 3200 and 158 the other 1800.
        const Currency lim = NieUjemna(r.Suma({149, 150}) - r.Suma({151, 152, 153, 154, 155}));
        if (!Dodatnia(w))
            r.pf.WszystkieKwotyNZ = true;
        r.pf.SetWynikKwota(Przekracza(w, lim) ? lim : w);
    } else if (n == 158) {
        if (!Dodatnia(r.K(156)))
            r.pf.WszystkieKwotyNZ = true;
        r.pf.SetWynikKwota(r.K(156) - r.K(157));
    }
}

// --- section G ---------------------------------------------------------

void utraconeOdliczenia(TRek& r, int k) {
    // Boxes a, b and c are the parts of the total in 161 (162). The total is then spread over 163
    // to 172, odd numbers for the taxpayer and even for the spouse. Parts a and c are set against
    // boxes cien55 and cien56, part b against dsp61 and dsp62, so the two groups are kept apart
    // all the way down.
    const int o = k * kMalzonek;
    const int a = 461 + k, b = 761 + k, c = 861 + k;
    const int cien55 = k ? 1102 : 1055, cien56 = k ? 1103 : 1056;
    const int dsp61 = 61 + o, dsp62 = 62 + o, zw58 = 58 + o;
    const int n = r.nr;
    if (n == 161 + k) {
        const Currency s = r.Suma({a, b, c});
        // The change of a part counts even when the sum is now zero; otherwise clearing the last
        // part would leave the old total standing.
        if (Dodatnia(s) || r.zm == a || r.zm == b || r.zm == c)
            r.pf.SetWynikKwotaNZ(s);
        // Lost deductions exclude an amount in 159 (160) and in 454 (401). Each clash is reported,
        // and the user is led to part a, since the total is a computed box.
        for (int inny : {159 + k, k ? 401 : 454})
            if (Dodatnia(s) && Dodatnia(r.K(inny))) {
                r.Blad1(QStringLiteral("Nie można jednocześnie wpisać kwot w poz.") + r.Nr(161 + k) +
                        QStringLiteral(" oraz ") + r.Nr(inny) + u'.');
                r.NaPole(a);
            }
        return;
    }
    // The function is called for both persons on each box, and the parity test lets one of them
    // through: box 168 gives 1, so it belongs to the spouse and is handled as case 167. Any text
    // in 1161 (1162) switches the automatic spread off.
    if (n < 163 || n > 172 || (n - 163) % 2 != k || !r.Puste(1161 + k))
        return;
    const Currency dg = r.Suma({a, c}), ds = r.K(b);
    switch (n - k) {
    // The part of the lost deductions that cien56 and dsp62 don't absorb, which later raises the
    // base in box 173. With dg 1000 and cien56 300, this box gets 700, box 165 gets 300 and box
    // 169 gets 0. With cien56 1500 they get 0, 1000 and 500. If cien56 is zero, the whole of dg
    // counts unless cien55 plus zw58 is negative.
    case 163: {
        Currency x;
        if (!(r.K(cien55) + r.K(zw58) < Currency()) && r.K(cien56).isZero())
            x += dg;
        if (!(r.K(dsp61) < Currency()) && r.K(dsp62) < kAmountTolerance)
            x += ds;
        const Currency w1 = Dodatnia(r.K(cien56)) ? dg : Currency();
        if (r.K(cien56) - w1 < -kAmountTolerance)
            x += w1 - r.K(cien56);
        const Currency w2 = Dodatnia(r.K(dsp62)) ? ds : Currency();
        if (r.K(dsp62) - w2 < -kAmountTolerance)
            x += w2 - r.K(dsp62);
        r.pf.SetWynikKwotaNZ(x);
        break;
    }
    case 165: r.pf.SetWynikKwotaNZ(Dodatnia(r.K(cien56)) ? Mniejsza(dg, r.K(cien56)) : Currency()); break;
    case 167: r.pf.SetWynikKwotaNZ(Dodatnia(r.K(dsp62)) ? Mniejsza(ds, r.K(dsp62)) : Currency()); break;
    // Boxes 169 and 171 are what is left of cien56 and dsp62, so 165 and 167 have to be calculated
    // first. Without a lost deduction in the group they stay zero, even if cien56 or dsp62 holds
    // an amount.
    case 169: r.pf.SetWynikKwotaNZ(Zerowa(dg) ? Currency() : NieUjemna(r.K(cien56) - r.K(165 + k))); break;
    case 171: r.pf.SetWynikKwotaNZ(Zerowa(ds) ? Currency() : NieUjemna(r.K(dsp62) - r.K(167 + k))); break;
    default: break;
    }
}

// --- sections H to K ---------------------------------------------------

long double oblPodatek(TRek& r, Currency d173, Currency d176, Currency d174, Currency d175) {
    long double t = 0;
    const int rok = r.pf.Data_Rok(5);
    int status = 0;
    const QString brak = QStringLiteral("nie ma pewności, że podatek w poz.") + r.Nr(177) +
                         QStringLiteral(" jest poprawnie obliczony!");
    // Foreign income exempt with progression sets the rate but isn't taxed itself. With d173 80000
    // and foreign income 40000 filed jointly, x is 60000; if the scale gives 9000 on it, the rate
    // is 15%. Applied to d176 of 40000 that makes 6000, doubled to 12000.
    if (rok != 0 && d174 + d175 >= kAmountTolerance) {
        Currency x = d173 + d174;
        if (r.Laczne())
            x = (x + d175) / 2;
        else if (Dodatnia(x) && !r.JakisSposob())
            r.Blad1(QStringLiteral("Ponieważ z poz.") + r.Nr(6) + kBrakKwadratu + brak);
        if (Dodatnia(x)) {
            const long double p = TaxByScale(uint16_t(rok), x, &status);
            // The percentage is rounded before it is applied, so the tax must be built from the
            // rounded rate and not straight from p / x. The check that x is positive also guards
            // this division.
            const long double stopa = RoundHalf(-2, p / x.toLongDouble() * 100);
            t = stopa / 100 * d176.toLongDouble();
            if (r.Laczne())
                t *= 2;
        }
    } else if (rok != 0) {
        const Currency f = r.Suma({382, 429});
        t = TaxByScale(uint16_t(rok), d176, &status);
        // Applies when boxes 382 and 429 make up the whole of 86 and 133, and keeps the tax from
        // pushing the income below a fifth of the first bracket limit. With a limit of 80000 the
        // floor is 16000: a base of 17000 with tax 2000 would leave 15000, so the tax falls to
        // 1000. A base under the floor pays nothing. It must precede the doubling, since d is the
        // base per person.
        if (!f.isZero() && Zerowa(f - r.Suma({86, 133}))) {
            const long double l = pierwszyProg(rok).toLongDouble();
            const long double d = d176.toLongDouble();
            if (d - t - 0.2L * l < -0.001L)
                t = std::max(0.0L, d - 0.2L * l);
        }
        if (r.Laczne())
            t *= 2;
        else if (t > 0 && !r.JakisSposob())
            r.Blad1(QStringLiteral("Ponieważ w poz.") + r.Nr(6) + kBrakKwadratu + brak);
    }
    if (rok == 0) {
        r.Blad2(QStringLiteral("Brak roku w poz.") + r.Nr(5) + QStringLiteral(" - nie mogę obliczyć podatku!"));
        r.NaPole(5);
    } else if (status != 0) {
        // Reached when TaxByScale() set a nonzero status on either route; the tax is still
        // returned.
        r.Blad2(QStringLiteral("Pusta lub niewłaściwa skala podatkowa!"));
    }
    return t;
}

// The part of box 153 (157) that falls on the person: its split box when
// the couple files jointly, the whole box for the filer alone.
Currency czescOsoby(TRek& r, int calosc, int podzial, int k) {
    // The parameter podzial is the taxpayer's split box and hides the function podzial(); the
    // spouse's box is the next number.
    if (r.Wspolnie())
        return r.K(podzial + k);
    return k ? Currency() : r.K(calosc);
}

// Closes the sentence in both cases, because the callers go on with a new one.
QString wCzesci(TRek& r, int k) {
    if (!r.Wspolnie())
        return QStringLiteral(".");
    return k ? QStringLiteral(" (w części przypadającej na małżonka).") : QStringLiteral(" (w części przypadającej na podatnika).");
}

void podzialOdsetekDoKorekty(TRek& r) {
    r.Info0(QStringLiteral("Podział odsetek z poz.") + r.Nr(153) + QStringLiteral(" na podatnika i małżonka można skorygować w poz.") +
            r.Nr(353) + QStringLiteral(" lub ") + r.Nr(354) + u'.');
    r.NaPole(353);
}

// Box 154 (155): the additional reduction, typed, within the income left.
void obnizka(TRek& r, int k) {
    const int n = 154 + k;
    // The limit is floored so that the message can't ask for a negative amount. With income 1000,
    // PIT/O deductions 200 and an interest share of 300, up to 500 is accepted.
    const Currency l = NieUjemna(r.K(149 + k) - (r.K(151 + k) + czescOsoby(r, 153, 353, k)));
    if (!Przekracza(r.K(n), l))
        return;
    r.Blad1(QStringLiteral("Kwota obniżki z poz.") + r.Nr(n) + QStringLiteral(" jest większa od kwoty dochodu z poz.") +
            r.Nr(149 + k) + QStringLiteral(" po odliczeniu sumy kwot z poz.") + r.Nr(151 + k) + QStringLiteral(" i ") +
            r.Nr(153) + wCzesci(r, k) + QStringLiteral(" Należy pomniejszyć obniżkę do kwoty ") + r.Kw(l) +
            QStringLiteral(" zł!"));
    // In a joint return the limit depends on how the interest is split, so moving some of it to
    // the other spouse may cure the error without touching the reduction.
    if (Dodatnia(r.K(153)) && r.Wspolnie())
        podzialOdsetekDoKorekty(r);
}

// Box 159 (160): income exempt in a special economic zone, typed.
void dochodZwolnionySSE(TRek& r, int k) {
    // The checks don't stop at the first failure: exempt income here excludes both the exempt
    // income in 141 (142) and the reduction in 154 (155), and then it has to fit the income left.
    const int n = 159 + k;
    if (!Dodatnia(r.K(n)))
        return;
    if (Dodatnia(r.K(141 + k)))
        r.Blad1(QStringLiteral("Jednocześnie wpisano kwoty w poz.") + r.Nr(n) + QStringLiteral(" oraz ") + r.Nr(141 + k) +
                QStringLiteral(". Nie można jednocześnie korzystać z odliczenia dwóch różnych dochodów zwolnionych od "
                               "podatku."));
    if (Dodatnia(r.K(154 + k)))
        r.Blad1(QStringLiteral("Jednocześnie wpisano kwoty w poz.") + r.Nr(n) + QStringLiteral(" oraz ") + r.Nr(154 + k) +
                QStringLiteral(". Nie można jednocześnie korzystać z odliczenia dochodu zwolnionego i dodatkowej "
                               "obniżki."));
    // Unlike obnizka(), this also takes off the person's part of box 157. The reduction in 154
    // isn't in the sum, as having both is already an error above.
    const Currency l =
        r.K(149 + k) - (r.K(151 + k) + czescOsoby(r, 153, 353, k) + czescOsoby(r, 157, 437, k));
    if (!Przekracza(r.K(n), l))
        return;
    r.Blad1(QStringLiteral("Kwota dochodu zwolnionego od podatku z poz.") + r.Nr(n) +
            QStringLiteral(" jest większa od kwoty dochodu z poz.") + r.Nr(149 + k) +
            QStringLiteral(" po odliczeniu sumy kwot z poz.") + r.Nr(151 + k) + QStringLiteral(", ") + r.Nr(153) +
            QStringLiteral(" i ") + r.Nr(157) + wCzesci(r, k) +
            QStringLiteral(" Należy pomniejszyć kwotę dochodu zwolnionego do kwoty ") + r.Kw(l) + QStringLiteral(" zł!"));
    if (Dodatnia(r.K(157)) && r.Wspolnie()) {
        podzialOdsetekDoKorekty(r);
        r.Info0(QStringLiteral("Podział wydatków z poz.") + r.Nr(157) +
                QStringLiteral(" na podatnika i małżonka można skorygować w poz.") + r.Nr(437) + QStringLiteral(" lub ") +
                r.Nr(438) + u'.');
        r.NaPole(437);
    }
}

// Boxes 179 (180): the foreign tax within the share of the tax that falls
// on the foreign income.
void podatekZagraniczny(TRek& r, int k) {
    // The ceiling is tax in 177 times foreign income over total income. With 20000 of 100000
    // earned abroad and a tax of 15000 it is 3000, so 4000 paid abroad counts as 3000. With no
    // income the ceiling stays zero, which also avoids the division.
    const Currency dochod = r.Suma({88, 135, 137, 138});
    Currency z;
    if (!dochod.isZero())
        z = Currency::fromLongDouble(r.K(879 + k).toLongDouble() / dochod.toLongDouble() * r.K(177).toLongDouble());
    const Currency zaplacony = r.K(889 + k);
    r.WynikKlubNZ(Przekracza(zaplacony, z) ? z : zaplacony, {879 + k, 889 + k});
}

void skladkaZdrowotna(TRek& r, int k) {
    // The typed contribution is in 432 (433), the result in 182 (183). The taxpayer's comes first
    // and the spouse has what it leaves of the tax: with tax 1000 and 700 and 500 typed, the
    // results are 700 and 300. Box 182 must therefore be settled before 183.
    const int podpole = 432 + k;
    const Currency podatek = r.K(181);
    const Currency miejsce = k ? podatek - r.K(182) : podatek;
    Currency x = r.K(podpole);
    if (x > miejsce) {
        x = NieUjemna(miejsce);
        r.Info0(QStringLiteral("W poz.") + r.Nr(182 + k) +
                QStringLiteral(" skorygowano kwotę składki na ubezpieczenie zdrowotne ") + malzonka(k) +
                QStringLiteral(" do ") + QStringLiteral("wysokości podatku z poz.") + r.Nr(181) +
                (k ? QStringLiteral(" pomniejszonego o składkę podatnika.") : QStringLiteral(".")));
    }
    if (r.Puste(podpole))
        r.pf.SetWynikKwotaNZ(Currency());
    else
        r.pf.SetWynikKwota(x);
}

void odliczeniaOdPodatku(TRek& r, int k) {
    const int pole = 186 + k;
    // One limit for both spouses together: the tax after both health contributions.
    const Currency l = NieUjemna(r.K(181) - r.Suma({182, 183}));
    if (r.pf.jestpo && (k == 0 || r.Wspolnie())) {
        // The annex is calculated before its boxes 48 and 49 are read, so that the amounts taken
        // over aren't stale.
        CalcAttachedFirst(r.pf, r.pf.pito);
        Currency x = r.KEx(r.pf.pito, 48 + k);
        const Currency o = x;
        if (!Dodatnia(x))
            KomunikatPITO(r, pole, QStringLiteral("podatku po odliczeniu składek"), x);
        if (Dodatnia(x)) {
            // Index 49 - k is the other spouse's box: 49 for the taxpayer, 48 for the spouse.
            const Currency w = r.KEx(r.pf.pito, 49 - k);
            const Currency obie = x + w;
            // If the two deductions together exceed the limit, each is scaled by its share of
            // their sum, so neither spouse has priority. With 300 and 100 against a limit of 200
            // the results are 150 and 50.
            if (Przekracza(obie, l)) {
                x = obie.isZero() ? Currency()
                                  : Currency::fromLongDouble(x.toLongDouble() / obie.toLongDouble() *
                                                             l.toLongDouble());
                const QString poczatek = QStringLiteral("Przeniesiono odliczenia ") + malzonka(k) +
                                         QStringLiteral(" z poz.") + QString::number(48 + k) + QStringLiteral(" zał. PIT/O tak aby ");
                if (k == 1 || !w.isZero())
                    r.Info0(poczatek + QStringLiteral("suma odliczeń z poz.") + r.Nr(186) + QStringLiteral(" i ") +
                            r.Nr(187) +
                            QStringLiteral(" nie przekraczała kwoty podatku po odjęciu kwoty składek na ubezp. "
                                           "zdrowotne."));
                else
                    r.Info0(poczatek + QStringLiteral("nie przekraczała ") +
                            QStringLiteral("kwoty podatku po odjęciu kwoty składek na ubezp. zdrowotne."));
                if (r.Pelne() && Dodatnia(x) && r.K(k ? 133 : 86).isZero())
                    r.Blad0(k ? QStringLiteral("Nie wpisano przychodów małżonka w cz. D.2., a w PIT/O wpisano odliczenia "
                                               "od podatku małżonka.")
                              : QStringLiteral("Nie wpisano przychodów podatnika w cz.D.1., a w PIT/O wpisano odliczenia "
                                               "od podatku."));
            }
        }
        if (!Dodatnia(o))
            r.pf.SetWynikKwotaNZ(x);
        else
            r.pf.SetWynikKwota(x);
        return;
    }
    if (r.pf.jestAliaspo) {
        r.pf.SetWynikKwotaNZ(Currency());
        return;
    }
    const Currency v = r.K(pole);
    if (Dodatnia(v))
        r.Blad1(QStringLiteral("Kwotę odliczeń od podatku wpisuje się na załączniku PIT/O. Proszę dołączyć i wypełnić "
                               "PIT/O."));
    const QString podatek = QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(181);
    // When the spouse's box holds an amount, the taxpayer's check is left to the spouse's box,
    // where the sum is tested. That way one excess isn't reported twice.
    if (k == 0 && r.K(187) < kAmountTolerance && Przekracza(v, l))
        r.Blad1(QStringLiteral("Kwota odliczeń podatnika z poz.") + r.Nr(186) + podatek +
                QStringLiteral(" pomniejszonego o kwotę składki z poz.") + r.Nr(182) + QStringLiteral(" i ") + r.Nr(183) +
                QStringLiteral(" o ") + r.Kw(v - l) + QStringLiteral(" zł! ") +
                QStringLiteral("Należy skorygować kwotę odliczeń."));
    else if (k == 1 && Przekracza(r.K(186) + v, l))
        r.Blad1(QStringLiteral("Suma odliczeń z poz.") + r.Nr(186) + QStringLiteral(" i ") + r.Nr(187) + podatek +
                QStringLiteral(" pomniejszonego o sumę kwot składek z poz.") + r.Nr(182) + QStringLiteral(" i ") +
                r.Nr(183) + QStringLiteral(" o ") + r.Kw(r.K(186) + v - l) + QStringLiteral(" zł! ") +
                QStringLiteral("Należy skorygować kwoty odliczeń."));
}

void ulgaMieszkaniowaOdPodatku(TRek& r) {
    if (r.pf.jestpd) {
        const QString& d = r.pf.pitd;
        const Currency a = r.pf.ToJestP36_2 && r.Wspolnie() ? r.KEx(d, 188) : zPITD(r, 31, 34, 35);
        KomunikatPITD(r, 188, QStringLiteral("odliczeń"), QString(), a);
        // As with box 156, blank annex boxes set no result, whereas a typed zero does.
        if (tekstPITD(r, {31, 34, 35}))
            r.pf.SetWynikKwota(a);
        return;
    }
    if (r.pf.jestAliaspd)
        r.pf.SetWynikKwotaNZ(Currency());
}

void zaliczkiWplacone(TRek& r) {
    // If none of these boxes holds an amount, the paid advances are taken as equal to those due in
    // 193, rounded to whole zlotys. Otherwise the user has to type what was really paid.
    const Currency s = r.Suma({53, 59, 69, 57, 63, 73, 100, 106, 116, 104, 110, 120, 137, 138});
    if (s < kAmountTolerance) {
        r.pf.SetNieDajBleduNiezgodnosci(true);
        r.pf.SetWynikKwota(zloteHalf(r.K(193)));
        return;
    }
    static const int kZaliczki[] = {47, 52, 63, 68, 73, 78, 85, 94, 99, 110, 115, 120, 125, 132, 139, 140, 357, 358,
                                    424, 425};
    // A change in one of these boxes empties 196, so that a figure typed for the earlier amounts
    // doesn't silently enter the final settlement. On other passes the typed amount stays.
    for (int z : kZaliczki)
        if (r.zm == z) {
            r.pf.SetWynikTekst(QString());
            break;
        }
    // Said in the normal pass too: without it 195 and 209 would show an
    // overpayment and an amount to pay at once.
    if (r.K(196) < kAmountTolerance && Dodatnia(r.K(193)))
        r.Blad1(QStringLiteral("Nie wpisano kwoty w poz.") + r.Nr(196) + u'.');
}

// The flat-rate part of a pair of component boxes: (tax, foreign tax, other).
Currency czesc(TRek& r, int a, int b, int c, bool nadwyzka) {
    // Gives a less b and c for nadwyzka, or the reverse. When b exceeds a, its excess is ignored
    // and c alone counts. With a 100, b 150 and c 30 the result is -30 or 30; with a 200 it is 20
    // or -20. The sign is kept on purpose, as the caller sets the two sources off against each
    // other.
    if (!r.KtorysTekst({a, b, c}))
        return {};
    if (r.K(a) < r.K(b))
        return nadwyzka ? -r.K(c) : r.K(c);
    return nadwyzka ? r.K(a) - r.Suma({b, c}) : r.Suma({b, c}) - r.K(a);
}

// Gets each box number that ObliczPodatekPIT36() has no case for, so numbers outside 197 to 208
// pass through without effect. Each box joins two sources, one in 655 to 662 and one in 797 to
// 804.
void ryczalty(TRek& r) {
    const int n = r.nr;
    if (n >= 197 && n <= 204 && n != 201 && n != 202) {
        // k is the person and i the row, so box 203 gives k 0 and i 3 and adds up 661 and 803.
        const int k = (n - 197) % 2;
        const int i = (n - 197) / 2; // 0 flat-rate tax, 1 revenue, 3 other
        r.pf.SetWynikKwotaNZ(r.Suma({655 + 2 * i + k, 797 + 2 * i + k}));
    } else if (n == 201 || n == 202) {
        const int k = n - 201;
        if (!r.KtorysTekst({659 + k, 801 + k})) {
            r.pf.SetWynikKwotaNZ(Currency());
            return;
        }
        // The foreign tax is capped for each source by that source's own tax before adding, so a
        // surplus in one can't use up the tax of the other. With tax 100 and 200 and foreign tax
        // 150 and 50, the result is 100 + 50 = 150, not 200.
        Currency a = r.K(659 + k), b = r.K(801 + k);
        if (Przekracza(a, r.K(657 + k))) {
            a = r.K(657 + k);
            r.Info0(QStringLiteral("Przy obliczaniu wartości w poz.") + r.Nr(n) + QStringLiteral(" skorygowano kwotę z poz.") +
                    r.Nr(659 + k) + QStringLiteral(" do wysokości kwoty z poz.") + r.Nr(657 + k) + u'.');
            r.NaPole(659 + k);
        }
        if (Przekracza(b, r.K(799 + k))) {
            b = r.K(799 + k);
            r.Info0(QStringLiteral("Przy obliczaniu wartości w poz.") + r.Nr(n) + QStringLiteral(" skorygowano kwotę z poz.") +
                    r.Nr(801 + k) + QStringLiteral(" do wysokości kwoty z poz.") + r.Nr(799 + k) + u'.');
            r.NaPole(801 + k);
        }
        r.pf.SetWynikKwota(a + b);
    } else if (n >= 205 && n <= 208) {
        const int k = (n - 205) % 2;
        const bool nadwyzka = n <= 206;
        const Currency p1 = czesc(r, 657 + k, 659 + k, 661 + k, nadwyzka);
        // Just the second source is rounded to whole zlotys here; the first is added as it stands.
        // The floor at zero comes after the addition, so a negative source first lowers the other
        // one.
        const Currency p2 = zloteHalf(czesc(r, 799 + k, 801 + k, 803 + k, nadwyzka));
        const Currency v = NieUjemna(p1 + p2);
        if (k == 1 && r.Tak(6, {1, 4}))
            r.pf.SetWynikKwotaNZ(v);
        else
            r.pf.SetWynikKwota(v);
        // The plain difference of the form; where the box differs from it,
        // footnote 4 applies and the note says so.
        const Currency podatek = r.K(199 + k), zaplacony = r.Suma({201 + k, 203 + k});
        const Currency prosta = NieUjemna(zloteHalf(nadwyzka ? podatek - zaplacony : zaplacony - podatek));
        TPolaFormulPIT36_20& pf = r.pf;
        // The order must match boxes 205 to 208, because n - 205 is the index.
        bool* const flagi[] = {&pf.jest_RoznicaPomZryczPodAPodZaplZaGranica_pod,
                               &pf.jest_RoznicaPomZryczPodAPodZaplZaGranica_mal,
                               &pf.jest_RoznicaPomPodZaplZaGranicaAZryczPod_pod,
                               &pf.jest_RoznicaPomPodZaplZaGranicaAZryczPod_mal};
        // Read back from the box and not taken from v, since the note concerns the amount the form
        // shows.
        const Currency wBoxie = r.K(n);
        if (!Przekracza(wBoxie, v) && (Przekracza(wBoxie, prosta) || Przekracza(prosta, wBoxie))) {
            r.Info0(QStringLiteral("Kwota w poz.") + r.Nr(n) +
                    QStringLiteral(" została obliczona z uwzględnieniem przypisu 4) - szczegóły w tekście pomocy "
                                   "dołączonym do pola."));
            *flagi[n - 205] = true;
        } else {
            *flagi[n - 205] = false;
            ZamknijNotePrzypisu(pf, 705 + (n - 205));
        }
    }
}

} // namespace

// Calculates the one box named by r.nr, from the children's income to the spread of lost
// deductions. The helpers after the switch run for each box and filter by number themselves; boxes
// such as 153, 156 to 158 and 161 to 172 are handled there. Results are read back from other
// boxes, so a box is right just when those before it already are.
void ObliczOdliczeniaPIT36(TRek& r) {
    switch (r.nr) {
    case 137:
    case 138: dochodyDzieci(r, r.nr - 137, false); break;
    case 139:
    case 140: dochodyDzieci(r, r.nr - 139, true); break;
    case 143: stratyLatUbieglych(r, 0); break;
    case 144:
        // This helper takes the box offset, unlike the others here, which take 0 or 1.
        stratyLatUbieglych(r, kMalzonek);
        // Losses and the list of their sources in 335 must go together: this reports sources
        // without an amount, and case 335 an amount without sources. It sits with 144 so that both
        // loss boxes are covered.
        if (r.Pelne() && !r.Puste(335)) {
            if (r.Wspolnie() && r.Suma({143, 144}) < kAmountTolerance) {
                r.Blad0(QStringLiteral("Nie wpisano kwot w poz.") + r.Nr(143) + QStringLiteral(" i/lub ") + r.Nr(144) +
                        QStringLiteral(" lub niepotrzebnie wpisano tekst w poz.") + r.Nr(335) + u'.');
                r.NaPole(143);
            } else if (!r.Wspolnie() && r.K(143) < kAmountTolerance) {
                r.Blad0(QStringLiteral("Nie wpisano kwoty w poz.") + r.Nr(143) +
                        QStringLiteral(" lub niepotrzebnie wpisano tekst w poz.") + r.Nr(335) + u'.');
                r.NaPole(143);
            }
        }
        break;
    case 335:
        if (r.Puste(335) && Dodatnia(r.Suma({143, 144})))
            r.Blad0(QStringLiteral("Brak wymienionych źródeł strat dla poz.") + r.Nr(143) + QStringLiteral(" i ") +
                    r.Nr(144) + u'.');
        break;
    case 145: skladkiSpoleczne(r, 0); break;
    case 146: skladkiSpoleczne(r, 1); break;
    case 147: skladkiZagraniczne(r, 147, 145, QStringLiteral("społeczne"), 0); break;
    case 148: skladkiZagraniczne(r, 148, 146, QStringLiteral("społeczne"), 1); break;
    case 149: dochodPoOdliczeniach(r, 0); break;
    case 150: dochodPoOdliczeniach(r, 1); break;
    case 151: odliczeniaOdDochodu(r, 0); break;
    case 152: odliczeniaOdDochodu(r, 1); break;
    case 154:
    case 155: obnizka(r, r.nr - 154); break;
    case 159:
    case 160: dochodZwolnionySSE(r, r.nr - 159); break;
    default: break;
    }
    ulgiMieszkaniowe(r);
    utraconeOdliczenia(r, 0);
    utraconeOdliczenia(r, 1);
}

// Calculates the box named by r.nr from the base to the final settlement. Boxes without a case go
// to ryczalty(). The cases lean on one another through the form: 173 feeds 176, both feed 177, and
// the credits from 179 to 189 each work on the tax that the earlier ones have left.
void ObliczPodatekPIT36(TRek& r) {
    const int n = r.nr;
    switch (n) {
    case 173: {
        // Box 157 is subtracted and not 156, because the income may have had room for just part of
        // the expense.
        Currency s = r.Suma({149, 150}) - r.Suma({151, 152, 153, 154, 155, 157, 159, 160});
        if (s < Currency()) {
            r.Info0(QStringLiteral("W sumowaniu poz.") + r.Nr(173) +
                    QStringLiteral(" skorygowano kwotę odliczeń do wysokości dochodu z poz.") + r.Nr(149) +
                    QStringLiteral(" i ") + r.Nr(150) + u'.');
            s = Currency();
        }
        // Added after the floor, so that surplus deductions can't swallow them. With income 1000,
        // deductions 1200 and 500 in 163 the base is 500, not 300.
        r.pf.SetWynikKwota(s + r.Suma({163, 164}));
        break;
    }
    case 176: {
        Currency b = r.K(173);
        // Half of the base goes through the scale, and oblPodatek() doubles the tax afterwards.
        if (r.Laczne())
            b = b / 2;
        else if (Dodatnia(b) && !r.JakisSposob())
            r.Blad1(QStringLiteral("Ponieważ w poz.") + r.Nr(6) + kBrakKwadratu +
                    QStringLiteral("nie ma pewności, że podstawa opodatkowania w poz.") + r.Nr(176) +
                    QStringLiteral(" jest poprawnie obliczona!"));
        r.pf.SetWynikKwota(b);
        break;
    }
    case 177:
        r.pf.SetWynikKwota(Currency::fromLongDouble(oblPodatek(r, r.K(173), r.K(176), r.K(174), r.K(175))));
        break;
    case 174: DochodZagraniczny(r, 0); break;
    case 175: DochodZagraniczny(r, 1); break;
    case 879: DochodZPITZG(r, 0); break;
    case 880: DochodZPITZG(r, 1); break;
    case 889: PodatekZPITZG(r, 0); break;
    case 890: PodatekZPITZG(r, 1); break;
    case 179: podatekZagraniczny(r, 0); break;
    case 180: podatekZagraniczny(r, 1); break;
    case 181: r.pf.SetWynikKwota(NieUjemna(r.Suma({177, 178}) - r.Suma({179, 180}))); break;
    case 182:
    case 183: {
        const int k = n - 182;
        skladkaZdrowotna(r, k);
        // Takes the amount held after the cap and tests it again, for the spouse together with the
        // taxpayer's contribution, as both draw on the same tax in 181.
        const Currency v = r.pf.WynikKwota();
        const Currency razem = k ? r.K(182) + v : v;
        if (Dodatnia(v) && Przekracza(razem, r.K(181)))
            r.Blad1((k ? QStringLiteral("Suma składek z poz.") + r.Nr(182) + QStringLiteral(" i ") + r.Nr(183)
                       : QStringLiteral("Kwota składek z poz.") + r.Nr(182)) +
                    QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(181) +
                    (k ? QStringLiteral(" o ") + r.Kw(razem - r.K(181)) + QStringLiteral(" zł!")
                       : QStringLiteral(". Należy zmniejszyć składki do kwoty ") + r.Kw(r.K(181)) + QStringLiteral(" zł!")));
        break;
    }
    case 184: skladkiZagraniczne(r, 184, 182, QStringLiteral("zdrowotne"), 0); break;
    case 185: skladkiZagraniczne(r, 185, 183, QStringLiteral("zdrowotne"), 1); break;
    case 186: odliczeniaOdPodatku(r, 0); break;
    case 187: odliczeniaOdPodatku(r, 1); break;
    case 188: ulgaMieszkaniowaOdPodatku(r); break;
    case 189: {
        const Currency w = r.K(188);
        // The relief comes last in line, after health contributions and PIT/O deductions. With
        // 2000 in 188 and 1500 of tax left, 189 becomes 1500 and 190 the unused 500.
        const Currency l = r.K(181) - r.Suma({182, 183, 186, 187});
        if (w < kAmountTolerance)
            r.pf.WszystkieKwotyNZ = true;
        r.pf.SetWynikKwota(NieUjemna(Przekracza(w, l) ? l : w));
        break;
    }
    case 190:
        if (r.K(188) < kAmountTolerance)
            r.pf.WszystkieKwotyNZ = true;
        r.pf.SetWynikKwota(r.K(188) - r.K(189));
        break;
    case 191: r.pf.SetWynikKwota(NieUjemna(r.K(181) - r.Suma({182, 183, 186, 187, 189}))); break;
    case 192: r.pf.SetWynikKwota(r.K(191)); break;
    case 193: r.pf.SetWynikKwota(r.Suma({89, 136, 139, 140})); break;
    // Boxes 194 and 195 are the same difference with the sign turned, each floored at zero, so at
    // most one of them holds an amount.
    case 194: r.pf.SetWynikKwota(NieUjemna(r.K(192) - r.K(193))); break;
    case 195: r.pf.SetWynikKwota(NieUjemna(r.K(193) - r.K(192))); break;
    case 196: zaliczkiWplacone(r); break;
    case 209:
        // The settlement uses the advances paid in 196, not those due in 193, and brings in the
        // flat-rate boxes. With 192 at 3000, 197 at 200 and 196 at 3500, box 209 is 0 and box 210
        // is 300. The two sums here and in 210 must stay mirror images.
        r.pf.SetWynikKwota(NieUjemna(r.Suma({192, 197, 198, 205, 206}) - r.Suma({196, 207, 208})));
        break;
    case 210:
        r.pf.SetWynikKwota(NieUjemna(r.Suma({196, 207, 208}) - r.Suma({192, 197, 198, 205, 206})));
        break;
    default: ryczalty(r); break;
    }
}

} // namespace orv::pit36

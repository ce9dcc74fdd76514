// PIT-36 part of the annexes: the numbers of attached annexes, and, for a
// PIT/D that goes with the other spouse's return, which form carries it
// and whose it is.
#include "returns/pit36/pit36_20rules.h"

#include "formmodel/engine/taxidcheck.h"

#include <QHash>

#include <vector>

namespace orv::pit36 {

namespace {

bool obecny(TRek& r, const QString& alias) { return r.pf.CzyJestAlias(alias) && r.pf.TakEx(alias, 0, TBits()); }

// The other spouse's PIT-37 or PIT-36, whichever is in the set (by the
// documents' own aliases, whatever role they play for the PIT/D).
QString drugiZeznanie(TRek& r) {
    // The suffix is that of the other person: a PIT36_20 looks for PIT37_20_M and then PIT36_20_M,
    // a PIT36_20_M for the same names without "_M". The PIT-37 wins if both are there, and an
    // empty string means neither is.
    const QString sufiks = r.pf.Org_ToJestP36 ? QStringLiteral("_M") : QString();
    for (const char* s : {"PIT37_20", "PIT36_20"}) {
        const QString a = QLatin1String(s) + sufiks;
        if (obecny(r, a))
            return a;
    }
    return {};
}

// The PIT-28 of this return's filer and of the other spouse.
QString wlasny28(TRek& r) { return r.pf.Org_ToJestP36 ? QStringLiteral("P28_18") : QStringLiteral("P28_18_M"); }
QString drugi28(TRek& r) { return r.pf.Org_ToJestP36 ? QStringLiteral("P28_18_M") : QStringLiteral("P28_18"); }

// Box 315: this return's own PIT/D is counted; one attached to another
// return of the couple is not.
void liczbaPITD(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    const Currency d = r.Suma({153, 156, 188});
    if (pf.jestpd) {
        // One sign is enough to make the annex another return's: this return plays the spouse's
        // part, the annex is not its subform, or the squares of 325 or 326 name another carrier.
        // The box then holds 0 although a PIT/D is in the set.
        const bool cudzy = pf.ToJestP36_2 || !pf.CzyJestAliasSubForm(pf.pitd) || r.Tak(325, {1, 2}) ||
                           r.Tak(326, {2, 3});
        pf.SetWynikNumer(cudzy ? 0 : 1);
    } else if (pf.jestAliaspd) {
        // A PIT/D known to the set but not present forces 0 over a typed number.
        pf.SetWynikNumer(0);
    } else if (Dodatnia(d) && r.zm != 315 && pf.GetNumer(315) != 1 && r.Tak(6, {2, 3, 4}) && !r.Tak(325, {1})) {
        // Without any PIT/D in the set the amounts speak for it. With 500 in 153, square 2 in box
        // 6, nothing in 325 and 315 empty, the box becomes 1; square 1 in 325 prevents this, as
        // the annex then goes with another return.
        pf.SetWynikNumer(1);
    }
    // Read after the branches above, which may have set the box, so that the messages speak of the
    // number that stays.
    const int ile = pf.GetNumer(315);
    if (ile == 0 && !pf.jestpd && Dodatnia(d) && !r.Tak(325, {1, 2}) && r.Tak(6, {2, 3, 4}))
        r.Blad0(QStringLiteral("W poz.") + r.Nr(315) + QStringLiteral(" należy wpisać 1 lub usunąć kwoty z zał. PIT/D z "
                                                                     "poz.") +
                r.Nr(153) + QStringLiteral(", ") + r.Nr(156) + QStringLiteral(" i ") + r.Nr(188) + u'.');
    // The reverse case, a number without deductions, is reported only in the full check and only
    // if no PIT/D is present, since an attached annex may have no amounts to carry.
    if (r.Pelne() && ile > 0 && !Dodatnia(d) && !pf.jestpd)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(315) + QStringLiteral(" wpisano ") + QString::number(ile) +
                QStringLiteral(" chociaż w poz.") + r.Nr(153) + QStringLiteral(", ") + r.Nr(156) + QStringLiteral(" i ") +
                r.Nr(188) + QStringLiteral(" nie wpisano kwot odliczeń."));
    if (ile >= 2)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(315) + QStringLiteral(" wpisano ") + QString::number(ile) +
                QStringLiteral(". Można załączyć tylko jeden PIT/D."));
}

// Box 314: the PIT/B annexes in the set, else one owed by each person
// with business revenue (453, 400).
void liczbaPITB(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    if (pf.jestAliaspb || pf.jestAliaspbm) {
        // Box 3 of each annex supplies the number, so one attached PIT/B can count for more than
        // one: 2 in the taxpayer's and 1 in the spouse's give 3. A known alias without its
        // document adds 0.
        pf.SetWynikNumer((pf.jestpb ? pf.GetNumerEx(pf.pitb, 3) : 0) + (pf.jestpbm ? pf.GetNumerEx(pf.pitbm, 3) : 0));
        return;
    }
    const int ile = (Dodatnia(r.K(453)) ? 1 : 0) + (Dodatnia(r.K(400)) ? 1 : 0);
    if (ile == 0)
        return;
    // Without annexes in the set the number is only checked, not filled in. If both persons have
    // revenue, ile is 2: a typed 1 is reported as too small, while 2 or more passes. An empty box
    // is reported only in the full check and only while 319 is 0 too, because the message names
    // both boxes.
    const int wpisano = pf.GetNumer(314);
    if (wpisano != 0 && wpisano < ile)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(314) +
                QStringLiteral(" wpisano zbyt małą ilość załączników PIT/B. Ponieważ podatnik ") +
                QStringLiteral("oraz małżonek uzyskali przychód z działalności gospodarczej muszą dołączyć swój "
                               "załącznik PIT/B."));
    else if (r.Puste(314) && r.Pelne() && pf.GetNumer(319) == 0)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(314) + QStringLiteral(" nie wpisano ilości zał. PIT/B lub/i w poz.") +
                r.Nr(319) + QStringLiteral(" ilości zał. PIT/ZG."));
}

// Box 317: the PIT/M annexes in the set, else one for each column of D.3
// that holds amounts. A typed number is kept where D.3 is empty; the
// message says so.
void liczbaPITM(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    // A known alias is enough for the set to decide, so with no PIT/M present the box becomes 0
    // and a typed number is lost.
    if (pf.jestAliaspm || pf.jestAliaspmm) {
        pf.SetWynikNumer((pf.jestpm ? pf.ilepm : 0) + (pf.jestpmm ? pf.ilepmm : 0));
        return;
    }
    // Each column counts once, however many of its boxes are filled. With 2000 in 137 and 500 in
    // 140 ile is 2, and a typed 1 is replaced by 2.
    const int ile = (Dodatnia(r.Suma({137, 139})) ? 1 : 0) + (Dodatnia(r.Suma({138, 140})) ? 1 : 0);
    const int wpisano = pf.GetNumer(317);
    if (ile == 0 && wpisano >= 1)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(317) +
                QStringLiteral(" wpisano ilość załączników PIT/M, lecz nie wypełniono części D.3."));
    else if (ile != wpisano)
        pf.SetWynikNumer(ile);
}

// Box 318: the PIT/O annexes, or the deductions carried from one (151,
// 152, 186, 187) that ask for it.
void liczbaPITO(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    // Three cases: a present annex gives the count, a known alias without a document gives 0, and
    // with neither the typed number stays and is only checked below.
    if (pf.jestpo)
        pf.SetWynikNumer(pf.ilePITO);
    else if (pf.jestAliaspo)
        pf.SetWynikNumer(0);
    const Currency s = r.Suma({151, 152, 186, 187});
    // With a PIT/O present the checks take the count directly, so they do not depend on what the
    // box holds.
    const int ile = pf.jestpo ? pf.ilePITO : pf.GetNumer(318);
    const QString pola = r.Nr(151) + QStringLiteral(", ") + r.Nr(152) + QStringLiteral(", ") + r.Nr(186) +
                         QStringLiteral(" i ") + r.Nr(187);
    // Zero is wrong for two reasons, each with its own message: an annex is present but not
    // counted, or amounts were carried over without one. Only the second can also be cured by
    // removing the amounts, so only its text names their boxes.
    if (ile == 0 && (pf.jestpo || Dodatnia(s))) {
        if (pf.jestpo)
            r.Blad0(QStringLiteral("W poz.") + r.Nr(318) + QStringLiteral(" należy wpisać liczbę składanych załączników PIT/O."));
        else
            r.Blad0(QStringLiteral("W poz.") + r.Nr(318) + QStringLiteral(" należy wpisać liczbę składanych załączników ") +
                    QStringLiteral("lub usunąć kwoty przeniesione z zał. PIT/O w poz.") + pola + u'.');
    } else if (r.Pelne() && ile >= 1 && !Dodatnia(s) && !pf.jestpo) {
        r.Blad0(QStringLiteral("W poz.") + r.Nr(318) + QStringLiteral(" wpisano ") + QString::number(ile) +
                QStringLiteral(" chociaż w poz.") + pola + QStringLiteral(" nie wpisano kwot odliczeń."));
    }
}

// Box 320: the PIT/Z annexes in the set, else one for each person whose
// exemption square (39, 40) goes with business amounts of D. A typed
// number stays where no such person is found.
void liczbaPITZ(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    // Must be read before the result is set: the comparison below needs the typed number. With one
    // annex present and 2 typed, the box becomes 1 and the difference is reported.
    const int wpisano = pf.GetNumer(320);
    if (pf.jestAliaspz || pf.jestAliaspzm) {
        const int ile = (pf.jestpz ? 1 : 0) + (pf.jestpzm ? 1 : 0);
        pf.SetWynikNumer(ile);
        if (ile >= 1 && wpisano != ile)
            r.Blad0(QStringLiteral("W poz.") + r.Nr(320) +
                    QStringLiteral(" wpisano inną ilość zał. PIT/Z niż jest dołączonych do zestawu."));
        return;
    }
    // A person counts only if square and amounts meet: square 1 of 39 or 40 with boxes 53 to 58
    // for the taxpayer, square 2 with 100 to 105 for the spouse. A square without amounts, or
    // amounts without a square, adds nothing.
    const int ile = ((r.Tak(39, {1}) || r.Tak(40, {1})) && Dodatnia(r.Suma({53, 54, 55, 56, 57, 58})) ? 1 : 0) +
                    ((r.Tak(39, {2}) || r.Tak(40, {2})) && Dodatnia(r.Suma({100, 101, 102, 103, 104, 105})) ? 1 : 0);
    // The limit depends on the manner of filing: one annex with square 1 or 4 of box 6, two for
    // joint filing. It is tested on the typed number, before that number may be replaced.
    if (wpisano >= 2 && r.Tak(6, {1, 4}))
        r.Blad0(QStringLiteral("W poz.") + r.Nr(320) + QStringLiteral(" wpisano ") + QString::number(wpisano) +
                QStringLiteral(". ") +
                QStringLiteral("Można załączyć tylko jeden PIT/Z, jeśli podatnik nie rozlicza się razem z małżonkiem."));
    else if (wpisano >= 3 && r.Wspolnie())
        r.Blad0(QStringLiteral("W poz.") + r.Nr(320) + QStringLiteral(" wpisano ") + QString::number(wpisano) +
                QStringLiteral(". ") +
                QStringLiteral("Można załączyć tylko dwa PIT/Z, jeśli podatnik rozlicza się wspólnie z małżonkiem."));
    // A joint return with 3 typed and both persons found gets the message above and then the value
    // 2.
    if (ile != wpisano && ile >= 1)
        pf.SetWynikNumer(ile);
}

// Box 316: the PIT-2K goes with the return that carries the PIT/D.
void liczbaPIT2K(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    if (pf.jestp2k) {
        // The same signs of ownership as in liczbaPITD for the PIT/D; the two must stay alike, or
        // this return could count a PIT-2K while its PIT/D is counted elsewhere.
        const bool cudzy = pf.ToJestP36_2 || !pf.CzyJestAliasSubForm(pf.pit2k) || r.Tak(325, {1, 2}) ||
                           r.Tak(326, {2, 3});
        pf.SetWynikNumer(cudzy ? 0 : 1);
    } else if (pf.jestAliasp2k) {
        pf.SetWynikNumer(0);
    } else if (pf.GetNumer(316) == 0 && Dodatnia(r.K(153)) && pf.GetNumer(315) == 1) {
        // Only a reminder, since the annex is due just for the first deduction and this code
        // cannot tell whether it is the first.
        r.Info0(QStringLiteral("Jeśli odliczenie wydatków na spłatę odsetek od kredytu (pożyczki) wystąpiło pierwszy raz, "
                               "to do zeznania należy dołączyć informację PIT-2K."));
    }
    // Read after the branches above, so an attached PIT-2K is tested as well as a typed number.
    // Box 315 must already be settled, because a 0 there makes the PIT-2K an error.
    const int ile = pf.GetNumer(316);
    if (ile >= 1 && pf.GetNumer(315) == 0)
        r.Blad0(QStringLiteral("Załączono PIT-2K - należy także dołączyć PIT/D lub odłączyć PIT-2K."));
    if (ile >= 2)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(316) + QStringLiteral(" wpisano ") + QString::number(ile) +
                QStringLiteral(". Można załączyć tylko jeden PIT-2K."));
}

// Box 324: residence certificates of filers living abroad (boxes 7, 8).
void certyfikaty(TRek& r) {
    // With both squares marked, 0 brings the first message, 1 the second and 2 none. With only one
    // square marked, 1 is enough.
    const int ile = r.pf.GetNumer(324);
    if (ile == 0 && (r.Tak(7, {1}) || r.Tak(8, {1})))
        r.Blad0(QStringLiteral("Obowiązek złożenia certyfikatu rezydencji ciąży na podatnikach mających miejsce "
                               "zamieszkania w innym niż RP państwie UE lub państwie należącym do EOG, lub "
                               "Konfederacji Szwajcarskiej."));
    else if (ile == 1 && r.Tak(7, {1}) && r.Tak(8, {1}))
        r.Blad0(QStringLiteral("Podatnik i małżonek posiadają miejsca zamieszkania poza RP - należy złożyć dwa "
                               "certyfikaty rezydencji lub zmienić zaznaczenia w poz.7-8"));
}

// Box 326: the form of the other spouse that carries the PIT/D.
void formularzZPITD(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    const int ile = pf.GetNumer(315);
    // The couple's joint return has no separate PIT-36 or PIT-37 of the spouse beside it, so
    // squares 2 and 3 cannot apply. The squares are only reported here, not cleared.
    if (r.Wspolnie() && r.Tak(326, {2, 3})) {
        r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat 2 lub 3 w poz.") + r.Nr(326) +
                QStringLiteral(" skoro w poz.") + r.Nr(6) + QStringLiteral(" zaznaczono kwadrat 2-4."));
    } else if (r.Tak(325, {1, 2, 3}) && ile != 1) {
        // A person filing alone who keeps the PIT/D with another own return can only have it with
        // a PIT-28, so square 1 is filled in without asking.
        if (r.Tak(325, {1}) && ile == 0 && r.Tak(6, {1})) {
            pf.SetWynikTak(Znaczniki({1}));
            if (r.Tak(326, {2, 3}))
                r.Blad0(QStringLiteral("Podatnik może składać wraz z PIT-36 tylko formularz PIT-28. Załącznik PIT/D może "
                                       "dołączyć tylko do tego PIT-36 lub do PIT-28. Należy zaznaczyć pierwszy kwadrat "
                                       "w poz.") +
                        r.Nr(326) + u'.');
        } else if (r.Pelne() && ((r.Tak(6, {1, 2, 3}) && r.Tak(325, {1, 2})) ||
                                 (r.Tak(6, {4}) && r.Tak(325, {1}) && ile == 0)) &&
                   !r.Tak(326, {1, 2, 3})) {
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(326) + u'.');
        }
    } else {
        // Reached when 325 has no square or 315 is 1: the PIT/D is not carried by another form, so
        // a square is reported and then removed.
        if (r.Tak(326, {1, 2, 3}))
            r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat w poz.") + r.Nr(326) + u'.');
        pf.SetWynikTak(TBits());
    }
    // Runs after the rules for typed squares, so what is found in the set has the last word over
    // them.
    if (pf.jestpd && r.Tak(325, {2})) {
        const QString drugi = drugiZeznanie(r);
        // The other return qualifies only if it marks neither square 1 nor 2 in its own box, as
        // either would mean that it does not carry the PIT/D itself. For example, a PIT37_20_M
        // with square 1 in 141 is passed over, and a present P28_18_M gives square 1 here.
        if (drugi.startsWith(QStringLiteral("PIT37_20")) && !pf.TakEx(drugi, 141, Znaczniki({1, 2})))
            pf.SetWynikTak(Znaczniki({3}));
        else if (drugi.startsWith(QStringLiteral("PIT36_20")) && !pf.TakEx(drugi, 325, Znaczniki({1, 2})))
            pf.SetWynikTak(Znaczniki({2}));
        else if (obecny(r, drugi28(r)))
            pf.SetWynikTak(Znaczniki({1}));
        else if (r.zm == 325)
            pf.SetWynikTak(TBits());
    } else if (pf.jestpd && !r.Tak(325, {1}) && (ile == 0 || r.zm == 325)) {
        pf.SetWynikTak(TBits());
    } else if (pf.jestAliaspd && !pf.jestpd) {
        pf.SetWynikTak(TBits());
    }
}

// Boxes 327, 351, 352: the return that carries the PIT/D names its filer,
// the other spouse's PIT-36 or PIT-37 over its PIT-28.
// The checks of what stands in 327, 351 and 352, named or typed.
void sprawdzDaneZwrotuZPITD(TRek& r) {
    const int n = r.nr;
    const int ile = r.pf.GetNumer(315);
    // An empty box is an omission only in the full check, for a person filing alone whose PIT/D
    // goes with the spouse's return and is not counted here.
    if (r.Puste(n)) {
        if (r.Pelne() && r.Tak(325, {2}) && ile == 0 && r.Tak(6, {1})) {
            if (n == 327)
                r.Blad0(QStringLiteral("W poz.") + r.Nr(327) + QStringLiteral(" nie wpisano identyfikatora podatkowego małżonka."));
            else if (n == 351)
                r.Blad0(QStringLiteral("Nie wpisano imienia i nazwiska małżonka w poz.") + r.Nr(351) + u'.');
            else
                r.Blad0(QStringLiteral("W poz.") + r.Nr(352) +
                        QStringLiteral(" nie wpisano nazwy urzędu, do którego został złożony załącznik PIT/D."));
        }
    } else if (r.Tak(325, {1})) {
        // Square 1 of 325 means another return of the same filer, so there is no other person to
        // name.
        r.Blad0(QStringLiteral("Niepotrzebnie wypełniono poz.") + r.Nr(n) + QStringLiteral(" skoro w poz.") + r.Nr(325) +
                QStringLiteral(" zaznaczono kwadrat nr 1."));
    } else if (ile >= 1) {
        // A PIT/D counted with this return leaves no other carrier to describe, so the entry
        // contradicts 315.
        r.Blad0(QStringLiteral("Niepotrzebnie wypełniono poz.") + r.Nr(n) + QStringLiteral(" skoro w poz.") + r.Nr(315) +
                QStringLiteral(" wpisano ") + QString::number(ile) + u'.');
    }
    // Called for the identifier alone and also when it is empty; the name and the office have no
    // such test.
    if (n == 327)
        CheckTaxIdField(&r.pf, 327, 0, QStringLiteral("małżonka"), false, 1);
}

// The box being calculated selects which text is fetched. This has to run before
// sprawdzDaneZwrotuZPITD, so that the checks see the fetched text and not the former one.
void daneZwrotuZPITD(TRek& r) {
    // Without square 2 nobody is to be named. The text is removed only if another return is in the
    // set; in a PIT-36 standing alone, typed data stay and are left to the checks.
    if (!r.Tak(325, {2})) {
        // Another return of the couple is there to name: nothing stays named.
        if (!drugiZeznanie(r).isEmpty() || obecny(r, wlasny28(r)) || obecny(r, drugi28(r)))
            r.pf.SetWynikTekst(QString());
        return;
    }
    QString t;
    bool zrodlo = false;
    // The identifier is in box 1 of each form, but the other boxes differ and come from the
    // caller: surname, first name and office are 7, 8, 5 in PIT-28 and 11, 12, 9 in PIT-36 and
    // PIT-37. Trimming removes the joining space when one of the names is empty.
    auto z = [&](const QString& alias, int nazwisko, int imie, int urzad) {
        zrodlo = true;
        if (r.nr == 327)
            t = r.pf.GetTekstEx(alias, 1);
        else if (r.nr == 351)
            t = (r.pf.GetTekstEx(alias, nazwisko) + u' ' + r.pf.GetTekstEx(alias, imie)).trimmed();
        else
            t = r.pf.GetTekstEx(alias, urzad);
    };
    // Order matters: the PIT-28 is read first, and a PIT-36 or PIT-37 read after it replaces its
    // text.
    if (obecny(r, drugi28(r)))
        z(drugi28(r), 7, 8, 5);
    if (const QString drugi = drugiZeznanie(r); !drugi.isEmpty())
        z(drugi, 11, 12, 9);
    // An empty source does not erase what was typed, and an equal text is not written again.
    if (zrodlo && !t.isEmpty() && t != r.T(r.nr))
        r.pf.SetWynikTekst(t);
}

// Box 325: the couple's returns agree which of them carries the PIT/D.
// Only the return the annex is attached to speaks for it, as PIT-37 and
// PIT-28 do; the others follow what they are told.
void koordynacjaPITD(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    // Box 1999 remembers whether a PIT/D was present last time: "2" for present, "1" for not. As
    // long as it matches, and zm is neither 325 nor 315, the other returns are not written to or
    // recalculated.
    const QString m = pf.jestpd ? QStringLiteral("2") : QStringLiteral("1");
    if (r.zm == 325 || r.zm == 315 || r.T(1999) != m) {
        // Stored before the other returns are recalculated, so a calculation that leads back here
        // finds the mark up to date.
        pf.SetTekst(1999, m);
        const QString wlasny = wlasny28(r), drugi = drugiZeznanie(r), inny28 = drugi28(r);
        const int poleDrugiego = drugi.startsWith(QStringLiteral("PIT36_20")) ? 325 : 141;
        // Absent returns are skipped here, so the cases below can list the whole couple without
        // testing who is there.
        auto zapisz = [&](const QString& alias, int box, const QString& text) {
            if (!alias.isEmpty() && obecny(r, alias))
                pf.SetTextEx(alias, box, text);
        };
        // A return that neither counts a PIT/D nor has it as its subform writes nothing to the
        // others, so it cannot overwrite the squares set by the real carrier.
        if (pf.GetNumer(315) >= 1 || (pf.jestpd && pf.CzyJestAliasSubForm(pf.pitd))) {
            // The 1 stands at the index of the square, counted from 0: "01" is square 1, the same
            // filer's other return, and "001" is square 2, the other spouse's return.
            const QString jeden = QStringLiteral("01"), dwa = QStringLiteral("001");
            // In the three cases the carrier's own box is emptied, the same filer's other return
            // gets square 1, and the returns of the other person get square 2. Here the carrier is
            // this filer's PIT-28, so both of the spouse's returns get "001".
            if (r.Tak(325, {1})) {
                zapisz(wlasny, 135, QString());
                zapisz(drugi, poleDrugiego, dwa);
                zapisz(inny28, 135, dwa);
            } else if (r.Tak(325, {2})) {
                zapisz(wlasny, 135, dwa);
                zapisz(drugi, poleDrugiego, QString());
                // The spouse's PIT-28 is the carrier only if there is no PIT-36 or PIT-37 of the
                // spouse; otherwise that return carries the annex and the PIT-28 gets square 1.
                zapisz(inny28, 135, drugi.isEmpty() ? QString() : jeden);
            } else {
                zapisz(wlasny, 135, jeden);
                zapisz(drugi, poleDrugiego, dwa);
                zapisz(inny28, 135, dwa);
            }
        }
        // The dependent boxes are recalculated even if nothing was written above. When the PIT/D
        // is detached, 1999 goes from "2" to "1" and the other returns still have to follow.
        if (!drugi.isEmpty()) {
            if (poleDrugiego == 325)
                pf.ObliczajPolaEx(drugi, {326, 315, 316}, false, true);
            else
                pf.ObliczajPolaEx(drugi, {142, 138, 139}, false, true);
        }
        for (const QString& a : {wlasny, inny28})
            if (obecny(r, a))
                pf.ObliczajPolaEx(a, {136, 131, 132}, false, true);
    }
    // Messages wait until the refresh is over and a manner of filing is chosen, since the squares
    // may still change before that.
    if (!pf.TrwaRefreshModuleVars && r.JakisSposob()) {
        // Square 1 or 2 says the annex is with another return, 1 in 315 says it is with this one;
        // both cannot hold.
        if (r.Tak(325, {1, 2}) && pf.GetNumer(315) == 1)
            r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat w poz.") + r.Nr(325) + QStringLiteral(" skoro w poz.") +
                    r.Nr(315) + QStringLiteral(" jest 1."));
        else if (r.Pelne() && r.Tak(6, {1}) && Dodatnia(r.Suma({153, 156, 188})) && !r.Tak(325, {1, 2}) &&
                 pf.GetNumer(315) == 0)
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(325) + QStringLiteral(" lub nie wpisano 1 w poz.") +
                    r.Nr(315) + u'.');
    }
    // These aliases belong to PIT/D annexes kept apart for each spouse, so neither can be said to
    // go with the other's return.
    if ((obecny(r, QStringLiteral("PITD_P")) || obecny(r, QStringLiteral("PITD_M"))) && r.Tak(325, {2}))
        r.Blad0(QStringLiteral("W poz.") + r.Nr(325) + QStringLiteral(" niepotrzebnie zaznaczono kwadrat 2 skoro wybrano ") +
                u'"' + QStringLiteral("separację") + u'"' + u'.');
}

} // namespace

// Opening checks: the state of the set's work is noted and the Tab order
// asked again; a PIT/Z goes with its person's PIT/B (on the form); the
// exempt income of a year of the exemption comes from PIT/Z (58, 105).
void SprawdzeniaWstepnePIT36(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    switch (r.nr) {
    case 0: {
        if (TFormulField* f = pf.GetDajPole(728))
            f->NoTab = true;
        if (TFormulData* d = pf.FormulData())
            if (TFormulField* f = d->GetField(QStringLiteral("1181"), QString(), 0, dt_Currency, true))
                f->SetDataType(dt_Currency);
        // What the set is busy with: documents made, data typed in, annexes
        // attached to the main document.
        pf.stanFormul = pf.DajStanFormul();
        // The three states are separate bits and can hold together: 5 means documents are being
        // made and annexes attached, with no data being typed in.
        pf.czyTrwaTwformul = (pf.stanFormul & 1) != 0;
        pf.czyTrwaWpisDanych = (pf.stanFormul & 2) != 0;
        pf.czyTrwaDolDoGl = (pf.stanFormul & 4) != 0;
        pf.ZmianaKolPoruszania();
        if (pf.jestpzm && !pf.jestpbm)
            r.Blad0(QStringLiteral("Załączono PIT/Z małżonka - należy także dołączyć PIT/B małżonka lub odłączyć PIT/Z."));
        if (pf.jestpz && !pf.jestpb)
            r.Blad0(QStringLiteral("Załączono PIT/Z podatnika - należy także dołączyć PIT/B podatnika lub odłączyć PIT/Z."));
        break;
    }
    case 58:
        // A message is due only if the amount must be typed by hand: no PIT/Z present, the
        // taxpayer's square marked, revenue entered and neither income nor loss given. A loss in
        // 56 is a full answer, so 58 may then stay empty.
        if (!pf.jestpz && r.Tak(39, {1}) && Dodatnia(r.Suma({53, 54})) && r.Puste(58) && r.Puste(56))
            r.Blad1(QStringLiteral("Do poz.") + r.Nr(58) +
                    QStringLiteral(" należy przenieść kwotę dochodu objętego zwolnieniem z PIT/Z ") +
                    QStringLiteral("podatnika lub wpisać kwotę straty w poz.") + r.Nr(56) + u'.');
        break;
    case 105:
        // The same rule for the spouse's column, with square 2 of 39 and boxes 100, 101, 103 and
        // 105.
        if (!pf.jestpzm && r.Tak(39, {2}) && Dodatnia(r.Suma({100, 101})) && r.Puste(105) && r.Puste(103))
            r.Blad1(QStringLiteral("Do poz.") + r.Nr(105) +
                    QStringLiteral(" należy przenieść kwotę dochodu objętego zwolnieniem z PIT/Z małżonka ") +
                    QStringLiteral("lub wpisać kwotę straty w poz.") + r.Nr(103) + u'.');
        break;
    default: break;
    }
}

// Spouse's amounts and squares in a return not filed jointly; the message
// goes on the box the user typed into.
void SprawdzKolumnyMalzonkaPIT36(TRek& r) {
    const int n = r.nr;
    if (r.Wspolnie())
        return;
    // Square 2 of these boxes belongs to the spouse, so it contradicts square 1 or 4 of box 6.
    // Squares have no amount, so they leave before the tests below.
    if (n >= 37 && n <= 40) {
        if (r.Tak(n, {2}) && r.Tak(6, {1, 4}))
            r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat ") + r.Nr(n) + QStringLiteral("a lub ") +
                    QStringLiteral("w poz.") + r.Nr(6) + QStringLiteral(" zaznaczono nieodpowiedni kwadrat!"));
        return;
    }
    struct Rodzaj {
        std::vector<int> pola;
        const char* co;
    };
    // The table does two jobs: it says which boxes belong to the spouse and supplies the noun for
    // the message. A new spouse's box must be added here, or it goes unchecked. Each box stands in
    // one row only, so the order of rows does not matter.
    static const Rodzaj rodzaje[] = {
        {{90, 95, 97, 100, 106, 111, 116, 121, 126, 128}, "przychód małżonka"},
        {{105}, "kwotę dochodu małżonka"},
        {{91, 96, 101, 107, 112, 117, 122, 127, 129}, "kwotę kosztów małżonka"},
        {{94, 99, 104, 110, 115, 120, 125, 132}, "kwotę należnej zaliczki małżonka"},
        {{138, 140, 142, 144, 148, 150, 152, 155, 160, 164, 166, 168, 170, 172, 175, 180, 183, 185, 187, 198, 200, 202,
          204, 206, 208, 346, 433, 462, 762, 862},
         "kwotę małżonka"},
    };
    const char* co = nullptr;
    for (const Rodzaj& k : rodzaje)
        for (int b : k.pola)
            if (b == n)
                co = k.co;
    // Four blocks of twelve boxes hold the spouse's amounts in the tables; both ends belong to the
    // block, so 234 is checked and 235 is not.
    const bool tabela = (n >= 223 && n <= 234) || (n >= 247 && n <= 258) || (n >= 271 && n <= 282) ||
                        (n >= 295 && n <= 306);
    if (tabela)
        co = "kwotę małżonka";
    if (!co || !Dodatnia(r.K(n)))
        return;
    // The box the user types into: the row's typed part or sub-box. The
    // text names the row as printed.
    static const QHash<int, int> wpisywane = {{90, 590}, {95, 595}, {111, 611}, {116, 616}, {121, 621}, {100, 400},
                                              {106, 506}, {128, 428}, {101, 601}, {117, 617}, {122, 622}, {129, 629},
                                              {91, 491},  {112, 512}, {104, 424}};
    // A box without an entry carries its own message: 90 leads to 590, while 105 stays 105.
    const int nosnik = wpisywane.value(n, n);
    if (r.Tak(6, {1, 4})) {
        r.Blad1(QStringLiteral("W poz.") + r.Nr(n) + QStringLiteral(" niepotrzebnie wpisano ") + QString::fromUtf8(co) +
                QStringLiteral(" lub ") + QStringLiteral("w poz.") + r.Nr(6) +
                QStringLiteral(" zaznaczono nieodpowiedni kwadrat!"));
        if (nosnik != n)
            r.NaPole(nosnik);
    } else if (!r.JakisSposob()) {
        // With no square in box 6 the amount may be right, so the message asks for the square and
        // is placed on box 6 instead of on the amount.
        r.Blad1(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(6) + u'!');
        r.NaPole(6);
    }
}

void SprawdzZalacznikiPIT36(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    switch (r.nr) {
    case 313:
        // The rule hands over the boxes together with this return's roles and PIT/O state, so the
        // shared routine needs nothing else from the PIT-36.
        ZalacznikPITUZ(pf, TPITUZRule{313, 318, {345, 432}, {346, 433}, pf.jestPUZ, pf.jestAliasPUZ, pf.ToJestP36,
                                      pf.ToJestP36_2, r.Wspolnie(), pf.jestpo, pf.pito});
        break;
    case 314: liczbaPITB(r); break;
    case 315: liczbaPITD(r); break;
    case 316: liczbaPIT2K(r); break;
    case 317: liczbaPITM(r); break;
    case 318: liczbaPITO(r); break;
    case 319:
        if (pf.pzg.jestAliaspzg || pf.pzgm.jestAliaspzg) {
            pf.SetWynikNumer((pf.pzg.jestpzg ? pf.pzg.ilepzg_real : 0) + (pf.pzgm.jestpzg ? pf.pzgm.ilepzg_real : 0));
        } else {
            // Foreign income counts if it is not zero, so a loss owes an annex too: -500 in 174
            // with 179 empty gives 1. This differs from the other annexes, where only positive
            // amounts count.
            const int ile = (r.Suma({174, 179}).isZero() ? 0 : 1) + (r.Suma({175, 180}).isZero() ? 0 : 1);
            const int wpisano = pf.GetNumer(319);
            // Only too small a number is reported, as one person may attach several annexes. A
            // missing number waits for the full check.
            if (ile >= 1 && wpisano != 0 && wpisano < ile)
                r.Blad0(QStringLiteral("W poz.") + r.Nr(319) +
                        QStringLiteral(" wpisano zbyt małą ilość załączników PIT/ZG. Ponieważ podatnik ") +
                        QStringLiteral("oraz małżonek uzyskali dochody z zagranicy, muszą złożyć odrębne załączniki "
                                       "PIT/ZG."));
            else if (ile >= 1 && wpisano == 0 && r.Pelne())
                r.Blad0(QStringLiteral("W poz.") + r.Nr(319) + QStringLiteral(" nie wpisano ilości załączników PIT/ZG."));
        }
        break;
    case 320: liczbaPITZ(r); break;
    case 325: koordynacjaPITD(r); break;
    case 324: certyfikaty(r); break;
    case 326: formularzZPITD(r); break;
    case 327:
    case 351:
    case 352:
        daneZwrotuZPITD(r);
        sprawdzDaneZwrotuZPITD(r);
        break;
    case 328:
    case 329: SprawdzPodpisy(pf, r.nr, 328, 329); break;
    default: break;
    }
}

} // namespace orv::pit36

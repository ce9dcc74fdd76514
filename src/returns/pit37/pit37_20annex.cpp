// PIT-37 sections H to K: numbers of annexes, the PIT/D coordination of a
// couple's returns (which of them carries the PIT/D), the data of the
// spouse whose return carries it, and the signatures.
#include "returns/pit37/pit37_20rules.h"

#include "formmodel/engine/taxidcheck.h"

namespace orv::pit37 {

namespace {

// The mark's number is the position of the '1' in the text, counting from zero: "01" sets position
// 1, "001" sets position 2. SetTextEx writes these texts into the check boxes of the couple's
// other returns.
const QString kJeden = QStringLiteral("01");   // mark 1 as check-box text
const QString kDwa = QStringLiteral("001");    // mark 2

// Decides which box numbering to use on a spouse's main return: the box that is 141 on a PIT-37 is
// 325 on a PIT-36. Case is ignored.
bool jestPIT36(const QString& alias) { return alias.startsWith(QStringLiteral("PIT36"), Qt::CaseInsensitive); }

// The couple's returns as seen from this return's role.
struct Para {
    // Aliases: this person's own PIT-28, the spouse's main return (PIT-37 or PIT-36) and the
    // spouse's PIT-28.
    QString wlasny28, malzonka, malzonka28;
};

// The header's pairs are fixed as taxpayer and spouse, so "own" and "spouse's" must be swapped by
// role. With ToJestP37 set the spouse's main return is pit_2; without it, it is pit. The braces
// follow the field order of Para, so reordering its fields would silently swap the aliases.
Para para(TPolaFormulPIT37_20& pf) {
    if (pf.ToJestP37)
        return {pf.pit28, pf.pit_2, pf.pit28_2};
    return {pf.pit28_2, pf.pit, pf.pit28};
}

void zalacznikPITUZ(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    ZalacznikPITUZ(pf, TPITUZRule{136, 137, {299, 316}, {400, 317}, pf.jestPUZ, pf.jestAliasPUZ, pf.ToJestP37,
                                  pf.ToJestP37_2, r.Wspolnie(), pf.jestpo, pf.pito});
}

// An attached PIT/O supplies the count itself, and one that is known by alias but not attached
// gives 0. Both cases return early, so the checks further down apply to a count typed by hand.
void zalacznikiPITO(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    if (pf.jestpo && pf.ilePITO_real > 0) {
        pf.SetWynikNumer(pf.ilePITO_real);
        return;
    }
    if (pf.jestAliaspo) {
        pf.SetWynikNumer(0);
        return;
    }
    // Compares the typed count with the four boxes fed by PIT/O. Box 105 at 500 with count 0 gives
    // the first error; count 2 with no deduction in the four boxes gives the second, which
    // additionally waits for r.Pelne().
    const bool kwoty = Dodatnia(r.K(105)) || Dodatnia(r.K(106)) || Dodatnia(r.K(120)) || Dodatnia(r.K(121));
    const QString pola = r.Nr(105) + u'/' + r.Nr(106) + QStringLiteral(" i/lub ") + r.Nr(120) + u'/' + r.Nr(121) + u'.';
    const int ile = pf.GetNumer(137);
    if (kwoty && ile == 0)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(137) + QStringLiteral(" nie wpisano ") +
                QStringLiteral("liczby składanych załączników PIT/O pomimo podania kwot odliczenia w poz.") + pola);
    else if (!kwoty && r.Pelne() && ile >= 1 && !Dodatnia(pf.Suma({105, 106, 120, 121})))
        r.Blad0(QStringLiteral("W poz.") + r.Nr(137) + QStringLiteral(" wpisano ") + QString::number(ile) +
                QStringLiteral(", a nie wpisano odliczeń z PIT/O w poz.") + pola);
}

// PIT/D and PIT-2K are counted on the return that carries them: one
// attached to another return of the couple is that return's to count.
int liczbaNaTymZeznaniu(TRek& r, const QString& alias) {
    // Gives 1 when this return plays the ToJestP37 role, has the annex attached, and neither box
    // 141 (marks 1, 2) nor box 142 (marks 2, 3) points to another return. Otherwise the result is
    // 0, so an annex shared by the couple is not counted twice.
    return r.pf.ToJestP37 && r.pf.CzyJestAliasSubForm(alias) && !r.Tak(141, {1, 2}) && !r.Tak(142, {2, 3}) ? 1 : 0;
}

// Settles the count from the annex if there is one, then checks it against the amounts in boxes
// 107, 108 and 123, which come from PIT/D.
void zalacznikPITD(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    const Currency kwoty = r.K(107) + r.K(108) + r.K(123);
    if (pf.jestpd) {
        pf.SetWynikNumer(liczbaNaTymZeznaniu(r, pf.pitd));
    } else if (pf.jestAliaspd) {
        // With the PIT/D known but not attached, the marks saying who carries it have no meaning,
        // so boxes 141 and 142 are emptied together with the count.
        pf.SetWynikNumer(0);
        pf.SetTekst(141, QString());
        pf.SetTekst(142, QString());
    } else if (Dodatnia(kwoty) && r.zm != 138 && pf.GetNumer(138) != 1 && r.Wspolnie() && !r.Tak(142, {1}) &&
               !r.Tak(141, {1, 2})) {
        // Without an annex, a joint return with PIT/D amounts gets the count 1 filled in, unless
        // boxes 141 or 142 already name another return. The test on r.zm keeps this from
        // overriding a user who is editing box 138 at that moment.
        pf.SetWynikNumer(1);
    }
    const QString pola = r.Nr(107) + QStringLiteral(", ") + r.Nr(108) + QStringLiteral(" i ") + r.Nr(123);
    const int ile = pf.GetNumer(138);
    if (ile == 0 && !pf.jestpd && !pf.jestAliaspd && !Zerowa(kwoty) && r.JakisSposob() && !r.Tak(141, {1, 2}))
        r.Blad0(QStringLiteral("Wpisano kwoty z zał. PIT/D w poz.") + pola + QStringLiteral(", w takim ") +
                QStringLiteral("wypadku należy wpisać ") + u'"' + u'1' + u'"' + QStringLiteral(" w poz.") + r.Nr(138) +
                QStringLiteral(" lub zaznaczyć jeden z kwadratów w poz.") + r.Nr(141) + u'.');
    // A count without amounts is reported only for a hand-typed entry: while a PIT/D is attached
    // its amounts may still be blank because the annex is not filled in yet.
    if (r.Pelne() && ile > 0 && !pf.jestpd && (Zerowa(kwoty) || pf.jestAliaspd))
        r.Blad0(QStringLiteral("W poz.") + r.Nr(138) + QStringLiteral(" wpisano ilość zał. PIT/D chociaż w poz.") +
                pola + QStringLiteral(" nie wpisano kwot odliczeń."));
    if (ile >= 2)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(138) + QStringLiteral(" wpisano ") + QString::number(ile) +
                QStringLiteral(". Można załączyć tylko jeden PIT/D."));
}

// Counted by the same rule as PIT/D, since PIT-2K goes with it. The later checks compare this
// count with box 138, so a change in how that box is settled affects them too.
void zalacznikPIT2K(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    if (pf.jestp2k)
        pf.SetWynikNumer(liczbaNaTymZeznaniu(r, pf.pit2k));
    else if (pf.jestAliasp2k)
        pf.SetWynikNumer(0);
    const int ile = pf.GetNumer(139);
    // A reminder rather than an error: the form cannot tell whether the interest in box 107 is
    // deducted for the first time.
    if (!pf.jestp2k && !pf.jestAliasp2k && ile == 0 && !Zerowa(r.K(107)) && pf.GetNumer(138) == 1)
        r.Info0(QStringLiteral("Jeśli odliczenie wydatków poniesionych na spłatę odsetek od kredytu (pożyczki) "
                               "wystąpiło pierwszy raz, to do zeznania należy dołączyć informację PIT-2K."));
    if (ile > 0 && pf.GetNumer(138) == 0)
        r.Blad0(QStringLiteral("Załączono PIT-2K - należy także dołączyć PIT/D lub odłączyć PIT-2K."));
    if (ile >= 2)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(139) + QStringLiteral(" wpisano ") + QString::number(ile) +
                QStringLiteral(". Można załączyć tylko jeden PIT-2K."));
}

void certyfikaty(TRek& r) {
    const int ile = r.pf.GetNumer(140);
    const bool p7 = r.Tak(7, {0, 1});
    const bool p8 = r.Tak(8, {0, 1});
    // Boxes 7 and 8 each call for a certificate of their own. With either one marked a count of 0
    // is an error, and with both marked a count of 1 is still one short.
    if (ile == 0 && (p7 || p8))
        r.Blad0(QStringLiteral("Obowiązek złożenia certyfikatu rezydencji ciąży na podatnikach mających miejsce "
                               "zamieszkania w innym niż RP państwie UE lub państwie należącym do EOG, lub "
                               "Konfederacji Szwajcarskiej."));
    else if (ile == 1 && p7 && p8)
        r.Blad0(QStringLiteral("Zaznaczono poz.") + r.Nr(7) + QStringLiteral(" i ") + r.Nr(8) +
                QStringLiteral(", a wpisano tylko 1 certyfikat rezydencji w poz.") + r.Nr(140) + u'.');
}

// Box 141: the couple's returns agree which of them carries the PIT/D.
// Only a return the annex is attached to speaks for it; the other return
// that reaches it through its spouse's return follows what it is told, or
// the two would each claim it by turns.
void koordynacjaPITD(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    // The gate for writing into other returns: this return must count a PIT/D in box 138 or have
    // it attached as its own annex. Without the gate, two returns could keep overwriting each
    // other's marks.
    if (pf.GetNumer(138) > 0 || (pf.jestpd && pf.CzyJestAliasSubForm(pf.pitd))) {
        const Para p = para(pf);
        // Box 325 is the PIT-36 counterpart of box 141; the PIT-28 keeps the same mark in box 135.
        const int poleMalzonka = jestPIT36(p.malzonka) ? 325 : 141;
        // Each return's mark is relative to its own owner, so the values mirror each other. Mark 1
        // here means the taxpayer's side carries the PIT/D: the own PIT-28 loses its mark and both
        // of the spouse's returns get mark 2.
        if (r.Tak(141, {1})) {
            pf.SetTextEx(p.wlasny28, 135, QString());
            pf.SetTextEx(p.malzonka, poleMalzonka, kDwa);
            pf.SetTextEx(p.malzonka28, 135, kDwa);
        } else if (r.Tak(141, {2})) {
            // The opposite case: the own PIT-28 gets mark 2 and the spouse's main return loses its
            // mark. The spouse's PIT-28 gets mark 1 only when r.Jest holds for that main return,
            // which can then be the carrier.
            pf.SetTextEx(p.wlasny28, 135, kDwa);
            pf.SetTextEx(p.malzonka, poleMalzonka, QString());
            pf.SetTextEx(p.malzonka28, 135, r.Jest(p.malzonka) ? kJeden : QString());
        } else {
            // No mark on box 141 means the PIT/D is on this very return, so the own PIT-28 points
            // to the owner's other return (mark 1) and the spouse's returns point across (mark 2).
            pf.SetTextEx(p.wlasny28, 135, kJeden);
            pf.SetTextEx(p.malzonka, poleMalzonka, kDwa);
            pf.SetTextEx(p.malzonka28, 135, kDwa);
        }
    }
    // Runs even when the gate above is closed. The other returns must recalculate the boxes that
    // depend on the marks: the form carrying the annex and the counts of PIT/D and PIT-2K. This
    // return's own alias is skipped so that it does not start its own calculation again.
    for (const QString& a : {pf.pit, pf.pit_2}) {
        if (a.isEmpty() || pf.CzyWlasnyAlias(a))
            continue;
        if (jestPIT36(a))
            pf.ObliczajPolaEx(a, {326, 315, 316}, false, true);
        else
            pf.ObliczajPolaEx(a, {142, 138, 139}, false, true);
    }
    for (const QString& a : {pf.pit28, pf.pit28_2})
        if (!a.isEmpty())
            pf.ObliczajPolaEx(a, {136, 131, 132}, false, true);

    // Held back while the module variables are being refreshed, because the marks and the count
    // may not match yet.
    if (!pf.TrwaRefreshModuleVars && r.JakisSposob() && r.Tak(141, {1, 2}) && pf.GetNumer(138) > 0)
        r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat w poz.") + r.Nr(141) + QStringLiteral(" skoro w poz.") +
                r.Nr(138) + QStringLiteral(" jest ") + QString::number(pf.GetNumer(138)) + u'.');
    if ((pf.jestpd_1 || pf.jestpd_2) && r.Tak(141, {2}))
        r.Blad0(QStringLiteral("W poz.") + r.Nr(141) + QStringLiteral(" niepotrzebnie zaznaczono kwadrat 2 skoro wybrano ") +
                u'"' + QStringLiteral("separację") + u'"' + u'.');
}

void formularzZPITD(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    // On a joint return marks 2 and 3 are not wiped by the block that follows, so that the check
    // further down can still report them to the user.
    const bool ustalony = r.Wspolnie() && r.Tak(142, {2, 3});
    if (!ustalony && (!r.Tak(141, {1, 2}) || pf.GetNumer(138) == 1)) {
        if (r.Tak(142, {1, 2, 3}))
            r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat w poz.") + r.Nr(142) + u'.');
        pf.SetWynikTak(TBits());
    }
    // Chooses which form carries the PIT/D: mark 1 is a PIT-28, 2 a PIT-36 and 3 a PIT-37.
    if (pf.jestpd) {
        const Para p = para(pf);
        if (r.Tak(141, {1})) {
            if (r.Jest(p.wlasny28))
                pf.SetWynikTak(Znaczniki({1}));
            else if (pf.CzyJestAlias(p.wlasny28))
                pf.SetWynikTak(TBits());
        } else if (r.Tak(141, {2})) {
            // The order gives the spouse's main return priority over the PIT-28. A main return
            // counts as the carrier only if its own box 141 or 325 has no mark 1 or 2, because
            // such a mark sends the annex elsewhere. If no candidate fits but an alias is known,
            // the old mark is removed.
            const bool p36 = jestPIT36(p.malzonka);
            if (!p36 && r.Jest(p.malzonka) && !r.TakEx(p.malzonka, 141, {1, 2}))
                pf.SetWynikTak(Znaczniki({3}));
            else if (p36 && r.Jest(p.malzonka) && !r.TakEx(p.malzonka, 325, {1, 2}))
                pf.SetWynikTak(Znaczniki({2}));
            else if (r.Jest(p.malzonka28))
                pf.SetWynikTak(Znaczniki({1}));
            else if (pf.CzyJestAlias(p.malzonka) || pf.CzyJestAlias(p.malzonka28) || r.zm == 141)
                pf.SetWynikTak(TBits());
        } else if (pf.GetNumer(138) == 0 || r.zm == 141) {
            pf.SetWynikTak(TBits());
        }
    } else if (pf.jestAliaspd) {
        pf.SetWynikTak(TBits());
    }
    if (r.Wspolnie() && r.Tak(142, {2, 3}))
        r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat 2 lub 3 w poz.") + r.Nr(142) +
                QStringLiteral(" skoro w poz.") + r.Nr(6) + QStringLiteral(" zaznaczono jeden z kwadratów 2 lub 3."));
    if (r.Tak(141, {1}) && pf.GetNumer(138) == 0 && r.JakisSposob() && r.Tak(142, {2, 3}))
        r.Blad0(QStringLiteral("Podatnik może składać wraz z PIT-37 tylko formularz PIT-28. Załącznik PIT/D może "
                               "dołączyć tylko do tego PIT-37 lub do PIT-28. Należy zaznaczyć pierwszy kwadrat w poz.") +
                r.Nr(142) + u'.');
    // A single parent has to name the form only for mark 1 with no PIT/D counted here; the other
    // filing ways need it for either mark in box 141.
    const bool wymagany = (r.Tak(6, {1, 2, 3}) && r.Tak(141, {1, 2})) ||
                          (r.SamotnyRodzic() && r.Tak(141, {1}) && pf.GetNumer(138) == 0);
    if (r.Pelne() && wymagany && !r.Tak(142, {1, 2, 3}))
        r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(142) + u'.');
}

// Boxes 143, 243, 244 from the return that carries the PIT/D.
void daneMalzonkaZPITD(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    // Only mark 2 in box 141 calls for the spouse's data. Otherwise the box is emptied if the
    // couple has another known return; with none known a typed entry stays and is reported at the
    // end.
    if (r.Tak(141, {2})) {
        QString tekst;
        bool zrodlo = false;
        // Picks the value for the box being calculated: identifier for 143, full name for 243, tax
        // office for 244. A later call replaces the text of an earlier one, so PIT-36 or PIT-37
        // data take precedence over PIT-28 data.
        auto z = [&](const QString& alias, int id, int nazwisko, int imie, int urzad) {
            zrodlo = true;
            if (r.nr == 143)
                tekst = pf.GetTekstEx(alias, id);
            else if (r.nr == 243)
                tekst = (pf.GetTekstEx(alias, nazwisko) + u' ' + pf.GetTekstEx(alias, imie)).trimmed();
            else
                tekst = pf.GetTekstEx(alias, urzad);
        };
        if (pf.JestP28)
            z(pf.pit28, 1, 7, 8, 5);
        if (pf.JestP36 || pf.JestP37) {
            // With box 6 at mark 1, or with no mark, the person is the return's first one (boxes
            // 1, 11, 12). With mark 2, for example, the second person's boxes 2, 24 and 25 are
            // read; the tax office comes from box 9 either way.
            if (pf.TakEx(pf.pit, 6, Znaczniki({1})) || !pf.TakEx(pf.pit, 6, Znaczniki({1, 2, 3, 4})))
                z(pf.pit, 1, 11, 12, 9);
            else
                z(pf.pit, 2, 24, 25, 9);
        }
        // An empty source does not overwrite, so data typed by hand survive.
        if (zrodlo && !tekst.isEmpty())
            pf.SetWynikTekst(tekst);
    } else if (!pf.pit.isEmpty() || !pf.pit_2.isEmpty() || !pf.pit28.isEmpty() || !pf.pit28_2.isEmpty()) {
        pf.SetWynikTekst(QString());
    }
    if (r.nr == 143)
        CheckTaxIdField(&pf, 143, 0, QStringLiteral("małżonka"), false, 1);
    const bool pusty = pf.GetPuste(r.nr);
    // Each empty box is an error by itself, except for a single parent: then all three must be
    // empty, with no PIT/D counted and r.Indywidualnie() true.
    if (r.Pelne() && r.Tak(141, {2}) && pusty &&
        ((!r.SamotnyRodzic()) ||
         (pf.GetPuste(143) && pf.GetPuste(243) && pf.GetPuste(244) && pf.GetNumer(138) == 0 && r.Indywidualnie())))
        r.Blad0(QStringLiteral("Nie wypełniono poz.") + r.Nr(r.nr) + u'.');
    if (!r.Tak(141, {2}) && !pusty && !r.SamotnyRodzic())
        r.Blad0(QStringLiteral("Niepotrzebnie wypełniono poz.") + r.Nr(r.nr) +
                QStringLiteral(" lub nie zaznaczono kwadratu 2 w poz.") + r.Nr(141) + u'.');
}

} // namespace

// Handles just the box named by r.nr. The calculation routine passes the same record to every
// section, so numbers that belong elsewhere must fall through without effect.
void ObliczZalacznikiPIT37(TRek& r) {
    switch (r.nr) {
    case 136: zalacznikPITUZ(r); break;
    case 137: zalacznikiPITO(r); break;
    case 138: zalacznikPITD(r); break;
    case 139: zalacznikPIT2K(r); break;
    case 140: certyfikaty(r); break;
    case 141: koordynacjaPITD(r); break;
    case 142: formularzZPITD(r); break;
    case 143:
    case 243:
    case 244: daneMalzonkaZPITD(r); break;
    case 144:
    case 145: SprawdzPodpisy(r.pf, r.nr, 144, 145); break;
    default: break;
    }
}

} // namespace orv::pit37

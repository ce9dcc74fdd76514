// PIT-28 boxes carried over from the attachments (PIT-28/A, PIT-28/B,
// PIT/O, PIT/D) and the attachment counts of part O.
#include "returns/pit28/pit28_18rules.h"

#include "formmodel/rules/aliases.h"

namespace orv::pit28 {

namespace {

const QString kNaZalaczniku = QStringLiteral("Kwotę przychodu wpisuje się na załączniku ");

// Adds one box over all copies of an annex. Copies are numbered from 1, and a count of zero gives
// a zero sum.
Currency sumaAneksow(TRek& r, const QString& wzor, int ile, int pole) {
    Currency suma;
    for (int i = 1; i <= ile; ++i)
        suma += r.pf.GetKwotaEx(InsertAliasNumber(wzor, i), pole);
    return suma;
}

// A positive amount typed without its annex is an error; a zero amount passes silently.
void bezZalacznika(TRek& r, const QString& komunikat) {
    if (Dodatnia(r.K(r.nr)))
        r.Blad1(komunikat);
}

void zPITO(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const int n = r.nr;
    if (pf.jestpo) {
        // Box 65 takes box 34 of the PIT/O (deductions from revenue), box 101 takes box 48
        // (deductions from the lump sum).
        Currency v = pf.GetKwotaEx(pf.pito, n == 65 ? 34 : 48);
        // For box 65, with 1000 and 500 in boxes 42 and 49 and 200 and 100 in boxes 62 and 63, the
        // limit is 1200. A PIT/O amount of 1300 is then cut to 1200 and the user is told.
        const Currency limit = n == 65 ? (r.K(42) + r.K(49)) - (r.K(62) + r.K(63)) : r.K(98) - r.K(99);
        // An excess of a single raw unit is tolerated. A negative limit goes through NieUjemna, so
        // the deduction does not turn negative.
        if (Dodatnia(v) && v - limit > Currency::fromRaw(1)) {
            v = NieUjemna(limit);
            if (n == 65)
                r.Info0(QStringLiteral("Skorygowano kwotę w poz.") + r.Nr(65) +
                        QStringLiteral(" do wysokości sumy kwot z poz.") + QStringLiteral(" ") + r.Nr(42) +
                        QStringLiteral(" i ") + r.Nr(49) + QStringLiteral(" pomniejszonej o kwoty z poz.") +
                        r.Nr(62) + QStringLiteral(" i ") + r.Nr(63) + u'.');
            else
                r.Info0(QStringLiteral("Skorygowano kwotę w poz.") + r.Nr(101) +
                        QStringLiteral(" do wysokości kwoty ryczałtu z poz.") + r.Nr(98) +
                        QStringLiteral(" pomniejszonej ") + QStringLiteral("o kwotę z poz.") + r.Nr(99) + u'.');
        }
        pf.SetWynikKwota(v);
    } else if (pf.jestAliaspo) {
        pf.SetWynikKwotaNZ(Currency());
    } else if (n == 65) {
        bezZalacznika(r, QStringLiteral("Kwotę odliczeń od przychodu wpisuje się na załączniku PIT/O. Proszę dołączyć "
                                        "i wypełnić PIT/O."));
    } else {
        bezZalacznika(r, QStringLiteral("Kwotę odliczeń od ryczałtu wpisuje się na załączniku PIT/O. Proszę dołączyć i "
                                        "wypełnić PIT/O."));
    }
}

// PIT/D boxes: the whole relief for a PIT/D of this return alone, the
// spouse's share in the spouse's return, else the PIT-28 part.
void zPITD(TRek& r, int calosc, int czescPIT28, int czescMalzonka, const QString& rodzaj) {
    TPolaFormulPIT28_18& pf = r.pf;
    const int n = r.nr;
    if (pf.jestpd) {
        Currency v;
        if (pf.jestpd_1 || pf.jestpd_2)
            v = pf.GetKwotaEx(pf.pitD, calosc);
        else if (!pf.ToJestPIT28)
            v = pf.GetKwotaEx(pf.pitD, czescMalzonka);
        else {
            v = pf.GetKwotaEx(pf.pitD, czescPIT28);
            // A zero PIT-28 part falls back to the whole amount of the PIT/D.
            if (v.isZero())
                v = pf.GetKwotaEx(pf.pitD, calosc);
        }
        // Only box 67 is capped, and without tolerance: 500 from the PIT/D against 300 in box 66
        // gives 300. Box 66 must therefore be calculated first.
        if (n == 67 && v - r.K(66) > Currency::fromRaw(0)) {
            v = r.K(66);
            r.Info0(QStringLiteral("Skorygowano kwotę w poz.") + r.Nr(67) + QStringLiteral(" do wysokości kwoty z poz.") +
                    r.Nr(66) + u'.');
        }
        pf.SetWynikKwota(v);
    } else if (pf.jestAliaspd) {
        // With the alias flag set but no PIT/D present, the amount is reset to zero instead of
        // raising an error.
        pf.SetWynikKwotaNZ(Currency());
    } else if (Dodatnia(r.K(n)) && !r.Tak(135, {1, 2})) {
        r.Blad1(QStringLiteral("Kwotę ") + rodzaj +
                QStringLiteral(" wpisuje się na załączniku PIT/D.Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego "
                               "podatnik lub małżonek w osobnym zeznaniu.W takim przypadku należy zaznaczyć kwadrat "
                               "w poz.") +
                r.Nr(135) + u'.');
    }
}

// One side of the couple: its PIT-36 or PIT-37 and its PIT-28, with the
// box of each that says where the PIT/D is. The role swap of the refresh
// has already put the side that carries the PIT/D first.
struct Strona {
    QString zeznanie, pit28;
    int pole = 0; // 325 of a PIT-36, 141 of a PIT-37
    bool p36 = false, p37 = false, p28 = false;
    bool alias36 = false, alias37 = false, alias28 = false;
};

Strona strona(TPolaFormulPIT28_18& pf, bool a) {
    Strona s;
    s.zeznanie = a ? pf.pit3x : pf.pit3x_2;
    s.pit28 = a ? pf.pit : pf.pit_2;
    s.p36 = a ? pf.JestP36 : pf.JestP36_2;
    s.p37 = a ? pf.JestP37 : pf.JestP37_2;
    s.p28 = a ? pf.JestP28 : pf.jestP28_2;
    s.alias36 = a ? pf.JestAliasP36 : pf.JestAliasP36_2;
    s.alias37 = a ? pf.JestAliasP37 : pf.JestAliasP37_2;
    s.alias28 = a ? pf.JestAliasP28 : pf.jestAliasP28_2;
    // Any alias that does not start with PIT36, even an empty one, gets 141, so check the alias or
    // the form flags before using this box number.
    s.pole = s.zeznanie.startsWith(QStringLiteral("PIT36"), Qt::CaseInsensitive) ? 325 : 141;
    return s;
}

const QString kPierwszy = QStringLiteral("01");
const QString kDrugi = QStringLiteral("001");

// Writes a box of another return. An empty alias has no target, and the return's own alias is
// skipped so that the coordination does not overwrite the boxes it is deciding from.
void zapisz(TPolaFormulPIT28_18& pf, const QString& alias, int box, const QString& text) {
    if (!alias.isEmpty() && !pf.CzyWlasnyAlias(alias))
        pf.SetTextEx(alias, box, text);
}

// Box 135: the couple's returns agree which of them carries the PIT/D.
// Only the return the annex is attached to speaks for it, as the PIT-37
// does with its box 141; the others follow what they are told, so the
// two never undo each other.
void koordynacjaPITD(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    // Box 702 remembers whether a PIT/D was present at the last pass ("2") or not ("1"). Unless
    // box 135 or 131 set off the pass, nothing is done while that state is unchanged.
    const QString p = pf.jestpd ? QStringLiteral("2") : QStringLiteral("1");
    if (r.zm != 135 && r.zm != 131 && pf.GetTekst(702) == p)
        return;
    // Stored before the writes below, so that a recalculation they set off finds the state already
    // recorded.
    pf.SetTekst(702, p);
    // ta is this return's own side and druga the opposite one, whichever role the refresh gave
    // this return.
    const Strona ta = strona(pf, pf.ToJestPIT28), druga = strona(pf, !pf.ToJestPIT28);
    // Writing to the others is reserved for a return that counts a PIT/D in box 131 or holds it as
    // a sub-form. The recalculations further down run in either case.
    if (pf.GetNumer(131) > 0 || (pf.jestpd && pf.CzyJestAliasSubForm(pf.pitD))) {
        if (r.Tak(135, {1})) {
            zapisz(pf, ta.zeznanie, ta.pole, QString());
            zapisz(pf, druga.zeznanie, druga.pole, kDrugi);
            zapisz(pf, druga.pit28, 135, kDrugi);
        } else if (r.Tak(135, {2})) {
            // Square 2 places the annex with the spouse: this side's PIT-36 or PIT-37 is pointed
            // there and the spouse's own is cleared. The spouse's PIT-28 gets kPierwszy if a
            // PIT-36 or PIT-37 is present on that side, otherwise it is cleared too.
            zapisz(pf, ta.zeznanie, ta.pole, kDrugi);
            zapisz(pf, druga.zeznanie, druga.pole, QString());
            zapisz(pf, druga.pit28, 135, druga.p36 || druga.p37 ? kPierwszy : QString());
        } else {
            // With neither square ticked the annex belongs to this PIT-28, so this side's other
            // return gets kPierwszy and both returns of the spouse get kDrugi.
            zapisz(pf, ta.zeznanie, ta.pole, kPierwszy);
            zapisz(pf, druga.zeznanie, druga.pole, kDrugi);
            zapisz(pf, druga.pit28, 135, kDrugi);
        }
    }
    // The dependent boxes of both sides are recalculated after all the writes, so they see the
    // agreed squares. The box list follows the form: 326, 315 and 316 for a PIT-36, 142, 138 and
    // 139 for a PIT-37.
    for (const Strona* s : {&ta, &druga}) {
        if (s->zeznanie.isEmpty() || pf.CzyWlasnyAlias(s->zeznanie))
            continue;
        if (s->pole == 325)
            pf.ObliczajPolaEx(s->zeznanie, {326, 315, 316}, false, true);
        else
            pf.ObliczajPolaEx(s->zeznanie, {142, 138, 139}, false, true);
    }
    if (!druga.pit28.isEmpty() && !pf.CzyWlasnyAlias(druga.pit28))
        pf.ObliczajPolaEx(druga.pit28, {136, 131, 132}, false, true);
}

// Box 136: the form the PIT/D is attached to (1 PIT-28, 2 PIT-36, 3 PIT-37).
void formularzZPITD(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    // Without a PIT/D the squares are cleared only if its alias flag is set; otherwise the user's
    // own choice stays.
    if (!pf.jestpd) {
        if (pf.jestAliaspd)
            pf.SetWynikTak(TBits());
        return;
    }
    const Strona ta = strona(pf, pf.ToJestPIT28), druga = strona(pf, !pf.ToJestPIT28);
    if (r.Tak(135, {1})) {
        // Square 1 means another return of this same side, and a PIT-36 is preferred to a PIT-37.
        if (ta.p36)
            pf.SetWynikTak(Znaczniki({2}));
        else if (ta.p37)
            pf.SetWynikTak(Znaczniki({3}));
        else if (ta.alias36 || ta.alias37)
            pf.SetWynikTak(TBits());
    } else if (r.Tak(135, {2})) {
        // On the spouse's side a PIT-37 or PIT-36 that ticks square 1 or 2 itself points
        // elsewhere, so it is passed over. With a PIT-37 ticked in box 141 and a PIT-36 blank in
        // box 325, the result is square 2 (PIT-36). A PIT-28 comes last.
        if (druga.p37 && !pf.TakEx(druga.zeznanie, 141, Znaczniki({1, 2})))
            pf.SetWynikTak(Znaczniki({3}));
        else if (druga.p36 && !pf.TakEx(druga.zeznanie, 325, Znaczniki({1, 2})))
            pf.SetWynikTak(Znaczniki({2}));
        else if (druga.p28)
            pf.SetWynikTak(Znaczniki({1}));
        else if (druga.alias36 || druga.alias37 || druga.alias28 || r.zm == 135)
            pf.SetWynikTak(TBits());
    } else if (pf.GetNumer(131) == 0 || r.zm == 135) {
        // Reached with neither square ticked; a counted PIT/D keeps the present value unless box
        // 135 set off the pass.
        pf.SetWynikTak(TBits());
    }
}

// Boxes 137, 440, 441: the spouse's identifier, name and office, from the
// side that carries the PIT/D while square 2 of box 135 says it is there.
void daneMalzonkaZPITD(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const Strona a = strona(pf, true);
    if (r.Tak(135, {2})) {
        QString tekst;
        // Kept apart from the text, because a source whose box is blank must still blank this one,
        // while no source at all leaves the box as it is.
        bool zrodlo = false;
        auto z = [&](const QString& alias, int nazwisko, int imie, int urzad) {
            zrodlo = true;
            if (r.nr == 137)
                tekst = pf.GetTekstEx(alias, 1);
            else if (r.nr == 440)
                tekst = (pf.GetTekstEx(alias, nazwisko) + u' ' + pf.GetTekstEx(alias, imie)).trimmed();
            else
                tekst = pf.GetTekstEx(alias, urzad);
        };
        if (a.p36 || a.p37)
            z(a.zeznanie, 11, 12, 9);
        // Runs after the PIT-36 or PIT-37, so when both are present the data of the PIT-28 wins.
        if (a.p28)
            z(a.pit28, 7, 8, 5);
        if (zrodlo)
            pf.SetWynikTekst(tekst);
    } else if (a.p36 || a.p37 || a.p28 || pf.JestP36_2 || pf.JestP37_2 || pf.jestP28_2) {
        // Cleared only when a related return is present; without one, data typed by hand survives.
        pf.SetWynikTekst(QString());
    }
}

} // namespace

// Fills the box being calculated from its annex. The ranges of revenue boxes are handled first and
// return early; the switch takes the single boxes, and any other box is left untouched.
void PrzeniesZZalacznikow(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const int n = r.nr;
    const QString dolaczA = kNaZalaczniku + QStringLiteral("PIT-28/A. Proszę dołączyć i wypełnić PIT-28/A.");
    // The PIT/28-A box lies 12 lower: 220 reads 208 and 325 reads 313. Box 234 breaks the pattern
    // and reads 14.
    if ((n >= 220 && n <= 225) || (n >= 320 && n <= 325) || n == 234) {
        if (pf.jestp28a)
            pf.SetWynikKwotaNZ(sumaAneksow(r, pf.pit28A, pf.ilep28a, n == 234 ? 14 : n - 12));
        else
            bezZalacznika(r, dolaczA);
        return;
    }
    // In the PIT-28/B the box lies 38 higher: 227 reads 265 and 332 reads 370.
    if ((n >= 227 && n <= 232) || (n >= 327 && n <= 332)) {
        if (pf.jestp28b)
            pf.SetWynikKwotaNZ(sumaAneksow(r, pf.pit28B, pf.ilep28b, n + 38));
        else
            bezZalacznika(r, kNaZalaczniku + QStringLiteral("PIT-28/B. Proszę dołączyć i wypełnić PIT-28/B."));
        return;
    }
    if (n >= 243 && n <= 248) {
        // These boxes add both annexes, so one of them is enough. Box 243 adds box 15 of each
        // PIT-28/A and box 71 of each PIT-28/B.
        if (pf.jestp28a || pf.jestp28b)
            pf.SetWynikKwotaNZ(sumaAneksow(r, pf.pit28A, pf.ilep28a, n - 228) +
                               sumaAneksow(r, pf.pit28B, pf.ilep28b, n - 172));
        else
            bezZalacznika(r, kNaZalaczniku + QStringLiteral("PIT-28/A lub PIT-28/B. Proszę dołączyć i wypełnić jeden "
                                                            "z załączników"));
        return;
    }
    switch (n) {
    case 65:
    case 101: zPITO(r); break;
    // The numbers are PIT/D boxes in the order whole amount, PIT-28 part, spouse's part; swapping
    // the last two would give each spouse the other's share.
    case 67: zPITD(r, 11, 13, 14, QStringLiteral("ulgi")); break;
    case 69: zPITD(r, 21, 23, 24, QStringLiteral("odliczeń mieszkaniowych od przychodu")); break;
    case 102: zPITD(r, 30, 32, 33, QStringLiteral("odliczeń mieszkaniowych od ryczałtu")); break;
    case 130:
        // Without the annex or its alias flag the typed count is kept.
        if (pf.jestpo)
            pf.SetWynikNumer(pf.ilePITO);
        else if (pf.jestAliaspo)
            pf.SetWynikNumer(0);
        break;
    case 131:
    case 132: {
        // Boxes 131 and 132 share one rule. The count is 1 only if this return has the PIT-28
        // role, holds the annex as a sub-form, and neither box 135 nor squares 2 and 3 of box 136
        // place it elsewhere. Otherwise it is 0, so the couple does not count one annex twice.
        const bool alias = n == 131 ? pf.jestAliaspd : pf.jestAliasp2k;
        const bool jest = n == 131 ? pf.jestpd : pf.jestp2k;
        if (!alias)
            break;
        // Counted on the return that carries it, as the PIT-37 does.
        if (jest)
            pf.SetWynikNumer(pf.ToJestPIT28 && pf.CzyJestAliasSubForm(n == 131 ? pf.pitD : pf.pit2K) &&
                                     !r.Tak(135, {1, 2}) && !r.Tak(136, {2, 3})
                                 ? 1
                                 : 0);
        else {
            pf.SetWynikNumer(0);
            // With no PIT/D left, the answers about where it is attached lose their meaning and
            // are emptied too.
            if (n == 131) {
                pf.SetTekst(135, QString());
                pf.SetTekst(136, QString());
            }
        }
        break;
    }
    case 133:
        // The count uses ilep28a_real, while the sums above run over ilep28a; the two are separate
        // fields and must not be interchanged. Box 134 does the same for the PIT-28/B.
        if (pf.jestp28a)
            pf.SetWynikNumer(pf.ilep28a_real);
        else if (pf.jestAliasp28a)
            pf.SetWynikNumer(0);
        break;
    case 135: koordynacjaPITD(r); break;
    case 136: formularzZPITD(r); break;
    case 137:
    case 440:
    case 441: daneMalzonkaZPITD(r); break;
    case 134:
        if (pf.jestp28b)
            pf.SetWynikNumer(pf.ilep28b_real);
        else if (pf.jestAliasp28b)
            pf.SetWynikNumer(0);
        break;
    default: break;
    }
}

} // namespace orv::pit28

// Section C of PIT/O, deductions from tax with the child relief, and E,
// the children: every amount limited to the tax of the main return less
// the health contributions and less the rows above it.
#include "annexes/pito/pito_20rules.h"

#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/ulganadzieci.h"

namespace orv::pito {

namespace {

// Art. 27f ust. 1 of the income tax act (2014): the relief for the
// fourth and each further child, the most one child can give.
Currency LimitNaDziecko() { return Currency::fromZl(2700); }

// Fields 91 to 140 hold five child sections of ten fields each. Field 113 gives (113 - 91) / 10 +
// 1 = 3, and anything outside the range gives 0, which callers take as "not part E".
int sekcja(int n) { return n >= 91 && n <= 140 ? (n - 91) / 10 + 1 : 0; }
// The first field of section k, so section 3 starts at 111. The rules of part E address the other
// fields of a section as offsets from it.
int poczatek(int k) { return 91 + 10 * (k - 1); }

bool automat(TRek& r) { return r.pf.CzyAutoObliczenia(); }

// The typed amount of row n sits in field n + 200 and the limited one goes to n itself: row 37
// reads 237. Keeping the two apart means the limit is worked out from the typed amount again on
// every run, not from an already reduced one.
void wiersz(TRek& r, bool malzonek, std::initializer_list<int> wczesniejsze) {
    const Currency wpis = r.K(r.nr + 200);
    const Currency v = OgraniczDoPodatku(r, malzonek, wczesniejsze, wpis);
    r.Wynik(v, Zerowa(wpis) || (malzonek && !r.Wspolny()));
}

// Row 48 sums the taxpayer's column and row 49 the spouse's. Both add the limited amounts, child
// relief (41 and 42) included, so a new deduction row has to be added here too.
void razemC(TRek& r) {
    const bool m = r.nr == 49;
    const Currency s = m ? r.Suma({37, 39, 42, 44, 47}) : r.Suma({36, 38, 41, 43, 46});
    // The total is written only in annex 1 with a main return connected. In row 49 of a separate
    // settlement the NZ setter is used instead.
    if (r.pf.CzyAliasy && r.pf.nrPITO == 1 && !r.Kolejny()) {
        if (m && !r.Wspolny())
            r.pf.SetWynikKwotaNZ(s);
        else
            r.pf.SetWynikKwota(s);
    } else if (!r.pf.CzyAliasy && !r.Kolejny()) {
        r.pf.SetNieDajBleduNiezgodnosci(true);
    }
    if (!m)
        return;
    // From here on only row 49 is left. Field 35 counts with the column total, so a spouse's
    // amount there alone is enough to raise the errors below.
    const Currency obie = r.K(35) + s;
    if (!Dodatnia(obie))
        return;
    if (r.P28())
        r.Blad1(QString::fromUtf8(kOdliczeniaMalzonkaPIT28));
    else if (r.P3637() && !r.Wspolny())
        r.Blad1(OdliczeniaMalzonkaOsobno());
    else
        return;
    // With an empty column the positive sum can only have come from field 35, so the error is
    // pointed there.
    if (Zerowa(s))
        r.NaPole(35);
}

// The number of children is counted from part E and not taken from what was typed; a typed number
// that differs is reported and then replaced by the count.
void liczbaDzieci(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    if (r.P28()) {
        if (pf.GetNumer(40) > 0)
            r.Blad1(PoleNieWypelniajaPIT28(r, 40));
        return;
    }
    // Only annex 1 carries the count. A further annex reports a typed number and leaves without
    // writing a result.
    if (pf.nrPITO > 1 || r.NrZalacznika() > 1) {
        if (pf.GetNumer(40) >= 1) {
            r.Blad1(QStringLiteral("Liczbę dzieci z poz.") + r.Nr(40) +
                    QStringLiteral(" należy wpisać w załączniku PIT/O nr 1."));
            pf.SetNieDajBleduNiezgodnosci(true);
        }
        return;
    }
    TTabelaDzieci* t = pf.ZCzesciaE() ? pf.TabelaDzieci() : nullptr;
    const int n = t ? t->IloscDzieci() : 0;
    // The flag lives on the form object, not in this call, so it is switched on just for the write
    // and must be switched off again before any of the returns below.
    pf.WszystkieNumeryNZ = true;
    if (r.MaTekst(40) && pf.GetNumer(40) != n) {
        r.Blad1(QStringLiteral("Ilość dzieci jest obliczana na podstawie danych w części E załącznika(-ów) PIT/O. "
                               "Należy poprawnie wpisać dane dzieci w części E."));
        pf.SetNieDajBleduNiezgodnosci(true);
    }
    pf.SetWynikNumer(n);
    pf.WszystkieNumeryNZ = false;
    // A missing relief means no text in 241 and, in a joint return, none in 242 either; one filled
    // column is enough for a couple.
    const bool brakKwoty = !r.MaTekst(241) && (!r.Wspolny() || !r.MaTekst(242));
    // This case leaves early, so a joint return with amounts but no children gets this message.
    // The check below needs at least one child, so the two cannot both fire.
    if (r.Wspolny() && n == 0 && Dodatnia(r.Suma({241, 242}))) {
        r.Blad1(QStringLiteral("W poz.") + r.Nr(40) +
                QStringLiteral(" nie wpisano liczby dzieci. Ilość dzieci jest obliczana na podstawie ") +
                QStringLiteral("danych w części E załącznika(-ów) PIT/O. Należy poprawnie wpisać dane dzieci w części E."));
        return;
    }
    if (r.Pelne() && n >= 1 && brakKwoty) {
        r.Blad1(r.Wspolny() ? QStringLiteral("W poz.") + r.Nr(241) + QStringLiteral(" lub ") + r.Nr(242) +
                                  QStringLiteral(" nie wpisano kwoty ulgi na dzieci.")
                            : QStringLiteral("W poz.") + r.Nr(241) + QStringLiteral(" nie wpisano kwoty ulgi na dzieci."));
        r.NaPole(241);
    }
}

void zero(TRek& r) { r.pf.SetWynikTekst(QStringLiteral("0,00")); }

// A negative relief becomes zero, and zero is written as the text "0,00" instead of going through
// the currency setter.
void piszUlge(TRek& r, Currency v) {
    v = NieUjemna(v);
    if (Zerowa(v))
        zero(r);
    else
        r.pf.SetWynikKwota(v);
}

// The sum of the children's reliefs typed in a column over the person's annexes.
Currency sumaWpisanych(TRek& r, int pierwsze) {
    // The column is walked in steps of ten, one field per child section: starting at 99 it adds
    // 99, 109, 119, 129 and 139 of each annex. At least one pass is made even when no annex has
    // been counted.
    Currency s;
    for (int n = 1; n <= std::max(r.pf.ilePITO, 1); ++n) {
        const QString a = r.pf.PITO.isEmpty() ? r.pf.AliasSymbol() : AliasPITO(r.pf.PITO, n);
        for (int k = 0; k < 5; ++k)
            s += r.KEx(a, pierwsze + 10 * k);
        // Without a pattern there are no numbered aliases to walk, so the form's own fields are
        // read once; going on would add the same fields again.
        if (r.pf.PITO.isEmpty())
            break;
    }
    return s;
}

// Months marked before the birth month, said on the whole-year switch.
void miesiacePrzedUrodzeniem(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    if (r.P28() || !pf.ZCzesciaE())
        return;
    TTabelaDzieci* t = pf.TabelaDzieci();
    for (int i = 0; t && i < t->IloscDzieci(); ++i) {
        const TRTabeliDzieci& row = (*t)[i];
        // The table can hold rows that came from other annexes, and each annex reports only its
        // own, because the field numbers below are worked out within this form.
        if (row.AliasPITO.compare(pf.AliasSymbol(), Qt::CaseInsensitive) != 0)
            continue;
        for (int strona = 0; strona < 2; ++strona) {
            if (!row.MiesiaceZaznaczoneZaWczesnie[size_t(strona == 0 ? TKto::pod : TKto::mal)])
                continue;
            // Offset 4 is the taxpayer's whole-year switch and 5 the spouse's. For the second
            // section that is 101 + 4 = 105 and 106.
            const int pole = poczatek(row.nrSekcji) + 4 + strona;
            r.Blad1(QStringLiteral("W poz.") + r.Nr(pole) +
                    QStringLiteral(" zaznaczono miesiące wcześniejsze od dnia urodzenia dziecka."));
            r.NaPole(pole);
        }
    }
}

// Fills 241 and 242, the relief due before it is compared with the tax; ulgaOdliczana then reads
// them to get 41 and 42. Only annex 1 holds these fields.
void ulgaMaks(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    const bool m = r.nr == 242;
    if (pf.nrPITO != 1)
        return;
    if (m && !r.Wspolny()) {
        pf.SetWynikKwotaNZ(Currency());
        miesiacePrzedUrodzeniem(r);
        return;
    }
    if (r.P28() && !m) {
        if (automat(r))
            r.Blad1(QStringLiteral("Nie można odliczyć ulgi prorodzinnej od podatku wykazanego w PIT-28."));
        return;
    }
    // Without automatic calculation the relief is the sum of the amounts typed per child, column
    // 99 for the taxpayer and 100 for the spouse. When r.zm is 341 or 441 the field is emptied
    // instead, matching RegulyCzesciE, which clears the per-child amounts in that case.
    if (!automat(r)) {
        if (r.zm == 341 || r.zm == 441)
            pf.SetWynikTekst(QString());
        else
            pf.SetWynikKwota(sumaWpisanych(r, m ? 100 : 99));
        return;
    }
    if (!pf.ZCzesciaE())
        return;
    // For a single child the squares on income limits in field 441 of the main annex have to be
    // marked. This only reports; the amount is still worked out below.
    if (!m && pf.IloscDzieci() == 1 && r.Pelne()) {
        TPolaFormulPITO_20* g = pf.DajGlownyPITO();
        if (!(g ? g->GetTekst(441) : QString()).contains(u'1'))
            r.Blad1(QStringLiteral("Nie zaznaczono kwadratów określających limity dochodów rodziców / opiekunów w "
                                   "przypadku ulgi na jedno dziecko."));
    }
    // When the relief engine is not in use, the income limit is tested here and an exceeded one
    // ends with a zero relief.
    if (!pf.UzyjObliczeniaUlgiNaDzieci && CzyDochodPrzekroczylLimit(r, m ? 1 : 0, true)) {
        zero(r);
        return;
    }
    Currency v = ObliczUlgeNaDzieci(r, m ? 1 : 0);
    if (m) {
        // The spouse can get only what the taxpayer's deduction in 41 leaves of the total for the
        // children. With a total of 2000 and 1500 in 41, at most 500 remains. A negative remainder
        // is turned into zero by piszUlge.
        const Currency T = SumaKwotUlgi(pf.GetNumer(40));
        if (Przekracza(v, T - r.K(41)))
            v = T - r.K(41);
    }
    piszUlge(r, v);
    if (m)
        miesiacePrzedUrodzeniem(r);
}

// Turns the relief due in 241 or 242 into the amount really deducted in 41 or 42. It is cut first
// to the total for the number of children (automatic mode only), then to the tax still left.
void ulgaOdliczana(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    const bool m = r.nr == 42;
    if (pf.nrPITO != 1)
        return;
    // V0 keeps the relief before any cut, because the messages and the choice of setter below
    // depend on what was claimed, not on what fitted in the tax.
    const Currency V0 = m ? (r.Wspolny() ? r.K(242) : Currency()) : r.K(241);
    Currency v = V0;
    const bool aut = automat(r);
    if (aut) {
        const Currency T = SumaKwotUlgi(pf.GetNumer(40));
        const Currency granica = m ? T - r.K(41) : T;
        if (Przekracza(v, granica))
            v = granica;
    }
    // Rows 43, 44, 46 and 47 stand below 41 on the form but use up the tax before it, so the child
    // relief gets only what the other deductions leave. The spouse's row also comes after the
    // taxpayer's, hence the extra 41.
    v = m ? OgraniczDoPodatku(r, true, {36, 37, 38, 39, 43, 44, 46, 47, 41}, v)
          : OgraniczDoPodatku(r, false, {36, 37, 38, 39, 43, 44, 46, 47}, v);
    const bool bezTekstu = m ? (!r.Wspolny() || !r.MaTekst(242)) : !r.MaTekst(241);
    // Set only around the write below and cleared right after it, since the flag stays on the form
    // object.
    pf.WszystkieKwotyNZ = bezTekstu;
    // A claimed relief or a child in field 40 selects the plain setter even if the limited amount
    // has dropped to zero.
    if (!Zerowa(V0) || pf.GetNumer(40) > 0)
        pf.SetWynikKwota(v);
    else
        pf.SetWynikKwotaNZ(v);
    pf.WszystkieKwotyNZ = false;
    TTabelaDzieci* t = pf.ZCzesciaE() ? pf.TabelaDzieci() : nullptr;
    const bool dzieci = t && t->IloscDzieci() > 0;
    if (r.Pelne() && pf.ZCzesciaE()) {
        if (!m && !dzieci && !Zerowa(V0))
            r.Blad1(QStringLiteral("W części E nie wpisano danych dziecka/dzieci."));
        if (m && r.Wspolny()) {
            // This is a comparison of texts, so an empty 341 also counts as less than "2". The
            // message needs both spouses' amounts to be zero, as one of them may take the whole
            // relief.
            if (dzieci && r.T(341).trimmed() < QStringLiteral("2") && Zerowa(r.K(241) + V0))
                r.Blad1(QStringLiteral("Nie wpisano kwoty odliczenia na dzieci choć w części E wykazano dane."));
            else if (!dzieci && !Zerowa(V0))
                r.Blad1(QStringLiteral("W części E nie wpisano danych dziecka/dzieci."));
        }
    }
    if (m && r.Wspolny() && pf.GetNumer(40) > 0) {
        // The columns were limited one by one, and in manual mode not by this total at all, so
        // their sum is checked once more, in the spouse's row.
        const Currency T = SumaKwotUlgi(pf.GetNumer(40));
        if (Przekracza(r.K(41) + r.K(42), T))
            r.Blad1(QStringLiteral("Suma odliczeń podatnika i małżonka z tytułu wychowywania dzieci (") + r.T(40) +
                    QStringLiteral(") nie może przekraczać ") + r.Kw(T) +
                    QStringLiteral(" zł. Należy skorygować kwoty odliczeń!"));
    }
}

void abolicyjna(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    if (pf.nrPITO != 1)
        return;
    const bool m = r.nr == 244;
    // Nothing to check without a positive amount, and the spouse's row matters only in a joint
    // return.
    if (!Dodatnia(r.K(r.nr)) || (m && !r.Wspolny()))
        return;
    const int pole = m ? 8 : 7;
    const QString kto = m ? QStringLiteral("Małżonek") : QStringLiteral("Podatnik");
    // Either spouse's PIT-36 or PIT-37 lets the check go on, but the square is read in the main
    // return pf.pit: field 7 for the taxpayer, 8 for the spouse.
    const bool p36 = pf.jestP36 || pf.jestP36_2;
    const bool p37 = pf.jestP37 || pf.jestP37_2;
    if (!(p36 || p37) || !pf.TakEx(pf.pit, pole, Znaczniki({1})))
        return;
    r.Blad1(kto + QStringLiteral(" nie może odliczyć ulgi abolicyjnej, gdy w zeznaniu ") +
            (p36 ? QStringLiteral("PIT-36") : QStringLiteral("PIT-37")) + QStringLiteral(" zaznaczono kwadrat w poz.") +
            pf.NrPolaTx(pole) + u'.');
}

void inneUlgi(TRek& r) {
    if (r.nr == 45) {
        // A missing kind of relief is reported only when 46 or 47 has an amount and field 4 is
        // empty or holds 1, so further annexes stay quiet.
        if (!r.MaTekst(45) && Dodatnia(r.Suma({46, 47})) && !(r.MaTekst(4) && r.pf.GetNumer(4) != 1))
            r.Blad1(QStringLiteral("Nie podano rodzaju ulgi w poz.") + r.Nr(45) + u'.');
        else if (r.NrZalacznika() >= 2 && r.MaTekst(45))
            r.Blad1(QStringLiteral("Rodzaj ulgi z poz.") + r.Nr(45) +
                    QStringLiteral(" należy wpisać w załączniku PIT/O nr 1."));
        return;
    }
    // The reverse check: a kind was given but no amount. In a joint return an amount in either 246
    // or 247 is enough.
    if (r.nr == 246 && r.Pelne() && r.MaTekst(45) && !r.Kolejny()) {
        if (r.Wspolny() && !r.P28() && Zerowa(r.Suma({246, 247})))
            r.Blad1(QStringLiteral("Nie podano kwoty ulgi w poz.") + r.Nr(246) + QStringLiteral(" lub poz.") +
                    r.Nr(247) + u'.');
        else if (!r.Wspolny() && Zerowa(r.K(246)))
            r.Blad1(QStringLiteral("Nie podano kwoty ulgi w poz.") + r.Nr(246) + u'.');
    }
}

} // namespace

Currency PodatekDoOdliczen(TPolaFormulPITO_20& pf) {
    // Read each time, as the income (see DochodDoOdliczen).
    {
        pf.odczytanaKwotaPodatku = pf.odczytanaKwotaSkladekZdrowotnych = Currency();
        // PIT-37 is tested before PIT-36, in agreement with RefreshModuleVarsPITO_20, where PIT-37
        // overwrites pf.pit if both are there. The field numbers fit only the matching form, so
        // the order has to stay the same in both places. With no return connected both amounts
        // stay zero, and so does the limit.
        if (pf.jestP37) {
            pf.odczytanaKwotaPodatku = pf.GetKwotaEx(pf.pit, 115);
            pf.odczytanaKwotaSkladekZdrowotnych = pf.GetKwotaEx(pf.pit, 116) + pf.GetKwotaEx(pf.pit, 117);
        } else if (pf.jestP36) {
            pf.odczytanaKwotaPodatku = pf.GetKwotaEx(pf.pit, 181);
            pf.odczytanaKwotaSkladekZdrowotnych = pf.GetKwotaEx(pf.pit, 182) + pf.GetKwotaEx(pf.pit, 183);
        } else if (pf.jestP28) {
            pf.odczytanaKwotaPodatku = pf.GetKwotaEx(pf.pit, 98);
            pf.odczytanaKwotaSkladekZdrowotnych = pf.GetKwotaEx(pf.pit, 99);
        }
    }
    return pf.odczytanaKwotaPodatku - pf.odczytanaKwotaSkladekZdrowotnych;
}

// Follows the order of tests in PodatekDoOdliczen, so the message names the return the tax was
// read from.
QString TekstPodatku(TPolaFormulPITO_20& pf) {
    if (pf.jestP37)
        return QStringLiteral("podatku po odjęciu składek zdrowotnych wykazanego w zeznaniu PIT-37");
    if (pf.jestP36)
        return QStringLiteral("podatku po odjęciu składek zdrowotnych wykazanego w zeznaniu PIT-36");
    if (pf.jestP28)
        return QStringLiteral("ryczałtu po odjęciu składek zdrowotnych wykazanego w zeznaniu PIT-28");
    return {};
}

// Returns the amount cut to what is left after the earlier rows: with 1000 available, 700 deducted
// earlier and 500 asked for, 300 comes back. The texts are passed as functions so that they are
// built only when a cut is really reported.
Currency OgraniczDo(TRek& r, bool malzonek, std::initializer_list<int> wczesniejsze, Currency kwota,
                    Currency dostepne, const std::function<QString()>& tekst,
                    const std::function<QString()>& pomniejszone) {
    // Amounts below the tolerance, negative ones included, go back unchanged, without a message.
    if (kwota < kAmountTolerance)
        return kwota;
    Currency reszta = dostepne;
    Currency S;
    // With nothing available the earlier rows are not summed. S stays zero, so the message does
    // not blame them.
    if (!Zerowa(reszta)) {
        S = r.Suma(wczesniejsze);
        reszta -= S;
    }
    // Earlier rows, or contributions higher than the tax, can push the remainder below zero; a
    // deduction is then cut to zero, not made negative.
    reszta = NieUjemna(reszta);
    if (!Przekracza(kwota, reszta))
        return kwota;
    // The cut applies in every case, but for a spouse who settles separately it is made without a
    // message.
    if (!malzonek || r.Wspolny()) {
        QString m = QStringLiteral("Skorygowano kwotę odliczenia ") +
                    (malzonek ? QStringLiteral("małżonka") : QStringLiteral("podatnika")) + QStringLiteral(" z poz.") +
                    r.Nr(r.nr) + QStringLiteral(" do wysokości ") + tekst();
        if (!Zerowa(S))
            m += pomniejszone();
        r.Info0(m);
    }
    return reszta;
}

Currency OgraniczDoPodatku(TRek& r, bool malzonek, std::initializer_list<int> wczesniejsze, Currency kwota) {
    // The lambda's copy of the initializer_list still points at the caller's array. That array
    // lives until the call ends, so the function must not be stored for later use.
    return OgraniczDo(r, malzonek, wczesniejsze, kwota, PodatekDoOdliczen(r.pf), [&r] { return TekstPodatku(r.pf); },
                      [&r, wczesniejsze] {
                          QStringList nr;
                          for (int b : wczesniejsze)
                              nr << r.Nr(b);
                          return QStringLiteral(" pomniejszonego o odliczenia z poz.") + nr.join(QStringLiteral(", ")) +
                                 u'.';
                      });
}

// These are the numbers RegulyCzesciC sends to their own handlers before it tests WierszCzesciC; a
// number added here needs a branch there.
bool CzescCSama(int n) { return n == 40 || n == 45 || n == 246 || n == 243 || n == 244 || n == 48 || n == 49; }

// The rows handled by the switch in RegulyCzesciC. A row missing here returns before the switch,
// even if it has a case.
bool WierszCzesciC(int n) { return (n >= 36 && n <= 39) || (n >= 41 && n <= 44) || n == 46 || n == 47 || n == 241 || n == 242; }

void RegulyCzesciC(TRek& r) {
    if (r.nr == 40) {
        liczbaDzieci(r);
        return;
    }
    if (r.nr == 45 || r.nr == 246) {
        inneUlgi(r);
        return;
    }
    if (r.nr == 243 || r.nr == 244) {
        abolicyjna(r);
        return;
    }
    if (r.nr == 48 || r.nr == 49) {
        razemC(r);
        return;
    }
    if (!WierszCzesciC(r.nr) || r.Kolejny())
        return;
    // Each list names the rows that take the tax first: 36, 37, 38, 39, 43, 44, 46, 47, and after
    // them 41 and 42 in ulgaOdliczana. A new row has to be added to the list of every row that
    // follows it, or the same tax would be deducted twice.
    switch (r.nr) {
    case 36: wiersz(r, false, {}); break;
    case 37: wiersz(r, true, {36}); break;
    case 38: wiersz(r, false, {36, 37}); break;
    case 39: wiersz(r, true, {36, 37, 38}); break;
    case 43: wiersz(r, false, {36, 37, 38, 39}); break;
    case 44: wiersz(r, true, {36, 37, 38, 39, 43}); break;
    case 46: wiersz(r, false, {36, 37, 38, 39, 43, 44}); break;
    case 47: wiersz(r, true, {36, 37, 38, 39, 43, 44, 46}); break;
    case 241:
    case 242: ulgaMaks(r); break;
    case 41:
    case 42: ulgaOdliczana(r); break;
    default: break;
    }
}

// Within a section only three offsets have rules here: 0, where the child's data is checked, and 8
// and 9, the taxpayer's and the spouse's relief for that child.
void RegulyCzesciE(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    const int k = sekcja(r.nr);
    if (k == 0)
        return;
    const int b = poczatek(k);
    const int w = r.nr - b;
    if (w == 0) {
        if (r.P28()) {
            // With PIT-28 all five sections are checked from field 91 alone; otherwise the first
            // field of each section would repeat the errors of the others.
            if (r.nr != 91)
                return;
            for (int s = 1; s <= 5; ++s) {
                const int p = poczatek(s);
                bool cos = r.MaTekst(p) || r.MaTekst(p + 1) || r.MaTekst(p + 2) || r.MaTekst(p + 3) ||
                           Dodatnia(r.K(p + 8)) || Dodatnia(r.K(p + 9));
                for (int q = 4; q <= 7 && !cos; ++q)
                    cos = r.MaTekst(p + q);
                if (cos) {
                    r.Blad1(QStringLiteral("Części E nie wypełniają podatnicy składający załącznik PIT/O wraz z "
                                           "zeznaniem PIT-28."));
                    r.NaPole(91);
                }
            }
            return;
        }
        if (!pf.ZCzesciaE())
            return;
        const QString pesel = r.T(b).trimmed();
        // A child born in 2014 still counts, one born in 2015 is reported.
        auto poRoku = [&](int rok) {
            if (rok > 2014)
                r.Blad1(QStringLiteral("Można odliczyć ulgę na dziecko urodzone przed lub w trakcie roku podatkowego."));
        };
        // The PESEL makes the name and date unnecessary and gives the year of birth itself; the
        // date field b + 3 is read for the year only when no PESEL was typed. A PESEL that yields
        // no valid date skips the year check.
        if (!pesel.isEmpty()) {
            if (r.MaTekst(b + 1) || r.MaTekst(b + 2) || r.MaTekst(b + 3)) {
                r.Blad1(QStringLiteral("W części E wystarczy wpisać numer PESEL dziecka albo imię, nazwisko i datę "
                                       "urodzenia."));
                if (r.MaTekst(b + 1))
                    r.NaPole(b + 1);
            }
            CheckPESELField(&pf, b, b + 3, QStringLiteral("dziecka"), 0);
            const QDate d = PESELBirthDate(pesel);
            if (d.isValid())
                poRoku(d.year());
        } else if (r.MaTekst(b + 3)) {
            poRoku(pf.Data_Rok(b + 3));
        }
        return;
    }
    if (w != 8 && w != 9)
        return;
    const bool m = w == 9;
    if (!automat(r)) {
        if (r.zm == 341 || r.zm == 441) {
            // A new method or new conditions: the typed reliefs go, here and
            // in the other spouse's annexes.
            for (int n = 1; n <= 20; ++n) {
                // The loop ends at the first number without an annex, and at once when this form
                // belongs to neither the PITO nor the PITO_M pattern.
                TPolaFormulPITO_20* d = pf.DajDrugiPITO(n);
                if (!d)
                    break;
                d->SetTekst(r.nr, QString());
            }
            pf.SetWynikKwotaNZ(Currency());
            return;
        }
        const Currency v = r.K(r.nr);
        // In the spouse's field the amount is compared with the limit alone first, then together
        // with the taxpayer's: 1500 and 1500 each pass but their sum of 3000 exceeds 2700.
        if (m && Dodatnia(v)) {
            if (Przekracza(v, LimitNaDziecko()))
                r.Blad1(QStringLiteral("Kwota odliczenia na dziecko przekracza maksymalny limit ") +
                        r.Kw(LimitNaDziecko()) + QStringLiteral("zł."));
            else if (r.K(b + 8) < LimitNaDziecko() && Przekracza(v + r.K(b + 8), LimitNaDziecko()))
                r.Blad1(QStringLiteral("Suma kwot odliczenia na dziecko przekracza maksymalny limit ") +
                        r.Kw(LimitNaDziecko()) + QStringLiteral("zł."));
        } else if (!m && Dodatnia(v) && Przekracza(v, LimitNaDziecko())) {
            r.Blad1(QStringLiteral("Kwota odliczenia na dziecko przekracza maksymalny limit ") +
                    r.Kw(LimitNaDziecko()) + QStringLiteral("zł."));
        }
        return;
    }
    TTabelaDzieci* t = pf.ZCzesciaE() ? pf.TabelaDzieci() : nullptr;
    TRTabeliDzieci* row = t ? t->Find(r.T(b).trimmed(), r.T(b + 1).trimmed(), r.T(b + 2).trimmed()) : nullptr;
    // No amount is given for a child not found in the table. The spouse's column is filled only in
    // the taxpayer's annexes of a joint return; a spouse with a separate annex uses offset 8
    // there.
    if (!row || (m && !(pf.ToJestPITO && r.Wspolny()))) {
        pf.SetWynikKwotaNZ(Currency());
        return;
    }
    TPolaFormulPITO_20* g = pf.DajGlownyPITO();
    const Currency g241 = g ? g->GetKwota(241) : Currency();
    const Currency g242 = g ? g->GetKwota(242) : Currency();
    Currency v;
    if (pf.UzyjObliczeniaUlgiNaDzieci) {
        TUlgaNaDzieci2014* e = pf.FUlgaNaDzieci();
        e->EndUpdate();
        TDzieckoDoUlgi* dz = nullptr;
        // The second guardian is the spouse, whether in the spouse's column of a joint annex or in
        // any column of a PITO_M annex.
        const TOpiekun o = (m || pf.ToJestPITO_2) ? TOpiekun::opiekun2 : TOpiekun::opiekun1;
        if (e->FindDziecko(dz, row->PESEL, row->Imie, row->Nazwisko, row->DataUr) && dz) {
            // The guardian's separate relief plus this guardian's part of the shared one, both for
            // the whole year.
            v = dz->GetKwotaUlgiOsobnejWRoku(o) + dz->GetKwotaWspolnaNaDzieckoWPodzialeNaOpiekunowWRoku(o);
            if (r.Pelne() && dz->ErrorCount() > 0)
                r.Blad1(dz->GetError(0));
        }
    } else if (m) {
        v = Mniejsza(row->KwotaUlgiNaDziecko(TKto::razem) + row->KwotaUlgiNaDziecko(TKto::mal) - row->kwotaZmniejszenia,
                     g241 + g242);
    } else if (pf.ToJestPITO) {
        v = row->KwotaUlgiNaDziecko(TKto::razem) + row->KwotaUlgiNaDziecko(TKto::pod) - row->kwotaZmniejszenia;
        if (r.Wspolny()) {
            // In a joint return the relief of one child may draw on both spouses' amounts from the
            // main annex; in a separate one only 241 is the ceiling.
            v = Mniejsza(v, g241 + g242);
        } else {
            // With no annex of the other spouse in the set, the amount from field b + 208 is
            // subtracted instead, for the first section field 299.
            if (!pf.DajDrugiPITO(1))
                v = NieUjemna(v - r.K(b + 208));
            v = Mniejsza(v, g241);
        }
    } else {
        // In the spouse's own annex the shared relief is lowered by what the same child takes in
        // the taxpayer's table. With 1000 shared here, and 1000 there reduced by 300, the 700 is
        // subtracted and 300 is left. If that annex exists but does not list the child, nothing is
        // subtracted.
        v = row->KwotaUlgiNaDziecko(TKto::pod) + row->KwotaUlgiNaDziecko(TKto::razem);
        TPolaFormulPITO_20* d = pf.DajDrugiPITO(1);
        TTabelaDzieci* dt = d ? d->TabelaDzieci() : nullptr;
        if (const TRTabeliDzieci* inny = dt ? dt->Find(*row) : nullptr)
            v -= NieUjemna(inny->KwotaUlgiNaDziecko(TKto::razem) - inny->kwotaZmniejszenia);
        else if (!d)
            v = NieUjemna(v - r.K(b + 208));
    }
    pf.SetWynikKwota(NieUjemna(v));
    // Reported from the taxpayer's column only, so that one section does not give the message
    // twice.
    if (row->Powtorzenie && !m) {
        const QString kto = pf.ToJestPITO ? (r.Wspolny() ? QStringLiteral(" zostało wpisane dwa (lub więcej) razy w "
                                                                        "PIT/O rozliczenia małzonków.")
                                                         : QStringLiteral(" zostało wpisane dwa (lub więcej) razy w "
                                                                          "PIT/O podatnika."))
                                          : QStringLiteral(" zostało wpisane dwa (lub więcej) razy w PIT/O małzonka.");
        r.Blad1(QStringLiteral("Dziecko ") + row->Imie + u' ' + row->Nazwisko + u' ' + row->PESEL + kto);
    }
}

// Offsets 4 and 5 are the whole-year switches of the taxpayer and the spouse, 6 and 7 their single
// months. Each pair excludes the other, and the checks on the child's data hang on offset 6 so
// that they run once per section.
void RegulyMiesiecyE(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    const int k = sekcja(r.nr);
    if (k == 0 || !pf.ZCzesciaE())
        return;
    const int b = poczatek(k);
    // A field of zeros counts as not marked: "0000" is empty here, "0100" is marked.
    auto zaznaczone = [&](int p) { return r.MaTekst(p) && !r.T(p).remove(u'0').trimmed().isEmpty(); };
    switch (r.nr - b) {
    case 6:
        if (r.Pelne()) {
            const bool wlasne = zaznaczone(b + 6) || r.Tak(b + 4, {1});
            const bool malzonka = zaznaczone(b + 7) || r.Tak(b + 5, {1});
            const bool dane = r.MaTekst(b) || r.MaTekst(b + 1) || r.MaTekst(b + 2);
            // A spouse's mark counts only in a joint return. A section with neither marks nor data
            // is left alone as unused.
            if (!wlasne && (!r.Wspolny() || !malzonka)) {
                if (dane)
                    r.Blad1(QStringLiteral("Nie zaznaczono kwadratu(-ów) w części E.") + QString::number(k) + u'.');
            } else if (!r.MaTekst(b)) {
                // Without a PESEL, a first name or surname shows that the child was meant to be
                // described that way, so each missing piece is reported on its own field. If
                // neither is there, one general message is enough.
                if (r.MaTekst(b + 1) || r.MaTekst(b + 2)) {
                    if (!r.MaTekst(b + 2)) {
                        r.Blad0(QStringLiteral("W poz.") + r.Nr(b + 2) + QStringLiteral(" nie wpisano nazwiska dziecka."));
                        r.NaPole(b + 2);
                    }
                    if (!r.MaTekst(b + 1)) {
                        r.Blad0(QStringLiteral("W poz.") + r.Nr(b + 1) + QStringLiteral(" nie wpisano imienia dziecka."));
                        r.NaPole(b + 1);
                    }
                    if (pf.GetDataCzas(b + 3) == 0) {
                        r.Blad0(QStringLiteral("W poz.") + r.Nr(b + 3) +
                                QStringLiteral(" nie wpisano daty urodzenia dziecka."));
                        r.NaPole(b + 3);
                    }
                } else {
                    r.Blad0(QStringLiteral("Nie wpisano danych dziecka mimo zaznaczenia kwadratu(-ów) w części E.") +
                            QString::number(k) + u'.');
                    r.NaPole(b);
                }
            }
        }
        // The months are cleared only when r.zm is the whole-year switch; cases 4 and 5 do the
        // reverse for the months. Without the test on r.zm both sides would clear each other and
        // no choice could stay.
        if (r.zm == b + 4 && r.Tak(b + 4, {1}))
            pf.SetWynikTekst(QString());
        break;
    case 7:
        if (!r.Wspolny() && (zaznaczone(b + 7) || r.Tak(b + 5, {1})))
            r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat(-y) małżonka w części E.") + QString::number(k) +
                    u'.');
        if (r.zm == b + 5 && r.Tak(b + 5, {1}))
            pf.SetWynikTekst(QString());
        break;
    case 4:
        if (r.zm == b + 6 && zaznaczone(b + 6))
            pf.SetWynikTekst(QString());
        break;
    case 5:
        if (r.zm == b + 7 && zaznaczone(b + 7))
            pf.SetWynikTekst(QString());
        break;
    default: break;
    }
}

} // namespace orv::pito

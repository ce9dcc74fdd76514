// PIT-36L: the module's flags, the checks run first in every call, the
// report-only rules, the final checks and the relief of art. 27g.
#include "returns/pit36l/p36l_10rules.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/r2014countries.h"
#include "foundation/dates/daynumber.h"

#include <QDate>

namespace orv {

// Finds out which forms and attachments accompany the return, then tests the entries box by box.
// RefreshModuleVarsP36L_10 stores flags and counts on the shared TPolaFormulPIT36L_10, and the
// checks read them, so it has to run before they do. SprawdzFormularzP36L handles one box per call
// and may replace its value with one taken from an attachment, while KontrolaKoncowaP36L looks at
// boxes once they are calculated. UlgaAbolicyjna stands apart: it works out an amount from the
// PIT/ZG attachments and returns it instead of writing a box.
void RefreshModuleVarsP36L_10(TPolaFormulPIT36L_10& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    pf.ToJestP36L = pf.AliasSymbol().compare(QStringLiteral("P36L_10"), Qt::CaseInsensitive) == 0;
    pf.ToJestp36L_M = !pf.ToJestP36L;
    // True when the alias exists and its box 0 also carries tick 1; a form that merely exists does
    // not count.
    auto jest = [&pf](const char* a) {
        const QString alias = QString::fromLatin1(a);
        return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, Znaczniki({1}));
    };
    pf.JestP36 = jest("PIT36_20");
    pf.JestP36_M = jest("PIT36_20_M");
    pf.JestP37 = jest("PIT37_20");
    pf.JestP37_M = jest("PIT37_20_M");
    pf.jestP38_M = jest("PIT38_10_M");
    pf.jestP39_M = jest("PIT39_6_M");
    pf.JestP28_M = jest("P28_18_M");
    const bool pod = pf.ToJestP36L;
    pf.pitb = pod ? QStringLiteral("PITB_Z%n") : QStringLiteral("PITB_M_Z%n");
    pf.ilePB = 0;
    pf.jestAliaspb = pf.jestpb = false;
    // Probes six numbered copies, 0 to 5. An existing copy sets jestAliaspb, but only one ticked
    // in box 0 sets jestpb and is counted, so three copies with one ticked give ilePB = 1.
    for (int n = 0; n <= 5; ++n) {
        const QString a = InsertAliasNumber(pf.pitb, n);
        if (!pf.CzyJestAliasSubForm(a))
            continue;
        pf.jestAliaspb = true;
        if (pf.TakEx(a, 0, Znaczniki({1}))) {
            pf.jestpb = true;
            ++pf.ilePB;
        }
    }
    pf.ilePB_real = pf.ilePB;
    pf.pitz = pod ? QStringLiteral("PITZ") : QStringLiteral("PITZ_M");
    // jestAliaspz without jestpz means that the PIT/Z exists but is not ticked. The checks treat
    // this differently from having no PIT/Z at all, where the user's own entries matter.
    pf.jestAliaspz = pf.CzyJestAliasSubForm(pf.pitz);
    pf.jestpz = pf.jestAliaspz && pf.TakEx(pf.pitz, 0, Znaczniki({1}));
    RefreshPZG(pf, pf, pod ? QStringLiteral("PITZG36L_Z%n") : QStringLiteral("PITZG36L_M_Z%n"));
}

// Adds the links once: a list that already has entries ends the call, since another pass would add
// them again. The suffix comes from ToJestP36L, so that flag must be set beforehand.
void TPolaFormulPIT36L_10::CreateLinks() {
    if (FieldLinkList.Count() > 0)
        return;
    const QString p = ToJestP36L ? QStringLiteral("1") : QStringLiteral("2");
    AddLinksEx({1}, true, {QStringLiteral("NIP_PESEL")}, p);
    AddLinks({4, 5}, p);
    AddLinks({7, 8, 9}, p);
    // the flat taxes of art. 30a ust. 1 pkt 1-3 are kept to the grosz,
    // rounded up; the others of box 49 in whole złoty
    for (int n : {249, 250, 251, 252})
        if (TFormulField* f = GetDajPole(n)) {
            f->RoundToUp = true;
            f->Decimal = 2;
        }
    if (TFormulField* f = GetDajPole(349))
        f->Decimal = 0;
    // Sub-boxes 50a, 51a and 52a get two decimals, but unlike 250 to 252 they are not set to round
    // up here.
    for (int n : {350, 351, 352})
        if (TFormulField* f = GetDajPole(n))
            f->Decimal = 2;
    SetExtSymbol(QStringLiteral("223"), QString(), QStringLiteral("23-opis"));
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

namespace pit36l {

namespace {

// The rules about the PIT/Z apply to returns filed after 30 April 2013.
bool poKwietniu2013() { return QDate::currentDate() > QDate(2013, 4, 30); }

QString nieWypelniono(TRek& r, int n) { return QStringLiteral("Nie wypełniono poz.") + r.Nr(n) + u'.'; }

// Settles the date in box 4 and then tests its year. A non-zero date from the PIT/Z wins over the
// one in the box; an empty PIT/Z date never erases it.
void rok(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    const double przed = pf.GetDataCzas(4);
    double d = przed;
    if (pf.jestpz) {
        const double z = pf.GetDataCzasEx(pf.pitz, 2);
        if (z != 0 && z != d)
            d = z;
    }
    // Zero is left only if both the box and the PIT/Z gave no date, and then 1 January 2014 is
    // filled in. Otherwise the box is written only when the PIT/Z changed the date.
    if (d == 0)
        pf.SetWynikData(dayNumberFromDate(QDate(2014, 1, 1)));
    else if (d != przed)
        pf.SetWynikData(d);
    const int rokPola = pf.Data_Rok(4);
    if (rokPola != 0 && rokPola != 2014)
        r.Blad1(QStringLiteral("W poz.") + r.Nr(4) +
                QStringLiteral(" wpisano nieprawidłowy rok. Formularz służy do rozliczenia ") + QStringLiteral("2014") +
                QStringLiteral(" roku."));
}

// Sets box 99 from the attached PIT/B copies and compares it with the number declared in box 3 of
// copy 1. With no PIT/B alias n stays 0, so a typed number is neither changed nor checked.
void zalacznikiPB(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    int n = 0;
    if (pf.jestpb) {
        n = pf.GetNumerEx(InsertAliasNumber(pf.pitb, 1), 3);
        // The copy count cannot go beyond the numbers probed at refresh, so a declared number
        // above 5 is taken as it stands: 7 gives 7, while 3 declared with two ticked copies gives
        // 2.
        pf.SetWynikNumer(n > 5 ? n : pf.ilePB_real);
    } else if (pf.jestAliaspb) {
        pf.SetWynikNumer(0);
    }
    if (n > 0) {
        if (pf.GetNumer(99) == 0)
            r.Blad0(QStringLiteral("W poz.") + r.Nr(99) + QStringLiteral(" nie wpisano ilości załączników PIT/B."));
        else if (pf.GetNumer(99) < n)
            r.Blad0(QStringLiteral("W poz.") + r.Nr(99) + QStringLiteral(" wpisano zbyt małą ilość załączników PIT/B."));
    }
}

void zalacznikPZ(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    if (pf.jestpz)
        pf.SetWynikNumer(1);
    else if (pf.jestAliaspz)
        pf.SetWynikNumer(0);
    else {
        // With no PIT/Z alias the box follows the exemption tick: 1 if box 11 is ticked after the
        // cut-off date, otherwise 0. A different number typed by the user is overwritten.
        const int oczekiwana = r.Tak(11, {1}) && poKwietniu2013() ? 1 : 0;
        if (pf.GetNumer(100) != oczekiwana)
            pf.SetWynikNumer(oczekiwana);
    }
    const int ile = pf.GetNumer(100);
    if (ile > 1 && poKwietniu2013())
        r.Blad0(QStringLiteral("W poz.") + r.Nr(100) + QStringLiteral(" wpisano ") + QString::number(ile) +
                QStringLiteral(". Można załączyć tylko jeden PIT/Z."));
    // Reached, for instance, when the tick in box 11 made the count 1 but no PIT/Z is there.
    if (r.Pelne() && ile > 0 && !pf.jestpz)
        r.Blad1(QStringLiteral("Nie załączono załącznika PIT/Z."));
}

// Ticked attachments dictate the count, and an alias without them forces 0. Only when there is no
// alias does the user's number stand, and only then is it compared with the foreign amounts.
void zalacznikiPZG(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    if (pf.jestpzg) {
        pf.SetWynikNumer(pf.ilepzg_real);
        return;
    }
    if (pf.jestAliaspzg) {
        pf.SetWynikNumer(0);
        return;
    }
    if (!r.Pelne())
        return;
    const int ile = pf.GetNumer(101);
    // Any foreign revenue, cost or creditable tax calls for at least one PIT/ZG, so a count of 0
    // is reported.
    if (!pf.Suma({315, 514, 38}).isZero() && ile == 0)
        r.Blad0(QStringLiteral("W poz.") + r.Nr(101) + QStringLiteral(" nie wpisano ilości załączników PIT/ZG."));
    if (ile <= 0)
        return;
    const QString wpisano = QStringLiteral("W poz.") + r.Nr(101) + QStringLiteral(" wpisano ") + QString::number(ile);
    if (pf.GetPuste(338) && r.K(315) > Currency())
        r.Blad0(wpisano + QStringLiteral(", chociaż w poz.") + r.Nr(38) +
                QStringLiteral(" nie podano kwoty podatku zapłaconego za granicą."));
    if (pf.GetPuste(315) && pf.GetPuste(514))
        r.Blad0(wpisano + QStringLiteral(", chociaż w poz.") + r.Nr(315) +
                QStringLiteral(" nie podano kwoty przychodów uzyskanych za granicą."));
}

// Boxes 11 and 12 of the exemption of art. 44 ust. 7a, reported only.
void zwolnienie(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    const bool po = poKwietniu2013();
    const bool zaznaczone = r.Tak(11, {1});
    const bool rok12 = !pf.GetPuste(12);
    if (r.nr == 11) {
        // The tick and the year must come together, so each box reports the lack of the other;
        // before the cut-off date neither may be filled.
        if (zaznaczone && !po)
            r.Blad1(QStringLiteral("W roku ") + r.T(4) + QStringLiteral(" podatnicy nie wypełniają poz.") + r.Nr(11) + u'.');
        else if (!zaznaczone && rok12 && po)
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(11) + QStringLiteral(" ") +
                    QStringLiteral("albo niepotrzebnie podano rok w poz.") + r.Nr(12) + u'.');
        return;
    }
    if (rok12 && !po)
        r.Blad1(QStringLiteral("W roku ") + r.T(4) + QStringLiteral(" podatnicy nie wypełniają poz.") + r.Nr(12) + u'.');
    if (!r.Pelne())
        return;
    if (zaznaczone && !rok12 && po)
        r.Blad0(QStringLiteral("Nie podano roku w poz.") + r.Nr(12) + QStringLiteral(" albo niepotrzebnie zaznaczono kwadrat ") +
                QStringLiteral("w poz.") + r.Nr(11) + u'.');
    bool ok = false;
    const int rokZwolnienia = r.T(12).trimmed().toInt(&ok);
    const int rok = pf.Data_Rok(4);
    // Accepts only the five years before the tax year. For 2014 that is 2009 to 2013: 2008 gives a
    // difference of 6 and is reported, as are 2014 itself and 2015. Text that is not a number
    // leaves ok false and skips the rule.
    if (rok12 && ok && rok != 0 && (rok - rokZwolnienia >= 6 || rok == rokZwolnienia || rok < rokZwolnienia))
        r.Blad0(QStringLiteral("Zwolnienie, o którym mowa w art.44 ust.7a ustawy, można doliczać przez 5 lat "
                               "następujących bezpośrednio po roku, w którym podatnik korzystał ze zwolnienia."));
}

} // namespace

void SprawdzFormularzP36L(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    const int n = r.nr;
    // The call for box 0 stores the state that the test of boxes 7 to 9 compares with 0, so it has
    // to come before the calls for those boxes.
    if (n == 0)
        pf.stanFormul = pf.DajStanFormul() & 7;
    if (n >= 7 && n <= 9 && pf.stanFormul == 0 && r.Pelne() && pf.GetPuste(uint16_t(n)))
        r.Blad0(nieWypelniono(r, n));
    switch (n) {
    case 1:
        CheckTaxIdField(&pf, 1, 0, pf.ToJestP36L ? QStringLiteral("podatnika") : QStringLiteral("małżonka"), true, 2);
        break;
    case 4: rok(r); break;
    case 5:
        if (r.Pelne() && pf.GetPuste(5))
            r.Blad0(QStringLiteral("W poz.") + r.Nr(5) + QStringLiteral(" nie wpisano nazwy urzędu."));
        UrzadSpozaWykazu(pf, 5);
        break;
    case 6:
        if (r.Pelne() && !r.Tak(6, {1, 2}))
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(6) + u'.');
        break;
    case 11:
        // The PIT/Z decides the tick: ticked attachment sets it, unticked one clears it. With no
        // PIT/Z alias the user's choice stays.
        if (poKwietniu2013()) {
            if (pf.jestpz)
                pf.SetWynikTak(Znaczniki({1}));
            else if (pf.jestAliaspz)
                pf.SetWynikTak(TBits());
        }
        break;
    case 12:
        if (pf.jestpz) {
            const QString t = pf.GetTekstEx(pf.pitz, 27);
            if (t != r.T(12))
                pf.SetWynikTekst(t);
        }
        break;
    case 99: zalacznikiPB(r); break;
    case 100: zalacznikPZ(r); break;
    case 101: zalacznikiPZG(r); break;
    case 104:
        if (!pf.GetPuste(104))
            r.Blad1(QStringLiteral("W poz.") + r.Nr(104) +
                    QStringLiteral(" podatnik powinien złożyć własnoręczny podpis."));
        break;
    case 123:
        // The loss deducted may not exceed the income of the same source. The rule only reports
        // and leaves box 123 as typed: with 1500 against an income of 1000, the message asks for a
        // reduction to 1000.
        if (Dodatnia(r.K(123)) && r.K(15) < kAmountTolerance)
            r.Blad0(QStringLiteral("Ponieważ nie wystąpił dochód z pozarolniczej działalności gospodarczej, nie można "
                                   "odliczać strat z lat ubiegłych."));
        else if (Przekracza(r.K(123), r.K(15)))
            r.Blad0(QStringLiteral("W poz.") + r.Nr(123) + QStringLiteral(" należy zmniejszyć odliczaną kwotę straty z lat ") +
                    QStringLiteral("ubiegłych (pozarol. dział. gosp.) do wysokości ") +
                    QStringLiteral("dochodu z pozarolniczej działalności gospodarczej, czyli do kwoty ") + r.Kw(r.K(15)) +
                    QStringLiteral(" zł."));
        break;
    case 223:
        if (pf.GetPuste(223) && Dodatnia(r.K(23)))
            r.Blad1(QStringLiteral("W poz.") + r.Nr(223) + QStringLiteral(" nie wymieniono źródeł strat z lat ubiegłych."));
        break;
    case 323:
        // Same rule as for box 123, but against box 20, because a loss from special farm
        // production is set against that income only.
        if (Dodatnia(r.K(323)) && r.K(20) < kAmountTolerance)
            r.Blad0(QStringLiteral("Ponieważ nie wystąpił dochód z działów specjalnych produkcji rolnej, nie można "
                                   "odliczać strat z lat ubiegłych."));
        else if (Przekracza(r.K(323), r.K(20)))
            r.Blad0(QStringLiteral("W poz.") + r.Nr(323) + QStringLiteral(" należy zmniejszyć odliczaną kwotę straty z lat ") +
                    QStringLiteral("ubiegłych (działy spec. prod. rolnej) do wysokości ") +
                    QStringLiteral("dochodu z działów spec. prod. rolnej, czyli do kwoty ") + r.Kw(r.K(20)) +
                    QStringLiteral(" zł."));
        break;
    default: break;
    }
    // Runs after the switch, so that values taken from the PIT/Z are set before the exemption
    // rules look at boxes 11 and 12.
    if (n == 11 || n == 12)
        zwolnienie(r);
}

void KontrolaKoncowaP36L(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    if (!r.Pelne())
        return;
    if (r.nr == 4 && pf.GetPuste(4))
        r.Blad0(QStringLiteral("Nie wypełniono poz.") + r.Nr(4) + u'.');
    // Mirror of the rule for box 223: there a loss lacks its sources, here sources are listed
    // without a loss.
    if (r.nr == 23 && r.K(23) < kAmountTolerance && !pf.GetPuste(223)) {
        r.Blad1(QStringLiteral("Nie wpisano kwot strat z lat ubiegłych (poz.") + r.Nr(23) +
                QStringLiteral("), a wymieniono źródła powstania strat."));
        // Points the last error at 23a, the first sub-box of 23, instead of at box 23 itself.
        pf.SetNumerPolaOstBledu(123);
    }
    if (r.nr != 81)
        return;
    const QString m = pf.SumaTx({81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92}).trimmed();
    const Currency s = r.K(17);
    // Looks at the text of the twelve boxes, not at their sum, to tell an unfilled part M from one
    // that does not add up. The return keeps the mismatch below from being reported as well.
    if (Dodatnia(s) && m.isEmpty()) {
        r.Blad0(QStringLiteral("Należy wypełnić część M, o ile nie uiszczano zaliczek w formie uproszczonej na "
                               "podstawie art.44 ust.6b ustawy."));
        return;
    }
    const Currency suma = pf.Suma({81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92});
    // Asks both ways round, so a sum above or below box 17 counts: 1200 in box 17 against 1100 in
    // part M is reported.
    if (Przekracza(s, suma) || Przekracza(suma, s)) {
        if (pf.GetPuste(17))
            r.Blad1(QStringLiteral("Wykazano należne zaliczki podatnika w części M a nie podano kwoty w poz. ") + r.Nr(17) +
                    u'.');
        else
            r.Blad1(QStringLiteral("Suma należnych zaliczek podatnika z części M różni się od kwoty wykazanej w poz. ") +
                    r.Nr(17) + u'.');
    }
}

// The relief is the tax in box 39 less the tax that would be due without the qualifying foreign
// income, never below zero: 5000 against 3200 gives 1800, and 5000 against 5400 gives 0.
Currency UlgaAbolicyjna(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    Currency I, T;
    for (const QString& a : std::as_const(pf.pzgPolaczone)) {
        const QString kraj = pf.GetTekstEx(a, 6);
        if (IsCountryName(kraj)) {
            if (IsReliefExcludedCountry(kraj))
                r.Info0(QStringLiteral("Państwo ") + kraj.toUpper() +
                        QStringLiteral(" jest wyłączone z możliwości odliczania ulgi, o której mowa w art. 27g ustawy."));
            else {
                I += pf.GetKwotaEx(a, 129) - pf.GetKwotaEx(a, 229);
                T += pf.GetKwotaEx(a, 30);
            }
        } else if (!kraj.trimmed().isEmpty()) {
            r.Blad1(QStringLiteral("W załączniku(-ach) PIT/ZG wpisano nierozpoznaną nazwę państwa uzyskania dochodu. "
                                   "Proszę o wybranie nazwy państwa ze spisu państw."));
        } else if (Dodatnia(pf.GetKwotaEx(a, 29))) {
            r.Blad1(QStringLiteral("W załączniku(-ach) PIT/ZG nie wpisano nazwy państwa uzyskania dochodu."));
        }
    }
    if (!Dodatnia(I))
        return Currency();
    const Currency D = r.K(15) + r.K(20) - I;
    // Rebuilds the income without I: the deduction in box 24 is added back and the full
    // contributions of box 324 are taken off. B is then box 34 with box 27 swapped for P. With
    // 1000 in boxes 24 and 324, 9000 in boxes 27 and 34 and I = 4000, both P and B are 5000.
    const Currency P = NieUjemna(r.K(24) + r.K(27) - I - r.K(324));
    const Currency B = NieUjemna(P - r.K(27) + r.K(34)).rounded(Round::HalfAwayFromZero, 0);
    Currency Tx = B * Currency::fromRaw(1900);
    if (Dodatnia(T)) {
        // The share of the tax that falls on the remaining foreign income; a zero D would divide
        // by zero, so it gives no share.
        Currency Y = D.isZero() ? Currency() : Tx * (r.K(315) - r.K(514) - I) / D;
        // The credit cannot exceed the foreign tax left after T. With 500 in box 338 and T = 300,
        // a share of 350 is cut to 200.
        if (r.K(338) - T < Y + kAmountTolerance)
            Y = r.K(338) - T;
        Y = Y.rounded(Round::HalfAwayFromZero, -2);
        Tx = NieUjemna(Tx - Y);
    }
    Tx += r.K(37);
    return NieUjemna(r.K(39) - Tx);
}

} // namespace pit36l

} // namespace orv

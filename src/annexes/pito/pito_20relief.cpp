// The children table of part E, its monthly amounts, the set's
// child-relief engine and the maximal relief of each column.
#include "annexes/pito/pito_20rules.h"

#include "formmodel/rules/aliases.h"
#include "formmodel/rules/ulganadzieci.h"
#include "foundation/dates/daynumber.h"
#include "foundation/money/rounding.h"

namespace orv {

using namespace pito;

namespace {

// Holds the flag at true for the length of a scope and drops it on every way out, early returns
// included. It restores false rather than the earlier value, so the flag has to be tested before a
// guard is made, as WypelnijTabeleDzieci does.
struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
};

// One month of the yearly amount for the n-th child. The division is done on the raw value.
Currency miesiecznie(int n) { return Currency::fromRaw(KwotaRocznaNaDziecko(n).raw() / 12); }

// Half of an amount, rounded to hundredths with ties going away from zero. The counterpart is
// taken by subtraction, so 100.01 splits into 50.01 and 50.00.
Currency polowa(Currency c) { return RoundHalfAwayCurr(-2, Currency::fromRaw(c.raw() / 2)); }

// The set's engine lives in the couple's first annex: the taxpayer's when
// there is one, else the spouse's.
TPolaFormulPITO_20* wlascicielSilnika(TPolaFormulPITO_20& pf) {
    // The order of the two aliases decides the owner, so both spouses' annexes reach the same
    // engine. An alias that yields nothing, or a calculator of another class, fails the cast and
    // the next one is tried.
    for (const char* a : {"PITO_Z1", "PITO_M_Z1"})
        if (auto* p = dynamic_cast<TPolaFormulPITO_20*>(pf.GetCalcByAlias(QLatin1String(a))))
            return p;
    return &pf;
}

// The months of a section as marked: the whole-year switch or each month.
std::array<bool, 12> miesiaceSekcji(TPITFormulCalc& pf, const QString& alias, int calyRok, int miesiace) {
    std::array<bool, 12> m{};
    const bool caly = pf.TakEx(alias, calyRok, Znaczniki({1}));
    for (int i = 1; i <= 12; ++i)
        m[size_t(i - 1)] = caly || pf.TakEx(alias, miesiace, Znaczniki({i}));
    return m;
}

// Works month by month in two passes. The first finds the amount both guardians share, the second
// the amount of each one alone, and the second subtracts what the first stored, so they can't be
// swapped. A child's rank is its place among the children counted in that month, so it follows the
// row order and may change between months.
void obliczMiesiace(TTabelaDzieci& t, TTabelaDzieci* inna, bool wspolny) {
    for (int m = 1; m <= 12; ++m) {
        int i = 0, r = 0;
        for (int w = 0; w < t.IloscDzieci(); ++w) {
            TRTabeliDzieci& row = t[w];
            if (row.Miesiac(TKto::pod, m) != 0)
                ++i;
            // With spouses filing apart, the other one's months come from the own column of their
            // table. Without that table, or when the child isn't in it, the spouse column of this
            // row is used.
            const TRTabeliDzieci* drugie = inna ? inna->Find(row) : nullptr;
            const uint8_t jego = drugie ? drugie->Miesiac(TKto::pod, m) : row.Miesiac(TKto::mal, m);
            if (jego != 0)
                ++r;
            // A shared amount arises only when both have the child for the whole month. If the
            // child is third for one and first for the other, the smaller of the two monthly
            // amounts is shared.
            if (row.Miesiac(TKto::pod, m) == kCalyMiesiac && jego == kCalyMiesiac)
                row.SetKwotaUlgi(TKto::razem, m, i == r ? miesiecznie(i) : Mniejsza(miesiecznie(i), miesiecznie(r)));
        }
        const TKto strony[] = {TKto::pod, TKto::mal};
        for (TKto kto : strony) {
            // The spouse column gets amounts only in a joint return; apart, the spouse has a table
            // of their own.
            if (kto == TKto::mal && !wspolny)
                break;
            int o = 0;
            for (int w = 0; w < t.IloscDzieci(); ++w) {
                TRTabeliDzieci& row = t[w];
                const uint8_t d = row.Miesiac(kto, m);
                if (d == 0)
                    continue;
                ++o;
                // For a whole month only the excess over the shared amount is left, which is zero
                // when both ranks agree. A part month takes days out of 360 from the yearly
                // amount: 15 days give 15/360, half of a month's share.
                const Currency v = d == kCalyMiesiac
                                       ? miesiecznie(o) - row.KwotaUlgi(TKto::razem, m)
                                       : Currency::fromRaw(KwotaRocznaNaDziecko(o).raw() * d / 360);
                row.SetKwotaUlgi(kto, m, v);
            }
        }
    }
}

} // namespace

void TPolaFormulPITO_20::ClearTabelaDzieci() { FtabelaDzieci.reset(); }

// The table belongs to the first annex and is built on first request; later annexes pass the
// request on to it. The result may be null, for example when there is no part E or no first annex,
// so callers have to check it.
TTabelaDzieci* TPolaFormulPITO_20::TabelaDzieci() {
    if (nrPITO < 2) {
        if (!FtabelaDzieci)
            WypelnijTabeleDzieci(-1);
        return FtabelaDzieci.get();
    }
    auto* pierwszy = dynamic_cast<TPolaFormulPITO_20*>(
        GetCalcByAlias(AliasPITO(ToJestPITO ? QStringLiteral("PITO_Z%n") : QStringLiteral("PITO_M_Z%n"), 1)));
    // The comparison with this object stops the method from calling itself without end.
    return pierwszy && pierwszy != this ? pierwszy->TabelaDzieci() : nullptr;
}

// Creates the engine on first use and stores it in the owning annex, not in the one asked, so what
// either spouse writes is seen by the other.
TUlgaNaDzieci2014* TPolaFormulPITO_20::FUlgaNaDzieci() {
    TPolaFormulPITO_20* w = wlascicielSilnika(*this);
    if (!w->m_ulga)
        w->m_ulga = std::make_unique<TUlgaNaDzieci2014>();
    return w->m_ulga.get();
}

// On PIT-36 and PIT-37 the declared number is capped by the rows found: 3 declared with 2 listed
// gives 2, and no table gives 0. Elsewhere box 40 counts alone. A negative entry becomes 0.
int TPolaFormulPITO_20::IloscDzieci() {
    int n = GetNumer(40);
    if (jestP36 || jestP37) {
        TTabelaDzieci* t = TabelaDzieci();
        n = std::min(n, t ? t->IloscDzieci() : 0);
    }
    return std::max(n, 0);
}

// Returns whether the code in box 341 asks for automatic calculation, and also refreshes
// UzyjObliczeniaUlgiNaDzieci, so call it before reading that field. The two can differ: the field
// also needs spouses filing apart with a second annex.
bool TPolaFormulPITO_20::CzyAutoObliczenia() {
    TPolaFormulPITO_20* g = DajGlownyPITO();
    const QString kod = g ? g->GetTekst(341).trimmed() : QString();
    // This is a text comparison: an empty code and "1" give false, "2" to "4" give true.
    const bool auto_ = kod >= QStringLiteral("2");
    UzyjObliczeniaUlgiNaDzieci = !czyOsobaSamotna && !czyPitWspolny && DajDrugiPITO(1) && auto_;
    return auto_;
}

// Rebuilds the table from scratch: collects the children of all consecutive annexes, clears months
// before birth, computes the amounts, then feeds the shared engine if the spouses file apart. When
// it returns at the first check, an existing table stays as it was.
void TPolaFormulPITO_20::WypelnijTabeleDzieci(int) {
    if (TrwaWypelnianieTabeliDzieci || !ZCzesciaE() || nrPITO >= 2)
        return;
    Guard guard(TrwaWypelnianieTabeliDzieci);
    const bool wspolny = czyPitWspolny && ToJestPITO;
    // The member is set before any row is read, so a request for this table made during the
    // filling gets this object instead of starting another one.
    FtabelaDzieci = std::make_unique<TTabelaDzieci>(ToJestPITO_2 ? TKto::mal : (wspolny ? TKto::razem : TKto::pod));
    TTabelaDzieci& t = *FtabelaDzieci;
    for (int n = 1; n <= 20; ++n) {
        const QString alias = AliasPITO(PITO, n);
        // Annexes are taken as numbered without gaps; the first missing one ends the search.
        if (!CzyJestAlias(alias))
            break;
        for (int k = 1; k <= 5; ++k) {
            // Each section is ten boxes further on. Section 3 starts at 111: identity in 111 to
            // 113, birth date in 114, whole-year switches in 115 and 116, months in 117 and 118.
            const int b = 91 + 10 * (k - 1);
            const QString pesel = GetTekstEx(alias, b).trimmed();
            const QString imie = GetTekstEx(alias, b + 1).trimmed();
            const QString nazwisko = GetTekstEx(alias, b + 2).trimmed();
            // A section that identifies no child is skipped, even if months are marked in it.
            if (SygnaturaDziecka(pesel, imie, nazwisko).isEmpty())
                continue;
            TRTabeliDzieci* row = t.Find(pesel, imie, nazwisko);
            if (row) {
                // A child listed again is merged into its first row: the months add up, while the
                // annex, section and birth date of the first entry stay.
                row->Powtorzenie = true;
            } else {
                auto nowy = std::make_unique<TRTabeliDzieci>();
                nowy->AliasPITO = alias;
                nowy->nrSekcji = k;
                nowy->PESEL = pesel;
                nowy->Imie = imie;
                nowy->Nazwisko = nazwisko;
                nowy->DataUr = GetDataCzasEx(alias, b + 3);
                // The entered date is stored first, then replaced by the date the row itself gives
                // once its identity fields are set.
                nowy->DataUr = nowy->DajDateUrodzenia();
                // The plain pointer is taken before ownership moves to the table, because nowy is
                // empty afterwards.
                row = nowy.get();
                t.Add(std::move(nowy));
            }
            const auto wlasne = miesiaceSekcji(*this, alias, b + 4, b + 6);
            const auto malzonka = wspolny ? miesiaceSekcji(*this, alias, b + 5, b + 7) : std::array<bool, 12>{};
            for (int m = 1; m <= 12; ++m) {
                // The combined column is marked when either guardian has the month, so it is a
                // union, not an overlap.
                if (wlasne[size_t(m - 1)])
                    row->Miesiac(TKto::razem, m) = row->Miesiac(TKto::pod, m) = kCalyMiesiac;
                if (malzonka[size_t(m - 1)])
                    row->Miesiac(TKto::razem, m) = row->Miesiac(TKto::mal, m) = kCalyMiesiac;
            }
        }
    }
    // Months before the birth do not count.
    for (int w = 0; w < t.IloscDzieci(); ++w) {
        TRTabeliDzieci& row = t[w];
        // Without a known birth date nothing is cleared and the months stay as marked.
        if (row.DataUr == 0)
            continue;
        const QDate d = dateFromDayNumber(row.DataUr);
        if (!d.isValid())
            continue;
        // A child born in May 2014 loses months 1 to 4 and keeps May; one born after 2014 loses
        // all twelve, one born earlier none.
        const int doMiesiaca = d.year() > 2014 ? 12 : (d.year() == 2014 ? d.month() - 1 : 0);
        for (int m = 1; m <= doMiesiaca; ++m) {
            // The early marks have to be noted before the loop below wipes them.
            for (TKto kto : {TKto::pod, TKto::mal})
                if (row.Miesiac(kto, m) != 0 && d.year() == 2014)
                    row.MiesiaceZaznaczoneZaWczesnie[size_t(kto)] = true;
            for (TKto kto : {TKto::razem, TKto::pod, TKto::mal})
                row.Miesiac(kto, m) = 0;
        }
    }
    // The other table is asked for only after the months here are final, since the spouse's
    // calculation may read them in turn.
    TTabelaDzieci* inna = nullptr;
    if (!wspolny)
        if (TPolaFormulPITO_20* d = DajDrugiPITO(1); d && d != this)
            inna = d->TabelaDzieci();
    obliczMiesiace(t, inna, wspolny);
    // The engine gets the months that count, guardian 1 the taxpayer; only
    // spouses filing apart, each with a PIT/O, read it (whatever the codes
    // of their two annexes say).
    if (czyOsobaSamotna || czyPitWspolny || !DajDrugiPITO(1))
        return;
    TUlgaNaDzieci2014* e = FUlgaNaDzieci();
    // The engine is shared, so the other annex may have opened the update already. It stays open
    // here; ObliczUlgeNaDzieci closes it once incomes and taxes are set.
    if (!e->IsCalcLock())
        e->BeginUpdate();
    e->SetSortowanieLpDzieciWgDat(false);
    TPolaFormulPITO_20* g = DajGlownyPITO();
    const bool poRowno = wspolny || (g && g->GetTekst(341).trimmed() == QStringLiteral("4"));
    e->SetProponowanyPodzialProcentowyUlgiWspolnejPomiedzyOpiekunow(poRowno ? TPodzial::p50 : TPodzial::pNaLewo);
    const TOpiekun wlasciciel = t.Kogo() == TKto::mal ? TOpiekun::opiekun2 : TOpiekun::opiekun1;
    for (int w = 0; w < t.IloscDzieci(); ++w) {
        TRTabeliDzieci& row = t[w];
        QList<TOpiekun> kto{wlasciciel};
        if (t.Kogo() == TKto::razem)
            kto << TOpiekun::opiekun2;
        TDzieckoDoUlgi* dz = nullptr;
        // A child the engine doesn't take is left out of it but keeps its table row.
        if (!e->AddDziecko(kto, dz, row.PESEL, row.Imie, row.Nazwisko, row.DataUr) || !dz)
            continue;
        for (int m = 1; m <= 12; ++m) {
            if (row.Miesiac(TKto::pod, m) != 0)
                dz->GetDniOpieki(wlasciciel).SetMaxDniOpiekiWMiesiacu(m);
            if (row.Miesiac(TKto::mal, m) != 0)
                dz->GetDniOpieki(TOpiekun::opiekun2).SetMaxDniOpiekiWMiesiacu(m);
        }
    }
}

// Recomputes both incomes only while the request flag is up, and lowers it first, so repeated
// calls cost nothing.
void TPolaFormulPITO_20::OblDochodBezZUS() {
    if (!FCzyObliczDochodBezZUS)
        return;
    FCzyObliczDochodBezZUS = false;
    Currency pod, mal;
    auto dodaj = [this](Currency& s, const char* alias, std::initializer_list<int> plus, int minus) {
        const QString a = QLatin1String(alias);
        if (!CzyJestAlias(a))
            return;
        // Each source is floored at zero separately: income of 100 with contributions of 130 adds
        // 0 and doesn't reduce another return's income.
        s += NieUjemna(SumaEx(a, plus) - (minus ? GetKwotaEx(a, minus) : Currency()));
    };
    dodaj(pod, "P36L_10", {15, 20}, 24);
    dodaj(pod, "PIT38_10", {26}, 0);
    dodaj(pod, "PIT36_20", {88, 137}, 145);
    dodaj(pod, "PIT37_20", {66}, 99);
    dodaj(mal, "P36L_10_M", {15, 20}, 24);
    dodaj(mal, "PIT38_10_M", {26}, 0);
    dodaj(mal, "PIT36_20", {135, 138}, 146);
    dodaj(mal, "PIT36_20_M", {88, 137}, 145);
    dodaj(mal, "PIT37_20", {97}, 100);
    dodaj(mal, "PIT37_20_M", {66}, 99);
    FCzyOsobaSamotnieWych = TakEx(QStringLiteral("PIT36_20"), 6, Znaczniki({4})) ||
                            TakEx(QStringLiteral("PIT37_20"), 6, Znaczniki({4}));
    // The sums are gathered from the taxpayer's side. In the spouse's annex they are swapped, so
    // the "pod" field is the income of the annex's own person.
    if (ToJestPITO_2 || ToJestPITO28_2)
        std::swap(pod, mal);
    FDochodBezZUS_pod = pod;
    FDochodBezZUS_mal = mal;
}

namespace pito {

// Tax left for the child relief after the listed boxes, read from this annex or the other one. A
// missing second annex and an overdrawn tax both give zero.
Currency PodatekDoUlgi(TPolaFormulPITO_20& pf, bool drugi, std::initializer_list<int> pola) {
    TPolaFormulPITO_20* z = drugi ? pf.DajDrugiPITO(1) : &pf;
    if (!z)
        return Currency();
    Currency p = PodatekDoOdliczen(*z);
    if (Dodatnia(p))
        p -= z->Suma(pola);
    return NieUjemna(p);
}

// The income limit matters only for exactly one child; with none or several the answer is false.
// The column's own annex supplies the count, except in a joint return, where this annex covers
// both.
bool CzyDochodPrzekroczylLimit(TRek& r, int kto, bool zKomunikatem) {
    TPolaFormulPITO_20& pf = r.pf;
    if (!pf.ZCzesciaE())
        return false;
    const int wlasny = pf.ToJestPITO ? 0 : 1;
    int c = 0;
    if (pf.czyPitWspolny || kto == wlasny)
        c = pf.IloscDzieci();
    else if (TPolaFormulPITO_20* d = pf.DajDrugiPITO(1))
        c = d->IloscDzieci();
    if (c != 1)
        return false;
    TPolaFormulPITO_20* g = pf.DajGlownyPITO();
    const QString warunki = (g ? g->GetTekst(441) : QString()).left(3);
    // With no condition marked, automatic mode treats the limit as exceeded, while manual mode
    // lets the relief through.
    if (!warunki.contains(u'1')) {
        if (!pf.CzyAutoObliczenia())
            return false;
        if (zKomunikatem) {
            r.Info0(QStringLiteral("Ponieważ kwota dochodów prawdopodobnie przekracza limit (nie został zaznaczony "
                                   "przełącznik w poz.") +
                    r.Nr(r.nr) + QStringLiteral(") to odliczenie ulgi na dziecko nie przysługuje."));
            r.NaPole(41);
        }
        return true;
    }
    // The income fields may be stale until this call.
    pf.OblDochodBezZUS();
    Currency limit = Currency::fromZl(112000);
    Currency dochod = pf.FDochodBezZUS_pod + pf.FDochodBezZUS_mal;
    QString tekst = QStringLiteral("Ponieważ kwota dochodów rodziców/opiekunów wykazana na PIT i pomniejszona o składki "
                                   "ZUS przekracza limit ");
    if (pf.czyOsobaSamotna) {
        dochod = pf.FDochodBezZUS_pod;
        tekst = QStringLiteral("Ponieważ kwota dochodów osoby samotnie wychowującej dziecko wykazany na PIT i "
                               "pomniejszona o składki ZUS przekracza limit ");
    } else if (!pf.czyPitWspolny && !warunki.startsWith(u'1') && warunki.mid(1, 1) == QStringLiteral("1")) {
        // Reached when only the second of the first two marks is set: "01" tests the person's own
        // income against 56000, while "11" keeps the joint 112000.
        limit = Currency::fromZl(56000);
        dochod = pf.FDochodBezZUS_pod;
        tekst = QStringLiteral("Ponieważ kwota dochodów podatnika wykazana na PIT i pomniejszona o składki ZUS "
                               "przekracza limit ");
    }
    // Income equal to the limit still qualifies.
    if (dochod <= limit)
        return false;
    if (zKomunikatem)
        r.Info0(tekst + r.Kw(limit) + QStringLiteral(" zł odliczenie ulgi na dziecko nie przysługuje."));
    return true;
}

// Relief of one column from the table: the person's own amounts plus a part of the shared ones.
// The branches differ in how the shared part is divided. Some also write kwotaZmniejszenia, the
// part of a child's amount not taken here, so the call changes the rows.
Currency UlgaZTabeliDzieci(TRek& r, int kto) {
    TPolaFormulPITO_20& pf = r.pf;
    TTabelaDzieci* t = pf.TabelaDzieci();
    if (!t)
        return Currency();
    const int ile = std::min(pf.IloscDzieci(), t->IloscDzieci());
    Currency R, P, M;
    for (int i = 0; i < ile; ++i) {
        R += (*t)[i].KwotaUlgiNaDziecko(TKto::razem);
        P += (*t)[i].KwotaUlgiNaDziecko(TKto::pod);
        if (pf.czyPitWspolny)
            M += (*t)[i].KwotaUlgiNaDziecko(TKto::mal);
    }
    TPolaFormulPITO_20* drugi = pf.DajDrugiPITO(1);
    // In the spouse's annex M holds the taxpayer's separate amounts, needed below to work out how
    // much of the shared relief was used.
    if (pf.ToJestPITO_2 && drugi)
        if (TTabelaDzieci* d = drugi->TabelaDzieci())
            for (int i = 0; i < std::min(drugi->IloscDzieci(), d->IloscDzieci()); ++i)
                M += (*d)[i].KwotaUlgiNaDziecko(TKto::pod);
    auto polowy = [&] {
        Currency s;
        for (int i = 0; i < ile; ++i) {
            TRTabeliDzieci& row = (*t)[i];
            const Currency h = polowa(row.KwotaUlgiNaDziecko(TKto::razem));
            row.kwotaZmniejszenia = row.KwotaUlgiNaDziecko(TKto::razem) - h;
            s += h;
        }
        return s;
    };
    Currency wynik;
    if (pf.czyPitWspolny) {
        wynik = kto == 1 ? M + R - polowa(R) : P + polowy();
    } else if (drugi && pf.ToJestPITO) {
        TPolaFormulPITO_20* g = pf.DajGlownyPITO();
        if (g && g->GetTekst(341).trimmed() == QStringLiteral("4")) {
            wynik = P + polowy();
        } else {
            wynik = P + R;
            const Currency c = PodatekDoUlgi(pf, false, {36, 37, 38, 39, 43, 44, 46, 47});
            // The taxpayer takes as much of the shared relief as the tax covers, but not less than
            // the separate part. With P 100 and R 900, a tax of 600 gives 600 and a tax of 50
            // gives 100.
            if (c < wynik)
                wynik = std::max(c, P);
            Currency G = P + R - wynik;
            const Currency calosc = P + R;
            int ostatni = -1;
            for (int i = 0; i < ile; ++i) {
                TRTabeliDzieci& row = (*t)[i];
                const Currency razem = row.KwotaUlgiNaDziecko(TKto::razem);
                row.kwotaZmniejszenia = Currency();
                if (razem <= Currency() || calosc <= Currency())
                    continue;
                // The untaken amount is spread by each child's share of the whole. With 400
                // untaken out of 1000 and two children of 450 shared each, each gets 180.
                const Currency czesc = RoundHalfAwayCurr(
                    -2, Currency::fromLongDouble(razem.toLongDouble() * (P + R - wynik).toLongDouble() /
                                                 calosc.toLongDouble()));
                row.kwotaZmniejszenia = czesc;
                G -= czesc;
                ostatni = i;
            }
            // What the shares didn't cover goes to the last child that got one: in that example
            // 40, making 220, so the rows add up to 400.
            if (ostatni >= 0 && G > Currency())
                (*t)[ostatni].kwotaZmniejszenia += G;
        }
    } else if (drugi) {
        // The spouse gets what the taxpayer left in box 241. With M 100, R 900 and 600 taken, 400
        // remains; the cap at R keeps the taxpayer's unused separate amount from passing over.
        const Currency d = Mniejsza(M + R - drugi->GetKwota(241), R);
        wynik = P + d;
    } else {
        wynik = P - R;
        for (int i = 0; i < ile; ++i) {
            const TRTabeliDzieci& row = (*t)[i];
            // The row remembers the annex and section of the child's first entry, which locates
            // the box to subtract: section 3 gives 319.
            wynik -= pf.GetKwotaEx(row.AliasPITO, 299 + 10 * (row.nrSekcji - 1));
        }
    }
    return NieUjemna(wynik);
}

// Entry point for a column's relief: the table serves most cases, the engine spouses filing apart
// in automatic mode. The engine path depends on order: fill both tables, set limits and taxes,
// close the update, then read. Annexes after the first give zero.
Currency ObliczUlgeNaDzieci(TRek& r, int kto) {
    TPolaFormulPITO_20& pf = r.pf;
    if (pf.nrPITO > 1)
        return Currency();
    TPolaFormulPITO_20* g = pf.DajGlownyPITO();
    if (pf.IloscDzieci() <= 0 && !(g && g->GetTekst(441).contains(u'1')))
        return Currency();
    // Called for its side effect, the field tested next.
    pf.CzyAutoObliczenia();
    if (!pf.UzyjObliczeniaUlgiNaDzieci)
        return UlgaZTabeliDzieci(r, kto);
    // Asking for the tables is what puts the children into the engine, so both are requested
    // before anything is set or read.
    pf.TabelaDzieci();
    if (TPolaFormulPITO_20* d = pf.DajDrugiPITO(1))
        d->TabelaDzieci();
    TUlgaNaDzieci2014* e = pf.FUlgaNaDzieci();
    const TOpiekun ja = pf.ToJestPITO ? TOpiekun::opiekun1 : TOpiekun::opiekun2;
    const TOpiekun on = ja == TOpiekun::opiekun1 ? TOpiekun::opiekun2 : TOpiekun::opiekun1;
    e->SetDochodyOpiekunaPrzekroczylyLimit(TOpiekun::opiekun1, CzyDochodPrzekroczylLimit(r, 0, false));
    e->SetDochodyOpiekunaPrzekroczylyLimit(TOpiekun::opiekun2, CzyDochodPrzekroczylLimit(r, 1, false));
    // The tax of this calculation, written each time: the engine is the set's.
    e->SetKwotaPodatkuPoOdjeciuUlg(ja, PodatekDoUlgi(pf, false, {36, 38, 43, 46}));
    e->SetKwotaPodatkuPoOdjeciuUlg(on, PodatekDoUlgi(pf, true, {36, 37, 38, 39, 43, 44, 46, 47}));
    e->EndUpdate();
    // The spouse's own annex has no second column to fill in this mode.
    if (kto == 1 && !pf.ToJestPITO)
        return Currency();
    const TOpiekun o = kto == 0 ? ja : TOpiekun::opiekun2;
    return e->GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(o) + e->GetObliczonaKwotaUlgiWspolnejWPodzialeNaOpiekunowWRoku(o);
}

} // namespace pito

} // namespace orv

// Section B of PIT/O, deductions from income, and section D, the
// recipients of donations: the entered amounts cut to the 2014 limits and
// to the income left after the rows above.
#include "annexes/pito/pito_20rules.h"

#include "formmodel/rules/aliases.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/r2014.h"
#include "foundation/money/rounding.h"

namespace orv::pito {

namespace {

// Art. 26 ust. 1 pkt 6a, 9 and 2a, ust. 7a pkt 8 of the income tax act
// (2014): the internet, 6% of income for donations, the individual
// retirement account, the limited rehabilitation expenses.
Currency LimitInternetu() { return Currency::fromZl(760); }

// The base of the 6% limit, read from the return the annex hangs on: one box on PIT-37, a sum of
// two on PIT-36 and PIT-28. It is zero for a spouse on PIT-28 and when no return is known, and
// darowizna then skips the 6% cut.
Currency DochodDoDarowizn(TRek& r, bool malzonek) {
    TPolaFormulPITO_20& pf = r.pf;
    if (pf.jestP37)
        return r.KEx(pf.pit, malzonek ? 97 : 66);
    if (pf.jestP36)
        return malzonek ? r.KEx(pf.pit, 135) + r.KEx(pf.pit, 138) : r.KEx(pf.pit, 88) + r.KEx(pf.pit, 137);
    if (pf.jestP28 && !malzonek)
        return r.KEx(pf.pit, 42) + r.KEx(pf.pit, 49);
    return Currency();
}

// Names the boxes that DochodDoDarowizn reads, so a box number changed in one has to be changed in
// the other, or the message will point to the wrong box.
QString TekstDochoduDoDarowizn(TRek& r, bool malzonek) {
    TPolaFormulPITO_20& pf = r.pf;
    const QString kto = malzonek ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    if (pf.jestP37)
        return QStringLiteral("dochodu ") + kto + QStringLiteral(" wykazanego w poz.") +
               (malzonek ? QStringLiteral("97") : QStringLiteral("66")) + QStringLiteral(" zeznania PIT-37");
    if (pf.jestP36)
        return QStringLiteral("sumy dochodów ") + kto + QStringLiteral(" z poz.") +
               (malzonek ? QStringLiteral("135") : QStringLiteral("88")) + QStringLiteral(" i ") +
               (malzonek ? QStringLiteral("138") : QStringLiteral("137")) + QStringLiteral(" zeznania PIT-36");
    if (pf.jestP28 && !malzonek)
        return QStringLiteral("przychodu podatnika z poz.") + QStringLiteral("42") + QStringLiteral(" i ") +
               QStringLiteral("49") + QStringLiteral(" zeznania PIT-28");
    return {};
}

// The income that part B may use up, a different base from that of the 6% limit: on PIT-37 box 103
// or 104 here, 66 or 97 there. PIT-28 takes 42 + 49 less 62 and 63. A spouse outside a joint
// settlement has none. The result also stays in the calculator's field.
Currency DochodDoOdliczen(TRek& r, bool malzonek) {
    TPolaFormulPITO_20& pf = r.pf;
    // Read each time: a value read while the return was still being
    // calculated must not stand for the rest of the calculation.
    Currency& kwota = malzonek ? pf.odczytanaKwotaDochoduM : pf.odczytanaKwotaDochodu;
    {
        kwota = Currency();
        if (malzonek && !pf.czyPitWspolny)
            kwota = Currency();
        else if (pf.jestP37)
            kwota = r.KEx(pf.pit, malzonek ? 104 : 103);
        else if (pf.jestP36)
            kwota = r.KEx(pf.pit, malzonek ? 150 : 149);
        else if (pf.jestP28 && !malzonek)
            kwota = r.KEx(pf.pit, 42) + r.KEx(pf.pit, 49) - (r.KEx(pf.pit, 62) + r.KEx(pf.pit, 63));
    }
    return kwota;
}

// Describes the income chosen by DochodDoOdliczen, so the two must change together.
QString TekstDochodu(TRek& r, bool malzonek) {
    TPolaFormulPITO_20& pf = r.pf;
    const QString kto = malzonek ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    if (pf.jestP37)
        return QStringLiteral("dochodu ") + kto + QStringLiteral(" wykazanego w poz.") +
               (malzonek ? QStringLiteral("104") : QStringLiteral("103")) + QStringLiteral(" zeznania PIT-37");
    if (pf.jestP36)
        return QStringLiteral("sumy dochodów ") + kto + QStringLiteral(" z poz.") +
               (malzonek ? QStringLiteral("150") : QStringLiteral("149")) + QStringLiteral(" zeznania PIT-36");
    if (pf.jestP28 && !malzonek)
        return QStringLiteral("przychodu podatnika po odliczeniu składek na ubezpieczenia społeczne i strat");
    return {};
}

// wczesniejsze holds the boxes above in the same column, which have first call on the income. With
// 1,000 zł of income and 700 zł used above, an entry of 500 zł comes out as 300. A row added to
// part B must therefore join the list of each row below it.
Currency OgraniczDoDochodu(TRek& r, bool malzonek, std::initializer_list<int> wczesniejsze, Currency kwota) {
    return OgraniczDo(r, malzonek, wczesniejsze, kwota, DochodDoOdliczen(r, malzonek),
                      [&r, malzonek] { return TekstDochodu(r, malzonek); },
                      [] { return QStringLiteral(" pomniejszonego o odliczenia z wierszy powyższych części B."); });
}

// The spouse's column: even boxes up to 30, then box 33.
bool malzonka(int b) { return b <= 30 ? b % 2 == 0 : b == 33; }

// Rows 1-4: donations, summed from part D.
void darowizna(TRek& r) {
    // The entry comes from box b + 200 and the result goes to box b: 211 feeds 11. It passes two
    // cuts, first the 6% limit shared by the first three rows of a column, then the income left.
    const int b = r.nr;
    const bool m = malzonka(b);
    // Called on each way out of the routine, so a spouse's amount on PIT-28 is reported even where
    // nothing is calculated.
    auto pit28 = [&] {
        if (r.P28() && m && b <= 18 && r.MaTekst(b))
            r.Blad1(PoleNieWypelniajaPIT28(r, b));
    };
    // A later annex calculates no donations in part B; an amount standing here is answered with a
    // pointer to part D.
    if (r.Kolejny() || (b == 18 && r.pf.nrPITO != 1)) {
        if (Dodatnia(r.K(b)))
            r.Blad1(QString::fromUtf8(kDarowiznyWCzesciD));
        pit28();
        return;
    }
    if (b == 12 && r.P28()) {
        if (Dodatnia(r.K(b)))
            r.Blad1(QString::fromUtf8(kDarowiznyWCzesciD));
        pit28();
        return;
    }
    const Currency wpis = r.K(b + 200);
    Currency v = wpis;
    if (Zerowa(wpis) && Dodatnia(r.K(b))) {
        r.pf.SetNieDajBleduNiezgodnosci(true);
        r.Blad1(QString::fromUtf8(kDarowiznyWCzesciD));
    }
    QString nota;
    // Boxes 17 and 18 have no 6% limit and are held to the income alone.
    if (b <= 16 && Dodatnia(v)) {
        static const char* const korekta[] = {
            "Skorygowano kwotę darowizny podatnika na cele pożytku publicznego z poz.",
            "Skorygowano kwotę darowizny małżonka na cele pożytku publicznego z poz.",
            "Skorygowano kwotę darowizny podatnika na cele kultu religijnego z poz.",
            "Skorygowano kwotę darowizny małżonka na cele kultu religijnego z poz.",
            "Skorygowano kwotę darowizny podatnika na cele krwiodawstwa z poz.",
            "Skorygowano kwotę darowizny małżonka na cele krwiodawstwa z poz."};
        // Example: 50,000 zł of income gives a limit of 3,000 zł. With 2,000 zł in box 11, an
        // entry of 1,500 zł for box 13 is cut to 1,000, and box 15 is then left with 3,000 − 3,000
        // = 0.
        const Currency L = RoundHalfAwayCurr(
            -2, Currency::fromLongDouble(DochodDoDarowizn(r, m).toLongDouble() * 6 / 100));
        const int p1 = m ? 12 : 11, p2 = m ? 14 : 13;
        const Currency P = b <= 12 ? Currency() : b <= 14 ? r.K(p1) : r.K(p1) + r.K(p2);
        // With no income the limit is 0 and this cut is skipped; the cut to income further down
        // deals with the amount.
        const bool jest = b >= 15 ? L > Currency() : !Zerowa(L);
        if (jest && Przekracza(v, L - P)) {
            v = NieUjemna(L - P);
            nota = QString::fromUtf8(korekta[b - 11]) + r.Nr(b) + QStringLiteral(" do wysokości 6% ") +
                   TekstDochoduDoDarowizn(r, m) + u'.';
            if (b >= 13 && P > Currency())
                nota += b <= 14 ? QStringLiteral(" pomniejszonego o kwotę z poz.") + r.Nr(p1) + u'.'
                                : QStringLiteral(" pomniejszonego o kwoty z poz.") + r.Nr(p1) + QStringLiteral(" i ") +
                                      r.Nr(p2) + u'.';
        }
    }
    // Kept to tell whether the income cut lowers the amount again. If it does, the note about 6%
    // is dropped, as it would name a limit that no longer decides the result.
    const Currency przed = v;
    switch (b) {
    case 11: v = OgraniczDoDochodu(r, false, {}, v); break;
    case 13: v = OgraniczDoDochodu(r, false, {11}, v); break;
    case 15: v = OgraniczDoDochodu(r, false, {11, 13}, v); break;
    case 17: v = OgraniczDoDochodu(r, false, {11, 13, 15}, v); break;
    case 12: v = OgraniczDoDochodu(r, true, {}, v); break;
    case 14: v = OgraniczDoDochodu(r, true, {12}, v); break;
    case 16: v = OgraniczDoDochodu(r, true, {12, 14}, v); break;
    case 18: v = OgraniczDoDochodu(r, true, {12, 14, 16}, v); break;
    default: break;
    }
    if (!nota.isEmpty() && v == przed)
        r.Info0(nota);
    r.Wynik(v, Zerowa(wpis) || ((b == 12 || b == 18) && !r.Wspolny()));
    pit28();
}

void wiersz(TRek& r, std::initializer_list<int> wczesniejsze) {
    // The plain row: it has no limit of its own, just the income left after the listed boxes.
    const int b = r.nr;
    const bool m = malzonka(b);
    const Currency wpis = r.K(b + 200);
    const Currency v = OgraniczDoDochodu(r, m, wczesniejsze, wpis);
    r.Wynik(v, Zerowa(wpis) || (m && !r.Wspolny()));
}

// The person's first annex on the other kind of return (PIT-28 beside
// PIT-36/37), whose deductions share one limit with this annex's.
struct TInnyZalacznik {
    // Empty when there is no such annex; callers test this before they use the other fields.
    QString alias;
    QString kto;          // "podatnika", "żony", "małżonka"
    bool zPIT28 = false;  // this annex hangs on PIT-36/37, the other on PIT-28
    bool kolumnaMalzonka = false; // the other's spouse column (joint PIT/O)
    // The spouse's column stands one box further: 25 becomes 26.
    int pole(int podatnika) const { return kolumnaMalzonka ? podatnika + 1 : podatnika; }
};

TInnyZalacznik innyZalacznik(TRek& r, bool malzonekWspolny) {
    TPolaFormulPITO_20& pf = r.pf;
    TInnyZalacznik z;
    if (malzonekWspolny) {
        // The spouse's column of a joint PIT/O against the spouse's own
        // PIT-28 annex, where the spouse is its taxpayer.
        if (pf.ToJestPITO && r.Wspolny() && pf.jestPITO28_2)
            z = {QStringLiteral("PITO_28_MAL_Z1"), QStringLiteral("małżonka"), false, false};
        return z;
    }
    // At most one pair applies, tried in this order. A spouse's PIT-28 annex looks for the
    // spouse's own PITO_M_Z1 first and falls back on the spouse's column of the taxpayer's
    // PITO_Z1, the one case that sets kolumnaMalzonka.
    if (pf.ToJestPITO && pf.jestPITO28)
        z = {QStringLiteral("PITO_28_Z1"), QStringLiteral("podatnika"), true, false};
    else if (pf.ToJestPITO_2 && pf.jestPITO28_2)
        z = {QStringLiteral("PITO_28_MAL_Z1"), QStringLiteral("żony"), true, false};
    else if (pf.ToJestPITO28 && pf.JestPITO)
        z = {QStringLiteral("PITO_Z1"), QStringLiteral("podatnika"), false, false};
    else if (pf.ToJestPITO28_2 && pf.jestPITO_2)
        z = {QStringLiteral("PITO_M_Z1"), QStringLiteral("żony"), false, false};
    else if (pf.ToJestPITO28_2 && pf.JestPITO)
        z = {QStringLiteral("PITO_Z1"), QStringLiteral("małżonka"), false, true};
    return z;
}

// Each limited rehabilitation expense (guide dog, car, guides) counts up to
// 2 280 zł across the person's two annexes.
void grupyRehabilitacji(TRek& r) {
    const bool m = r.nr == 20;
    if (m && !r.Wspolny())
        return;
    const TInnyZalacznik inny = innyZalacznik(r, m);
    if (inny.alias.isEmpty())
        return;
    const Currency limit = Currency::fromZl(2280);
    // Sub-boxes 893 to 895 for the taxpayer, 913 to 915 for the spouse's column. They are compared
    // one by one because the limit belongs to each kind of expense: 2,000 zł of one kind here and
    // 2,000 zł of another there do not clash.
    for (int j = 13; j <= 15; ++j) {
        // Each side is capped first, as the frame's total counts no more than 2,280 zł of it
        // anyway. So 3,000 zł here and nothing there pass, while 2,000 + 500 = 2,500 zł brings the
        // message.
        const Currency wlasne = Mniejsza(r.K((m ? 900 : 880) + j), limit);
        const Currency drugie = Mniejsza(r.KEx(inny.alias, (inny.kolumnaMalzonka ? 900 : 880) + j), limit);
        if (!Przekracza(wlasne + drugie, limit))
            continue;
        const bool bezSpacji = !m && inny.zPIT28 && inny.kto == QStringLiteral("podatnika");
        r.Blad1(QStringLiteral("Suma odliczeń rehabilitacyjnych z tej samej grupy na obu PIT/O ") + inny.kto +
                QStringLiteral(" nie może przekraczać ") + QStringLiteral("2280") +
                (bezSpacji ? QStringLiteral("zł. Odliczenia należy skorygować!")
                           : QStringLiteral(" zł. Odliczenia należy skorygować!")));
        return;
    }
}

// Payments of a minor to the IKZE may not pass the minor's employment
// income shown on PIT-36 or PIT-37, over both annexes.
void wplatyMaloletniego(TRek& r, Currency kwota) {
    TPolaFormulPITO_20& pf = r.pf;
    if (!Dodatnia(kwota))
        return;
    const bool malzonka = pf.ToJestPITO_2 || pf.ToJestPITO28_2;
    // The age limit is 15 instead of 18 as soon as a spouse is involved: a joint settlement, a
    // spouse's annex or a spouse's return in the set.
    const int wiek = r.Wspolny() || malzonka || pf.jestP36_2 || pf.jestP37_2 || pf.jestP28_2 || pf.jestP38_2 ||
                             pf.jestP39_2
                         ? 15
                         : 18;
    const int rok = pf.Data_Rok(7);
    // Age is counted by year of birth: someone born in 1998 gives 2014 − 1998 = 16, so is checked
    // alone but not with a spouse. Without a birth year in box 7 there is no check.
    if (rok == 0 || 2014 - rok >= wiek)
        return;
    // The same person's annex on the other kind of return, so that payments split between two
    // annexes are added before the comparison.
    const char* inny = pf.ToJestPITO ? "PITO_28_Z1"
                       : pf.ToJestPITO28 ? "PITO_Z1"
                       : pf.ToJestPITO_2 ? "PITO_28_MAL_Z1"
                                         : "PITO_M_Z1";
    const Currency O = r.KEx(QLatin1String(inny), 29);
    const Currency T = kwota + O;
    const Currency I = malzonka ? r.KEx(QStringLiteral("PIT36_20_M"), 45) + r.KEx(QStringLiteral("PIT37_20_M"), 39)
                                : r.KEx(QStringLiteral("PIT36_20"), 45) + r.KEx(QStringLiteral("PIT37_20"), 39);
    if (!(I < T))
        return;
    QString m = O > Currency::fromGrosz(1)
                    ? QStringLiteral("Wpłaty dokonane przez małoletniego na IKZE wykazane na obu PIT/O nie mogą "
                                     "przekroczyć dochodów uzyskanych przez niego w danym roku z pracy wykonywanej na "
                                     "podstawie umowy o pracę wykazanych na PIT-37 lub PIT-36.")
                    : QStringLiteral("Wpłaty dokonane przez małoletniego na IKZE nie mogą przekroczyć dochodów "
                                     "uzyskanych przez niego w danym roku z pracy wykonywanej na podstawie umowy o "
                                     "pracę wykazanych na PIT-37 lub PIT-36.");
    // With wages the message gives them as the ceiling; without them it asks to correct the
    // payments or to show the wages. The payment itself is not changed.
    m += Dodatnia(I) ? QStringLiteral("Należy skorygować kwotę wpłat na IKZE do wysokości dochodów: ") + r.Kw(I) +
                           QStringLiteral("zł.")
                     : QStringLiteral("Należy skorygować kwotę wpłat na IKZE lub wykazać dochód ze stosunku pracy na "
                                      "PIT-36 lub PIT-37.");
    r.Blad1(m);
}

void internet(TRek& r) {
    // The steps run from the right to deduct, through the fixed limit and the income left, to the
    // sum over both annexes. The first three can lower the amount, the last one only reports.
    const int b = r.nr;
    const bool m = b == 26;
    const QString kto = m ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    const Currency wpis = r.K(b + 200);
    Currency v = wpis;
    const int przelacznik = m ? 24 : 23;
    // Mark 2 in box 23 or 24 takes the whole deduction away. It is tested first, so a refused
    // amount does not bring the note about the limit as well.
    if (Dodatnia(v) && r.Tak(przelacznik, {2})) {
        v = Currency();
        r.Info0(QStringLiteral("Odliczenie wydatków poniesionych z tytułu użytkowania sieci Internet ") + kto +
                QStringLiteral(" nie przysługuje, ponieważ w poz.") + r.Nr(przelacznik) +
                QStringLiteral(" zaznaczono kwadrat nr 2."));
    }
    // Held back until the income cut is done: 900 zł becomes 760, and if the income then leaves
    // 400, a note naming 760 would be untrue and is not given.
    QString nota;
    if (Przekracza(v, LimitInternetu())) {
        v = LimitInternetu();
        nota = QStringLiteral("Skorygowano kwotę wydatków poniesionych z tytułu użytkowania sieci Internet ") + kto +
               QStringLiteral(" do ") + QStringLiteral("760") + QStringLiteral(" zł.");
    }
    v = m ? OgraniczDoDochodu(r, true, {12, 14, 16, 18, 20, 22}, v)
          : OgraniczDoDochodu(r, false, {11, 13, 15, 17, 19, 21}, v);
    if (!nota.isEmpty() && v == LimitInternetu())
        r.Info0(nota);
    r.Wynik(v, Zerowa(wpis) || (m && !r.Wspolny()));
    // Compares results, not this annex's raw entry: 500 zł here and 400 zł there make 900 and
    // bring the message, though each is within the limit. Neither amount is changed.
    const TInnyZalacznik inny = innyZalacznik(r, m);
    if (!inny.alias.isEmpty() && Przekracza(v + r.KEx(inny.alias, inny.pole(25)), LimitInternetu()))
        r.Blad1(QStringLiteral("Suma odliczeń \"internetowych\" na obu PIT/O ") + inny.kto +
                QStringLiteral(" nie może przekraczać ") + QStringLiteral("760") +
                (inny.zPIT28 ? QStringLiteral(" zł. Odliczenia należy skorygować!")
                             : QStringLiteral(" zł. Odliczenia należy skorygować !")));
}

void noweTechnologie(TRek& r) {
    const int b = r.nr;
    const bool m = b == 28;
    r.pf.SetNieDajBleduNiezgodnosci(true);
    // Business income is looked up on PIT-36 alone, with a loss counted as 0. Otherwise it is 0,
    // so a positive amount is too much; PIT-37 has a message for that, while PIT-28 is answered in
    // SprawdzWpis.
    const Currency dochod = r.pf.jestP36 ? NieUjemna(r.KEx(r.pf.pit, m ? 102 : 55)) : Currency();
    if (!Dodatnia(r.K(b)) || !Przekracza(r.K(b), dochod))
        return;
    if (r.pf.jestP36)
        r.Blad1(QStringLiteral("Kwota w poz.") + r.Nr(b) +
                (m ? QStringLiteral(" przekracza kwotę dochodu uzyskanego przez małżonka ") +
                         QStringLiteral("z pozarolniczej działalności gospodarczej (wykazaną w części D.2 na PIT-36).")
                   : QStringLiteral(" przekracza kwotę dochodu uzyskanego przez podatnika ") +
                         QStringLiteral("z pozarolniczej działalności gospodarczej (wykazaną w części D.1 na PIT-36).")));
    else if (r.pf.jestP37)
        r.Blad1(m ? QStringLiteral("Kwotę wydatków małżonka na nabycie nowych technologii można odliczyć tylko od "
                                   "dochodów osiągniętych z pozarolniczej działalności gospodarczej.")
                  : QStringLiteral("Kwotę wydatków podatnika na nabycie nowych technologii można odliczyć tylko od "
                                   "dochodów osiągniętych z pozarolniczej działalności gospodarczej."));
}

void ikze(TRek& r) {
    const int b = r.nr;
    const bool m = b == 30;
    const Currency wpis = r.K(b + 200);
    // The income cut comes before the fixed limit, the reverse of internet. The correction note
    // can then be given at once, since nothing lowers the amount after it.
    Currency v = m ? OgraniczDoDochodu(r, true, {12, 14, 16, 18, 20, 22, 26, 28}, wpis)
                   : OgraniczDoDochodu(r, false, {11, 13, 15, 17, 19, 21, 25, 27}, wpis);
    if (Przekracza(v, LimitIKZE2014())) {
        v = LimitIKZE2014();
        r.Info0(QStringLiteral("W poz.") + r.Nr(b) + QStringLiteral(" kwotę wpłat ") +
                (m ? QStringLiteral("małżonka") : QStringLiteral("podatnika")) +
                QStringLiteral(" na indywidualne konto zabezpieczenia emerytalnego (IKZE) ") +
                QStringLiteral("skorygowano do limitu ") + r.Kw(LimitIKZE2014()) + QStringLiteral(" zł."));
    }
    // The check reads box 7, the taxpayer's birth date, so it does not fit box 30. It gets the
    // amount after both cuts.
    if (!m)
        wplatyMaloletniego(r, v);
    r.Wynik(v, Zerowa(wpis) || (m && !r.Wspolny()));
}

void sumyDarowizn(TRek& r) {
    const int b = r.nr;
    // One row for each box from 211 to 218: the sub-boxes of the first and the second recipient.
    // Odd boxes are the taxpayer's, even ones the spouse's, so 213 adds 360 and 380, and 214 adds
    // 361 and 381.
    static const int pod[8][2] = {{260, 280}, {261, 281}, {360, 380}, {361, 381},
                                  {460, 480}, {461, 481}, {560, 580}, {561, 581}};
    if (r.Kolejny()) {
        if (Dodatnia(r.K(b)))
            r.Blad1(QString::fromUtf8(kDarowiznyWCzesciD));
        return;
    }
    Currency s;
    // Donations may be spread over the whole set, so the recipients of each annex are added. At
    // least one turn is made, and without a pattern the annex reads itself once and stops.
    for (int n = 1; n <= std::max(r.pf.ilePITO, 1); ++n) {
        const QString a = r.pf.PITO.isEmpty() ? r.pf.AliasSymbol() : AliasPITO(r.pf.PITO, n);
        s += r.KEx(a, pod[b - 211][0]) + r.KEx(a, pod[b - 211][1]);
        if (r.pf.PITO.isEmpty())
            break;
    }
    if (Zerowa(s) && Dodatnia(r.K(b))) {
        r.pf.SetNieDajBleduNiezgodnosci(true);
        r.Blad1(QString::fromUtf8(kDarowiznyWCzesciD));
    }
    r.pf.SetWynikKwotaNZ(s);
}

void razemB(TRek& r) {
    const bool m = r.nr == 35;
    if (!r.pf.CzyAliasy) {
        if (!r.Kolejny())
            r.pf.SetNieDajBleduNiezgodnosci(true);
        return;
    }
    if (r.pf.nrPITO != 1 || r.Kolejny())
        return;
    // Boxes 23 and 24 are marks and 31 is text, so they are left out. Each list has the amount
    // boxes of one column and must grow with a new row.
    const Currency s = m ? r.Suma({12, 14, 16, 18, 20, 22, 26, 28, 30, 33})
                         : r.Suma({11, 13, 15, 17, 19, 21, 25, 27, 29, 32});
    if (m && !r.Wspolny())
        r.pf.SetWynikKwotaNZ(s);
    else
        r.pf.SetWynikKwota(s);
}

void rodzajInnych(TRek& r) {
    // The kind of relief and its amount must come together. This side reports an amount in 32 or
    // 33 without a kind; the opposite case is reported at box 232 in RegulyCzesciB.
    if (r.Kolejny()) {
        if (r.NrZalacznika() >= 2 && r.MaTekst(31))
            r.Blad1(QStringLiteral("Rodzaj ulgi z poz.") + r.Nr(31) +
                    QStringLiteral(" należy wpisać w załączniku PIT/O nr 1."));
        return;
    }
    if (!r.MaTekst(31) && Dodatnia(r.Suma({32, 33})))
        r.Blad1(QStringLiteral("Nie podano rodzaju ulgi w poz.") + r.Nr(31) + u'.');
}

} // namespace

void RegulyCzesciB(TRek& r) {
    // The order of the branches matters: donations, box 31 and the totals deal with later annexes
    // themselves, so they must be reached before the general exit for those annexes further down.
    const int n = r.nr;
    if (n >= 211 && n <= 218) {
        sumyDarowizn(r);
        return;
    }
    if (n >= 11 && n <= 18) {
        darowizna(r);
        return;
    }
    if (n == 31) {
        rodzajInnych(r);
        return;
    }
    if (n == 232 && r.Pelne() && !r.Kolejny() && r.MaTekst(31)) {
        // Outside a joint settlement box 232 itself must have the amount; in one, either column is
        // enough.
        if (!r.Wspolny() && Zerowa(r.K(232)))
            r.Blad1(QStringLiteral("Nie podano kwoty ulgi w poz.") + r.Nr(232) + u'.');
        else if (r.Wspolny() && !r.P28() && Zerowa(r.Suma({232, 233})))
            r.Blad1(QStringLiteral("Nie podano kwoty ulgi w poz.") + r.Nr(32) + QStringLiteral(" lub/i poz.") +
                    r.Nr(33) + u'.');
        return;
    }
    if (n == 34 || n == 35) {
        razemB(r);
        return;
    }
    if (!((n >= 19 && n <= 22) || (n >= 25 && n <= 30) || n == 32 || n == 33)) {
        // Box 4 is read here for every other box; part C's own branches and
        // the rules after it take the answer read now, and where none of
        // them needs it a read that calculates nothing may be left out: the
        // next one that needs it reads it with the set as it is now.
        if (CzescCSama(n) || !OdczytBezObliczen(r.pf, 4))
            r.Kolejny();
        return;
    }
    if (r.Kolejny())
        return;
    switch (n) {
    case 19:
    case 20:
        wiersz(r, n == 19 ? std::initializer_list<int>{11, 13, 15, 17} : std::initializer_list<int>{12, 14, 16, 18});
        if (TFormulField* f = r.pf.GetDajPole(n))
            f->IsResultField = false;
        grupyRehabilitacji(r);
        break;
    case 21: wiersz(r, {11, 13, 15, 17, 19}); break;
    case 22: wiersz(r, {12, 14, 16, 18, 20}); break;
    case 25:
    case 26: internet(r); break;
    case 27:
    case 28:
        wiersz(r, n == 27 ? std::initializer_list<int>{11, 13, 15, 17, 19, 21, 25}
                          : std::initializer_list<int>{12, 14, 16, 18, 20, 22, 26});
        noweTechnologie(r);
        break;
    case 29:
    case 30: ikze(r); break;
    case 32: wiersz(r, {11, 13, 15, 17, 19, 21, 25, 27, 29}); break;
    case 33: wiersz(r, {12, 14, 16, 18, 20, 22, 26, 28, 30}); break;
    default: break;
    }
}

void RegulyCzesciD(TRek& r) {
    const int n = r.nr;
    // Only the post codes and the sums of the two recipients have rules here.
    if (n < 58 || n > 81)
        return;
    // The two recipients have the same layout 20 boxes apart: 58, 60 and 61 for the first, 78, 80
    // and 81 for the second.
    for (int d : {0, 20}) {
        if (n == 58 + d && r.MaTekst(n) && r.T(52 + d).trimmed().toUpper() == QStringLiteral("POLSKA") &&
            !IsValidPostCode(r.T(n)))
            r.Blad0(QStringLiteral("Niepoprawny kod pocztowy w poz.") + r.Nr(n) + u'.');
        if (n == 60 + d) {
            // Here the four purposes of one recipient are added, 260 + 360 + 460 + 560 for box 60,
            // while sumyDarowizn adds the recipients for one purpose.
            r.pf.SetWynikKwotaNZ(r.Suma({n + 200, n + 300, n + 400, n + 500}));
            bool dane = false;
            for (int p = 51 + d; p <= 59 + d; ++p)
                dane = dane || r.MaTekst(p);
            if (r.Pelne() && dane) {
                const Currency obie = r.Suma({60 + d, 61 + d});
                // A recipient with data needs an amount. In a joint settlement either spouse's is
                // enough, so an empty box 60 passes if 61 has one; on PIT-28 and in a separate
                // settlement box 60 itself must be filled.
                if ((r.P3637() && !r.Wspolny()) || r.P28() || r.NrZalacznika() < 2) {
                    if (Zerowa(r.K(n)) && (!r.Wspolny() || r.P28() || Zerowa(obie)))
                        r.Blad1(r.Wspolny() && !r.P28()
                                    ? QStringLiteral("Nie podano kwoty darowizny w poz.") + r.Nr(60 + d) +
                                          QStringLiteral(" lub/i poz.") + r.Nr(61 + d) + u'.'
                                    : QStringLiteral("Nie podano kwoty darowizny w poz.") + r.Nr(n) + u'.');
                } else if (Zerowa(obie)) {
                    r.Blad1(r.Wspolny() ? QStringLiteral("Nie podano kwoty darowizny w poz.") + r.Nr(60 + d) +
                                              QStringLiteral(" lub/i poz.") + r.Nr(61 + d) + u'.'
                                        : QStringLiteral("Nie podano kwoty darowizny w poz.") + r.Nr(n) + u'.');
                }
            }
        }
        if (n == 61 + d) {
            const Currency s = r.Suma({n + 200, n + 300, n + 400, n + 500});
            r.pf.SetWynikKwotaNZ(s);
            if (Dodatnia(s)) {
                if (r.P28())
                    r.Blad1(QString::fromUtf8(kOdliczeniaMalzonkaPIT28));
                else if (r.P3637() && !r.Wspolny())
                    r.Blad1(OdliczeniaMalzonkaOsobno());
            }
        }
    }
}

void SprawdzAdresyCzesciD(TRek& r) {
    if (!r.Pelne())
        return;
    const int n = r.nr;
    const int d = n >= 71 && n <= 81 ? 20 : 0;
    if (n < 51 + d || n > 59 + d)
        return;
    int znaki = 0;
    for (int p = 51 + d; p <= 59 + d; ++p)
        znaki += int(r.T(p).trimmed().size());
    // The address is demanded once the recipient has an amount or more than one character across
    // its nine boxes. A single stray character is not taken as a recipient.
    if (!Dodatnia(r.Suma({60 + d, 61 + d})) && znaki <= 1)
        return;
    if (r.MaTekst(n))
        return;
    const char* koniec = nullptr;
    // Boxes 53, 55, 57 and 59, and their twins 20 higher, may stay empty, so they end here without
    // a message.
    switch (n - d) {
    case 51: koniec = " nie wpisano nazwy pełnej."; break;
    case 52: koniec = " nie wpisano kraju."; break;
    case 54: koniec = " nie wpisano miejscowości."; break;
    case 56: koniec = " nie wpisano nr domu."; break;
    case 58: koniec = " nie wpisano kodu pocztowego."; break;
    default: return;
    }
    r.Blad0(QStringLiteral("W poz.") + r.Nr(n) + QString::fromUtf8(koniec));
}

} // namespace orv::pito

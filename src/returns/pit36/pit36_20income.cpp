// PIT-36 section D: revenue and costs by source from their typed parts,
// employment and personal-activity costs within their limits, income and
// loss per row with the business shadows, the column totals and the
// yearly limit of the 50% author's costs.
#include "returns/pit36/pit36_20rules.h"

#include "returns/kit/costrules.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/rules/r2014.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/taxscale.h"
#include "foundation/text/formatsettings.h"

#include <QDate>

namespace orv::pit36 {

namespace {

// The limit of art. 22 ust. 9 pkt 1-3 for the 50% author's costs in 2014.
const Currency kLimitKosztow50 = Currency::fromZl(42764);

// Printed boxes made of the typed part N+500 (the foreign part joins it
// once PIT/ZG is carried).
const int kZCzesci[] = {43, 48, 49, 64, 69, 70, 74, 75, 79, 80, 82};

// Income and loss of a row come from two calls with the arguments swapped, so at most one of them
// is above zero: 100 and 70 give income 30 and loss 0.
Currency roznica(Currency a, Currency b) { return NieUjemna(a - b); }

// Box numbers of one person for the rules that serve both columns. Printed boxes are reached by
// adding o to the taxpayer's number; the typed parts are listed one by one because they do not all
// keep that distance, as 453 against 400 and 357 against 424 show.
struct Osoba {
    int o;           // 0 taxpayer, kMalzonek spouse
    int przychod53a; // 453 / 400
    int przychod53b; // 454 / 401
    int koszty54;    // 554 / 601
    // Advances of the business: a by the ordinary method, b by the simplified one. The split
    // matters in part N, where the monthly figures are compared with a.
    int zal57a, zal57b;
    // Revenue of the special branches of farming: a without account books, b with them. Costs in
    // box 60 go with b.
    int sp59a, sp59b;
    // Revenue from other sources is split so that the two foreign pension parts, emer81a and
    // emer81b, can be kept free of costs.
    int inne81c, emer81a, emer81b;
    // Shadow boxes that receive the same income and loss as 55 and 56.
    int cien55, cien56;
    uint8_t znak;     // option of boxes 37, 39, 40
    int identyfikator;
    const char* kto;  // "podatnik" / "małżonek"
};

// The values are matched to the fields by position and nearly all are plain numbers, so two
// swapped entries would compile and quietly direct a rule to the wrong box. Keep the order of the
// struct.
const Osoba kPodatnik{0, 453, 454, 554, 357, 358, 359, 360, 381, 382, 383, 1055, 1056, 1, 1, "podatnik"};
const Osoba kMalz{kMalzonek, 400, 401, 601, 424, 425, 506, 507, 428, 429, 430, 1102, 1103, 2, 2, "małżonek"};

// The limit is shared by the author's costs of employment (49) and of the other contracts (80).
// For example 30 000 and 12 764 make exactly 42 764 and pass; one grosz more brings the message.
// Nothing is cut, since costs actually borne may stay above the limit.
void limitKosztow50(TRek& r, const Osoba& p) {
    const int o = p.o;
    const Currency k49 = r.K(49 + o), k80 = r.K(80 + o);
    if (!(k49 + k80 > kLimitKosztow50))
        return;
    const QString poczatek = QStringLiteral("Przekroczono limit ") + r.Kw(kLimitKosztow50) +
                             QStringLiteral(" zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                                            "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt ");
    const QString koniec = QStringLiteral(", jeśli są to koszty uzyskania przychodów faktycznie poniesione.");
    // The sum is above the limit here, so at least one of the two is positive and the last branch
    // can count on box 80. The legal ground quoted differs: point 3 alone for employment, points
    // 1-3 once box 80 is involved.
    if (Dodatnia(k49) && Dodatnia(k80)) {
        r.Blad0(poczatek + QStringLiteral("1-3 ustawy - wpisane kwoty mogą pozostać na zeznaniu w poz.") + r.Nr(49 + o) +
                QStringLiteral(" i poz.") + r.Nr(80 + o) + koniec);
        // The cursor goes to the typed part, 500 above the printed box, because the printed box is
        // itself a result.
        r.NaPole(580 + o);
    } else if (Dodatnia(k49)) {
        r.Blad0(poczatek + QStringLiteral("3 ustawy - wpisana kwota może pozostać na zeznaniu w poz.") + r.Nr(49 + o) +
                koniec);
        r.NaPole(549 + o);
    } else {
        r.Blad0(poczatek + QStringLiteral("1-3 ustawy - wpisana kwota może pozostać na zeznaniu w poz.") +
                r.Nr(80 + o) + koniec);
        r.NaPole(580 + o);
    }
}

// The caller passes the beginning of the sentence up to "w poz." and this adds the box number and
// the demand for a NIP. Identifiers of a kind other than 3 pass without a message.
void pitPESEL(TRek& r, const Osoba& p, const QString& tekst) {
    if (TaxIdKind(r.T(p.identyfikator)) != 3)
        return;
    r.Blad1(tekst + r.Nr(p.identyfikator) + QStringLiteral(" należy wpisać identyfikator podatkowy NIP."));
    r.NaPole(p.identyfikator);
}

// Row 3 with typed income or loss when box 39 or 40 names the person.
void dzialalnosc(TRek& r, const Osoba& p) {
    const int o = p.o;
    const int n = r.nr;
    const bool zwolnienie = r.Tak(39, {p.znak}) || r.Tak(40, {p.znak});
    const bool jestPB = o ? r.pf.jestpbm : r.pf.jestpb;
    const bool aliasPB = o ? r.pf.jestAliaspbm : r.pf.jestAliaspb;
    const bool jestPZ = o ? r.pf.jestpzm : r.pf.jestpz;
    const bool aliasPZ = o ? r.pf.jestAliaspzm : r.pf.jestAliaspz;
    const QString& pz = o ? r.pf.pitzm : r.pf.pitz;
    // An attached PIT/Z counts when the person's square is ticked as well. Boxes 39 and 40 read
    // different boxes of the annex, and where both are ticked, 39 is tested first and wins.
    const bool pz39 = jestPZ && r.Tak(39, {p.znak});
    const bool pz40 = jestPZ && r.Tak(40, {p.znak});
    // These two typed parts are settled here in full and the function returns. A PIT/Z used under
    // box 40 gives no revenue or costs, so they then still come from the PIT/B.
    if (n == p.przychod53a || n == p.koszty54) {
        // Carried from the PIT/Z in an exemption year, else from the
        // person's first PIT/B, which holds the totals.
        const QString& pb = o ? r.pf.pitbm : r.pf.pitb;
        const int pole = n == p.przychod53a ? 52 : 53;
        const QString sufiks = o ? QStringLiteral(" małżonka") : QString();
        const QString rodzaj = n == p.przychod53a ? QStringLiteral("przychodu") : QStringLiteral("kosztów");
        if (pz39) {
            const Currency a = r.KEx(pz, n == p.przychod53a ? 18 : 19);
            KomunikatPITZ(r, n, rodzaj, sufiks, a);
            r.pf.SetWynikKwotaNZ(a);
        } else if (jestPB) {
            const Currency a = r.KEx(pb, pole);
            KomunikatPITB(r, n, rodzaj, sufiks, a);
            // Tells a zero that stems from an empty PIT/B box from a zero or an amount entered
            // there; the latter is set as a plain result.
            if (!Dodatnia(a) && r.pf.GetTekstEx(pb, pole).isEmpty())
                r.pf.SetWynikKwotaNZ(a);
            else
                r.pf.SetWynikKwota(a);
        } else if (aliasPB || aliasPZ) {
            // With neither annex giving the figure but an alias present, the box is set to zero.
            // Without an alias nothing is written, which leaves a typed amount alone.
            r.pf.SetWynikKwotaNZ(Currency());
        }
        return;
    }
    if (n == 53 + o)
        r.WynikKlubNZ(r.K(p.przychod53a) + r.K(p.przychod53b), {p.przychod53a, p.przychod53b});
    else if (n == 54 + o) {
        r.WynikKlubNZ(r.K(p.koszty54), {p.koszty54});
        // WynikKwota() returns the costs set on the line above, so the order of the two lines
        // matters. The flag is true when revenue and costs together stay below the tolerance.
        const bool bezKwot = r.K(53 + o) + r.pf.WynikKwota() < kAmountTolerance;
        // An attached PIT/B is proof of a business even without amounts, and the message then
        // names the form as the reason. Once there are amounts, they are reason enough.
        if (jestPB || !bezKwot)
            pitPESEL(r, p,
                     QStringLiteral("Ponieważ ") + QString::fromUtf8(p.kto) +
                         (jestPB && bezKwot ? QStringLiteral(" prowadzi działalność gospodarczą (jest załączony "
                                                             "formularz PIT/B) to w poz.")
                                            : QStringLiteral(" prowadzi działalność gospodarczą to w poz.")));
    } else if (n == 55 + o || n == 56 + o) {
        const bool dochod = n == 55 + o;
        // Signed on purpose: revenue 100 and costs 130 give -30 for box 55 and 30 for box 56, and
        // NieUjemna turns the first into 0 when it is written.
        Currency v = dochod ? r.K(53 + o) - r.K(54 + o) : r.K(54 + o) - r.K(53 + o);
        // The annex figures replace the difference of boxes 53 and 54. The loss is the amount by
        // which the second annex box exceeds the first: 21 over 20 for box 39, 35 over 34 for box
        // 40.
        if (pz39)
            v = dochod ? r.KEx(pz, 20) : r.KEx(pz, 21) - r.KEx(pz, 20);
        else if (pz40)
            v = dochod ? r.KEx(pz, 34) : r.KEx(pz, 35) - r.KEx(pz, 34);
        if (pz39 || pz40)
            KomunikatPITZ(r, n, dochod ? QStringLiteral("dochodu") : QStringLiteral("straty"),
                          o ? QStringLiteral(" małżonka") : QString(), NieUjemna(v));
        else if (zwolnienie)
            v = r.K(n);
        // The shadow is written by its number while the result goes to the current box, so both
        // must be set here to stay equal. In an exemption year without the PIT/Z, v is the figure
        // typed by the user.
        r.pf.SetKwota(dochod ? p.cien55 : p.cien56, NieUjemna(v));
        r.pf.SetWynikKwotaNZ(NieUjemna(v));
    } else if (n == 58 + o) {
        if (pz39) {
            KomunikatPITZ(r, n, QStringLiteral("dochodu"), o ? QStringLiteral(" małżonka") : QString(), r.KEx(pz, 22));
            r.pf.SetWynikKwotaNZ(r.KEx(pz, 22));
        }
        else if (aliasPZ)
            r.pf.SetWynikKwotaNZ(Currency());
    } else if (n == 57 + o) {
        r.pf.SetWynikKwotaNZ(r.K(p.zal57a) + r.K(p.zal57b));
    } else if (n == p.zal57b) {
        // Just reports the clash of the two methods. Box 57 goes on adding both parts until one is
        // removed.
        if (!Zerowa(r.K(p.zal57a)) && !Zerowa(r.K(p.zal57b)))
            r.Blad1(QStringLiteral("W poz.") + r.Nr(p.zal57a) + QStringLiteral(" i ") + r.Nr(p.zal57b) +
                    QStringLiteral(" wpisano kwoty zaliczek obliczonych ") +
                    QStringLiteral("metodą \"zwykłą\" i metodą uproszczoną. Należy usunąć jedną z kwot!"));
    } else if (n == 73 + o) {
        // The advances for business and rent may be entered in one place, so a figure in each of
        // them is taken for a double entry.
        if (Dodatnia(r.K(p.zal57a)) && Dodatnia(r.K(73 + o)))
            r.Blad1(QStringLiteral("Kwotę zaliczek z dział. gosp. ") +
                    (o ? QStringLiteral("małżonka") : QStringLiteral("podatnika")) +
                    QStringLiteral(" oraz najmu i dzierżawy należy wpisać w jednej z poz.") + r.Nr(p.zal57a) +
                    QStringLiteral(" lub poz.") + r.Nr(73 + o) + u'!');
    }
}

void dzialySpecjalne(TRek& r, const Osoba& p) {
    const int o = p.o;
    if (r.nr == 59 + o) {
        r.pf.SetWynikKwotaNZ(r.K(p.sp59a) + r.K(p.sp59b));
    } else if (r.nr == 60 + o) {
        // Costs next to revenue from the part without books, and none from the part with books,
        // contradict each other: without books the income is not found from costs.
        if (!Zerowa(r.K(60 + o)) && Dodatnia(r.K(p.sp59a)) && !Dodatnia(r.K(p.sp59b)))
            r.Blad1(QStringLiteral("Podatnicy nieprowadzący ksiąg nie wypełniają poz.") + r.Nr(60 + o) + u'!');
        if (Dodatnia(r.K(59 + o) + r.K(60 + o)))
            pitPESEL(r, p,
                     QStringLiteral("Ponieważ ") + QString::fromUtf8(p.kto) +
                         QStringLiteral(" uzyskuje przychody z działów specjalnych produkcji rolnej to w poz."));
    }
}

// Box 82 (129) as it is written: no costs against a foreign pension.
void kosztyInnychZrodel(TRek& r, const Osoba& p) {
    const int o = p.o;
    // Has to follow the setting of box 82, because the next line reads WynikKwota() of the current
    // box. The warning needs all three: costs, a foreign pension and no other revenue that the
    // costs could belong to.
    const Currency f = r.K(p.emer81a) + r.K(p.emer81b);
    if (Dodatnia(r.pf.WynikKwota()) && !Dodatnia(r.K(p.inne81c)) && Dodatnia(f)) {
        r.Blad1(QStringLiteral("Koszty uzyskania przychodu nie przysługują od emerytury - renty ") +
                (o ? QStringLiteral("małżonka") : QStringLiteral("podatnika")) + QStringLiteral(" z zagranicy."));
        r.NaPole(582 + o);
    }
}

// Costs may reduce the other revenue but not the foreign pension. With a pension of 1000, other
// revenue 300 and costs 500, box 81 is 1300, the income in 83 stays 1000 and box 84 shows a loss
// of 200, so here income and loss can stand side by side.
void inneZrodla(TRek& r, const Osoba& p) {
    const int o = p.o;
    const Currency f = r.K(p.emer81a) + r.K(p.emer81b);
    if (r.nr == 81 + o) {
        r.WynikKlubNZ(r.K(p.inne81c) + f, {p.inne81c, p.emer81a, p.emer81b});
    } else if (r.nr == 83 + o) {
        r.pf.SetWynikKwotaNZ(f + roznica(r.K(81 + o) - f, r.K(82 + o)));
    } else if (r.nr == 84 + o) {
        r.pf.SetWynikKwotaNZ(roznica(r.K(82 + o), r.K(81 + o) - f));
    }
}

// Subtracting o brings a spouse's box down to the taxpayer's number, so the cases are written
// once. Reads and writes must add o again, or use r.nr, to stay in the right column.
void wiersze(TRek& r, const Osoba& p) {
    const int o = p.o;
    const int n = r.nr - o;
    // Box 43 takes its amount from 543, box 82 from 582, and the spouse's boxes likewise with o
    // added. The return after a match is harmless to the helpers below, as none of them deals with
    // these numbers.
    for (int b : kZCzesci)
        if (n == b) {
            r.WynikKlubNZ(r.K(b + o + 500), {b + o + 500});
            // The author's costs of employment can be entered under box 44 (part 449) or as box 49
            // (part 549). Both reach the cost total, so filling both would count them twice.
            if (b == 49 && Dodatnia(r.K(549 + o)) && Dodatnia(r.K(449 + o)))
                r.Blad1(QStringLiteral("Należy wypełnić tylko jedną kwotę kosztów uzyskania przychodów z tytułu "
                                       "praw autorskich w ramach stosunku pracy, tj. podpole w poz.") +
                        r.Nr(44 + o) + QStringLiteral(" lub poz.") + r.Nr(49 + o) + u'.');
            if (b == 82)
                kosztyInnychZrodel(r, p);
            return;
        }
    switch (n) {
    // The two employment lines are set off together: revenue 1000 and 200 against costs 1335 and 0
    // give income 0 here and a loss of 135 in box 46.
    case 45: r.pf.SetWynikKwotaNZ(roznica(r.Suma({43 + o, 48 + o}), r.Suma({44 + o, 49 + o}))); break;
    case 46: r.pf.SetWynikKwotaNZ(roznica(r.Suma({44 + o, 49 + o}), r.Suma({43 + o, 48 + o}))); break;
    case 51: r.pf.SetWynikKwotaNZ(NieUjemna(r.K(50 + o))); break;
    // These rows share one layout of revenue, costs, income and loss, so positions relative to
    // r.nr serve both columns: 61 is 59 less 60, and 62 below is 60 less 59.
    case 61:
    case 66:
    case 71: r.pf.SetWynikKwotaNZ(roznica(r.K(r.nr - 2), r.K(r.nr - 1))); break;
    case 62:
    case 67:
    case 72: r.pf.SetWynikKwotaNZ(roznica(r.K(r.nr - 2), r.K(r.nr - 3))); break;
    // Rows 74 and 79 are set off together like the two employment lines, so unused costs of one
    // reduce the income of the other.
    case 76: r.pf.SetWynikKwotaNZ(roznica(r.Suma({74 + o, 79 + o}), r.Suma({75 + o, 80 + o}))); break;
    case 77:
        r.pf.SetWynikKwotaNZ(roznica(r.Suma({75 + o, 80 + o}), r.Suma({74 + o, 79 + o})));
        // Reads boxes 49 and 80 rather than the result just set. Tied to the loss box, it runs
        // once for a person when the boxes are calculated in turn.
        limitKosztow50(r, p);
        break;
    default: break;
    }
    // Numbers without a case above fall through to these three, each of which tests r.nr itself.
    dzialalnosc(r, p);
    dzialySpecjalne(r, p);
    inneZrodla(r, p);
}

} // namespace

// The four lists give boxes 86 to 89: revenue, costs, income and advances, with the spouse's
// totals offset by kMalzonek. Losses are in none of them, so a loss in one source does not lower
// the income of another. A new row must be added to each list it has a figure for; row 50, for
// instance, has no costs.
void SumyKolumnPIT36(TRek& r) {
    static const std::initializer_list<int> kolumny[4] = {{43, 48, 50, 53, 59, 64, 69, 74, 79, 81},
                                                           {44, 49, 54, 60, 65, 70, 75, 80, 82},
                                                           {45, 51, 55, 61, 66, 71, 76, 83},
                                                           {47, 52, 57, 63, 68, 73, 78, 85}};
    for (int o : {0, kMalzonek})
        for (int k = 0; k < 4; ++k)
            if (r.nr == 86 + k + o) {
                Currency s;
                for (int b : kolumny[k])
                    s += r.K(b + o);
                r.pf.SetWynikKwotaNZ(s);
            }
}

namespace {

// "Today" of the document (an injected clock in tests), else the machine's.
QDate dzisiaj(TRek& r) {
    // The document or its clock may be absent, and both cases fall back to the system clock.
    const TFormulData* doc = r.pf.FormulData();
    return (doc && doc->clock() ? *doc->clock() : systemClock()).today();
}

// Compares the foreign pension with the person's total revenue both ways. A pension of 12 000 out
// of 12 000 requires the square in box 37, which is asked for in a complete return; with revenue
// of 15 000 a ticked square is reported at any stage.
void tylkoEmerytury(TRek& r, uint8_t znak, int emerA, int emerB, int przychody) {
    const Currency s = r.Suma({emerA, emerB});
    const QString a = znak == 2 ? QStringLiteral("a") : QString();
    if (!r.Tak(37, {znak}) && Dodatnia(s) && CompareCurrencyAmounts(s, r.K(przychody)) == 0) {
        if (r.Pelne())
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(37) + a +
                    QStringLiteral(" chociaż wpisana kwota ") +
                    QStringLiteral("emerytury - renty zagr. jest jedynym przychodem."));
    } else if (r.Tak(37, {znak}) && Przekracza(r.K(przychody), s)) {
        r.Blad0(QStringLiteral("Niepotrzebnie zaznaczono kwadrat w poz.") + r.Nr(37) + a + QStringLiteral(". ") +
                QStringLiteral("Przychody z emerytury - renty zagr. nie są jedynymi uzyskanymi przychodami") +
                (znak == 2 ? QStringLiteral(" małżonka.") : QStringLiteral(".")));
    }
}

// Square of box 37 (37a) ticked with no foreign pension typed or carried
// from the person's PIT/ZG.
void brakEmerytury(TRek& r, int k, int emerA, int emerB) {
    // A pension typed in the return is enough, and so is one in boxes 245 and 246 of the attached
    // PIT/ZG. The annex is looked at second because its amounts are not in the typed boxes.
    const TPZGAnnexes& z = k ? r.pf.pzgm : r.pf.pzg;
    if (!r.Pelne() || !r.Tak(37, {uint8_t(k + 1)}) || (k && !r.Wspolnie()))
        return;
    if (r.Suma({emerA, emerB}) >= kAmountTolerance)
        return;
    if (z.jestpzg && SumaPolaZalPZG(r.pf, z, 245) + SumaPolaZalPZG(r.pf, z, 246) >= kAmountTolerance)
        return;
    r.Blad1(QStringLiteral("W poz.") + r.Nr(emerA) + QStringLiteral(" lub ") + r.Nr(emerB) +
            QStringLiteral(" nie wpisano kwoty emerytury - renty zagranicznej") +
            QStringLiteral(" lub niepotrzebnie zaznaczono kwadrat w poz.") + r.Nr(37) + (k ? QStringLiteral("a.") : QStringLiteral(".")));
}

// The exemption year of box 41 (42) may be one of the five before the tax year.
void rokZwolnienia(TRek& r, int pole, const QString& kogo) {
    if (!r.Pelne() || r.Puste(pole) || r.Puste(5))
        return;
    // The gap must be 1 to 5 years. For a return for 2014 that admits 2009 to 2013; 2008 gives 6
    // and is refused, and so is 2014 itself or a later year.
    const int y5 = r.pf.Data_Rok(5), y = r.pf.Data_Rok(pole);
    if (y5 - y >= 6 || y5 <= y)
        r.Blad0(QStringLiteral("Zwolnienie ") + kogo +
                QStringLiteral(", o którym mowa w art.44 ust.7a ustawy, można doliczać przez 5 lat następujących "
                               "bezpośrednio po roku, w którym podatnik korzystał ze zwolnienia."));
}

// Part N: the monthly advances due agree with those of section D.
void zaliczkiMiesieczne(TRek& r, int k) {
    // The twelve monthly boxes follow one another: from 259 for the taxpayer and from 271 for the
    // spouse.
    const int pierwszy = 259 + 12 * k, zal57a = k ? 424 : 357, zal57b = k ? 425 : 358, najem = 73 + k * kMalzonek;
    const QString n = k ? QStringLiteral("N.2") : QStringLiteral("N.1");
    const QString kogo = k ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    // Advances by the simplified method (zal57b) stay out of this sum, and a figure there switches
    // off the comparison below, as does an exemption year in box 39.
    const Currency a = r.Suma({zal57a, najem});
    Currency suma;
    bool puste = true;
    for (int m = 0; m < 12; ++m) {
        suma += r.K(pierwszy + m);
        puste = puste && r.Puste(pierwszy + m);
    }
    // Advances in section D with no month filled in mean that part N was skipped, so the user
    // hears that instead of a difference of sums. A month with a typed zero counts as filled.
    if (puste && Dodatnia(a)) {
        r.Blad0(QStringLiteral("Nie wypełniono części ") + n + QStringLiteral(". - należnych zaliczek ") +
                (k ? QStringLiteral("małżonka ") : QString()) +
                QStringLiteral("miesięcznych/kwartalnych z pozarolniczej działalności gospodarczej i/lub najmu."));
    } else if (!r.Tak(39, {uint8_t(k + 1)}) && r.K(zal57b) < kAmountTolerance && !Zerowa(suma - a)) {
        // The sums differ here. The wording depends on whether section D holds any entry at all:
        // either the totals disagree, or the months were filled in and the total forgotten.
        if (!r.Puste(zal57a) || !r.Puste(najem))
            r.Blad1(QStringLiteral("Suma należnych zaliczek ") + kogo + QStringLiteral(" z części ") + n +
                    QStringLiteral(" różni się od kwoty wykazanej w poz. ") + r.Nr(zal57a) + QStringLiteral(" lub ") +
                    r.Nr(najem) + u'.');
        else
            r.Blad1(QStringLiteral("Wykazano należne zaliczki ") + kogo + QStringLiteral(" w części ") + n +
                    QStringLiteral(" a nie podano kwoty w poz. ") + r.Nr(zal57a) + QStringLiteral(" lub ") + r.Nr(najem) +
                    u'.');
    }
}

} // namespace

namespace {

// A box the calculation keeps in the document for other routines and the
// frames: made when missing, never saved.
TFormulField* poleRobocze(TPolaFormulPIT36_20& pf, const QString& symbol, TDataType typ) {
    // Returns null without a document, so callers test the pointer before they write. NoSave is
    // set again on every call, also for a box that existed before.
    TFormulData* d = pf.FormulData();
    TFormulField* f = d ? d->GetField(symbol, QString(), 0, typ, true) : nullptr;
    if (f)
        f->NoSave = true;
    return f;
}

// The employment-cost limit so far and its name; a limit only grows, so two
// sources of one kind raise it to the several-employments kind.
struct LimitKosztow {
    explicit LimitKosztow(int r) : rok(r) {}
    int rok;
    // The negative start means that no source has been seen yet. Zero has to stay distinct from
    // it, since a limit of 0 is what leads to the message about missing definitions for the year.
    Currency limit = Currency::fromRaw(-10000);
    QString nazwa;
    bool jest() const { return limit >= Currency(); }
    // rodzaj runs from 1 to 4: one employment, several, one with commuting, several with
    // commuting. The kind reached so far is not stored but recognised by its amount. Two calls
    // with 1 end at kind 2, while 1 followed by 3, or 3 followed by 1, ends at kind 4.
    void wybierz(int rodzaj) {
        static const char16_t* const nazwy[] = {u"z jednego stosunku pracy", u"z wielu stosunków pracy",
                                                u"z jednego stosunku pracy z dojazdem z innej miejscowości",
                                                u"z wielu stosunków pracy z dojazdem z innej miejscowości"};
        auto l = [this](int k) { return EmployeeCostLimit(k, rok); };
        int k = rodzaj;
        if (rodzaj == 1 && jest() && l(1) == limit)
            k = 2;
        else if (rodzaj == 1 && jest() && l(3) == limit)
            k = 4;
        else if (rodzaj == 3 && jest() && (l(3) == limit || l(1) == limit))
            k = 4;
        // The name changes together with the limit, so the message quotes the kind that set the
        // amount. A smaller limit arriving later changes neither.
        if (!jest() || l(k) > limit) {
            limit = l(k);
            nazwa = QString::fromUtf16(nazwy[k - 1]);
        }
    }
};

// Box 44 (91): the employment costs of the person with their yearly limit,
// the PIT/ZG costs of the person included; pass 2 leaves the annexes out and
// only keeps the limit left for the carried costs.
void kosztyPracy(TRek& r, int pole) {
    TPolaFormulPIT36_20& pf = r.pf;
    const bool mal = pole == 91;
    // The six parts follow one another: four kinds of employment, then the costs proved by tickets
    // (pod + 4) and the author's costs (pod + 5).
    const int pod = mal ? 491 : 444;
    const TPZGAnnexes& z = mal ? pf.pzgm : pf.pzg;
    const QString kogo = mal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    auto suma = [&](int box) { return SumaPolaZalPZG(pf, z, box); };
    for (int przejscie = 1; przejscie <= 2; ++przejscie) {
        const bool zZG = przejscie == 1 && z.jestpzg;
        // A new object for each pass, so the annexes that raised the limit in pass 1 leave no
        // trace in pass 2.
        LimitKosztow lim(r.pf.Data_Rok(5));
        int ile = 0;
        Currency kw, kwZagr, kwZagrB, kwZagrBilety, kw2;
        if (zZG) {
            // Each annex with an amount counts as a source of its own, so two annexes of kind 1
            // already lift the limit to that of several employments. The amounts are kept apart in
            // kwZagr because their income is exempt and just affects the rate.
            for (int j = 1; j <= 4; ++j)
                for (const QString& a : ZalacznikiPZG(pf, z, {429 + j})) {
                    const Currency v = pf.GetKwotaEx(a, 429 + j);
                    kwZagr += v;
                    if (Dodatnia(v))
                        lim.wybierz(j);
                }
            kwZagrBilety = suma(434);
        }
        // Typed costs and the annex costs of credited income (440 to 443) of one kind are taken in
        // turn, and both can raise the limit. ile counts the filled parts and later decides how
        // the result is written.
        for (int j = 1; j <= 4; ++j) {
            const Currency v = r.K(pod + j - 1);
            kw += v;
            if (Dodatnia(v)) {
                ++ile;
                lim.wybierz(j);
            }
            if (zZG)
                for (const QString& a : ZalacznikiPZG(pf, z, {439 + j})) {
                    const Currency w = pf.GetKwotaEx(a, 439 + j);
                    kwZagrB += w;
                    if (Dodatnia(w))
                        lim.wybierz(j);
                }
        }
        // From here kw holds typed and credited costs together, while kwZagr stays separate. The
        // stored limit below subtracts kwZagrB again.
        kw += kwZagrB;
        kw2 = r.K(pod + 4);
        if (Dodatnia(kw2))
            ++ile;
        if (zZG) {
            const Currency b = suma(444);
            kw2 += b;
            if (Dodatnia(b))
                ++ile;
        }
        // Used for comparison alone: the most that the flat costs of all employments can give, to
        // be weighed against the ticket costs.
        Currency kw3 = kw + kwZagr;
        if (lim.jest() && kw3 > lim.limit)
            kw3 = lim.limit;
        bool ponadLimit = false;
        if (Dodatnia(kwZagr) && lim.jest()) {
            // Must be noted before kwZagr is cut, otherwise the excess could no longer be seen.
            ponadLimit = kwZagr > lim.limit;
            // The costs in kw use up the limit first and the exempt income gets what is left. With
            // a limit of 2000, kw 1500 and kwZagr 800, the room is 500 and kwZagr becomes 500;
            // with kw above the limit it becomes 0.
            const Currency miejsce = NieUjemna(lim.limit - kw);
            if (kwZagr > miejsce)
                kwZagr = miejsce;
        }
        // The foreign income for the rate reads this figure in place of the costs typed in the
        // annexes, so it must be the cut amount of the pass that includes them.
        if (przejscie == 1)
            if (TFormulField* f = poleRobocze(pf, QStringLiteral("kosztyZagr%1_1").arg(pole), dt_Currency))
                f->SetAsCurrency(kwZagr);
        // What the typed costs leave of the limit, kept for each pass under its own name. The
        // credited foreign income takes its costs up to the figure of pass 1. With no source found
        // it is 0.
        if (TFormulField* f = poleRobocze(pf, QStringLiteral("limit%1_%2").arg(pole).arg(przejscie), dt_Currency))
            f->SetAsCurrency(lim.jest() ? NieUjemna(lim.limit - (kw - kwZagrB)) : Currency());
        TFormulField* bilety = poleRobocze(pf, QStringLiteral("bilety%1").arg(pole), dt_Text);
        // Ticket costs replace the flat costs when they are higher. The mark in bilety tells the
        // foreign income routines to take the ticket boxes of the annexes too; it is cleared in
        // the other case so that an earlier "1" does not live on.
        if (!Przekracza(kw2 + kwZagrBilety, kw3)) {
            if (bilety)
                bilety->SetValue(QString());
            if (ponadLimit) {
                r.Info0(QStringLiteral(" Łączna kwota kosztów uzyskania przychodów ") + kogo +
                        QStringLiteral(" ze stosunku pracy wykazanych w załączniku(-ach) PIT/ZG ") + kogo +
                        QStringLiteral(" rozliczanych metodą ") + u'"' + QStringLiteral("wyłączenia z progresją") + u'"' +
                        QStringLiteral(" przekracza dopuszczalny limit o wysokości ") + r.Kw(lim.limit) +
                        QStringLiteral(" zł. Program przyciął koszty uzyskania przychodów ") + kogo +
                        QStringLiteral(" do tego limitu."));
                r.NaPole(0);
            }
            // The test for a positive limit keeps out both the negative start value and the zero
            // of a year without definitions; either would otherwise cut the costs wrongly.
            if (Dodatnia(lim.limit) && Przekracza(kw, lim.limit)) {
                kw = lim.limit;
                QString t = QStringLiteral("W PIT-36 kwotę kosztów uzyskania przychodu ") + kogo +
                            QStringLiteral(" ze stosunku pracy ograniczono do przysługującego ") +
                            QStringLiteral("limitu kosztów ") + lim.nazwa + QStringLiteral(" w wysokości ") +
                            r.Kw(lim.limit) + QStringLiteral(" zł.");
                if (Dodatnia(kwZagr))
                    t += QStringLiteral(" UWAGA! Zostały uwzględnione ") +
                         QStringLiteral("koszty zagraniczne związane z dochodami rozliczanymi metodą ") + u'"' +
                         QStringLiteral("wyłączenia z progresją") + u'"' + u'.';
                r.Info0(t);
                r.NaPole(pod);
            }
        } else {
            // The ticket costs of exempt income (kwZagrBilety) helped to make the choice but do
            // not enter the result, as that income is not taxed here.
            kw = kw2;
            if (bilety)
                bilety->SetValue(QStringLiteral("1"));
        }
        if (lim.jest() && lim.limit.isZero()) {
            r.Blad1(QStringLiteral("Brak definicji limitów kosztów ze stosunku pracy na rok ") +
                    QString::number(r.pf.Data_Rok(5)) + u'!');
            r.NaPole(0);
        }
        // Added after the cut, because the author's costs do not fall under the employment limit.
        // The same holds for box 445 of the annexes.
        kw += r.K(pod + 5);
        if (zZG)
            kw += suma(445);
        // Pass 2 ends with its working boxes and must not overwrite the result, which includes the
        // annexes.
        if (przejscie == 1) {
            if (ile > 0)
                pf.SetWynikKwota(kw);
            else
                pf.SetWynikKwotaNZ(kw);
        }
    }
}

// Box 65 (112): the costs of personal activities (art. 13 pkt 5, 7, 9) in
// pairs of one source and several, each within its limit, the person's
// PIT/ZG costs of the same kinds joined to them; pass 2 leaves the annexes
// out. Messages and the result come from pass 1.
void kosztyDzialOsob(TRek& r, int pole) {
    TPolaFormulPIT36_20& pf = r.pf;
    const bool mal = pole == 112;
    // Three pairs in a row, one source and then several, for art. 13 points 5, 7 and 9: 465 and
    // 466, 467 and 468, 469 and 470. The part without a limit follows at 471.
    const int pod = mal ? 512 : 465, bezLimitu = mal ? 518 : 471;
    const TPZGAnnexes& z = mal ? pf.pzgm : pf.pzg;
    static const char* const punkty[] = {"5", "7", "9"};
    const Currency l1 = EmployeeCostLimit(1, 2014), l2 = EmployeeCostLimit(2, 2014);
    pf.SetNieDajBleduNiezgodnosci(true);
    for (int przejscie = 1; przejscie <= 2; ++przejscie) {
        const bool pierwsze = przejscie == 1;
        // Declared inside the loop, so the annex amounts are zero again in pass 2.
        Currency kwzg[7];
        int ileKwZg[7] = {};
        const QStringList zg = ZalacznikiPZG(pf, z, {459, 460, 461, 462, 463, 464, 465});
        // Annex boxes 459 to 465 stand in the same order as the typed parts, so index 2g is one
        // source, 2g + 1 several, and 6 the part without a limit. The count of annexes with an
        // amount helps to recognise several sources.
        if (pierwsze && !zg.isEmpty())
            for (int k = 0; k < 7; ++k)
                for (const QString& a : z.pzgPolaczone) {
                    const Currency v = pf.GetKwotaEx(a, 459 + k);
                    kwzg[k] += v;
                    if (Dodatnia(v))
                        ++ileKwZg[k];
                }
        Currency koszty;
        for (int g = 0; g < 3; ++g) {
            const int jedno = pod + 2 * g, wiele = jedno + 1;
            Currency a = r.K(jedno), b = r.K(wiele), za = kwzg[2 * g], zb = kwzg[2 * g + 1];
            if (pierwsze && Dodatnia(a) && Dodatnia(b)) {
                r.Blad1(QStringLiteral("Wypełniono poz.") + r.Nr(jedno) + QStringLiteral(" i ") + r.Nr(wiele) +
                        QStringLiteral(". Można wypełnić tylko jedną z tych pozycji dotyczących kosztów uzyskania ") +
                        QStringLiteral("przychodów - art.13 pkt ") + QLatin1String(punkty[g]) + QStringLiteral(" ustawy."));
                r.NaPole(jedno);
            }
            // Foreign and home costs of several sources share the several-sources limit.
            if (Dodatnia(zb) || (ileKwZg[2 * g] >= 2 && za > l1)) {
                zb += za;
                za = Currency();
            }
            // Once the foreign side has several sources, the home costs of one source must join
            // them; left in a, they would enjoy a second limit of their own.
            if (za < kAmountTolerance && Dodatnia(zb)) {
                b += a;
                a = Currency();
            } else if (a < kAmountTolerance && Dodatnia(b)) {
                // The mirror case: the home side has several sources, so the foreign costs move
                // over to them.
                zb += za;
                za = Currency();
            } else if (Dodatnia(za) && Dodatnia(a)) {
                // One source at home and one abroad make two. With a = 800 and za = 700, b becomes
                // 800 and zb 700; after the additions below, 1500 is tested against the limit for
                // several sources and a is 0.
                b = a;
                a = Currency();
                zb = za;
                za = Currency();
            }
            a += za;
            b += zb;
            // Taken after the regrouping but before the cut. The foreign income routine finds the
            // home costs as this less the foreign part, and then what the limit leaves for the
            // foreign costs.
            const Currency przed = a + b;
            // Changes the amount in place in both passes, while the message belongs to pass 1, so
            // the user does not read it twice.
            auto ogranicz = [&](Currency& kwota, Currency limit, int podpole) {
                if (!Przekracza(kwota, limit))
                    return;
                kwota = limit;
                if (!pierwsze)
                    return;
                r.Info0(QStringLiteral("W poz.") + r.Nr(podpole) +
                        QStringLiteral(" kwotę kosztów uzyskania przychodu ograniczono do przysługującego ") +
                        QStringLiteral("limitu kosztów uzyskania przychodów (wymienionych w art.13 pkt ") +
                        QLatin1String(punkty[g]) + QStringLiteral(" ustawy) w wysokości ") + r.Kw(limit) +
                        QStringLiteral(" zł."));
                r.NaPole(podpole);
            };
            ogranicz(a, l1, jedno);
            ogranicz(b, l2, wiele);
            koszty += a + b;
            if (pierwsze) {
                // The moves above shift amounts within the foreign pair without losing any, so za
                // + zb is still the full foreign cost of the group.
                pf.kwzgKosztyDzialOsob[mal][g] = za + zb;
                pf.kwKosztyDzialosobPrzedLim[mal][g] = przed;
                pf.kwKosztyDzialOsobPoLim[mal][g] = a + b;
            }
        }
        // No limit applies to this part, so it joins the total uncut and its figures before and
        // after the limit are stored as equal below.
        const Currency siodme = r.K(bezLimitu) + kwzg[6];
        koszty += siodme;
        if (!pierwsze)
            continue;
        pf.kwzgKosztyDzialOsob[mal][3] = kwzg[6];
        pf.kwKosztyDzialosobPrzedLim[mal][3] = pf.kwKosztyDzialOsobPoLim[mal][3] = siodme;
        // Any text in the typed parts, even a zero, makes this a plain result; a total that comes
        // from annexes alone goes the NZ way.
        if (r.KtorysTekst({pod, pod + 1, pod + 2, pod + 3, pod + 4, pod + 5, bezLimitu}))
            pf.SetWynikKwota(koszty);
        else
            pf.SetWynikKwotaNZ(koszty);
    }
}

// Box 41 (42): the year of the exemption from the person's PIT/Z while the
// addition of art. 44 ust. 7f is marked; written as the box's value.
void rokZPITZ(TRek& r, int box, bool jest, const QString& alias, uint8_t znak) {
    if (!jest || !r.Tak(40, {znak}))
        return;
    // Written just when it differs, so a box that already agrees with the annex is left untouched.
    const double rok = r.pf.GetDataCzasEx(alias, 27);
    if (rok != r.pf.GetDataCzas(box))
        r.pf.SetDataCzas(box, rok);
}

} // namespace

// Checks that concern a group of boxes are tied to one of its members, as part N is to the first
// month of each person, so that a group gives its message once. The costs of boxes 44 and 65 and
// their spouse counterparts are calculated at the end.
void SprawdzKosztyPracyPIT36(TRek& r) {
    if (r.nr == 259 && r.Pelne())
        zaliczkiMiesieczne(r, 0);
    if (r.nr == 271 && r.Pelne() && r.Wspolnie())
        zaliczkiMiesieczne(r, 1);
    // Governs the checks that pair boxes 40, 41 and 42. The clash of boxes 39 and 40 and the range
    // of the year are tested regardless of it.
    const bool poTerminie = dzisiaj(r) > QDate(2013, 4, 30);
    switch (r.nr) {
    case 37:
        tylkoEmerytury(r, 1, 382, 383, 86);
        tylkoEmerytury(r, 2, 429, 430, 133);
        break;
    case 383: brakEmerytury(r, 0, 382, 383); break;
    case 429: brakEmerytury(r, 1, 429, 430); break;
    case 40:
        if (poTerminie && !r.Tak(40, {1}) && !r.Puste(41))
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(40) + QStringLiteral(" ") +
                    QStringLiteral("albo niepotrzebnie podano rok w poz.") + r.Nr(41) + u'.');
        if (poTerminie && !r.Tak(40, {2}) && !r.Puste(42) && r.Wspolnie())
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(40) + QStringLiteral("a ") +
                    QStringLiteral("albo niepotrzebnie podano rok w poz.") + r.Nr(42) + u'.');
        if (r.Tak(39, {1}) && r.Tak(40, {1}))
            r.Blad1(QStringLiteral("Zaznaczono kwadraty w poz.") + r.Nr(39) + QStringLiteral(" i ") + r.Nr(40) +
                    QStringLiteral(". Można zaznaczyć tylko jeden z nich."));
        if (r.Tak(39, {2}) && r.Tak(40, {2}))
            r.Blad1(QStringLiteral("Zaznaczono kwadraty w poz.") + r.Nr(39) + QStringLiteral("a i ") + r.Nr(40) +
                    QStringLiteral("a. Można zaznaczyć tylko jeden z nich."));
        break;
    case 41:
        // The year from the annex goes in first, so the tests for an empty box and for the range
        // below see the carried value.
        rokZPITZ(r, 41, r.pf.jestpz, r.pf.pitz, 1);
        if (poTerminie && r.Tak(40, {1}) && r.Puste(41))
            r.Blad0(QStringLiteral("Nie wypełniono poz.") + r.Nr(41) + QStringLiteral(" albo w poz.") + r.Nr(40) +
                    QStringLiteral(" niepotrzebnie zaznaczono kwadrat dotyczący podatnika."));
        rokZwolnienia(r, 41, QStringLiteral("podatnika"));
        break;
    case 42:
        rokZPITZ(r, 42, r.pf.jestpzm, r.pf.pitzm, 2);
        if (poTerminie && r.Wspolnie() && r.Tak(40, {2}) && r.Puste(42))
            r.Blad0(QStringLiteral("Nie wypełniono poz.") + r.Nr(42) + QStringLiteral(" albo w poz.") + r.Nr(40) +
                    QStringLiteral("a") + QStringLiteral(" niepotrzebnie zaznaczono kwadrat dotyczący małżonka."));
        // A year left in the spouse's box after the manner was changed to option 1 or 4 is
        // reported, while the checks above it need a joint return.
        if (poTerminie && r.Tak(6, {1, 4}) && !r.Puste(42))
            r.Blad0(QStringLiteral("Niepotrzebnie podano rok korzystania ze zwolnienia małżonka w poz.") + r.Nr(42) +
                    QStringLiteral(" albo ") + QStringLiteral("zaznaczono nieodpowiedni kwadrat w poz.") + r.Nr(6) + u'.');
        rokZwolnienia(r, 42, QStringLiteral("małżonka"));
        break;
    default: break;
    }
    if (r.nr == 44 || r.nr == 91)
        kosztyPracy(r, r.nr);
    if (r.nr == 65 || r.nr == 112)
        kosztyDzialOsob(r, r.nr);
}

// Both calls are made for every box, and the person whose column does not hold r.nr should find
// nothing to do. Box numbers added to the table must therefore belong to one person.
void ObliczDochodyPIT36(TRek& r) {
    wiersze(r, kPodatnik);
    wiersze(r, kMalz);
}

} // namespace orv::pit36

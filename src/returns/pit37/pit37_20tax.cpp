// PIT-37 sections E to G: the tax base and the scale tax (halved base and
// doubled tax for joint filing and single parents), health contributions
// and PIT/O deductions within the tax, PIT/D deductions from the tax, and
// the amount to pay or the overpayment.
#include "returns/pit37/pit37_20rules.h"

#include "formmodel/rules/taxscale.h"

#include <cmath>

namespace orv::pit37 {

namespace {

// Shared opening of the warnings about a missing mark in box 6. It stops right after "w poz.", so
// brakSposobu has to append the box number at once.
const QString kBrakSposobu = QStringLiteral("Ponieważ w poz.");
// Passed to OdliczenieMieszkanioweZPITD for box 123. The sentence ends with "w poz.", so it reads
// whole only when a box number follows it.
const QString kDolaczPITDOdPodatku = QStringLiteral(
    "Kwotę odliczeń mieszkaniowych od podatku wpisuje się na załączniku PIT/D.Proszę dołączyć i wypełnić PIT/D o ile "
    "nie zrobił tego podatnik lub małżonek w osobnym zeznaniu.W takim przypadku należy zaznaczyć kwadrat w poz.");

// The closing request is glued straight onto co, so co must bring its own punctuation and a
// trailing space, as both callers do.
QString brakSposobu(TRek& r, const QString& co) {
    return kBrakSposobu + r.Nr(6) + QStringLiteral(" nie zaznaczono żadnego kwadratu ") + co +
           QStringLiteral("Należy zaznaczyć kwadrat w poz.") + r.Nr(6) + u'!';
}

// Box 112: with mark 2, 3 or 4 in box 6 the base is half of box 111, and podatekWgSkali doubles
// the tax again. For example, 80 000 in box 111 gives 40 000 here, and box 113 is twice the scale
// tax on 40 000.
void podstawa(TRek& r) {
    Currency v = r.K(111);
    // This set of marks must stay the same as the one in podatekWgSkali. If only one of them
    // changed, the base would be halved without the tax being doubled, or the reverse.
    if (r.Tak(6, {2, 3, 4}))
        v = v / 2;
    r.pf.SetWynikKwota(v);
    // The result is already set at this point: without a mark the whole amount is used and the
    // user is only warned. A zero base gives no warning, because halving would not change it.
    if (r.K(111) > Currency() && !r.JakisSposob()) {
        r.Blad1(brakSposobu(r, QStringLiteral("nie ma pewności że podstawa opodatkowania w poz.") + r.Nr(112) +
                                   QStringLiteral(" jest poprawnie obliczona! ")));
        r.NaPole(6);
    }
}

void podatekWgSkali(TRek& r) {
    const int rok = r.pf.Data_Rok(5);
    // The scale depends on the year, so without one the tax becomes zero and the user is sent to
    // box 5. This path leaves before ResultOblPodDoch is written, so that field keeps its earlier
    // value.
    if (rok == 0) {
        r.Blad2(QStringLiteral("Brak roku w poz.") + r.Nr(5) + QStringLiteral(" - nie mogę obliczyć podatku!"));
        r.NaPole(5);
        r.pf.SetWynikKwota(Currency());
        return;
    }
    int status = 0;
    long double podatek = TaxByScale(uint16_t(rok), r.K(112), &status);
    // The status is kept on the form object as well as tested below; a value other than 0 means
    // the scale could not be used.
    r.pf.ResultOblPodDoch = status;
    if (podatek < 0)
        podatek = 0;
    // Doubling happens before the conversion to Currency, so a rounding made by that conversion is
    // not doubled with it.
    if (r.Tak(6, {2, 3, 4}))
        podatek *= 2;
    const Currency v = Currency::fromLongDouble(podatek);
    r.pf.SetWynikKwota(v);
    // A scale error takes precedence: the warning about box 6 appears only when the scale worked
    // and the tax is above zero.
    if (status != 0) {
        r.Blad2(QStringLiteral("Pusta lub niewłaściwa skala podatkowa! Należy uzupełnić skalę podatkową lub "
                               "zainstalować nowszą wersję programu."));
    } else if (v > Currency() && !r.JakisSposob()) {
        r.Blad1(brakSposobu(r, QStringLiteral("nie ma pewności że podatek w poz.") + r.Nr(113) +
                                   QStringLiteral(" jest poprawnie obliczony! ")));
        r.NaPole(6);
    }
}

// Boxes 116 and 117: the contribution paid, taken from sub-box 316 or 317, is cut to the tax still
// available. With tax 1000, 700 in box 316 and 500 in box 317, box 116 gets 700 and box 117 gets
// 300, with a note about the correction.
void skladkaZdrowotna(TRek& r, int pole) {
    const bool podatnika = pole == 116;
    const int podpole = pole + 200;
    const Currency podatek = r.K(115);
    // The taxpayer comes first and may use the whole tax; the spouse gets what box 116 leaves. Box
    // 116 must therefore be calculated before box 117.
    const Currency miejsce = podatnika ? podatek : NieUjemna(podatek - r.K(116));
    if (r.pf.GetPuste(podpole)) {
        r.pf.SetWynikKwotaNZ(Currency());
    } else {
        const Currency zaplacone = r.K(podpole);
        if (Przekracza(zaplacone, miejsce))
            r.Info0(QStringLiteral("W poz.") + r.Nr(pole) +
                    QStringLiteral(" skorygowano kwotę składki na ubezpieczenie zdrowotne ") +
                    (podatnika ? QStringLiteral("podatnika") : QStringLiteral("małżonka")) + QStringLiteral(" do ") +
                    QStringLiteral("wysokości podatku z poz.") + r.Nr(115) +
                    (podatnika ? QStringLiteral(".") : QStringLiteral(" pomniejszonego o składkę podatnika.")));
        r.pf.SetWynikKwota(Mniejsza(zaplacone, miejsce));
    }
    // Reading the result back lets one check serve both branches. An amount cut above fits the tax
    // already, so the errors below matter when the sub-box was empty.
    const Currency biezaca = r.pf.WynikKwota();
    if (podatnika) {
        if (Dodatnia(biezaca) && Przekracza(biezaca, podatek))
            r.Blad1(QStringLiteral("Kwota składki podatnika z poz.") + r.Nr(116) +
                    QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(115) + QStringLiteral(" o ") +
                    r.Kw(biezaca - podatek) + QStringLiteral("zł! ") +
                    QStringLiteral("Należy skorygować kwotę składki podatnika."));
    } else {
        // The spouse's contribution is judged together with the taxpayer's, since both are taken
        // from the same tax. When the spouse has none, the error is left out, as box 116 has its
        // own check.
        const Currency obie = r.K(116) + biezaca;
        if (!Zerowa(biezaca) && Dodatnia(obie) && Przekracza(obie, podatek))
            r.Blad1(QStringLiteral("Suma składek z poz.") + r.Nr(116) + QStringLiteral(" i ") + r.Nr(117) +
                    QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(115) + QStringLiteral(" o ") +
                    r.Kw(obie - podatek) + QStringLiteral("zł! ") + QStringLiteral("Należy skorygować kwotę składek."));
    }
}

// Tax left for the PIT/O deductions of both spouses, never below zero: 1000 in box 115 with 600
// and 300 in boxes 116 and 117 leaves 100.
Currency miejsceNaOdliczenia(TRek& r) { return NieUjemna(r.K(115) - (r.K(116) + r.K(117))); }

const QString kZachowanieSkladek = QStringLiteral(
    " nie przekraczała kwoty podatku po odjęciu kwoty składek na ubezp. zdrowotne.");

// Box 120 has three paths. With PIT/O connected, the amount comes from its box 48 and is cut to
// the available tax; with only jestAliaspo set, zero is passed on; otherwise the typed amount
// stays and is merely checked.
void odliczeniaOdPodatkuPodatnika(TRek& r) {
    const Currency biezaca = r.K(120);
    if (r.pf.jestpo) {
        // The annex is calculated before its box 48 is read, so that the transfer does not use an
        // outdated amount.
        CalcAttachedFirst(r.pf, r.pf.pito);
        const Currency a = r.KEx(r.pf.pito, 48);
        if (!Dodatnia(a)) {
            if (Dodatnia(biezaca)) {
                r.pf.SetNieDajBleduNiezgodnosci(true);
                r.Blad1(QStringLiteral("Kwota odliczeń do poz.") + r.Nr(120) +
                        QStringLiteral(" zostanie przeniesiona z załącznika PIT/O w wysokości ") +
                        QStringLiteral("nieprzekraczającej podatku po odliczeniu składki. ") +
                        QStringLiteral("Proszę wypełnić załącznik PIT/O."));
            }
            r.pf.SetWynikKwotaNZ(a);
            return;
        }
        // Box 49 of the annex counts only in joint filing. Otherwise b is zero and the taxpayer
        // may use all the available tax.
        const Currency b = r.Wspolnie() ? r.KEx(r.pf.pito, 49) : Currency();
        const Currency miejsce = miejsceNaOdliczenia(r);
        Currency v = a;
        // When both deductions together exceed the available tax, it is shared in proportion to
        // them. With 300 available, a = 400 and b = 200, the taxpayer gets 300 * 400 / 600 = 200,
        // and box 121 later takes the remaining 100.
        if (Przekracza(a + b, miejsce)) {
            const Currency obie = a + b;
            // The cast makes the product of the two raw amounts a long double, which avoids
            // overflow of int64_t. The test for zero protects the division.
            v = obie.isZero() ? Currency()
                              : Currency::fromRaw(int64_t(std::llround((long double)miejsce.raw() * a.raw() /
                                                                       obie.raw())));
            if (r.Wspolnie() && !Zerowa(b))
                r.Info0(QStringLiteral("Przeniesiono odliczenia podatnika z poz.") + QStringLiteral("48") +
                        QStringLiteral(" zał. PIT/O tak, aby suma odliczeń z poz.") + r.Nr(120) + QStringLiteral(" i ") +
                        r.Nr(121) + kZachowanieSkladek);
            else
                r.Info0(QStringLiteral("Przeniesiono odliczenia podatnika z poz.") + QStringLiteral("48") +
                        QStringLiteral(" zał. PIT/O tak, aby suma odliczeń nie przekraczała ") +
                        QStringLiteral("kwoty podatku po odjęciu kwoty składek na ubezp. zdrowotne."));
        }
        if (r.Pelne() && Dodatnia(v) && Zerowa(r.K(64)))
            r.Blad0(QStringLiteral("W PIT-37 nie wpisano przychodów podatnika, a w PIT/O wpisano odliczenia od "
                                   "podatku. W PIT-37 należy uzupełnić przychody i koszty podatnika."));
        r.pf.SetWynikKwota(v);
        return;
    }
    if (r.pf.jestAliaspo) {
        r.pf.SetWynikKwotaNZ(Currency());
        return;
    }
    if (Dodatnia(biezaca))
        r.Blad1(QStringLiteral(
            "Kwotę odliczeń od podatku wpisuje się na załączniku PIT/O. Proszę dołączyć i wypełnić PIT/O."));
    // Unlike miejsceNaOdliczenia this may be negative, so the reported excess includes
    // contributions above the tax. With tax 500, contributions 600 and a deduction of 50 the
    // message says 150.
    const Currency miejsce = r.K(115) - (r.K(116) + r.K(117));
    // In joint filing the sum of both deductions is checked under box 121 instead.
    if (r.BezMalzonka() && Przekracza(biezaca, miejsce))
        r.Blad1(QStringLiteral("Kwota odliczeń podatnika z poz.") + r.Nr(120) +
                QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(115) +
                QStringLiteral(" pomniejszonego o kwotę składek z poz.") + r.Nr(116) + QStringLiteral(" i ") +
                r.Nr(117) + QStringLiteral(" o ") + r.Kw(biezaca - miejsce) +
                QStringLiteral(" zł! Należy skorygować kwotę odliczeń podatnika."));
}

// Box 121 follows the same three paths as box 120, using box 49 of PIT/O, but a connected annex
// gives the spouse a deduction only in joint filing.
void odliczeniaOdPodatkuMalzonka(TRek& r) {
    const Currency biezaca = r.K(121);
    if (r.pf.jestpo) {
        if (!r.Wspolnie()) {
            r.pf.SetWynikKwotaNZ(Currency());
            return;
        }
        const Currency a = r.KEx(r.pf.pito, 49);
        if (!Dodatnia(a)) {
            if (Dodatnia(biezaca)) {
                r.pf.SetNieDajBleduNiezgodnosci(true);
                r.Blad1(QStringLiteral("Kwota odliczeń do poz.") + r.Nr(121) +
                        QStringLiteral(" zostanie przeniesiona z załącznika PIT/O w wysokości ") +
                        QStringLiteral("nieprzekraczającej podatku po odliczeniu składki. ") +
                        QStringLiteral("Proszę wypełnić załącznik PIT/O."));
            }
            r.pf.SetWynikKwotaNZ(a);
            return;
        }
        const Currency b = r.KEx(r.pf.pito, 48);
        const Currency miejsce = miejsceNaOdliczenia(r);
        Currency v = a;
        if (Przekracza(a + b, miejsce)) {
            // The spouse takes the remainder instead of a separately rounded share, so both boxes
            // add up exactly to the limit. With 101 raw units and equal deductions, box 120 rounds
            // 50.5 up to 51 and 50 remain here. Box 120 must already be calculated.
            v = miejsce - r.K(120);
            r.Info0(QStringLiteral("Przeniesiono odliczenia małżonka z poz.") + QStringLiteral("49") +
                    QStringLiteral(" zał. PIT/O tak, aby suma odliczeń z poz.") + r.Nr(120) + QStringLiteral(" i ") +
                    r.Nr(121) + kZachowanieSkladek);
            if (r.Pelne() && Dodatnia(v) && Zerowa(r.K(95)))
                r.Blad0(QStringLiteral("W PIT-37 nie wpisano przychodów małżonka, a w PIT/O wpisano odliczenia od "
                                       "podatku. W PIT-37 należy uzupełnić przychody i koszty małżonka."));
        }
        r.pf.SetWynikKwota(v);
        return;
    }
    if (r.pf.jestAliaspo) {
        r.pf.SetWynikKwotaNZ(Currency());
        return;
    }
    if (!r.Wspolnie())
        return;
    if (Dodatnia(biezaca))
        r.Blad1(QStringLiteral("Kwotę odliczeń wpisuje się na załączniku PIT/O. Proszę dołączyć i wypełnić PIT/O."));
    const Currency obie = r.K(120) + biezaca;
    const Currency miejsce = r.K(115) - (r.K(116) + r.K(117));
    if (Dodatnia(obie) && Przekracza(obie, miejsce))
        r.Blad1(QStringLiteral("Suma odliczeń z poz.") + r.Nr(120) + QStringLiteral(" i ") + r.Nr(121) +
                QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(115) +
                QStringLiteral(" pomniejszonego o kwotę składki z poz.") + r.Nr(116) + QStringLiteral(" i ") +
                r.Nr(117) + QStringLiteral(" o ") + r.Kw(obie - miejsce) +
                QStringLiteral(" zł! Należy skorygować kwoty odliczeń."));
}

} // namespace

// Handles one box per call, chosen by r.nr; other numbers do nothing. The rules read boxes
// calculated earlier, from the base through tax, contributions and deductions to the balance, so
// the calculation order must keep that sequence.
void ObliczPodatekPIT37(TRek& r) {
    switch (r.nr) {
    case 112: podstawa(r); break;
    case 113: podatekWgSkali(r); break;
    case 115: r.pf.SetWynikKwota(r.K(113) + r.K(114)); break;
    case 116:
    case 117: skladkaZdrowotna(r, r.nr); break;
    case 118:
    case 119: {
        const bool podatnika = r.nr == 118;
        // Box 118 is compared with 116 and box 119 with 117. This is a check only: no result is
        // set, so the typed amount stays.
        const int skladka = r.nr - 2;
        if (Dodatnia(r.K(r.nr)) && Przekracza(r.K(r.nr), r.K(skladka)))
            r.Blad1(QStringLiteral("Zagraniczne składki na ubezpieczenie zdrowotne ") +
                    (podatnika ? QStringLiteral("podatnika") : QStringLiteral("małżonka")) + QStringLiteral(" z poz.") +
                    r.Nr(r.nr) + QStringLiteral(" przekraczają ") + QStringLiteral("składki z poz.") + r.Nr(skladka) +
                    QStringLiteral(" o ") + r.Kw(r.K(r.nr) - r.K(skladka)) + QStringLiteral(" zł! ") +
                    QStringLiteral("Należy skorygować kwotę zagranicznych składek zdrowotnych ") +
                    (podatnika ? QStringLiteral("podatnika.") : QStringLiteral("małżonka.")));
        break;
    }
    case 120: odliczeniaOdPodatkuPodatnika(r); break;
    case 121: odliczeniaOdPodatkuMalzonka(r); break;
    case 122: {
        Currency v = r.K(115) - (r.K(116) + r.K(117) + r.K(120) + r.K(121));
        // Deductions above the tax bring the result to zero with a note. The tolerance keeps a
        // tiny negative difference from raising that note.
        if (v < -kAmountTolerance) {
            r.Info0(QStringLiteral("Obliczono podatek w poz.") + r.Nr(122) + QStringLiteral(" korygując odliczenia z poz.") +
                    r.Nr(116) + QStringLiteral(" do ") + r.Nr(121) + QStringLiteral(" do wysokości podatku z poz.") +
                    r.Nr(115) + u'.');
            v = Currency();
        }
        r.pf.SetWynikKwota(v);
        break;
    }
    case 123: OdliczenieMieszkanioweZPITD(r, kDolaczPITDOdPodatku); break;
    case 124: {
        // The housing deduction is used only up to the tax left. With 400 in box 122 and 1000 in
        // box 123, box 124 gets 400, box 125 carries the other 600 and box 126 is 0.
        const Currency v = NieUjemna(Mniejsza(r.K(123), r.K(122)));
        Zerowa(v) ? r.pf.SetWynikKwotaNZ(Currency()) : r.pf.SetWynikKwota(v);
        break;
    }
    case 125:
        Zerowa(r.K(123)) ? r.pf.SetWynikKwotaNZ(Currency()) : r.pf.SetWynikKwota(r.K(123) - r.K(124));
        break;
    case 126: r.pf.SetWynikKwota(r.K(122) - r.K(124)); break;
    case 127: r.pf.SetWynikKwota(r.K(67) + r.K(98)); break;
    // Boxes 128 and 129 are the same difference taken both ways, so at most one is above zero: 900
    // in box 126 against 1000 in box 127 gives 0 to pay and 100 overpaid.
    case 128: r.pf.SetWynikKwota(NieUjemna(r.K(126) - r.K(127))); break;
    case 129: r.pf.SetWynikKwota(NieUjemna(r.K(127) - r.K(126))); break;
    default: break;
    }
}

} // namespace orv::pit37

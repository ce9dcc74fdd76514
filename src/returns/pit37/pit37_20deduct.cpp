// PIT-37 section D: social contributions limited by the income, the
// deductions of the PIT/O and PIT/D annexes and the income after them.
#include "returns/pit37/pit37_20rules.h"

namespace orv::pit37 {

namespace {

// Shown when a deduction is typed into box 105 or 106 while no PIT/O is known.
const QString kDolaczPITO =
    QStringLiteral("Kwotę odliczeń od dochodu wpisuje się na załączniku PIT/O. Proszę dołączyć i wypełnić PIT/O.");
// Ends with "w poz." on purpose: the callers append the number of box 141 and a full stop.
const QString kDolaczPITD = QStringLiteral(
    "Kwotę ulgi wpisuje się na załączniku PIT/D.Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego podatnik lub "
    "małżonek w osobnym zeznaniu.W takim przypadku należy zaznaczyć kwadrat w poz.");

// Boxes 99 and 100: the contributions as paid, at most the income.
void skladkaSpoleczna(TRek& r, int pole, int podpole, int dochod, const QString& kogo) {
    // An empty entry box for the contributions paid clears the result instead of computing a
    // limit.
    if (r.pf.GetPuste(podpole)) {
        r.pf.SetWynikKwotaNZ(Currency());
    } else {
        const Currency zaplacone = r.K(podpole);
        // Contributions of 12 000 against an income of 10 000 give 10 000, and the user is told
        // about the cut.
        Currency v = Mniejsza(zaplacone, r.K(dochod));
        if (Przekracza(zaplacone, r.K(dochod)))
            r.Info0(QStringLiteral("W poz.") + r.Nr(pole) +
                    QStringLiteral(" skorygowano kwotę składki na ubezpieczenia społeczne ") + kogo +
                    QStringLiteral(" do ") + QStringLiteral("wysokości dochodu z poz.") + r.Nr(dochod) + u'.');
        r.pf.SetWynikKwota(v);
    }
    // Reads the amount back through WynikKwota rather than using v, so the check also covers the
    // branch where no v is computed.
    const Currency biezaca = r.pf.WynikKwota();
    if (Dodatnia(biezaca) && Przekracza(biezaca, r.K(dochod)))
        r.Blad1(QStringLiteral("Składka ") + kogo + QStringLiteral(" z poz.") + r.Nr(pole) +
                QStringLiteral(" przekracza dochód z poz.") + r.Nr(dochod) + QStringLiteral(" o ") +
                r.Kw(biezaca - r.K(dochod)) + QStringLiteral(" zł! Należy skorygować kwotę składki ") + kogo + u'.');
}

// Serves boxes 103 and 104. The nz flag selects the setter: box 104 uses the NZ one when the
// return is not joint, as there is then no spouse's income to show.
void dochodPoSkladkach(TRek& r, int pole, int dochod, int skladka, bool nz) {
    Currency v = r.K(dochod) - r.K(skladka);
    // Income 5 000 less contributions 5 200 gives -200, which becomes 0 with a notice. A negative
    // difference within kAmountTolerance is treated as rounding and raises no notice.
    if (v < -kAmountTolerance) {
        r.Info0(QStringLiteral("W poz.") + r.Nr(pole) + QStringLiteral("skorygowano wielkość kwoty składki z poz.") +
                r.Nr(skladka) + QStringLiteral(" do wielkości dochodu z poz.") + r.Nr(dochod) + u'.');
        v = Currency();
    }
    nz ? r.pf.SetWynikKwotaNZ(v) : r.pf.SetWynikKwota(v);
}

// Boxes 105 and 106 from PIT/O boxes 34 and 35.
void odliczeniaPITO(TRek& r, int pole, int poleO, int dochod, int przychody, const QString& kogo) {
    // The same routine serves both persons; the box number tells them apart, and 106 counts only
    // on a joint return.
    const bool malzonka = pole == 106;
    const Currency biezaca = r.K(pole);
    if (r.pf.jestpo) {
        if (malzonka && !r.Wspolnie()) {
            r.pf.SetWynikKwotaNZ(Currency());
            return;
        }
        const Currency a = r.KEx(r.pf.pito, poleO);
        const Currency limit = r.K(dochod);
        if (Dodatnia(a)) {
            // The annex amount is cut to the income after contributions: 3 000 in PIT/O against an
            // income of 2 500 gives 2 500.
            Currency v = a;
            if (Przekracza(a, limit)) {
                v = limit;
                r.Info0(QStringLiteral("Przeniesiono odliczenia ") + kogo + QStringLiteral(" z poz.") +
                        QString::number(poleO) + QStringLiteral(" zał. PIT/O w wysokości dochodu z poz.") +
                        r.Nr(dochod) + u'.');
                // Exceeding the income while the revenue box is zero suggests that the revenue has
                // not been entered yet, so the user is asked to complete it rather than left with
                // just the cut.
                if (r.Pelne() && Zerowa(r.K(przychody)))
                    r.Blad0(QStringLiteral("W PIT-37 nie wpisano przychodów ") + kogo +
                            QStringLiteral(", a w PIT/O wpisano odliczenia od przychodów. W PIT-37 należy uzupełnić "
                                           "przychody i koszty ") +
                            kogo + u'.');
            }
            r.pf.SetWynikKwota(v);
        } else {
            // The box still holds an amount but the attached PIT/O has none. The user is told that
            // the value will come from the annex before the annex value replaces the typed one.
            if (Dodatnia(biezaca)) {
                r.pf.SetNieDajBleduNiezgodnosci(true);
                r.Blad1(QStringLiteral("Kwota odliczeń do poz.") + r.Nr(pole) +
                        QStringLiteral(" zostanie przeniesiona z załącznika PIT/O w wysokości ") +
                        (malzonka ? QStringLiteral("dochodu po odliczeniu składki. ")
                                  : QStringLiteral("nieprzekraczającej dochodu po odliczeniu składki. ")) +
                        QStringLiteral("Proszę wypełnić załącznik PIT/O."));
            }
            r.pf.SetWynikKwotaNZ(Mniejsza(a, limit));
        }
        return;
    }
    // The PIT/O is known but not attached to this return, so nothing may be deducted here.
    if (r.pf.jestAliaspo) {
        r.pf.SetWynikKwotaNZ(Currency());
        return;
    }
    // With no PIT/O at all the typed amount is left as it is; from here on the routine only
    // reports problems and does not correct the value.
    if (Dodatnia(biezaca) && (!malzonka || r.Wspolnie()))
        r.Blad1(kDolaczPITO);
    if (Dodatnia(biezaca) && Przekracza(biezaca, r.K(dochod)))
        r.Blad1(QStringLiteral("Kwota odliczeń ") + (malzonka ? QString() : QStringLiteral("podatnika ")) +
                QStringLiteral("z poz.") + r.Nr(pole) + QStringLiteral(" jest większa od kwoty dochodu z poz.") +
                r.Nr(dochod) + QStringLiteral(" o ") + r.Kw(biezaca - r.K(dochod)) + QStringLiteral(" zł! W poz.") +
                r.Nr(pole) + QStringLiteral(" należy skorygować kwotę odliczeń ") + kogo + u'.');
}

// The common base of the limits for boxes 107 and 109 and of the result in box 111. For example
// (40 000 + 20 000) - (1 000 + 500) = 58 500. It can be negative when typed deductions exceed the
// income, so its users must handle that.
Currency dochodyPoOdliczeniachPITO(TRek& r) { return (r.K(103) + r.K(104)) - (r.K(105) + r.K(106)); }

// Takes box 107 from PIT/D up to the income left after the PIT/O deductions. Without an attached
// annex it either clears the box or just checks the typed amount.
void ulgaOdsetkowa(TRek& r) {
    const Currency biezaca = r.K(107);
    const Currency limit = dochodyPoOdliczeniachPITO(r);
    if (r.pf.jestpd) {
        const Currency a = KwotaZPITD(r, 107);
        Currency v = a;
        if (Przekracza(a, limit)) {
            v = limit;
            r.Info0(QStringLiteral("Przeniesiono z PIT/D kwotę wydatków poniesionych na spłatę odsetek od kredytu "
                                   "(pożyczki) mieszkaniowego w wysokości sumy dochodów z poz.") +
                    r.Nr(103) + QStringLiteral(" i ") + r.Nr(104) + QStringLiteral(" pomniejszonej o sumę odliczeń z poz.") +
                    r.Nr(105) + QStringLiteral(" i ") + r.Nr(106) + u'.');
        }
        // Must follow the cut to the limit, since the limit itself may be negative: with a limit
        // of -50 an annex amount of 800 first becomes -50 and then 0.
        if (v < -kAmountTolerance)
            v = Currency();
        // Tests the annex amount a, not the limited v, so a deduction reduced to zero by a low
        // income is not mistaken for an unfilled PIT/D.
        if (!Dodatnia(a) && Dodatnia(biezaca)) {
            r.pf.SetNieDajBleduNiezgodnosci(true);
            r.Blad1(QStringLiteral("Kwota odsetek do poz.") + r.Nr(107) +
                    QStringLiteral(" zostanie przeniesiona z załącznika PIT/D w wysokości ") +
                    QStringLiteral("nieprzekraczającej dochodu po odliczeniu składki na ubezpieczenia społeczne i "
                                   "odliczeń z poz.") +
                    r.Nr(105) + QStringLiteral(" i ") + r.Nr(106) + QStringLiteral(". Proszę wypełnić załącznik PIT/D."));
        }
        r.pf.SetWynikKwota(v);
        return;
    }
    if (r.pf.jestAliaspd) {
        r.pf.SetWynikKwota(Currency());
        return;
    }
    // Mark 1 or 2 in box 141 says that the PIT/D goes with another return, so a typed amount needs
    // no annex here.
    if (Dodatnia(biezaca) && !r.Tak(141, {1, 2}))
        r.Blad1(kDolaczPITD + r.Nr(141) + u'.');
    if (Dodatnia(biezaca) && Przekracza(biezaca, limit))
        r.Blad1(QStringLiteral("Odliczenie z poz.") + r.Nr(107) + QStringLiteral(" przekracza dochód z poz.") +
                r.Nr(103) + QStringLiteral(" i ") + r.Nr(104) + QStringLiteral(" pomniejszony o odliczenia z poz.") +
                r.Nr(105) + QStringLiteral(" i ") + r.Nr(106) + QStringLiteral(". Kwotę odliczenia należy zmniejszyć do ") +
                r.Kw(Dodatnia(limit) ? limit : Currency()) + QStringLiteral(" zł."));
}

} // namespace

// Reads one of three PIT/D boxes, chosen by the target box and by the role and filing way of this
// return. The defaults serve box 107, and any number other than 108 or 123 would get them too.
Currency KwotaZPITD(TRek& r, int pole) {
    // PIT/D boxes per target: joint amount, the taxpayer's, the spouse's.
    int wspolna = 12, podatnika = 15, malzonka = 16;
    if (pole == 108) {
        wspolna = 22, podatnika = 25, malzonka = 26;
    } else if (pole == 123) {
        wspolna = 31, podatnika = 34, malzonka = 35;
    }
    const QString& d = r.pf.pitd;
    // In the spouse's role a separate return takes the spouse's share and a joint one the joint
    // amount.
    if (r.pf.ToJestP37_2)
        return r.KEx(d, r.Wspolnie() ? wspolna : malzonka);
    if (r.Indywidualnie()) {
        const Currency v = r.KEx(d, podatnika);
        const Currency m = r.KEx(d, malzonka);
        // Individual filing normally takes the taxpayer's share and falls back to the joint box
        // only if neither person has a share. With shares 0 and 0 and a joint 800 the result is
        // 800; with 0 and 300 it is 0, because the deduction belongs to the spouse. For box 107 a
        // negative spouse's share also counts as none.
        const bool bezMalzonka = pole == 107 ? !Dodatnia(m) : Zerowa(m);
        if (Zerowa(v) && bezMalzonka)
            return r.KEx(d, wspolna);
        return v;
    }
    return r.KEx(d, wspolna);
}

// Copies the whole annex amount without limiting it to the income, as the limit for box 108 is
// applied later in box 109. The text passed in must be ready for the number of box 141 to be
// appended.
void OdliczenieMieszkanioweZPITD(TRek& r, const QString& dolaczPITD) {
    const int pole = r.nr;
    const Currency biezaca = r.K(pole);
    if (r.pf.jestpd) {
        const Currency a = KwotaZPITD(r, pole);
        if (!Dodatnia(a) && Dodatnia(biezaca)) {
            r.pf.SetNieDajBleduNiezgodnosci(true);
            r.Blad1(QStringLiteral("Kwota odliczeń do poz.") + r.Nr(pole) +
                    QStringLiteral(" zostanie przeniesiona z załącznika PIT/D. ") +
                    QStringLiteral("Proszę wypełnić załącznik PIT/D."));
        }
        r.pf.SetWynikKwotaNZ(a);
        return;
    }
    // A PIT/D that is known but not attached here gives no deduction, whatever the box held
    // before.
    if (r.pf.jestAliaspd) {
        r.pf.SetWynikKwotaNZ(Currency());
        return;
    }
    if (Dodatnia(biezaca) && !r.Tak(141, {1, 2}))
        r.Blad1(dolaczPITD + r.Nr(141) + u'.');
}

// Calculates the one box named by r.nr. The boxes build on each other: 99 and 100 feed 103 and
// 104, these limit 105 to 109, and 111 closes the section. Each case reads the stored values of
// the earlier boxes, so they must be calculated first.
void ObliczOdliczeniaPIT37(TRek& r) {
    switch (r.nr) {
    case 99: skladkaSpoleczna(r, 99, 299, 66, QStringLiteral("podatnika")); break;
    case 100: skladkaSpoleczna(r, 100, 400, 97, QStringLiteral("małżonka")); break;
    case 101:
        // Foreign contributions are a part of those in box 99, so they may not exceed them. The
        // amount is reported but not changed; box 102 follows the same rule against box 100.
        if (Dodatnia(r.K(101)) && Przekracza(r.K(101), r.K(99)))
            r.Blad1(QStringLiteral("Zagraniczne składki społeczne podatnika z poz.") + r.Nr(101) +
                    QStringLiteral(" przekraczają składki z poz.") + r.Nr(99) + QStringLiteral(" o ") +
                    r.Kw(r.K(101) - r.K(99)) + QStringLiteral(" zł! Należy skorygować kwotę ") +
                    QStringLiteral("zagranicznych składek społecznych podatnika."));
        break;
    case 102:
        if (Dodatnia(r.K(102)) && Przekracza(r.K(102), r.K(100)))
            r.Blad1(QStringLiteral("Zagraniczne składki społeczne małżonka z poz.") + r.Nr(102) +
                    QStringLiteral(" przekraczają składki z poz.") + r.Nr(100) + QStringLiteral(" o ") +
                    r.Kw(r.K(102) - r.K(100)) +
                    QStringLiteral(" zł!Należy skorygować kwotę zagranicznych składek społecznych małżonka."));
        break;
    case 103: dochodPoSkladkach(r, 103, 66, 99, false); break;
    case 104: dochodPoSkladkach(r, 104, 97, 100, !r.Wspolnie()); break;
    case 105: odliczeniaPITO(r, 105, 34, 103, 64, QStringLiteral("podatnika")); break;
    case 106: odliczeniaPITO(r, 106, 35, 104, 95, QStringLiteral("małżonka")); break;
    case 107: ulgaOdsetkowa(r); break;
    case 108: OdliczenieMieszkanioweZPITD(r, kDolaczPITD); break;
    case 109: {
        // Box 109 is the part of box 108 that the remaining income can absorb. With 3 000 left and
        // 5 000 in box 108 it is 3 000; if the remainder is negative, NieUjemna keeps the result
        // from going below zero.
        const Currency limit = dochodyPoOdliczeniachPITO(r) - r.K(107);
        if (Zerowa(limit))
            r.pf.SetWynikKwotaNZ(Currency());
        else
            r.pf.SetWynikKwota(NieUjemna(Mniejsza(r.K(108), limit)));
        break;
    }
    case 110:
        // The part of box 108 that did not fit into box 109: 5 000 - 3 000 leaves 2 000.
        if (Zerowa(r.K(108)))
            r.pf.SetWynikKwotaNZ(Currency());
        else
            r.pf.SetWynikKwota(r.K(108) - r.K(109));
        break;
    case 111: {
        // Subtracts box 109 and not 108, because only the absorbed part reduces the income. With a
        // base of 58 500, 2 000 in box 107 and 3 000 in box 109 the result is 53 500.
        Currency v = dochodyPoOdliczeniachPITO(r) - (r.K(107) + r.K(109));
        // Typed deductions are not cut to the income, so the difference can still be negative; it
        // is then set to zero and the user is informed.
        if (v < -kAmountTolerance) {
            r.Info0(QStringLiteral("Obliczono dochód w poz.") + r.Nr(111) +
                    QStringLiteral(" korygując kwotę odliczeń do wysokości sumy dochodów z poz.") + r.Nr(103) +
                    QStringLiteral(" i ") + r.Nr(104) + u'.');
            v = Currency();
        }
        r.pf.SetWynikKwota(v);
        break;
    }
    default: break;
    }
}

} // namespace orv::pit37

// The calculation routine of PIT-36L: business income from PIT/B or PIT/Z,
// deductions of part E (losses, social contributions, IKZE), the 19% tax,
// the health contribution and the foreign tax within it, and part J.
#include "returns/pit36l/p36l_10rules.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/r2014.h"

namespace orv::pit36l {

namespace {

Currency max0(Currency c) { return NieUjemna(c); }
// Half amounts move away from zero, so 40.50 becomes 41 and -40.50 becomes -41. A negative part
// therefore rounds as a mirror image of a positive one.
Currency zl(Currency c) { return c.rounded(Round::HalfAwayFromZero, 0); }

// Compares the amount now in the box with the PIT/B amount before the caller writes the result. It
// has to run first, because it tells the user that what stands in the box is about to be replaced.
void komunikatPITB(TRek& r, int pole, const QString& co, Currency v) {
    const Currency k = r.K(pole);
    // The two directions are not treated alike. A box holding 300 against 500 in the annex always
    // raises the message, while a box holding 500 against 300 raises it only when GetNumer(99) is
    // no higher than ilePB.
    if ((Przekracza(k, v) && r.pf.GetNumer(99) <= r.pf.ilePB) || Przekracza(v, k))
        r.Blad1(QStringLiteral("Do poz.") + r.Nr(pole) + QStringLiteral(" zostanie przeniesiona kwota ") + co +
                QStringLiteral(" z załącznika PIT/B. ") + QStringLiteral("Proszę wypełnić załącznik PIT/B."));
    // Set whether or not a message was raised, unlike in komunikatPITZ, where the early return
    // skips it.
    r.pf.SetNieDajBleduNiezgodnosci(true);
}

void komunikatPITZG(TRek& r, int pole, const QString& co, Currency v) {
    const Currency k = r.K(pole);
    // The same asymmetric test as for PIT/B, here with GetNumer(101) against ilepzg. The amount v
    // comes in already summed over the PIT/ZG annexes and floored at zero by zPITZG.
    if ((Przekracza(k, v) && r.pf.GetNumer(101) <= r.pf.ilepzg) || Przekracza(v, k))
        r.Blad1(QStringLiteral("Do poz.") + r.Nr(pole) + QStringLiteral(" zostanie przeniesiona kwota ") + co +
                QStringLiteral(" z załącznika PIT/ZG. ") + QStringLiteral("Proszę wpisać kwotę ") + co +
                QStringLiteral(" w załączniku PIT/ZG."));
    r.pf.SetNieDajBleduNiezgodnosci(true);
}

void komunikatPITZ(TRek& r, int pole, const QString& co, Currency v) {
    // The message is meant for one case: the annex amount is zero while the box holds something
    // that would be lost. A non-zero annex amount that differs from the box passes here silently,
    // and zDzialalnosci handles it through the system error instead.
    if (!Zerowa(v) || Zerowa(r.K(pole)))
        return;
    r.Blad1(QStringLiteral("Do poz.") + r.Nr(pole) + QStringLiteral(" zostanie przeniesiona kwota ") + co +
            QStringLiteral(" z załącznika PIT/Z. ") + QStringLiteral("Proszę wpisać kwotę ") + co +
            QStringLiteral(" w załączniku PIT/Z."));
    r.pf.SetNieDajBleduNiezgodnosci(true);
}

// The calculator is passed twice because it plays both roles: it is the TPITFormulCalc that reads
// amounts and, by its second base class, the TPZGAnnexes.
Currency sumaPZG(TRek& r, int pole) { return SumaPZG(r.pf, r.pf, pole); }

// Revenue 313 and costs 414: from the PIT/Z when box 11 is marked, else
// from the first PIT/B.
void zDzialalnosci(TRek& r, int pitzPole, int pitbPole, const QString& co, const QString& niezgodna,
                   const QString& brak) {
    TPolaFormulPIT36L_10& pf = r.pf;
    const int n = r.nr;
    // PIT/Z takes precedence when box 11 is marked 1, even if a PIT/B is present too. Without that
    // mark an attached PIT/Z is not read here.
    if (pf.jestpz && r.Tak(11, {1})) {
        const Currency v = pf.GetKwotaEx(pf.pitz, pitzPole);
        komunikatPITZ(r, n, co, v);
        pf.SetWynikKwotaNZ(v);
        // The system error number is read after the result is set, since this branch rewords the
        // text for that result. Only error 1 gets the longer text naming the annex to correct;
        // other errors keep their own.
        if (pf.NrBladSys() == 1)
            pf.SetBladSys(QStringLiteral("Kwota w poz.") + r.Nr(n) + QStringLiteral(" jest niezgodna z obliczoną. ") +
                          niezgodna);
    } else if (pf.jestpb) {
        // The alias number is fixed at 1, so amounts of further PIT/B annexes are not added here.
        const Currency v = pf.GetKwotaEx(InsertAliasNumber(pf.pitb, 1), pitbPole);
        komunikatPITB(r, n, co, v);
        pf.SetWynikKwotaNZ(v);
    } else if (pf.jestAliaspz || pf.jestAliaspb) {
        pf.SetWynikKwotaNZ(Currency());
    } else if (Dodatnia(r.K(n))) {
        // No annex supplies the amount, so the typed one is left in place and the user is asked to
        // attach a PIT/B. An empty, zero or negative box needs no message.
        r.Blad1(brak);
    }
}

void zPITZG(TRek& r, int pole, const QString& co) {
    TPolaFormulPIT36L_10& pf = r.pf;
    // Set before the branches, so it also holds when there is no PIT/ZG at all. In that last case
    // no result is written and a typed amount stays in the box.
    pf.SetNieDajBleduNiezgodnosci(true);
    if (pf.jestpzg) {
        const Currency v = max0(sumaPZG(r, pole));
        komunikatPITZG(r, r.nr, co, v);
        pf.SetWynikKwotaNZ(v);
    } else if (pf.jestAliaspzg) {
        pf.SetWynikKwotaNZ(Currency());
    }
}

bool przedsiebiorcaZPITZ(TRek& r) { return r.Tak(11, {1}) || r.pf.jestAliaspz; }

// Boxes 15 and 16. Box 13 already holds 314 and 316, so the amounts of
// box 1015 and 1016 count them once.
void dochodStrata(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    const bool dochod = r.nr == 15;
    // P selects the source of the result: false computes it from boxes 13 and 14, true takes it
    // from the PIT/Z.
    const bool P = przedsiebiorcaZPITZ(r);
    // Revenue and costs without their foreign parts 315 and 514, used for boxes 1015 and 1016.
    // With box 13 = 1000, 315 = 200, box 14 = 700 and 514 = 100, box 15 gets 300 but box 1015 gets
    // 800 - 600 = 200.
    const Currency przychod = r.K(13) - r.K(315);
    const Currency koszty = r.K(14) - r.K(514);
    // This sum only answers whether anything has to be added to the PIT/Z result. Costs 514 count
    // with a plus sign here, although they reduce the income below.
    const Currency dodatki = r.K(514) + r.K(315) + r.K(316) + r.K(314);
    Currency x;
    if (!P) {
        x = dochod ? max0(r.K(13) - r.K(14)) : max0(r.K(14) - r.K(13));
        pf.SetKwota(dochod ? 1015 : 1016, dochod ? max0(przychod - koszty) : max0(koszty - przychod));
    } else if (dochod ? pf.jestpz : pf.jestAliaspz) {
        const Currency z34 = pf.GetKwotaEx(pf.pitz, 34), z35 = pf.GetKwotaEx(pf.pitz, 35);
        if (dochod) {
            // Box 1015 takes the PIT/Z income as it stands, before the amounts from outside the
            // PIT/Z are added to the box 15 result.
            pf.SetKwota(1015, z34);
            // The PIT/Z loss must be netted against the other income. With z34 = 0, z35 = 100, 315
            // = 300 and 514 = 50 the income is 300 - 50 - 100 = 150. The loss formula below gives
            // -150 for the same data, which the tolerance test turns into zero, so the two boxes
            // never both show a result from it.
            if (Dodatnia(dodatki))
                x = z34 + r.K(315) - r.K(514) - z35 + r.K(316) + r.K(314);
            else {
                x = z34;
                komunikatPITZ(r, 15, QStringLiteral("dochodu"), x);
            }
        } else {
            x = max0(z35);
            pf.SetKwota(1016, x);
            if (Dodatnia(dodatki))
                x = z35 + r.K(514) - r.K(315) - z34 - r.K(316) - r.K(314);
            else
                komunikatPITZ(r, 16, QStringLiteral("straty"), x);
        }
    } else {
        // The PIT/Z cannot supply the amount, so the box keeps its own value, while 1015 or 1016
        // is still derived from boxes 13 and 14.
        x = r.K(r.nr);
        pf.SetKwota(dochod ? 1015 : 1016, dochod ? max0(przychod - koszty) : max0(koszty - przychod));
    }
    // Removes negative results of the netting formulas as well as remainders smaller than the
    // tolerance.
    if (x < kAmountTolerance)
        x = Currency();
    // With box 11 marked 1 and no PIT/Z alias, nothing is written and the box stays as the user
    // left it.
    if (!r.Tak(11, {1}) || pf.jestAliaspz)
        pf.SetWynikKwotaNZ(x);
}

// A box made of a typed sub-box under a cap: the sub-box's amount up to
// the cap, the box emptied while the sub-box is.
void podpoleZLimitem(TRek& r, int podpole, Currency cap, const QString& korekta) {
    // Boxes 24, 40 and 42 share this path. A sub-box of 1200 under a cap of 1000 gives 1000 and a
    // message; the sub-box itself keeps its 1200.
    Currency x = r.K(podpole);
    if (Przekracza(x, cap)) {
        x = cap;
        r.Info0(korekta);
    }
    // Emptiness is tested on the sub-box, not on the amount, so a typed zero still reaches the box
    // as an amount and does not clear it.
    if (r.pf.GetPuste(uint16_t(podpole)))
        r.pf.SetWynikTekst(QString());
    else
        r.pf.SetWynikKwota(x);
}

Currency pitoIKZE(TRek& r, bool& zPITO) {
    TPolaFormulPIT36L_10& pf = r.pf;
    Currency s;
    // Adds one PIT/O amount if that annex exists in the set. zPITO is raised only by a positive
    // amount, because it later decides whether the message mentions PIT/O.
    auto dodaj = [&](const char* wzor, int pole) {
        const QString a = InsertAliasNumber(QString::fromLatin1(wzor), 1);
        if (!pf.CzyJestAlias(a))
            return;
        const Currency v = pf.GetKwotaEx(a, pole);
        if (Dodatnia(v))
            zPITO = true;
        s += v;
    };
    // The taxpayer and the spouse can share one PIT/O, where their amounts stand in boxes 29 and
    // 30. In an annex of the spouse's own the amount is again in box 29, hence the different
    // number on the two later lines.
    if (pf.ToJestP36L) {
        dodaj("PITO_Z%n", 29);
        dodaj("PITO_28_Z%n", 29);
    } else {
        dodaj("PITO_Z%n", 30);
        dodaj("PITO_M_Z%n", 29);
        dodaj("PITO_28_MAL_Z%n", 29);
    }
    return s;
}

void ikze(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    // The typed contribution is corrected in two steps, first to the yearly limit and then to the
    // income left. Both lower x but leave box 326 untouched, and the second step replaces the text
    // of the first, so at most one correction message appears.
    const Currency L = LimitIKZE2014();
    Currency x = r.K(326);
    QString tekst;
    if (Dodatnia(x)) {
        if (x > L) {
            x = L;
            tekst = QStringLiteral("W poz.") + r.Nr(26) +
                    QStringLiteral(" kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) ") +
                    QStringLiteral("skorygowano do limitu ") + r.Kw(L) + QStringLiteral(" zł.");
        }
        const Currency d = r.K(15) + r.K(20);
        const Currency s = r.K(23) + r.K(24);
        // Losses and social contributions are used up before IKZE. With d = 10000, s = 8000 and x
        // = 3000 the deduction falls to 2000; if s reaches d, it falls to zero.
        if (s + x > d) {
            x = max0(d - s);
            tekst = !Dodatnia(s)
                        ? QStringLiteral("W poz.") + r.Nr(26) +
                              QStringLiteral(" kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego ") +
                              QStringLiteral("skorygowano do wysokości dochodu.")
                        : QStringLiteral("W poz.") + r.Nr(26) +
                              QStringLiteral(" kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) ") +
                              QStringLiteral("skorygowano do wysokości dochodu pomniejszonego o straty z lat ubiegłych i "
                                             "o składki na ubezpieczenia społeczne.");
        }
    }
    bool zPITO = false;
    // The checks below work on the corrected box amount plus what PIT/O shows. They raise messages
    // only; x is no longer changed.
    const Currency S = x + pitoIKZE(r, zPITO);
    bool sprawdzLimit = true;
    if (Dodatnia(S)) {
        const int rokUrodzenia = pf.Data_Rok(9);
        const bool malzonekWZestawie = pf.JestP36_M || pf.JestP37_M || pf.JestP28_M || pf.jestP38_M || pf.jestP39_M;
        // Age is counted by calendar years: born in 1997 gives 17, a minor under the threshold of
        // 18, while 1996 gives 18 and is not. The threshold drops to 15 only for the taxpayer's
        // return with a spouse's return in the set. An unknown birth year, read as 0, skips the
        // test.
        const int prog = pf.ToJestP36L && malzonekWZestawie ? 15 : 18;
        if (rokUrodzenia != 0 && 2014 - rokUrodzenia < prog) {
            const Currency W = pf.ToJestP36L
                                   ? pf.GetKwotaEx(QStringLiteral("PIT36_20"), 45) + pf.GetKwotaEx(QStringLiteral("PIT37_20"), 39)
                                   : pf.GetKwotaEx(QStringLiteral("PIT36_20_M"), 45) +
                                         pf.GetKwotaEx(QStringLiteral("PIT37_20_M"), 39);
            // Employment income replaces the yearly limit only when it is the lower of the two. At
            // or above L the ordinary limit check below still applies.
            if (W < L) {
                const QString kto = pf.ToJestP36L ? QStringLiteral("małoletniego") : QStringLiteral("małoletniego małżonka");
                const QString prefiks = QStringLiteral("Wpłaty dokonywane przez ") + kto +
                                        (zPITO ? QStringLiteral(" na IKZE wykazane także w załączniku PIT/O nie mogą")
                                               : QStringLiteral(" na IKZE nie mogą")) +
                                        QStringLiteral(" przekroczyć dochodów uzyskanych przez niego w danym roku z "
                                                       "pracy wykonywanej na podstawie umowy o pracę wykazanych na "
                                                       "PIT-37 lub PIT-36.");
                if (S > W)
                    r.Blad1(Dodatnia(W) ? prefiks + QStringLiteral("Należy skorygować kwotę wpłat na IKZE do wysokości "
                                                                   "dochodów: ") +
                                              r.Kw(W) + QStringLiteral("zł.")
                                        : prefiks + QStringLiteral("Należy skorygować kwotę wpłat na IKZE lub wykazać "
                                                                   "dochód ze stosunku pracy na PIT-36 lub PIT-37."));
                // The general limit needs no further test: if S exceeds W the user already has a
                // message, and if it does not, S is also below L.
                sprawdzLimit = false;
            }
        }
    }
    if (sprawdzLimit && S > L)
        r.Blad1(QStringLiteral("Suma wpłat ") + (pf.ToJestP36L ? QStringLiteral("podatnika") : QStringLiteral("małżonka")) +
                QStringLiteral(" na indywidualne konto zabezpieczenia emerytalnego (IKZE) wykazanych także w załączniku "
                               "PIT/O przekracza limit ") +
                r.Kw(L) + QStringLiteral(" zł."));
    if (!tekst.isEmpty())
        r.Info0(tekst);
    // Tests the sub-box as typed, so an entered zero and an empty sub-box go to different setters
    // even though x is the same.
    if (pf.GetPuste(326))
        pf.SetWynikKwotaNZ(x);
    else
        pf.SetWynikKwota(x);
}

void podatekZagraniczny(TRek& r) {
    const Currency d = r.K(15) + r.K(20);
    const Currency f = max0(r.K(315) - r.K(514));
    // The foreign tax may offset only the share of the flat tax that falls on foreign income. With
    // d = 10000, tax 1900 and f = 2000 the limit is 380, so 500 paid abroad counts as 380. Without
    // positive income the limit is zero, which also avoids dividing by zero.
    const Currency limit = Dodatnia(d) ? r.K(36) * f / d : Currency();
    const Currency zaplacony = r.K(338);
    if (zaplacony > Currency())
        r.pf.SetWynikKwota(Przekracza(zaplacony, limit) ? limit : zaplacony);
    else
        r.pf.SetWynikKwotaNZ(zaplacony);
}

// One part of the footnote-3 differences: flat tax t, foreign tax p and q.
Currency czesc(TRek& r, int t, int p, int q, bool dla53) {
    // A part with nothing entered in its three boxes contributes nothing.
    if (r.pf.SumaTx({t, p, q}).trimmed().isEmpty())
        return Currency();
    const Currency T = r.K(t), Pp = r.K(p), Q = r.K(q);
    // Foreign tax p counts at most up to the flat tax t, so its excess is not refunded. With T =
    // 500, P = 200, Q = 100, box 53 gets 200 and box 54 gets -200. With P = 600 the first two
    // cancel out, leaving -100 and 100.
    if (dla53)
        return Pp > T ? -Q : T - Pp - Q;
    return Pp > T ? Q : Pp + Q - T;
}

void roznica(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    const bool dla53 = r.nr == 53;
    // The parts may have opposite signs and offset each other before the floor at zero: 120 and
    // -40.40 give 120 - 40 = 80. Only the second part is rounded to full złoty here.
    const Currency wynik = max0(czesc(r, 250, 251, 252, dla53) + zl(czesc(r, 350, 351, 352, dla53)));
    pf.SetWynikKwota(wynik);
    // The plain difference of boxes 50, 51 and 52, without the footnote's rule for each part. It
    // is used for comparison only and never written to the box.
    const Currency c = zl(dla53 ? max0(r.K(50) - r.K(51) - r.K(52)) : max0(r.K(51) + r.K(52) - r.K(50)));
    bool& przypis = dla53 ? pf.jest_RoznicaPomZryczPodatkiemAPodZaplZaGranica
                          : pf.jest_RoznicaPomPodZaplZaGranicaAZryczPodatkiem;
    const Currency v = r.K(r.nr);
    const Currency roznicaC = v > c ? v - c : c - v;
    // The footnote message is for a box that is not above the computed amount and yet differs from
    // the plain difference. The outcome is kept in the calculator's flag for this box, and when
    // the condition fails the note's own box, 153 or 154, is closed.
    if (v < wynik + kAmountTolerance && roznicaC > kAmountTolerance) {
        r.Info0(QStringLiteral("Kwota w poz.") + r.Nr(r.nr) +
                QStringLiteral(" została obliczona z uwzględnieniem przypisu 3) - szczegóły w tekście pomocy dołączonym "
                               "do pola."));
        przypis = true;
    } else {
        przypis = false;
        ZamknijNotePrzypisu(pf, dla53 ? 153 : 154);
    }
}

void podatek51(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    // Testing the texts and not the amounts lets a typed zero go on to the calculation below.
    if (pf.SumaTx({251, 351}).isEmpty()) {
        pf.SetWynikKwotaNZ(Currency());
        return;
    }
    Currency b = r.K(251), a = r.K(351);
    // Each foreign tax is limited by its own flat tax, with no transfer of unused room. With 251 =
    // 600, 250 = 500, 351 = 100 and 350 = 300 the result is 500 + 100 = 600, although box 350 has
    // 200 to spare.
    if (Przekracza(b, r.K(250))) {
        b = r.K(250);
        r.Info0(QStringLiteral("Przy obliczaniu wartości w poz.") + r.Nr(51) + QStringLiteral(" skorygowano kwotę z poz.") +
                r.Nr(251) + QStringLiteral(" do wysokości kwoty z poz.") + r.Nr(250) + u'.');
        pf.SetNumerPolaOstBledu(251);
    }
    if (Przekracza(a, r.K(350))) {
        a = r.K(350);
        r.Info0(QStringLiteral("Przy obliczaniu wartości w poz.") + r.Nr(51) + QStringLiteral(" skorygowano kwotę z poz.") +
                r.Nr(351) + QStringLiteral(" do wysokości kwoty z poz.") + r.Nr(350) + u'.');
        // When both sub-boxes are lowered, this later call leaves 351 as the number set.
        pf.SetNumerPolaOstBledu(351);
    }
    pf.SetWynikKwota(b + a);
}

void zagraniczneSkladki(TRek& r, int pole, int skladki, const QString& poczatek, const QString& koniec) {
    // Foreign contributions are a part of the total, so they must not exceed it. The check reports
    // the excess and leaves the box unchanged; a zero box passes.
    if (r.K(pole) > Currency() && Przekracza(r.K(pole), r.K(skladki)))
        r.Blad1(poczatek + r.Nr(pole) + QStringLiteral(" przekraczają składki z poz.") + r.Nr(skladki) +
                QStringLiteral(" o ") + r.Kw(r.K(pole) - r.K(skladki)) + koniec);
}

} // namespace

// Calculates one box per call, the one in r.nr, from the amounts the other boxes hold at that
// moment. Boxes that feed another one must therefore be current before it is calculated.
void ObliczPoleP36L(TRek& r) {
    TPolaFormulPIT36L_10& pf = r.pf;
    const int n = r.nr;
    switch (n) {
    case 13: pf.SetWynikKwotaNZ(pf.Suma({313, 314, 315, 316})); break;
    case 14: pf.SetWynikKwotaNZ(pf.Suma({414, 514})); break;
    case 15:
    case 16: dochodStrata(r); break;
    // Boxes 20 and 21 are the two sides of one subtraction, so at most one of them is positive.
    case 20: pf.SetWynikKwotaNZ(max0(r.K(18) - r.K(19))); break;
    case 21: pf.SetWynikKwotaNZ(max0(r.K(19) - r.K(18))); break;
    case 23: pf.SetWynikKwotaNZ(pf.Suma({123, 323})); break;
    case 24:
        // Earlier losses are deducted before social contributions, so they lower the cap. With box
        // 15 = 10000 and box 123 = 1000, contributions of 9500 are cut to 9000.
        podpoleZLimitem(r, 324, max0(r.K(15) - r.K(123) + r.K(20) - r.K(323)),
                        QStringLiteral("W poz.") + r.Nr(24) +
                            QStringLiteral(" skorygowano kwotę składek na ubezpieczenia społeczne do wysokości ") +
                            QStringLiteral("dochodu pomniejszonego o straty z lat ubiegłych."));
        break;
    case 25:
        zagraniczneSkladki(r, 25, 24, QStringLiteral("Zagraniczne składki społeczne z poz."),
                           QStringLiteral(" zł! Należy skorygować kwotę zagranicznych składek społecznych."));
        break;
    case 26: ikze(r); break;
    case 27: {
        Currency x = (r.K(15) + r.K(20)) - pf.Suma({23, 24, 26});
        // The tolerance keeps rounding remainders from raising the message. With income 5000 and
        // deductions 5600 it names an excess of 600 and the box becomes 0.
        if (x < -kAmountTolerance) {
            r.Info0(QStringLiteral("Skorygowane: Suma odliczeń w części E przekracza dochód o ") + r.Kw(-x) +
                    QStringLiteral(" zł."));
            x = Currency();
        }
        pf.SetWynikKwota(x);
        break;
    }
    case 28: pf.SetWynikKwotaNZ(pf.Suma({428, 528})); break;
    case 34: pf.SetWynikKwotaNZ(pf.Suma({27, 29})); break;
    case 35: pf.SetWynikKwotaNZ(r.K(34)); break;
    // The raw value 1900 is the 19% rate in ten-thousandths, so a base of 10000 gives a tax of
    // 1900.
    case 36: pf.SetWynikKwotaNZ(r.K(35) * Currency::fromRaw(1900)); break;
    case 38: podatekZagraniczny(r); break;
    case 39: pf.SetWynikKwota(max0(r.K(36) + r.K(37) - r.K(38))); break;
    case 40:
        podpoleZLimitem(r, 340, r.K(39),
                        QStringLiteral("W poz.") + r.Nr(40) +
                            QStringLiteral(" skorygowano kwotę składek na ubezpieczenie zdrowotne do ") +
                            QStringLiteral("wysokości podatku z poz.") + r.Nr(39) + u'.');
        // This tests box 40 itself, whereas the correction above worked on sub-box 340.
        if (r.K(40) > Currency() && Przekracza(r.K(40), r.K(39)))
            r.Blad1(QStringLiteral("Kwota składek z poz.") + r.Nr(40) +
                    QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(39) +
                    QStringLiteral(". Należy zmniejszyć składki do kwoty ") + r.Kw(r.K(39)) + QStringLiteral(" zł!"));
        break;
    case 41:
        zagraniczneSkladki(r, 41, 40, QStringLiteral("Zagraniczne składki na ubezpieczenie zdrowotne z poz."),
                           QStringLiteral(" zł! Należy skorygować kwotę zagranicznych składek na ubezpieczenie "
                                          "zdrowotne."));
        break;
    case 42: {
        // The health contribution is taken from the tax first, and the relief can use only the
        // rest. With box 39 = 1000 and box 40 = 700, a relief of 400 is cut to 300.
        const Currency cap = r.K(39) - r.K(40);
        podpoleZLimitem(r, 242, cap,
                        QStringLiteral("W poz.") + r.Nr(42) +
                            QStringLiteral(" skorygowano kwotę ulgi, o której mowa w art.27g ustawy do wysokości ") +
                            QStringLiteral("podatku z poz.") + r.Nr(39) +
                            QStringLiteral(" pomniejszonego o kwotę składek na ubezpieczenie zdrowotne."));
        if (r.K(42) > Currency() && Przekracza(r.K(42), cap))
            r.Blad1(QStringLiteral("Kwota ulgi z poz.") + r.Nr(42) +
                    QStringLiteral(" jest większa od kwoty podatku z poz.") + r.Nr(39) +
                    QStringLiteral(" pomniejszonego o kwotę składek na ubezpieczenie zdrowotne. Należy zmniejszyć ulgę "
                                   "do kwoty ") +
                    r.Kw(cap) + QStringLiteral(" zł!"));
        break;
    }
    case 242:
        // Any value of box 342 other than 2, including an empty one, means automatic calculation.
        // It needs the PIT/ZG annexes; without them box 242 keeps its content. The amount is not
        // capped here, as box 42 does that.
        if (r.T(342) != QStringLiteral("2")) {
            if (pf.jestpzg)
                pf.SetKwota(242, UlgaAbolicyjna(r));
            else
                r.Blad0(QStringLiteral("Wybrano automatyczne obliczanie ulgi, o której mowa w art.27g ustawy, "
                                       "podatnika lecz nie dołączono załącznika(-ów) PIT/ZG - program nie obliczy ulgi "
                                       "z automatu."));
        }
        break;
    case 43: pf.SetWynikKwota(max0(r.K(39) - pf.Suma({40, 42}))); break;
    case 44: pf.SetWynikKwota(r.K(43)); break;
    case 45: pf.SetWynikKwotaNZ(pf.Suma({17, 22})); break;
    case 46: pf.SetWynikKwota(max0(r.K(44) - r.K(45))); break;
    case 47: pf.SetWynikKwota(max0(r.K(45) - r.K(44))); break;
    case 49: pf.SetWynikKwotaNZ(pf.Suma({249, 349})); break;
    case 50: pf.SetWynikKwotaNZ(pf.Suma({250, 350})); break;
    case 51: podatek51(r); break;
    case 52: pf.SetWynikKwotaNZ(pf.Suma({252, 352})); break;
    case 53:
    case 54: roznica(r); break;
    // Boxes 55 and 56 subtract the same two sums in opposite order. With 44 = 1000, 49 = 100, 48 =
    // 900 and 54 = 50 box 55 gets 150 and box 56 gets 0; equal sums leave zero in both.
    case 55: pf.SetWynikKwota(max0(pf.Suma({44, 49, 53}) - pf.Suma({48, 54}))); break;
    case 56: pf.SetWynikKwota(max0(pf.Suma({48, 54}) - pf.Suma({44, 49, 53}))); break;
    case 313:
        zDzialalnosci(r, 32, 52, QStringLiteral("przychodu"), QStringLiteral("Kwotę należy podać w załączniku PIT-Z."),
                      QStringLiteral("Kwotę przychodu z działalności gospodarczej należy wpisać w załączniku PIT/B. "
                                     "Proszę dołączyć i wypełnić załącznik PIT/B."));
        break;
    case 414:
        zDzialalnosci(r, 33, 53, QStringLiteral("kosztów"),
                      QStringLiteral("Kwotę należy w wpisać załączniku PIT-Z."),
                      QStringLiteral("Kwotę kosztów z działalności gospodarczej należy wpisać w załączniku PIT/B. "
                                     "Proszę dołączyć i wypełnić załącznik PIT/B."));
        break;
    case 315: zPITZG(r, 129, QStringLiteral("przychodu")); break;
    case 514: zPITZG(r, 229, QStringLiteral("kosztów")); break;
    case 338:
        zPITZG(r, 30, QStringLiteral("podatku"));
        // Runs after the tax has been brought in from PIT/ZG, so it also catches foreign tax that
        // arrives without foreign revenue. It reports the gap and changes neither box.
        if (r.K(338) > kAmountTolerance && Zerowa(r.K(315)))
            r.Blad1(QStringLiteral("W poz.") + r.Nr(315) + QStringLiteral(" nie wpisano kwoty przychodu uzyskanego za granicą ") +
                    QStringLiteral("pomimo podania kwoty podatku."));
        break;
    case 105: pf.Koniec(); break;
    default: break;
    }
    // These checks follow the switch instead of being cases of it, because box 0 and the listed
    // boxes share one routine. It receives the box being calculated and the changed box r.zm, and
    // finds its boxes through the table, so renumbering the form means changing both the table and
    // this condition.
    if (n == 0 || (n >= 94 && n <= 97) || n == 409 || n == 694) {
        static const TOPPBoxes pola{/*NameBox*/ 694, /*KRSBox*/ 94, /*AmountBox*/ 95, /*TaxBox*/ 44,
                                    /*LimitBox*/ 409, /*ConsentBox*/ 97, /*PurposeBox*/ 96};
        TCalcOPPAdapter opp(pf);
        CheckOPPFields(opp, n, r.zm, pola);
    }
    // The address text has its own trigger boxes and, unlike the check above, does not run for box
    // 0.
    if (n == 98 || (n >= 404 && n <= 407)) {
        TCalcOPPAdapter opp(pf);
        OPPAddressText(opp, n, 98, 404);
    }
}

} // namespace orv::pit36l

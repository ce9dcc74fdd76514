// PIT-36 messages on boxes carried from annexes: the box will be filled
// once the annex is, or a stored amount differs from the annexes.
#include "returns/pit36/pit36_20rules.h"

#include "formmodel/rules/aliases.h"

namespace orv::pit36 {

namespace {

// Builds the user messages for boxes whose amounts are carried over from annexes, and counts the
// PIT/B annexes one of them depends on. Each message function takes the box number and the carried
// amount, reads what the box holds now through the TRek record, and reports through Blad1. A
// missing carried amount against a positive box asks the user to fill in the annex; the PIT/B and
// PIT/ZG variants can also report a stored amount that differs. The annex count runs over numbers
// 1 to 5 of both columns without stopping at a gap, so PITB_Z1, PITB_Z3 and PITB_M_Z1 give 3.
int ilePITB(TRek& r) {
    int ile = 0;
    for (const char* wzor : {"PITB_Z%n", "PITB_M_Z%n"})
        for (int n = 1; n <= 5; ++n) {
            const QString a = InsertAliasNumber(QLatin1String(wzor), n);
            if (r.pf.CzyJestAlias(a) && r.pf.TakEx(a, 0, TBits()))
                ++ile;
        }
    return ile;
}

} // namespace

void KomunikatPITB(TRek& r, int n, const QString& rodzaj, const QString& sufiks, Currency a) {
    const Currency biezaca = r.K(n);
    // The missing-annex case is tested first, since a zero carried amount against a positive box
    // would also satisfy the difference test below. With a = 480 and 500 in the box, the second
    // message appears once ilePITB reaches GetNumer(314); below that count nothing is reported, as
    // further annexes may still change the sum.
    if (a.isZero() && Dodatnia(biezaca))
        r.Blad1(QStringLiteral("Do poz.") + r.Nr(n) + QStringLiteral(" zostanie przeniesiona kwota ") + rodzaj +
                QStringLiteral(" z załącznika(-ów) PIT/B") + sufiks + QStringLiteral(". Proszę wypełnić załącznik(-i) PIT/B") +
                sufiks + u'.');
    else if (!Zerowa(biezaca - a) && ilePITB(r) >= r.pf.GetNumer(314))
        r.Blad1(QStringLiteral("Kwota w poz.") + r.Nr(n) + QStringLiteral(" jest niezgodna z obliczoną kwotą ") + rodzaj +
                QStringLiteral(" na podstawie danych z załącznika(-ów) PIT/B") + sufiks + u'.');
    // Set after both branches, so it holds even when no message was given; the PIT/M, PIT/Z, PIT/O
    // and PIT/D functions set it only along with their message.
    r.pf.SetNieDajBleduNiezgodnosci(true);
}

void KomunikatPITZG(TRek& r, int n, const QString& rodzaj, const QString& sufiks, Currency a) {
    const Currency biezaca = r.K(n);
    if (a.isZero() && Dodatnia(biezaca))
        r.Blad1(QStringLiteral("Do poz.") + r.Nr(n) + QStringLiteral(" zostanie przeniesiona kwota ") + rodzaj +
                QStringLiteral(" z załącznika(-ów) PIT/ZG") + sufiks +
                QStringLiteral(". Proszę wypełnić załącznik(-i) PIT/ZG") + sufiks + u'.');
    else if (!Zerowa(biezaca - a) && r.pf.pzg.ilepzg + r.pf.pzgm.ilepzg >= r.pf.GetNumer(319))
        r.Blad1(QStringLiteral("Kwota w poz.") + r.Nr(n) + QStringLiteral(" jest niezgodna z obliczoną kwotą ") + rodzaj +
                QStringLiteral(" na podstawie danych z załącznika(-ów) PIT/ZG") + sufiks + u'.');
    r.pf.SetNieDajBleduNiezgodnosci(true);
}

void KomunikatPITM(TRek& r, int n, const QString& sufiks, Currency a) {
    // Any amount below the tolerance, negative ones included, counts as not carried. A larger
    // amount that differs from the box is not reported here.
    if (a < kAmountTolerance && Dodatnia(r.K(n))) {
        // sufiks follows the word "kwota" directly, so it must bring its own leading space.
        r.Blad1(QStringLiteral("Do poz.") + r.Nr(n) + QStringLiteral(" zostanie przeniesiona kwota") + sufiks +
                QStringLiteral(" z załącznika PIT/M") + QStringLiteral(". Proszę wypełnić załącznik PIT/M."));
        r.pf.SetNieDajBleduNiezgodnosci(true);
    }
}

void KomunikatPITZ(TRek& r, int n, const QString& rodzaj, const QString& sufiks, Currency a) {
    if (a < kAmountTolerance && Dodatnia(r.K(n))) {
        r.Blad1(QStringLiteral("Do poz.") + r.Nr(n) + QStringLiteral(" zostanie przeniesiona kwota ") + rodzaj +
                QStringLiteral(" z załącznika PIT/Z") + sufiks + QStringLiteral(". Proszę wypełnić załącznik PIT/Z") +
                sufiks + u'.');
        r.pf.SetNieDajBleduNiezgodnosci(true);
    }
}

void KomunikatPITO(TRek& r, int n, const QString& limit, Currency a) {
    if (a < kAmountTolerance && Dodatnia(r.K(n))) {
        r.Blad1(QStringLiteral("Do poz.") + r.Nr(n) + QStringLiteral(" zostanie przeniesiona kwota odliczeń z "
                                                                     "załącznika PIT/O w ") +
                QStringLiteral("wysokości nieprzekraczającej ") + limit +
                QStringLiteral(". Proszę wypełnić załącznik PIT/O."));
        r.pf.SetNieDajBleduNiezgodnosci(true);
    }
}

void KomunikatPITD(TRek& r, int n, const QString& rodzaj, const QString& limit, Currency a) {
    if (a < kAmountTolerance && Dodatnia(r.K(n))) {
        // An empty limit drops the whole phrase about the ceiling, which would otherwise end
        // without an amount.
        if (limit.isEmpty())
            r.Blad1(QStringLiteral("Do poz.") + r.Nr(n) + QStringLiteral(" zostanie przeniesiona kwota ") + rodzaj +
                    QStringLiteral(" z załącznika PIT/D. ") + QStringLiteral("Proszę wypełnić załącznik PIT/D."));
        else
            r.Blad1(QStringLiteral("Do poz.") + r.Nr(n) + QStringLiteral(" zostanie przeniesiona kwota ") + rodzaj +
                    QStringLiteral(" z załącznika PIT/D w ") + QStringLiteral("wysokości nieprzekraczającej ") + limit +
                    QStringLiteral(". Proszę wypełnić załącznik PIT/D."));
        r.pf.SetNieDajBleduNiezgodnosci(true);
    }
}

} // namespace orv::pit36

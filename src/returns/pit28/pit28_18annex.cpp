// PIT-28 boxes carried over from the attachments (PIT-28/A, PIT-28/B,
// PIT/O, PIT/D) and the attachment counts of part O.
#include "returns/pit28/pit28_18rules.h"

#include "formmodel/rules/aliases.h"

namespace orv::pit28 {

namespace {

const QString kNaZalaczniku = QStringLiteral("Kwotę przychodu wpisuje się na załączniku ");

Currency sumaAneksow(TRek& r, const QString& wzor, int ile, int pole) {
    Currency suma;
    for (int i = 1; i <= ile; ++i)
        suma += r.pf.GetKwotaEx(InsertAliasNumber(wzor, i), pole);
    return suma;
}

void bezZalacznika(TRek& r, const QString& komunikat) {
    if (Dodatnia(r.K(r.nr)))
        r.Blad1(komunikat);
}

void zPITO(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const int n = r.nr;
    if (pf.jestpo) {
        Currency v = pf.GetKwotaEx(pf.pito, n == 65 ? 34 : 48);
        const Currency limit = n == 65 ? (r.K(42) + r.K(49)) - (r.K(62) + r.K(63)) : r.K(98) - r.K(99);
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
            if (v.isZero())
                v = pf.GetKwotaEx(pf.pitD, calosc);
        }
        if (n == 67 && v - r.K(66) > Currency::fromRaw(0)) {
            v = r.K(66);
            r.Info0(QStringLiteral("Skorygowano kwotę w poz.") + r.Nr(67) + QStringLiteral(" do wysokości kwoty z poz.") +
                    r.Nr(66) + u'.');
        }
        pf.SetWynikKwota(v);
    } else if (pf.jestAliaspd) {
        pf.SetWynikKwotaNZ(Currency());
    } else if (Dodatnia(r.K(n)) && !r.Tak(135, {1, 2})) {
        r.Blad1(QStringLiteral("Kwotę ") + rodzaj +
                QStringLiteral(" wpisuje się na załączniku PIT/D.Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego "
                               "podatnik lub małżonek w osobnym zeznaniu.W takim przypadku należy zaznaczyć kwadrat "
                               "w poz.") +
                r.Nr(135) + u'.');
    }
}

} // namespace

void PrzeniesZZalacznikow(TRek& r) {
    TPolaFormulPIT28_18& pf = r.pf;
    const int n = r.nr;
    const QString dolaczA = kNaZalaczniku + QStringLiteral("PIT-28/A. Proszę dołączyć i wypełnić PIT-28/A.");
    if ((n >= 220 && n <= 225) || (n >= 320 && n <= 325) || n == 234) {
        if (pf.jestp28a)
            pf.SetWynikKwotaNZ(sumaAneksow(r, pf.pit28A, pf.ilep28a, n == 234 ? 14 : n - 12));
        else
            bezZalacznika(r, dolaczA);
        return;
    }
    if ((n >= 227 && n <= 232) || (n >= 327 && n <= 332)) {
        if (pf.jestp28b)
            pf.SetWynikKwotaNZ(sumaAneksow(r, pf.pit28B, pf.ilep28b, n + 38));
        else
            bezZalacznika(r, kNaZalaczniku + QStringLiteral("PIT-28/B. Proszę dołączyć i wypełnić PIT-28/B."));
        return;
    }
    if (n >= 243 && n <= 248) {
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
    case 67: zPITD(r, 11, 13, 14, QStringLiteral("ulgi")); break;
    case 69: zPITD(r, 21, 23, 24, QStringLiteral("odliczeń mieszkaniowych od przychodu")); break;
    case 102: zPITD(r, 30, 32, 33, QStringLiteral("odliczeń mieszkaniowych od ryczałtu")); break;
    case 130:
        if (pf.jestpo)
            pf.SetWynikNumer(pf.ilePITO);
        else if (pf.jestAliaspo)
            pf.SetWynikNumer(0);
        break;
    case 131:
    case 132: {
        const bool alias = n == 131 ? pf.jestAliaspd : pf.jestAliasp2k;
        const bool jest = n == 131 ? pf.jestpd : pf.jestp2k;
        if (!alias)
            break;
        if (jest)
            pf.SetWynikNumer(pf.ToJestPIT28 && !r.Tak(135, {1, 2}) && !r.Tak(136, {2, 3}) ? 1 : 0);
        else {
            pf.SetWynikNumer(0);
            if (n == 131) {
                pf.SetTekst(135, QString());
                pf.SetTekst(136, QString());
            }
        }
        break;
    }
    case 133:
        if (pf.jestp28a)
            pf.SetWynikNumer(pf.ilep28a_real);
        else if (pf.jestAliasp28a)
            pf.SetWynikNumer(0);
        break;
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

// The calculation routine of PIT-38: identification, income from capital,
// the tax at the rate of box 30 with the foreign credit, the flat-rate
// taxes, the amount to pay, and the checks of each box.
#include "returns/pit38/pit38_10.h"

#include "formmodel/engine/calcopp.h"
#include "foundation/money/rounding.h"

#include <memory>

namespace orv {

namespace {

// Context of one call, handed to each group of rules below: the form object, the box being
// calculated and the box that was changed. It holds pf by reference, so it must not outlive the
// call. The short accessors keep the rules readable.
struct TRek {
    TPolaFormulPIT38_10& pf;
    uint16_t nr;
    // Needed only by the OPP checks, which receive it through CheckOPPFields.
    uint16_t zm;

    Currency K(int n) { return pf.GetKwota(n); }
    QString T(int n) { return pf.GetTekst(n); }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    bool Pusty(int n) { return pf.GetPuste(uint16_t(n)); }
    bool Pelne() const { return pf.SprawdzanieBledow(); }
    void Blad0(const QString& s) { pf.Blad0(s); }
    void Blad1(const QString& s) { pf.Blad1(s); }
    void Info0(const QString& s) { pf.Info0(s); }
    void NaPole(int n) { pf.SetNumerPolaOstBledu(n); }
};

// Rounds to whole zlotys, halves away from zero; used for the tax base in box 29.
Currency caly(Currency c) { return RoundHalfAwayCurr(0, c); }

// Calculates at most one box per call. Sums and differences read other boxes as they stand, so the
// order in kolejnoscObliczen decides whether they are up to date.
void dochodyIPodatek(TRek& r) {
    TPolaFormulPIT38_10& pf = r.pf;
    switch (r.nr) {
    case 22: pf.SetWynikKwotaNZ(r.K(322) + r.K(323)); break;
    case 23: pf.SetWynikKwotaNZ(r.K(423) + r.K(424)); break;
    case 24: pf.SetWynikKwota(r.K(20) + r.K(22)); break;
    case 25: pf.SetWynikKwota(r.K(21) + r.K(23)); break;
    // Income and loss are one difference taken both ways: 1000 in box 24 against 1300 in box 25
    // gives 0 here and 300 in box 27.
    case 26: pf.SetWynikKwotaNZ(NieUjemna(r.K(24) - r.K(25))); break;
    case 27: pf.SetWynikKwotaNZ(NieUjemna(r.K(25) - r.K(24))); break;
    case 28:
        // An excessive earlier loss is only reported and stays in the box; box 29 then stops at
        // zero instead of going negative.
        if (Przekracza(r.K(28), r.K(26)))
            r.Blad1(QStringLiteral("Kwota straty z lat ubiegłych z poz.") + r.Nr(28) +
                    QStringLiteral(" przekracza dochód z poz.") + r.Nr(26) + u'.');
        break;
    case 29: pf.SetWynikKwota(caly(NieUjemna(r.K(26) - r.K(28)))); break;
    case 30:
        // The rate of art. 30b is 19%, as the form prints it: an empty box
        // takes it rather than leave the tax at 0 in silence.
        if (r.pf.GetPuste(30))
            pf.SetTekst(30, QStringLiteral("19"));
        // The rate is a floating-point number, so anything under 0.001 counts as missing. With a
        // zero base the rate does not matter and nothing is reported.
        if (r.Pelne() && pf.GetProcent(30) < 0.001L && !Zerowa(r.K(29)))
            r.Blad0(QStringLiteral("Nie podano stawki podatku w poz.") + r.Nr(30) + u'.');
        break;
    case 31:
        pf.SetWynikKwota(RoundHalfToCurr(-2, r.K(29).toLongDouble() * pf.GetProcent(30) / 100.0L));
        break;
    case 32: {
        // The credit is limited to the part of the tax that falls on foreign income. With income
        // 10 000, tax 1900 and foreign income 2000 the limit is 1900 * 2000 / 10 000 = 380: 500
        // paid abroad gives 380, while 300 paid gives 300. Without income the limit is zero, which
        // also avoids dividing by zero.
        const Currency f = NieUjemna(r.K(323) - r.K(424));
        const Currency t = Dodatnia(r.K(26))
                               ? RoundHalfToCurr(-2, r.K(31).toLongDouble() * f.toLongDouble() / r.K(26).toLongDouble())
                               : Currency();
        if (Przekracza(r.K(332), t))
            pf.SetWynikKwota(t);
        else
            pf.SetWynikKwotaNZ(r.K(332));
        break;
    }
    case 34: pf.SetWynikKwota(NieUjemna(r.K(31) - (r.K(32) + r.K(33)))); break;
    case 35: pf.SetWynikKwota(NieUjemna((r.K(32) + r.K(33)) - r.K(31))); break;
    case 36: pf.SetWynikKwotaNZ(r.K(236) + r.K(336)); break;
    case 37: pf.SetWynikKwotaNZ(r.K(237) + r.K(337)); break;
    case 38: ZaplaconyArt30a9(pf, BoxyZryczaltowanePIT38()); break;
    case 39: pf.SetWynikKwotaNZ(r.K(239) + r.K(339)); break;
    case 40: RoznicaZPrzypisem(pf, BoxyZryczaltowanePIT38(), true); break;
    case 41:
        RoznicaZPrzypisem(pf, BoxyZryczaltowanePIT38(), false);
        // Boxes 40 and 41 are opposite outcomes of one settlement, so both cannot be positive. The
        // check sits here because box 41 is calculated after box 40.
        if (r.Pelne() && Dodatnia(r.K(41)) && Dodatnia(r.K(40)))
            r.Blad0(QStringLiteral("Wpisano jednocześnie w poz.") + QStringLiteral("40") + QStringLiteral(" oraz poz.") +
                    QStringLiteral("41") + QStringLiteral(" kwoty większe od 0."));
        break;
    // Boxes 42 and 43 compare the same two sums in opposite directions. With 500 in box 34, 100 in
    // box 36 and 200 in box 41, 400 is due and box 43 is 0.
    case 42: pf.SetWynikKwota(NieUjemna((r.K(34) + r.K(36) + r.K(40)) - (r.K(35) + r.K(41)))); break;
    case 43: pf.SetWynikKwota(NieUjemna((r.K(35) + r.K(41)) - (r.K(34) + r.K(36) + r.K(40)))); break;
    case 323: PrzeniesZPZG(pf, 323, 131, QStringLiteral("przychodu"), 62); break;
    case 424: PrzeniesZPZG(pf, 424, 231, QStringLiteral("kosztów"), 62); break;
    case 332:
        pf.SetNiePokazujBleduPola(true);
        PrzeniesZPZG(pf, 332, 32, QStringLiteral("podatku"), 62);
        // Without a connected annex, foreign tax needs foreign revenue typed as well; the error
        // leads to the empty box 323, not to this one.
        if (!pf.jestpzg && Dodatnia(r.K(332)) && r.Pusty(323)) {
            r.Blad1(QStringLiteral("W poz.") + r.Nr(323) + QStringLiteral(" nie wpisano kwoty przychodu uzyskanego za "
                                                                         "granicą."));
            r.NaPole(323);
        }
        break;
    default: break;
    }
}

void zalaczniki(TRek& r) {
    TPolaFormulPIT38_10& pf = r.pf;
    if (r.nr == 62) {
        if (pf.jestpzg) {
            // A connected annex replaces the number with the real count, but a number above 10 is
            // left as it stands.
            if (r.pf.GetNumer(62) <= 10)
                pf.SetWynikNumer(pf.ilepzg_real);
        } else if (pf.jestAliaspzg) {
            pf.SetWynikNumer(0);
        } else {
            const int ile = pf.GetNumer(62);
            // Without an annex the typed count is checked both ways: foreign amounts need a count,
            // and a count needs the foreign tax in box 332.
            if (!(r.K(323) + r.K(32)).isZero() && ile == 0)
                r.Blad0(QStringLiteral("W poz.") + r.Nr(62) + QStringLiteral(" nie wpisano ilości załączników PIT/ZG."));
            if (r.Pelne() && ile > 0 && r.Pusty(332))
                r.Blad0(QStringLiteral("W poz.") + r.Nr(62) + QStringLiteral(" wpisano ") + QString::number(ile) +
                        QStringLiteral(" chociaż w poz.") + r.Nr(332) +
                        QStringLiteral(" nie podano kwoty podatku zapłaconego za granicą."));
        }
    }
    if (r.nr == 63 && !r.T(63).isEmpty())
        r.Blad1(QStringLiteral("W poz.") + r.Nr(63) + QStringLiteral(" podatnik powinien złożyć własnoręczny podpis."));
}

void sekcjaOPP(TRek& r) {
    // These numbers must agree with polaOPP in pit38_10info.cpp, which formatting and the
    // information routine use.
    static const TOPPBoxes pola{/*NameBox*/ 757, /*KRSBox*/ 57, /*AmountBox*/ 58, /*TaxBox*/ 34,
                                /*LimitBox*/ 358, /*ConsentBox*/ 60, /*PurposeBox*/ 59};
    const int n = r.nr;
    if (n == 0 || (n >= 57 && n <= 60) || n == 358 || n == 757) {
        TCalcOPPAdapter opp(r.pf);
        CheckOPPFields(opp, n, r.zm, pola);
    }
    if (n == 61 || (n >= 404 && n <= 407)) {
        TCalcOPPAdapter opp(r.pf);
        OPPAddressText(opp, n, 61, 404);
    }
}

} // namespace

// One set of boxes serves the rules of boxes 38, 40 and 41 and the footnote written in box 61, so
// they cannot drift apart. The object is static, so the returned reference stays valid.
const TBoxyZryczaltowane& BoxyZryczaltowanePIT38() {
    static const TBoxyZryczaltowane b{237, 238, 239, 337, 338, 339, 37, 38, 39, 40, 41, 141, 142, "4"};
    return b;
}

void ObliczeniaPIT38_10(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaFormulPIT38_10*>(PolaFormul);
    // A form object of another class is ignored without a message.
    if (!pf)
        return;
    auto rek = std::make_unique<TRek>(TRek{*pf, NrPola, NrPolaZmienianego});
    TRek& r = *rek;
    IdentyfikacjaZeznania(*pf, NrPola, pf->ToJestP38, QStringLiteral("W poz.") + pf->NrPolaTx(10) +
                                                      QStringLiteral(" nie wpisano nazwy kraju."));
    dochodyIPodatek(r);
    zalaczniki(r);
    sekcjaOPP(r);
}

} // namespace orv

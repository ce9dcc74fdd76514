// The calculation routine of PIT-38: identification, income from capital,
// the tax at the rate of box 30 with the foreign credit, the flat-rate
// taxes, the amount to pay, and the checks of each box.
#include "returns/pit38/pit38_10.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "foundation/dates/daynumber.h"
#include "foundation/money/rounding.h"

#include <QDate>

#include <memory>

namespace orv {

namespace {

struct TRek {
    TPolaFormulPIT38_10& pf;
    uint16_t nr;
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

bool polska(TRek& r) { return r.T(10).trimmed().toUpper() == QStringLiteral("POLSKA"); }

Currency caly(Currency c) { return RoundHalfAwayCurr(0, c); }

// The sum of one box over the connected PIT/ZG annexes, in złoty.
Currency SumaPZG38(TRek& r, int pole) {
    Currency s;
    for (const QString& alias : std::as_const(r.pf.pzgPolaczone))
        s += r.pf.GetKwotaEx(alias, pole);
    return s;
}

void KomunikatPZG38(TRek& r, int pole, const QString& slowo, Currency zPZG) {
    if (Zerowa(zPZG) && !Zerowa(r.K(pole))) {
        r.Blad1(QStringLiteral("Do poz.") + r.Nr(pole) + QStringLiteral(" zostanie przeniesiona kwota ") + slowo +
                QStringLiteral(" z załącznika(-ów) PIT/ZG. ") + QStringLiteral("Proszę wpisać kwotę ") + slowo +
                QStringLiteral(" w załączniku(-ach) PIT/ZG."));
        r.pf.SetNieDajBleduNiezgodnosci(true);
    }
}

// More than ten annexes: the connected ones cannot hold all of them, so
// the typed box 62 stands (the aliases reach ten).
bool ponadDziesiec(TRek& r) { return r.pf.GetNumer(62) > 10; }

// Boxes 323, 424 and 332 carried from the PIT/ZG annexes.
void zPZG(TRek& r, int pole, int polePZG, const QString& slowo) {
    TPolaFormulPIT38_10& pf = r.pf;
    if (pole == 332 || pf.jestpzg)
        pf.SetNiePokazujBleduPola(true);
    if (pf.jestpzg) {
        const Currency suma = SumaPZG38(r, polePZG);
        if (ponadDziesiec(r) && Przekracza(r.K(pole), suma)) {
            // The typed amount covers annexes beyond the tenth: it is kept,
            // and the user is told rather than it being replaced.
            pf.SetNieDajBleduNiezgodnosci(true);
            r.Info0(QStringLiteral("W poz.") + r.Nr(62) + QStringLiteral(" wpisano więcej niż 10 załączników PIT/ZG. "
                                                                         "Kwota w poz.") +
                    r.Nr(pole) + QStringLiteral(" nie została zastąpiona sumą kwot z dołączonych załączników PIT/ZG (") +
                    pf.KwotaNaTekst(suma) + QStringLiteral(" zł); proszę sprawdzić, czy obejmuje wszystkie załączniki."));
            return;
        }
        KomunikatPZG38(r, pole, slowo, suma);
        pf.SetWynikKwotaNZ(suma);
    } else if (pf.jestAliaspzg) {
        pf.SetWynikKwotaNZ(Currency());
    }
}

void rokPodatkowy(TRek& r) {
    TPolaFormulPIT38_10& pf = r.pf;
    const double styczen = dayNumberFromDate(QDate(2014, 1, 1));
    const double biezacy = pf.GetDataCzas(4);
    if (pf.jestpzg) {
        const double zPZG = pf.GetDataCzasEx(pf.pzgPolaczone.first(), 2);
        const double docelowy = zPZG == 0 ? styczen : zPZG;
        if (docelowy != biezacy)
            pf.SetWynikData(docelowy);
    } else if (biezacy == 0) {
        pf.SetWynikData(styczen);
    }
    const int rok = pf.Data_Rok(4);
    if (rok != 0 && rok != 2014)
        r.Blad1(QStringLiteral("W poz.") + r.Nr(4) + QStringLiteral(" wpisano nieprawidłowy rok. Formularz służy do "
                                                                   "rozliczenia ") +
                QStringLiteral("2014") + QStringLiteral(" roku."));
    else if (rok == 0)
        r.Blad0(QStringLiteral("Brak roku w poz.") + r.Nr(4) + u'.');
}

void identyfikacja(TRek& r) {
    TPolaFormulPIT38_10& pf = r.pf;
    const int n = r.nr;
    switch (n) {
    case 1:
        CheckTaxIdFieldWithMarks(&pf, 1, 9, pf.ToJestP38 ? QStringLiteral("podatnika") : QStringLiteral("małżonka"),
                                 true, 101, 102);
        return;
    case 4: rokPodatkowy(r); return;
    case 6:
        if (r.Pelne() && !pf.Tak(6, {1, 2}))
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(6) + u'.');
        return;
    case 9:
        if (r.Pusty(9)) {
            const QString data = PESELBirthDateText(r.T(1).trimmed(), QStringLiteral("dd-mm-yyyy"));
            if (!data.isEmpty())
                pf.SetTekst(9, data);
        }
        break;
    case 10:
        if (r.Pelne() && r.Pusty(10))
            r.Blad0(QStringLiteral("W poz.") + r.Nr(10) + QStringLiteral(" nie wpisano nazwy kraju."));
        return;
    case 11:
    case 12:
    case 13:
        if (r.Pelne() && r.Pusty(n) && polska(r))
            r.Blad0(QStringLiteral("Nie wypełniono poz.") + r.Nr(n) + u'.');
        return;
    case 18:
        if (!r.Pusty(18) && polska(r) && !IsValidPostCode(r.T(18)))
            r.Blad0(QStringLiteral("Niepoprawny kod pocztowy w poz.") + r.Nr(18) + u'.');
        break;
    default: break;
    }
    if ((n == 5 || n == 7 || n == 8 || n == 9 || n == 15 || n == 17 || n == 18) && r.Pelne() && r.Pusty(n))
        r.Blad0(QStringLiteral("Nie wypełniono poz.") + r.Nr(n) + u'.');
}

// Box 38: each foreign credit at most its tax.
void podatekZaplaconyArt30a9(TRek& r) {
    TPolaFormulPIT38_10& pf = r.pf;
    if (r.Pusty(238) && r.Pusty(338)) {
        pf.SetWynikKwotaNZ(Currency());
        return;
    }
    Currency suma;
    for (int pole : {238, 338}) {
        const int podatek = pole - 1;
        Currency k = r.K(pole);
        if (Przekracza(k, r.K(podatek))) {
            k = r.K(podatek);
            r.Info0(QStringLiteral("Przy obliczaniu wartości w poz.") + r.Nr(38) + QStringLiteral(" skorygowano kwotę z poz.") +
                    r.Nr(pole) + QStringLiteral(" do wysokości kwoty z poz.") + r.Nr(podatek) + u'.');
            r.NaPole(pole);
        }
        suma += k;
    }
    pf.SetWynikKwota(suma);
}

// Boxes 40 and 41 with the rule of przypis 4).
void roznicaZryczaltowanego(TRek& r, bool doZaplaty) {
    TPolaFormulPIT38_10& pf = r.pf;
    const int pole = doZaplaty ? 40 : 41;
    TZryczaltowany z{r.K(337), r.K(338), r.K(339), r.K(237), r.K(238), r.K(239),
                     !r.Pusty(337) || !r.Pusty(338) || !r.Pusty(339), !r.Pusty(237) || !r.Pusty(238) || !r.Pusty(239)};
    const Currency wynik = RoznicaZryczaltowanegoPIT38(z, doZaplaty);
    pf.SetWynikKwota(wynik);
    const Currency prosta =
        NieUjemna(caly(doZaplaty ? r.K(37) - (r.K(38) + r.K(39)) : (r.K(38) + r.K(39)) - r.K(37)));
    bool& flaga = doZaplaty ? pf.jest_RoznicaPomZryczPodAPodZaplZaGranica : pf.jest_RoznicaPomPodZaplZaGranicaAZryczPod;
    const Currency pole40 = r.K(pole);
    if (!Przekracza(pole40, wynik) && (Przekracza(pole40, prosta) || Przekracza(prosta, pole40))) {
        r.Info0(QStringLiteral("Kwota w poz.") + r.Nr(pole) +
                QStringLiteral(" została obliczona z uwzględnieniem przypisu 4) - szczegóły w tekście pomocy "
                               "dołączonym do pola."));
        flaga = true;
        return;
    }
    flaga = false;
    if (TFormulField* nota = pf.GetDajPole(doZaplaty ? 141 : 142)) {
        pf.SetTekst(doZaplaty ? 141 : 142, QString());
        nota->SetNoEdit(true);
        nota->NoCalc = false;
        nota->NoSave = true;
        nota->ResetError();
        nota->SetErrorText(QString());
    }
}

void dochodyIPodatek(TRek& r) {
    TPolaFormulPIT38_10& pf = r.pf;
    switch (r.nr) {
    case 22: pf.SetWynikKwotaNZ(r.K(322) + r.K(323)); break;
    case 23: pf.SetWynikKwotaNZ(r.K(423) + r.K(424)); break;
    case 24: pf.SetWynikKwota(r.K(20) + r.K(22)); break;
    case 25: pf.SetWynikKwota(r.K(21) + r.K(23)); break;
    case 26: pf.SetWynikKwotaNZ(NieUjemna(r.K(24) - r.K(25))); break;
    case 27: pf.SetWynikKwotaNZ(NieUjemna(r.K(25) - r.K(24))); break;
    case 28:
        if (Przekracza(r.K(28), r.K(26)))
            r.Blad1(QStringLiteral("Kwota straty z lat ubiegłych z poz.") + r.Nr(28) +
                    QStringLiteral(" przekracza dochód z poz.") + r.Nr(26) + u'.');
        break;
    case 29: pf.SetWynikKwota(caly(NieUjemna(r.K(26) - r.K(28)))); break;
    case 30:
        if (r.Pelne() && pf.GetProcent(30) < 0.001L && !Zerowa(r.K(29)))
            r.Blad0(QStringLiteral("Nie podano stawki podatku w poz.") + r.Nr(30) + u'.');
        break;
    case 31:
        pf.SetWynikKwota(RoundHalfToCurr(-2, r.K(29).toLongDouble() * pf.GetProcent(30) / 100.0L));
        break;
    case 32: {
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
    case 38: podatekZaplaconyArt30a9(r); break;
    case 39: pf.SetWynikKwotaNZ(r.K(239) + r.K(339)); break;
    case 40: roznicaZryczaltowanego(r, true); break;
    case 41:
        roznicaZryczaltowanego(r, false);
        if (r.Pelne() && Dodatnia(r.K(41)) && Dodatnia(r.K(40)))
            r.Blad0(QStringLiteral("Wpisano jednocześnie w poz.") + QStringLiteral("40") + QStringLiteral(" oraz poz.") +
                    QStringLiteral("41") + QStringLiteral(" kwoty większe od 0."));
        break;
    case 42: pf.SetWynikKwota(NieUjemna((r.K(34) + r.K(36) + r.K(40)) - (r.K(35) + r.K(41)))); break;
    case 43: pf.SetWynikKwota(NieUjemna((r.K(35) + r.K(41)) - (r.K(34) + r.K(36) + r.K(40)))); break;
    case 323: zPZG(r, 323, 131, QStringLiteral("przychodu")); break;
    case 424: zPZG(r, 424, 231, QStringLiteral("kosztów")); break;
    case 332:
        zPZG(r, 332, 32, QStringLiteral("podatku"));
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
            if (!ponadDziesiec(r))
                pf.SetWynikNumer(pf.ilepzg_real);
        } else if (pf.jestAliaspzg) {
            pf.SetWynikNumer(0);
        } else {
            const int ile = pf.GetNumer(62);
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

Currency RoznicaZryczaltowanegoPIT38(const TZryczaltowany& z, bool forDue) {
    auto czesc = [forDue](bool wpisano, Currency podatek, Currency zaplacony9, Currency zaplacony10) {
        if (!wpisano)
            return Currency();
        if (zaplacony9 > podatek)
            return forDue ? -zaplacony10 : zaplacony10;
        return forDue ? podatek - (zaplacony9 + zaplacony10) : (zaplacony9 + zaplacony10) - podatek;
    };
    const Currency b = czesc(z.bTyped, z.b237, z.b238, z.b239);
    const Currency a = RoundHalfAwayCurr(0, czesc(z.aTyped, z.a337, z.a338, z.a339));
    return NieUjemna(a + b);
}

void ObliczeniaPIT38_10(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaFormulPIT38_10*>(PolaFormul);
    if (!pf)
        return;
    auto rek = std::make_unique<TRek>(TRek{*pf, NrPola, NrPolaZmienianego});
    TRek& r = *rek;
    identyfikacja(r);
    dochodyIPodatek(r);
    zalaczniki(r);
    sekcjaOPP(r);
}

} // namespace orv

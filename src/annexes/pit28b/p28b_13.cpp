// PIT-28/B: the partnerships' revenue from their sub-boxes, the person's
// part by share, the totals of both partnerships, and the annex's checks.
#include "annexes/pit28b/p28b_13.h"

#include "annexes/annexheader.h"
#include "annexes/pit28a/pit28annex.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"

namespace orv {

const char kPIT28BSymbol[] = "P28B_13";

namespace {

// Distance from a box of the first partnership to the same box of the second: the NIP in 8 becomes
// 37, the share in 9 becomes 38, the revenue in 10 becomes 39.
constexpr int kDrugaSpolka = 29;
const char* const kStawki[] = {"3,0%", "5,5%", "8,5%", "10%", "17%", "20%"};

void nieWypelniono(TPITFormulCalc& pf, int n) { pf.Blad0(QStringLiteral("Nie wypełniono poz.") + pf.NrPolaTx(n) + u'.'); }

const QVector<TPITFormulCalc::TRTabPodpol>& tabPodpol() {
    static const QVector<TPITFormulCalc::TRTabPodpol> tab = [] {
        QVector<TPITFormulCalc::TRTabPodpol> t;
        // Adds six rate boxes starting at b, with sub-boxes at +200 and +300. A start of 24 +
        // kDrugaSpolka covers boxes 53-58 with 253-258 and 353-358. kStawki is read in box order,
        // so its entries must not be rearranged.
        auto dodaj = [&t](int b, const char* czyje) {
            for (int i = 0; i < 6; ++i) {
                const int p = b + i;
                const QString nr = QString::number(p);
                const QString opis = QStringLiteral(". ") + QString::fromUtf8(czyje) +
                                     QStringLiteral(" opodatkowane stawką ") + QString::fromUtf8(kStawki[i]);
                t.append({uint16_t(p), uint16_t(p + 200), nr + u'a',
                          nr + u'a' + opis + QStringLiteral("˙NIEOBJĘTE ZWOLNIENIEM")});
                t.append({uint16_t(p), uint16_t(p + 300), nr + u'b',
                          nr + u'b' + opis + QStringLiteral("˙OBJĘTE ZWOLNIENIEM na podst. art.21 ust.6-13 ustawy")});
            }
        };
        dodaj(11, "Przychody spółki");
        dodaj(24, "Przychody podatnika ze spółki");
        dodaj(11 + kDrugaSpolka, "Przychody spółki");
        dodaj(24 + kDrugaSpolka, "Przychody podatnika ze spółki");
        dodaj(65, "Razem przychody podatnika ze spółek");
        return t;
    }();
    return tab;
}

// The person's part of a partnership amount; before 2006 the share was
// taken to two decimals.
Currency czesc(TPolaformulP28B_13& pf, int udzial, Currency kwota) {
    // An empty year (0) is not treated as one before 2006, so the share keeps its further
    // decimals. 33.3333% of 1000.00 gives 333.333, while in 2005 the share becomes 33.33% and the
    // result 333.30.
    Currency u = Currency::fromLongDouble(pf.GetProcent(udzial));
    const int rok = pf.Data_Rok(2);
    if (rok != 0 && rok < 2006)
        u = u.rounded(Round::HalfAwayFromZero, -2);
    return kwota * u / 100;
}

// Tells whether n holds the person's part and, if so, names the share box and the partnership box
// behind it. The source lies 13 below in both partnerships: 24 comes from 11, 224 from 211, and
// 253 from 240 with the share in 38. On false both outputs stay untouched.
bool osoby(int n, int& udzial, int& zrodlo) {
    // 23-35 and 224-229/324-329 from share 9; the same 29 later from share 38
    for (int d : {0, kDrugaSpolka}) {
        if ((n >= 23 + d && n <= 35 + d) || (n >= 224 + d && n <= 229 + d) || (n >= 324 + d && n <= 329 + d)) {
            udzial = 9 + d;
            zrodlo = n - 13;
            return true;
        }
    }
    return false;
}

void sprawdzNIP(TPITFormulCalc& pf, int n) {
    if (!pf.GetPuste(uint16_t(n)) && !IsValidNIP(pf.GetTekst(n)))
        pf.Blad0(QStringLiteral("Identyfikator podatkowy NIP w poz.") + pf.NrPolaTx(n) + QStringLiteral(" jest błędny."));
}

// A share of exactly 100 passes. An empty share is reported only when the revenue in the next box,
// 10 or 39, is positive.
void sprawdzUdzial(TPITFormulCalc& pf, int n) {
    if (pf.GetProcent(n) > 100.0L)
        pf.Blad0(QStringLiteral("Procent w poz.") + pf.NrPolaTx(n) + QStringLiteral(" jest większy od 100."));
    else if (pf.GetPuste(uint16_t(n)) && Dodatnia(pf.GetKwota(n + 1)))
        pf.Blad0(QStringLiteral("W poz.") + pf.NrPolaTx(n) +
                 QStringLiteral(" nie podano udziału podatnika w przychodach spółki."));
}

void pelne(TPolaformulP28B_13& pf, int n) {
    switch (n) {
    case 1:
    case 3:
    case 4:
    case 5:
        if (pf.GetPuste(uint16_t(n)))
            nieWypelniono(pf, n);
        break;
    case 2:
        // With a linked PIT-28 the year is taken from it, so an empty box is not reported here.
        if (pf.GetPuste(2) && !pf.CzyAlias)
            pf.Blad0(QStringLiteral("Brak roku w poz.") + pf.NrPolaTx(2) + u'.');
        PIT28AnnexYearCheck(pf);
        break;
    case 6:
        if (pf.GetNumer(6) == 0)
            pf.Blad0(QStringLiteral("W poz.") + pf.NrPolaTx(6) +
                     QStringLiteral(" nie wpisano ilości składanych załączników PIT-28/B."));
        break;
    case 7:
    case 8:
    case 36:
    case 37: {
        // A partnership counts as entered once its share, its revenue or one of its two
        // identifying boxes is filled, and then both of those boxes are required. A NIP in 37 with
        // 36 empty gives the message for 36; a wholly empty second partnership gives none.
        const int d = n >= 36 ? kDrugaSpolka : 0;
        const bool cosJest = Dodatnia(pf.GetKwota(9 + d) + pf.GetKwota(10 + d)) || !pf.GetPuste(uint16_t(7 + d)) ||
                             !pf.GetPuste(uint16_t(8 + d));
        if (pf.GetPuste(uint16_t(n)) && cosJest)
            nieWypelniono(pf, n);
        break;
    }
    default: break;
    }
}

void RefreshModuleVarsP28B_13(TPolaformulP28B_13& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    // Unlike in PIT-28/A, the return need only be in the set.
    const TPIT28AnnexPlace m =
        FindPIT28AnnexPlace(pf, QStringLiteral("PIT28B_Z%n"), QStringLiteral("PIT28B_MAL_Z%n"), false);
    pf.nrPIT28B = m.nr;
    pf.ToJestP28B = m.podatnika;
    pf.pit = m.pit;
    pf.CzyAlias = !m.pit.isEmpty();
    // The number of the PIT-28 box that supplies box 6; it is read only when CzyAlias is true.
    pf.pit_nrPolaIle = pf.CzyAlias ? 134 : 0;
}

void ObliczeniaP28B_13(uint16_t NrPola, uint16_t, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaformulP28B_13*>(PolaFormul);
    if (!pf)
        return;
    const int n = NrPola;
    int udzial = 0, zrodlo = 0;
    // The branches do not overlap, so a box gets its amount from one rule at most. Boxes 10 and 39
    // add up the twelve boxes after them, 11-22 and 40-51.
    if (n == 10 || n == 10 + kDrugaSpolka) {
        Currency s;
        for (int i = n + 1; i <= n + 12; ++i)
            s += pf->GetKwota(i);
        pf->SetWynikKwotaNZ(s);
    } else if ((n >= 11 && n <= 16) || (n >= 40 && n <= 45) || (n >= 65 && n <= 70)) {
        pf->SetWynikKwotaNZ(pf->GetKwota(n + 200) + pf->GetKwota(n + 300));
    } else if (osoby(n, udzial, zrodlo)) {
        // Box 24 is the share of box 11 itself, not the sum of its sub-boxes 224 and 324.
        pf->SetWynikKwotaNZ(czesc(*pf, udzial, pf->GetKwota(zrodlo)));
    } else if ((n >= 265 && n <= 270) || (n >= 365 && n <= 370)) {
        // The two terms are the same box of each partnership, 29 apart: 265 adds 224 and 253. The
        // next branch uses the same distances, so 71 adds 30 and 59.
        pf->SetWynikKwotaNZ(pf->GetKwota(n - 41) + pf->GetKwota(n - 12));
    } else if (n >= 71 && n <= 76) {
        pf->SetWynikKwotaNZ(pf->GetKwota(n - 41) + pf->GetKwota(n - 12));
    }
    switch (n) {
    case 1:
    case 8:
    case 37: sprawdzNIP(*pf, n); break;
    case 2:
        if (pf->CzyAlias)
            PIT28AnnexYear(*pf, pf->pit);
        break;
    case 6:
        if (pf->CzyAlias) {
            pf->SetNieDajBleduNiezgodnosci(true);
            pf->SetWynikNumer(pf->GetNumerEx(pf->pit, pf->pit_nrPolaIle));
        }
        break;
    case 9:
    case 38: sprawdzUdzial(*pf, n); break;
    default: break;
    }
    // Comes last, after the year and the number of annexes have been taken over from the return.
    if (pf->SprawdzanieBledow())
        pelne(*pf, n);
}

void FormatowanieP28B_13(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    TPITFormulCalc& pf = *polaFormul;
    const int n = nrPola;
    if (n == 1 || n == 8 || n == 37) {
        pf.SetWynikTekst(FormatNIP(pf.GetTekst(n), 0));
    } else if (n == 9 || n == 38) {
        const QString t = pf.GetTekst(n);
        QString nowy = t;
        if (!nowy.isEmpty()) {
            // "50" becomes "50,00", "33,3" becomes "33,30" and "33," becomes "33,00"; further
            // decimals stay as typed. Zeros are added at the end, so the position of the comma
            // stays valid through the loop.
            const int przecinek = nowy.indexOf(u',');
            if (przecinek < 0)
                nowy += QStringLiteral(",00");
            else
                while (nowy.size() - przecinek - 1 < 2)
                    nowy += u'0';
        }
        if (nowy != t)
            pf.SetWynikTekst(nowy);
    }
}

const TAnnexHeaderInfo kNaglowek{{kPIT28BSymbol, nullptr, "PIT28B",
                                  "PIT-28/B(13)(za 2014) Informacja o przychodach podatnika z działalności "
                                  "prowadzonej w formie spółki (spółek) osób fizycznych",
                                  "PIT-28/B", 130},
                                 "PIT-28/B(13)(za 2014)", "Podatek dochodowy - PIT\\Załączniki", true};

QVariant InfoProcOldP28B_13(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t) {
    // CalcOrder follows the amounts: the partnership's sub-boxes come before boxes 11-16 and
    // before the person's 224-229 and 324-329, and the second partnership repeats this. The totals
    // 265-270, 365-370 and 65-76 come last, since they need both partnerships.
    static const TAnnexInfoTable<TPolaformulP28B_13> info{
        .Header = kNaglowek, .Caption = [](TPolaformulP28B_13& pf) { return ReturnCaption(pf, "PIT-28/B", 2, {3, 4}); },
        .CalcOrder = {{1, 10},  {211, 216}, {311, 316}, {11, 23}, {224, 229}, {324, 329}, {24, 39}, {240, 245},
                      {340, 345}, {40, 52}, {253, 258}, {353, 358}, {53, 64}, {265, 270}, {365, 370}, {65, 76}},
        .TabOrderLast = 76, .SubFields = tabPodpol, .Refresh = RefreshModuleVarsP28B_13};
    return AnnexInfoAnswer(info, Nr, PolaFormul);
}

} // namespace

void TPolaformulP28B_13::CreateLinks() {
    if (!LinkAnnexIdentification(*this, ToJestP28B))
        return;
    const QString p = ToJestP28B ? QStringLiteral("1") : QStringLiteral("2");
    const QString spolka = p + QStringLiteral("_SPDG28");
    // An annex holds two partnerships, so instance n uses the numbers 2n - 1 and 2n. The
    // taxpayer's third annex links boxes 7 and 8 to "1_SPDG2805" and boxes 36 and 37 to
    // "1_SPDG2806".
    AddLinks({7, 8}, spolka + QStringLiteral("%1").arg(2 * nrPIT28B - 1, 2, 10, QLatin1Char('0')));
    AddLinks({36, 37}, spolka + QStringLiteral("%1").arg(2 * nrPIT28B, 2, 10, QLatin1Char('0')));
}

bool RegisterP28B_13() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaP28B_13;
    def.Formatowanie = FormatowanieP28B_13;
    def.InfoProcOld = InfoProcOldP28B_13;
    def.FormulCalcClass = &FormulCalcFactory<TPolaformulP28B_13>;
    def.AutoWchodzenieWPodpola = true;
    return RegisterReturnModule(def);
}

} // namespace orv

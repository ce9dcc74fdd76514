// PIT-28/A: revenue boxes from their sub-boxes, the year and identity from
// the PIT-28, and the annex's checks.
#include "annexes/pit28a/p28a_15.h"

#include "annexes/annexheader.h"
#include "annexes/pit28a/pit28annex.h"
#include "formmodel/engine/taxidcheck.h"

namespace orv {

const char kPIT28ASymbol[] = "P28A_15";

namespace {

const char* const kStawki[] = {"3,0%", "5,5%", "8,5%", "10%", "17%", "20%"};

void nieWypelniono(TPITFormulCalc& pf, int n) { pf.Blad0(QStringLiteral("Nie wypełniono poz.") + pf.NrPolaTx(n) + u'.'); }

// Box b from 8 to 13 gets the sub-box b + 200 for revenue that is not exempt and b + 300 for
// exempt revenue. For i = 2 that is box 10 at 8,5% with 210 ("10a") and 310 ("10b"). The offsets
// must stay those that ObliczeniaP28A_15 adds up.
const QVector<TPITFormulCalc::TRTabPodpol>& tabPodpol() {
    static const QVector<TPITFormulCalc::TRTabPodpol> tab = [] {
        QVector<TPITFormulCalc::TRTabPodpol> t;
        for (int i = 0; i < 6; ++i) {
            const int b = 8 + i;
            const QString nr = QString::number(b);
            const QString opis = QStringLiteral(". Przychody z działalności prowadzonej na własne nazwisko opodatkowane "
                                                "stawką ") +
                                 QString::fromUtf8(kStawki[i]);
            t.append({uint16_t(b), uint16_t(b + 200), nr + u'a', nr + u'a' + opis + QStringLiteral("˙NIEOBJĘTE ZWOLNIENIEM")});
            t.append({uint16_t(b), uint16_t(b + 300), nr + u'b',
                      nr + u'b' + opis + QStringLiteral("˙OBJĘTE ZWOLNIENIEM na podst. art.21 ust.6-13 ustawy")});
        }
        return t;
    }();
    return tab;
}

void RefreshModuleVarsP28A_15(TPolaformulP28A_15& pf) {
    // Does its work only while FirstRefreshModuleVars is set; the calculation and CreateLinks rely
    // on the values stored here.
    if (!pf.FirstRefreshModuleVars)
        return;
    const TPIT28AnnexPlace m =
        FindPIT28AnnexPlace(pf, QStringLiteral("PIT28A_Z%n"), QStringLiteral("PIT28A_MAL_Z%n"), true);
    pf.nrPIT28A = m.nr;
    pf.ToJestP28A = m.podatnika;
    pf.pit = m.pit;
    pf.CzyAlias = !m.pit.isEmpty();
    // The return is asked only when one was found. Without it jestNajem is false and CreateLinks
    // uses the _DG28 names.
    pf.jestNajem = pf.CzyAlias && pf.GetTekstEx(pf.pit, 1006) == QStringLiteral("N");
}

void ObliczeniaP28A_15(uint16_t NrPola, uint16_t, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaformulP28A_15*>(PolaFormul);
    if (!pf)
        return;
    const int n = NrPola;
    const bool pelne = pf->SprawdzanieBledow();
    // The rate boxes leave here, so a case for 8-13 in the switch below would not be reached.
    if (n >= 8 && n <= 13) {
        pf->SetWynikKwotaNZ(pf->GetKwota(n + 200) + pf->GetKwota(n + 300));
        return;
    }
    switch (n) {
    case 1:
        CheckTaxIdFieldWithMarks(pf, 1, 0, pf->ToJestP28A ? QStringLiteral("podatnika") : QStringLiteral("małżonka"),
                                 false, 101, 102);
        break;
    case 2:
        // The year of the PIT-28 is taken over before box 2 is judged. An empty box is reported
        // only during error checking, a wrong year in every calculation.
        if (pf->CzyAlias)
            PIT28AnnexYear(*pf, pf->pit);
        if (pelne && pf->GetPuste(2))
            pf->Blad0(QStringLiteral("Brak roku w poz.") + pf->NrPolaTx(2) + u'.');
        PIT28AnnexYearCheck(*pf);
        break;
    case 3:
    case 4:
    case 5:
        if (pelne && pf->GetPuste(uint16_t(n)))
            nieWypelniono(*pf, n);
        break;
    case 6:
        // Boxes 6 and 7 are required only once there is revenue: box 6 for a non-zero sum of 8-20,
        // box 7 for the rate boxes 8-13 alone. With an amount in box 14 only, an empty box 6 is
        // reported and an empty box 7 is not.
        if (pelne && pf->GetPuste(6) &&
            !pf->Suma({8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}).isZero())
            nieWypelniono(*pf, 6);
        break;
    case 7:
        if (pelne && pf->GetPuste(7) && !pf->Suma({8, 9, 10, 11, 12, 13}).isZero())
            nieWypelniono(*pf, 7);
        break;
    default: break;
    }
}

void FormatowanieP28A_15(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    FormatujIdentyfikacjeZalacznika(*polaFormul, nrPola);
}

// The year 2014 in these titles is the one PIT28AnnexYearCheck accepts, so the two have to change
// together.
const TAnnexHeaderInfo kNaglowek{
    {kPIT28ASymbol, nullptr, "PIT28A",
     "PIT-28/A(15)(za 2014) Informacja o przychodach podatnika z działalności prowadzonej na własne nazwisko oraz "
     "z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze",
     "PIT-28/A", 150},
    "PIT-28/A(15)(za 2014)", "Podatek dochodowy - PIT\\Załączniki", false};

QVariant InfoProcOldP28A_15(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t) {
    // CalcOrder lists the 200 and 300 sub-boxes before 8-20, because boxes 8-13 are summed from
    // them.
    static const TAnnexInfoTable<TPolaformulP28A_15> info{
        .Header = kNaglowek, .Caption = [](TPolaformulP28A_15& pf) { return ReturnCaption(pf, "PIT-28/A", 2, {3, 4}); },
        .CalcOrder = {{1, 1}, {101, 102}, {2, 7}, {208, 213}, {307, 313}, {8, 20}}, .TabOrderLast = 21,
        .SubFields = tabPodpol, .Refresh = RefreshModuleVarsP28A_15};
    return AnnexInfoAnswer(info, Nr, PolaFormul);
}

} // namespace

void TPolaformulP28A_15::CreateLinks() {
    if (!LinkAnnexIdentification(*this, ToJestP28A))
        return;
    const QString p = ToJestP28A ? QStringLiteral("1") : QStringLiteral("2");
    // The name joins person, kind of revenue and two-digit instance: the taxpayer's third annex
    // gives "1_DG2803", a spouse's first one with jestNajem set gives "2_NAJEM01".
    AddLinks({6, 7}, p + (jestNajem ? QStringLiteral("_NAJEM") : QStringLiteral("_DG28")) +
                         QStringLiteral("%1").arg(nrPIT28A, 2, 10, QLatin1Char('0')));
}

bool RegisterP28A_15() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaP28A_15;
    def.Formatowanie = FormatowanieP28A_15;
    def.InfoProcOld = InfoProcOldP28A_15;
    // Has to create TPolaformulP28A_15, because ObliczeniaP28A_15 casts to that class and does
    // nothing for another.
    def.FormulCalcClass = &FormulCalcFactory<TPolaformulP28A_15>;
    def.AutoWchodzenieWPodpola = true;
    return RegisterReturnModule(def);
}

} // namespace orv

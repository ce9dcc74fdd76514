// PIT/M: its PIT-36, the children's income by source, the part carried to
// the parent (half when both parents have the usufruct), formatting,
// information and registration.
#include "annexes/pitm/pitm_6.h"

#include "annexes/annexheader.h"

#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/aliases.h"

namespace orv {

const char kPITMSymbol[] = "PITM_6";

namespace {

// The alias is tested first, so TakEx is not asked about a form that is not in the set.
bool obecny(TPITFormulCalc& pf, const QString& alias) {
    return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, TBits());
}

// The annex may be the first or the second of its kind, so both numbers are tried in the pattern.
bool wlasnyAlias(TPITFormulCalc& pf, const char* wzor) {
    for (int n = 1; n <= 2; ++n)
        if (pf.CzyWlasnyAlias(InsertAliasNumber(QLatin1String(wzor), n)))
            return true;
    return false;
}

void RefreshModuleVarsPITM_6(TPolaFormulPITM_6& pf) {
    // Cleared first, so that a return removed from the set leaves no old link behind.
    pf.jestP36 = pf.jestP36_M = false;
    pf.pit.clear();
    pf.ToJestPITM = wlasnyAlias(pf, "PITM_Z%n");
    pf.ToJestPITM_M = !pf.ToJestPITM && wlasnyAlias(pf, "PITM_M_Z%n");
    pf.mal = pf.ToJestPITM_M;
    if (pf.ToJestPITM) {
        pf.jestP36 = obecny(pf, QStringLiteral("PIT36_20"));
    } else if (pf.ToJestPITM_M) {
        // The spouse's annex prefers the spouse's own PIT-36 and falls back on the other one. Only
        // without an own return does mal stay true, which turns on the check of box 6 in the
        // whole-form step.
        pf.jestP36_M = obecny(pf, QStringLiteral("PIT36_20_M"));
        pf.jestP36 = pf.jestP36_M || obecny(pf, QStringLiteral("PIT36_20"));
        if (pf.jestP36_M)
            pf.mal = false;
    }
    if (pf.jestP36)
        pf.pit = pf.jestP36_M ? QStringLiteral("PIT36_20_M") : QStringLiteral("PIT36_20");
}

void ObliczeniaPITM_6(uint16_t NrPola, uint16_t, TPITFormulCalc* PolaFormul) {
    auto* p = dynamic_cast<TPolaFormulPITM_6*>(PolaFormul);
    if (!p)
        return;
    TPolaFormulPITM_6& pf = *p;
    const int n = NrPola;
    auto K = [&pf](int b) { return pf.GetKwota(b); };
    switch (n) {
    case 0:
        // The spouse's annex goes with the taxpayer's return here, so squares 1 and 4 in box 6
        // contradict it.
        if (pf.mal && !pf.pit.isEmpty() && pf.TakEx(pf.pit, 6, Znaczniki({1, 4})))
            pf.Blad0(QStringLiteral("Załączono PIT/M małżonka a zeznanie wypełnia tylko podatnik, lub źle zaznaczono "
                                    "kwadrat w poz.6 zeznania."));
        break;
    case 1:
        if (pf.ToJestPITM || pf.ToJestPITM_M)
            CheckTaxIdFieldWithMarks(&pf, 1, 5, pf.ToJestPITM ? QStringLiteral("podatnika") : QStringLiteral("małżonka"),
                                     false, 101, 102);
        break;
    case 2:
        // The year follows box 5 of the linked return, even over a typed one, but is written only
        // when it differs. Without a return the typed year stays.
        if (!pf.pit.isEmpty()) {
            const QString rok = pf.GetTekstEx(pf.pit, 5);
            if (rok != pf.GetTekst(2))
                pf.SetWynikTekst(rok);
        }
        if (pf.GetPuste(2) && !K(29).isZero())
            pf.Blad0(QStringLiteral("Brak roku w poz.") + pf.NrPolaTx(2) + u'.');
        break;
    case 3:
    case 4:
        if (pf.SprawdzanieBledow() && pf.GetPuste(n))
            pf.Blad0(QStringLiteral("Nie wypełniono danych podatnika w poz.") + pf.NrPolaTx(n) + u'.');
        break;
    case 5:
        if (pf.SprawdzanieBledow() && pf.GetDataCzas(5) == 0)
            pf.Blad0(QStringLiteral("W poz.") + pf.NrPolaTx(5) + QStringLiteral(" nie wpisano daty urodzenia."));
        break;
    case 7: pf.SetWynikKwotaNZ(K(6)); break;
    case 11:
    case 16:
    case 21: {
        // Income of a source, never below zero: with 1000 in box 9 and 1500 in box 10, box 11 is 0
        // and box 12 shows the loss of 500. The three sources lie five boxes apart, so offsets
        // from n serve them all.
        const Currency v = NieUjemna(K(n - 2) - K(n - 1));
        Dodatnia(K(n - 2)) ? pf.SetWynikKwota(v) : pf.SetWynikKwotaNZ(v);
        break;
    }
    case 12:
    case 17:
    case 22: {
        // The same two boxes the other way round; here n - 2 is the costs and n - 3 the revenue.
        const Currency v = NieUjemna(K(n - 2) - K(n - 3));
        Dodatnia(K(n - 3)) ? pf.SetWynikKwota(v) : pf.SetWynikKwotaNZ(v);
        break;
    }
    // The totals add up the sources column by column. The first source has no box for costs, so 25
    // has three terms and 7 simply repeats 6. Losses from 12, 17 and 22 enter none of the totals.
    case 24: pf.SetWynikKwota(K(6) + K(9) + K(14) + K(19)); break;
    case 25: pf.SetWynikKwota(K(10) + K(15) + K(20)); break;
    case 26: pf.SetWynikKwota(K(7) + K(11) + K(16) + K(21)); break;
    case 27: pf.SetWynikKwota(K(8) + K(13) + K(18) + K(23)); break;
    case 28:
        if (pf.SprawdzanieBledow() && !pf.Tak(28, {1, 2}))
            pf.Blad1(QStringLiteral("Nie zaznaczono kwadratu w poz.") + pf.NrPolaTx(28) + u'!');
        break;
    case 29:
    case 30: {
        // Box 29 takes its amount from 26 and box 30 from 27. With square 1 in box 28, 1000
        // becomes 500; with square 2, or none yet, the whole amount is carried.
        const Currency v = K(n - 3);
        pf.SetWynikKwota(pf.Tak(28, {1}) ? v / 2 : v);
        break;
    }
    default: break;
    }
}

void FormatowaniePITM_6(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    FormatujIdentyfikacjeZalacznika(*polaFormul, nrPola);
}

const TAnnexHeaderInfo kNaglowek{{kPITMSymbol, nullptr, "PITM",
                                  "PIT/M(6)(za 2014) Informacja o dochodach małoletnich dzieci, podlegających "
                                  "łącznemu opodatkowaniu z dochodami rodziców w roku podatkowym",
                                  nullptr, 60},
                                 "PIT/M(6)(za 2014)", nullptr, true};

QString opis(TPolaFormulPITM_6& pf) { return QStringLiteral("PIT/M ") + pf.GetTekst(3) + u' ' + pf.GetTekst(4); }

QVariant InfoProcOldPITM_6(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t) {
    // Boxes 101 and 102 are calculated right after box 1. The rest runs in the order of numbers,
    // which the totals and the carried amounts need, as each uses lower boxes only.
    static const TAnnexInfoTable<TPolaFormulPITM_6> info{.Header = kNaglowek, .Caption = opis,
                                                         .CalcOrder = {{1, 1}, {101, 102}, {2, 30}},
                                                         .TabOrder = {{1, 30}}, .Refresh = RefreshModuleVarsPITM_6};
    return AnnexInfoAnswer(info, Nr, PolaFormul);
}

} // namespace

// Depends on ToJestPITM, so the module variables have to be refreshed before the links are made.
void TPolaFormulPITM_6::CreateLinks() {
    LinkAnnexIdentification(*this, ToJestPITM);
}

bool RegisterPITM_6() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPITM_6;
    def.Formatowanie = FormatowaniePITM_6;
    def.InfoProcOld = InfoProcOldPITM_6;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPITM_6>;
    return RegisterReturnModule(def);
}

} // namespace orv

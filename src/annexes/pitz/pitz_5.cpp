// PIT/Z: its main return and first PIT/B, parts B and C, formatting,
// information and registration.
#include "annexes/pitz/pitz_5.h"

#include "annexes/annexheader.h"

#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/idformat.h"

namespace orv {

// Calculates PIT/Z from the main return and the first PIT/B. The refresh routine chooses the main
// return, PIT-36 or PIT-36L, and whose marks in it apply; it must run before the calculation,
// which relies on those flags. Marks in the main return then decide whether the PIT/B amounts go
// to part B (boxes 6 and 7) or part C (boxes 23 and 24), and income, loss and the closing boxes
// follow from them. The remaining functions supply formatting, information, links and
// registration.
const char kPITZSymbol[] = "PITZ_5";

namespace {

bool obecny(TPITFormulCalc& pf, const QString& alias) {
    return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, TBits());
}

// Stricter than obecny: the alias must also count as a main form of the set.
bool glowny(TPITFormulCalc& pf, const QString& alias) {
    return pf.CzyJestAliasMainForm(alias) && pf.TakEx(alias, 0, TBits());
}

struct Z {
    TPolaFormulPITZ_5& pf;
    Currency K(int n) { return pf.GetKwota(n); }
    bool Tekst(int n) { return !pf.GetPuste(n); }
    // A PIT-36 shared by both spouses has separate marks for each, 1 for the taxpayer and 2 for
    // the spouse. The spouse's own return uses mark 1, which is why the refresh turns mal off in
    // that case.
    int wlasny() const { return pf.mal ? 2 : 1; }
    bool znak36(int pole) { return pf.jestP36 && pf.TakEx(pf.pit, pole, Znaczniki({wlasny()})); }
    bool znak36L() { return pf.jestP36L && pf.TakEx(pf.pit, 11, Znaczniki({1})); }
    // The boxes in zrodla decide how the amount is stored: if at least one is filled SetWynikKwota
    // is used, otherwise the NZ form. A zero worked out from filled boxes is thus kept apart from
    // one that comes from blanks.
    void Wynik(Currency v, std::initializer_list<int> zrodla) {
        bool t = false;
        for (int b : zrodla)
            t = t || Tekst(b);
        t ? pf.SetWynikKwota(v) : pf.SetWynikKwotaNZ(v);
    }
    void WynikGdy(Currency v, bool widoczny) { widoczny ? pf.SetWynikKwota(v) : pf.SetWynikKwotaNZ(v); }
    // Boxes 6, 7, 23, 24: the amount of the first PIT/B.
    void zPITB(int n, int polePITB) {
        const Currency x = pf.GetKwotaEx(pf.pitb, polePITB);
        const Currency b = K(n);
        // Warns before the box takes the PIT/B amount. A larger PIT/B amount is reported at once,
        // a smaller one while ilepb is at most 5. With 1000 in the box and 800 in PIT/B, the
        // message appears for ilepb 1 but not for 6.
        if ((Przekracza(b, x) && pf.ilepb <= 5) || Przekracza(x, b))
            pf.Blad1(QStringLiteral("Do poz.") + pf.NrPolaTx(n) + QStringLiteral(" zostanie przeniesiona kwota ") +
                     (polePITB == 52 ? QStringLiteral("przychodu") : QStringLiteral("kosztów")) +
                     QStringLiteral(" z załącznika PIT/B") + QStringLiteral(". Proszę wypełnić załącznik PIT/B") + u'.');
        pf.SetNieDajBleduNiezgodnosci(true);
        pf.SetWynikKwotaNZ(x);
    }
};

void RefreshModuleVarsPITZ_5(TPolaFormulPITZ_5& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    pf.jestP36 = pf.jestP36L = pf.jestP36_M = pf.jestP36L_M = false;
    pf.pit.clear();
    pf.pitb.clear();
    pf.ToJestPITZ = pf.CzyWlasnyAlias(QStringLiteral("PITZ"));
    pf.ToJestPITZ_M = pf.CzyWlasnyAlias(QStringLiteral("PITZ_M"));
    pf.mal = pf.ToJestPITZ_M;
    if (pf.ToJestPITZ) {
        pf.jestP36 = glowny(pf, QStringLiteral("PIT36_20"));
        if (pf.jestP36)
            pf.pit = QStringLiteral("PIT36_20");
        // PIT-36L is tested second and overrides PIT-36, so at most one of the two general flags
        // remains set and pit names the matching return.
        pf.jestP36L = glowny(pf, QStringLiteral("P36L_10"));
        if (pf.jestP36L) {
            pf.pit = QStringLiteral("P36L_10");
            pf.jestP36 = false;
        }
    } else if (pf.ToJestPITZ_M) {
        pf.jestP36_M = glowny(pf, QStringLiteral("PIT36_20_M"));
        if (pf.jestP36_M) {
            pf.jestP36 = true;
            pf.pit = QStringLiteral("PIT36_20_M");
        } else {
            // Without a PIT-36 of their own, the spouse's annex falls back on the taxpayer's
            // return, which may be a joint one. This is the case in which mal stays on and mark 2
            // is looked up.
            pf.jestP36 = glowny(pf, QStringLiteral("PIT36_20"));
            if (pf.jestP36)
                pf.pit = QStringLiteral("PIT36_20");
        }
        pf.jestP36L_M = obecny(pf, QStringLiteral("P36L_10_M"));
        if (pf.jestP36L_M) {
            pf.jestP36L = true;
            pf.pit = QStringLiteral("P36L_10_M");
            pf.jestP36 = false;
        }
        // A return of the spouse's own is read like any single person's, with mark 1, although the
        // annex itself is still the spouse's.
        if (pf.jestP36_M || pf.jestP36L_M)
            pf.mal = false;
    }
    pf.pitb = pf.ToJestPITZ_M ? QStringLiteral("PITB_M_Z1") : QStringLiteral("PITB_Z1");
    pf.jestAliaspb = pf.CzyJestAlias(pf.pitb);
    pf.jestpb = obecny(pf, pf.pitb);
    // Without a PIT/B the number is 0, so a value from an earlier refresh cannot linger.
    pf.ilepb = pf.jestpb ? pf.GetNumerEx(pf.pitb, 3) : 0;
}

void ObliczeniaPITZ_5(uint16_t NrPola, uint16_t, TPITFormulCalc* PolaFormul) {
    auto* p = dynamic_cast<TPolaFormulPITZ_5*>(PolaFormul);
    if (!p)
        return;
    TPolaFormulPITZ_5& pf = *p;
    Z z{pf};
    const int n = NrPola;
    const bool dolaczony = pf.jestP36 || pf.jestP36L;
    if (n == 2 && dolaczony) {
        // The year sits in box 4 of PIT-36L and box 5 of PIT-36. It is written just when it
        // differs from what the annex has.
        const QString rok = pf.GetTekstEx(pf.pit, pf.jestP36L ? 4 : 5);
        if (rok != pf.GetTekst(2))
            pf.SetWynikTekst(rok);
    }
    if (n == 27 && dolaczony) {
        QString rok;
        bool jest = false;
        // The year of the exemption is copied if the main return marks that the exemption was
        // used: box 40 of PIT-36, with the year in 41 or, for the spouse, 42; or box 11 of
        // PIT-36L, with the year in 12. Without such a mark box 27 is left as it is.
        if (pf.jestP36 && z.znak36(40)) {
            rok = pf.GetTekstEx(pf.pit, pf.mal ? 42 : 41);
            jest = true;
        } else if (pf.jestP36L && z.znak36L()) {
            rok = pf.GetTekstEx(pf.pit, 12);
            jest = true;
        }
        if (jest && rok != pf.GetTekst(27))
            pf.SetWynikTekst(rok);
    }
    switch (n) {
    case 0:
        if (dolaczony && !pf.jestpb)
            pf.Blad0(QStringLiteral("Do zestawu należy załączyć także PIT/B."));
        // Marks 1 and 4 stand for returns that cover one person, which contradicts a spouse's
        // annex attached to a shared return.
        if (pf.mal && !pf.pit.isEmpty() && pf.TakEx(pf.pit, 6, Znaczniki({1, 4})))
            pf.Blad0(QStringLiteral("Załączono PIT/Z małżonka a zeznanie wypełnia tylko podatnik, lub źle zaznaczono "
                                    "kwadrat w poz.") +
                     QStringLiteral("6") + QStringLiteral(" zeznania."));
        break;
    case 1:
        CheckTaxIdFieldWithMarks(&pf, 1, 5, pf.ToJestPITZ_M ? QStringLiteral("małżonka") : QStringLiteral("podatnika"),
                                 false, 0, 0);
        break;
    case 2:
        if (pf.GetPuste(2))
            pf.Blad0(QStringLiteral("Brak roku w poz.") + pf.NrPolaTx(2) + u'.');
        break;
    case 6:
    case 7:
        if (pf.jestpb && pf.jestP36) {
            // Box 39 of PIT-36 leads to part B and box 40 to part C. The part that does not apply
            // gets zero, so PIT/B amounts from an earlier choice do not remain. With neither mark
            // the boxes are left alone.
            if (z.znak36(39))
                z.zPITB(n, n == 6 ? 52 : 53);
            else if (z.znak36(40))
                pf.SetWynikKwotaNZ(Currency());
        }
        break;
    case 23:
    case 24:
        if (pf.jestpb && dolaczony) {
            // The mirror image of boxes 6 and 7, with PIT-36L added, since its taxpayers fill in
            // part C and not part B.
            if ((pf.jestP36 && z.znak36(40)) || (pf.jestP36L && z.znak36L()))
                z.zPITB(n, n == 23 ? 52 : 53);
            else if (pf.jestP36 && z.znak36(39))
                pf.SetWynikKwotaNZ(Currency());
        }
        break;
    case 8:
    case 12:
    case 16:
    // Income is revenue (n - 2) less costs (n - 1), and the box after it takes the loss from the
    // same pair. Revenue of 100 and costs of 130 give income 0 in box 8 and loss 30 in box 9.
    // Non-zero revenue makes both results count as visible.
    case 25: z.WynikGdy(NieUjemna(z.K(n - 2) - z.K(n - 1)), !z.K(n - 2).isZero()); break;
    case 9:
    case 13:
    case 17:
    case 26: z.WynikGdy(NieUjemna(z.K(n - 2) - z.K(n - 3)), !z.K(n - 3).isZero()); break;
    case 18: {
        pf.SetWynikKwotaNZ(z.K(6));
        // The result just set is read here, not box 18, which may still hold the previous amount.
        // Boxes 19 to 22 are added to find out whether part B contains anything.
        Currency s = pf.WynikKwota();
        for (int b = 19; b <= 22; ++b)
            s += z.K(b);
        if (!s.isZero()) {
            if (pf.jestP36L)
                pf.Blad1(QStringLiteral("Części B nie wypełniają podatnicy, którzy są opodatkowani na zasadach "
                                        "określonych w art.30c ustawy."));
            else if (z.znak36(40))
                pf.Blad1(pf.mal ? QStringLiteral("Części B nie wypełnia się, jeśli w PIT-36 zaznaczono kwadrat "
                                                 "dotyczący małżonka w poz.40a.")
                                : QStringLiteral("Części B nie wypełnia się, jeśli w PIT-36 zaznaczono kwadrat w "
                                                 "poz.40."));
        }
        break;
    }
    case 19: pf.SetWynikKwotaNZ(z.K(7)); break;
    case 20: z.Wynik(z.K(12), {12}); break;
    case 22: z.Wynik(z.K(16), {16}); break;
    case 21: z.Wynik(z.K(13) + z.K(17), {13, 17}); break;
    case 27:
        if (pf.SprawdzanieBledow() && pf.GetPuste(27) && z.Tekst(28))
            pf.Blad0(QStringLiteral("W poz.") + pf.NrPolaTx(27) +
                     QStringLiteral(" nie wpisano roku, w którym podatnik korzystał ze zwolnienia."));
        break;
    case 28: {
        // Nothing is calculated for box 28; its amount joins boxes 23 to 26 to show whether part C
        // is in use although box 39 of PIT-36 is marked. A year in box 27 is enough by itself.
        Currency s = z.K(28);
        for (int b = 23; b <= 26; ++b)
            s += z.K(b);
        if ((Dodatnia(s) || z.Tekst(27)) && z.znak36(39))
            pf.Blad1(pf.mal ? QStringLiteral("Części C nie wypełnia się, jeśli w PIT-36 zaznaczono kwadrat dotyczący "
                                             "małżonka w poz.39a.")
                            : QStringLiteral("Części C nie wypełnia się, jeśli w PIT-36 zaznaczono kwadrat w poz.39."));
        break;
    }
    case 29:
    case 30: {
        // Boxes 29 and 30 split one difference by its sign. With 500 in box 26 and 300 in box 28
        // they become 200 and 0; with the amounts exchanged, 0 and 200.
        const Currency v = n == 29 ? z.K(26) - z.K(28) : z.K(28) - z.K(26);
        if (z.Tekst(26) || z.Tekst(28))
            pf.SetWynikKwota(NieUjemna(v));
        else
            pf.SetWynikKwotaNZ(Currency());
        break;
    }
    // The excess from box 30 raises the income: 1000 in box 25 and 300 in box 30 give 1300, which
    // box 34 then repeats.
    case 31: z.Wynik(z.K(25) + z.K(30), {25, 30}); break;
    case 32: z.Wynik(z.K(23), {23}); break;
    case 33: z.Wynik(z.K(24), {24}); break;
    case 34: z.Wynik(z.K(31), {31}); break;
    case 35: z.Wynik(z.K(29), {29}); break;
    default: break;
    }
}

void FormatowaniePITZ_5(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    // Just the identifier in box 1 is reformatted. A blank one is skipped, and surrounding spaces
    // are trimmed first.
    if (polaFormul && nrPola == 1 && !polaFormul->GetPuste(1))
        polaFormul->SetWynikTekst(FormatNIP(polaFormul->GetTekst(1).trimmed(), 0));
}

const TAnnexHeaderInfo kNaglowek{{kPITZSymbol, nullptr, "PITZ",
                                  "PIT/Z(5)(za 2014) Informacja o wysokości dochodu (straty) z pozarolniczej "
                                  "działalności gospodarczej, prowadzonej przez podatników korzystających ze "
                                  "zwolnienia na podstawie art.44 ust.7a  ustawy",
                                  nullptr, 50},
                                 "PIT/Z(5)(za 2014)", nullptr, true};

QString opis(TPolaFormulPITZ_5& pf) { return QStringLiteral("PIT/Z ") + pf.GetTekst(3) + u' ' + pf.GetTekst(4); }

QVariant InfoProcOldPITZ_5(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t) {
    // The answers come from the shared annex code; this form supplies its header texts, its
    // caption function and its refresh routine. The table is static and so built once.
    static const TAnnexInfoTable<TPolaFormulPITZ_5> info{.Header = kNaglowek, .Caption = opis,
                                                         .Refresh = RefreshModuleVarsPITZ_5};
    return AnnexInfoAnswer(info, Nr, PolaFormul);
}

} // namespace

void TPolaFormulPITZ_5::CreateLinks() {
    // The flag tells the shared linking code whether the annex belongs to the taxpayer or to the
    // spouse.
    LinkAnnexIdentification(*this, ToJestPITZ);
}

bool RegisterPITZ_5() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPITZ_5;
    def.Formatowanie = FormatowaniePITZ_5;
    def.InfoProcOld = InfoProcOldPITZ_5;
    // The class created here must match the cast in ObliczeniaPITZ_5, which otherwise returns at
    // once.
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPITZ_5>;
    return RegisterReturnModule(def);
}

} // namespace orv

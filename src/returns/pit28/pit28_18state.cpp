// The situation of a PIT-28 in its set: whose return it is, which of the
// couple's returns are there, which annexes are attached and how many.
#include "returns/pit28/pit28_18.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/engine/calcmanager.h"

#include <utility>

namespace orv {

namespace {

// Numbers above these limits are not probed: a PIT/O numbered 21 or a PIT-28/A numbered 11 stays
// uncounted.
constexpr int kMaxPITO = 20;
constexpr int kMaxPIT28Annex = 10;

bool obecny(TPITFormulCalc& pf, const QString& alias) { return pf.TakEx(alias, 0, TBits()); }

// Presence is asked only for an alias the set knows, so jest implies jestAlias. Both results are
// overwritten, so a second call with another alias replaces the first answer.
void znajdz(TPITFormulCalc& pf, const QString& alias, bool& jestAlias, bool& jest) {
    jestAlias = pf.CzyJestAlias(alias);
    jest = jestAlias && obecny(pf, alias);
}

bool kwadrat(TPITFormulCalc& pf, const QString& alias, int pole, int znak) {
    return pf.TakEx(alias, pole, Znaczniki({znak}));
}

// Numbers may have gaps: with annexes 1 and 3 attached, ile grows by 2 and ostatni becomes 3.
// Nothing is reset here, so the caller must pass cleared flags and counters.
void policzAneksy(TPITFormulCalc& pf, const QString& wzor, bool& jestAlias, bool& jest, int& ostatni, int& ile) {
    for (int i = 1; i <= kMaxPIT28Annex; ++i) {
        const QString a = InsertAliasNumber(wzor, i);
        if (!pf.CzyJestAlias(a))
            continue;
        jestAlias = true;
        if (obecny(pf, a)) {
            jest = true;
            ++ile;
            ostatni = i;
        }
    }
}

// Works with the role given by the document's own alias, since it runs before the roles can be
// exchanged.
void zalaczniki(TPolaFormulPIT28_18& pf) {
    const bool pod = pf.ToJestPIT28;
    const QString d = pod ? QStringLiteral("PITD") : QStringLiteral("PITD_M");
    pf.pitD = QStringLiteral("PITD");
    znajdz(pf, pf.pitD, pf.jestAliaspd, pf.jestpd);
    // The role's separate alias is tried only where the set does not know the common one; a common
    // alias that is known but has no document ends the search with jestpd false. The flag set
    // below, jestpd_1 or jestpd_2, later keeps the roles from being exchanged.
    if (!pf.jestAliaspd) {
        const QString inny = pod ? QStringLiteral("PITD_P") : d;
        znajdz(pf, inny, pf.jestAliaspd, pf.jestpd);
        if (pf.jestpd) {
            pf.pitD = inny;
            (pod ? pf.jestpd_1 : pf.jestpd_2) = true;
        }
    }
    pf.pit2K = QStringLiteral("PIT2K");
    znajdz(pf, pf.pit2K, pf.jestAliasp2k, pf.jestp2k);
    if (!pf.jestAliasp2k) {
        const QString inny = pod ? QStringLiteral("PIT2K_P") : QStringLiteral("PIT2K_M");
        znajdz(pf, inny, pf.jestAliasp2k, pf.jestp2k);
        if (pf.jestp2k)
            pf.pit2K = inny;
    }
    const QString wzorO = pod ? QStringLiteral("PITO_28_Z%n") : QStringLiteral("PITO_28_MAL_Z%n");
    pf.pito = InsertAliasNumber(wzorO, 1);
    znajdz(pf, pf.pito, pf.jestAliaspo, pf.jestpo);
    // Number 1 opens the count: with 1, 2 and 4 attached ilePITO is 3.
    if (pf.jestpo) {
        pf.ilePITO = 1;
        for (int i = 2; i <= kMaxPITO; ++i)
            if (obecny(pf, InsertAliasNumber(wzorO, i)))
                ++pf.ilePITO;
    }
    pf.pit28A = pod ? QStringLiteral("PIT28A_Z%n") : QStringLiteral("PIT28A_MAL_Z%n");
    pf.pit28B = pod ? QStringLiteral("PIT28B_Z%n") : QStringLiteral("PIT28B_MAL_Z%n");
    // The field without _real receives the highest number in use, the one with it the count.
    // Annexes 1 and 3 give ilep28a = 3 and ilep28a_real = 2, so a loop over annex numbers has to
    // run to ilep28a.
    policzAneksy(pf, pf.pit28A, pf.jestAliasp28a, pf.jestp28a, pf.ilep28a, pf.ilep28a_real);
    policzAneksy(pf, pf.pit28B, pf.jestAliasp28b, pf.jestp28b, pf.ilep28b, pf.ilep28b_real);
}

// Whether the PIT/D marks of the couple's returns make this return the
// other role.
bool czyZamiana(TPolaFormulPIT28_18& pf) {
    if (pf.jestpd_1 || pf.jestpd_2)
        return false;
    // Only one of the taxpayer's returns is asked, PIT-37 before PIT-36 before PIT-28. A PIT-37
    // without square 2 is not followed by a question to the PIT-36.
    if (pf.JestP37 ? kwadrat(pf, QStringLiteral("PIT37_20"), 141, 2)
        : pf.JestP36 ? kwadrat(pf, QStringLiteral("PIT36_20"), 325, 2)
        : pf.JestP28 ? kwadrat(pf, QStringLiteral("P28_18"), 135, 2)
                     : false)
        return true;
    // With no return of the taxpayer in the set, a spouse's return standing alone takes the
    // taxpayer's role.
    if (!pf.JestP36 && !pf.JestP37 && !pf.JestP28)
        return true;
    if (pf.JestP37_2)
        return kwadrat(pf, QStringLiteral("PIT37_20_M"), 141, 1);
    if (pf.JestP36_2)
        return kwadrat(pf, QStringLiteral("PIT36_20_M"), 325, 1);
    if (pf.jestP28_2)
        return kwadrat(pf, QStringLiteral("P28_18_M"), 135, 1);
    return false;
}

// OrgToJestPIT28 is left out and keeps the role by alias. ToJestPIT28 is not exchanged either: the
// caller derives it again from ToJestPIT28_2.
void zamien(TPolaFormulPIT28_18& pf) {
    std::swap(pf.pit, pf.pit_2);
    std::swap(pf.pit3x, pf.pit3x_2);
    std::swap(pf.JestP36, pf.JestP36_2);
    std::swap(pf.JestP37, pf.JestP37_2);
    std::swap(pf.JestP28, pf.jestP28_2);
    std::swap(pf.JestAliasP36, pf.JestAliasP36_2);
    std::swap(pf.JestAliasP37, pf.JestAliasP37_2);
    std::swap(pf.JestAliasP28, pf.jestAliasP28_2);
    pf.ToJestPIT28_2 = !pf.ToJestPIT28_2;
}

} // namespace

void RefreshModuleVarsP28_18(TPolaFormulPIT28_18& pf) {
    SetNoCalcLinkedFieldForPITD(pf);
    // Later refreshes end here and keep the situation already found; only the PIT/D link step
    // above is repeated.
    if (!pf.FirstRefreshModuleVars)
        return;
    pf.ToJestPIT28_2 = pf.AliasSymbol().compare(QStringLiteral("P28_18_M"), Qt::CaseInsensitive) == 0;
    pf.ToJestPIT28 = pf.OrgToJestPIT28 = !pf.ToJestPIT28_2;
    pf.pit.clear();
    pf.pit_2.clear();
    pf.pit3x.clear();
    pf.pit3x_2.clear();
    struct Zeznanie {
        const char* alias;
        bool TPolaFormulPIT28_18::*jestAlias;
        bool TPolaFormulPIT28_18::*jest;
        QString TPolaFormulPIT28_18::*pole;
    };
    // PIT-37 follows PIT-36 and both write pit3x, so with both present pit3x ends as "PIT37_20",
    // the same preference as in czyZamiana.
    static const Zeznanie zeznania[] = {
        {"PIT36_20", &TPolaFormulPIT28_18::JestAliasP36, &TPolaFormulPIT28_18::JestP36, &TPolaFormulPIT28_18::pit3x},
        {"PIT36_20_M", &TPolaFormulPIT28_18::JestAliasP36_2, &TPolaFormulPIT28_18::JestP36_2,
         &TPolaFormulPIT28_18::pit3x_2},
        {"PIT37_20", &TPolaFormulPIT28_18::JestAliasP37, &TPolaFormulPIT28_18::JestP37, &TPolaFormulPIT28_18::pit3x},
        {"PIT37_20_M", &TPolaFormulPIT28_18::JestAliasP37_2, &TPolaFormulPIT28_18::JestP37_2,
         &TPolaFormulPIT28_18::pit3x_2},
        {"P28_18", &TPolaFormulPIT28_18::JestAliasP28, &TPolaFormulPIT28_18::JestP28, &TPolaFormulPIT28_18::pit},
        {"P28_18_M", &TPolaFormulPIT28_18::jestAliasP28_2, &TPolaFormulPIT28_18::jestP28_2,
         &TPolaFormulPIT28_18::pit_2},
    };
    for (const Zeznanie& z : zeznania) {
        const QString a = QString::fromLatin1(z.alias);
        znajdz(pf, a, pf.*z.jestAlias, pf.*z.jest);
        if (pf.*z.jest)
            pf.*z.pole = a;
    }
    pf.tylkoNajem = pf.GetTekst(1006) == QStringLiteral("N");
    pf.jestAliaspd = pf.jestpd = pf.jestpd_1 = pf.jestpd_2 = false;
    pf.jestAliasp2k = pf.jestp2k = false;
    pf.jestAliaspo = pf.jestpo = false;
    pf.ilePITO = 0;
    pf.jestAliasp28a = pf.jestp28a = pf.jestAliasp28b = pf.jestp28b = false;
    pf.ilep28a = pf.ilep28a_real = pf.ilep28b = pf.ilep28b_real = 0;
    zalaczniki(pf);
    // The former setting is put back, not simply false, so a calculation the caller had disabled
    // stays disabled.
    const bool bylo = pf.CalcDisable();
    pf.SetCalcDisable(true);
    const bool zamiana = czyZamiana(pf);
    pf.SetCalcDisable(bylo);
    if (zamiana)
        zamien(pf);
    pf.ToJestPIT28 = !pf.ToJestPIT28_2;
}

// A filled link list is left as it is, so a repeated call adds no second set of links. The suffix
// follows the document's own alias even after an exchange of roles.
void TPolaFormulPIT28_18::CreateLinks() {
    if (FieldLinkList.Count() > 0)
        return;
    const QString p = OrgToJestPIT28 ? QStringLiteral("1") : QStringLiteral("2");
    AddLinksEx({1}, true, {QStringLiteral("NIP_PESEL")}, p);
    AddLinks({4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, p);
    if (TFormulField* f = GetDajPole(137))
        f->LinkSymbols = QStringLiteral("NIP_PESEL");
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

} // namespace orv

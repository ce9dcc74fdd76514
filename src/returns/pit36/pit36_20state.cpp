// The situation of a PIT-36 in its set (its role, the couple's other
// return, its PIT/O and PIT/D) and the links of its identification boxes.
#include "returns/pit36/pit36_20.h"

#include "formmodel/rules/aliases.h"

#include <tuple>

namespace orv {

namespace {

constexpr int kMaxPITO = 20;

bool obecny(TPolaFormulPIT36_20& pf, const QString& alias) {
    return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, TBits());
}

} // namespace

void RefreshModuleVarsPIT36_20(TPolaFormulPIT36_20& pf) {
    SetNoCalcLinkedFieldForPITD(pf);
    pf.ToJestP36_2 = pf.CzyWlasnyAlias(QStringLiteral("PIT36_20_M"));
    pf.ToJestP36 = !pf.ToJestP36_2;
    pf.JestP37_2 = !pf.ToJestP36_2 && obecny(pf, QStringLiteral("PIT37_20_M"));
    pf.JestP36_2 = !pf.ToJestP36_2 && obecny(pf, QStringLiteral("PIT36_20_M"));

    const QString wzor = pf.ToJestP36_2 ? QStringLiteral("PITO_M_Z%n") : QStringLiteral("PITO_Z%n");
    pf.pito = InsertAliasNumber(wzor, 1);
    pf.jestAliaspo = pf.CzyJestAlias(pf.pito);
    pf.jestpo = obecny(pf, pf.pito);
    pf.ilePITO = 0;
    if (pf.jestpo)
        for (int n = 1; n <= kMaxPITO && obecny(pf, InsertAliasNumber(wzor, n)); ++n)
            ++pf.ilePITO;

    // The spouse's own return carries the spouse's annexes in its own column.
    pf.pitb = pf.ToJestP36_2 ? QStringLiteral("PITB_M_Z1") : QStringLiteral("PITB_Z1");
    pf.pitbm = pf.ToJestP36_2 ? QString() : QStringLiteral("PITB_M_Z1");
    pf.jestAliaspb = pf.CzyJestAlias(pf.pitb);
    pf.jestpb = obecny(pf, pf.pitb);
    pf.jestAliaspbm = !pf.pitbm.isEmpty() && pf.CzyJestAlias(pf.pitbm);
    pf.jestpbm = pf.jestAliaspbm && obecny(pf, pf.pitbm);

    pf.pitz = pf.ToJestP36_2 ? QStringLiteral("PITZ_M") : QStringLiteral("PITZ");
    pf.pitzm = pf.ToJestP36_2 ? QString() : QStringLiteral("PITZ_M");
    pf.jestAliaspz = pf.CzyJestAlias(pf.pitz);
    pf.jestpz = obecny(pf, pf.pitz);
    pf.jestAliaspzm = !pf.pitzm.isEmpty() && pf.CzyJestAlias(pf.pitzm);
    pf.jestpzm = pf.jestAliaspzm && obecny(pf, pf.pitzm);

    pf.pitm = pf.ToJestP36_2 ? QStringLiteral("PITM_M_Z%n") : QStringLiteral("PITM_Z%n");
    pf.pitmm = pf.ToJestP36_2 ? QString() : QStringLiteral("PITM_M_Z%n");
    for (auto [wzor, ile, jest, alias] : {std::tuple{&pf.pitm, &pf.ilepm, &pf.jestpm, &pf.jestAliaspm},
                                          std::tuple{&pf.pitmm, &pf.ilepmm, &pf.jestpmm, &pf.jestAliaspmm}}) {
        *ile = 0;
        *alias = !wzor->isEmpty() && pf.CzyJestAlias(InsertAliasNumber(*wzor, 1));
        for (int n = 1; n <= 2 && *alias && obecny(pf, InsertAliasNumber(*wzor, n)); ++n)
            ++*ile;
        *jest = *ile > 0;
    }

    // PIT/ZG of either column, whatever their numbering.
    RefreshPZG(pf, pf.pzg, pf.ToJestP36_2 ? QStringLiteral("PITZG_M_Z%n") : QStringLiteral("PITZG_Z%n"));
    pf.pzgm = TPZGAnnexes();
    if (!pf.ToJestP36_2)
        RefreshPZG(pf, pf.pzgm, QStringLiteral("PITZG_M_Z%n"));

    pf.pit2k = QStringLiteral("PIT2K");
    pf.jestAliasp2k = pf.CzyJestAlias(pf.pit2k);
    pf.jestp2k = obecny(pf, pf.pit2k);
    pf.pituz = pf.ToJestP36_2 ? QStringLiteral("PITUZ_M") : QStringLiteral("PITUZ");
    pf.jestAliasPUZ = pf.CzyJestAlias(pf.pituz);
    pf.jestPUZ = obecny(pf, pf.pituz);

    // One PIT/D of the couple, or one per spouse filing apart.
    pf.pitd = QStringLiteral("PITD");
    pf.jestAliaspd = pf.CzyJestAlias(pf.pitd);
    if (!pf.jestAliaspd) {
        pf.pitd = pf.ToJestP36_2 ? QStringLiteral("PITD_M") : QStringLiteral("PITD_P");
        pf.jestAliaspd = pf.CzyJestAlias(pf.pitd);
    }
    pf.jestpd = obecny(pf, pf.pitd);
}

void TPolaFormulPIT36_20::CreateLinks() {
    // The parts of the flat-rate boxes 197-204: the b parts (655-662) to the
    // grosz rounded up, the a parts of 197 and 198 in whole złoty, the
    // other a parts to the grosz.
    for (int n = 655; n <= 662; ++n)
        if (TFormulField* f = GetDajPole(n)) {
            f->Decimal = 2;
            f->RoundToUp = true;
        }
    for (int n = 797; n <= 804; ++n)
        if (TFormulField* f = GetDajPole(n))
            f->Decimal = n <= 798 ? 0 : 2;
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
    if (FieldLinkList.Count() > 0)
        return;
    LockFilingMethodSquares(*this);
    ClearLinks();
    LinkReturnIdentification(*this, ToJestP36, !JestP37_2 && !JestP36_2 && Tak(6, {2, 3}));
    if (TFormulField* f = GetDajPole(327))
        f->LinkSymbols = QStringLiteral("NIP_PESEL");
}

} // namespace orv

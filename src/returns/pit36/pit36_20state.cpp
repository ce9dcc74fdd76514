// The situation of a PIT-36 in its set (its role, the couple's other
// return, its PIT/O and PIT/D) and the links of its identification boxes.
#include "returns/pit36/pit36_20.h"

#include "formmodel/engine/unitmanager.h"
#include "formmodel/rules/aliases.h"
#include "returns/pit36/pit36_20rules.h"

#include <tuple>
#include <utility>

namespace orv {

namespace {

constexpr int kMaxPITO = 20;

bool obecny(TPolaFormulPIT36_20& pf, const QString& alias) {
    return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, TBits());
}

// A return of the set: named, present, and its alias kept when present.
void zeznanie(TPolaFormulPIT36_20& pf, const char* alias, bool& nazwany, bool& jest, QString* pole) {
    const QString a = QLatin1String(alias);
    nazwany = pf.CzyJestAlias(a);
    jest = nazwany && pf.TakEx(a, 0, TBits());
    if (jest && pole)
        *pole = a;
}

void zwroty(TPolaFormulPIT36_20& pf) {
    pf.pit = QStringLiteral("PIT36_20");
    pf.pit_2.clear();
    pf.pit28.clear();
    pf.pit28_2.clear();
    zeznanie(pf, "P28_18", pf.JestAliasP28, pf.JestP28, &pf.pit28);
    zeznanie(pf, "P28_18_M", pf.JestAliasP28_2, pf.jestP28_2, &pf.pit28_2);
    zeznanie(pf, "PIT37_20", pf.JestAliasP37, pf.JestP37, &pf.pit);
    zeznanie(pf, "PIT37_20_M", pf.JestAliasP37_2, pf.JestP37_2, &pf.pit_2);
    zeznanie(pf, "PIT36_20", pf.JestAliasP36, pf.JestP36, &pf.pit);
    zeznanie(pf, "PIT36_20_M", pf.JestAliasP36_2, pf.JestP36_2, &pf.pit_2);
    pf.org_jestP37_2 = pf.JestP37_2;
    pf.org_jestP36_2 = pf.JestP36_2;

    const bool malzonek = !pf.Org_ToJestP36;
    pf.JestP36L = obecny(pf, QStringLiteral("P36L_10"));
    pf.JestP36L_2 = obecny(pf, QStringLiteral("P36L_10_M"));
    pf.pit36L.clear();
    if (!malzonek && pf.JestP36L)
        pf.pit36L = QStringLiteral("P36L_10");
    else if (malzonek && pf.JestP36L_2)
        pf.pit36L = QStringLiteral("P36L_10_M");

    // A spouse without a return of its own shows its PIT-38 here.
    pf.pit38.clear();
    pf.pit38m.clear();
    pf.JestP38 = pf.JestP38m = false;
    const QString p38 = malzonek ? QStringLiteral("PIT38_10_M") : QStringLiteral("PIT38_10");
    if ((pf.JestP38 = obecny(pf, p38)))
        pf.pit38 = p38;
    if (!malzonek && !pf.JestP36_2 && !pf.JestP37_2 && (pf.JestP38m = obecny(pf, QStringLiteral("PIT38_10_M"))))
        pf.pit38m = QStringLiteral("PIT38_10_M");
}

// One PIT/D (or PIT-2K) of the couple; without it, each spouse filing
// apart may have its own.
void wspolnyLubWlasny(TPolaFormulPIT36_20& pf, const QString& wspolny, QString& alias, bool& nazwany, bool& jest,
                      bool& podatnika, bool& malzonka) {
    alias = wspolny;
    nazwany = pf.CzyJestAlias(alias);
    jest = nazwany && pf.TakEx(alias, 0, TBits());
    podatnika = malzonka = false;
    if (nazwany)
        return;
    const bool malzonek = !pf.Org_ToJestP36;
    const QString wlasny = wspolny + (malzonek ? QStringLiteral("_M") : QStringLiteral("_P"));
    if (!pf.CzyJestAlias(wlasny))
        return;
    nazwany = true;
    alias = wlasny;
    jest = pf.TakEx(wlasny, 0, TBits());
    (malzonek ? malzonka : podatnika) = jest;
}

bool kwadrat(TPolaFormulPIT36_20& pf, const QString& alias, int box, uint8_t square) {
    return pf.TakEx(alias, box, Znaczniki({square}));
}

// Whether the return carrying the PIT/D is the spouse's: then this return
// and the other one change roles for the PIT/D boxes. Reads the other
// returns' boxes without calculating them.
bool zamianaRol(TPolaFormulPIT36_20& pf) {
    struct Zeznanie {
        bool jest;
        const char* alias;
        int pole;
    };
    const Zeznanie podatnika[] = {{pf.JestP36, "PIT36_20", 325}, {pf.JestP37, "PIT37_20", 141},
                                  {pf.JestP28, "P28_18", 135}};
    const Zeznanie malzonka[] = {{pf.JestP36_2, "PIT36_20_M", 325}, {pf.JestP37_2, "PIT37_20_M", 141},
                                 {pf.jestP28_2, "P28_18_M", 135}};
    auto pierwszy = [](const Zeznanie (&z)[3]) -> const Zeznanie* {
        for (const Zeznanie& e : z)
            if (e.jest)
                return &e;
        return nullptr;
    };
    bool x = true;
    if (const Zeznanie* p = pierwszy(podatnika)) {
        x = kwadrat(pf, QLatin1String(p->alias), p->pole, 2);
        if (!x)
            if (const Zeznanie* m = pierwszy(malzonka))
                x = kwadrat(pf, QLatin1String(m->alias), m->pole, 1);
    }
    // This document does not count as the other spouse's return.
    const bool drugiMalzonka = pf.JestP37_2 || (pf.JestP36_2 && pf.Org_ToJestP36);
    if (!drugiMalzonka && pf.Tak(6, {2, 3, 4}))
        x = false;
    return x;
}

void ustalRole(TPolaFormulPIT36_20& pf) {
    struct Przywroc {
        TPolaFormulPIT36_20& pf;
        bool calcDisable, setup;
        ~Przywroc() {
            pf.SetCalcDisable(calcDisable);
            pf.SetupCalculated = setup;
        }
    } przywroc{pf, pf.CalcDisable(), pf.SetupCalculated};
    pf.SetCalcDisable(true);
    pf.SetupCalculated = false;

    bool x = false;
    if (pf.jestpd_1 || pf.jestpd_2)
        pf.ToJestP36_2 = false;
    else
        x = zamianaRol(pf);
    // The spouse's squares of 37-40 are reached only in joint filing.
    for (int n = 37; n <= 40; ++n)
        if (TFormulField* f = pf.GetDajPrzelacznik(n, 2))
            f->NoTab = !pf.Tak(6, {2, 3});
    if (x) {
        std::swap(pf.pit, pf.pit_2);
        std::swap(pf.pit28, pf.pit28_2);
        std::swap(pf.JestP36, pf.JestP36_2);
        std::swap(pf.JestP37, pf.JestP37_2);
        std::swap(pf.JestP28, pf.jestP28_2);
        pf.ToJestP36_2 = !pf.ToJestP36_2;
    }
    pf.ToJestP36 = !pf.ToJestP36_2;
}

} // namespace

void RefreshModuleVarsPIT36_20(TPolaFormulPIT36_20& pf) {
    SetNoCalcLinkedFieldForPITD(pf);
    if (!pf.FirstRefreshModuleVars)
        return;
    // The annexes' columns follow the document's own alias; only the PIT/D
    // boxes follow the roles worked out at the end.
    pf.ToJestP36_2 = pf.CzyWlasnyAlias(QStringLiteral("PIT36_20_M"));
    pf.ToJestP36 = !pf.ToJestP36_2;
    pf.Org_ToJestP36 = pf.ToJestP36;
    zwroty(pf);
    wspolnyLubWlasny(pf, QStringLiteral("PITD"), pf.pitd, pf.jestAliaspd, pf.jestpd, pf.jestpd_1, pf.jestpd_2);
    wspolnyLubWlasny(pf, QStringLiteral("PIT2K"), pf.pit2k, pf.jestAliasp2k, pf.jestp2k, pf.jestp2k_1,
                     pf.jestp2k_2);

    const QString wzor = pf.ToJestP36_2 ? QStringLiteral("PITO_M_Z%n") : QStringLiteral("PITO_Z%n");
    pf.pito = InsertAliasNumber(wzor, 1);
    pf.jestAliaspo = pf.CzyJestAlias(pf.pito);
    pf.jestpo = obecny(pf, pf.pito);
    pf.ilePITO = 0;
    pf.pituz = pf.ToJestP36_2 ? QStringLiteral("PITUZ_M") : QStringLiteral("PITUZ");
    pf.jestAliasPUZ = pf.jestPUZ = false;
    if (pf.jestpo) {
        for (int n = 1; n <= kMaxPITO && obecny(pf, InsertAliasNumber(wzor, n)); ++n)
            ++pf.ilePITO;
        pf.jestAliasPUZ = pf.CzyJestAlias(pf.pituz);
        pf.jestPUZ = obecny(pf, pf.pituz);
    }

    // The spouse's own return carries the spouse's annexes in its own column.
    pf.pitb = pf.ToJestP36_2 ? QStringLiteral("PITB_M_Z1") : QStringLiteral("PITB_Z1");
    pf.pitbm = pf.ToJestP36_2 ? QString() : QStringLiteral("PITB_M_Z1");
    pf.jestAliaspb = pf.CzyJestAlias(pf.pitb);
    pf.jestpb = obecny(pf, pf.pitb);
    pf.jestAliaspbm = !pf.pitbm.isEmpty() && pf.CzyJestAlias(pf.pitbm);
    pf.jestpbm = pf.jestAliaspbm && obecny(pf, pf.pitbm);

    // A PIT/Z goes with the PIT-36L of its person when there is one.
    pf.pitz = pf.ToJestP36_2 ? QStringLiteral("PITZ_M") : QStringLiteral("PITZ");
    pf.pitzm = pf.ToJestP36_2 ? QString() : QStringLiteral("PITZ_M");
    const bool pitzDo36L = pf.ToJestP36_2 ? pf.JestP36L_2 : pf.JestP36L;
    pf.jestAliaspz = !pitzDo36L && pf.CzyJestAlias(pf.pitz);
    pf.jestpz = pf.jestAliaspz && obecny(pf, pf.pitz);
    const bool pitzmGdzieIndziej = pf.JestP36_2 || pf.JestP36L_2;
    pf.jestAliaspzm = !pf.pitzm.isEmpty() && !pitzmGdzieIndziej && pf.CzyJestAlias(pf.pitzm);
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

    ustalRole(pf);
}

bool TPolaFormulPIT36_20::CzyPodpolaPZG(const QString& alias, std::initializer_list<int> boxes) {
    auto* c = dynamic_cast<TPITFormulCalc*>(GetCalcByAlias(alias));
    if (!c || !c->RPITUnitManager || c->RPITUnitManager->ProjectSymbol() != QLatin1String("PITZG_5"))
        return false;
    return c->CzyPodpola_(0, SenderFieldSymbolExt(alias).toInt(), boxes);
}

namespace pit36 {

QStringList ZalacznikiPZG(TPolaFormulPIT36_20& pf, const TPZGAnnexes& z, std::initializer_list<int> boxes) {
    QStringList a;
    for (const QString& alias : z.pzgPolaczone)
        if (pf.CzyPodpolaPZG(alias, boxes))
            a.append(alias);
    return a;
}

Currency SumaPolaZalPZG(TPolaFormulPIT36_20& pf, const TPZGAnnexes& z, int box) {
    Currency s;
    for (const QString& alias : ZalacznikiPZG(pf, z, {box}))
        s += pf.GetKwotaEx(alias, box);
    return s;
}

} // namespace pit36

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
    LinkReturnIdentification(*this, Org_ToJestP36, !org_jestP37_2 && !org_jestP36_2 && Tak(6, {2, 3}));
    if (TFormulField* f = GetDajPole(327))
        f->LinkSymbols = QStringLiteral("NIP_PESEL");
}

} // namespace orv

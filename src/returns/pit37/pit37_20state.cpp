// The situation of a PIT-37 in its set (which returns and annexes exist,
// which role this return plays) and the links of its identification boxes.
#include "returns/pit37/pit37_20.h"

#include "formmodel/rules/aliases.h"
#include "formmodel/engine/calcmanager.h"

#include <utility>

namespace orv {

namespace {

// Works out which returns and annexes of the set exist and whether this PIT-37 plays the
// taxpayer's or the spouse's part, and keeps the answer in fields of TPolaFormulPIT37_20.
// RefreshModuleVarsPIT37_20 looks up the aliases, then lets ustalRole exchange the two persons'
// fields; that step comes last because it reads the flags found before it. CreateLinks relies on
// box 6 and on the copies taken before the exchange.
const QString kPIT37 = QStringLiteral("PIT37_20");
const QString kPIT37M = QStringLiteral("PIT37_20_M");
const QString kPIT36 = QStringLiteral("PIT36_20");
const QString kPIT36M = QStringLiteral("PIT36_20_M");
const QString kP28 = QStringLiteral("P28_18");
const QString kP28M = QStringLiteral("P28_18_M");
constexpr int kMaxPITO = 20;

bool obecny(TPolaFormulPIT37_20& pf, const QString& alias) { return pf.TakEx(alias, 0, TBits()); }

// Alias flag, presence flag and the alias field when present.
void znajdz(TPolaFormulPIT37_20& pf, const QString& alias, bool& jestAlias, bool& jest, QString* pole) {
    jestAlias = pf.CzyJestAlias(alias);
    jest = jestAlias && obecny(pf, alias);
    // The caller's text is left alone when the document is absent. That lets successive lookups
    // into one field act as a priority list, the last one present winning.
    if (jest && pole)
        *pole = alias;
}

bool znacznikEx(TPolaFormulPIT37_20& pf, const QString& alias, int pole, int znacznik) {
    return pf.TakEx(alias, pole, Znaczniki({znacznik}));
}

bool czyZamiana(TPolaFormulPIT37_20& pf) {
    bool e = false;
    // The main document is asked for square 2 first, with PIT-37 ahead of PIT-36 and P28; failing
    // that, the _M document is asked for square 1.
    if (pf.JestP37)
        e = znacznikEx(pf, kPIT37, 141, 2);
    else if (pf.JestP36)
        e = znacznikEx(pf, kPIT36, 325, 2);
    else if (pf.JestP28)
        e = znacznikEx(pf, kP28, 135, 2);
    if (!e) {
        // A set with no main document at all is exchanged, so that a lone _M return takes the
        // taxpayer's part.
        if (!pf.JestP36 && !pf.JestP37 && !pf.JestP28)
            e = true;
        else if (pf.JestP37_2)
            e = znacznikEx(pf, kPIT37M, 141, 1);
        else if (pf.JestP36_2)
            e = znacznikEx(pf, kPIT36M, 325, 1);
        else if (pf.jestP28_2)
            e = znacznikEx(pf, kP28M, 135, 1);
    }
    // With no second PIT-37 or PIT-36, squares 2, 3 and 4 in box 6 veto the exchange, whatever the
    // other marks say.
    if (!pf.JestP37_2 && !pf.JestP36_2 && pf.Tak(6, {2, 3, 4}))
        e = false;
    return e;
}

// Step 10 reads boxes of other documents without calculating them.
void ustalRole(TPolaFormulPIT37_20& pf) {
    const bool calcDisable = pf.CalcDisable();
    const bool setupCalculated = pf.SetupCalculated;
    // The destructor puts both settings back on every way out, including the early return below.
    struct Restore {
        TPolaFormulPIT37_20& pf;
        bool calcDisable, setupCalculated;
        ~Restore() {
            pf.SetCalcDisable(calcDisable);
            pf.SetupCalculated = setupCalculated;
        }
    } restore{pf, calcDisable, setupCalculated};
    pf.SetCalcDisable(true);
    pf.SetupCalculated = false;
    if (pf.jestpd_1 || pf.jestpd_2) {
        pf.ToJestP37 = true;
        pf.ToJestP37_2 = false;
        return;
    }
    if (czyZamiana(pf)) {
        // Paired fields must move together. For a lone PIT37_20_M, JestP37_2 passes to JestP37 and
        // ToJestP37_2 turns from true to false, making it the taxpayer's return.
        std::swap(pf.pit, pf.pit_2);
        std::swap(pf.pit28, pf.pit28_2);
        pf.ToJestP37_2 = !pf.ToJestP37_2;
        std::swap(pf.JestP36, pf.JestP36_2);
        std::swap(pf.JestP37, pf.JestP37_2);
        std::swap(pf.JestP28, pf.jestP28_2);
    }
}

} // namespace

void RefreshModuleVarsPIT37_20(TPolaFormulPIT37_20& pf) {
    SetNoCalcLinkedFieldForPITD(pf);
    // Unless FirstRefreshModuleVars is set, the call ends here and the earlier values stay in
    // force.
    if (!pf.FirstRefreshModuleVars)
        return;

    pf.pituz.clear();
    pf.jestAliasPUZ = pf.jestPUZ = false;
    pf.pit = kPIT37;
    pf.pit_2.clear();
    pf.pit36L = QStringLiteral("P36L_10");
    pf.pit36L_2 = QStringLiteral("P36L_10_M");
    pf.pit38 = QStringLiteral("PIT38_10");
    pf.pit38m = QStringLiteral("PIT38_10_M");
    pf.JestP28 = pf.jestP28_2 = pf.JestP38 = pf.JestP38m = false;

    const bool s = pf.CzyWlasnyAlias(kPIT37M);
    pf.Org_ToJestP37 = !s;
    pf.pit28.clear();
    pf.pit28_2.clear();

    znajdz(pf, kP28, pf.JestAliasP28, pf.JestP28, &pf.pit28);
    znajdz(pf, kP28M, pf.JestAliasP28_2, pf.jestP28_2, &pf.pit28_2);
    znajdz(pf, kPIT36, pf.JestAliasP36, pf.JestP36, &pf.pit);
    znajdz(pf, kPIT36M, pf.JestAliasP36_2, pf.JestP36_2, &pf.pit_2);
    pf.org_JestP36_2 = pf.JestP36_2;
    bool alias = false;
    znajdz(pf, pf.pit36L, alias, pf.JestP36L, nullptr);
    znajdz(pf, pf.pit36L_2, alias, pf.JestP36L_2, nullptr);

    // The previous refresh's role decides which PIT-38 is this person's.
    pf.pit38.clear();
    pf.pit38m.clear();
    if (pf.ToJestP37_2) {
        znajdz(pf, QStringLiteral("PIT38_10_M"), alias, pf.JestP38, nullptr);
        pf.pit38 = QStringLiteral("PIT38_10_M");
    } else {
        znajdz(pf, QStringLiteral("PIT38_10"), alias, pf.JestP38, nullptr);
        pf.pit38 = QStringLiteral("PIT38_10");
        if (!pf.JestP36_2 && !pf.JestP37_2) {
            znajdz(pf, QStringLiteral("PIT38_10_M"), alias, pf.JestP38m, nullptr);
            pf.pit38m = QStringLiteral("PIT38_10_M");
        }
    }

    znajdz(pf, kPIT37, pf.JestAliasP37, pf.JestP37, &pf.pit);
    znajdz(pf, kPIT37M, pf.JestAliasP37_2, pf.JestP37_2, &pf.pit_2);
    // Kept unswapped for CreateLinks, which needs to know what really stands in the set.
    pf.org_JestP37_2 = pf.JestP37_2;
    // Overwritten only now, since the PIT-38 lookup above still needed the earlier role.
    pf.ToJestP37_2 = s;
    pf.ToJestP37 = !s;

    pf.pitd = QStringLiteral("PITD");
    znajdz(pf, pf.pitd, pf.jestAliaspd, pf.jestpd, nullptr);
    pf.jestpd_1 = pf.jestpd_2 = false;
    // The alias ending in _P or _M is tried only when the common one does not exist; a common
    // alias without a document still blocks it.
    if (!pf.jestAliaspd) {
        const QString a = pf.ToJestP37 ? QStringLiteral("PITD_P") : QStringLiteral("PITD_M");
        znajdz(pf, a, pf.jestAliaspd, pf.jestpd, nullptr);
        (pf.ToJestP37 ? pf.jestpd_1 : pf.jestpd_2) = pf.jestpd;
        pf.pitd = a;
    }
    pf.pit2k = QStringLiteral("PIT2K");
    znajdz(pf, pf.pit2k, pf.jestAliasp2k, pf.jestp2k, nullptr);
    pf.jestp2k_1 = pf.jestp2k_2 = false;
    if (!pf.jestAliasp2k) {
        const QString a = pf.ToJestP37 ? QStringLiteral("PIT2K_P") : QStringLiteral("PIT2K_M");
        znajdz(pf, a, pf.jestAliasp2k, pf.jestp2k, nullptr);
        (pf.ToJestP37 ? pf.jestp2k_1 : pf.jestp2k_2) = pf.jestp2k;
        pf.pit2k = a;
    }

    pf.ilePITO = 0;
    const QString wzor = s ? QStringLiteral("PITO_M_Z%n") : QStringLiteral("PITO_Z%n");
    pf.pito = InsertAliasNumber(wzor, 1);
    znajdz(pf, pf.pito, pf.jestAliaspo, pf.jestpo, nullptr);
    if (pf.jestpo) {
        pf.ilePITO = 1;
        // Counting stops at the first gap: with Z1, Z2 and Z4 present the result is 2.
        for (int n = 2; n <= kMaxPITO; ++n) {
            const QString a = InsertAliasNumber(wzor, n);
            if (!pf.CzyJestAlias(a) || !obecny(pf, a))
                break;
            ++pf.ilePITO;
        }
        pf.pituz = s ? QStringLiteral("PITUZ_M") : QStringLiteral("PITUZ");
        znajdz(pf, pf.pituz, pf.jestAliasPUZ, pf.jestPUZ, nullptr);
    }
    pf.ilePITO_real = pf.ilePITO;

    ustalRole(pf);
    // ustalRole may have flipped the role, so this flag is derived again to stay the opposite of
    // ToJestP37_2.
    pf.ToJestP37 = !pf.ToJestP37_2;
}

void TPolaFormulPIT37_20::CreateLinks() {
    // Existing links are never rebuilt here; a caller that wants new ones clears the list first.
    if (FieldLinkList.Count() > 0)
        return;
    const bool wspolnie = Tak(6, {2, 3});
    LockFilingMethodSquares(*this);
    ClearLinks();
    const QString nipPesel = QStringLiteral("NIP_PESEL");
    // The last argument is true only for a joint return with neither _M return in the set, judged
    // before any exchange of roles.
    LinkReturnIdentification(*this, Org_ToJestP37, !org_JestP37_2 && !org_JestP36_2 && wspolnie);
    if (TFormulField* f = GetDajPole(143))
        f->LinkSymbols = nipPesel;
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

} // namespace orv

/*
 * Works out which returns in the set a housing annex belongs to and which spouse comes first on
 * it, then links and checks the identification boxes to match. FindHousingRoles gathers the answer
 * in a THousingRoles, and CreateHousingLinks turns it into link prefixes, so the roles have to be
 * found before the links are built. RelinkPartner makes the paired annex repeat both steps.
 * Nothing is kept here between calls; what changes is the calc passed in.
 */
#include "annexes/pitd/housingroles.h"

#include "formmodel/engine/calcmanager.h"
#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "returns/kit/formmodule.h"

namespace orv {

namespace {

// Aliases of the taxpayer's returns; the spouse's are the same with "_M" appended.
const QString kPIT36 = QStringLiteral("PIT36_20");
const QString kPIT37 = QStringLiteral("PIT37_20");
const QString kP28 = QStringLiteral("P28_18");

// Box of a return that says which spouse attaches the PIT/D.
bool zalaczaPITD(TPITFormulCalc& calc, bool p36, bool p37, bool p28, const QString& pit, const QString& pit28,
                 int znacznik) {
    const TBits m = Znaczniki({znacznik});
    if (p36)
        return calc.TakEx(pit, 325, m);
    if (p37)
        return calc.TakEx(pit, 141, m);
    if (p28)
        return calc.TakEx(pit28, 135, m);
    return false;
}

QString bezSeparatorow(QString s) {
    s.remove(u'-');
    s.remove(u' ');
    return s;
}

} // namespace

bool DocumentPresent(TPITFormulCalc& calc, const QString& alias) {
    return calc.CzyJestAlias(alias) && calc.TakEx(alias, 0, TBits());
}

THousingRoles FindHousingRoles(TPITFormulCalc& calc, const QString& ownBase, const QString& partnerBase,
                               bool p37Wins) {
    THousingRoles r;
    // The spouse's alias is tried only when the taxpayer's fails, so own1 and own2 are never both
    // set. The partner takes the same suffix: "PITD_M" pairs with "PIT2K_M", and the couple's
    // annex with a partner without a suffix.
    r.own1 = calc.CzyWlasnyAlias(ownBase + QStringLiteral("_P"));
    r.own2 = !r.own1 && calc.CzyWlasnyAlias(ownBase + QStringLiteral("_M"));
    r.partner = partnerBase + (r.own1 ? QStringLiteral("_P") : r.own2 ? QStringLiteral("_M") : QString());
    r.jestPartner = DocumentPresent(calc, r.partner);

    auto zeznania = [&](const QString& suffix, bool& p36, bool& p37, bool& p28, QString& pit, QString& pit28) {
        p36 = DocumentPresent(calc, kPIT36 + suffix);
        if (p36)
            pit = kPIT36 + suffix;
        // PIT-37 is looked up beside a PIT-36 only when p37Wins, and then its alias replaces the
        // one in pit. PIT-28 has its own slot because it can accompany either.
        if (!p36 || p37Wins) {
            p37 = DocumentPresent(calc, kPIT37 + suffix);
            if (p37)
                pit = kPIT37 + suffix;
        }
        p28 = DocumentPresent(calc, kP28 + suffix);
        if (p28)
            pit28 = kP28 + suffix;
    };
    if (!r.own2)
        zeznania(QString(), r.jestP36, r.jestP37, r.jestP28, r.pit, r.pit28);
    if (!r.own1)
        zeznania(QStringLiteral("_M"), r.jestP36_2, r.jestP37_2, r.jestP28_2, r.pit_2, r.pit28_2);
    // The spouse's own annex moves its returns into the first slots, so callers find the annex
    // owner's returns there in every case; the second slots are emptied.
    if (r.own2) {
        r.pit = r.pit_2;
        r.pit28 = r.pit28_2;
        r.jestP36 = r.jestP36_2;
        r.jestP37 = r.jestP37_2;
        r.jestP28 = r.jestP28_2;
        r.pit_2.clear();
        r.pit28_2.clear();
        r.jestP36_2 = r.jestP37_2 = r.jestP28_2 = false;
    }

    if (r.own1 || r.own2 || !r.MaZeznanie_2())
        return r;
    // Roles turn round when the taxpayer's return carries mark 2, when the taxpayer has no return,
    // or when the spouse's return carries mark 1. With only "PIT37_20_M" in the set, pit is empty
    // before the swap and holds that alias after it.
    bool odwrocone = zalaczaPITD(calc, r.jestP36, r.jestP37, r.jestP28, r.pit, r.pit28, 2);
    if (!odwrocone)
        odwrocone = !r.MaZeznanie() ||
                    zalaczaPITD(calc, r.jestP36_2, r.jestP37_2, r.jestP28_2, r.pit_2, r.pit28_2, 1);
    r.Odwrocone = odwrocone;
    if (odwrocone) {
        std::swap(r.pit, r.pit_2);
        std::swap(r.pit28, r.pit28_2);
        std::swap(r.jestP36, r.jestP36_2);
        std::swap(r.jestP37, r.jestP37_2);
        std::swap(r.jestP28, r.jestP28_2);
    }
    return r;
}

// Old links are cleared first, since a change of roles changes the prefixes. The couple's annex
// uses prefix 1 then 2, or 2 then 1 when turned round; an own annex uses its owner's prefix and
// gets no spouse links.
void CreateHousingLinks(TPITFormulCalc& calc, const THousingRoles& roles, int spouseIdBox,
                        std::initializer_list<int> taxpayerBoxes, std::initializer_list<int> spouseBoxes) {
    calc.ClearLinks();
    const QString nipPesel = QStringLiteral("NIP_PESEL");
    const bool pierwszy = roles.own1 || (!roles.own2 && !roles.Odwrocone);
    const QString p = pierwszy ? QStringLiteral("1") : QStringLiteral("2");
    calc.AddLinksEx({1}, true, {nipPesel}, p);
    calc.AddLinks(taxpayerBoxes, p);
    if (roles.own1 || roles.own2)
        return;
    const QString drugi = roles.Odwrocone ? QStringLiteral("1") : QStringLiteral("2");
    calc.AddLinksEx({spouseIdBox}, true, {nipPesel}, drugi);
    calc.AddLinks(spouseBoxes, drugi);
}

void RelinkPartner(TPITFormulCalc& calc, const QString& partnerAlias) {
    auto* other = calc.CalcManager() ? dynamic_cast<TPITFormulCalc*>(calc.CalcManager()->FormulCalcByName(partnerAlias))
                                     : nullptr;
    if (!other)
        return;
    // The flag is raised for this one refresh and then put back. The refresh comes before
    // CreateLinks because the links depend on the roles it finds.
    const bool first = other->FirstRefreshModuleVars;
    other->FirstRefreshModuleVars = true;
    other->RefreshModuleVars();
    other->FirstRefreshModuleVars = first;
    other->CreateLinks();
}

void CheckHousingIdentifiers(TPITFormulCalc& calc, int nrPola, int birthBox1, int birthBox2) {
    if (nrPola == 1) {
        CheckTaxIdFieldWithMarks(&calc, 1, birthBox1, QStringLiteral("podatnika"), false, 101, 102);
    } else if (nrPola == 2) {
        CheckTaxIdFieldWithMarks(&calc, 2, birthBox2, QStringLiteral("małżonka"), false, 103, 104);
        if (SameTaxId(calc.GetTekst(2), calc.GetTekst(1)))
            calc.Blad0(QStringLiteral("Identyfikator podatkowy małżonka jest taki sam jak podatnika. Należy poprawić "
                                      "identyfikator podatkowy podatnika lub małżonka."));
    }
}

void FormatIdentifierBoxes(TPITFormulCalc& calc, int nrPola) {
    switch (nrPola) {
    case 1:
    case 2:
        if (TaxIdKind(calc.GetTekst(nrPola)) == kTaxIdNIP)
            calc.SetWynikTekst(FormatNIP(calc.GetTekst(nrPola), kNipPlain));
        break;
    case 101:
    case 102:
    case 103:
    case 104: {
        const int nip = nrPola <= 102 ? 101 : 103;
        // A pair with either mark filled is left as it is. With a PESEL in box 1 and both marks
        // empty, box 101 gets "01" and box 102 stays empty.
        if (!calc.GetPuste(uint16_t(nip)) || !calc.GetPuste(uint16_t(nip + 1)))
            break;
        // "NIP" is struck out for a PESEL and "PESEL" for a NIP.
        const uint8_t kind = TaxIdKind(calc.GetTekst(nrPola <= 102 ? 1 : 2));
        const bool skreslony = nrPola == nip ? kind == kTaxIdPESEL : kind == kTaxIdNIP;
        calc.SetWynikTekst(skreslony ? QStringLiteral("01") : QString());
        break;
    }
    default: break;
    }
}

// Two empty identifiers do not count as equal, so an unfilled couple's annex raises no error.
// "12-3" and "1 23" do, as both reduce to "123".
bool SameTaxId(const QString& a, const QString& b) {
    const QString x = bezSeparatorow(a);
    return !x.isEmpty() && x == bezSeparatorow(b);
}

} // namespace orv

// The role a PIT-36 plays in its set: the return of the couple that does
// not carry the PIT/D acts as the spouse's for the PIT/D boxes, and the
// PIT/ZG annexes a return reads.
#include "returnset.h"

#include "returns/pit36/pit36_20.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P36 = QStringLiteral("PIT36_20");
const QString M36 = QStringLiteral("PIT36_20_M");
const QString P37 = QStringLiteral("PIT37_20");
const QString D = QStringLiteral("PITD");

TPolaFormulPIT36_20* pit36(ReturnSet& s, const QString& alias) {
    return dynamic_cast<TPolaFormulPIT36_20*>(s.Calc(alias));
}

struct RoleCase {
    const char* name;
    const char* alias;   // the PIT-36 under test
    const char* filing;  // box 6
    const char* pitdBox; // box 325
    bool actsAsTaxpayer;
};

class Pit36Role : public testing::TestWithParam<RoleCase> {};

TEST_P(Pit36Role, FollowsWhoCarriesThePitD) {
    const RoleCase& c = GetParam();
    const QString a = QLatin1String(c.alias);
    ReturnSet s;
    s.Return(a, P36);
    s.Type(a, "1", "44051401458");
    s.Type(a, "6", QLatin1String(c.filing));
    if (*c.pitdBox)
        s.Type(a, "325", QLatin1String(c.pitdBox));
    s.Calculate(false, true);
    TPolaFormulPIT36_20* pf = pit36(s, a);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->ToJestP36, c.actsAsTaxpayer);
    EXPECT_NE(pf->ToJestP36, pf->ToJestP36_2);
    // The links follow the document's own alias, not the role.
    EXPECT_EQ(pf->Org_ToJestP36, a == P36);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, Pit36Role,
    testing::Values(
        // Alone in the set, the spouse's return stands for the taxpayer's.
        RoleCase{"spouse_alone_individually", "PIT36_20_M", "01", "", true},
        RoleCase{"taxpayer_alone", "PIT36_20", "01", "", true},
        // The taxpayer says the PIT/D went with the spouse's return.
        RoleCase{"taxpayer_pitd_with_spouse", "PIT36_20", "01", "001", false},
        // Filed jointly there is no other return to carry it.
        RoleCase{"taxpayer_pitd_with_spouse_joint", "PIT36_20", "001", "001", true}),
    [](const testing::TestParamInfo<RoleCase>& i) { return std::string(i.param.name); });

// The couple's one PIT/D attached to the spouse's PIT-36: that return
// reads the PIT/D's taxpayer column as its own, the taxpayer's PIT-37
// counts no PIT/D and says it went with the spouse.
TEST(Pit36Role, PitDWithTheSpousesReturnIsItsOwn) {
    ReturnSet s;
    s.Return(P37, P37);
    s.Return(M36, P36);
    s.Link(P37, M36);
    s.Annex(D, QStringLiteral("PITD_24"), M36);
    s.Type(P37, "1", "44051401458");
    s.Type(P37, "37", "50000");
    s.Type(M36, "1", "02070803628");
    s.Type(M36, "453", "80000");
    s.Type(M36, "554", "30000");
    s.Type(D, "15", "1000");
    s.Calculate(true);
    TPolaFormulPIT36_20* pf = pit36(s, M36);
    ASSERT_NE(pf, nullptr);
    EXPECT_TRUE(pf->ToJestP36);
    EXPECT_EQ(pf->pit_2, P37);
    EXPECT_EQ(s.Calc(M36)->GetNumer(315), 1);
    EXPECT_EQ(s.Amount(M36, "153"), Zl("1000"));
    EXPECT_EQ(s.Calc(P37)->GetNumer(138), 0);
    EXPECT_TRUE(s.Calc(P37)->Tak(141, {2}));
    // A second pass keeps the roles.
    s.Calculate(true);
    EXPECT_TRUE(pit36(s, M36)->ToJestP36);
    EXPECT_EQ(s.Amount(M36, "153"), Zl("1000"));
}

// A PIT/ZG annex is read for any box; a missing annex or a document of
// another kind is not.
TEST(Pit36State, PitZGAnnexesRead) {
    ReturnSet s;
    s.Return(P36, P36);
    s.Annex(QStringLiteral("PITZG_Z1"), QStringLiteral("PITZG_5"), P36);
    s.Annex(QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), P36);
    s.Type(P36, "6", "01");
    s.Calculate(false, true);
    TPolaFormulPIT36_20* pf = pit36(s, P36);
    ASSERT_NE(pf, nullptr);
    EXPECT_TRUE(pf->CzyPodpolaPZG(QStringLiteral("PITZG_Z1"), {430, 431}));
    EXPECT_FALSE(pf->CzyPodpolaPZG(QStringLiteral("PITZG_Z2"), {430}));
    EXPECT_FALSE(pf->CzyPodpolaPZG(QStringLiteral("PITO_Z1"), {430}));
}

} // namespace

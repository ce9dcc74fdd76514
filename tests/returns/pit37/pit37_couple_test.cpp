// A couple filing two PIT-37 with one PIT/D attached to the taxpayer's
// return: the returns agree who carries the annex, each takes its own
// share of the relief, and the result does not move on recalculation.
#include "returnset.h"

#include "returns/pit37/pit37_20.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT37_20");
const QString M = QStringLiteral("PIT37_20_M");
const QString D = QStringLiteral("PITD");

struct Couple : ReturnSet {
    Couple() {
        Return(P, P);
        Return(M, P);
        Link(P, M);
        Annex(D, QStringLiteral("PITD_24"), P);
        Type(P, "1", "44051401458");
        Type(P, "9", "URZĄD SKARBOWY W TESTACH");
        Type(P, "11", "KOWALSKI");
        Type(P, "12", "JAN");
        Type(P, "37", "50000");
        Type(M, "1", "02070803628");
        Type(M, "37", "30000");
        Type(D, "15", "1000"); // the taxpayer's interest relief
        Type(D, "16", "500");  // the spouse's
    }
    TPolaFormulPIT37_20* pf(const QString& alias) { return dynamic_cast<TPolaFormulPIT37_20*>(Calc(alias)); }
};

void expectAgreement(Couple& s) {
    // Separate returns are each filed individually.
    EXPECT_TRUE(s.Calc(P)->Tak(6, {1}));
    EXPECT_TRUE(s.Calc(M)->Tak(6, {1}));
    // The taxpayer carries the PIT/D; the spouse marks 2 in 141 and says it
    // went with a PIT-37 (mark 3 in 142).
    EXPECT_EQ(s.Calc(P)->GetNumer(138), 1);
    EXPECT_FALSE(s.Calc(P)->Tak(141, {1, 2}));
    EXPECT_EQ(s.Calc(M)->GetNumer(138), 0);
    EXPECT_TRUE(s.Calc(M)->Tak(141, {2}));
    EXPECT_TRUE(s.Calc(M)->Tak(142, {3}));
    // Each return takes its own column of the annex.
    EXPECT_EQ(s.Amount(P, "107"), Zl("1000"));
    EXPECT_EQ(s.Amount(M, "107"), Zl("500"));
    // The spouse's return names the return that carries the annex.
    EXPECT_EQ(s.Text(M, "143"), QStringLiteral("44051401458"));
    EXPECT_EQ(s.Text(M, "243"), QStringLiteral("KOWALSKI JAN"));
    EXPECT_EQ(s.Text(M, "244"), QStringLiteral("URZĄD SKARBOWY W TESTACH"));
}

TEST(Pit37Couple, ReturnsAgreeWhichCarriesThePitD) {
    Couple s;
    s.Calculate(true);
    expectAgreement(s);
    EXPECT_TRUE(s.pf(P)->ToJestP37);
    EXPECT_TRUE(s.pf(M)->ToJestP37_2);
}

TEST(Pit37Couple, RecalculatingTheSetChangesNothing) {
    Couple s;
    s.Calculate(true);
    const QStringList messages = s.AllMessages();
    for (int i = 0; i < 3; ++i) {
        s.Calculate(true);
        expectAgreement(s);
    }
    EXPECT_EQ(s.AllMessages(), messages);
}

TEST(Pit37Couple, EveryReturnCalculatedAloneAlsoSettles) {
    Couple s;
    s.Calculate(true);
    for (int i = 0; i < 2; ++i) {
        s.Calc(M)->CalcAll(nullptr, false, true, true, false);
        s.Calc(P)->CalcAll(nullptr, false, true, true, false);
    }
    expectAgreement(s);
}

// With the annex attached to the spouse's return the roles turn: that
// return carries it and the taxpayer's return points to it.
TEST(Pit37Couple, PitDAttachedToTheSpousesReturnTurnsTheRoles) {
    ReturnSet s;
    s.Return(P, P);
    s.Return(M, P);
    s.Link(P, M);
    s.Annex(D, QStringLiteral("PITD_24"), M);
    s.Type(P, "37", "50000");
    s.Type(M, "37", "30000");
    s.Type(D, "15", "1000");
    s.Type(D, "16", "500");
    for (int i = 0; i < 3; ++i) {
        s.Calculate(true);
        EXPECT_EQ(s.Calc(M)->GetNumer(138), 1);
        EXPECT_EQ(s.Calc(P)->GetNumer(138), 0);
        EXPECT_TRUE(s.Calc(P)->Tak(141, {2}));
        EXPECT_TRUE(s.Calc(P)->Tak(142, {3}));
        EXPECT_FALSE(s.Calc(M)->Tak(141, {1, 2}));
        EXPECT_EQ(s.Amount(M, "107"), Zl("1000"));
        EXPECT_EQ(s.Amount(P, "107"), Zl("500"));
    }
}

// A spouse's return with its own separate PIT/D plays the taxpayer's part
// for it: filed alone, the relief comes from the joint column when the
// personal ones are empty.
TEST(Pit37Couple, SpouseWithASeparatePitDPlaysTheTaxpayersRole) {
    ReturnSet s;
    s.Return(M, P);
    s.Annex(QStringLiteral("PITD_M"), QStringLiteral("PITD_24"), M);
    s.Type(M, "37", "30000");
    s.Type(QStringLiteral("PITD_M"), "10", "700"); // the annex makes its joint column 12 of it
    s.Calculate();
    auto* pf = dynamic_cast<TPolaFormulPIT37_20*>(s.Calc(M));
    EXPECT_TRUE(pf->jestpd_2);
    EXPECT_TRUE(pf->ToJestP37);
    EXPECT_EQ(s.Calc(M)->GetNumer(138), 1);
    EXPECT_EQ(s.Amount(M, "107"), Zl("700"));
}

} // namespace

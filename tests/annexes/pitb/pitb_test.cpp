// PIT/B in its set: the main return it attaches to and the totals of
// part D over a person's annexes.
#include "returnset.h"

#include "annexes/pitb/pitb_13.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT36_20");

TEST(PitB, SpousesAnnexGoesWithTheJointReturn) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex(QStringLiteral("PITB_M_Z1"), QStringLiteral("PITB_13"), P);
    s.Type(P, "6", "001");
    s.Calculate();
    auto* pb = dynamic_cast<TPolaFormulPITb_13*>(s.Calc(QStringLiteral("PITB_M_Z1")));
    ASSERT_TRUE(pb);
    EXPECT_EQ(pb->indexTab, 3);
    EXPECT_EQ(pb->PIT(), P);
    EXPECT_EQ(pb->GetAliasy(2), QStringLiteral("PITB_M_Z2"));
}

// Without its return the annex is not attached any more, whatever an
// earlier refresh found.
TEST(PitB, ForgetsItsReturnWhenTheReturnIsGone) {
    ReturnSet s;
    s.Return(QStringLiteral("PITB_Z1"), QStringLiteral("PITB_13"));
    s.Calculate();
    auto* pb = dynamic_cast<TPolaFormulPITb_13*>(s.Calc(QStringLiteral("PITB_Z1")));
    ASSERT_TRUE(pb);
    pb->indexTab = 2; // attached by an earlier refresh
    RefreshModuleVarsPITB_13(*pb);
    EXPECT_FALSE(pb->CzyAliasy());
    EXPECT_TRUE(pb->PIT().isEmpty());
}

TEST(PitB, TotalsOfPartDCoverThePersonsAnnexes) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex(QStringLiteral("PITB_Z1"), QStringLiteral("PITB_13"), P);
    s.Annex(QStringLiteral("PITB_Z2"), QStringLiteral("PITB_13"), P);
    s.Type(P, "6", "01");
    s.Type(QStringLiteral("PITB_Z1"), "10", "50000");
    s.Type(QStringLiteral("PITB_Z1"), "11", "20000");
    s.Type(QStringLiteral("PITB_Z2"), "16", "30000");
    s.Type(QStringLiteral("PITB_Z2"), "17", "45000");
    s.Calculate();
    EXPECT_EQ(s.Calc(QStringLiteral("PITB_Z1"))->GetNumer(3), 2);
    EXPECT_EQ(s.Amount(QStringLiteral("PITB_Z1"), "52"), Zl("80000"));
    EXPECT_EQ(s.Amount(QStringLiteral("PITB_Z1"), "53"), Zl("65000"));
    EXPECT_EQ(s.Amount(QStringLiteral("PITB_Z1"), "54"), Zl("15000"));
    EXPECT_EQ(s.Amount(QStringLiteral("PITB_Z2"), "18"), Zl("-15000"));
    EXPECT_EQ(s.Amount(P, "453"), Zl("80000"));
    EXPECT_EQ(s.Amount(P, "55"), Zl("15000"));
}

// The share left empty and the person's part of the partnership's revenue
// typed: the share follows from the part, and the part is then its share
// of the revenue.
TEST(PitB, ShareFollowsFromATypedPart) {
    const QString B = QStringLiteral("PITB_Z1");
    ReturnSet s;
    s.Return(P, P);
    s.Annex(B, QStringLiteral("PITB_13"), P);
    s.Type(P, "6", "01");
    s.Type(B, "19", "SPÓŁKA JAWNA TEST");
    s.Type(B, "24", "10000");
    s.Calculate();
    s.Type(B, "25", "2500");
    s.CalculateAfterEdit(B, QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(double(s.Calc(B)->GetProcent(20)), 25.0);
    EXPECT_EQ(s.Amount(B, "25"), Zl("2500"));
}

} // namespace

namespace {

// Box 1 of the PIT/B is the NIP: the return's PESEL carried over the link
// is not shown there (ten cells would show it cut); a NIP is, without its
// dashes.
TEST(PitB, ShowsTheFilersNipButNotAPesel) {
    ReturnSet s;
    s.Return(P, P);
    const QString B = QStringLiteral("PITB_Z1");
    s.Annex(B, QStringLiteral("PITB_13"), P);
    s.Type(P, "6", "01");
    s.Type(P, "1", "44051401458");
    s.Calculate();
    EXPECT_TRUE(s.Box(B, "1")->ValueVisible().isEmpty()) << s.Box(B, "1")->ValueVisible().toStdString();
    s.Type(P, "1", "526-000-12-46");
    s.Calculate();
    EXPECT_EQ(s.Box(B, "1")->ValueVisible(), QStringLiteral("5260001246"));
}

} // namespace

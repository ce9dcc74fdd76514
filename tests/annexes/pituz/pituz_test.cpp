// PIT/UZ contributions taken from the other returns of the set, and the
// annex's own checks.
#include "annexes/pituz/pituz_1.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT37_20");
const QString U = QStringLiteral("PITUZ");
const QString A = QStringLiteral("P16A_8");

// A single PIT-37 with a PIT/UZ and a PIT-16A beside them.
class PitUzWithPit16A : public testing::Test {
protected:
    void SetUp() override {
        s.Return(P, P);
        s.Annex(U, QStringLiteral("PITUZ_1"), P);
        s.Bare(A, A);
        s.Manager().ConnectSubDataToMainData(s.Doc(A), A, s.Doc(P), false);
        s.Type(P, "6", "01");
        // 900 zł of health contributions paid in January, 700 zł deducted.
        s.Type(A, "10", "900");
        s.Type(A, "11", "700");
        s.Calculate();
    }
    ReturnSet s;
};

// 7,75 of 9 parts of 900 zł are 775 zł, less the 700 zł deducted.
TEST_F(PitUzWithPit16A, TakesTheUndeductedHealthContributions) {
    EXPECT_EQ(s.Amount(U, "110"), Zl("75"));
    EXPECT_EQ(s.Amount(U, "10"), Zl("75"));
}

TEST_F(PitUzWithPit16A, RemovedReturnEmptiesTheSubBoxOnceAndATypedValueStays) {
    s.Manager().UnconnectSubData(s.Doc(A), s.Doc(P));
    s.Calculate();
    EXPECT_TRUE(s.Empty(U, "110"));
    s.Type(U, "110", "50");
    s.Calculate();
    EXPECT_EQ(s.Amount(U, "110"), Zl("50"));
}

TEST(PitUz, ChecksOfTheAnnex) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex(U, QStringLiteral("PITUZ_1"), P);
    s.Type(P, "6", "01");
    s.Type(P, "1", "5260001246"); // box 1 comes linked from the return
    s.Type(U, "2", "526-000-12-46");
    s.Type(U, "13", "100");
    s.Type(U, "610", "500");
    s.Type(U, "410", "300");
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(U, "2").contains(QStringLiteral(
        "Identyfikator podatkowy małżonka jest taki sam, jak numer podatnika. Należy poprawić identyfikator "
        "podatkowy podatnika lub małżonka.")));
    EXPECT_TRUE(s.Messages(U, "13").contains(QStringLiteral(
        "Niepotrzebnie wypełniono pole małżonka skoro PIT/UZ nie jest dołączony do wspólnego rozliczenia "
        "małżonków.")));
    EXPECT_TRUE(s.Messages(U, "3").isEmpty());
    EXPECT_EQ(s.Text(U, "3"), QStringLiteral("001"));
    // The tax year is the main return's.
    auto* pf = dynamic_cast<TPolaFormulPITUZ_1*>(s.Calc(U));
    ASSERT_TRUE(pf);
    EXPECT_EQ(InfoProcOldPITUZ_1(10, pf, 0).toInt(), 2014);
}

} // namespace

// A couple filing apart: the taxpayer's PIT-37 with the one PIT/D and a
// PIT/O, the spouse's PIT-36 with a PIT/O of its own. The returns agree
// which of them carries the PIT/D, the linked identification boxes hold
// the same values, and recalculating the set changes nothing.
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT37_20");
const QString M = QStringLiteral("PIT36_20_M");
const QString D = QStringLiteral("PITD");
const QString OP = QStringLiteral("PITO_Z1");
const QString OM = QStringLiteral("PITO_M_Z1");

struct Couple : ReturnSet {
    Couple() {
        Return(P, P);
        Return(M, QStringLiteral("PIT36_20"));
        Link(P, M);
        Annex(D, QStringLiteral("PITD_24"), P);
        Annex(OP, QStringLiteral("PITO_20"), P);
        Annex(OM, QStringLiteral("PITO_20"), M);
        Type(P, "1", "44051401458");
        Type(P, "9", "URZĄD SKARBOWY W TESTACH");
        Type(P, "11", "KOWALSKI");
        Type(P, "12", "JAN");
        Type(P, "37", "50000");
        Type(P, "438", "1335");
        Type(M, "1", "02070803628");
        Type(M, "9", "URZĄD SKARBOWY W TESTACH");
        Type(M, "11", "KOWALSKA");
        Type(M, "12", "ANNA");
        Type(M, "453", "80000");
        Type(M, "554", "30000");
        Type(D, "15", "1000"); // the taxpayer's interest relief
        Type(OP, "23", "01");
        Type(OP, "225", "500"); // Internet
        Type(OM, "23", "01");
        Type(OM, "225", "700");
    }
};

void expectAgreement(Couple& s) {
    // Separate returns are each filed individually.
    EXPECT_TRUE(s.Calc(P)->Tak(6, {1}));
    EXPECT_TRUE(s.Calc(M)->Tak(6, {1}));
    // The PIT-37 carries the PIT/D; the spouse's PIT-36 says it went with
    // the other spouse's PIT-37 and names that return.
    EXPECT_EQ(s.Calc(P)->GetNumer(138), 1);
    EXPECT_FALSE(s.Calc(P)->Tak(141, {1, 2}));
    EXPECT_EQ(s.Calc(M)->GetNumer(315), 0);
    EXPECT_TRUE(s.Calc(M)->Tak(325, {2}));
    EXPECT_TRUE(s.Calc(M)->Tak(326, {3}));
    EXPECT_EQ(s.Text(M, "327"), QStringLiteral("44051401458"));
    EXPECT_EQ(s.Text(M, "351"), QStringLiteral("KOWALSKI JAN"));
    EXPECT_EQ(s.Text(M, "352"), QStringLiteral("URZĄD SKARBOWY W TESTACH"));
    // Each return takes its own PIT/O.
    EXPECT_EQ(s.Amount(P, "105"), Zl("500"));
    EXPECT_EQ(s.Amount(M, "151"), Zl("700"));
    // Linked identification: each annex shows its person's data.
    EXPECT_EQ(s.Text(OP, "1"), s.Text(P, "1"));
    EXPECT_EQ(s.Text(OM, "1"), s.Text(M, "1"));
    EXPECT_EQ(s.Text(D, "1"), s.Text(P, "1"));
}

TEST(Pit36Couple, ReturnsAgreeWhichCarriesThePitD) {
    Couple s;
    s.Calculate(true);
    expectAgreement(s);
}

// Worked out by hand from the 2014 scale (18% less 556,02 zł up to
// 85 528 zł):
//   taxpayer: 50 000 - 1 335 = 48 665; less Internet 500 and interest
//   1 000: base 47 165; tax 8 489,70 - 556,02 = 7 933,68, due 7 934 zł;
//   spouse: 80 000 - 30 000 = 50 000; less Internet 700: base 49 300;
//   tax 8 874,00 - 556,02 = 8 317,98, due 8 318 zł, nothing paid.
TEST(Pit36Couple, EachReturnPaysItsWorkedTax) {
    Couple s;
    s.Calculate(true);
    const struct {
        const QString& alias;
        const char* box;
        const char* amount;
    } worked[] = {{P, "103", "48665"}, {P, "107", "1000"},    {P, "111", "47165"}, {P, "113", "7933,68"},
                  {P, "126", "7934"},  {M, "55", "50000"},    {M, "173", "49300"}, {M, "176", "49300"},
                  {M, "177", "8317,98"}, {M, "192", "8318"}, {M, "209", "8318"},  {M, "210", "0"}};
    for (const auto& w : worked)
        EXPECT_EQ(s.Amount(w.alias, w.box), Zl(w.amount)) << w.alias.toStdString() << ':' << w.box;
}

TEST(Pit36Couple, RecalculatingTheSetChangesNothing) {
    Couple s;
    s.Calculate(true);
    const QStringList messages = s.AllMessages();
    const QString tax37 = s.Text(P, "126"), tax36 = s.Text(M, "192");
    for (int i = 0; i < 3; ++i) {
        s.Calculate(true);
        expectAgreement(s);
    }
    EXPECT_EQ(s.AllMessages(), messages);
    EXPECT_EQ(s.Text(P, "126"), tax37);
    EXPECT_EQ(s.Text(M, "192"), tax36);
}

} // namespace

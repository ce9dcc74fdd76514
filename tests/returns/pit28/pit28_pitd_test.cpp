// One PIT/D between a PIT-37 or PIT-36 and a PIT-28: whichever return the
// annex is attached to decides, the other says where it went (PIT-37 box
// 141/142, PIT-36 box 325/326, PIT-28 box 135/136, each with the other
// filer's data), and a second calculation of the set changes nothing.
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

struct Scenario {
    const char* name;
    const char* pit37;   // alias of the PIT-37 or PIT-36
    const char* pit28;   // alias of the PIT-28
    const char* carrier; // the return the PIT/D is attached to
    // expected marks: PIT-37 141 and 142 (PIT-36 325 and 326), PIT-28 135
    // and 136 (0: none)
    int p141, p142, p135, p136;
    int pit28Count;    // PIT-28 box 131
    bool spouseData;   // PIT-28 137/440/441 name the other return's filer
    bool nameOfPit28Filer = false; // PIT-37 243 (PIT-36 351) names the PIT-28's filer
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

int mark(ReturnSet& s, const char* alias, int box) {
    for (int m = 1; m <= 3; ++m)
        if (s.Calc(QString::fromLatin1(alias))->Tak(box, {uint8_t(m)}))
            return m;
    return 0;
}

class Pit28PitD : public testing::TestWithParam<Scenario> {};

TEST_P(Pit28PitD, TheReturnCarryingItDecidesAndTheSetSettles) {
    const Scenario& c = GetParam();
    const QString p37 = QString::fromLatin1(c.pit37), p28 = QString::fromLatin1(c.pit28);
    const bool pit36 = p37.startsWith(QStringLiteral("PIT36"));
    const int miejsce = pit36 ? 325 : 141, formularz = pit36 ? 326 : 142, nazwa = pit36 ? 351 : 243;
    ReturnSet s;
    s.Return(p37, pit36 ? QStringLiteral("PIT36_20") : QStringLiteral("PIT37_20"));
    s.Return(p28, QStringLiteral("P28_18"));
    s.Link(p37, p28);
    s.Annex(QStringLiteral("PITD"), QStringLiteral("PITD_24"), QString::fromLatin1(c.carrier));
    s.Type(p37, "1", "44051401458");
    s.Type(p37, "9", "URZĄD SKARBOWY W BOLESŁAWCU");
    s.Type(p37, "11", "KOWALSKI");
    s.Type(p37, "12", "JAN");
    if (pit36)
        s.Type(p37, "6", "01");
    else
        s.Type(p37, "37", "50000");
    s.Type(p28, "1", "02070803628");
    s.Type(p28, "5", "URZĄD SKARBOWY W BOLESŁAWCU");
    s.Type(p28, "7", "KOWALSKA");
    s.Type(p28, "8", "ANNA");
    s.Type(QStringLiteral("PITD"), "15", "1000");
    s.Calculate();
    auto snapshot = [&] {
        return QStringList{QString::number(mark(s, c.pit37, miejsce)), QString::number(mark(s, c.pit37, formularz)),
                           QString::number(mark(s, c.pit28, 135)), QString::number(mark(s, c.pit28, 136)),
                           s.Text(p28, "131"), s.Text(p28, "137"), s.Text(p28, "440"), s.Text(p28, "441"),
                           s.Text(p37, QString::number(nazwa))};
    };
    const QStringList first = snapshot();
    EXPECT_EQ(mark(s, c.pit37, miejsce), c.p141);
    EXPECT_EQ(mark(s, c.pit37, formularz), c.p142);
    EXPECT_EQ(mark(s, c.pit28, 135), c.p135);
    EXPECT_EQ(mark(s, c.pit28, 136), c.p136);
    EXPECT_EQ(s.Calc(p28)->GetNumer(131), c.pit28Count);
    if (c.spouseData) {
        EXPECT_EQ(s.Text(p28, "137"), QStringLiteral("44051401458"));
        EXPECT_EQ(s.Text(p28, "440"), QStringLiteral("KOWALSKI JAN"));
        EXPECT_EQ(s.Text(p28, "441"), QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
    } else {
        EXPECT_TRUE(s.Empty(p28, "137"));
        EXPECT_TRUE(s.Empty(p28, "440"));
    }
    if (c.nameOfPit28Filer) {
        EXPECT_EQ(s.Text(p37, QString::number(nazwa)), QStringLiteral("KOWALSKA ANNA"));
    }
    s.Calculate();
    EXPECT_EQ(snapshot(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, Pit28PitD,
    testing::Values(
        // One person's PIT-37 and PIT-28, the PIT/D on either of them.
        Scenario{"own_pit37_carries_it", "PIT37_20", "P28_18", "PIT37_20", 0, 0, 1, 3, 0, false},
        Scenario{"own_pit28_carries_it", "PIT37_20", "P28_18", "P28_18", 1, 1, 0, 0, 1, false},
        // The taxpayer's PIT-37 and the spouse's PIT-28.
        Scenario{"taxpayers_pit37_carries_it", "PIT37_20", "P28_18_M", "PIT37_20", 0, 0, 2, 3, 0, true},
        Scenario{"spouses_pit28_carries_it", "PIT37_20", "P28_18_M", "P28_18_M", 2, 1, 0, 0, 1, false, true},
        // The same with a PIT-36 for the PIT-37.
        Scenario{"own_pit36_carries_it", "PIT36_20", "P28_18", "PIT36_20", 0, 0, 1, 2, 0, false},
        Scenario{"own_pit28_beside_pit36_carries_it", "PIT36_20", "P28_18", "P28_18", 1, 1, 0, 0, 1, false},
        Scenario{"taxpayers_pit36_carries_it", "PIT36_20", "P28_18_M", "PIT36_20", 0, 0, 2, 2, 0, true},
        Scenario{"spouses_pit28_beside_pit36_carries_it", "PIT36_20", "P28_18_M", "P28_18_M", 2, 1, 0, 0, 1, false,
                 true}),
    [](const testing::TestParamInfo<Scenario>& i) { return std::string(i.param.name); });

} // namespace

// PIT-37 calculation: cost limits, income per source, the tax base and
// tax by filing method, contributions and PIT/O deductions within the tax.
// Expected amounts are worked out from the 2014 rules by hand.
#include "returnset.h"

#include "returns/pit37/pit37_20.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT37_20");

struct Typed {
    const char* box;
    const char* text;
};

struct Expected {
    const char* box;
    const char* amount; // "" = empty
};

struct CalcCase {
    const char* name;
    std::vector<Typed> typed;
    std::vector<Expected> expected;
};

void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

class Pit37Calc : public testing::TestWithParam<CalcCase> {};

TEST_P(Pit37Calc, GivesTheAmountsOfTheRules) {
    ReturnSet s;
    s.Return(P, P);
    for (const Typed& t : GetParam().typed)
        s.Type(P, QString::fromLatin1(t.box), QString::fromUtf8(t.text));
    s.Calculate();
    for (const Expected& e : GetParam().expected) {
        const QString box = QString::fromLatin1(e.box);
        if (*e.amount == 0)
            EXPECT_TRUE(s.Empty(P, box)) << "box " << e.box << " holds " << s.Text(P, box).toStdString();
        else
            EXPECT_EQ(s.Amount(P, box), Zl(QString::fromUtf8(e.amount))) << "box " << e.box;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Pit37Calc,
    testing::Values(
        // Several employments: the limit of 439 (2 002,05 zł) caps 3 000 zł.
        CalcCase{"several_employments_capped", {{"6", "01"}, {"37", "10000"}, {"439", "3000"}}, {{"38", "2002,05"}, {"39", "7997,95"}}},
        // One employment and tickets: the limit of 438 applies to the sum.
        CalcCase{"lump_sum_with_tickets", {{"6", "01"}, {"438", "1000"}, {"442", "500"}}, {{"38", "1335"}}},
        // Tickets alone have no limit; author's actual costs come on top.
        CalcCase{"tickets_alone_and_author_costs", {{"6", "01"}, {"442", "4000"}, {"443", "250"}}, {{"38", "4250"}}},
        // 438 and 439 together: the higher-numbered limit covers the sum.
        CalcCase{"two_lump_sums", {{"6", "01"}, {"438", "1200"}, {"439", "1200"}}, {{"38", "2002,05"}}},
        // Costs above revenue give a loss and no income.
        CalcCase{"employment_loss", {{"6", "01"}, {"37", "1000"}, {"438", "1335"}}, {{"39", ""}, {"40", "335"}}},
        // Activity performed personally: pkt 5 one relationship capped at
        // 1 335 zł, pkt 2-8 without a limit.
        CalcCase{"personal_activity_limits", {{"6", "01"}, {"47", "10000"}, {"448", "2000"}, {"454", "500"}}, {{"48", "1835"}, {"49", "8165"}, {"50", ""}}},
        CalcCase{"personal_activity_loss", {{"6", "01"}, {"47", "1000"}, {"454", "1500"}}, {{"49", ""}, {"50", "500"}}},
        // Author's rights with 50% costs; pensions have no costs.
        CalcCase{"author_rights_and_pension", {{"6", "01"}, {"52", "8000"}, {"53", "4000"}, {"57", "2000"}, {"58", "1000"}, {"44", "12000"}},
                 {{"54", "5000"}, {"55", ""}, {"45", "12000"}, {"64", "22000"}, {"65", "5000"}, {"66", "17000"}}},
        CalcCase{"other_sources", {{"6", "01"}, {"59", "3000"}, {"60", "3500"}, {"63", "100"}}, {{"61", ""}, {"62", "500"}, {"67", "100"}}},
        // Joint filing: base 100 001 / 2 = 50 000,50, rounded to 50 001 zł;
        // tax 2 x (50 001 x 18% - 556,02) = 16 888,32.
        CalcCase{"joint_halves_base_doubles_tax", {{"6", "001"}, {"37", "100001"}}, {{"111", "100001"}, {"112", "50001"}, {"113", "16888,32"}}},
        // Single parent: the same halving and doubling.
        CalcCase{"single_parent_halves_base", {{"6", "00001"}, {"37", "40000"}}, {{"112", "20000"}, {"113", "6087,96"}}},
        // Alone: 85 528 is the top of the first bracket: 85 528 x 18% - 556,02.
        CalcCase{"alone_first_bracket_top", {{"6", "01"}, {"37", "85528"}}, {{"112", "85528"}, {"113", "14839,02"}}},
        // Above it: 14 839,02 + 32% of 10 000.
        CalcCase{"alone_second_bracket", {{"6", "01"}, {"37", "95528"}}, {{"113", "18039,02"}}},
        // Social contributions above the income are cut to it.
        CalcCase{"social_contribution_cut_to_income", {{"6", "01"}, {"37", "1000"}, {"299", "1500"}}, {{"99", "1000"}, {"103", "0"}, {"111", "0"}}},
        // Health contributions above the tax are cut to it; nothing to pay.
        CalcCase{"health_contribution_cut_to_tax", {{"6", "01"}, {"37", "10000"}, {"316", "5000"}}, {{"113", "1243,98"}, {"116", "1243,98"}, {"122", "0"}, {"126", "0"}}},
        // The spouse's health contribution gets what the taxpayer's leaves.
        CalcCase{"spouse_health_within_what_is_left", {{"6", "001"}, {"37", "20000"}, {"316", "2000"}, {"317", "1000"}},
                 {{"113", "2487,96"}, {"116", "2000"}, {"117", "487,96"}, {"122", "0"}}},
        // Advances above the tax give an overpayment, never both results.
        CalcCase{"overpayment", {{"6", "01"}, {"37", "10000"}, {"41", "2000"}}, {{"126", "1244"}, {"127", "2000"}, {"128", "0"}, {"129", "756"}}},
        CalcCase{"to_pay", {{"6", "01"}, {"37", "10000"}, {"41", "1000,40"}}, {{"127", "1000,40"}, {"128", "244"}, {"129", "0"}}},
        // Filing alone: the spouse's totals stay empty when zero.
        CalcCase{"alone_spouse_totals_empty", {{"6", "01"}, {"37", "1000"}}, {{"95", ""}, {"96", ""}, {"97", ""}, {"98", ""}, {"104", ""}}},
        // Filing alone with spouse amounts: the spouse's totals are given.
        CalcCase{"alone_with_spouse_amounts", {{"6", "01"}, {"68", "500"}}, {{"95", "500"}, {"97", "500"}}},
        // Without PIT/O typed deductions stay.
        CalcCase{"typed_deductions_without_annex", {{"6", "01"}, {"37", "10000"}, {"105", "100"}, {"120", "50"}}, {{"105", "100"}, {"120", "50"}, {"111", "9900"}}}),
    [](const testing::TestParamInfo<CalcCase>& i) { return std::string(i.param.name); });

TEST(Pit37Year, EmptyYearBecomes2014AndTheTaxUsesIt) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Type(P, "37", "10000");
    s.Calculate();
    EXPECT_EQ(s.Calc(P)->Data_Rok(5), 2014);
    EXPECT_EQ(s.Amount(P, "113"), Zl("1243,98"));
}

TEST(Pit37Year, PitOYearIsTakenIntoBox5) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Type(P, "6", "01");
    s.Type("PITO_Z1", "3", "01-01-2013");
    s.Calculate();
    EXPECT_EQ(s.Calc(P)->Data_Rok(5), 2013);
    EXPECT_TRUE(s.Messages(P, "5").contains(
        QStringLiteral("W poz.5 wpisano nieprawiłowy rok. Formularz służy do rozliczenia 2014 roku.")));
}

// An annex whose own calculation is switched off keeps its amounts as
// typed; the return still keeps them within its tax and income.
TFormulData* typedAnnex(ReturnSet& s) {
    TFormulData* d = s.Annex("PITO_Z1", "PITO_20", P);
    if (d)
        d->NoCalc = true;
    return d;
}

// PIT/O deductions from the tax shared between the spouses within the room
// the tax leaves: 600 + 400 against 500 gives 300 and 200; 100 + 200
// against 100 gives a third, 33,33 zł to the grosz, and the spouse the
// rest of the room, 66,67 zł.
TEST(Pit37PitO, DeductionsFromTaxAreSharedWithinTheTax) {
    const struct {
        const char *zdrowotne, *pod, *mal, *wynikPod, *wynikMal;
    } rows[] = {{"1987,96", "600", "400", "300", "200"}, {"2387,96", "100", "200", "33,33", "66,67"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pod);
        ReturnSet s;
        s.Return(P, P);
        typedAnnex(s);
        s.Type(P, "6", "001");
        s.Type(P, "37", "20000");
        s.Type(P, "316", row.zdrowotne);
        s.Type("PITO_Z1", "48", row.pod);
        s.Type("PITO_Z1", "49", row.mal);
        s.Calculate();
        EXPECT_EQ(s.Amount(P, "115"), Zl("2487,96"));
        EXPECT_EQ(s.Amount(P, "120"), Zl(row.wynikPod));
        EXPECT_EQ(s.Amount(P, "121"), Zl(row.wynikMal));
        EXPECT_EQ(s.Amount(P, "122"), Zl("0"));
        EXPECT_TRUE(s.Messages(P, "120").contains(
            QStringLiteral("Przeniesiono odliczenia podatnika z poz.48 zał. PIT/O tak, aby suma odliczeń z poz.120 i "
                           "121 nie przekraczała kwoty podatku po odjęciu kwoty składek na ubezp. zdrowotne.")));
    }
}

TEST(Pit37PitO, DeductionsFromIncomeAreCutToTheIncome) {
    ReturnSet s;
    s.Return(P, P);
    typedAnnex(s);
    s.Type(P, "6", "001");
    s.Type(P, "37", "1000");
    s.Type(P, "68", "500");
    s.Type("PITO_Z1", "34", "1500");
    s.Type("PITO_Z1", "35", "200");
    s.Calculate();
    EXPECT_EQ(s.Amount(P, "105"), Zl("1000"));
    EXPECT_EQ(s.Amount(P, "106"), Zl("200"));
    EXPECT_EQ(s.Amount(P, "111"), Zl("300"));
    EXPECT_TRUE(s.Messages(P, "105").contains(
        QStringLiteral("Przeniesiono odliczenia podatnika z poz.34 zał. PIT/O w wysokości dochodu z poz.103.")));
}

TEST(Pit37PitO, EveryConnectedAnnexIsCounted) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Annex("PITO_Z2", "PITO_20", P);
    s.Type(P, "6", "01");
    s.Calculate();
    EXPECT_EQ(s.Calc(P)->GetNumer(137), 2);
}

// The nested full calculation of the PIT/O from box 120 settles: the same
// boxes however often the set is calculated.
TEST(Pit37PitO, RepeatedCalculationsGiveTheSameResult) {
    ReturnSet s;
    s.Return(P, P);
    typedAnnex(s);
    s.Type(P, "6", "001");
    s.Type(P, "37", "20000");
    s.Type(P, "316", "1987,96");
    s.Type("PITO_Z1", "48", "600");
    s.Type("PITO_Z1", "49", "400");
    s.Calculate();
    const QStringList first = s.AllMessages();
    for (int i = 0; i < 3; ++i) {
        s.Calculate();
        EXPECT_EQ(s.Amount(P, "120"), Zl("300"));
        EXPECT_EQ(s.Amount(P, "121"), Zl("200"));
    }
    EXPECT_EQ(s.AllMessages(), first);
}

} // namespace

namespace {

// 1% of the tax due (3 970 zł) cut to full 10 groszy goes to the chosen
// organisation; a lower amount the taxpayer names in 132a is kept.
TEST(Pit37OPP, OnePercentOfTheTaxGoesToTheOrganisation) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Type(P, "37", "50000");
    s.Type(P, "438", "1335");
    s.Type(P, "299", "6855");
    s.Type(P, "316", "3000");
    s.Type(P, "131", "0000012345");
    s.Calculate(true);
    EXPECT_EQ(s.Amount(P, "126"), Zl("3970"));
    EXPECT_EQ(s.Amount(P, "132"), Zl("39,70"));
    s.Type(P, "332", "20");
    s.Calculate(true);
    EXPECT_EQ(s.Amount(P, "132"), Zl("20"));
}

TEST(Pit37OPP, AmountWithoutKRSIsReported) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Type(P, "131", "12");
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(P, "131").contains(QStringLiteral("Numer KRS organizacji OPP jest błędny.")));
}

// The child relief due on the PIT/O is more than the tax let deduct: the
// return suggests the PIT/UZ for the rest.
TEST(Pit37ChildRelief, UnusedReliefSuggestsPitUZ) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Type(P, "6", "01");
    s.Type(P, "37", "10000");
    s.Type(P, "299", "1371");
    // Tax (10 000 - 1 371) x 18% - 556,02 = 997,20 less 497,20 of health
    // contributions leaves 500 zł of the 1 112,04 typed for the child.
    s.Type(P, "316", "497,20");
    s.Type("PITO_Z1", "92", "JAN");
    s.Type("PITO_Z1", "93", "KOWALSKI");
    s.Type("PITO_Z1", "95", "01");
    s.Type("PITO_Z1", "99", "1112,04");
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(P, "136").contains(
        QStringLiteral("Nie odliczono w całości przysługującej kwoty ulgi na dzieci. Pozostało 612,04. Warto załączyć i "
                       "wypełnić załącznik PIT/UZ aby otrzymać zwrot reszty ulgi.")))
        << s.Messages(P, "136").join(u'|').toStdString();
}

} // namespace

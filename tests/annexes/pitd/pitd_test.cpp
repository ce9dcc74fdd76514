// PIT/D rules that need the user's edits or the set around the annex:
// the split of a relief into parts and shares, the hand-made amount, the
// year of the annex by the clock, the limits of the housing expenses.
#include "annexes/pitd/pitd_24.h"
#include "annexes/pitd/pitd_24rules.h"
#include "foundation/text/formatsettings.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString D = QStringLiteral("PITD");

TEST(PitDRules, LoanLimitByCompletionYear) {
    const struct {
        int year;
        int64_t limit;
    } rows[] = {{0, 325990}, {2001, 189000}, {2007, 189000}, {2008, 212870}, {2009, 243460},
                {2010, 264810}, {2011, 325990}, {2014, 325990}, {2015, 325990}};
    for (const auto& r : rows)
        EXPECT_EQ(pitd::LimitKredytu(r.year), Currency::fromZl(r.limit)) << r.year;
}

TEST(PitDRules, HousingExpensesAndSavingLimits) {
    const Currency z = Currency::fromZl(0);
    // The used part counts up to the limit: nothing is left.
    EXPECT_EQ(pitd::WydatkiDoLimitu(Currency::fromZl(50000), Currency::fromZl(52000), Currency::fromZl(5000)), z);
    EXPECT_EQ(pitd::OdliczenieKasaMieszkaniowa(z, Currency::fromZl(40000), z), Currency::fromZl(11340));
    EXPECT_EQ(pitd::OdliczenieKasaMieszkaniowa(Currency::fromZl(36000), Currency::fromZl(1000), z), z);
}

// The PIT-28 part of a relief: 11 = 1 000 with the shares 13 and 14.
class PitDShares : public testing::Test {
protected:
    void SetUp() override {
        s.Return(D, QStringLiteral("PITD_24"));
        s.Type(D, "10", "1000");
        s.Type(D, "11", "1000");
        s.Calculate();
    }
    void edit(const char* box, const char* value) {
        s.Type(D, QLatin1String(box), QLatin1String(value));
        s.CalculateAfterEdit(D, QLatin1String(box));
        s.Calculate();
    }
    ReturnSet s;
};

TEST_F(PitDShares, TheOtherShareTakesTheRest) {
    edit("13", "600");
    EXPECT_EQ(s.Amount(D, "14"), Zl("400"));
    EXPECT_EQ(s.Amount(D, "12"), Zl("0"));
}

TEST_F(PitDShares, AShareAboveThePartIsReported) {
    edit("13", "1200");
    EXPECT_EQ(s.Amount(D, "14"), Zl("0"));
    EXPECT_TRUE(s.Messages(D, "14").contains(
        QStringLiteral("Suma kwot w poz.13 i 14 jest większa od kwoty w poz.11 o 200,00 zł. Kwoty należy skorygować.")))
        << s.Messages(D, "14").join(u'|').toStdString();
}

// Each share becomes the part less the other: the spouse's share, read
// first, gives way and the sum is the part again.
TEST_F(PitDShares, ChangedPartIsSharedAgain) {
    edit("13", "600");
    edit("11", "800");
    EXPECT_EQ(s.Amount(D, "13"), Zl("600"));
    EXPECT_EQ(s.Amount(D, "14"), Zl("200"));
    EXPECT_TRUE(s.Messages(D, "14").isEmpty()) << s.Messages(D, "14").join(u'|').toStdString();
    EXPECT_EQ(s.Text(D, "811"), QStringLiteral("1"));
}

TEST_F(PitDShares, TypingTheIncomePartMakesThePit28PartTheRest) {
    edit("12", "300");
    EXPECT_EQ(s.Amount(D, "11"), Zl("700"));
    EXPECT_EQ(s.Text(D, "811"), QStringLiteral("1"));
}

TEST(PitD, ErasingTheHandMadeAmountAndTheSubBoxesEmptiesBox10) {
    ReturnSet s;
    s.Return(D, QStringLiteral("PITD_24"));
    s.Type(D, "710", "2009");
    s.Type(D, "210", "400000");
    s.Type(D, "310", "10000");
    s.Calculate();
    EXPECT_EQ(s.Amount(D, "10"), Zl("6086,50"));
    for (const char* box : {"210", "310"})
        s.Type(D, QLatin1String(box), QString());
    s.Calculate();
    EXPECT_TRUE(s.Empty(D, "10")) << s.Text(D, "10").toStdString();
}

TEST(PitD, YearOfTheAnnexFollowsTheClock) {
    for (const auto& [today, expected] : {std::pair{QDate(2015, 4, 30), true}, std::pair{QDate(2016, 1, 4), false}}) {
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        FixedClock clock(today);
        ReturnSet s;
        s.Return(D, QStringLiteral("PITD_24"))->SetClock(&clock);
        s.Calculate(true);
        if (expected) {
            EXPECT_EQ(s.Calc(D)->Data_Rok(3), 2014);
        } else {
            EXPECT_TRUE(s.Empty(D, "3"));
            EXPECT_TRUE(s.Messages(D, "3").contains(QStringLiteral("Brak roku w poz.3.")));
        }
    }
}

TEST(PitD, UsedLimitAboveTheLimitIsReported) {
    ReturnSet s;
    s.Return(D, QStringLiteral("PITD_24"));
    s.Type(D, "17", "zakup lokalu");
    s.Type(D, "218", "50000");
    s.Type(D, "318", "52000");
    s.Type(D, "418", "5000");
    s.Calculate();
    EXPECT_EQ(s.Amount(D, "18"), Zl("0"));
    EXPECT_TRUE(s.Messages(D, "318").contains(
        QStringLiteral("Kwota odliczeń z poz.18b przekracza limit 50 000,00 zł wykazany w poz.18a.")))
        << s.Messages(D, "318").join(u'|').toStdString();
}

TEST(PitD, SameIdentifierOfBothSpousesIsReported) {
    ReturnSet s;
    s.Return(D, QStringLiteral("PITD_24"));
    s.Type(D, "1", "526-000-12-46");
    s.Type(D, "2", "5260001246");
    s.Calculate();
    EXPECT_TRUE(s.Messages(D, "2").contains(QStringLiteral(
        "Identyfikator podatkowy małżonka jest taki sam jak podatnika. Należy poprawić identyfikator podatkowy "
        "podatnika lub małżonka.")))
        << s.Messages(D, "2").join(u'|').toStdString();
}

// With only a PIT-28 in the set its part follows the total until typed.
TEST(PitD, OnlyAPit28TakesTheWholeReliefUntilThePartIsTyped) {
    ReturnSet s;
    s.Bare(QStringLiteral("P28_18"), QStringLiteral("P28_18"));
    s.Return(D, QStringLiteral("PITD_24"));
    s.Manager().ConnectSubDataToMainData(s.Doc(D), D, s.Doc(QStringLiteral("P28_18")), false);
    s.Type(D, "10", "2000");
    s.Calculate();
    EXPECT_EQ(s.Amount(D, "11"), Zl("2000"));
    EXPECT_EQ(s.Amount(D, "12"), Zl("0"));
    s.Type(D, "11", "1500");
    s.CalculateAfterEdit(D, "11");
    s.Calculate();
    EXPECT_EQ(s.Amount(D, "11"), Zl("1500"));
    EXPECT_EQ(s.Amount(D, "12"), Zl("500"));
}

} // namespace

namespace {

// Regression: the joint settlement was forgotten box by box when the
// taxpayer also had a PIT-28 (the flags were reset at every box), so the
// rules of the spouse's shares saw a separate settlement; they are now
// reset once per pass, in the whole-form step.
TEST(PitD, JointSettlementHoldsBesideAPit28) {
    ReturnSet s;
    const QString P = QStringLiteral("PIT37_20");
    s.Return(P, P);
    s.Annex(D, QStringLiteral("PITD_24"), P);
    s.Bare(QStringLiteral("P28_18"), QStringLiteral("P28_18"));
    s.Link(P, QStringLiteral("P28_18"));
    s.Type(P, "6", "001");
    s.Type(D, "10", "3000");
    s.Calculate();
    auto* pf = dynamic_cast<TPolaFormulPITD_24*>(s.Calc(D));
    ASSERT_TRUE(pf);
    ASSERT_TRUE(pf->jestP28);
    ASSERT_TRUE(pf->czyPitWspolny);
    ObliczeniaPITD_24(16, 0, pf);
    EXPECT_TRUE(pf->czyPitWspolny);
}

} // namespace

namespace {

// A couple's joint return takes the whole income part: the Tab key skips
// the shares of separate returns. A single parent has no spouse's boxes.
TEST(PitD, TabOrderLeavesOutWhatTheSettlementDoesNotUse) {
    const QString P = QStringLiteral("PIT37_20");
    const struct {
        const char* method;
        std::initializer_list<const char*> skipped, kept;
    } rows[] = {{"001", {"15", "16", "25", "26", "34", "35"}, {"2", "13", "14", "12"}},
                {"00001", {"2", "7", "13", "14", "16", "26", "35"}, {"1", "4", "12", "22"}},
                {"01", {}, {"2", "7", "15", "16"}}};
    const auto expectTabOrder = [](ReturnSet& s, const auto& r) {
        for (const char* box : r.skipped)
            EXPECT_LT(s.Doc(D)->FindIndexTabsQueue(QLatin1String(box), QString()), 0) << box;
        for (const char* box : r.kept)
            EXPECT_GE(s.Doc(D)->FindIndexTabsQueue(QLatin1String(box), QString()), 0) << box;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.method);
        ReturnSet s;
        s.Return(P, P);
        s.Annex(D, QStringLiteral("PITD_24"), P);
        s.Type(P, "6", QLatin1String(r.method));
        s.Calculate();
        expectTabOrder(s, r);
    }
    // One set whose settlement changes between calculations: the Tab order
    // kept from the last build must follow every change, and back.
    ReturnSet s;
    s.Return(P, P);
    s.Annex(D, QStringLiteral("PITD_24"), P);
    for (const auto* r : {&rows[0], &rows[1], &rows[2], &rows[0], &rows[0]}) {
        SCOPED_TRACE(std::string("one set, ") + r->method);
        s.Type(P, "6", QLatin1String(r->method));
        s.CalculateAfterEdit(P, "6");
        expectTabOrder(s, *r);
    }
}

} // namespace

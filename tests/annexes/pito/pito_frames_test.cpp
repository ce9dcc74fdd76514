// The rules the two editor frames of PIT/O bind their controls to.
#include "annexes/pito/pito_20frames.h"

#include "annexes/pito/pito_20.h"

#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Serves as the return's alias in the set and, in Return(P, P), as the form's name too.
const QString P = QStringLiteral("PIT37_20");

TEST(ChildReliefFrame, MethodCodes) {
    // An empty code must act like "1": own amounts, typed by hand. Codes "2" and "4" both go by
    // months and differ in whether the relief is split evenly.
    const struct {
        const char* kod;
        bool samodzielnie, mies, dzielRowno;
    } rows[] = {{"", true, false, false}, {"1", true, false, false}, {"2", false, true, false},
                {"4", false, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kod);
        TUlgaProrodzinnaDane d;
        d.kod341 = QString::fromLatin1(row.kod);
        d.indywidualne = true;
        d.drugiPITO = true;
        const TUlgaProrodzinnaStan s = StanUlgiProrodzinnej(d);
        EXPECT_EQ(s.samodzielnie, row.samodzielnie);
        EXPECT_EQ(s.mies, row.mies);
        EXPECT_EQ(s.dzielRowno, row.dzielRowno);
        EXPECT_EQ(s.kwotaTylkoDoOdczytu, row.mies);
        EXPECT_EQ(s.dzielRownoDostepny, row.mies);
        // The way back from the boxes to the code must give the code it came from. The exception
        // is the empty code, which comes back as "1" because its boxes are those of method 1.
        EXPECT_EQ(Kod341(s.samodzielnie, s.mies, s.dzielRowno, d.kod341),
                  QString::fromLatin1(*row.kod ? row.kod : "1"));
    }
    // With no method marked the code passed in as the last argument is kept, so a moment without a
    // choice does not wipe the stored method.
    EXPECT_EQ(Kod341(false, false, false, QStringLiteral("2")), QStringLiteral("2"));
}

TEST(ChildReliefFrame, IncomeConditionsOnlyForOneChild) {
    TUlgaProrodzinnaDane d;
    d.kod341 = QStringLiteral("2");
    d.indywidualne = true;
    d.n = d.m = 1;
    TUlgaProrodzinnaStan s = StanUlgiProrodzinnej(d);
    EXPECT_TRUE(s.tytulWarunkowDostepny);
    EXPECT_EQ(s.warunekDostepny, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(s.panelZolty);
    // The conditions exclude one another: marking the second takes the mark off the first, so the
    // code is 001 with a single 1 in it.
    ZaznaczWarunek(s, wdNiezamezny, true);
    ZaznaczWarunek(s, wdSamotny, true);
    EXPECT_EQ(Kod441(s), QStringLiteral("001"));
    // The aggregate is filled by position, so a field added or moved in TUlgaProrodzinnaDane
    // shifts these values. Code 010 marks the middle condition alone.
    EXPECT_EQ(StanUlgiProrodzinnej(TUlgaProrodzinnaDane{d.kod341, QStringLiteral("010"), 1, 1, false, true, false,
                                                         false, false, false})
                  .warunek,
              (std::array<bool, 3>{false, true, false}));

    d.n = d.m = 2;
    // The state is built anew from the data, which hold no code of conditions, so the marks made
    // above are not carried over.
    s = StanUlgiProrodzinnej(d);
    EXPECT_FALSE(s.tytulWarunkowDostepny);
    EXPECT_EQ(Kod441(s), QStringLiteral("000"));
    EXPECT_FALSE(s.panelZolty);

    // A spouse's set: the unmarried person's condition is not offered;
    // own amounts: none is.
    d.n = d.m = 1;
    d.zestawMalzonka = true;
    EXPECT_FALSE(StanUlgiProrodzinnej(d).warunekDostepny[wdNiezamezny]);
    // Method 1 offers no condition even when there is one child.
    d.kod341 = QStringLiteral("1");
    EXPECT_EQ(StanUlgiProrodzinnej(d).warunekDostepny, (std::array<bool, 3>{}));
}

TEST(ChildReliefFrame, BothSpousesCarryTheSameCodesAfterASave) {
    ReturnSet s;
    s.Return(P, P);
    s.Return("PIT37_20_M", P);
    s.Link(P, "PIT37_20_M");
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Annex("PITO_M_Z1", "PITO_20", "PIT37_20_M");
    s.Type(P, "6", "01");
    s.Type("PIT37_20_M", "6", "01");
    s.Calculate();
    auto* malzonka = dynamic_cast<TPolaFormulPITO_20*>(s.Calc("PITO_M_Z1"));
    // The cast checks that the annex is calculated by the PIT/O class, which the two frame helpers
    // below take.
    ASSERT_NE(malzonka, nullptr);
    // The codes are written through the spouse's annex alone. Finding them in both annexes proves
    // that the write reaches the taxpayer's side of the link as well.
    ZapiszKodyUlgiProrodzinnej(*malzonka, QStringLiteral("4"), QStringLiteral("010"));
    for (const char* a : {"PITO_Z1", "PITO_M_Z1"}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(s.Text(a, "341"), QStringLiteral("4"));
        EXPECT_EQ(s.Text(a, "441"), QStringLiteral("010"));
    }
    // The spouse's frame shows the taxpayer's boxes.
    s.Type("PITO_Z1", "341", "2");
    // No Calculate stands between the typing and this reading, so the data must come from the
    // taxpayer's annex at the time of the call.
    EXPECT_EQ(DaneUlgiProrodzinnej(*malzonka).kod341, QStringLiteral("2"));
    EXPECT_TRUE(DaneUlgiProrodzinnej(*malzonka).zestawMalzonka);
}

TEST(RehabilitationFrame, MedicinesAboveTheMonthAndLimitedExpenses) {
    // The first 100 zł of a month are not deductible: 150 - 100 = 50. A month at or below 100
    // gives 0 and not a negative amount.
    EXPECT_EQ(LekiDoOdliczenia(Zl("150")), Zl("50"));
    EXPECT_EQ(LekiDoOdliczenia(Zl("100")), Zl("0"));
    EXPECT_EQ(LekiDoOdliczenia(Zl("80")), Zl("0"));
    // A limited expense counts up to 2 280 zł and in full below that.
    EXPECT_EQ(LimitowaneDoOdliczenia(Zl("3000")), Zl("2280"));
    EXPECT_EQ(LimitowaneDoOdliczenia(Zl("1000")), Zl("1000"));
    // Entries 0 to 2 are medicines of separate months, and each loses its own 100 zł: 50 + 0 + 0.
    // Summed first, they would wrongly give 330 - 100 = 230. Entry 12 counts whole, while 13 and
    // 14 are capped one by one: 2 280 + 1 000. The total is 3 830.
    std::array<Currency, 16> w{};
    w[0] = Zl("150");
    w[1] = Zl("80");
    w[2] = Zl("100");
    w[12] = Zl("500");
    w[13] = Zl("3000");
    w[14] = Zl("1000");
    EXPECT_EQ(SumaRehabilitacyjna(w), Zl("50") + Zl("500") + Zl("2280") + Zl("1000"));
    // The entries of box 19 are kept from sub-box 880 on and those of box 20 from 900 on. Entry 13
    // of box 19 is therefore 893, the guide dog used in the next test.
    EXPECT_EQ(PierwszePodpoleRehabilitacji(19), 880);
    EXPECT_EQ(PierwszePodpoleRehabilitacji(20), 900);
}

// A guide dog's upkeep of 3 000 zł typed in the frame counts 2 280 zł
// (art. 26 ust. 7a pkt 8): PIT-37 deducts 2 280 from the income 41 810,
// base 39 530; tax 39 530 x 18% - 556,02 = 6 559,38. Emptying the entry
// empties the total.
TEST(RehabilitationFrame, GuideDogIsCappedOnTheReturn) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Type(P, "6", "01");
    // These three boxes give the income named above: 50 000 - 1 335 - 6 855 = 41 810.
    s.Type(P, "37", "50000");
    s.Type(P, "438", "1335");
    s.Type(P, "299", "6855");
    s.Calculate();
    TPITFormulCalc* o = s.Calc("PITO_Z1");
    // This repeats what the frame does: store the entry as typed, uncapped, then refresh the
    // total. The cap is applied in the total, so 893 keeps 3 000 while 219 gets 2 280.
    o->SetKwota(893, Zl("3000"));
    UaktualnijSumeRehabilitacyjna(*o, 19);
    s.Calculate();
    // The amount is followed along its way: the frame's total in 219, the annex row 19, the
    // return's deductions in 105 and at last the tax in 113.
    EXPECT_EQ(s.Amount("PITO_Z1", "219"), Zl("2280"));
    EXPECT_EQ(s.Amount("PITO_Z1", "19"), Zl("2280"));
    EXPECT_EQ(s.Amount(P, "105"), Zl("2280"));
    EXPECT_EQ(s.Amount(P, "113"), Zl("6559,38"));
    // Empty text is not the same as an amount of zero. With no entry left the total must be empty
    // too, and the helper does this without another Calculate.
    o->SetTekst(893, QString());
    UaktualnijSumeRehabilitacyjna(*o, 19);
    EXPECT_TRUE(s.Empty("PITO_Z1", "219"));
}

} // namespace

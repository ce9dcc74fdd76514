/*
 * Checks the 2014 child relief for two guardians. Days of care per child and month are split into
 * joint and separate days, the child's order number for a guardian picks the rate, and the monthly
 * amounts add up to a year that can be divided between the guardians. A test adds children to a
 * TUlgaNaDzieci2014, sets their days through the returned pointers and reads results from the
 * child or from the whole. Larger changes are grouped between BeginUpdate and EndUpdate; single
 * changes made outside such a pair must show in the next result read as well.
 */
#include "formmodel/rules/ulganadzieci.h"

#include "foundation/dates/daynumber.h"

#include <gtest/gtest.h>

using namespace orv;

namespace orv {
// GoogleTest finds this through the argument type, so it has to stay in the namespace of Currency.
// The raw value is printed because a failure may differ by less than one grosz.
void PrintTo(Currency c, std::ostream* os) { *os << c.raw() << "/10000 zł"; }
} // namespace orv

namespace {

constexpr TOpiekun G1 = TOpiekun::opiekun1;
constexpr TOpiekun G2 = TOpiekun::opiekun2;

// Takes grosz: zl(9267) is 92.67 zł.
Currency zl(int64_t grosz) { return Currency::fromGrosz(grosz); }

double born(int y, int m, int d) { return dayNumberFromDate(QDate(y, m, d)); }

// Gives one guardian the full care of a child in all twelve months. Joint care needs a second call
// for the other guardian.
void wholeYear(TDzieckoDoUlgi* c, TOpiekun k)
{
    for (int m = 1; m <= 12; ++m)
        c->GetDniOpieki(k).SetMaxDniOpiekiWMiesiacu(m);
}

// The surname and the birth date are the same for all children added here, whatever the PESEL
// says. Children in one test must therefore differ in first name, or the calculator takes them for
// the same child.
TDzieckoDoUlgi* add(TUlgaNaDzieci& e, QList<TOpiekun> who, const QString& pesel, const QString& name)
{
    TDzieckoDoUlgi* c = nullptr;
    EXPECT_TRUE(e.AddDziecko(who, c, pesel, name, QStringLiteral("Kowalski"), born(2010, 3, 5)));
    return c;
}

} // namespace

TEST(ChildRelief, DailyAmountsAreMonthlyOverThirtyRoundedToTheUnit)
{
    TUlgaNaDzieci2014 e;
    // 92.67 / 30 is exactly 3.0890, while 166.67 / 30 = 5.55566... is rounded to 5.5557 zł, the
    // smallest unit of the currency type.
    EXPECT_EQ(e.KwotaDzienna(1), Currency::fromRaw(30890));
    EXPECT_EQ(e.KwotaDzienna(3), Currency::fromRaw(55557));
    EXPECT_EQ(e.KwotaDzienna(4), Currency::fromRaw(75000));
    // Order numbers above four use the amount of the fourth child, but 0 and 255 are not order
    // numbers and give zero.
    EXPECT_EQ(e.KwotaMiesieczna(7), zl(22500));
    EXPECT_EQ(e.KwotaMiesieczna(0), Currency());
    EXPECT_EQ(e.KwotaMiesieczna(255), Currency());
    EXPECT_EQ(e.KwotaDzienna(255), Currency());
}

TEST(ChildRelief, WholeYearOfBothGuardiansIsJointReliefSplitInHalves)
{
    TUlgaNaDzieci2014 e;
    e.BeginUpdate();
    auto* c = add(e, {G1, G2}, QStringLiteral("10230512345"), QStringLiteral("Jan"));
    wholeYear(c, G1);
    wholeYear(c, G2);
    e.EndUpdate();
    // One child for twelve months: 12 x 92.67 = 1112.04 zł, all of it joint, and half of it is
    // 556.02 zł for each guardian.
    EXPECT_EQ(e.ObliczonaKwotaUlgiWspolnejWRoku(), zl(111204));
    EXPECT_EQ(e.GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(G1), Currency());
    EXPECT_EQ(e.GetObliczonaKwotaUlgiWspolnejWPodzialeNaOpiekunowWRoku(G1), zl(55602));
    EXPECT_EQ(e.GetObliczonaKwotaUlgiWspolnejWPodzialeNaOpiekunowWRoku(G2), zl(55602));
}

TEST(ChildRelief, ThirdChildOfOneGuardianFirstOfTheOther)
{
    TUlgaNaDzieci2014 e;
    e.BeginUpdate();
    auto* a = add(e, {G1}, QStringLiteral("10230512345"), QStringLiteral("Adam"));
    auto* b = add(e, {G1}, QStringLiteral("08210112345"), QStringLiteral("Beata"));
    auto* c = add(e, {G1, G2}, QStringLiteral("12250712345"), QStringLiteral("Celina"));
    for (auto* x : {a, b, c})
        wholeYear(x, G1);
    wholeYear(c, G2);
    e.EndUpdate();
    // Order numbers are kept per guardian: Celina comes after Adam and Beata for guardian 1 but is
    // the only child of guardian 2.
    EXPECT_EQ(c->GetLpDziecka(G1, 6), 3);
    EXPECT_EQ(c->GetLpDziecka(G2, 6), 1);
    // The joint part is paid at the lower of the two rates, 92.67 zł. Guardian 1, for whom she is
    // the third child, gets the difference up to 166.67 zł as separate relief: 74.00 zł a month
    // and 888.00 zł a year.
    EXPECT_EQ(c->GetKwotaUlgiWspolnej(6), zl(9267));
    EXPECT_EQ(c->GetKwotaUlgiOsobnej(6, G1), zl(7400)); // 166.67 - 92.67
    EXPECT_EQ(c->GetKwotaUlgiOsobnejWRoku(G1), zl(88800));
    // Adam and Beata: 12 x 92.67 each as separate relief of guardian 1.
    EXPECT_EQ(e.GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(G1), zl(111204 * 2 + 88800));
}

TEST(ChildRelief, GuardianOverTheIncomeLimitTakesPartOnlyWithTwoChildren)
{
    TUlgaNaDzieci2014 e;
    e.BeginUpdate();
    auto* c = add(e, {G1, G2}, QStringLiteral("10230512345"), QStringLiteral("Jan"));
    wholeYear(c, G1);
    wholeYear(c, G2);
    // With only one child the guardian over the limit drops out. The days that would be joint
    // become separate days of guardian 1, who then gets the full 1112.04 zł.
    e.SetDochodyOpiekunaPrzekroczylyLimit(G2, true);
    e.EndUpdate();
    EXPECT_EQ(c->IloscDniOpiekiOsobnej(3, G1), 30);
    EXPECT_EQ(c->IloscDniOpiekiWspolnej(3), 0);
    EXPECT_EQ(e.GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(G1), zl(111204));
    EXPECT_EQ(e.ObliczonaKwotaUlgiWspolnejWRoku(), Currency());

    e.BeginUpdate();
    // A second child for guardian 2 brings him back in although his income flag is still set, so
    // the first child's days in March are joint again.
    auto* d = add(e, {G2}, QStringLiteral("12250712345"), QStringLiteral("Dorota"));
    wholeYear(d, G2);
    e.EndUpdate();
    EXPECT_EQ(c->IloscDniOpiekiWspolnej(3), 30);
}

// Two inclusive day ranges, one per guardian, followed by the days they have in common and the
// days left to each alone.
struct DaySplitCase {
    const char* name;
    int from1, to1, from2, to2;
    int joint, sep1, sep2;
};

class ChildReliefDaySplit : public ::testing::TestWithParam<DaySplitCase> {};

TEST_P(ChildReliefDaySplit, SplitsTheMonthIntoJointAndSeparateDays)
{
    const DaySplitCase& p = GetParam();
    TUlgaNaDzieci2014 e;
    auto* c = add(e, {G1, G2}, QStringLiteral("10230512345"), QStringLiteral("Jan"));
    // No BeginUpdate surrounds these changes, so the results read below must follow the new days
    // by themselves.
    c->GetDniOpieki(G1).SetDniOpiekiWMiesiacu(4, DniSet(p.from1, p.to1));
    c->GetDniOpieki(G2).SetDniOpiekiWMiesiacu(4, DniSet(p.from2, p.to2));
    EXPECT_EQ(c->IloscDniOpiekiWspolnej(4), p.joint);
    EXPECT_EQ(c->IloscDniOpiekiOsobnej(4, G1), p.sep1);
    EXPECT_EQ(c->IloscDniOpiekiOsobnej(4, G2), p.sep2);
}

// Days 1-15 and 10-30 share days 10 to 15, which is 6, and leave 9 and 15. A full month counts as
// 30 days: beside 1-31 the range 20-31 gives 11 joint days, not 12, and 30 - 11 = 19 separate
// ones.
INSTANTIATE_TEST_SUITE_P(Cases, ChildReliefDaySplit, ::testing::Values(
    DaySplitCase{"overlap_10_to_15", 1, 15, 10, 30, 6, 9, 15},
    DaySplitCase{"full_and_12_days", 1, 30, 1, 12, 12, 18, 0},
    DaySplitCase{"both_full", 1, 30, 1, 30, 30, 0, 0},
    DaySplitCase{"day_31_counts_when_neither_full", 1, 15, 16, 31, 0, 15, 16},
    DaySplitCase{"day_31_ignored_beside_a_full_month", 1, 31, 20, 31, 11, 19, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChildRelief, PartMonthAmountsAreDaysTimesTheDailyAmount)
{
    TUlgaNaDzieci2014 e;
    auto* c = add(e, {G1, G2}, QStringLiteral("10230512345"), QStringLiteral("Jan"));
    c->GetDniOpieki(G1).SetDniOpiekiWMiesiacu(4, DniSet(1, 15));
    c->GetDniOpieki(G2).SetDniOpiekiWMiesiacu(4, DniSet(10, 30));
    // The exact daily amount is multiplied first and only the product is rounded to grosz.
    // Rounding the day to 3.09 first would give 18.54 here, and 46.335 below shows that half a
    // grosz goes up.
    EXPECT_EQ(c->GetKwotaUlgiWspolnej(4), zl(1853));     // 6 x 3.0890 = 18.534
    EXPECT_EQ(c->GetKwotaUlgiOsobnej(4, G1), zl(2780));  // 9 x 3.0890 = 27.801
    EXPECT_EQ(c->GetKwotaUlgiOsobnej(4, G2), zl(4634));  // 15 x 3.0890 = 46.335
}

// Day ranges as in DaySplitCase, followed by the expected money. The three amounts of a row have
// to add up to the monthly 92.67 zł.
struct CapCase {
    const char* name;
    int from1, to1, from2, to2;
    int64_t joint, sep1, sep2; // grosze
};

class MonthCap : public testing::TestWithParam<CapCase> {};

// 31 days of 3.0890 zł are 95.76 zł; the month pays 92.67 zł, shared by
// the days so that the guardian with more days never gets less.
TEST_P(MonthCap, AMonthAboveItsAmountIsSharedByTheDays)
{
    const CapCase& p = GetParam();
    TUlgaNaDzieci2014 e;
    auto* c = add(e, {G1, G2}, QStringLiteral("10230512345"), QStringLiteral("Jan"));
    c->GetDniOpieki(G1).SetDniOpiekiWMiesiacu(5, DniSet(p.from1, p.to1));
    c->GetDniOpieki(G2).SetDniOpiekiWMiesiacu(5, DniSet(p.from2, p.to2));
    EXPECT_EQ(c->GetKwotaUlgiWspolnej(5), zl(p.joint));
    EXPECT_EQ(c->GetKwotaUlgiOsobnej(5, G1), zl(p.sep1));
    EXPECT_EQ(c->GetKwotaUlgiOsobnej(5, G2), zl(p.sep2));
    // Compares the table with the monthly amount, so a new row whose shares lose or gain a grosz
    // is caught.
    EXPECT_EQ(zl(p.joint + p.sep1 + p.sep2), zl(9267));
}

INSTANTIATE_TEST_SUITE_P(
    ChildRelief, MonthCap,
    testing::Values(
        // 92.67 x 15/31 = 44.84, 92.67 x 16/31 = 47.82 and the grosz left
        CapCase{"first_15_second_16", 1, 15, 16, 31, 0, 4484, 4783},
        CapCase{"first_16_second_15", 1, 16, 17, 31, 0, 4783, 4484},
        // both all 31 days: the joint part alone is cut to the month
        CapCase{"both_31_days", 1, 31, 1, 31, 9267, 0, 0},
        // 10 joint days, 5 and 16 own: 29.89, 14.94, 47.82 and the grosz
        CapCase{"joint_and_own_days", 1, 15, 6, 31, 2989, 1494, 4784}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChildRelief, FebruaryAsAWholeMonthGivesTheMonthlyAmount)
{
    TUlgaNaDzieci2014 e;
    e.BeginUpdate();
    auto* c = add(e, {G1}, QStringLiteral("10230512345"), QStringLiteral("Jan"));
    // 28 days at 3.0890 zł would be only 86.49 zł. A month set to its maximum counts as whole and
    // pays the full 92.67 zł, however short it is.
    c->GetDniOpieki(G1).SetMaxDniOpiekiWMiesiacu(2);
    e.EndUpdate();
    EXPECT_EQ(c->GetKwotaUlgiOsobnej(2, G1), zl(9267));
    EXPECT_EQ(c->GetKwotaUlgiOsobnejWRoku(G1), zl(9267));
}

TEST(ChildRelief, OrderNumbersFollowAddingOrDateOfJoiningTheFamily)
{
    TUlgaNaDzieci2014 e;
    TDzieckoDoUlgi* a = nullptr;
    TDzieckoDoUlgi* b = nullptr;
    e.AddDziecko(G1, a, QString(), QStringLiteral("Adam"), QStringLiteral("Nowak"), born(2010, 1, 1));
    e.AddDziecko(G1, b, QString(), QStringLiteral("Beata"), QStringLiteral("Nowak"), born(2012, 1, 1));
    b->SetDataPojawieniaWRodzinie(G1, born(2008, 6, 1)); // earlier than its birth: ignored
    // The date stays at the day of birth, which is also what holds while no date of joining is
    // given.
    EXPECT_EQ(b->GetDataPojawieniaWRodzinie(G1), born(2012, 1, 1));
    // Adam now joins after Beata, 2013 against 2012. The numbers still follow the order of adding
    // until sorting by date is switched on.
    a->SetDataPojawieniaWRodzinie(G1, born(2013, 6, 1));
    wholeYear(a, G1);
    wholeYear(b, G1);
    EXPECT_EQ(a->GetLpDziecka(G1, 7), 1);
    EXPECT_EQ(b->GetLpDziecka(G1, 7), 2);
    // Switched on after results were already read, so the order numbers have to be worked out
    // anew.
    e.SetSortowanieLpDzieciWgDat(true);
    EXPECT_EQ(b->GetLpDziecka(G1, 7), 1);
    EXPECT_EQ(a->GetLpDziecka(G1, 7), 2);
    EXPECT_EQ(e.GetDzieciWgDat(G1, 0), b);
    // An index past the last child gives a null pointer.
    EXPECT_EQ(e.GetDzieciWgDat(G1, 5), nullptr);
}

TEST(ChildRelief, ChildrenAddedInBirthOrderAreNumberedByBirthDate)
{
    // Adam (2006), Beata (2008), Celina (2010), added in that order, no
    // dates of joining the family given: by date Adam is first and Celina
    // third, so Celina gets 12 x 166.67 = 2000.04 zł and Adam 12 x 92.67.
    TUlgaNaDzieci2014 e;
    e.BeginUpdate();
    // Switched on before the first child is added, so each new child has to be put in its place by
    // date; the test above switches it on only when the children are already there.
    e.SetSortowanieLpDzieciWgDat(true);
    TDzieckoDoUlgi* a = nullptr;
    TDzieckoDoUlgi* b = nullptr;
    TDzieckoDoUlgi* c = nullptr;
    e.AddDziecko(G1, a, QString(), QStringLiteral("Adam"), QStringLiteral("Nowak"), born(2006, 2, 1));
    e.AddDziecko(G1, b, QString(), QStringLiteral("Beata"), QStringLiteral("Nowak"), born(2008, 2, 1));
    e.AddDziecko(G1, c, QString(), QStringLiteral("Celina"), QStringLiteral("Nowak"), born(2010, 2, 1));
    for (auto* x : {a, b, c})
        wholeYear(x, G1);
    e.EndUpdate();
    EXPECT_EQ(e.GetDzieciWgDat(G1, 0), a);
    EXPECT_EQ(e.GetDzieciWgDat(G1, 1), b);
    EXPECT_EQ(e.GetDzieciWgDat(G1, 2), c);
    EXPECT_EQ(a->GetLpDziecka(G1, 1), 1);
    EXPECT_EQ(c->GetLpDziecka(G1, 1), 3);
    EXPECT_EQ(a->GetKwotaUlgiOsobnejWRoku(G1), zl(111204));
    EXPECT_EQ(c->GetKwotaUlgiOsobnejWRoku(G1), zl(200004));
}

TEST(ChildRelief, OrderNumbersFollowDaysChangedAfterACalculation)
{
    // Adam has no care at first (no order number, nothing paid); after his
    // whole year is set he is the first child: 12 x 92.67 = 1112.04 zł.
    TUlgaNaDzieci2014 e;
    auto* a = add(e, {G1}, QString(), QStringLiteral("Adam"));
    // Reading the sum here forces a calculation while there are no days of care yet. The days set
    // afterwards must make that result invalid, or zero would come back again.
    EXPECT_EQ(e.GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(G1), Currency());
    e.BeginUpdate();
    wholeYear(a, G1);
    e.EndUpdate();
    EXPECT_EQ(a->GetLpDziecka(G1, 3), 1);
    EXPECT_EQ(e.GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(G1), zl(111204));

    // Beata, added before Celina, gets care in March only now: Celina
    // becomes the third child in March (166.67 zł instead of 92.67 zł).
    auto* b = add(e, {G1}, QString(), QStringLiteral("Beata"));
    auto* c = add(e, {G1}, QString(), QStringLiteral("Celina"));
    e.BeginUpdate();
    wholeYear(c, G1);
    e.EndUpdate();
    // Beata has no days in March yet and takes no number, so Celina is second and gets 92.67 zł.
    EXPECT_EQ(c->GetKwotaUlgiOsobnej(3, G1), zl(9267));
    // A change to one child's days alters the order number and the amount of another, so
    // recalculating only the changed child would not be enough.
    b->GetDniOpieki(G1).SetDniOpiekiWMiesiacu(3, DniSet(1, 30));
    EXPECT_EQ(c->GetLpDziecka(G1, 3), 3);
    EXPECT_EQ(c->GetKwotaUlgiOsobnej(3, G1), zl(16667));
    EXPECT_EQ(b->GetKwotaUlgiOsobnej(3, G1), zl(9267));
}

TEST(ChildRelief, FifthChildGetsTheAmountOfTheFourth)
{
    TUlgaNaDzieci2014 e;
    e.BeginUpdate();
    TDzieckoDoUlgi* last = nullptr;
    for (int i = 0; i < 5; ++i) {
        // The names differ by their number, so the five are not merged into one child.
        e.AddDziecko(G1, last, QString(), QStringLiteral("Dziecko%1").arg(i), QStringLiteral("Nowak"), born(2005 + i, 1, 1));
        wholeYear(last, G1);
    }
    e.EndUpdate();
    EXPECT_EQ(last->GetLpDziecka(G1, 1), 5);
    EXPECT_EQ(last->GetKwotaUlgiOsobnej(1, G1), zl(22500));
    // 1112.04 zł for each of the first two, 12 x 166.67 = 2000.04 zł for the third and 12 x 225.00
    // = 2700.00 zł for each of the last two.
    EXPECT_EQ(e.GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(G1), zl(111204 * 2 + 200004 + 270000 * 2));
}

TEST(ChildRelief, SamePeselWithAnotherSurnameIsReportedAndKeepsTheChild)
{
    TUlgaNaDzieci2014 e;
    TDzieckoDoUlgi* first = nullptr;
    TDzieckoDoUlgi* second = nullptr;
    e.AddDziecko(G1, first, QStringLiteral("10230512345"), QStringLiteral("Jan"), QStringLiteral("Kowalski"), born(2010, 3, 5));
    // The PESEL decides that this is the same child, so the pointer to the first one is returned
    // and only the guardian is new. The differing surname is recorded as an error on the child and
    // is not taken over.
    e.AddDziecko(G2, second, QStringLiteral("10230512345"), QStringLiteral("Jan"), QStringLiteral("Nowak"), born(2010, 3, 5));
    EXPECT_EQ(second, first);
    EXPECT_EQ(e.DzieciCount(), 1);
    ASSERT_EQ(first->ErrorCount(), 1);
    EXPECT_EQ(first->GetError(0), QStringLiteral("Wystąpiła niezgodność imienia lub nazwiska lub daty urodzenia dziecka."));
    EXPECT_EQ(first->Nazwisko(), QStringLiteral("Kowalski"));
    EXPECT_EQ(first->Pesel(), QStringLiteral("10230512345"));
}

TEST(ChildRelief, SameNameWithAnotherPeselIsReportedAndKeepsThePesel)
{
    TUlgaNaDzieci2014 e;
    TDzieckoDoUlgi* first = nullptr;
    TDzieckoDoUlgi* again = nullptr;
    e.AddDziecko(G1, first, QStringLiteral("10230512345"), QStringLiteral("Jan"), QStringLiteral("Kowalski"), born(2010, 3, 5));
    // The same name, surname and birth date are enough to recognise the child although the PESEL
    // differs.
    e.AddDziecko(G1, again, QStringLiteral("10230599999"), QStringLiteral("Jan"), QStringLiteral("Kowalski"), born(2010, 3, 5));
    EXPECT_EQ(again, first);
    // Adding a child again for the same guardian does not list it twice.
    EXPECT_EQ(e.DzieciWgDatCount(G1), 1);
    EXPECT_EQ(first->GetError(0), QStringLiteral("Wystąpiła niezgodność numerów pesel dziecka."));
    EXPECT_EQ(first->Pesel(), QStringLiteral("10230512345"));
}

TEST(ChildRelief, ChildWithoutPeselOrNameIsAlwaysNew)
{
    TUlgaNaDzieci2014 e;
    TDzieckoDoUlgi* a = nullptr;
    TDzieckoDoUlgi* b = nullptr;
    e.AddDziecko(QList<TOpiekun>{G1}, a, QString(), QString(), QString(), QString());
    // With no PESEL and no name there is nothing to match by, so a second child is made. Text that
    // is not a date does not stop the adding.
    e.AddDziecko(QList<TOpiekun>{G1}, b, QString(), QString(), QString(), QStringLiteral("nie-data"));
    EXPECT_NE(a, b);
    EXPECT_EQ(e.DzieciCount(), 2);
    TDzieckoDoUlgi* none = nullptr;
    // Without any guardian nothing is added and the result is false.
    EXPECT_FALSE(e.AddDziecko(QList<TOpiekun>{}, none, QString(), QString(), QString(), 0.0));
}

TEST(ChildRelief, NameKeyKeepsOnlyCapitalsDigitsAndUnderscore)
{
    // The name is put in capitals first, and the Polish letters are then dropped, not replaced by
    // plain ones. Names that differ only in such letters therefore give the same key. The birth
    // date follows as day, month and year.
    EXPECT_EQ(NameKey(QStringLiteral(" Świętosław "), QStringLiteral("Nowak"), born(2010, 3, 5)),
              QStringLiteral("WITOSAW_NOWAK05032010"));
    EXPECT_EQ(PeselKey(QStringLiteral("102 305-12345")), QStringLiteral("10230512345"));
}

TEST(ChildRelief, ProportionalSplitFollowsTheTaxes)
{
    TUlgaNaDzieci2014 e;
    e.BeginUpdate();
    auto* c = add(e, {G1, G2}, QStringLiteral("10230512345"), QStringLiteral("Jan"));
    wholeYear(c, G1);
    wholeYear(c, G2);
    e.SetProponowanyPodzialProcentowyUlgiWspolnejPomiedzyOpiekunow(TPodzial::pProporcjonalny);
    // The taxes stand 3 to 1, so guardian 1 gets 834.03 zł and guardian 2 the remaining 278.01 zł.
    e.SetKwotaPodatkuPoOdjeciuUlg(G1, Currency::fromZl(3000));
    e.SetKwotaPodatkuPoOdjeciuUlg(G2, Currency::fromZl(1000));
    e.EndUpdate();
    EXPECT_EQ(c->GetKwotaWspolnaNaDzieckoWPodzialeNaOpiekunowWRoku(G1), zl(83403)); // 3/4 of 1112.04
    EXPECT_EQ(c->GetKwotaWspolnaNaDzieckoWPodzialeNaOpiekunowWRoku(G2), zl(27801));
}

// The taxes of both guardians and the joint relief each of them should receive, all in grosz.
struct MoveCase {
    const char* name;
    int64_t tax1Grosz, tax2Grosz;
    int64_t joint1Grosz, joint2Grosz;
};

class ChildReliefMoveLeft : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ChildReliefMoveLeft, FirstGuardianKeepsWhatHisTaxAbsorbs)
{
    const MoveCase& p = GetParam();
    TUlgaNaDzieci2014 e;
    e.BeginUpdate();
    auto* c = add(e, {G1, G2}, QStringLiteral("10230512345"), QStringLiteral("Jan"));
    wholeYear(c, G1);
    wholeYear(c, G2);
    // Guardian 1 takes joint relief up to his tax, guardian 2 takes from the rest up to his own
    // tax, and what neither absorbs returns to guardian 1. With taxes of 500 and 200 zł the shares
    // are first 500 and 200, and the 412.04 zł left over raises guardian 1 to 912.04 zł.
    e.SetProponowanyPodzialProcentowyUlgiWspolnejPomiedzyOpiekunow(TPodzial::pNaLewo);
    e.SetKwotaPodatkuPoOdjeciuUlg(G1, zl(p.tax1Grosz));
    e.SetKwotaPodatkuPoOdjeciuUlg(G2, zl(p.tax2Grosz));
    e.EndUpdate();
    EXPECT_EQ(e.GetObliczonaKwotaUlgiWspolnejWPodzialeNaOpiekunowWRoku(G1), zl(p.joint1Grosz));
    EXPECT_EQ(e.GetObliczonaKwotaUlgiWspolnejWPodzialeNaOpiekunowWRoku(G2), zl(p.joint2Grosz));
    // There is a single child, so its share for guardian 2 must equal his share of the whole.
    EXPECT_EQ(c->GetKwotaWspolnaNaDzieckoWPodzialeNaOpiekunowWRoku(G2), zl(p.joint2Grosz));
}

// The two shares add up to 1112.04 zł in each row, so no relief is lost even when neither guardian
// has any tax.
INSTANTIATE_TEST_SUITE_P(Cases, ChildReliefMoveLeft, ::testing::Values(
    MoveCase{"enough_tax_keeps_all", 500000, 500000, 111204, 0},
    MoveCase{"rest_falls_to_the_other", 50000, 1000000, 50000, 61204},
    // The other guardian's tax has room for 200 zł only: no more moves to him.
    MoveCase{"other_takes_only_his_room", 50000, 20000, 91204, 20000},
    // Guardian 1 absorbs exactly all; guardian 2 without tax must get nothing.
    MoveCase{"exactly_enough_other_has_none", 111204, 0, 111204, 0},
    MoveCase{"neither_has_tax", 0, 0, 111204, 0}),
    [](const auto& info) { return std::string(info.param.name); });

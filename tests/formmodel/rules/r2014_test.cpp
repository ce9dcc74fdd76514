/*
 * Checks the rules for the 2014 tax year: numbering of field aliases, cost limits and rounding,
 * filing deadlines, the weighted draw of an organisation, and the country tables. Most cases are
 * plain calls with literal results. The pool tests build a small list of their own first, then use
 * the program-wide settings and pools, where a drawn organisation is stored as the recommended
 * one. Code that changes those settings has to put them back.
 */
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/r2014.h"
#include "formmodel/rules/r2014countries.h"

#include "foundation/text/textcodec.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(R2014Aliases, NumberMarks)
{
    EXPECT_EQ(InsertAliasNumber(QStringLiteral("PITO_Z%n"), 12), QStringLiteral("PITO_Z12"));
    // Only the first mark is replaced, and its case does not matter; the second stays for a later
    // call.
    EXPECT_EQ(InsertAliasNumber(QStringLiteral("PITO_Z%N_%n"), 2), QStringLiteral("PITO_Z2_%n"));
    EXPECT_EQ(InsertAliasNumber(QStringLiteral("PIT37_20_M"), 3), QStringLiteral("PIT37_20_M"));
    EXPECT_EQ(InsertAliasNumber(QStringLiteral("%n_PITO"), 20), QStringLiteral("20_PITO"));
    // The first percent sign is not followed by n, so it stays as text and the second one forms
    // the mark.
    EXPECT_EQ(InsertAliasNumber(QStringLiteral("A%%nB"), 7), QStringLiteral("A%7B"));
    EXPECT_EQ(InsertAliasNumber(QStringLiteral("A%xB%"), 7), QStringLiteral("A%xB%"));
    EXPECT_EQ(InsertAliasNumber(QStringLiteral("ZAŁ_%N"), -1), QStringLiteral("ZAŁ_-1"));
    EXPECT_EQ(InsertAliasNumber(QString(), 1), QString());
    EXPECT_EQ(ReplaceNumberMarks(QStringLiteral("SERA_Z%n"), 3), QStringLiteral("SERA_Z3"));
    // The s mark takes a letter by position, so 1 gives A and 2 gives B.
    EXPECT_EQ(ReplaceNumberMarks(QStringLiteral("X%s"), 2), QStringLiteral("XB"));
    // When both kinds of mark are present the letter mark is the one filled, and %n is left
    // untouched even though it comes first.
    EXPECT_EQ(ReplaceNumberMarks(QStringLiteral("X%n%S"), 1), QStringLiteral("X%nA"));
    EXPECT_EQ(ReplaceNumberMarks(QStringLiteral("X"), 1), QStringLiteral("X"));
}

TEST(R2014Amounts, EmployeeCostLimits)
{
    // The arguments are the kind of limit, 1 to 4, and the year; the result here is 2002.05. A
    // kind outside that range, or a year before the covered ones such as 1999, gives zero.
    EXPECT_EQ(EmployeeCostLimit(2, 2014), Currency::fromGrosz(200205));
    EXPECT_EQ(EmployeeCostLimit(4, 2008), Currency::fromGrosz(250256));
    EXPECT_EQ(EmployeeCostLimit(3, 2005), Currency::fromGrosz(153384));
    EXPECT_EQ(EmployeeCostLimit(1, 2000), Currency::fromGrosz(98208));
    EXPECT_EQ(EmployeeCostLimit(1, 1999), Currency());
    EXPECT_EQ(EmployeeCostLimit(5, 2014), Currency());
    EXPECT_EQ(EmployeeCostLimit(0, 2014), Currency());
}

TEST(R2014Amounts, CutsToTenGroszAndRoundsToGrosz)
{
    // Raw amounts carry four decimal places, so 123490 is 12.3490 and is cut to 12.30.
    EXPECT_EQ(TruncTo10Grosz(Currency::fromRaw(123490)), Currency::fromGrosz(1230));
    // 12.3996 stays below 12.40: the cut never goes above the amount.
    EXPECT_EQ(TruncTo10Grosz(Currency::fromRaw(123996)), Currency::fromGrosz(1230));
    EXPECT_EQ(TruncTo10Grosz(Currency::fromRaw(124000)), Currency::fromGrosz(1240));
    EXPECT_EQ(TruncTo10Grosz(Currency::fromRaw(123456)), Currency::fromGrosz(1230));
    // A negative amount is cut toward zero: -12.349 becomes -12.30, not -12.40.
    EXPECT_EQ(TruncTo10Grosz(Currency::fromRaw(-123490)), Currency::fromGrosz(-1230));
    // Half a grosz is rounded away from zero on both sides, so 12.345 gives 12.35 and -0.005 gives
    // -0.01.
    EXPECT_EQ(RoundToGrosz(12.345L), Currency::fromGrosz(1235));
    EXPECT_EQ(RoundToGrosz(-0.005L), Currency::fromGrosz(-1));
}

TEST(R2014Deadline, LastDayOfFilingMovesOffTheWeekend)
{
    // 31 January 2015 was a Saturday, so the last day moves to Monday 2 February. That day itself
    // still counts as in time.
    EXPECT_EQ(FilingDeadline(QStringLiteral("P28_18")), QDate(2015, 2, 2));
    EXPECT_TRUE(IsBeforeFilingDeadline(QStringLiteral("P28_18"), QDate(2015, 2, 2)));
    EXPECT_FALSE(IsBeforeFilingDeadline(QStringLiteral("P28_18"), QDate(2015, 2, 3)));
    EXPECT_TRUE(IsBeforeFilingDeadline(QStringLiteral("PIT37_20"), QDate(2015, 4, 30)));
    EXPECT_FALSE(IsBeforeFilingDeadline(QStringLiteral("PIT37_20"), QDate(2015, 5, 1)));
}

TEST(R2014Pools, DrawIsWeightedByShares)
{
    // The first organisation has three shares, the second has no such field and counts as one, and
    // the third is hidden.
    const QByteArray text = toCp1250(QStringLiteral(
        "1,0000000001,\"Jedna\",,,,,,,,,,,,,,3,\"cel\"\r\n"
        "2,0000000002,\"Dwa\"\r\n"
        "3,0000000003,\"Ukryta\",,,,,,,,,,,H\r\n"));
    const TSpisOPP spis(text, TOPPSettings(), [](int) { return 0; });
    const TOPPPools pools(spis);
    // 3 + 1 shares, the whole repeated ten times; the hidden one takes no part.
    ASSERT_EQ(pools.Pool().size(), 40);
    EXPECT_EQ(pools.Pool().count(QStringLiteral("0000000001")), 30);
    // The last entry of the pool belongs to the second organisation, so its single share can
    // really be drawn.
    EXPECT_EQ(pools.Draw([](int bound) { return bound - 1; }), QStringLiteral("0000000002"));
    EXPECT_EQ(pools.NameByKRS(QStringLiteral("0000000002")), QStringLiteral("Dwa"));
    // The hidden organisation is missing from the name lookup as well as from the draw.
    EXPECT_EQ(pools.NameByKRS(QStringLiteral("0000000003")), QString());
    EXPECT_EQ(pools.KRSByName(QStringLiteral("jedna")), QStringLiteral("0000000001"));
    EXPECT_EQ(pools.KRSByName(QString()), QString());
    EXPECT_EQ(pools.PurposeByKRS(QStringLiteral("0000000001")), QStringLiteral("cel"));
    // An empty list gives an empty pool, and drawing from it must return an empty string rather
    // than index into nothing.
    EXPECT_EQ(TOPPPools(TSpisOPP(QByteArray(), TOPPSettings(), nullptr)).Draw(DefaultRandomIndex()), QString());
}

TEST(R2014Pools, SuggestedOrganisationIsDrawnOnceUnlessForbidden)
{
    // The settings are shared by the whole program, so they are saved here and restored at the end
    // to keep this test from affecting others.
    const TOPPSettings saved = OPPSettings();
    TOPPSettings s;
    s.NoOPPDraw = true;
    SetOPPSettings(s);
    DrawSuggestedOPP([](int) { return 0; });
    EXPECT_TRUE(OPPSettings().RecommendedOPPKRS.isEmpty());

    SetOPPSettings(TOPPSettings());
    DrawSuggestedOPP([](int) { return 0; });
    const QString drawn = OPPSettings().RecommendedOPPKRS;
    EXPECT_EQ(drawn, OPPPools().Pool().value(0));
    EXPECT_FALSE(OPPNameByKRS(drawn).isEmpty());
    // This draw would pick the last pool entry, but a recommended organisation is already set, so
    // the call must leave it in place.
    DrawSuggestedOPP([](int bound) { return bound - 1; });
    EXPECT_EQ(OPPSettings().RecommendedOPPKRS, drawn);
    EXPECT_EQ(OPPNameByKRS(QStringLiteral("0000030897")), QStringLiteral("FUNDACJA WIELKA ORKIESTRA ŚWIĄTECZNEJ POMOCY"));
    EXPECT_EQ(OPPKRSByName(QStringLiteral("POLSKA AKCJA HUMANITARNA")), QStringLiteral("0000136833"));
    SetOPPSettings(saved);
}

TEST(R2014Countries, ChoiceTableKeepsTheOrder)
{
    const TTabWyboruDyn& t = CountryChoiceTable();
    // The table has one caption row followed by 249 countries, so the highest index is 249 and
    // countries start at index 1.
    ASSERT_EQ(t.size(), 250);
    EXPECT_EQ(CountryChoiceTableHigh(), 249);
    EXPECT_EQ(t[0].o, QStringLiteral("Spis państw"));
    EXPECT_EQ(t[0].d, kCaptionRow);
    EXPECT_EQ(t[1].w, QStringLiteral("Afganistan"));
    EXPECT_EQ(t[1].o, QStringLiteral("Afganistan"));
    EXPECT_EQ(t[249].w, QStringLiteral("Zjednoczone Emiraty Arabskie"));
    // Repeated calls must return the same object, so a caller may keep the reference.
    EXPECT_EQ(&CountryChoiceTable(), &t);
    EXPECT_EQ(QString::fromUtf16(Countries()[0].code), QStringLiteral("AF"));
    // Code and name must match in the same entry; finding them in different rows would not prove
    // that the table pairs them correctly.
    bool poland = false;
    for (int i = 0; i < kCountryCount; ++i)
        poland = poland || (QString::fromUtf16(Countries()[i].code) == QStringLiteral("PL")
                            && QString::fromUtf16(Countries()[i].name) == QStringLiteral("Polska"));
    EXPECT_TRUE(poland);
}

TEST(R2014Countries, NamesAndReliefExclusions)
{
    // Names are compared without regard to case or blanks, and the non-breaking space counts as a
    // blank. Blanks inside the name may even be missing, as in "nowazelandia". Input with nothing
    // but blanks is not a country.
    EXPECT_TRUE(IsCountryName(QStringLiteral("  polska ")));
    EXPECT_TRUE(IsCountryName(QStringLiteral("Stany\u00A0Zjednoczone Ameryki")));
    EXPECT_TRUE(IsCountryName(QStringLiteral("nowazelandia")));
    EXPECT_FALSE(IsCountryName(QString()));
    EXPECT_FALSE(IsCountryName(QStringLiteral("   ")));
    EXPECT_FALSE(IsCountryName(QStringLiteral("Atlantyda")));
    // The exclusion check forgives doubled blanks, outer blanks and case in the same way, so a
    // loosely typed name cannot slip past it.
    EXPECT_TRUE(IsReliefExcludedCountry(QStringLiteral("Wyspy  Cooka")));
    EXPECT_TRUE(IsReliefExcludedCountry(QStringLiteral(" sark ")));
    EXPECT_TRUE(IsReliefExcludedCountry(QStringLiteral("MONAKO")));
    EXPECT_FALSE(IsReliefExcludedCountry(QStringLiteral("Polska")));
}

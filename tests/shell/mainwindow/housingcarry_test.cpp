/*
 * Checks how housing relief amounts brought over from an earlier year are written into a PIT/D.
 * HousingSet loads a PIT-37 and attaches a PIT/D under a chosen alias, amounts() supplies the
 * figures, and PlaceHousingAmounts decides by filing mode which of them go to boxes 19 and 28. Its
 * result says whether they were placed and carries a report or a message for the user. The form
 * definitions are loaded by name, so the tests need those projects to be available.
 */
#include "shell/mainwindow/housingcarry.h"

#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "import/previous/import2013.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// A PIT-37 with one PIT/D attached under the alias.
struct HousingSet {
    TFrame_FormulWindow frame;
    // Stays null if the project does not load. box() uses it unchecked, so a test asserts it
    // before reading a box.
    TFormulData* pitd = nullptr;
    explicit HousingSet(const QString& alias)
    {
        TFormulData* pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        pitd = frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, false);
        if (pit37 && pitd)
            frame.ConnectSubDataToMainData(pitd, alias, pit37);
    }
    QString box(const char* symbol) const
    {
        const TFormulField* f = pitd->GetField_(QString::fromLatin1(symbol), QString());
        // Amounts read without their thousands separators.
        return f ? f->ValueText().remove(u' ').remove(QChar(0x00A0)) : QStringLiteral("<none>");
    }
};

TRKwoty amounts()
{
    // Raw values count ten-thousandths, so 10000000 is 1000.0000. The first of each pair is the
    // taxpayer's, the second the spouse's.
    TRKwoty k;
    k.P37_Wydatki = {Currency::fromRaw(10000000), Currency::fromRaw(3000000)}; // 1000 zł, 300 zł
    k.P37_Ulgi = {Currency::fromRaw(2000000), Currency::fromRaw(500000)};      // 200 zł, 50 zł
    // The total of all four amounts: 1000 + 300 + 200 + 50 = 1550.
    k.Suma = Currency::fromRaw(15500000);
    return k;
}

TEST(HousingCarry, AmountsLandInTheTaxpayersPitDByFilingMode)
{
    const struct {
        int importType, setType;
        bool spouseData;
        const char *expenses, *reliefs;
    } cases[] = {
        {1, 1, false, "1000,00", "200,00"}, // the taxpayer's own amounts
        {3, 3, false, "1300,00", "250,00"}, // jointly: both spouses
        {4, 1, true, "300,00", "50,00"},    // separately, taking the spouse's data
    };
    // A new set for each case keeps the boxes filled by one from being read in the next. Jointly,
    // 1000 + 300 gives 1300 and 200 + 50 gives 250.
    for (const auto& c : cases) {
        HousingSet set(QStringLiteral("PITD"));
        ASSERT_NE(set.pitd, nullptr);
        const THousingCarry r = PlaceHousingAmounts(set.frame, amounts(), c.importType, c.setType, c.spouseData);
        EXPECT_TRUE(r.placed) << c.importType;
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_TRUE(r.report.endsWith(QStringLiteral("do PIT/D do poz. 19 i 28."))) << r.report.toStdString();
        EXPECT_TRUE(set.box("19") == QLatin1String(c.expenses)) << set.box("19").toStdString();
        EXPECT_TRUE(set.box("28") == QLatin1String(c.reliefs)) << set.box("28").toStdString();
    }
}

TEST(HousingCarry, AmountsThatFindNoPlaceAreNamedToTheUser)
{
    {
        // The only PIT/D is the spouse's: nothing written, the user told.
        HousingSet set(QStringLiteral("PITD_M"));
        ASSERT_NE(set.pitd, nullptr);
        // The box is compared with its earlier text, not with an empty one, so the check holds
        // whatever a new form shows there.
        const QString before = set.box("19");
        const THousingCarry r = PlaceHousingAmounts(set.frame, amounts(), 1, 1, false);
        EXPECT_FALSE(r.placed);
        // The message names the expenses of both spouses together, 1000 + 300.
        EXPECT_TRUE(r.message.contains(QStringLiteral("1300,00"))) << r.message.toStdString();
        EXPECT_EQ(set.box("19"), before);
    }
    {
        HousingSet set(QStringLiteral("PITD"));
        // A PIT/D under the right alias is not enough: import type 5 places nothing, and the user
        // is told.
        const THousingCarry r = PlaceHousingAmounts(set.frame, amounts(), 5, 1, false);
        EXPECT_FALSE(r.placed);
        EXPECT_FALSE(r.message.isEmpty());
    }
    {
        TFrame_FormulWindow empty;
        const THousingCarry r = PlaceHousingAmounts(empty, amounts(), 1, 1, false);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("Są kwoty do przeniesienia.")));
    }
    // No amounts: nothing to say.
    TFrame_FormulWindow empty;
    EXPECT_TRUE(PlaceHousingAmounts(empty, TRKwoty{}, 1, 1, false).message.isEmpty());
}

} // namespace
} // namespace orv

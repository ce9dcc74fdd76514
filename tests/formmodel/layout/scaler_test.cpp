// Scaler arithmetic with fake device metrics; expected values by hand.
#include "formmodel/layout/devicescaler.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(Scaler, MulDivRoundsHalvesAwayFromZeroAndFailsWithMinusOne) {
    // The product is formed wider than 32 bits, so INT_MAX * 2 / 2 comes back exact. A result that
    // does not fit, or a divisor of 0, gives -1. The caller can't tell this from a true -1.
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {5, 1, 2, 3},     {-5, 1, 2, -3},   {5, -1, 2, -3},         {7, 1, 3, 2},
        {8, 1, 3, 3},     {10, 96, 254, 4}, {INT_MAX, 2, 2, INT_MAX}, {INT_MAX, 2, 1, -1},
        {123, 456, 0, -1}, {-4, 1, -2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Scaler, NewScalerConvertsEveryValueToItself) {
    TScaler s;
    const QRect r(QPoint(-3, 5), QPoint(700, 1200));
    EXPECT_EQ(s.LogToPix(r, true), r);
    EXPECT_EQ(s.PixToLog(r, true), r);
    EXPECT_EQ(s.LogToPix(QSize(4, 9)), QSize(4, 9));
    EXPECT_EQ(s.LogToPix(17, false, true), 17);
    EXPECT_EQ(s.OrgDenominatorY, 1);
}

TEST(Scaler, FactorsPerAxisAndAspectOnlyOnVerticalWithAsp) {
    // The arguments are nominator and denominator for X, then for Y. A logical value is multiplied
    // by the nominator and divided by the denominator: 254 * 300 / 254 = 300 vertically.
    TScaler s(96, 254, 300, 254);
    EXPECT_EQ(s.LogToPix(QPoint(254, 254)), QPoint(96, 300));
    EXPECT_EQ(s.LogToPix(100, true), 38);  // 37.8
    EXPECT_EQ(s.LogToPix(100, false), 118); // 118.1
    EXPECT_EQ(s.PixToLog(QPoint(96, 300)), QPoint(254, 254));
    s.SetAspectY(1.5);
    // The aspect multiplies the vertical result, 300 * 1.5 = 450, and only when the last argument
    // asks for it. A horizontal value ignores it even then.
    EXPECT_EQ(s.LogToPix(QPoint(254, 254), true), QPoint(96, 450));
    EXPECT_EQ(s.LogToPix(QPoint(254, 254), false), QPoint(96, 300));
    EXPECT_EQ(s.LogToPix(254, true, true), 96);
}

TEST(Scaler, AspectCutsTowardZeroToPixelsAndRoundsBack) {
    TScaler s;
    s.SetAspectY(1.5);
    // The two directions round differently on purpose of the pair: 3 is cut to 4 pixels, and 4 /
    // 1.5 = 2.67 rounds back to 3. Cutting both ways would lose a unit on the return.
    EXPECT_EQ(s.LogToPix(3, false, true), 4);  // 4.5
    EXPECT_EQ(s.PixToLog(4, false, true), 3);  // 2.67
    EXPECT_EQ(s.LogToPix(-3, false, true), -4);
    EXPECT_EQ(s.PixToLog(3, false, true), 2); // 2.0
    // An aspect of 0 counts as no aspect, which also avoids a division by zero on the way back.
    s.SetAspectY(0);
    EXPECT_EQ(s.LogToPix(3, false, true), 3);
    s.SetAspectY(4.0);
    EXPECT_EQ(s.PixToLog(2, false, true), 0); // 0.5, ties to even
    EXPECT_EQ(s.PixToLog(6, false, true), 2); // 1.5
}

TEST(Scaler, ZeroDenominatorGivesMinusOne) {
    TScaler s(1, 0, 1, 0);
    // Dividing by the zero denominator gives -1 on both axes. The opposite direction multiplies by
    // it and gives a plain 0; a zero nominator mirrors this.
    EXPECT_EQ(s.LogToPix(QPoint(10, 20)), QPoint(-1, -1));
    EXPECT_EQ(s.PixToLog(QPoint(10, 20)), QPoint(0, 0));
    TScaler z(0, 1, 0, 1);
    EXPECT_EQ(z.PixToLog(QPoint(10, 20)), QPoint(-1, -1));
}

TEST(Scaler, AssignCopiesFactorsButNotSavedCopiesOrAspect) {
    TScaler a(2, 3, 4, 5);
    TScaler b;
    b.SetAspectY(2);
    b.Assign(a);
    EXPECT_EQ(b.NominatorX(), 2);
    EXPECT_EQ(b.DenominatorY(), 5);
    // Assign leaves the saved copies at their initial 1 and the aspect at 2. Only StoreOrg copies
    // the current factors into the saved ones.
    EXPECT_EQ(b.OrgNominatorX, 1);
    EXPECT_EQ(b.AspectY(), 2);
    b.StoreOrg();
    EXPECT_EQ(b.OrgDenominatorX, 3);
}

TEST(Scaler, DisplayTakesTheSmallerPixelDensityOnBothAxes) {
    // The metrics are the width and height in millimetres, then in pixels, the two aspect values,
    // and whether the device is a display. Denominators are tenths of a millimetre, so 477 mm
    // becomes 4770.
    const TDeviceMetrics screen{477, 268, 1920, 1080, 36, 36, true};
    auto s = CreateDeviceScaler(screen, false, 100);
    EXPECT_EQ(s->NominatorX(), 1920);
    EXPECT_EQ(s->DenominatorX(), 4770);
    EXPECT_EQ(s->NominatorY(), 1080);
    EXPECT_EQ(s->DenominatorY(), 2680);
    EXPECT_EQ(s->OrgDenominatorY, 2680);
    EXPECT_EQ(s->AspectY(), 1);
    EXPECT_EQ(s->Ax(), 1);

    // denser vertically: the height is stretched to the horizontal density
    const TDeviceMetrics tall{400, 300, 1600, 1500, 1, 1, true};
    auto t = CreateDeviceScaler(tall, false, 100);
    EXPECT_EQ(t->DenominatorX(), 4000);
    EXPECT_EQ(t->DenominatorY(), 3750); // round(1500 / 4) mm
    // denser horizontally: the width is corrected instead
    const TDeviceMetrics wide{400, 300, 2000, 1200, 1, 1, true};
    auto w = CreateDeviceScaler(wide, false, 100);
    EXPECT_EQ(w->DenominatorX(), 5000); // round(2000 / 4) mm
    EXPECT_EQ(w->DenominatorY(), 3000);
    // pixels that are not square leave the sizes alone
    const TDeviceMetrics oblong{400, 300, 2000, 1200, 1, 2, true};
    EXPECT_EQ(CreateDeviceScaler(oblong, false, 100)->DenominatorX(), 4000);

    // a printer keeps its own sizes
    const TDeviceMetrics printer{210, 297, 4960, 7016, 600, 600, false};
    auto p = CreateDeviceScaler(printer, true, 0);
    EXPECT_EQ(p->DenominatorX(), 2100);
    EXPECT_EQ(p->DenominatorY(), 2970);
    EXPECT_EQ(p->Ax(), 600);
    EXPECT_EQ(p->AspectY(), 1.0);
}

TEST(Scaler, VerticalPercentStretchesTheYDenominator) {
    const TDeviceMetrics screen{477, 268, 1920, 1080, 36, 36, true};
    // The denominator is multiplied by 100 / percent: 2680 at 50 becomes 5360. At 70 it is
    // 3828.57, which creating cuts to 3828 and updating rounds to 3829. A percentage of 0 means no
    // stretching.
    struct Case {
        double percent;
        int created, updated;
    } cases[] = {{50, 5360, 5360}, {30, 8933, 8933}, {70, 3828, 3829}, {0, 2680, 2680}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        auto s = CreateDeviceScaler(screen, false, c.percent);
        EXPECT_EQ(s->DenominatorY(), c.created);
        TScaler u(1, 1, 1, 1);
        UpdateDeviceScaler(&u, screen, false, c.percent);
        EXPECT_EQ(u.DenominatorY(), c.updated);
        EXPECT_EQ(u.OrgDenominatorY, 1); // updating keeps the saved factors
    }
    auto half = CreateDeviceScaler(screen, false, 50);
    // 2680 * 1080 / 5360 = 540, half of the full height of 1080 pixels.
    EXPECT_EQ(half->LogToPix(2680, false), 540);
    // A null scaler is accepted and nothing happens.
    UpdateDeviceScaler(nullptr, screen, false, 50);
}

TEST(Scaler, DeviceAspectRatios) {
    const TDeviceMetrics dc{200, 100, 2000, 1000, 2, 3, false};
    auto s = CreateDeviceScaler(dc, true, 100);
    EXPECT_EQ(s->Ax(), 2);
    EXPECT_EQ(s->Ay(), 3);
    // AspectY is Ay / Ax = 3 / 2, and AspectX is the inverse.
    EXPECT_DOUBLE_EQ(s->AspectY(), 1.5);
    EXPECT_DOUBLE_EQ(s->AspectX(), 2.0 / 3);
    // With a zero Ax the ratio can't be formed, so AspectY stays 1 while Ax still reports the 0 of
    // the device.
    const TDeviceMetrics noAspect{200, 100, 2000, 1000, 0, 3, false};
    auto n = CreateDeviceScaler(noAspect, true, 100);
    EXPECT_EQ(n->Ax(), 0);
    EXPECT_EQ(n->AspectY(), 1);
    // a device reporting nothing must not break the arithmetic
    auto e = CreateDeviceScaler(TDeviceMetrics{0, 0, 0, 0, 0, 0, true}, true, 100);
    EXPECT_EQ(e->LogToPix(QPoint(5, 5)), QPoint(-1, -1));
}

TEST(Scaler, UnitsManager) {
    TScaler s(96, 254, 96, 254);
    EXPECT_EQ(s.Units().Symbol(), QStringLiteral("mm"));
    EXPECT_DOUBLE_EQ(s.LogToUnit(QPoint(2000, 500)).x, 2.0);
    EXPECT_EQ(s.UnitToLog(TPointUnit{1.5, 0.25}), QPoint(1500, 250));
    s.SetActiveUnit(u_Inch);
    EXPECT_EQ(s.Units().Symbol(), QStringLiteral("cal"));
    EXPECT_DOUBLE_EQ(s.LogToUnit(QPoint(2540, 0)).x, 1.0);
    s.SetActiveUnit(u_Pixels);
    // The pixel unit uses the scaler's own X factors: 254 * 96 / 254 = 96. After the nominator is
    // doubled the same point gives 192, so the factor must not be stored when the unit is chosen.
    EXPECT_DOUBLE_EQ(s.LogToUnit(QPoint(254, 0)).x, 96.0);
    s.SetNominatorX(192); // the pixel unit follows the factors
    EXPECT_DOUBLE_EQ(s.LogToUnit(QPoint(254, 0)).x, 192.0);
    EXPECT_EQ(TUnitsManager::GetUnitSymbol(2), QStringLiteral("pix."));
    EXPECT_EQ(TUnitsManager::GetUnitDec(2), 0);
    EXPECT_EQ(TUnitsManager::GetUnitDec(0), 2);
    // A unit number outside the table gives an empty symbol instead of an error.
    EXPECT_TRUE(TUnitsManager::GetUnitSymbol(5).isEmpty());
}

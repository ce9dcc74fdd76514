// Sheet placement: sizes and positions of the pages on the paper by the
// sheet's method, at 254 dpi (one pixel is 0.1 mm).
#include "printmodule/arrange/placement.h"

#include "printdef/model/formuls.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

namespace {

constexpr int kDpi = 254;

struct Placement : ::testing::Test {
    afi2::TAFI2Formuls set;
    TPagesSetup setup;
    // Sheet 21000 x 29700 with 5 mm margins all round.
    TPrinterMargins margins{500, 500, 500, 500, 21000, 29700, 20000, 28700, kDpi, kDpi};

    void page(int w, int h)
    {
        ASSERT_TRUE(set.LoadFromStrings(
            QStringLiteral("<root><FDEF SYMBOL=\"P\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,%1,%2</R>"
                           "</PAGEDEF><FIELDSDEF></FIELDSDEF></GRAPHICS></FDEF>"
                           "<DOCDATA ID=\"D\"><FDS>\"P\"</FDS><FDV>\"1\"</FDV></DOCDATA></root>")
                .arg(w)
                .arg(h)));
        setup.New();
        setup.SetFormulDataID(0, QStringLiteral("D"));
        setup.SetPageDefID(0, 0, 1);
    }
};

} // namespace

TEST_F(Placement, AnAutomaticPageTooLargeForThePrintableAreaIsFittedProportionally)
{
    page(21000, 29700);
    setup.SetPageScaleMethod(0, psm_auto);
    TAFI2PagePanel panel(&set, QStringLiteral("D"), 1);
    panel.SetDeviceResolution(kDpi, kDpi);
    TSheetPlacement in{{&panel}, &setup, 0, false, margins, 100, 100, afi2::TAFI2Scaler(100, 100, kDpi, kDpi), QPoint(), false};
    PlacePagesOnSheet(in);
    // 99 % of the printable width decides: 1980 of 2100 pixels.
    EXPECT_NEAR(panel.ScaleX, 1980.0 / 2100 * 100, 0.01);
    EXPECT_DOUBLE_EQ(panel.ScaleX, panel.ScaleY);
    EXPECT_EQ(panel.Bounds.topLeft(), QPoint(60, 64)) << "margin plus half the reserve";
    EXPECT_TRUE(panel.Visible);
}

TEST_F(Placement, AnAutomaticPageThatFitsKeepsOneMillimetreFromThePrintableEdge)
{
    page(19000, 28000);
    setup.SetPagePos(0, 0, {1450, 600}); // 0.5 mm from the printable area's right edge
    for (bool push : {false, true}) {
        SCOPED_TRACE(push);
        setup.SetPageScaleMethod(0, psm_auto);
        TAFI2PagePanel panel(&set, QStringLiteral("D"), 1);
        panel.SetDeviceResolution(kDpi, kDpi);
        TSheetPlacement in{{&panel}, &setup, 0, false, margins, 100, 100, afi2::TAFI2Scaler(100, 100, kDpi, kDpi),
                           QPoint(), push};
        PlacePagesOnSheet(in);
        EXPECT_DOUBLE_EQ(panel.ScaleX, 100);
        // Shifted 0.5 mm left; on the printer one pixel further.
        EXPECT_EQ(panel.Bounds.left(), push ? 139 : 140);
        EXPECT_EQ(panel.Bounds.width(), 1900);
    }
}

// A PDF's printable area is the whole sheet: a form defined as the whole A4
// sheet prints at true size where it stands, with no 1 mm shift that would
// push its far edge off the paper; 300 dpi rounds its height a pixel over.
TEST_F(Placement, AnAutomaticPageAsLargeAsTheWholePrintableSheetKeepsItsTrueSizeAndPlace)
{
    page(21000, 29700);
    const TPrinterMargins whole{0, 0, 0, 0, 21000, 29700, 21000, 29700, 300, 300};
    for (int dpi : {kDpi, 300}) {
        SCOPED_TRACE(dpi);
        setup.SetPageScaleMethod(0, psm_auto);
        TAFI2PagePanel panel(&set, QStringLiteral("D"), 1);
        panel.SetDeviceResolution(dpi, dpi);
        TPrinterMargins m = whole;
        m.lpx = m.lpy = dpi;
        TSheetPlacement in{{&panel}, &setup, 0, false, m, 100, 100, afi2::TAFI2Scaler(100, 100, dpi, dpi), QPoint(), true};
        PlacePagesOnSheet(in);
        EXPECT_DOUBLE_EQ(panel.ScaleX, 100);
        EXPECT_DOUBLE_EQ(panel.ScaleY, 100);
        EXPECT_EQ(panel.Bounds.topLeft(), QPoint(0, 0));
    }
}

TEST_F(Placement, FittingStretchesEachAxisOrKeepsTheProportions)
{
    page(29700, 21000); // a landscape page
    struct Case {
        TPageScaleMethod method;
        double x, y;
    };
    for (const Case& c : {Case{psm_Justify, 1980.0 / 2970 * 100, 2841.0 / 2100 * 100},
                          Case{psm_ProportionalJustify, 1980.0 / 2970 * 100, 1980.0 / 2970 * 100},
                          Case{psm_orginal, 100, 100}, Case{psm_scale, 50, 50}}) {
        SCOPED_TRACE(int(c.method));
        setup.SetPageScaleMethod(0, c.method);
        setup.SetLargePageScale(0, c.method == psm_scale ? TScaleXY{50, 50} : TScaleXY{100, 100});
        TAFI2PagePanel panel(&set, QStringLiteral("D"), 1);
        panel.SetDeviceResolution(kDpi, kDpi);
        TSheetPlacement in{{&panel}, &setup, 0, false, margins, 100, 100, afi2::TAFI2Scaler(100, 100, kDpi, kDpi), QPoint(), false};
        PlacePagesOnSheet(in);
        EXPECT_NEAR(panel.ScaleX, c.x, 0.01);
        EXPECT_NEAR(panel.ScaleY, c.y, 0.01);
    }
}

TEST_F(Placement, AStoredScaleOfZeroPrintsAtTrueSize)
{
    EXPECT_DOUBLE_EQ(ScaleOfMethod(psm_scale, {0, 0}).scaleX, 100);
    EXPECT_DOUBLE_EQ(ScaleOfMethod(psm_scale, {85.5, 0}).scaleY, 100);
    EXPECT_DOUBLE_EQ(ScaleOfMethod(psm_scale, {85.5, 85.5}).scaleX, 85.5);
    EXPECT_TRUE(IsDataLayerOnly(QStringLiteral("\"dt\"")));
    EXPECT_FALSE(IsDataLayerOnly(QStringLiteral("\"bg\",\"dt\"")));
}

// A panel with margins takes its page and the margins round it; the page
// stands inside them.
TEST_F(Placement, APanelsMarginsGrowItsPlaceAroundItsPage)
{
    page(10000, 10000);
    setup.SetPageScaleMethod(0, psm_orginal);
    setup.SetPagePos(0, 0, {2000, 3000});
    TAFI2PagePanel panel(&set, QStringLiteral("D"), 1);
    panel.SetDeviceResolution(kDpi, kDpi);
    panel.MarginX = 30;
    panel.MarginY = 40;
    TSheetPlacement in{{&panel}, &setup, 0, false, margins, 100, 100, afi2::TAFI2Scaler(100, 100, kDpi, kDpi), QPoint(), false};
    PlacePagesOnSheet(in);
    EXPECT_EQ(panel.Bounds, QRect(200, 300, 1000 + 60, 1000 + 80));
    EXPECT_EQ(panel.LPToDP(QPoint(0, 0)), QPoint(30, 40));
}

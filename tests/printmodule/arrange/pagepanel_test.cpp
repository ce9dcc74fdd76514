/*
 * Checks the panel that shows one page of a document: where its fields lie in pixels, how it
 * scales and sizes itself, what it finds under a point and what it paints. Each test loads a form
 * and document from XML text into a set, builds a panel on a pointer to that set and gives it a
 * device resolution before asking for pixels. Design coordinates are hundredths of a millimetre,
 * so the expected pixels follow from resolution, scale, margins and rotation. The later tests
 * share a fixture whose page carries black squares, which lets painted images be checked at single
 * pixels.
 */
#include "printmodule/arrange/pagepanel.h"
#include "printmodule/document/printdocument.h"

#include "printdef/elements/elements.h"
#include "printdef/model/fielddefs.h"
#include "printdef/model/formuls.h"

#include <QImage>
#include <QPainter>

#include <stdexcept>

#include <gtest/gtest.h>

namespace orv::print {
namespace {

// K_1 is tied to element 10 by its GID. That element spans 2000 x 500 units, while the entry for
// K_1 in correction A spans 4000 x 1000 at another place, so both a move and a change of size show
// up.
const char* kSet = R"(<root>
 <FDEF SYMBOL="T_1" VERSION="1">
  <GRAPHICS>
   <PAGEDEF ID="1"><R>0,0,21000,29700</R>
    <LY ID="2"><S>"dt"</S></LY>
    <FN ID="3"><N>"Arial"</N></FN>
    <LL ID="10"><R>1000,2000,2999,2499</R></LL>
   </PAGEDEF>
   <FIELDSDEF><SF ID="20" S="K_1"><GID>10</GID></SF></FIELDSDEF>
   <FSC ID="A"><FC S="K_1"><XY>5000,6000,8999,6999</XY></FC></FSC>
  </GRAPHICS>
 </FDEF>
 <DOCDATA ID="D"><FDS>"T_1"</FDS><FDV>"1"</FDV><S S="K_1"><VV>"x"</VV></S></DOCDATA>
</root>)";

TEST(PagePanel, AFieldsRectangleFollowsTheChosenCorrection)
{
    afi2::TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kSet)));
    TAFI2PagePanel panel(&set, QStringLiteral("D"), 1);
    panel.SetDeviceResolution(254, 254); // one pixel is 0.1 mm
    const QRect original = panel.FieldRect(QStringLiteral("K_1"));
    // 1000 design units are 10 mm, or 100 pixels at 254 dpi. The tolerance of one pixel leaves
    // room for rounding at the edges.
    EXPECT_NEAR(original.left(), 100, 1);
    EXPECT_NEAR(original.top(), 200, 1);
    EXPECT_EQ(panel.FieldsAt(QPoint(150, 220)), QStringList{QStringLiteral("K_1")});

    panel.SetFieldsCorrectID(QStringLiteral("A"));
    const QRect moved = panel.FieldRect(QStringLiteral("K_1"));
    EXPECT_NEAR(moved.left(), 500, 1);
    EXPECT_NEAR(moved.top(), 600, 1);
    EXPECT_NEAR(moved.width(), 400, 1); // twice as wide
    EXPECT_NEAR(moved.height(), 100, 1);
    // The hit test must use the corrected place too: K_1 now covers about 500..900 by 600..700, so
    // its old spot is empty and (700, 650) is its middle.
    EXPECT_TRUE(panel.FieldsAt(QPoint(150, 220)).isEmpty());
    EXPECT_EQ(panel.FieldsAt(QPoint(700, 650)), QStringList{QStringLiteral("K_1")});

    // A set the design does not have draws the page as defined.
    panel.SetFieldsCorrectID(QStringLiteral("NONE"));
    EXPECT_EQ(panel.FieldRect(QStringLiteral("K_1")), original);
}

TEST(PagePanel, ACorrectionCountsOnlyWhenTheDataLayerPrintsAlone)
{
    afi2::TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kSet)));
    TPagesSetup setup;
    const int sheet = setup.New();
    setup.SetFormulDataID(sheet, QStringLiteral("D"));
    setup.SetPageDefID(sheet, 0, 1);
    // The correction is stored under the document's ID, whereas the page is stored by sheet and
    // slot. SheetPanels has to bring the two together for the panel it builds.
    setup.SetFieldCorrectID(QStringLiteral("D"), QStringLiteral("A"));
    ASSERT_EQ(setup.PageCount(sheet), 1);
    struct Case {
        QStringList layers;
        QString id;
    };
    for (const Case& c : {Case{{QStringLiteral("dt")}, QStringLiteral("A")},
                          Case{{QStringLiteral("bg"), QStringLiteral("dt")}, QString()}}) {
        const auto panels = SheetPanels(setup, sheet, &set, 254, 254, c.layers);
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels.front()->FieldsCorrectID(), c.id) << c.layers.join(u',').toStdString();
    }
}

// Black squares on a page: one at the corner on the form layer, two on the
// data layer showing K_1 and K_2; K_2 has a field rectangle of its own and
// K_3 nothing on the page.
const char* kSquares = R"(<root>
 <FDEF SYMBOL="T_2" VERSION="1">
  <GRAPHICS>
   <PAGEDEF ID="1"><R>0,0,21000,29700</R>
    <LY ID="2"><S>"bg"</S><CP>"Formularz"</CP></LY>
    <BR ID="4"><C>0</C></BR>
    <RC ID="10"><R>0,0,1000,1000</R></RC>
    <LY ID="5"><S>"dt"</S><CP>"Dane"</CP></LY>
    <RC ID="11"><R>10000,10000,11000,11000</R></RC>
    <RC ID="12"><R>15000,20000,16000,21000</R></RC>
    <FRC ID="13"><R>14500,19500,16500,21500</R><FS>"K_2"</FS></FRC>
   </PAGEDEF>
   <FIELDSDEF><SF ID="20" S="K_1"><GID>11</GID></SF><SF ID="21" S="K_2"><GID>12,13</GID></SF>
    <SF ID="22" S="K_3"><GID>99</GID></SF></FIELDSDEF>
  </GRAPHICS>
 </FDEF>
 <DOCDATA ID="D"><FDS>"T_2"</FDS><FDV>"1"</FDV></DOCDATA>
</root>)";

class SquaresPanel : public ::testing::Test {
protected:
    // A failed load ends SetUp with a fatal failure, and GoogleTest then skips the test body, so
    // no test uses a null panel.
    void SetUp() override
    {
        ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kSquares)));
        panel = std::make_unique<TAFI2PagePanel>(&set, QStringLiteral("D"), 1);
        panel->SetDeviceResolution(96, 96);
        panel->Visible = true;
    }
    // Returns a reference into the loaded set, valid only as long as the set keeps that
    // definition. An unknown symbol throws, so a mistyped name fails the test instead of giving a
    // null pointer.
    afi2::TAFI2FieldDefinition& field(const char* symbol)
    {
        const afi2::TAFI2DataFieldsDefinitions& fields = *set.FormulDefinition(0)->FormulDesign()->FieldsDefinitions();
        for (int i = 0; i < fields.Count(); ++i)
            if (fields.GetFieldDefinition(i)->Symbol() == QLatin1String(symbol))
                return *fields.GetFieldDefinition(i);
        throw std::out_of_range(symbol);
    }
    static bool black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 60; }
    static QImage white(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    // Declared before the panel and therefore destroyed after it, because the panel is built on a
    // pointer to this set.
    afi2::TAFI2Formuls set;
    std::unique_ptr<TAFI2PagePanel> panel;
};

TEST_F(SquaresPanel, FitsItsScaleToTheClientAreaAndASizeItTookItselfKeepsIt)
{
    // An A4 page at 96 dpi and 100 % is 794 x 1123 pixels.
    ASSERT_EQ(panel->WindowRect(100, 100).size(), QSize(794, 1123));
    panel->SetAdjustVert(true);
    panel->SetBounds(0, 0, 500, 1000);
    // The height decides: 1000 of 1123 pixels is about 89.05 %, and the horizontal scale takes the
    // same value although the width of 500 would ask for less.
    EXPECT_NEAR(panel->ScaleY, 1000.0 / 1123 * 100, 1e-9);
    EXPECT_NEAR(panel->ScaleX, 1000.0 / 1123 * 100, 1e-9) << "AdjustProp is on by default";

    panel->SetAdjustVert(false);
    panel->SetAdjustProp(false);
    // Switching the option on refits at once, with no resize in between: 500 of 794 pixels is
    // about 62.97 %.
    panel->SetAdjustHorz(true);
    EXPECT_NEAR(panel->ScaleX, 500.0 / 794 * 100, 1e-9);
    EXPECT_NEAR(panel->ScaleY, 1000.0 / 1123 * 100, 1e-9) << "without AdjustProp the other axis stays";

    // One resize passes without a refit, the next one refits again.
    panel->DisableAdjustPage = 1;
    panel->Resize(397, 1000);
    EXPECT_NEAR(panel->ScaleX, 500.0 / 794 * 100, 1e-9);
    EXPECT_EQ(panel->DisableAdjustPage, 0);
    // The width is still the 397 of the skipped resize, so this call catches up on the fit: 397 of
    // 794 pixels is 50 %.
    panel->Resize(397, 900);
    EXPECT_NEAR(panel->ScaleX, 397.0 / 794 * 100, 1e-9);
}

TEST_F(SquaresPanel, WithAutoSizeTakesThePageAndItsMarginsAndDrawsThePageInsideThem)
{
    panel->AutoSize = true;
    panel->MarginX = panel->MarginY = 10;
    panel->SetAdjustVert(true); // a size the panel takes itself does not refit
    panel->SetBounds(0, 0, 100, 100);
    // Set after SetBounds so that the test starts from 100 % whatever fit that call made. A refit
    // during the first paint would then show as a changed ScaleY.
    panel->ScaleX = panel->ScaleY = 100;
    QImage image = white(900, 1200);
    QPainter p(&image);
    // A false result means that nothing usable was drawn and the caller has to paint again. The
    // new size is the page plus a margin on both sides: 794 + 20 by 1123 + 20.
    EXPECT_FALSE(panel->Paint(p)) << "the first paint only resizes";
    EXPECT_EQ(panel->Bounds.size(), QSize(814, 1143));
    EXPECT_EQ(panel->GetWindowRect(100, 100).size(), QSize(814, 1143));
    EXPECT_DOUBLE_EQ(panel->ScaleY, 100);
    EXPECT_TRUE(panel->Paint(p));
    p.end();
    EXPECT_EQ(panel->DXY(), QPoint(10, 10));
    // The corner square (10 mm, 38 pixels) starts at (10, 10).
    EXPECT_FALSE(black(image, 8, 20));
    EXPECT_FALSE(black(image, 20, 8));
    EXPECT_TRUE(black(image, 12, 12));
    // The square ends near pixel 48, the margin of 10 plus 38, so 46 is still inside and 51 is
    // outside.
    EXPECT_TRUE(black(image, 46, 46));
    EXPECT_FALSE(black(image, 51, 20));
}

TEST_F(SquaresPanel, MapsDesignUnitsToTheDeviceAndBackAndKeepsAScaleAboveZero)
{
    panel->MarginX = 7;
    panel->MarginY = 3;
    panel->ScaleX = panel->ScaleY = 37.5;
    EXPECT_EQ(panel->LPToDP(QPoint(0, 0)), QPoint(7, 3));
    // One pixel at 96 dpi and 37.5 % is 70.6 design units.
    for (const QPoint l : {QPoint(0, 0), QPoint(1234, 5678), QPoint(21000, 29700), QPoint(-500, 40)}) {
        const QPoint back = panel->DPToLP(panel->LPToDP(l));
        // Rounding to whole pixels can lose up to one pixel on the way, hence a limit of 71 units
        // and not equality.
        EXPECT_LE(std::abs(back.x() - l.x()), 71) << l.x() << "," << l.y();
        EXPECT_LE(std::abs(back.y() - l.y()), 71) << l.x() << "," << l.y();
    }
    // 2540 units are one inch, exactly 36 pixels at 96 dpi and 37.5 %, so here the round trip must
    // lose nothing.
    EXPECT_EQ(panel->DPToLP(panel->LPToDP(QRect(2540, 2540, 2540, 2540))).size(), QSize(2540, 2540));

    struct Case {
        double set, kept;
    };
    // Only values that are not above zero become 1; 0.5 is kept, so this is no lower limit of 1. A
    // scale of zero could not be inverted by DPToLP.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{0.5, 0.5}, Case{250, 250}}) {
        panel->ScaleX = c.set;
        panel->ScaleY = c.set;
        EXPECT_DOUBLE_EQ(panel->ScaleX, c.kept) << c.set;
        EXPECT_DOUBLE_EQ(panel->ScaleY, c.kept) << c.set;
    }
}

TEST_F(SquaresPanel, APointOverATurnedPagesFieldFindsThatFieldsElements)
{
    // Turned by 90 degrees counter-clockwise the page lies on its side:
    // design (x, y) is drawn at (y, 21000 - x); K_2's square centre
    // (15500, 20500) lands at (20500, 5500), 775 x 208 pixels.
    panel->RotateAngle = 900;
    std::vector<afi2::TAFI2BasicGraph*> under;
    panel->GetElementsByPoint(QPoint(775, 208), under, true);
    std::vector<int> ids;
    for (const afi2::TAFI2BasicGraph* e : under)
        ids.push_back(e->ID());
    EXPECT_EQ(ids, (std::vector<int>{12, 13}));
    std::vector<afi2::TAFI2FieldDefinition*> fields;
    panel->GetFieldsByPoint(QPoint(775, 208), fields);
    ASSERT_EQ(fields.size(), 1u) << "the square and its rectangle show one field";
    EXPECT_EQ(fields.front()->Symbol(), QStringLiteral("K_2"));
    // Where the square stands on the unturned page there is nothing.
    fields.clear();
    // On the turned page this pixel corresponds to about design (495, 15480), where no element
    // lies.
    panel->GetFieldsByPoint(QPoint(585, 775), fields);
    EXPECT_TRUE(fields.empty());
}

TEST_F(SquaresPanel, AddsAFieldRectangleOnlyForAFieldShownWithoutOneAndAnEditorTakesTheRectangle)
{
    QRect rect;
    // Starts as true so that the false expected after the first call proves that FindEditorRect
    // wrote it.
    bool exists = true;
    ASSERT_TRUE(panel->FindEditorRect(field("K_1"), rect, exists));
    EXPECT_FALSE(exists);
    EXPECT_EQ(rect, panel->DesignToPixels(QRect(QPoint(10000, 10000), QPoint(11000, 11000))));
    ASSERT_TRUE(panel->FindEditorRect(field("K_2"), rect, exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(rect, panel->DesignToPixels(QRect(QPoint(14500, 19500), QPoint(16500, 21500))));
    // K_3 points to element 99, which the page does not have, so there is no rectangle to give.
    EXPECT_FALSE(panel->FindEditorRect(field("K_3"), rect, exists));
    afi2::TPoints points;
    ASSERT_TRUE(panel->FindPointsForDataField(field("K_2"), points, exists, false));
    EXPECT_EQ(points.size(), 8) << "the square's corners and the rectangle's";
    // The same list is passed again and ends with 4 points, not 12: the call replaces its content
    // instead of adding to it.
    ASSERT_TRUE(panel->FindPointsForDataField(field("K_2"), points, exists, true));
    EXPECT_EQ(points.size(), 4);

    // K_2 has its rectangle and K_3 nothing on the page: only K_1 gets one.
    EXPECT_EQ(panel->AppendFieldsRectangle(), 1);
    // The second call finds the rectangle that the first one added for K_1, so repeating it adds
    // no duplicates.
    EXPECT_EQ(panel->AppendFieldsRectangle(), 0);
    ASSERT_TRUE(panel->FindEditorRect(field("K_1"), rect, exists));
    EXPECT_TRUE(exists);
}

TEST_F(SquaresPanel, ASimulatingPanelPaintsOnlyItsBackgroundAndItsHitTestsFindNothing)
{
    TAFI2PagePanel blank(&set, QStringLiteral("D"), 1, true);
    blank.SetDeviceResolution(96, 96);
    blank.Visible = true;
    EXPECT_EQ(blank.WindowRect(100, 100).size(), QSize(794, 1123)) << "it lends its neighbour's size";
    blank.SetBounds(0, 0, 794, 1123);
    QImage image(794, 1123, QImage::Format_RGB32);
    // Filled with gray, not white, so that white pixels prove the panel painted. The two points
    // checked are where a normal panel shows the corner square and K_1's square.
    image.fill(Qt::gray);
    QPainter p(&image);
    blank.Paint(p);
    p.end();
    EXPECT_EQ(image.pixel(20, 20), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(397, 397), QColor(Qt::white).rgb());
    std::vector<afi2::TAFI2BasicGraph*> under;
    blank.GetElementsByPoint(QPoint(20, 20), under, false);
    EXPECT_TRUE(under.empty());
    std::vector<afi2::TAFI2FieldDefinition*> fields;
    blank.GetFieldsByPoint(QPoint(397, 397), fields);
    EXPECT_TRUE(fields.empty());
    EXPECT_TRUE(blank.FieldsAt(QPoint(397, 397)).isEmpty());
    EXPECT_TRUE(blank.FieldRect(QStringLiteral("K_1")).isEmpty());
    EXPECT_EQ(blank.AppendFieldsRectangle(), 0);
}

TEST_F(SquaresPanel, ListsTheLayersOfItsPageOnceEach)
{
    // The list already holds one entry in the symbol=caption form. GetLayers keeps it in front,
    // adds only what is absent, and so leaves "bg" second although the page defines it first.
    QStringList layers{QStringLiteral("dt=Dane")};
    panel->GetLayers(layers);
    panel->GetLayers(layers);
    EXPECT_EQ(layers, (QStringList{QStringLiteral("dt=Dane"), QStringLiteral("bg=Formularz")}));
}

TEST_F(SquaresPanel, APartialRepaintReplaysOnlyTheElementsAskedForUntilAnotherAreaIsAskedFor)
{
    panel->SetBounds(0, 0, 794, 1123);
    QImage full = white(794, 1123);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&full);
        ASSERT_TRUE(panel->Paint(p));
    }
    // K_1's square is at 378..416 pixels on both axes.
    ASSERT_TRUE(black(full, 20, 20));
    ASSERT_TRUE(black(full, 397, 397));

    // 777 is the ID of no element and must not disturb the area worked out for element 11.
    const QRegion area = panel->Repaint(QList<int>{11, 777});
    EXPECT_TRUE(area.contains(QRect(380, 380, 34, 34)));
    EXPECT_FALSE(area.contains(QPoint(20, 20)));
    EXPECT_EQ(panel->ActiveRGN, area);
    QImage part = white(794, 1123);
    {
        QPainter p(&part);
        // The paint the repaint caused keeps its region.
        ASSERT_TRUE(panel->Paint(p, area));
    }
    EXPECT_TRUE(black(part, 397, 397));
    EXPECT_FALSE(black(part, 20, 20)) << "the corner square was not replayed";
    // The paint used up the stored region, so it does not restrict later paints.
    EXPECT_TRUE(panel->ActiveRGN.isEmpty());

    // A paint asked for more than the region draws all it was asked for.
    panel->Repaint(QList<int>{11});
    QImage more = white(794, 1123);
    {
        QPainter p(&more);
        // The stored region covers only K_1's square, but the whole page is asked for. Replaying
        // just element 11 would leave the corner blank.
        ASSERT_TRUE(panel->Paint(p, QRegion(0, 0, 794, 1123)));
    }
    EXPECT_TRUE(black(more, 20, 20));
    EXPECT_TRUE(black(more, 397, 397));
}

} // namespace
} // namespace orv::print

/*
 * Loads a small document into a page panel and checks the way from units of 0.1 mm to pixels, then
 * to the rendered image. The panel works in two stages: taking the document sizes the sheet, and
 * CreatePage() or a rendering adds the elements. On that base the tests change zoom, angle,
 * corrections, layers, values and smoothing, and check what is recomputed and what is kept. Two
 * tests stand outside the fixture: one frees the document before its views, the other writes its
 * own document to check the direction of lines.
 */
#include "pageview/formulerrpanel.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"
#include "testdoc.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// At 96 dpi one unit of 0.1 mm is 9600/25400 pixels, rounded to nearest.
struct PagePanel : ::testing::Test {
    void SetUp() override {
        doc = loadThreePages();
        // The metrics come before the document, because taking the document already works out the
        // sheet in pixels.
        panel.SetDeviceMetrics(DeviceMetricsForDpi(96, 96, true));
        panel.SetAliasLevel(0);
        panel.SetFormulData(doc.get()); // the active document builds the sheet stage
    }
    TFormulElement* element(const QString& symbol) { return panel.Elements().ElementByLongSymbol(symbol); }
    // Declared before the panel and so destroyed after it. The opposite order is tried on purpose
    // in PageViews.
    std::unique_ptr<TFormulData> doc;
    TFormulPanel panel;
};

} // namespace

TEST_F(PagePanel, SheetGivesThePageItsSizeBeforeTheElements) {
    EXPECT_EQ(panel.CreateCount(), 1);
    EXPECT_EQ(panel.Elements().Count(), 0);
    // 2100 x 9600 / 25400 = 793.7, and 2970 units come to 1122.5 in the same way.
    EXPECT_EQ(panel.Width0(), 794);  // 2100 units
    EXPECT_EQ(panel.Height0(), 1123); // 2970 units
    // The widget is one pixel larger than the page in each direction.
    EXPECT_EQ(panel.size(), QSize(795, 1124));
    panel.CreatePage();
    EXPECT_EQ(panel.CreateCount(), 2);
    EXPECT_EQ(panel.Elements().Count(), 7);
}

TEST_F(PagePanel, ElementsSitInTheirConvertedRectangles) {
    // For box 37 the left edge 110 is 41.6 pixels and becomes 42, and the top 802 becomes 303. The
    // right and bottom edges 889 and 879 become 336 and 332, which leaves 294 x 29 pixels.
    panel.CreatePage();
    // box 37 at (100, 800), 800 x 80 units; the reader insets boxes to
    // (110, 802)-(889, 879)
    EXPECT_EQ(element(QStringLiteral("37"))->BoundRect(), QRect(42, 303, 294, 29));
    // Elements are taken by position here, and the static casts rely on the test document giving a
    // rectangle first and a line second.
    const TFormulElement* rect = panel.Elements()[0];
    EXPECT_EQ(rect->BoundRect(), QRect(38, 38, 377, 151));
    EXPECT_EQ(static_cast<const TFormulRectangle*>(rect)->Shape()->PenWidth, 8);
    // the rising line keeps its direction
    const auto* line = static_cast<const TFormulLine*>(panel.Elements()[1]);
    EXPECT_TRUE(line->Line()->Odbicie);
}

TEST_F(PagePanel, PageRendersShapesLinesTextsAndValues) {
    doc->SetFieldValue(QStringLiteral("37"), QString(), QStringLiteral("1234,56"));
    // There is no CreatePage() before this call: the rendering has to make the elements by itself
    // and show the value set just above.
    const QImage img = panel.RenderToImage();
    ASSERT_EQ(img.size(), QSize(795, 1124));
    EXPECT_TRUE(hasInk(img, QRect(39, 90, 5, 5)));     // left edge of the thick frame
    EXPECT_FALSE(hasInk(img, QRect(100, 90, 20, 20))); // its inside
    // rising line: low at its left end, high at its right end
    EXPECT_TRUE(hasInk(img, QRect(456, 328, 8, 10)));
    // The left end has ink low down and none high up, and the right end has ink high up. A falling
    // line would fail at both ends.
    EXPECT_FALSE(hasInk(img, QRect(456, 113, 8, 10)));
    EXPECT_TRUE(hasInk(img, QRect(672, 113, 8, 10)));
    // caption inside its rectangle, nothing just above it
    EXPECT_TRUE(hasInk(img, QRect(38, 227, 302, 23)));
    EXPECT_FALSE(hasInk(img, QRect(38, 215, 302, 10)));
    // amount drawn right-aligned in its box
    EXPECT_TRUE(hasInk(img, QRect(236, 303, 100, 29)));
    // Box 37 runs from column 42 to 335. The two probes take 100 pixels at each end of it, and the
    // amount may reach only the right one.
    EXPECT_FALSE(hasInk(img, QRect(42, 303, 100, 29)));
}

TEST_F(PagePanel, HitTestFindsEditableBoxesOnly) {
    panel.CreatePage();
    // Box 37 covers columns 42 to 335 and rows 303 to 331, so this point is well inside, while
    // (41, 317) further down misses it by one pixel.
    const TFormulField* f = panel.FieldByPoint(QPoint(100, 317), 0, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Symbol(), QStringLiteral("37"));
    EXPECT_EQ(panel.FieldByPoint(QPoint(100, 470), 0, 0), nullptr); // box 100 may not be edited
    EXPECT_EQ(panel.FieldByPoint(QPoint(100, 100), 0, 0), nullptr); // a frame without a box
    EXPECT_EQ(panel.FieldByPoint(QPoint(41, 317), 0, 0), nullptr);
    EXPECT_NE(panel.FieldByPoint(QPoint(41, 317), 1, 0), nullptr); // within the widened edge
    QRect r;
    EXPECT_TRUE(panel.GetElementRect(f->Source(), r));
    EXPECT_EQ(r, QRect(42, 303, 294, 29));
    // A null source is a permitted argument and is answered with false.
    EXPECT_FALSE(panel.GetElementRect(nullptr, r));
}

TEST_F(PagePanel, ZoomWithoutChangeFiresNothing) {
    int fired = 0;
    panel.OnAfterScale = [&](TFormulPanel*) { ++fired; };
    // The panel starts at 100, so this call changes nothing and must stay silent.
    panel.SetScale(100);
    EXPECT_EQ(fired, 0);
    panel.SetScale(150);
    EXPECT_EQ(fired, 1);
    panel.SetScale(150);
    // The setter for both axes has to notice as well that the values are already in force.
    panel.SetScaleXY(150, 150);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(panel.Width0(), 1191); // 2100 units at 150 %
}

TEST_F(PagePanel, CorrectionMovesAndGrowsABoxAndThePage) {
    panel.CreatePage();
    // After the symbol come left, top, width and height in units: 1500, 3000, 400 and 100 give
    // 567, 1134, 151 and 38 pixels.
    panel.SetCorrectElementList({QStringLiteral("37=1500~3000~400~100")});
    EXPECT_EQ(element(QStringLiteral("37"))->BoundRect(), QRect(567, 1134, 151, 38));
    // The box ends at 1134 + 38 = 1172, below the page's own 1123, so the page grows to that
    // height.
    EXPECT_EQ(panel.Height0(), 1172); // the page reaches the corrected box
    // An empty list takes the correction back, so the original rectangle must still be known after
    // a correction was applied.
    panel.SetCorrectElementList({});
    EXPECT_EQ(element(QStringLiteral("37"))->BoundRect(), QRect(42, 303, 294, 29));
    EXPECT_EQ(panel.Height0(), 1123);
}

TEST_F(PagePanel, LayersHideTheirElements) {
    panel.CreatePage();
    // In spite of its name the set holds one layer, the drawing one. The texts are moved to the
    // background layer, which is not in it.
    TActiveLayers none;
    none.Add(kLayerDrawing);
    for (const auto& e : doc->ElementList)
        if (e->Kind() == TSourceKind::Text)
            e->LayerId = kLayerBackground;
    // The layers were changed after the page was made, so they have to be read from the
    // definitions at this call.
    panel.UpdateLayerVisible(&none);
    EXPECT_TRUE(panel.Elements()[0]->Control()->Visible); // layer 0 always shows
    EXPECT_FALSE(panel.Elements()[2]->Control()->Visible); // the caption, on layer 1
    // Null means that no choice of layers is made, so the caption shows again.
    panel.UpdateLayerVisible(nullptr);
    EXPECT_TRUE(panel.Elements()[2]->Control()->Visible);
}

TEST_F(PagePanel, TurnedPageSwapsItsSides) {
    panel.SetAngle(90);
    EXPECT_EQ(panel.size(), QSize(1124, 795));
    EXPECT_EQ(panel.WidthLog(), 2970);
    // Angles are brought into one turn: -270 + 360 = 90.
    panel.SetAngle(-270); // the same turn
    EXPECT_EQ(panel.Angle(), 90);
    panel.SetAngle(0);
    EXPECT_EQ(panel.size(), QSize(795, 1124));
}

TEST_F(PagePanel, CheckBoxIsFoundByItsFrameWhileItsShapeStaysHidden) {
    panel.SetActivePage(2);
    // 1000 units are 378 pixels and 1040 are 393, so the point (385, 385) used below falls in the
    // middle of the check box.
    panel.CreatePage();
    // the check box at (1000, 1000), 40 x 40 units, framed by the reader
    const TFormulField* f = panel.FieldByPoint(QPoint(385, 385), 0, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LongSymbol(), QStringLiteral("300/1"));
    // Being found and being shown are separate matters: the hit above succeeded although the
    // control is not visible.
    for (const auto& e : panel.Elements())
        if (e->Source->Kind() == TSourceKind::CheckBox) {
            EXPECT_FALSE(e->Control()->Visible);
        }
}

TEST_F(PagePanel, CheckBoxFrameFollowsItsBoxThroughZoomAndRemaking) {
    panel.SetActivePage(2);
    panel.CreatePage();
    TFormulElement* check = nullptr;
    for (const auto& e : panel.Elements())
        if (e->Source->Kind() == TSourceKind::CheckBox)
            check = e.get();
    ASSERT_NE(check, nullptr);
    check->SetControlFrame(cf_dash);
    // A function and not a stored rectangle, because the box moves and grows with the zoom. The
    // frame has to stand 2 pixels outside the box on each side.
    const auto expected = [&] { return check->Control()->BoundsRect().adjusted(-2, -2, 2, 2); };
    ASSERT_NE(check->ControlFrameControl(), nullptr);
    EXPECT_EQ(check->ControlFrameControl()->BoundsRect(), expected());
    panel.SetScale(200);
    ASSERT_NE(check->ControlFrameControl(), nullptr);
    EXPECT_EQ(check->ControlFrameControl()->BoundsRect(), expected());
    // This drops the graphic pieces but keeps the elements, so the pointer stays valid. The
    // element has to remember its frame style for the frame to come back.
    panel.DestroyGraphicControls();
    panel.RenderToImage(); // a paint makes the pieces again
    ASSERT_NE(check->ControlFrameControl(), nullptr);
    EXPECT_EQ(check->ControlFrameControl()->BoundsRect(), expected());
}

TEST(PageViews, ForgetADocumentThatIsFreedFirst) {
    auto doc = loadThreePages();
    TFormulPanel panel;
    TFormulScrollBox box;
    TFormulErrPanel errors;
    panel.SetFormulData(doc.get());
    panel.CreatePage();
    box.SetFormulData(doc.get());
    errors.SetFormulData(doc.get());
    ASSERT_GT(panel.Elements().Count(), 0);
    // Three views still refer to the document at this moment. Each has to let go of it unasked,
    // since nobody passes them a null document first.
    doc.reset();
    EXPECT_EQ(panel.FormulData(), nullptr);
    EXPECT_EQ(panel.Elements().Count(), 0); // its elements drew the freed definition
    EXPECT_EQ(box.FormulData(), nullptr);
    EXPECT_EQ(box.PanelCount(), 0);
    EXPECT_EQ(errors.FormulData(), nullptr);
    EXPECT_EQ(errors.ErrListBox()->count(), 0);
    panel.RenderToImage(); // paints the empty page
}

TEST_F(PagePanel, SameAliasLevelKeepsTheFittedTexts) {
    panel.RenderToImage(); // every text fitted once
    const auto* box = dynamic_cast<const TFormulFieldLabel*>(element(QStringLiteral("37")));
    ASSERT_NE(box, nullptr);
    // MemValues holds the fitting of the text. Asserting that it is filled keeps the last check
    // from passing for a label that was never fitted.
    ASSERT_FALSE(box->Text()->MemValues.RectEmpty());
    panel.SetAliasLevel(0); // the level it has
    EXPECT_FALSE(box->Text()->MemValues.RectEmpty());
    panel.SetAliasLevel(2);
    EXPECT_TRUE(box->Text()->MemValues.RectEmpty()); // fitted anew at the new level
}

TEST_F(PagePanel, AChangedBoxIsFittedAnewAndTheOthersKeepTheirFitting) {
    doc->SetFieldValue(QStringLiteral("37"), QString(), QStringLiteral("1234,00"));
    doc->SetFieldValue(QStringLiteral("12"), QString(), QStringLiteral("TEKST"));
    panel.UpdateData();
    panel.RenderToImage();
    const auto* changed = dynamic_cast<const TFormulFieldLabel*>(element(QStringLiteral("37")));
    const auto* kept = dynamic_cast<const TFormulFieldLabel*>(element(QStringLiteral("12")));
    ASSERT_TRUE(changed && kept);
    ASSERT_FALSE(changed->Text()->MemValues.RectEmpty());
    ASSERT_FALSE(kept->Text()->MemValues.RectEmpty());
    // Only box 37 gets a new value, yet UpdateData() is called for the whole panel, so the
    // unchanged label must be recognised and left with its fitting.
    doc->SetFieldValue(QStringLiteral("37"), QString(), QStringLiteral("99,00"));
    panel.UpdateData();
    EXPECT_TRUE(changed->Text()->MemValues.RectEmpty());
    EXPECT_FALSE(kept->Text()->MemValues.RectEmpty());
    const QImage img = panel.RenderToImage();
    // The stored text shows that the fitting was made for the new value and is not the old one put
    // back.
    EXPECT_EQ(changed->Text()->MemValues.Tx, QStringLiteral("99,00"));
    EXPECT_TRUE(hasInk(img, changed->BoundRect()));
}

TEST(PageLines, ALineRunsFromItsFirstPointToItsSecond) {
    // (100, 100)-(500, 400) falls to the right and (100, 400)-(500, 100)
    // rises: each is drawn along its own points, whatever the mark says
    struct Case {
        int x1, y1, x2, y2;
        bool falling;
    };
    for (const Case& c : {Case{100, 100, 500, 400, true}, Case{500, 400, 100, 100, true},
                          Case{100, 400, 500, 100, false}, Case{500, 100, 100, 400, false}}) {
        // A minimal document written as text, each section closed by an asterisk: a page of 600 x
        // 500 units with one line on it. The points go in as the case gives them, so P1 may lie to
        // the right of P2 or below it.
        QStringList dig = {QStringLiteral(".DIG_V_1.0.0#D=2015-01-22#S=LINES##"), QStringLiteral("[OPIS]"),
                           QStringLiteral("SYMBOL=LINES"), QStringLiteral("*"), QStringLiteral("[KARTKA]"),
                           QStringLiteral("NRSTR=1"), QStringLiteral("P1.X=0"), QStringLiteral("P1.Y=0"),
                           QStringLiteral("SZER=600"), QStringLiteral("WYS=500"), QStringLiteral("*"),
                           QStringLiteral("[KRESKA]"), QStringLiteral("NRSTR=1"),
                           QStringLiteral("P1.X=%1").arg(c.x1), QStringLiteral("P1.Y=%1").arg(c.y1),
                           QStringLiteral("P2.X=%1").arg(c.x2), QStringLiteral("P2.Y=%1").arg(c.y2),
                           QStringLiteral("GR=4"), QStringLiteral("NRKOLORU=0"), QStringLiteral("*")};
        TFormulData data;
        data.LoadProject(dig, fft_DIG, 1);
        data.SetActive(true);
        TFormulPanel panel;
        panel.SetDeviceMetrics(DeviceMetricsForDpi(96, 96, true));
        panel.SetFormulData(&data);
        const QImage img = panel.RenderToImage();
        // 100 and 500 units are 38 and 189 pixels; 400 is 151
        const QRect topLeft(36, 36, 8, 8), bottomRight(183, 145, 8, 8);
        // Each square of 8 x 8 pixels surrounds a corner where the line may end: 36 to 43 around
        // pixel 38, 183 to 190 around 189, and 145 to 152 around 151.
        const QRect topRight(183, 36, 8, 8), bottomLeft(36, 145, 8, 8);
        // Puts the points into a failure message, since the four cases share the same checks.
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        // Checking all four corners also catches a line drawn along the wrong diagonal or along
        // both.
        EXPECT_EQ(hasInk(img, topLeft), c.falling);
        EXPECT_EQ(hasInk(img, bottomRight), c.falling);
        EXPECT_EQ(hasInk(img, topRight), !c.falling);
        EXPECT_EQ(hasInk(img, bottomLeft), !c.falling);
    }
}

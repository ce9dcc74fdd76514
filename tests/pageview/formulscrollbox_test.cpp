/*
 * Shows a three-page document in a scrolling view and checks where the page panels land, how they
 * are scaled and how the view answers mouse, wheel and keys. The fixture sizes and shows the view
 * before it hands over the document, so the layout starts from a real viewport. A scale of -1 asks
 * for a fit to the width, while positive values are fixed percentages with other margins. The tall
 * default view needs no vertical bar; tests about scrolling shrink it to 600 pixels first. Panel
 * positions are relative to the scrolled view, so some checks add the scroll position back.
 */
#include "pageview/formulscrollbox.h"
#include "testdoc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace orv;

namespace {

struct ScrollBox : ::testing::Test {
    void SetUp() override {
        doc = loadThreePages();
        box.SetDeviceMetrics(DeviceMetricsForDpi(96, 96, true));
        box.ShowPageNumbers = false;
        // At 100 % three page widgets of 1124 pixels need 10 + 3 x 1124 + 2 x 25 = 3432 pixels
        // with their gaps, less than the 4000 given here.
        box.resize(800, 4000); // tall enough for every page: no scroll bar
        box.show();
        // Lets the resize and the showing take effect before the document arrives and the pages
        // are laid out.
        QApplication::processEvents();
        box.SetFormulData(doc.get());
    }
    std::unique_ptr<TFormulData> doc;
    TFormulScrollBox box;
};

} // namespace

TEST_F(ScrollBox, MakesOnePanelPerPage) {
    ASSERT_EQ(box.PanelCount(), 3);
    // Panels are counted from 0 and pages from 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(box.Panel(i)->ActivePage(), i + 1);
    EXPECT_EQ(box.PanelByPage(4), nullptr);
}

TEST_F(ScrollBox, FitsOneColumnToTheWidth) {
    // The view of 800 less a margin of 2 on each side leaves 796, so the scale comes to 796 / 794,
    // about 100.25 %.
    box.SetScale(-1);
    // a page 2100 units wide is 794 pixels at 100 %
    const double s = (800.0 - 4) / 794 * 100;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(box.Panel(i)->ScaleX(), s, 1e-9);
    const TFormulPanel* p1 = box.Panel(0);
    const TFormulPanel* p2 = box.Panel(1);
    EXPECT_EQ(p1->pos(), QPoint(2, 10));
    EXPECT_EQ(p2->pos(), QPoint(2, 10 + p1->height() + 25));
    EXPECT_LE(p1->width(), 800 - 2);
}

TEST_F(ScrollBox, FitsTwoColumnsSideBySide) {
    box.ColCount = 2;
    box.SetScale(-1);
    // Each column has half the view: (400 - 4) / 794 is about 49.9 %. The second column starts 2
    // pixels into its half, at 402, and the third page wraps to a new row.
    const double s = (400.0 - 4) / 794 * 100;
    EXPECT_NEAR(box.Panel(0)->ScaleX(), s, 1e-9);
    EXPECT_EQ(box.Panel(0)->pos(), QPoint(2, 10));
    EXPECT_EQ(box.Panel(1)->pos(), QPoint(2 + 800 / 2, 10));
    EXPECT_EQ(box.Panel(2)->pos(), QPoint(2, 10 + box.Panel(0)->height() + 25));
}

TEST_F(ScrollBox, FixedScaleTwoColumnsUseTheGaps) {
    box.ColCount = 2;
    box.SetScale(50);
    const TFormulPanel* p1 = box.Panel(0);
    // two pages and the gaps are wider than the view: it may scroll sideways
    const QPoint view(box.HPosition(), box.VPosition());
    EXPECT_EQ(p1->pos() + view, QPoint(10, 10));
    EXPECT_EQ(box.Panel(1)->pos() + view, QPoint(10 + p1->width() + 5, 10));
    EXPECT_EQ(box.Panel(2)->pos() + view, QPoint(10, 10 + p1->height() + 25));
}

TEST_F(ScrollBox, IncScaleIsLimited) {
    box.SetScale(995);
    // 995 + 10 would be 1005 and is cut to 1000; further down 15 - 10 would be 5 and is raised to
    // 10.
    box.IncScale(10);
    EXPECT_EQ(box.Scale(), 1000);
    box.SetScale(15);
    box.IncScale(-10);
    EXPECT_EQ(box.Scale(), 10);
    box.IncScale(0);
    EXPECT_EQ(box.Scale(), 10);
}

TEST_F(ScrollBox, FindsTheBoxUnderAPointOfTheView) {
    box.SetScale(100);
    TFormulPanel* p1 = box.Panel(0);
    box.FormulPanelToFront(p1); // its elements, as its first paint makes them
    // box 37 lies at (42, 303)-(336, 332) of its page
    const TFormulField* f = box.FieldByPoint(p1->pos() + QPoint(100, 317), 0, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Symbol(), QStringLiteral("37"));
    // This point lies in the margin before the first page, where there is no panel to ask.
    EXPECT_EQ(box.FieldByPoint(QPoint(1, 1), 0, 0), nullptr);
}

TEST_F(ScrollBox, ControlFramesComeAndGo) {
    box.SetScale(100);
    box.Panel(0)->CreatePage();
    QVector<TFormulField*> boxes;
    for (const char* s : {"37", "5", "12"}) {
        TFormulField* f = doc->FieldList.FieldBySymbol(QString::fromLatin1(s));
        ASSERT_NE(f, nullptr);
        box.AddControlFrame(f, cf_dash);
        boxes.append(f);
    }
    // A frame is asked for by field but drawn by the element on the page, so both sides are
    // checked: the view's record of framed fields and the control the element holds.
    EXPECT_TRUE(box.ControlFrameExists(boxes[0]));
    const TFormulElement* e = box.Panel(0)->Elements().ElementByLongSymbol(QStringLiteral("37"));
    ASSERT_NE(e->ControlFrameControl(), nullptr);
    EXPECT_EQ(e->ControlFrameControl()->BoundsRect(), e->BoundRect());
    box.DeleteAllControlFrame();
    QVector<TFormulField*> left;
    box.GetControlFrameFields(left);
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(e->ControlFrameControl(), nullptr);
}

TEST_F(ScrollBox, GoingToAPageBringsItsCornerToTheMargins) {
    // The tall view has room for all pages and nothing to scroll, so it is cut down before going
    // to a page.
    box.resize(800, 600);
    QApplication::processEvents();
    box.SetScale(100);
    EXPECT_EQ(box.ActivePage(), 1);
    box.SetActivePage(2);
    EXPECT_EQ(box.Panel(1)->y(), 25); // DistancePanels below the view's top
    EXPECT_EQ(box.ActivePage(), 2);
    box.SetActivePage(9); // no such page: nothing moves
    EXPECT_EQ(box.Panel(1)->y(), 25);
}

TEST_F(ScrollBox, FitMakesRoomForTheVerticalScrollBar) {
    box.resize(800, 600);
    QApplication::processEvents();
    box.SetScale(-1);
    // three pages do not fit 600 pixels: the width left beside the bar counts
    EXPECT_LT(box.Panel(0)->ScaleX(), (800.0 - 4) / 794 * 100);
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
}

TEST_F(ScrollBox, ClickIsAReleaseWithinThreePixels) {
    box.SetScale(100);
    // Serves for press and release. On a release Qt leaves the button that caused it out of the
    // buttons still held, hence NoButton. The events go to the viewport, where a scroll area
    // receives its mouse input.
    const auto press = [&](QEvent::Type type, QPoint at) {
        QMouseEvent e(type, at, box.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &e);
    };
    press(QEvent::MouseButtonPress, QPoint(5, 5));
    // Moved by 3 and 2 pixels, a straight distance of about 3.6, this still counts as a click. The
    // 4 pixels along one axis in the second try are too many.
    press(QEvent::MouseButtonRelease, QPoint(8, 7));
    EXPECT_TRUE(box.IsMouseClick());
    press(QEvent::MouseButtonPress, QPoint(5, 5));
    press(QEvent::MouseButtonRelease, QPoint(9, 5));
    EXPECT_FALSE(box.IsMouseClick());
}

TEST(ScrollBoxPages, PageNumbersFollowTheTemplate) {
    auto doc = loadThreePages();
    TFormulScrollBox box;
    box.SetPageNumberTemplate(QString());
    box.SetFormulData(doc.get());
    ASSERT_NE(box.PageNumLabel(1), nullptr);
    EXPECT_EQ(box.PageNumLabel(1)->text(), QStringLiteral("2")); // an empty template is "%s"
    // The first %s takes the page number and the second the number of pages. The document is
    // already shown, so the new template has to reach its labels without loading it again.
    box.SetPageNumberTemplate(QStringLiteral("Strona %s / %s"));
    EXPECT_EQ(box.PageNumLabel(2)->text(), QStringLiteral("Strona 3 / 3"));
}

TEST(ScrollBoxPages, DocumentWithoutPagesHasNoActivePage) {
    TFormulData empty;
    empty.SetActive(true);
    TFormulScrollBox box;
    box.SetFormulData(&empty);
    EXPECT_EQ(box.PanelCount(), 0);
    // Pages count from 1, which leaves 0 free to mean that there is none.
    EXPECT_EQ(box.ActivePage(), 0);
}

TEST_F(ScrollBox, ArrowKeysMoveTenPixelsAndTheWheelTellsOnce) {
    box.resize(800, 600);
    QApplication::processEvents();
    box.SetScale(100);
    box.SetVPosition(200);
    int scrolls = 0;
    // Counts the calls and checks that the sender is the vertical bar. The count is set back to 0
    // before the wheel turns, so that earlier moves do not mix with it.
    box.OnScroll = [&](QObject* sender) {
        ++scrolls;
        EXPECT_EQ(sender, box.verticalScrollBar());
    };
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&box, &down);
    EXPECT_EQ(box.VPosition(), 210);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&box, &up);
    EXPECT_EQ(box.VPosition(), 200);
    scrolls = 0;
    // Qt reports one notch of a common wheel as 120, negative when turned towards the user, which
    // takes the view from 200 to 320. One notch must be told once, not once for the wheel and
    // again for the bar.
    QWheelEvent wheel(QPointF(100, 100), box.viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.viewport(), &wheel);
    EXPECT_EQ(box.VPosition(), 320); // one notch down: 120 pixels
    EXPECT_EQ(scrolls, 1);
}

TEST_F(ScrollBox, NoStrikeLinesOnScreenWhileAPageOutsideStrikesOut) {
    // The setting belongs to no object and outlives the box. Turning it off further down is part
    // of the check and also keeps it from reaching later tests.
    SetStrikeoutNoScreen(true);
    box.SetScale(100);
    TFormulPanel* onScreen = box.Panel(0);
    onScreen->CreatePage();
    TFormulPanel page; // a page of the print sheet or of an export
    page.SetDeviceMetrics(DeviceMetricsForDpi(96, 96, true));
    page.SetFormulData(doc.get());
    page.CreatePage();
    // Gives -1 when the element or its text is missing, which keeps a missing label apart from a
    // real width of 0.
    const auto strikeWidth = [](TFormulPanel* p) {
        const auto* e = dynamic_cast<const TFormulFieldLabel*>(p->Elements().ElementByLongSymbol(QStringLiteral("37")));
        return e && e->Text() ? e->Text()->StrikeLineWidth : -1;
    };
    EXPECT_EQ(strikeWidth(onScreen), 0);
    // 2 units are 0.76 pixels and round to 1.
    EXPECT_EQ(strikeWidth(&page), 1); // 2 units
    SetStrikeoutNoScreen(false);
    // The page already on screen takes over the changed setting with this call.
    onScreen->UpdateGraphic();
    EXPECT_EQ(strikeWidth(onScreen), 1);
}

TEST_F(ScrollBox, FixedZoomWiderThanTheViewScrollsSideways) {
    box.resize(800, 600);
    QApplication::processEvents();
    box.SetScale(200); // a page of 1588 pixels in a view of 800
    // The right edge of the page within the whole content: x() shrinks as the view scrolls
    // sideways, and HPosition() makes up for it.
    const int right = box.Panel(0)->x() + box.Panel(0)->width() + box.HPosition();
    EXPECT_GE(box.horizontalScrollBar()->maximum(), right - box.viewport()->width());
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
    // A page of 1588 pixels in a view of 800 leaves far more than 300 to scroll, so the value must
    // be kept as given.
    box.SetHPosition(300);
    EXPECT_EQ(box.HPosition(), 300);
    box.SetScale(-1); // fitted again: nothing to scroll sideways
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
}

TEST(ScrollBoxTurn, ATurnedPageTakesTheRoomOfItsBoundingBox) {
    EXPECT_EQ(TurnedSize(2100, 2970, 0), QSizeF(2100, 2970));
    EXPECT_EQ(TurnedSize(2100, 2970, 90), QSizeF(2970, 2100));
    EXPECT_EQ(TurnedSize(2100, 2970, 270), QSizeF(2970, 2100));
    // At 45 degrees both sides add to each extent: 100 x cos 45 + 100 x sin 45 = 141.4. Quarter
    // turns merely swap the two sides.
    const QSizeF d = TurnedSize(100, 100, 45);
    EXPECT_NEAR(d.width(), 100 * std::sqrt(2.0), 1e-9);
}

TEST_F(ScrollBox, FitOfATurnedPageUsesItsWidthAsTurned) {
    box.SetAngle(90);
    box.SetScale(-1);
    // turned, the page is 2970 units (1123 pixels) wide
    const double s = (800.0 - 4) / 1123 * 100;
    // The scale is about 70.9 %. The tolerance leaves room for rounding: the exact width is 1122.5
    // pixels and not 1123, which alone shifts the result by about 0.03.
    EXPECT_NEAR(box.Panel(0)->ScaleX(), s, 0.2);
    EXPECT_LE(box.Panel(0)->width(), 800);
}

TEST_F(ScrollBox, AFitThatLeavesTheSideBarShowingIsMadeAgain) {
    box.AutoScroll = true;
    box.resize(800, 600);
    QApplication::processEvents();
    box.SetScale(-1);
    // the vertical bar took its room: the pages are fitted to what is left,
    // so nothing scrolls sideways
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
    // The viewport is already narrowed by the vertical bar here, so a page still fitted to the
    // full 800 pixels would stick out of it.
    EXPECT_LE(box.Panel(0)->x() + box.Panel(0)->width(), box.viewport()->width());
}

TEST_F(ScrollBox, ARightPressShowsTheMenuAndArrowKeysGoOnToTheWindow) {
    QMenu menu;
    menu.addAction(QStringLiteral("Powiększ"));
    box.PopupMenu = &menu;
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(40, 40), box.viewport()->mapToGlobal(QPointF(40, 40)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &right);
    // The menu is open as soon as sendEvent() returns, so showing it must not wait for a choice.
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    box.resize(800, 600);
    QApplication::processEvents();
    box.SetScale(100);
    box.SetVPosition(200);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&box, &down);
    EXPECT_EQ(box.VPosition(), 210);
    // A key event starts out accepted, so this shows that the box passed it on although it had
    // already scrolled by its 10 pixels.
    EXPECT_FALSE(down.isAccepted()); // the usual handling: the window hears it too
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&box, &pageDown);
    EXPECT_GT(box.VPosition(), 210);
}

// The date picker: where it opens, and its two halves following each other.
#include "docwindow_ui/editing/calendar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

TEST(Calendar, OpensAboveAControlNearTheBottomAndEndsAtTheRightEdge) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget host;
    // The host is 50 by 30 pixels and starts 40 pixels above the bottom of the screen, so the
    // picker has no room below it and must open above.
    host.setGeometry(screen.right() - 60, screen.bottom() - 40, 50, 30);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QRect shown;
    QDate initial;
    // Must be queued first: SelectDate blocks until the dialog closes, and the timer fires inside
    // its loop.
    QTimer::singleShot(0, [&] {
        auto* cal = dynamic_cast<TForm_Calendar*>(QApplication::activeModalWidget());
        ASSERT_TRUE(cal);
        shown = cal->frameGeometry();
        initial = cal->Date();
        // A date picked in the calendar half has to reach the edit half before OK is pressed.
        cal->Calendar->setSelectedDate(QDate(2014, 3, 9));
        EXPECT_EQ(cal->e_DateEdit->date(), QDate(2014, 3, 9));
        cal->b_OK->click();
    });
    QDate d(2014, 5, 1);
    ASSERT_TRUE(SelectDate(&host, d));
    EXPECT_EQ(initial, QDate(2014, 5, 1));
    EXPECT_EQ(d, QDate(2014, 3, 9));
    EXPECT_LT(shown.top(), host.mapToGlobal(QPoint(0, 0)).y());
    // The added 1 leaves a pixel of tolerance at the edge.
    EXPECT_LE(shown.right(), screen.right() + 1);

    QTimer::singleShot(0, [] {
        if (auto* cal = dynamic_cast<TForm_Calendar*>(QApplication::activeModalWidget()))
            cal->b_Cancel->click();
    });
    // Cancel returns false and leaves the caller's date as it was.
    QDate kept(2014, 5, 1);
    EXPECT_FALSE(SelectDate(&host, kept));
    EXPECT_EQ(kept, QDate(2014, 5, 1));
}

// Typing on the page of a real PIT-37: clicks, typed arithmetic, Tab,
// Enter, Escape, check boxes, the calendar and read-only documents.
#include "../editingwindow.h"

#include "docwindow_ui/editing/calendar.h"
#include "docwindow_ui/editing/fieldtoolbar.h"
#include "foundation/dates/daynumber.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {
using InPlaceEditing = EditingWindow;
}

TEST_F(InPlaceEditing, AClickOpensTheEditorOnTheBox) {
    click(box(37));
    ASSERT_TRUE(editor());
    EXPECT_EQ(manager->EditField(), box(37));
    // For an amount box the active control is the text memo; check boxes and framed boxes use
    // other controls.
    EXPECT_EQ(editor()->Control(), editor()->Memo());
    EXPECT_TRUE(editor()->Memo()->isVisible());
    EXPECT_EQ(focus(), editor()->Memo());
    Screenshot(window.get(), QStringLiteral("editor_on_box_37"));
}

TEST_F(InPlaceEditing, TypedArithmeticIsStoredWithItsFormulaAndRecalculatedOnce) {
    click(box(37));
    type(QStringLiteral("2*3,5"));
    // Counted after the typing, so the single step that follows covers the commit together with
    // its recalculation.
    const int before = editing->ChangeCount();
    key(Qt::Key_Return);
    EXPECT_EQ(editing->ChangeCount(), before + 1);
    // 2 * 3,5 gives 7, while the formula is kept beside the value as it was typed.
    EXPECT_EQ(box(37)->AsCurrency(), Currency::fromZl(7));
    EXPECT_EQ(box(37)->Formula(), QStringLiteral("2*3,5"));
    EXPECT_EQ(manager->EditField(), box(37)); // Enter commits and stays
    // The income of box 40 follows at once (37 less the costs of 38).
    EXPECT_EQ(box(39)->AsCurrency(), Currency::fromZl(7));

    // The editor is closed first, so the next click opens a new one, which must show the formula
    // and not the value 7.
    key(Qt::Key_Escape);
    click(box(37));
    EXPECT_EQ(editor()->Text(), QStringLiteral("2*3,5"));
    editor()->Memo()->selectAll();
    // The space groups thousands and both decimal marks are accepted: 1000,50 + 0,5 = 1001.
    type(QStringLiteral("1 000,50+0.5"));
    key(Qt::Key_Tab);
    EXPECT_EQ(box(37)->AsCurrency(), Currency::fromZl(1001));
    EXPECT_EQ(box(37)->ValueText(), box(37)->CurrencyToText(Currency::fromZl(1001)));
    EXPECT_EQ(box(37)->Formula(), QStringLiteral("1 000,50+0,5")); // the full stop typed as the box's comma
}

// Checks both directions of the queue: a computed box without an error is stepped over going
// forward, and Shift+Tab from the box reached must step over it again to land on 108.
TEST_F(InPlaceEditing, TabAndShiftTabFollowTheQueuePassingComputedBoxes) {
    click(box(108));
    ASSERT_EQ(manager->EditField(), box(108));
    key(Qt::Key_Tab);
    ASSERT_TRUE(manager->EditField());
    EXPECT_NE(manager->EditField(), box(109)); // computed, no error
    EXPECT_FALSE(manager->EditField()->IsResultField);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(manager->EditField(), box(108));

    click(box(41));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    // Back into the employment costs: their frame opens on the last part.
    EXPECT_EQ(manager->EditField(), box(443));
    // A box inside a frame is edited by a control other than the memo.
    EXPECT_NE(editor()->Control(), editor()->Memo());
}

TEST_F(InPlaceEditing, EscapeClosesTheEditorKeepingWhatWasTyped) {
    click(box(41));
    type(QStringLiteral("150"));
    // Escape ends the editing but does not undo it: 150 is stored in the box and the focus goes
    // back to the page view.
    key(Qt::Key_Escape);
    EXPECT_EQ(manager->Editor(), nullptr);
    EXPECT_EQ(box(41)->AsCurrency(), Currency::fromZl(150));
    EXPECT_EQ(focus(), view);
}

TEST_F(InPlaceEditing, ARefusedAmountKeepsTheEditorOpenWithTheText) {
    ScriptedPrompts prompts;
    // The answer is queued before Tab, because the prompt comes up while the key is being handled.
    prompts.answer(id::Yes);
    click(box(41));
    // The product, 999999999999999000, is refused as an amount. The box stays empty, and only the
    // editor still holds the text, so the user can correct it.
    type(QStringLiteral("999999999999999*1000"));
    key(Qt::Key_Tab);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(manager->EditField(), box(41));
    EXPECT_EQ(editor()->Text(), QStringLiteral("999999999999999*1000"));
    EXPECT_TRUE(box(41)->ValueText().isEmpty());
}

TEST_F(InPlaceEditing, ACheckBoxGroupTogglesExclusively) {
    // Both boxes share symbol 10 and differ in the sub-symbol, which makes them one group.
    TFormulField* one = box(QStringLiteral("10"), QStringLiteral("1"));
    TFormulField* two = box(QStringLiteral("10"), QStringLiteral("2"));
    click(one);
    EXPECT_TRUE(one->GetAsBoolean());
    EXPECT_EQ(editor()->Control(), editor()->EditorCheckBox());
    click(two);
    EXPECT_TRUE(two->GetAsBoolean());
    EXPECT_FALSE(one->GetAsBoolean());
    // Going back to the first box shows that the exclusion works both ways, not just on the first
    // change.
    click(one);
    EXPECT_TRUE(one->GetAsBoolean());
    EXPECT_FALSE(two->GetAsBoolean());
    Screenshot(window.get(), QStringLiteral("check_box_group"));
}

TEST_F(InPlaceEditing, ADateBoxReadsMonthAndYearAndOpensItsCalendar) {
    TFormulField* born = box(13);
    click(born);
    // Read as month and year: 5-14 becomes May 2014, and the missing day is taken as the first,
    // giving 2014-05-01.
    type(QStringLiteral("5-14"));
    key(Qt::Key_Return);
    EXPECT_EQ(dateFromDayNumber(born->AsDate()), QDate(2014, 5, 1));
    EXPECT_TRUE(manager->GetToolbarButtons(born).Has(3));
    ASSERT_TRUE(editor()->FieldToolbar());

    QDate shown;
    // Queued before Ctrl+D, since that key opens the calendar modally and does not return until it
    // is closed.
    QTimer::singleShot(0, [&] {
        auto* cal = dynamic_cast<TForm_Calendar*>(QApplication::activeModalWidget());
        ASSERT_TRUE(cal);
        shown = cal->Date();
        Screenshot(cal, QStringLiteral("calendar"));
        cal->SetDate(QDate(2014, 6, 15));
        cal->b_OK->click();
    });
    key(Qt::Key_D, Qt::ControlModifier);
    // The calendar starts from the date already in the box.
    EXPECT_EQ(shown, QDate(2014, 5, 1));
    EXPECT_EQ(dateFromDayNumber(born->AsDate()), QDate(2014, 6, 15));
    // Leaving the box commits the editor once more; the picked 15 June must survive this and not
    // be replaced by the date typed earlier.
    key(Qt::Key_Tab);
    EXPECT_EQ(dateFromDayNumber(born->AsDate()), QDate(2014, 6, 15));
}

TEST_F(InPlaceEditing, AViewOnlyDocumentTakesNoTypingAndRefusesPaste) {
    ScriptedPrompts prompts;
    // The value and the error are set while the document can still be changed, before ReadOnlyData
    // is switched on.
    box(37)->SetValue(QStringLiteral("abc"));
    box(37)->SetError(fe_UserTextError3);
    doc->ReadOnlyData = true;
    click(box(37));
    ASSERT_TRUE(editor());
    EXPECT_TRUE(editor()->ReadOnly()); // errors of its own do not open it
    type(QStringLiteral("12"));
    EXPECT_EQ(box(37)->ValueText(), QStringLiteral("abc"));
    // Emptied so that a prompt from the earlier steps cannot be taken for the refusal of the
    // paste.
    prompts.shown.clear();
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Pole jest tylko do odczytu. Nie można wkleić do niego tekstu."));
    key(Qt::Key_Escape);
    EXPECT_EQ(box(37)->ValueText(), QStringLiteral("abc"));
}

TEST(FieldToolbar, ShowsTheButtonsOfTheSetInItsOrder) {
    TFrame_FieldToolbar bar;
    TToolbarButtons b;
    // Added as 6 and then 2, yet button 2 must stand to the left of button 6: the order follows
    // the numbers, not the order of adding.
    b.Add(6);
    b.Add(2);
    bar.SetButtons(b);
    EXPECT_EQ(bar.size(), QSize(30, 18));
    EXPECT_LT(bar.Button(2)->x(), bar.Button(6)->x());
    // The bar itself is not shown in this test, so isVisible would be false for every button;
    // isVisibleTo asks about the button relative to the bar.
    EXPECT_FALSE(bar.Button(3)->isVisibleTo(&bar));
    int clicked = 0;
    bar.OnButtonClick = [&](TFrame_FieldToolbar*, int n) { clicked = n; };
    bar.Button(6)->click();
    EXPECT_EQ(clicked, 6);
    // An empty set hides the buttons and shrinks the bar to 1 by 1 pixel.
    bar.SetButtons({});
    EXPECT_EQ(bar.size(), QSize(1, 1));
    EXPECT_FALSE(bar.Button(2)->isVisibleTo(&bar));
}

TEST_F(InPlaceEditing, WhatWasTypedSurvivesAChangeOfTheDocument) {
    click(box(41));
    type(QStringLiteral("77"));
    // Box 37 is changed from outside and the set recalculated while box 41 is still being edited;
    // the text not yet committed must outlive the refresh.
    doc->SetFieldValue(QStringLiteral("37"), QString(), QStringLiteral("100,00"));
    set->CalcAll({}, false);
    QApplication::processEvents();
    EXPECT_EQ(editor()->Text(), QStringLiteral("77"));
    key(Qt::Key_Return);
    EXPECT_EQ(box(41)->AsCurrency(), Currency::fromZl(77));
}

TEST_F(InPlaceEditing, WithEnterTabEnterMovesOnLikeTab) {
    // Without this flag Enter commits and stays on the same box.
    manager->EnterTab = true;
    click(box(41));
    type(QStringLiteral("3"));
    key(Qt::Key_Return);
    EXPECT_EQ(box(41)->AsCurrency(), Currency::fromZl(3));
    ASSERT_TRUE(manager->EditField());
    EXPECT_NE(manager->EditField(), box(41));
}

TEST_F(InPlaceEditing, ADragOpensNothing) {
    TFormulPanel* p = view->PanelByPage(box(37)->PageNum());
    QRect r;
    ASSERT_TRUE(p && p->GetElementRect(box(37)->Source(), r));
    // Scrolls the box into view first, so the press lands on a visible part of the page.
    view->ShowPanelPos(p, r.center(), 0);
    QApplication::processEvents();
    QTest::mousePress(p, Qt::LeftButton, {}, r.center());
    // Released 4 pixels to the right of the press, which must already count as a drag. The click
    // helper cannot do this, as it presses and releases on one point.
    QTest::mouseRelease(p, Qt::LeftButton, {}, r.center() + QPoint(4, 0));
    QApplication::processEvents();
    EXPECT_EQ(manager->Editor(), nullptr);
}

// The special-box frames over a real PIT-37: the employment-cost frame of
// box 38 with its parts 438-443, Tab, Enter and Escape inside a frame, the
// factory behind the modules' seam.
#include "../editingwindow.h"

#include "docwindow_ui/frames/autofieldframe.h"
#include "docwindow_ui/frames/fieldframes.h"
#include "returns/kit/formmodule.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {

using CostFrame = EditingWindow;

// The result is null both when no editor is open and when the editor holds some other control, so
// one ASSERT_TRUE on it covers both cases.
TFrame_AutoField* frameOf(TFormulEditor* e) { return e ? qobject_cast<TFrame_AutoField*>(e->Control()) : nullptr; }

// Rows are looked up by object name, S_ and the box number, so row(f, 438) finds S_438 at any
// depth in the frame. A missing row, or one that is not a line edit, gives null.
QLineEdit* row(TFrame_AutoField* f, int n) {
    return qobject_cast<QLineEdit*>(f->findChild<QWidget*>(QStringLiteral("S_%1").arg(n)));
}

} // namespace

TEST_F(CostFrame, TheModulesFrameOpensOnAPartSavesAndTheBoxFollows) {
    click(box(37));
    type(QStringLiteral("5000"));
    // Tab does not stop at box 38 itself: a box with parts is edited through its first part.
    key(Qt::Key_Tab); // 37 -> 438, a part of 38
    ASSERT_EQ(manager->EditField(), box(438));
    TFrame_AutoField* frame = frameOf(editor());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->MainField(), box(38));
    EXPECT_EQ(frame->CaptionLabel()->text(), QStringLiteral("Podpola do poz.38"));
    EXPECT_EQ(focus(), row(frame, 438));
    EXPECT_FALSE(manager->Tabs); // the frame walks its own rows
    Screenshot(window.get(), QStringLiteral("cost_frame_38"));

    type(QStringLiteral("1000"));
    key(Qt::Key_Tab); // to the row of 439: 438 is saved on the way
    EXPECT_EQ(focus(), row(frame, 439));
    EXPECT_EQ(box(438)->AsCurrency(), Currency::fromZl(1000));
    EXPECT_EQ(box(38)->AsCurrency(), Currency::fromZl(1000));

    type(QStringLiteral("500+500"));
    key(Qt::Key_Return); // saves, the frame stays
    EXPECT_EQ(frameOf(editor()), frame);
    // Within the limit of 439 (several employments, 2 002,05 zł).
    EXPECT_EQ(box(38)->AsCurrency(), Currency::fromZl(2000));
    // The box keeps the sum as it was typed beside its value of 1000, which with the 1000 of box
    // 438 makes the 2000 in box 38.
    EXPECT_EQ(box(439)->Formula(), QStringLiteral("500+500"));

    key(Qt::Key_Escape); // saves and closes
    QApplication::processEvents();
    EXPECT_EQ(manager->Editor(), nullptr);
    EXPECT_TRUE(manager->Tabs);
    // Box 39 is box 37 less box 38: 5000 - 2000 = 3000.
    EXPECT_EQ(box(39)->AsCurrency(), Currency::fromZl(3000));
}

TEST_F(CostFrame, TabLeavesTheFrameFromItsLastRowAndShiftTabFromItsFirst) {
    // The frame is opened straight on its last row, so a single Tab has to leave it.
    manager->EditToField(QStringLiteral("443"), QString());
    TFrame_AutoField* frame = frameOf(editor());
    ASSERT_TRUE(frame);
    EXPECT_EQ(focus(), row(frame, 443));
    type(QStringLiteral("12,5"));
    key(Qt::Key_Tab);
    EXPECT_EQ(manager->EditField(), box(41)); // 39 and 40 are computed
    // The decimal comma with one digit is read as 12,50 zł, that is 1250 grosz.
    EXPECT_EQ(box(443)->AsCurrency(), Currency::fromGrosz(1250));

    manager->EditToField(QStringLiteral("438"), QString());
    // The frame is fetched anew, since the pointer from above belongs to an editor that the Tab
    // has left.
    frame = frameOf(editor());
    ASSERT_TRUE(frame);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(manager->EditField(), box(37));
}

TEST_F(CostFrame, TheRowsFollowTheTabOrderAndTheCloseButtonSaves) {
    manager->EditToField(QStringLiteral("440"), QString());
    TFrame_AutoField* frame = frameOf(editor());
    ASSERT_TRUE(frame);
    const QVector<TFormulField*> order = TFrame_AutoField::RowOrder(*doc, box(38), nullptr);
    // The size is asserted first because the loop indexes the list; it then expects boxes 438 to
    // 443 in that order.
    ASSERT_EQ(order.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(order[i], box(438 + i));
    // mapTo gives both rows' positions in the frame's own coordinates, so they compare correctly
    // even if the rows have different parents.
    EXPECT_LT(row(frame, 438)->mapTo(frame, QPoint()).y(), row(frame, 443)->mapTo(frame, QPoint()).y());
    EXPECT_EQ(focus(), row(frame, 440));
    // The frame stays on the page.
    QWidget* page = frame->parentWidget();
    ASSERT_TRUE(page);
    // geometry() is in the parent's coordinates, the same ones as the page's rect().
    EXPECT_TRUE(page->rect().contains(frame->geometry()));

    type(QStringLiteral("300"));
    frame->CloseButton()->click();
    // The second pass runs whatever the first one queued, so the checks see the editor after it
    // has closed.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(manager->Editor(), nullptr);
    EXPECT_EQ(box(440)->AsCurrency(), Currency::fromZl(300));
    EXPECT_EQ(box(38)->AsCurrency(), Currency::fromZl(300));
}

TEST_F(CostFrame, TheFactoryAnswersTheModulesWithRealFrames) {
    TFormulField* costs = box(38);
    void* made = CreateFieldFrame(QStringLiteral("TFrame_KosztySPFieldPIT37"), view->viewport(), nullptr, manager, costs);
    ASSERT_TRUE(made);
    // The factory returns a bare void*, so it is first taken as a QWidget* and only then narrowed
    // by qobject_cast, which checks the real class.
    auto* frame = qobject_cast<TFrame_FormulField*>(static_cast<QWidget*>(made));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->MainField(), costs);
    // StopEdit has to be a declared Qt property, found by name; indexOfProperty gives -1 for one
    // that is not there.
    EXPECT_TRUE(frame->metaObject()->indexOfProperty("StopEdit") >= 0);
    // This frame was made outside any editor, so the test deletes it.
    delete frame;
    // A class name the factory does not know gives null.
    EXPECT_EQ(CreateFieldFrame(QStringLiteral("TFrame_NieMaTakiej"), nullptr, nullptr, manager, costs), nullptr);
}

TEST_F(CostFrame, AnAmountTheUserCorrectsKeepsTheFrameOpenWithTheText) {
    ScriptedPrompts prompts;
    manager->EditToField(QStringLiteral("438"), QString());
    TFrame_AutoField* frame = frameOf(editor());
    ASSERT_TRUE(frame);
    type(QStringLiteral("999999999999999*1000"));
    // The answer is queued before the key, because the question comes up while Escape is being
    // handled.
    prompts.answer(id::Yes); // I shall correct it
    key(Qt::Key_Escape);
    EXPECT_EQ(prompts.shown.size(), 1);
    ASSERT_EQ(frameOf(editor()), frame);
    EXPECT_EQ(row(frame, 438)->text(), QStringLiteral("999999999999999*1000"));
    // The refused amount stays only in the row's text; the box is still empty.
    EXPECT_TRUE(box(438)->ValueText().isEmpty());

    // Selecting the old text makes the typing replace it instead of adding to it.
    row(frame, 438)->selectAll();
    type(QStringLiteral("800"));
    key(Qt::Key_Escape);

    QApplication::processEvents();
    EXPECT_EQ(manager->Editor(), nullptr);
    EXPECT_EQ(box(38)->AsCurrency(), Currency::fromZl(800));
}

TEST_F(CostFrame, NextLeavesTheFrameForTheBoxAfterItsRows) {
    manager->EditToField(QStringLiteral("438"), QString());
    TFrame_AutoField* frame = frameOf(editor());
    ASSERT_TRUE(frame);
    type(QStringLiteral("100"));
    // Tab would go on to row 439; Next skips the remaining rows, and the 100 just typed is still
    // saved.
    frame->NextButton()->click();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(manager->EditField(), box(41));
    EXPECT_EQ(box(38)->AsCurrency(), Currency::fromZl(100));
}

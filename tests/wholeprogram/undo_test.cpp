// The main window's set changes are steps of "Cofnij dane": a new set starts
// the list, attaching a form is undone and redone as one step.
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "shell/mainwindow/newset.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

bool enabledSoon(QAction* a)
{
    for (int i = 0; i < 100 && !a->isEnabled(); ++i)
        QTest::qWait(20);
    return a->isEnabled();
}

TEST(WholeProgram, AttachingAFormIsOneStepOfUndoAndRedo)
{
    TForm_PITWindow* w = PITWindows().front();
    CloseSet(w);
    TNewSetMode mode;
    mode.wspolne = true;
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr},
                     {QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), {0}, nullptr}};
    ASSERT_TRUE(w->OtworzFormularze(list, false, mode, {}));
    TFormulWindowFrame* frame = FrameOf(w);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->UndoList().Count(), 1);

    TNewSetList changed = DescribeOpenSet(w->Frame());
    changed.push_back({QStringLiteral("PITD"), QStringLiteral("PITD_24"), {0}, nullptr});
    ASSERT_TRUE(w->OtworzFormularze(changed, true, mode, {}));
    ASSERT_EQ(w->Frame().DocumentCount(), 3);

    // Their captions name the step they take.
    QAction* undo = frame->Action(QStringLiteral("menu_UndoData"));
    QAction* redo = frame->Action(QStringLiteral("menu_RedoData"));
    ASSERT_TRUE(undo && redo);
    // The menus follow the set once the loop runs.
    ASSERT_TRUE(enabledSoon(undo));
    RunCommand(undo);
    EXPECT_EQ(w->Frame().DocumentCount(), 2);
    EXPECT_EQ(w->Frame().DocumentByAlias(QStringLiteral("PITD")), nullptr);
    ASSERT_TRUE(enabledSoon(redo));
    RunCommand(redo);
    EXPECT_EQ(w->Frame().DocumentCount(), 3);
    EXPECT_NE(w->Frame().DocumentByAlias(QStringLiteral("PITD")), nullptr);
    CloseSet(w);
}

} // namespace
} // namespace orv::wholeprogram

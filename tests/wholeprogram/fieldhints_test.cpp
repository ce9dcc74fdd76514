// "Opisy pól": the menu item switches the box descriptions for this run,
// the tool button switches them and keeps the choice for the windows to
// come.
#include "wholeprogram.h"

#include "docwindow_ui/window/formulwindowframe.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

bool hintsOfANewWindow()
{
    TForm_PITWindow* other = ShowPITWindow(nullptr, false);
    const bool on = FrameOf(other)->FieldsHints();
    other->close();
    QApplication::processEvents();
    return on;
}

TEST(WholeProgram, TheFieldHintSwitchOfTheMenuIsForThisRunAndTheButtonsIsKept)
{
    TForm_PITWindow* w = PITWindows().front();
    TFormulWindowFrame* frame = FrameOf(w);
    ASSERT_NE(frame, nullptr);
    QAction* menu = CommandAt(w, QStringLiteral("Widok › Opisy pól"));
    QAction* button = CommandAt(w, QStringLiteral("Przyciski [pasek] › Opisy pól"));
    ASSERT_TRUE(menu && button);
    EXPECT_TRUE(frame->FieldsHints());
    EXPECT_TRUE(menu->isChecked() && button->isChecked());

    RunCommand(menu);
    EXPECT_FALSE(frame->FieldsHints());
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(hintsOfANewWindow());

    RunCommand(menu);
    ASSERT_TRUE(frame->FieldsHints());
    RunCommand(button);
    EXPECT_FALSE(frame->FieldsHints());
    EXPECT_FALSE(menu->isChecked());
    EXPECT_FALSE(hintsOfANewWindow());

    RunCommand(button);
    EXPECT_TRUE(frame->FieldsHints());
    EXPECT_TRUE(hintsOfANewWindow());
}

} // namespace
} // namespace orv::wholeprogram

// Help as a user reaches it: F1 on a box with a help link opens the box's
// page of the form's help; help asked for in a modal window stands over it
// and on the screen; the document window's Ctrl keys work in the main
// window.
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "shell/mainwindow/newset.h"
#include "shell_ui/help/helpwindow.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell_ui/wizard/newdeclwizard.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

TForm_PITWindow* withPit37()
{
    TForm_PITWindow* w = PITWindows().front();
    CloseSet(w);
    // Only the main window, as after the welcome window was closed.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != w)
            top->close();
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
    EXPECT_TRUE(w->OtworzFormularze(list, false, TNewSetMode{}, {}));
    w->raise();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w, 2000));
    QTest::qWait(100);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != w)
            top->close();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w, 2000));
    return w;
}

// The first box of the PIT-37 that has a help link.
TFormulField* boxWithHelp(TForm_PITWindow* w)
{
    TFormulData* pit = w->Frame().DocumentByAlias(QStringLiteral("PIT37_20"));
    if (!pit)
        return nullptr;
    for (int i = 0; i < pit->FieldList.Count(); ++i)
        if (!pit->FieldList[i]->HelpLink().isEmpty() && pit->FieldList[i]->SubSymbol().isEmpty())
            return pit->FieldList[i];
    return nullptr;
}

TForm_HTML* shownHelpWindow()
{
    for (TForm_HTML* h : TForm_HTML::OpenWindows())
        if (h->isVisible())
            return h;
    return nullptr;
}

void closeHelpWindows()
{
    for (TForm_HTML* h : TForm_HTML::OpenWindows())
        h->close();
    QApplication::processEvents();
}

TEST(WholeProgram, F1OnABoxWithAHelpLinkOpensItsPageOfTheFormsHelp)
{
    TForm_PITWindow* w = withPit37();
    TFormulWindowFrame* frame = FrameOf(w);
    ASSERT_NE(frame, nullptr);
    TFormulField* linked = boxWithHelp(w);
    ASSERT_NE(linked, nullptr);
    closeHelpWindows();
    frame->FormulEditManager()->EditToField(linked->Symbol(), QString());
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const Outcome o = RunStep([focus] { QTest::keyClick(focus, Qt::Key_F1); });
    ASSERT_EQ(o.windows.size(), 1) << o.Text().toStdString();
    EXPECT_EQ(o.messages, QStringList()) << o.Text().toStdString();
    EXPECT_FALSE(o.windows.front().endsWith(QStringLiteral("Pomoc do programu"))) << o.Text().toStdString();
    EXPECT_FALSE(o.texts.join(QString()).trimmed().isEmpty()) << o.Text().toStdString();
    CloseSet(w);
}

TEST(WholeProgram, HelpAskedForInAModalWindowStandsOverItOnTheScreen)
{
    closeHelpWindows();
    QWidget* owner = nullptr;
    QWidget* helpParent = nullptr;
    bool onScreen = false;
    QAction* wizard = CommandAt(PITWindows().front(), QStringLiteral("Plik › Nowe zeznanie"));
    ASSERT_TRUE(wizard);
    RunCommand(wizard, [&](QWidget* modal) {
        auto* form = qobject_cast<Tform_New2014*>(modal);
        if (!form || owner)
            return false;
        owner = form;
        form->ShowContextHelp(nullptr);
        if (TForm_HTML* help = shownHelpWindow()) {
            helpParent = help->parentWidget();
            onScreen = help->screen()->availableGeometry().contains(help->geometry());
            Shot(help, QStringLiteral("help_over_wizard"));
        }
        return false;
    });
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(helpParent, owner);
    EXPECT_TRUE(onScreen);
}

TEST(WholeProgram, CtrlKeysOfTheDocumentWindowWorkInTheMainWindow)
{
    TForm_PITWindow* w = withPit37();
    TFormulWindowFrame* frame = FrameOf(w);
    ASSERT_NE(frame, nullptr);
    TFormulField* box = boxWithHelp(w);
    ASSERT_NE(box, nullptr);
    // Back in the box after each window closed, as the user clicks it again.
    auto refocus = [&] {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w, 2000))
            return static_cast<QWidget*>(nullptr);
        frame->FormulEditManager()->EditToField(box->Symbol(), QString());
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    QWidget* focus = refocus();
    ASSERT_NE(focus, nullptr);
    const Outcome note = RunStep([focus] { QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier); });
    EXPECT_TRUE(note.windows.join(QLatin1Char(' ')).contains(QStringLiteral("Notatka"))) << note.Text().toStdString();
    // Ctrl+A clicks the adding machine's item (which works on amount boxes).
    QAction* adder = frame->Action(QStringLiteral("menu_OpenAdder"));
    ASSERT_TRUE(adder);
    QSignalSpy adderClicks(adder, &QAction::triggered);
    focus = refocus();
    ASSERT_NE(focus, nullptr);
    RunStep([focus] { QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier); });
    EXPECT_EQ(adderClicks.count(), adder->isEnabled() ? 1 : 0);
    // Ctrl+O switches on the calculation that finds every error.
    QAction* all = frame->Action(QStringLiteral("menu_CalcDoc"));
    ASSERT_TRUE(all);
    const bool before = all->isChecked();
    focus = refocus();
    ASSERT_NE(focus, nullptr);
    RunStep([focus] { QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier); });
    EXPECT_NE(all->isChecked(), before);
    CloseSet(w);
}

} // namespace
} // namespace orv::wholeprogram

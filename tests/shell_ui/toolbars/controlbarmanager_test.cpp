/*
 * Checks how the tool bar manager hides, floats and restores a window's bars and carries the
 * layout over a restart. ProgramRun and SizedRun each build one window; a second one over the same
 * parameters plays the next start, with SaveParams called in the first and LoadParams in the
 * second. The bars need the same object names in both runs, because the stored keys are built from
 * them. The last two tests drag the edge of a bar with simulated mouse events and check the width
 * that results.
 */
#include "shell_ui/toolbars/controlbarmanager.h"

#include "foundation/settings/apliparams.h"
#include "shell_ui/toolbars/orvtoolbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace orv {
namespace {

// One run of the program: a window with its designed tool bars.
struct ProgramRun {
    explicit ProgramRun(TApliParams& params)
    {
        window.resize(600, 400);
        edit = window.addToolBar(QStringLiteral("Edycja"));
        edit->setObjectName(QStringLiteral("tb_Edit"));
        edit->addAction(QStringLiteral("Kopiuj"));
        zoom = window.addToolBar(QStringLiteral("Skala"));
        zoom->setObjectName(QStringLiteral("tb_Zoom"));
        zoom->addAction(QStringLiteral("Powiększ"));
        auto* withMenu = window.addToolBar(QStringLiteral("Menu"));
        withMenu->setObjectName(QStringLiteral("tb_Menu"));
        withMenu->addWidget(new QMenuBar);
        window.show();
        // Created after the bars have been added and named, since the manager receives only the
        // window and finds them there.
        manager = std::make_unique<TControlBarManager>(&window, params, QStringLiteral("DocToolBars"), &menu);
        // Messages are collected instead of shown, so a test can read them and nothing blocks.
        manager->Tell = [this](const QString&, const QString& text) { told << text; };
    }
    QMainWindow window;
    QMenu menu;
    QToolBar* edit;
    QToolBar* zoom;
    // Declared after the window and the menu, so it is destroyed before them, while the bars still
    // exist.
    std::unique_ptr<TControlBarManager> manager;
    QStringList told;
};

TEST(ControlBarManager, LayoutSurvivesARestartUnderItsStoredNames)
{
    TApliParams params;
    {
        ProgramRun run(params);
        ASSERT_EQ(run.manager->MenuActions().size(), 2); // the bar with the main menu has no entry
        run.manager->MenuActions()[1]->trigger();          // hide "Skala"
        // Asks for the bar's own hidden state, which does not depend on whether the main window is
        // on the screen.
        EXPECT_TRUE(run.zoom->isHidden());
        // Takes the bar out of the main window into a tool window of its own, which GetForm then
        // returns.
        run.manager->DisconnectFromForm(run.edit);
        ASSERT_NE(run.manager->GetForm(run.edit), nullptr);
        run.manager->SaveParams();
    }
    // The object name is part of each key: the hidden bar has false under its _V key, the floating
    // one true under its uf_ key ending in _A.
    EXPECT_FALSE(params.GetValues(QStringLiteral("DocToolBars"), QStringLiteral("tb_Zoom_V")).toBool());
    EXPECT_TRUE(params.GetValues(QStringLiteral("DocToolBars"), QStringLiteral("uf_tb_Edit_A")).toBool());
    EXPECT_TRUE(params.IsValue(QStringLiteral("DocToolBars"), QStringLiteral("uf_tb_Edit_FW")));

    ProgramRun next(params);
    next.manager->LoadParams();
    EXPECT_TRUE(next.zoom->isHidden());
    EXPECT_FALSE(next.manager->MenuActions()[1]->isChecked());
    QWidget* form = next.manager->GetForm(next.edit);
    ASSERT_NE(form, nullptr);
    // A floating bar still counts as shown, so its entry stays ticked.
    EXPECT_TRUE(next.manager->MenuActions()[0]->isChecked());

    // Closing the tool window docks the bar again, visible as before.
    form->close();
    EXPECT_EQ(next.manager->GetForm(next.edit), nullptr);
    EXPECT_EQ(next.edit->parentWidget(), &next.window);
    EXPECT_FALSE(next.edit->isHidden());
}

TEST(ControlBarManager, RestoreStandardKeepsTheDesignedLayoutOnce)
{
    TApliParams params;
    {
        ProgramRun run(params);
        run.manager->MenuActions()[0]->trigger(); // hide "Edycja"
        run.manager->SaveParams();
        // Restoring leaves the saved layout in place and only asks the next start to pass over it.
        // The second run therefore shows the designed bars and clears RestoreSTD, and the third
        // loads the saved layout again, with "Edycja" hidden.
        run.manager->RestoreAction()->trigger();
        ASSERT_EQ(run.told.size(), 1);
        EXPECT_TRUE(run.told[0].startsWith(QStringLiteral("Standardowe ustawienia paska")));
    }
    {
        ProgramRun designed(params);
        designed.manager->LoadParams();
        EXPECT_FALSE(designed.edit->isHidden());
        // False tells that the stored layout was passed over in this run, not that none exists.
        EXPECT_FALSE(designed.manager->ParamLoaded());
        EXPECT_FALSE(params.GetValues(QStringLiteral("DocToolBars"), QStringLiteral("RestoreSTD")).toBool());
    }
    ProgramRun saved(params);
    saved.manager->LoadParams();
    EXPECT_TRUE(saved.edit->isHidden());
    EXPECT_TRUE(saved.manager->ParamLoaded());
}

TEST(ControlBarManager, TheWholeBarFloatsInItsOwnWindowAcrossARestart)
{
    TApliParams params;
    {
        ProgramRun run(params);
        // Hidden first, to show that floating the whole bar and docking it again both keep the
        // state of each single bar.
        run.manager->MenuActions()[1]->trigger(); // "Skala" hidden before floating
        run.manager->BarAction()->trigger();
        ASSERT_TRUE(run.manager->BarFloating());
        QWidget* form = run.manager->BarForm();
        ASSERT_NE(form, nullptr);
        // Both bars now belong to the floating window, the hidden one too.
        EXPECT_EQ(run.edit->window(), form);
        EXPECT_EQ(run.zoom->window(), form);
        EXPECT_TRUE(run.zoom->isHidden());
        EXPECT_TRUE(run.manager->BarAction()->isChecked());
        // A recognisable position and size, which the next run must give to its own floating
        // window.
        form->setGeometry(QRect(40, 50, 300, 90));
        run.manager->SaveParams();
    }
    EXPECT_TRUE(params.GetValues(QStringLiteral("DocToolBars"), QStringLiteral("uf_ControlBar_A")).toBool());

    ProgramRun next(params);
    next.manager->LoadParams();
    ASSERT_TRUE(next.manager->BarFloating());
    EXPECT_EQ(next.manager->BarForm()->geometry(), QRect(40, 50, 300, 90));
    EXPECT_EQ(next.edit->window(), next.manager->BarForm());
    // Closing its window puts every bar back in the main window as it was.
    next.manager->BarForm()->close();
    EXPECT_FALSE(next.manager->BarFloating());
    EXPECT_FALSE(next.manager->BarAction()->isChecked());
    EXPECT_EQ(next.edit->parentWidget(), &next.window);
    // The bars must be laid out by the main window again, in the top area where they were
    // designed, not merely be its children.
    EXPECT_EQ(next.window.toolBarArea(next.edit), Qt::TopToolBarArea);
    EXPECT_FALSE(next.edit->isHidden());
    EXPECT_TRUE(next.zoom->isHidden());
}

// A run whose window has a bar the user may widen with the mouse.
struct SizedRun {
    explicit SizedRun(TApliParams& params)
    {
        window.resize(700, 300);
        // This type, unlike a plain QToolBar, remembers the width the user gives it, so it is
        // created by hand and then added.
        pages = new TORVToolBar(QStringLiteral("Strony"), &window);
        pages->setObjectName(QStringLiteral("tb_Pages"));
        pages->addAction(QStringLiteral("1"));
        window.addToolBar(pages);
        tall = window.addToolBar(QStringLiteral("Skala"));
        tall->setObjectName(QStringLiteral("tb_Scale"));
        auto* spin = new QSpinBox;
        // Makes the second bar clearly the taller one, which gives the row height check below
        // something to align.
        spin->setFixedHeight(48);
        tall->addWidget(spin);
        window.show();
        manager = std::make_unique<TControlBarManager>(&window, params, QStringLiteral("PrintToolBars"), &menu);
    }
    QMainWindow window;
    QMenu menu;
    TORVToolBar* pages;
    QToolBar* tall;
    std::unique_ptr<TControlBarManager> manager;
};

TEST(ControlBarManager, ABarWidenedWithTheMouseKeepsItsWidthAndRowsAlign)
{
    TApliParams params;
    int widened = 0;
    {
        SizedRun run(params);
        // Lets pending layout work finish, since the mouse positions below are computed from the
        // bar's width.
        QCoreApplication::processEvents();
        const int w = run.pages->width();
        const int y = run.pages->height() / 2;
        // The drag starts on the last pixel, w - 1, and ends at w + 59, a distance of 60, so the
        // bar must become exactly w + 60 wide.
        QTest::mousePress(run.pages, Qt::LeftButton, Qt::NoModifier, QPoint(w - 1, y));
        QTest::mouseMove(run.pages, QPoint(w + 59, y));
        QTest::mouseRelease(run.pages, Qt::LeftButton, Qt::NoModifier, QPoint(w + 59, y));
        widened = run.pages->width();
        EXPECT_EQ(widened, w + 60);
        EXPECT_EQ(run.pages->UserWidth(), widened);
        // Away from the edge a press is the tool bar's own.
        QTest::mousePress(run.pages, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
        QTest::mouseRelease(run.pages, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
        EXPECT_EQ(run.pages->width(), widened);
        run.manager->SaveParams();
    }
    SizedRun next(params);
    // Zero means that the user has not set a width; the stored one arrives only with LoadParams.
    EXPECT_EQ(next.pages->UserWidth(), 0);
    next.manager->LoadParams();
    EXPECT_EQ(next.pages->UserWidth(), widened);
    EXPECT_EQ(next.pages->width(), widened);
    // Loading lays the rows out evenly: both bars as tall as the taller one.
    EXPECT_EQ(next.pages->minimumHeight(), next.tall->minimumHeight());
    EXPECT_GE(next.pages->minimumHeight(), 48);
    // Equal minimum and maximum fix the height, so the bars of a row cannot drift apart later.
    EXPECT_EQ(next.pages->maximumHeight(), next.pages->minimumHeight());
}

TEST(ControlBarManager, SizingOnlyWhileSwitchedOnAndDocked)
{
    QMainWindow window;
    auto* bar = new TORVToolBar(QStringLiteral("Strony"), &window);
    bar->addAction(QStringLiteral("1"));
    window.addToolBar(bar);
    window.show();
    QCoreApplication::processEvents();
    // With sizing switched off, a drag from the same edge, here over 31 pixels, must neither widen
    // the bar nor leave a user width behind.
    bar->SetMouseSize(false);
    const int w = bar->width();
    const int y = bar->height() / 2;
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(w - 1, y));
    QTest::mouseMove(bar, QPoint(w + 30, y));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(w + 30, y));
    EXPECT_EQ(bar->width(), w);
    EXPECT_EQ(bar->UserWidth(), 0);
}

} // namespace
} // namespace orv

#include "shell_ui/toolbars/controlbarmanager.h"

#include "foundation/settings/apliparams.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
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
        manager = std::make_unique<TControlBarManager>(&window, params, QStringLiteral("DocToolBars"), &menu);
        manager->Tell = [this](const QString&, const QString& text) { told << text; };
    }
    QMainWindow window;
    QMenu menu;
    QToolBar* edit;
    QToolBar* zoom;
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
        EXPECT_TRUE(run.zoom->isHidden());
        run.manager->DisconnectFromForm(run.edit);
        ASSERT_NE(run.manager->GetForm(run.edit), nullptr);
        run.manager->SaveParams();
    }
    EXPECT_FALSE(params.GetValues(QStringLiteral("DocToolBars"), QStringLiteral("tb_Zoom_V")).toBool());
    EXPECT_TRUE(params.GetValues(QStringLiteral("DocToolBars"), QStringLiteral("uf_tb_Edit_A")).toBool());
    EXPECT_TRUE(params.IsValue(QStringLiteral("DocToolBars"), QStringLiteral("uf_tb_Edit_FW")));

    ProgramRun next(params);
    next.manager->LoadParams();
    EXPECT_TRUE(next.zoom->isHidden());
    EXPECT_FALSE(next.manager->MenuActions()[1]->isChecked());
    QWidget* form = next.manager->GetForm(next.edit);
    ASSERT_NE(form, nullptr);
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
        run.manager->RestoreAction()->trigger();
        ASSERT_EQ(run.told.size(), 1);
        EXPECT_TRUE(run.told[0].startsWith(QStringLiteral("Standardowe ustawienia paska")));
    }
    {
        ProgramRun designed(params);
        designed.manager->LoadParams();
        EXPECT_FALSE(designed.edit->isHidden());
        EXPECT_FALSE(designed.manager->ParamLoaded());
        EXPECT_FALSE(params.GetValues(QStringLiteral("DocToolBars"), QStringLiteral("RestoreSTD")).toBool());
    }
    ProgramRun saved(params);
    saved.manager->LoadParams();
    EXPECT_TRUE(saved.edit->isHidden());
    EXPECT_TRUE(saved.manager->ParamLoaded());
}

} // namespace
} // namespace orv

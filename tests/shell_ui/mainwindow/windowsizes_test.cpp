// Each window at the size it opens with: its named controls whole (shown,
// inside the window, apart, not squeezed, no tool bar hiding them behind a
// chevron), and its screenshot. The main window goes through the start
// panel, a new joint PIT-37 with PIT/O in the document window and the
// child-relief frame of the PIT/O; the wizard and the settings dialog
// open on their own.
#include "pitwindowfixture.h"
#include "../../support/windowfit.h"

#include "annexes_ui/annexfieldframes.h"
#include "annexes_ui/childreliefframe.h"
#include "docwindow/mainformformul.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/frames/fieldframes.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/formwindow.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/r2014.h"
#include "foundation/platform/scriptedprompts.h"
#include "foundation/settings/secretstore.h"
#include "pageview/formulscrollbox.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/mainwindow/seams.h"
#include "shell_ui/mainwindow/startpanel.h"
#include "shell_ui/mainwindow/wiring.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/html/htmlview.h"
#include "shell_ui/settings/settingsdialog.h"
#include "shell_ui/settings/settingspages.h"
#include "shell_ui/wizard/newdeclwizard.h"
#include "shell_ui/wizard/pageform.h"
#include "shell_ui/wizard/rollout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orv {
namespace {

using pitwindowtest::registerOnce;
using pitwindowtest::shot;
using test::WholeControlsReport;

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    QTest::qWait(20);
}

QList<QWidget*> toolButtonsOf(QWidget* bar)
{
    QList<QWidget*> out;
    for (QToolButton* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->objectName() != QLatin1String("qt_toolbar_ext_button") && b->isVisibleTo(bar))
            out << b;
    return out;
}

// The classes without their own meta-object are found by their C++ type.
template <class T>
T* childOfType(QWidget* w)
{
    for (QWidget* c : w->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(c))
            return t;
    return nullptr;
}

QLabel* labelWithText(QWidget* w, const QString& text)
{
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text().trimmed() == text)
            return l;
    return nullptr;
}

TEST(WindowsAtTheirDefaultSize, MainWindowDocumentWindowAndChildReliefFrameShowTheirControlsWhole)
{
    registerOnce();
    // The suggested organisation of the longest name, whose three lines
    // would cut the start page's last links.
    SetRecommendedOPPKRS(QStringLiteral("0000215391"));
    ASSERT_GT(OPPNameByKRS(QStringLiteral("0000215391")).size(), 200);
    // A fresh profile: the windows in the desktop's font, whatever an
    // earlier test chose.
    TApliParams desktopFont;
    desktopFont.SetParam(QStringLiteral("FontName2"), QApplication::font().family());
    desktopFont.SetParam(QStringLiteral("FontSize2"), QApplication::font().pointSize());
    desktopFont.SetParam(QStringLiteral("FontStyle2"), 0);
    FormFontManager().Update(&desktopFont);
    InstallShellWindows();
    InstallFieldFrameFactory();
    RegisterAnnexFieldFrames();
    ScriptedPrompts prompts;
    const auto runDialog = RunNewDeclarationDialog;
    RunNewDeclarationDialog = &pitwindowtest::ChooseJointPit37WithPitO;
    // Windows an earlier test left open stay out of this one.
    const qsizetype before = PITWindows().size();
    TForm_MainFormFormul mainForm(&ApliParams());
    InstallPITWindows(mainForm);
    ASSERT_EQ(mainForm.InitFormuls({}), 0);
    ShowPITWindowsAfterStart(mainForm);
    ASSERT_EQ(PITWindows().size(), before + 1);
    TForm_PITWindow* w = PITWindows().back();
    settle();
    // the smallest screen the windows must fit
    ASSERT_EQ(w->screen()->geometry().size(), QSize(1280, 800));

    // The start panel with its page beside the tool bar.
    auto* tools = w->findChild<QToolBar*>(QStringLiteral("tb_Buttons"));
    ASSERT_NE(tools, nullptr);
    QList<QWidget*> named = toolButtonsOf(tools);
    named << w->StartPanel()->StartPage();
    EXPECT_EQ(WholeControlsReport(w, named).join(QStringLiteral("; ")).toStdString(), "") << w->width() << "x" << w->height();
    // every link of the start page in sight, none behind a scroll, also
    // once the suggested organisation shows under it
    QTest::qWait(300);
    settle();
    ASSERT_TRUE(w->findChild<QWidget*>(QStringLiteral("p_OPP"))->isVisible());
    auto* page = qobject_cast<QAbstractScrollArea*>(w->StartPanel()->StartPage()->Viewer()->widget());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << "the start page's last links are cut";
    shot(w, "default_size_main_window");

    // The document window: the page and box selectors beside the buttons.
    ASSERT_TRUE(w->NewFunction());
    settle();
    auto* frame = childOfType<TFormulWindowFrame>(w);
    ASSERT_NE(frame, nullptr);
    named.clear();
    for (const char* bar : {"tb_Buttons", "tb_GoToPage", "tb_GoToField", "tb_Scale"})
        if (auto* b = frame->findChild<QToolBar*>(QString::fromLatin1(bar)))
            named << toolButtonsOf(b);
    for (const char* selector : {"l_Pages", "l_Fields", "l_Scale"})
        named << frame->findChild<QComboBox*>(QString::fromLatin1(selector));
    named << labelWithText(frame, QStringLiteral("Strona:")) << labelWithText(frame, QStringLiteral("Pole:"))
          << frame->FormulWindow();
    EXPECT_EQ(WholeControlsReport(w, named).join(QStringLiteral("; ")).toStdString(), "");
    int statusBars = 0;
    for (QStatusBar* bar : w->findChildren<QStatusBar*>())
        statusBars += bar->isVisible();
    EXPECT_EQ(statusBars, 1) << "one status line under the pages";
    shot(w, "default_size_document_window");

    // The child-relief frame of the PIT/O, in sight below the box.
    TFrame_FormulWindow& set = w->Frame();
    TFormulData* pito = set.DocumentByAlias(QStringLiteral("PITO_Z1"));
    ASSERT_NE(pito, nullptr);
    ASSERT_TRUE(frame->GoFormulWindow(pito));
    settle();
    ASSERT_NE(frame->FormulEditManager(), nullptr);
    frame->FormulEditManager()->EditToField(QStringLiteral("41"), QString());
    settle();
    auto* relief = w->findChild<TFrame_UlgaProrodzinna_2014*>();
    ASSERT_NE(relief, nullptr);
    EXPECT_TRUE(relief->c_samodzielnie->isChecked()) << "the relief is typed by the user unless chosen";
    named = {relief->c_samodzielnie, relief->c_mies, relief->c_dzielRowno};
    EXPECT_EQ(WholeControlsReport(w, named).join(QStringLiteral("; ")).toStdString(), "");
    // Whole in the view; one taller than the view (a larger font) from its top.
    const QRect view(frame->FormulWindow()->viewport()->mapTo(w, QPoint(0, 0)),
                     frame->FormulWindow()->viewport()->size());
    const QRect shown = test::RectIn(relief, w);
    if (shown.height() <= view.height())
        EXPECT_TRUE(view.contains(shown)) << "the frame runs below the view";
    else
        EXPECT_EQ(shown.top(), view.top());
    shot(w, "default_size_child_relief_frame");

    frame->FormulEditManager()->StopEdit();
    set.Modified = false;
    w->close();
    QTest::qWait(10);
    RunNewDeclarationDialog = runDialog;
    SetNewDeclarationWizard(nullptr);
}

TEST(WindowsAtTheirDefaultSize, TheWizardShowsItsPagesAndButtonsWhole)
{
    ScriptedPrompts prompts;
    Tform_New2014 wizard({});
    wizard.SyncPage();
    wizard.show();
    settle();
    QList<QWidget*> named{wizard.PageControl1, wizard.b_OK, wizard.b_Cancel};
    EXPECT_EQ(WholeControlsReport(&wizard, named).join(QStringLiteral("; ")).toStdString(), "") << wizard.width() << "x" << wizard.height();
    shot(&wizard, "default_size_wizard");
}

TEST(WindowsAtTheirDefaultSize, TheSettingsDialogShowsItsPagesAndButtonsWhole)
{
    RegisterBuiltInParamsPages();
    TApliParams params;
    RegisterSettingsDefaults(params, 1);
    TMemorySecretStore secrets;
    TForm_ApliParams dialog(params, secrets);
    dialog.show();
    settle();
    QList<QWidget*> named{dialog.PageControl(), dialog.OkButton(), dialog.UseButton(), dialog.CancelButton()};
    EXPECT_EQ(WholeControlsReport(&dialog, named).join(QStringLiteral("; ")).toStdString(), "") << dialog.width() << "x" << dialog.height();
    shot(&dialog, "default_size_settings");
}

} // namespace
} // namespace orv

/*
 * Checks how windows and their controls get help context numbers and how F1 turns a number into a
 * help page. Activated or Assign puts the numbers on, HelpRequested looks for one starting from
 * the given widget, and the topic found goes to the ShowTopic callback. The fixture's callback
 * only records page and bookmark, while the last test keeps the default one and opens a real help
 * window.
 */
#include "shell_ui/helpman/helpman.h"

#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/help/helpwindow.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/settings/settingsdialog.h"
#include "shell_ui/settings/settingspages.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>

namespace orv {
namespace {

struct Opened {
    QString page, bookmark;
};

class HelpManTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltInParamsPages();
        RegisterSettingsDefaults(params, 1);
        // The callback writes to the fixture's own list; man belongs to the same fixture, so the
        // captured pointer stays valid while tests run.
        man.ShowTopic = [this](QWidget*, const THelpTopic& t) { opened.push_back({t.page, t.bookmark}); };
    }
    THelpMan man;
    TApliParams params;
    TMemorySecretStore secrets;
    std::vector<Opened> opened;
};

TEST_F(HelpManTest, SettingsPagesGetTheirNumbersOnceAndF1OpensTheirSection)
{
    auto d = std::make_unique<TForm_ApliParams>(params, secrets);
    EXPECT_EQ(THelpMan::ClassNameOf(d.get()), QStringLiteral("TForm_ApliParams"));
    man.Activated(d.get());
    // Zero means no number: the dialog itself has none, while most of the pages checked below do.
    EXPECT_EQ(THelpMan::ContextOf(d.get()), 0);
    EXPECT_EQ(THelpMan::ContextOf(d->Page<TFrame_DictParams>()), 1022);
    EXPECT_EQ(THelpMan::ContextOf(d->Page<TFrame_FoldersParams>()), 1023);
    EXPECT_EQ(THelpMan::ContextOf(d->Page<TFrame_UniversalParams>()), 1026);
    EXPECT_EQ(THelpMan::ContextOf(d->Page<TFrame_InternetParams>()), 0);
    auto* doc = d->Page<TFrame_DocParams>();
    EXPECT_EQ(THelpMan::ContextOf(doc), 1042);
    // A control may have its own number inside a numbered page: UpperCaseDef has 1041 on a page
    // with 1042, and F1 there would find 1041 first.
    EXPECT_EQ(THelpMan::ContextOf(doc->UpperCaseDef), 1041);

    // F1 in a control takes the nearest number up its parents.
    EXPECT_TRUE(man.HelpRequested(d->Page<TFrame_FoldersParams>()->KTDir));
    EXPECT_TRUE(man.HelpRequested(doc->UpperCaseDoc));
    // Neither this box nor its parents have a number, so the request is declined and nothing is
    // recorded, which leaves two entries in opened.
    EXPECT_FALSE(man.HelpRequested(d->Page<TFrame_InternetParams>()->CheckUpdates));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].page, QStringLiteral("ustawienia.htm"));
    EXPECT_EQ(opened[0].bookmark, QStringLiteral("foldery"));
    EXPECT_EQ(opened[1].bookmark, QStringLiteral("dokumenty"));

    // Activated again: what it got the first time stays.
    d->Page<TFrame_DictParams>()->setProperty("HelpContext", 5);
    // Had the numbers been given out again, the 5 would have gone back to 1022.
    man.Activated(d.get());
    EXPECT_EQ(THelpMan::ContextOf(d->Page<TFrame_DictParams>()), 5);
    EXPECT_TRUE(man.Handled(d.get()));
    // Freed before the next dialog is built, so the new one may get the same address; a record
    // kept by address alone would wrongly call it handled.
    d.reset();
    // A new dialog, wherever it lands in memory, is handled on its own first activation.
    auto again = std::make_unique<TForm_ApliParams>(params, secrets);
    EXPECT_FALSE(man.Handled(again.get()));
    man.Activated(again.get());
    EXPECT_EQ(THelpMan::ContextOf(again->Page<TFrame_DictParams>()), 1022);
}

TEST_F(HelpManTest, TheMainWindowsMenuItemsAndButtonsGetNumbersAndAMenuAnswersF1)
{
    QMainWindow w;
    QMenu* view = w.menuBar()->addMenu(QStringLiteral("Widok"));
    QAction* scale = view->addAction(QStringLiteral("Skala"));
    // Numbers are looked up by object name: m_Scale gets 1019 and m_Rotate, one menu deeper, 1034,
    // while m_Other is not known and stays at 0.
    scale->setObjectName(QStringLiteral("m_Scale"));
    QMenu* print = view->addMenu(QStringLiteral("Wydruk"));
    QAction* rotate = print->addAction(QStringLiteral("Obróć"));
    rotate->setObjectName(QStringLiteral("m_Rotate"));
    QAction* other = view->addAction(QStringLiteral("Inne"));
    other->setObjectName(QStringLiteral("m_Other"));
    auto* open = new QLineEdit(&w);
    open->setObjectName(QStringLiteral("btn_Open"));
    // The class name is passed in because a plain QMainWindow is not a TForm_PITWindow. The
    // QLineEdit named btn_Open gets its number all the same.
    man.Assign(&w, QStringLiteral("TForm_PITWindow"));
    EXPECT_EQ(THelpMan::ContextOf(&w), 1000);
    EXPECT_EQ(THelpMan::ContextOf(scale), 1019);
    EXPECT_EQ(THelpMan::ContextOf(rotate), 1034);
    EXPECT_EQ(THelpMan::ContextOf(other), 0);
    EXPECT_EQ(THelpMan::ContextOf(open), 1001);

    // A menu answers F1 for its highlighted item, so 1019 of m_Scale decides the page, not a
    // number of the menu.
    view->setActiveAction(scale);
    EXPECT_TRUE(man.HelpRequested(view));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].page, QStringLiteral("nawigacja.htm"));
    EXPECT_EQ(opened[0].bookmark, QStringLiteral("skala"));
}

TEST(HelpManWindow, AContextOpensTheHelpWindowAtItsPage)
{
    THelpMan man;
    QWidget w;
    // The number is a plain dynamic property, so a widget that was never activated can carry one.
    w.setProperty("HelpContext", 1017);
    ASSERT_TRUE(man.HelpRequested(&w));
    TForm_HTML* help = FindHelpWindow(QStringLiteral("pomoc.hta"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->HTML()->DocumentTitle(), QStringLiteral("Sumator i kalendarz"));
    // No fixture clears the open windows here, so the test deletes its own.
    delete help;
}

} // namespace
} // namespace orv

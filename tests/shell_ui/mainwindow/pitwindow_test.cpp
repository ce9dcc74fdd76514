// The main window from start to a saved set found again: a joint PIT-37
// with PIT/O is made through the wizard, filled, saved under the
// taxpayer's name, found in the saved-returns browser and opened with
// every box as typed.
#include "shell_ui/mainwindow/pitwindow.h"
#include "pitwindowfixture.h"

#include "annexes/annexmodules.h"
#include "docwindow/editing/typedvalue.h"
#include "docwindow/formulwindow.h"
#include "docwindow/mainformformul.h"
#include "docwindow/moduleregistration.h"
#include "docwindow/startup.h"
#include "formmodel/rules/usadr.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/formulcalc.h"
#include "formmodel/layout/formutils.h"
#include "foundation/settings/apliparams.h"
#include "returns/kit/formmodule.h"
#include "returns/returnmodules.h"
#include "shell/html/htmlcommands.h"
#include "shell/mainwindow/shellstartup.h"
#include "shell/savedindex/savedindex.h"
#include "shell_ui/mainwindow/seams.h"
#include "shell_ui/mainwindow/startpanel.h"
#include "shell_ui/mainwindow/wiring.h"
#include "shell_ui/savedindex/savedreturnsbrowser.h"
#include "shell_ui/wizard/newdeclwizard.h"
#include "shell_ui/wizard/pageform.h"
#include "shell_ui/wizard/rollout.h"
#include "docwindow_ui/exchange/exchangehooks.h"
#include "foundation/platform/scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QPushButton>

#include <gtest/gtest.h>

namespace orv {
namespace {

using pitwindowtest::box;
using pitwindowtest::closeUnsaved;
using pitwindowtest::startWindow;
using pitwindowtest::registerOnce;
using pitwindowtest::shot;

// The boxes a user types, by document alias.
struct Typed {
    const char* alias;
    const char* box;
    const char* value;
};
const Typed kTyped[] = {
    {"PIT37_20", "1", "44051401359"},   {"PIT37_20", "2", "02070803628"},
    {"PIT37_20", "11", "KOWALSKI"},     {"PIT37_20", "12", "JAN"},
    {"PIT37_20", "24", "KOWALSKA"},     {"PIT37_20", "25", "ANNA"},
    {"PIT37_20", "29", "ŁÓDŹ"},         {"PIT37_20", "37", "52000,00"},
};

// Answers the next modal dialog the way a user would, once the loop runs.
template <typename Dialog, typename Fn>
void whenShown(Fn fn)
{
    QTimer::singleShot(0, qApp, [fn] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        fn(d);
    });
}

TEST(PITWindow, JointPit37IsMadeSavedFoundAndReopenedAsTyped)
{
    registerOnce();
    // Through the wizard: the joint page, PIT-37 and one PIT/O.
    InstallShellWindows();
    const auto runDialog = RunNewDeclarationDialog;
    RunNewDeclarationDialog = &pitwindowtest::ChooseJointPit37WithPitO;

    TForm_MainFormFormul mainForm(&ApliParams());
    InstallPITWindows(mainForm);
    ASSERT_EQ(mainForm.InitFormuls({}), 0);
    ShowPITWindowsAfterStart(mainForm);
    ASSERT_EQ(PITWindows().size(), 1);
    TForm_PITWindow* w = PITWindows().front();
    w->resize(1100, 800);
    QTest::qWait(50);
    EXPECT_TRUE(w->StartPanel()->isVisible());
    shot(w, "mainwindow");
    // Nothing to save or print before a set is open.
    auto* save = w->findChild<QAction*>(QStringLiteral("menu_Save"));
    auto* print = w->findChild<QAction*>(QStringLiteral("menu_Print"));
    ASSERT_TRUE(save && print);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(print->isEnabled());

    ASSERT_TRUE(w->NewFunction());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(print->isEnabled());
    TFrame_FormulWindow& frame = w->Frame();
    ASSERT_EQ(frame.DocumentCount(), 2);
    TFormulField* method = box(frame, "PIT37_20", "6");
    ASSERT_NE(method, nullptr);
    method = method->BitsField() ? method->BitsField() : method;
    EXPECT_EQ(TFormulField::BitsToText(method->AsBits()), QStringLiteral("001")); // jointly
    QStringList typed;
    for (const Typed& t : kTyped) {
        TFormulField* f = box(frame, t.alias, t.box);
        ASSERT_NE(f, nullptr) << t.alias << " " << t.box;
        ASSERT_TRUE(WriteTypedValue(*f, QString::fromUtf8(t.value)));
    }
    // A square of PIT/O ticked as a click ticks it.
    box(frame, "PITO_Z1", "23")->SetAsBoolean(true);
    frame.CalcAll({}, false);
    for (const Typed& t : kTyped)
        typed << box(frame, t.alias, t.box)->ValueText();
    EXPECT_EQ(typed.value(2), QStringLiteral("KOWALSKI"));
    frame.Modified = true;
    EXPECT_FALSE(w->StartPanel()->isVisible());

    // The save proposes the set's name; the user keeps it.
    QString proposed;
    whenShown<TForm_ZapisFormularza>([&](TForm_ZapisFormularza* d) {
        proposed = d->e_Nazwa->text();
        d->accept();
    });
    ASSERT_TRUE(w->Save(false));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(", JAN KOWALSKI, ANNA KOWALSKA"))) << proposed.toStdString();
    const QString saved = frame.DataFileName();
    EXPECT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(QFileInfo(saved).absolutePath() + u'/', ReadDocumentsDir(false));
    EXPECT_EQ(ApliParams().GetHistoryItem(0), saved);
    w->View()->widget()->resize(1000, 700);
    shot(w, "pit37_filled");

    // Found by the taxpayer's name in the browser.
    {
    TForm_WyborFormularza browser;
    browser.SetRok(2014);
    browser.Prepare();
    browser.resize(640, 520);
    browser.TaxpayerSearch()->setText(QStringLiteral("kowalski jan"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.Taxpayers()->count() == 0; }, 2000))
        << "a search text with a blank matches nothing";
    browser.TaxpayerSearch()->setText(QStringLiteral("kowalskijan"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.Taxpayers()->count() == 1; }, 2000));
    browser.SelectTaxpayer(0);
    ASSERT_EQ(browser.Files()->count(), 1);
    EXPECT_EQ(browser.FileName(), saved);
    browser.show();
    QTest::qWait(20);
    shot(&browser, "saved_returns_browser");
    browser.hide();
    // The spouse of the joint return is listed too.
    browser.TaxpayerSearch()->setText(QStringLiteral("kowalska"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.Taxpayers()->count() == 1; }, 2000));
    }

    // Reopened: every box as typed.
    frame.RemoveFormuls();
    w->UpdateControls();
    w->LoadFormul(saved);
    ASSERT_EQ(frame.DocumentCount(), 2);
    EXPECT_FALSE(w->OnlyViewer());
    for (int i = 0; i < int(std::size(kTyped)); ++i) {
        const Typed& t = kTyped[i];
        TFormulField* f = box(frame, t.alias, t.box);
        ASSERT_NE(f, nullptr) << t.alias << " " << t.box;
        EXPECT_EQ(f->ValueText(), typed.value(i)) << t.alias << " " << t.box;
    }
    EXPECT_TRUE(box(frame, "PITO_Z1", "23")->GetAsBoolean());
    w->close();
    QTest::qWait(10);
    EXPECT_TRUE(PITWindows().isEmpty());

    // The file named on the command line opens in the first window.
    TForm_MainFormFormul second(&ApliParams());
    InstallPITWindows(second);
    ASSERT_EQ(second.InitFormuls({saved}), 0);
    ShowPITWindowsAfterStart(second);
    TForm_PITWindow* opened = PITWindows().value(0);
    ASSERT_NE(opened, nullptr);
    QTest::qWait(20); // the deferred open of the file runs
    ASSERT_EQ(opened->Frame().DocumentCount(), 2);
    EXPECT_EQ(box(opened->Frame(), "PIT37_20", "11")->ValueText(), QStringLiteral("KOWALSKI"));
    EXPECT_FALSE(opened->StartPanel()->isVisible());
    opened->close();
    QTest::qWait(10);
    RunNewDeclarationDialog = runDialog;
    SetNewDeclarationWizard(nullptr);
}

TEST(PITWindow, MissingReturnDefinitionClosesNothing)
{
    registerOnce();
    TForm_MainFormFormul mainForm(&ApliParams());
    InstallPITWindows(mainForm);
    mainForm.InitFormuls({});
    ShowPITWindowsAfterStart(mainForm);
    ASSERT_EQ(PITWindows().size(), 1);
    TForm_PITWindow* w = PITWindows().front();
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
    ASSERT_TRUE(w->OtworzFormularze(list, false, TNewSetMode{}, {}));
    box(w->Frame(), "PIT37_20", "11")->SetValue(QStringLiteral("NOWAK"));
    TNewSetList missing{{QStringLiteral("PIT99_1"), QStringLiteral("PIT99_1"), {}, nullptr}};
    EXPECT_FALSE(w->OtworzFormularze(missing, false, TNewSetMode{}, {}));
    ASSERT_EQ(w->Frame().DocumentCount(), 1);
    EXPECT_EQ(box(w->Frame(), "PIT37_20", "11")->ValueText(), QStringLiteral("NOWAK"));
    // Detaching a return that holds data needs a yes (the test's prompts say no).
    TNewSetList other{{QStringLiteral("PIT36_20"), QStringLiteral("PIT36_20"), {}, nullptr}};
    EXPECT_FALSE(w->OtworzFormularze(other, true, TNewSetMode{}, {}));
    EXPECT_EQ(box(w->Frame(), "PIT37_20", "11")->ValueText(), QStringLiteral("NOWAK"));
    closeUnsaved(w);
    QTest::qWait(10);
}


// Swapping the return through "Dołącz / odłącz" (the list the wizard gives
// back) keeps what was typed in the identification, also the spouse's.
TEST(PITWindow, SwappingThePit37ForAPit36KeepsTheIdentification)
{
    TForm_MainFormFormul mainForm(&ApliParams());
    TForm_PITWindow* w = startWindow(mainForm);
    ASSERT_NE(w, nullptr);
    TNewSetMode joint;
    joint.wspolne = true;
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
    ASSERT_TRUE(w->OtworzFormularze(list, false, joint, {}));
    const Typed identification[] = {
        {"", "1", "44051401359"}, {"", "11", "NOWAK"}, {"", "12", "JAN"},
        {"", "2", "02070803628"}, {"", "24", "NOWAK"}, {"", "25", "ANNA"},
    };
    for (const Typed& t : identification)
        box(w->Frame(), "PIT37_20", t.box)->SetValue(QString::fromUtf8(t.value));
    w->Frame().CalcAll({}, false);

    ScriptedPrompts prompts;
    prompts.answer(id::Yes); // yes, the PIT-37 holding data goes
    TNewSetList swapped{{QStringLiteral("PIT36_20"), QStringLiteral("PIT36_20"), {}, nullptr}};
    ASSERT_TRUE(w->OtworzFormularze(swapped, true, joint, {}));
    ASSERT_EQ(w->Frame().DocumentCount(), 1);
    EXPECT_EQ(w->Frame().DocumentByAlias(QStringLiteral("PIT37_20")), nullptr);
    for (const Typed& t : identification) {
        TFormulField* f = box(w->Frame(), "PIT36_20", t.box);
        ASSERT_NE(f, nullptr) << t.box;
        EXPECT_EQ(f->ValueText(), QString::fromUtf8(t.value)) << "box " << t.box;
    }
    w->resize(1100, 800);
    shot(w, "pit36_after_swap");
    closeUnsaved(w);
    QTest::qWait(10);
}

// A return kept through "Dołącz / odłącz" while the set turns joint links
// the spouse's identification, so it travels with the set's other returns.
TEST(PITWindow, AReturnKeptWhileTheSetTurnsJointLinksTheSpouse)
{
    TForm_MainFormFormul mainForm(&ApliParams());
    TForm_PITWindow* w = startWindow(mainForm);
    ASSERT_NE(w, nullptr);
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
    ASSERT_TRUE(w->OtworzFormularze(list, false, TNewSetMode{}, {}));
    TNewSetMode joint;
    joint.wspolne = true;
    TNewSetList same{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
    ASSERT_TRUE(w->OtworzFormularze(same, true, joint, {}));
    box(w->Frame(), "PIT37_20", "24")->SetValue(QStringLiteral("NOWAK"));
    w->Frame().CalcAll({}, false);
    QStringList links;
    TFormulData* pit37 = w->Frame().DocumentByAlias(QStringLiteral("PIT37_20"));
    ASSERT_NE(pit37, nullptr);
    w->Frame().FormulCalcOf(pit37)->LinkSymbolsDataSaveToStrings(links, false);
    EXPECT_TRUE(links.filter(QStringLiteral("=NOWAK")).size() == 1) << links.join(u'|').toStdString();
    closeUnsaved(w);
    QTest::qWait(10);
}

// Putting an unsaved set on the clipboard saves no file, so it names none
// in the recent files.
TEST(PITWindow, ExportingAnUnsavedSetToTheClipboardAddsNoRecentFile)
{
    InstallSetExchangeHooks();
    TForm_MainFormFormul mainForm(&ApliParams());
    TForm_PITWindow* w = startWindow(mainForm);
    ASSERT_NE(w, nullptr);
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
    ASSERT_TRUE(w->OtworzFormularze(list, false, TNewSetMode{}, {}));
    box(w->Frame(), "PIT37_20", "11")->SetValue(QStringLiteral("NOWAK"));
    ASSERT_TRUE(w->Frame().DataFileName().isEmpty());
    const QStringList history = ApliParams().HistoryList();

    QAction* toClipboard = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Do schowka") && a->parent() && a->parent()->parent())
            toClipboard = a;
    ASSERT_NE(toClipboard, nullptr);
    ScriptedPrompts prompts;
    toClipboard->trigger();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Export do schowka został wykonany!"));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("NOWAK")));
    EXPECT_EQ(ApliParams().HistoryList(), history);
    EXPECT_FALSE(ApliParams().HistoryList().contains(QString()));
    closeUnsaved(w);
    QTest::qWait(10);
}

} // namespace
} // namespace orv

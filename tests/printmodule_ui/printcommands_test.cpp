// "Do PDF" of the document window on a joint PIT-37 set writes the PDF of
// every form through the print window.
#include "printsetfixture.h"

#include "docwindow_ui/window/formwindow.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/windowhooks.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "printmodule/module/printmodule.h"
#include "printmodule_ui/printcommands.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

TEST(DocumentWindowPrint, DoPdfWritesEveryFormOfTheSetIntoOnePdf)
{
    // The page count at the end comes from pdfinfo. The check stands before any global is
    // replaced, so skipping leaves nothing to put back.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    Quiet prompts;
    NoLaunch launcher;
    // Both setters receive addresses of local objects, so they are set back to null before the
    // test returns.
    setUserPrompts(&prompts);
    setShellLauncher(&launcher);
    ReleaseFormORVMain();
    QTemporaryDir tmp;
    // A copy, not a reference: the settings are global and get assigned back from it at the end.
    const TFormulWindowSettings saved = FormulWindowSettings();
    FormulWindowSettings().DefinitionDir = tmp.filePath(QStringLiteral("defs"));
    RegisterReturnModules();
    RegisterAnnexModules();
    QPointer<TForm_FormWindow> form = new TForm_FormWindow;
    TFormulWindowFrame& window = form->FormulWindowFrame();
    TFrame_FormulWindow& set = window.Set();
    TFormulData* pit37 = set.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, true);
    TFormulData* pito = set.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, true);
    TFormulData* pitd = set.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, true);
    ASSERT_TRUE(pit37 && pito && pitd);
    // Joins both annexes to the PIT-37, which makes the three documents one set for the export.
    set.ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), pit37);
    set.ConnectSubDataToMainData(pitd, QStringLiteral("PITD"), pit37);
    pit37->FieldList.FieldByNumber(11)->SetValue(QStringLiteral("KOWALSKI"));
    set.CalcAll({}, false);
    window.DocumentsChanged();
    form->show();
    QApplication::processEvents();
    // The PIT-37 is brought to the front before the menu states are refreshed, so the export
    // command is judged for that document.
    window.GoFormulWindow(pit37);
    window.UpdateMenuStates();
    ASSERT_GT(window.TabCount(), 0);
    ASSERT_EQ(window.FormulData(), pit37);
    ASSERT_TRUE(window.Action(QStringLiteral("menu_Export"))->isEnabled());

    InstallPrintCommands();
    const QString pdf = tmp.filePath(QStringLiteral("zestaw.pdf"));
    // The print window, as the user uses it: the name chosen, "Twórz PDF".
    TPrintWindow::ShowWindow = [&](TPrintWindow& w, bool) {
        w.Frame().OnAskPDFFileName = [&](const QString&) { return pdf; };
        // ShowWindow answers whether the window was cancelled, so the success of the default
        // action is negated: a written PDF gives false.
        return !w.Frame().RunDefaultAction();
    };
    window.Action(QStringLiteral("menu_Export"))->trigger();
    // The handler refers to this test's local path, so it must not stay installed after the test.
    TPrintWindow::ShowWindow = nullptr;
    FormulWindowHooks().Print = nullptr;
    FormulWindowHooks().ExportPdf = nullptr;
    // Cleanup comes before the checks on the PDF, so a failing check there still leaves the
    // globals restored. The form goes while prompts and launcher are still installed.
    delete form;
    ReleaseFormORVMain();
    FormulWindowSettings() = saved;
    setUserPrompts(nullptr);
    setShellLauncher(nullptr);

    ASSERT_TRUE(QFileInfo::exists(pdf)) << prompts.texts.join(u'\n').toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Waits for the process to end, so the output read next is complete.
    info.waitForFinished();
    // PIT-37 3 pages and a blank one, PIT/O 2, PIT/D 1.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+7\\n"))));
}

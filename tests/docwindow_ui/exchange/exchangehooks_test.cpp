// The document window's "Kopiuj dane", "Wklej dane", "Do schowka", "Ze
// schowka", "Do Blankietów ORV" and mail commands through its hooks: a
// return's boxes copied in one window and pasted into another, with its
// undo step, the whole set through the clipboard and an exchange file, and
// the set mailed as a data file.
#include "../editingwindow.h"
#include "docwindow/editing/typedvalue.h"
#include "docwindow_ui/exchange/exchangehooks.h"
#include "docwindow_ui/exchange/pastedatadialog.h"
#include "docwindow_ui/exchange/setexchange.h"
#include "docwindow_ui/window/formwindow.h"
#include "docwindow_ui/window/windowhooks.h"
#include "foundation/platform/shellopen.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QListWidget>

#include <algorithm>

using namespace orv;
using namespace orv::test;

namespace {

struct RecordingLauncher : ShellLauncher {
    QStringList arguments;
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList& a) override
    {
        // Keeps the arguments of the latest start only.
        arguments = a;
        return true;
    }
};

struct ExchangeHooks : ::testing::Test {
    QTemporaryDir tmp;
    // Copied when the fixture is constructed, before SetUp changes the global settings, so
    // TearDown can put them back.
    TFormulWindowSettings savedSettings = FormulWindowSettings();
    ScriptedPrompts prompts;
    // A QPointer turns null when its window is destroyed elsewhere, so the deletes in TearDown
    // cannot free a window twice.
    QPointer<TForm_FormWindow> from, to;

    void SetUp() override
    {
        FormulWindowSettings().DefinitionDir = tmp.path();
        FormulWindowSettings().DataFileExt = QStringLiteral(".ZEZNIK2014NG");
        RegisterReturnModules();
        RegisterAnnexModules();
        // Installed before the windows are created, so both windows are built with the hooks in
        // place.
        InstallSetExchangeHooks();
        from = new TForm_FormWindow;
        to = new TForm_FormWindow;
        for (TForm_FormWindow* w : {from.data(), to.data()}) {
            TFrame_FormulWindow& set = w->FormulWindowFrame().Set();
            ASSERT_TRUE(set.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, true));
            set.CalcAll({}, false);
            w->FormulWindowFrame().DocumentsChanged();
            // Empties the undo list after loading, so an undo step found later can only come from
            // what the test did.
            w->FormulWindowFrame().ClearUndo();
            w->resize(1000, 800);
            w->show();
        }
    }
    void TearDown() override
    {
        // The windows go first, while the hooks and settings they were created with still stand.
        delete from.data();
        delete to.data();
        // The runner, the chooser, the hooks and the settings are global; left in place they would
        // reach into the next test.
        SetPasteDialogRunner(nullptr);
        SetExchangeFileChooser(nullptr);
        FormulWindowHooks() = {};
        FormulWindowSettings() = savedSettings;
    }
    TFormulData* doc(TForm_FormWindow* w) const { return w->FormulWindowFrame().Set().Document(0); }
    void run(TForm_FormWindow* w, const char* action)
    {
        QAction* a = w->FormulWindowFrame().Action(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        w->FormulWindowFrame().UpdateMenuStates(); // as opening the menu does
        // A disabled QAction ignores trigger, so without this check a command that never ran would
        // go unnoticed here.
        EXPECT_TRUE(a->isEnabled()) << action;
        a->trigger();
        QApplication::processEvents();
    }
};

TEST_F(ExchangeHooks, CopiedBoxesArePastedIntoTheOtherWindowAsOneUndoStep)
{
    // The surname brings quotation marks and Polish letters through the clipboard text, and 37 is
    // an amount.
    const std::pair<int, const char*> typed[] = {{11, "WÓJCIK \"MŁODSZY\""}, {12, "ŻANETA"}, {37, "52000"}};
    // Typed as a user types them: an amount shows in its box's format.
    for (const auto& [n, v] : typed)
        ASSERT_TRUE(WriteTypedValue(*doc(from)->FieldList.FieldByNumber(n), QString::fromUtf8(v)));
    // Calculated before copying, so the computed boxes are up to date in the copied text.
    from->FormulWindowFrame().Set().CalcAll({}, false);
    ASSERT_EQ(from->FormulWindowFrame().FormulData(), doc(from));
    run(from, "menu_CopyData");
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("[FormulData]")));

    // Stands in for the user: selects all the offered lines and returns true, as OK does.
    SetPasteDialogRunner([](TForm_PasteData& d) {
        d.lb_Text->selectAll();
        return true;
    });
    run(to, "menu_PasteData");
    // Goes through all boxes of the source, so the computed and untouched ones are compared as
    // well as the three typed.
    for (const auto& f : doc(from)->FieldList)
        EXPECT_EQ(doc(to)->FieldList.FieldByLongSymbol(f->LongSymbol())->ValueText(), f->ValueText())
            << f->LongSymbol().toStdString();
    EXPECT_EQ(doc(to)->FieldList.FieldByNumber(11)->ValueText(), QString::fromUtf8("WÓJCIK \"MŁODSZY\""));
    EXPECT_TRUE(to->FormulWindowFrame().UndoList().CanUndo());
    EXPECT_TRUE(to->FormulWindowFrame().UndoList().UndoCaption().contains(QStringLiteral("Wklej dane")))
        << to->FormulWindowFrame().UndoList().UndoCaption().toStdString();
}

TEST_F(ExchangeHooks, WholeSetTravelsThroughTheClipboardAndTheExchangeFile)
{
    doc(from)->FieldList.FieldByNumber(11)->SetValue(QStringLiteral("NOWAK"));
    doc(from)->FieldList.FieldByNumber(37)->SetValue(QStringLiteral("41000"));
    from->FormulWindowFrame().Set().CalcAll({}, false);
    QAction* toClipboard = from->FormulWindowFrame().Action(QStringLiteral("menu_ExportClipboard"));
    ASSERT_NE(toClipboard, nullptr);
    EXPECT_EQ(toClipboard->toolTip(), QStringLiteral("Zapisuje dane w schowku Windows'a"));
    // Searches the whole list of prompts, so it does not matter what else was shown before or
    // after the message.
    const auto asked = [this](const QString& text) {
        return std::any_of(prompts.shown.begin(), prompts.shown.end(),
                           [&](const MessageRequest& r) { return r.text == text; });
    };
    run(from, "menu_ExportClipboard");
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("ZEZNIK2014NG_2_0")));
    EXPECT_TRUE(asked(QStringLiteral("Export do schowka został wykonany!")));

    // Queued ahead of the import, which asks its question while the command runs.
    prompts.answer(id::No); // keep nothing of the window's own set
    run(to, "menu_ImportClipboard");
    ASSERT_NE(doc(to), nullptr);
    EXPECT_EQ(doc(to)->FieldList.FieldByNumber(11)->ValueText(), QStringLiteral("NOWAK"));
    // The plain 41000 comes back in the format of an amount box.
    EXPECT_EQ(doc(to)->FieldList.FieldByNumber(37)->ValueText(), QStringLiteral("41 000,00")) << "loaded and calculated";

    // "Do Blankietów ORV" writes the exchange file the import reads back.
    const QString file = tmp.filePath(QStringLiteral("zestaw.PIT"));
    QStringList titles;
    SetExchangeFileChooser([&](bool save, const QString& title, const QString&) {
        titles << title;
        // Gives a path only when asked to save; a request to open a file would get an empty name.
        // The titles are compared as a whole list, so a second question would fail the test.
        return save ? file : QString();
    });
    run(from, "menu_ExpFormulORV");
    EXPECT_EQ(titles, QStringList{QStringLiteral("Export do blankietów ORV")});
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.startsWith("[Zestawy]")) << text.left(40).toStdString();
    // In the exchange file box 11 is written under the key p11.
    EXPECT_TRUE(text.contains("p11=NOWAK")) << text.toStdString();
    EXPECT_TRUE(asked(QStringLiteral("Eksport do: \"%1\" został wykonany!").arg(file)));
}

TEST_F(ExchangeHooks, MailCommandHandsTheSetToTheMailProgram)
{
    RecordingLauncher launcher;
    // The launcher is a local object, so it is taken out again right after the command, before it
    // goes out of scope.
    setShellLauncher(&launcher);
    run(from, "menu_Sendmail");
    setShellLauncher(nullptr);
    EXPECT_TRUE(launcher.arguments.contains(QStringLiteral("--attach")));
    // Mailing must not tie the set to the file made for the attachment: the set still has no data
    // file name.
    EXPECT_TRUE(from->FormulWindowFrame().Set().DataFileName().isEmpty());
}

} // namespace

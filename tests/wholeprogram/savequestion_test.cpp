// Closing a set asks whether to save it only when the user changed it: a
// set opened from each kind of file and looked through without typing closes
// without the question; one typed value brings it back.
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "formmodel/document/formuldata.h"
#include "foundation/f3i/f3ifile.h"
#include "import/importfixtures.h"
#include "import_ui/dialogs/importdialogs.h"
#include "shell/mainwindow/newset.h"
#include "shell/mainwindow/pitwindowrules.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

// Checks when closing a set brings up the save question. Data files are first produced in several
// ways: typed and saved, imported, or written block by block in an older form. Each is then loaded
// into the main window, put through actions that type nothing, and closed from the menu, where the
// recorded messages show whether the question came. The helpers share that one main window and
// close its set before opening another, so two sets are never worked on side by side.
const QString kSaveQuestion = QStringLiteral("Czy zapisać zmienione dane w formularzach?");

// Types over a box of the current document as a user does and leaves it.
void typeInto(TForm_PITWindow* w, const QString& box, const QString& text)
{
    // Works on the document that is current, so callers switch to the right one first. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    TFormulEditManager* m = FrameOf(w)->FormulEditManager();
    ASSERT_TRUE(m);
    m->EditToField(box, QString());
    ASSERT_TRUE(m->Editor()) << box.toStdString();
    // With the old content selected, the keys replace it instead of adding to it: 41000 typed over
    // 40000 must not become a mix of both.
    m->Editor()->Memo()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    m->StopEdit();
    QApplication::processEvents();
}

QString dataFile(const QString& name) { return QDir::homePath() + QStringLiteral("/Dokumenty/") + name + PITDataFileExt(); }

// One value to type. The document is found by its alias in the set, not its project symbol: the
// annex made from PITO_20 is addressed as PITO_Z1. The text is read as UTF-8, the other two as
// Latin-1.
struct Typed {
    const char* alias;
    const char* box;
    const char* text;
};

// A set made as the wizard makes it, filled by typing and saved by the program.
QString savedSet(const QString& name, TNewSetList list, const TNewSetMode& mode, const std::vector<Typed>& typed)
{
    TForm_PITWindow* w = MainWindow();
    CloseSet(w);
    EXPECT_TRUE(w->OtworzFormularze(list, false, mode, {}));
    for (const Typed& t : typed) {
        TFormulData* doc = w->Frame().DocumentByAlias(QLatin1String(t.alias));
        EXPECT_TRUE(doc) << t.alias;
        // An unknown alias is recorded as a failure and skipped, so the rest of the set is still
        // filled and saved.
        if (!doc)
            continue;
        // typeInto edits the current document, so the one that owns the box is brought up first.
        FrameOf(w)->GoFormulWindow(doc);
        QApplication::processEvents();
        typeInto(w, QLatin1String(t.box), QString::fromUtf8(t.text));
    }
    const QString path = dataFile(name);
    // The path is set before saving, and the same path is returned for open to load later.
    w->Frame().SetDataFileName(path);
    EXPECT_TRUE(w->Save(false));
    CloseSet(w);
    return path;
}

// What a user does with an open set without typing.
struct Action {
    // The key by which a case picks the action, and the label shown in a failure's trace.
    const char* name;
    std::function<void(TForm_PITWindow*)> run;
};

Outcome command(TForm_PITWindow* w, const char* path)
{
    QAction* a = CommandAt(w, QString::fromUtf8(path));
    // A menu path that is not found fails here and gives an empty outcome instead of running a
    // null action.
    EXPECT_TRUE(a) << path;
    return a ? RunCommand(a) : Outcome{};
}

// The command opens that window (answered as a user backs out of it).
void opens(TForm_PITWindow* w, const char* path, const QString& window)
{
    const Outcome o = command(w, path);
    // It is enough that the expected text is part of one of the recorded windows.
    EXPECT_TRUE(o.windows.join(u'\n').contains(window)) << o.Text().toStdString();
}

// Holds the actions in the order they run, whichever order a case names them in. Switches are used
// twice, so each action leaves the view as it found it and does not affect the actions and cases
// after it.
const std::vector<Action>& actions()
{
    static const std::vector<Action> list = {
        {"zoom", [](TForm_PITWindow* w) {
             command(w, "Skala [pasek] › +");
             command(w, "Skala [pasek] › −");
             command(w, "Widok › Dopasuj szerokość");
         }},
        {"pages", [](TForm_PITWindow* w) {
             TFormulWindowFrame* f = FrameOf(w);
             // Events are handled after each step forward, so that every page on the way gets its
             // turn to be shown, not only the last one reached.
             for (int i = 0; i < 8; ++i) {
                 f->NextPage();
                 QApplication::processEvents();
             }
             for (int i = 0; i < 8; ++i)
                 f->PrevPage();
             QApplication::processEvents();
         }},
        {"two columns", [](TForm_PITWindow* w) {
             command(w, "Widok › Dwie kolumny");
             command(w, "Widok › Dwie kolumny");
         }},
        {"every tab", [](TForm_PITWindow* w) {
             // Goes from the last document to the first, so the actions that follow start with
             // document 0 current.
             for (int i = w->Frame().DocumentCount() - 1; i >= 0; --i) {
                 FrameOf(w)->GoFormulWindow(w->Frame().Document(i));
                 QApplication::processEvents();
             }
         }},
        {"print window", [](TForm_PITWindow* w) { opens(w, "Plik › Drukuj", QStringLiteral("Drukowanie, tworzenie PDF")); }},
        {"error panel", [](TForm_PITWindow* w) {
             command(w, "Widok › Informacje w okienku błędów");
             command(w, "Widok › Informacje w okienku błędów");
         }},
        {"all errors", [](TForm_PITWindow* w) {
             command(w, "Formularz › Przeliczaj i wykrywaj wszystkie błędy");
             command(w, "Formularz › Przeliczaj i wykrywaj wszystkie błędy");
         }},
        {"thumbnails", [](TForm_PITWindow* w) {
             command(w, "Przyciski [pasek] › Miniaturki");
             command(w, "Przyciski [pasek] › Miniaturki");
         }},
        {"help", [](TForm_PITWindow* w) { command(w, "Pomoc › O podatkach › Pomoc do otwartego dokumentu"); }},
        {"hidden errors", [](TForm_PITWindow* w) {
             command(w, "Widok › Wyświetlanie błędów ukrytych");
             command(w, "Widok › Wyświetlanie błędów ukrytych");
         }},
        {"box hints", [](TForm_PITWindow* w) {
             command(w, "Widok › Opisy pól");
             command(w, "Widok › Opisy pól");
         }},
        {"tree", [](TForm_PITWindow* w) {
             QTreeWidget* t = FrameOf(w)->FormTree();
             ASSERT_TRUE(t);
             for (QTreeWidgetItemIterator it(t); *it; ++it) {
                 t->setCurrentItem(*it);
                 // Setting the current item from code does not emit itemClicked, so the click is
                 // sent by hand to reach whatever listens for it.
                 emit t->itemClicked(*it, 0);
                 QApplication::processEvents();
             }
         }},
        {"properties", [](TForm_PITWindow* w) { opens(w, "Formularz › Właściwości", QStringLiteral("Właściwości")); }},
        {"send window", [](TForm_PITWindow* w) {
             opens(w, "Plik › Wyślij >> › Zeznania do Urzędu", QStringLiteral("Wysyłanie zeznania do systemu e-Deklaracje"));
         }},
        {"print again", [](TForm_PITWindow* w) {
             opens(w, "Przyciski [pasek] › Drukuj", QStringLiteral("Drukowanie, tworzenie PDF"));
         }},
    };
    return list;
}

// The files of the table, each made once as a user makes it.
struct Files {
    // Paths of the saved files; a case selects one through a pointer to member.
    QString pit37, pit36, pit28, imported, old;
};

QString importedSet()
{
    TForm_PITWindow* w = MainWindow();
    CloseSet(w);
    const QString folder = QDir::homePath() + QStringLiteral("/Zeznik2013");
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString last = folder + QStringLiteral("/nowakowie.ZEZNIK2013NG");
    test::WriteOldDataFile(last, {{"PIT37_19", "", {"1=\"44051401359\"", "6=100", "22=\"NOWAK\"", "23=\"JAN\""}}});
    // Two modal windows are answered in turn: the file chooser is cancelled, then the path is put
    // straight into the import dialog and confirmed. Returning false marks a window as not handled
    // here.
    RunCommand(CommandAt(w, QStringLiteral("Plik › Importuj › Z Zeznik2013")), [&](QWidget* modal) {
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            chooser->reject();
            return true;
        }
        if (auto* dialog = qobject_cast<TForm_Import2013*>(modal)) {
            dialog->e_FileName->setText(last);
            dialog->Confirm();
            return true;
        }
        return false;
    });
    EXPECT_TRUE(w->HasFrame() && w->Frame().DocumentByAlias(QStringLiteral("PIT37_20")));
    const QString path = dataFile(QStringLiteral("imported"));
    // The imported set gets a file of its own, so the test later opens it as a saved set and not
    // as a fresh import.
    w->Frame().SetDataFileName(path);
    EXPECT_TRUE(w->Save(false));
    CloseSet(w);
    return path;
}

// As an older edition wrote a set: blocks stored as they are, amounts as
// typed, the calculated boxes left out (the opening calculates them).
QString oldStyleSet()
{
    const QString path = dataFile(QStringLiteral("old"));
    // Clears a file left by an earlier run, so the set holds only the blocks added below.
    QFile::remove(path);
    TF3IFile f(path, true);
    // Only boxes 6, 11, 12, 37 and 38 are stored. Values that the opening adds to them are the
    // program's own work and must not count as a change by the user.
    f.AddBlock(QStringList{QStringLiteral("[BEGINDATA]"), QStringLiteral("[FileInfo]"), QStringLiteral("UseSymbols=PIT37_20"),
                           QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=PIT37_20"),
                           QStringLiteral("ProjectFileName=PIT37_20.AFDef"), QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"),
                           QStringLiteral("[PARAM]"), QStringLiteral("[FormulData]"), QStringLiteral("6=1"),
                           QStringLiteral("11=NOWAK"), QStringLiteral("12=JAN"), QStringLiteral("37=\"40000,00\""),
                           QStringLiteral("38=\"1335,00\""), QStringLiteral("[ENDDATA]")},
               false, {}, false);
    // Closed before the path is handed out, so the file is complete when it is loaded.
    f.Close();
    return path;
}

const Files& files()
{
    // Built on the first call and kept for the whole run, so either test can come first or run
    // alone. Building uses the main window and closes the set in it, so the first call must come
    // before a test opens its own set.
    static const Files made = [] {
        TNewSetMode joint;
        joint.wspolne = true;
        Files f;
        f.pit37 = savedSet(QStringLiteral("pit37"),
                           {{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr},
                            {QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), {0}, nullptr}},
                           joint,
                           {{"PIT37_20", "11", "NOWAK"}, {"PIT37_20", "12", "JAN"}, {"PIT37_20", "37", "40000"},
                            {"PITO_Z1", "100", "120"}});
        f.pit36 = savedSet(QStringLiteral("pit36"),
                           {{QStringLiteral("PIT36_20"), QStringLiteral("PIT36_20"), {}, nullptr},
                            {QStringLiteral("PITB_Z1"), QStringLiteral("PITB_13"), {0}, nullptr}},
                           TNewSetMode{}, {{"PIT36_20", "11", "NOWAK"}, {"PIT36_20", "50", "1234,5"}, {"PITB_Z1", "11", "300"}});
        f.pit28 = savedSet(QStringLiteral("pit28"), {{QStringLiteral("P28_18"), QStringLiteral("P28_18"), {}, nullptr}},
                           TNewSetMode{}, {{"P28_18", "7", "NOWAK"}, {"P28_18", "8", "JAN"}});
        f.imported = importedSet();
        f.old = oldStyleSet();
        return f;
    }();
    return made;
}

// Opens the file as "Otwórz zapisane zeznanie" does once the file is chosen.
TForm_PITWindow* open(const QString& path)
{
    TForm_PITWindow* w = MainWindow();
    CloseSet(w);
    // Loading runs as a recorded step, so a message that appears while the file opens fails the
    // test instead of passing unseen.
    const Outcome o = RunStep([w, path] { w->LoadFormul(path); });
    EXPECT_TRUE(o.messages.isEmpty()) << o.Text().toStdString();
    EXPECT_GT(w->Frame().DocumentCount(), 0) << path.toStdString();
    return w;
}

// "Zamknij formularze": true when it asked whether to save; the set is
// closed either way.
bool closeAsks(TForm_PITWindow* w)
{
    const Outcome o = RunCommand(CommandAt(w, QStringLiteral("Plik › Zamknij formularze")));
    // Compares whole messages: another message during closing does not count as the save question.
    const bool asked = o.messages.contains(kSaveQuestion);
    CloseSet(w);
    return asked;
}

TEST(SaveQuestion, ASetOpenedAndLookedThroughWithoutTypingClosesWithoutTheQuestion)
{
    // Names of all actions, taken from the table so that a new action joins the full cases by
    // itself.
    QStringList every;
    for (const Action& a : actions())
        every << QString::fromUtf8(a.name);
    struct Case {
        const char* name;
        QString Files::*file;
        QStringList actions;
    };
    // The last case runs no action at all: if it fails too, the opening or closing brings the
    // question, not something done in between.
    const Case cases[] = {
        {"PIT-37 with PIT/O", &Files::pit37, every},
        {"PIT-36 with PIT/B", &Files::pit36, every},
        {"PIT-28", &Files::pit28, every},
        {"made by an import", &Files::imported, {"pages", "every tab", "all errors", "send window"}},
        {"older style", &Files::old, every},
        {"opened and closed", &Files::pit37, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its file afresh, so a change marked in one case cannot carry over to the
        // next.
        TForm_PITWindow* w = open(files().*c.file);
        // Loops over the table and not over the case's own list, which keeps the order fixed; a
        // name takes effect only when it equals an entry's name exactly.
        for (const Action& a : actions())
            if (c.actions.contains(QString::fromUtf8(a.name))) {
                SCOPED_TRACE(a.name);
                a.run(w);
                QApplication::processEvents();
            }
        EXPECT_FALSE(closeAsks(w));
    }
}

TEST(SaveQuestion, ATypedValueIsAskedAboutWhateverTheChecksDidAfterIt)
{
    // in the return, then its checks run from the menu
    TForm_PITWindow* w = open(files().pit37);
    // The saved file holds 40000 in this box, so 41000 is a real change and not the same value
    // typed again.
    typeInto(w, QStringLiteral("37"), QStringLiteral("41000"));
    // Switched on and off again, so the recalculation follows the typing and the setting ends
    // where it began. Neither step may clear the mark of the typed value.
    command(w, "Formularz › Przeliczaj i wykrywaj wszystkie błędy");
    command(w, "Formularz › Przeliczaj i wykrywaj wszystkie błędy");
    EXPECT_TRUE(closeAsks(w));

    // in an annex, then the checks before sending run over the return
    w = open(files().pit37);
    FrameOf(w)->GoFormulWindow(w->Frame().DocumentByAlias(QStringLiteral("PITO_Z1")));
    QApplication::processEvents();
    // The annex was saved with 120 here. The change sits in a different document from the return,
    // so the question must depend on the whole set.
    typeInto(w, QStringLiteral("100"), QStringLiteral("130"));
    command(w, "Plik › Wyślij >> › Zeznania do Urzędu");
    EXPECT_TRUE(closeAsks(w));
}

} // namespace
} // namespace orv::wholeprogram

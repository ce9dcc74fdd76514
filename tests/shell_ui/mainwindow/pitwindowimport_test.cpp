// The previous-year import as the main window runs it from its menu: a
// file that cannot be one is refused with a message while the open set
// stays as typed, and a widow's housing carry-over lands once in the new
// set's PIT/D with no message that says otherwise.
#include "shell_ui/mainwindow/pitwindow.h"
#include "pitwindowfixture.h"

#include "../../import/importfixtures.h"

#include "docwindow/mainformformul.h"
#include "foundation/platform/scriptedprompts.h"
#include "import/previous/previousfolder.h"
#include "import_ui/dialogs/importdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv {
namespace {

using pitwindowtest::box;
using pitwindowtest::shot;

// Plays the import's modal windows as a user does: the file chooser is
// closed and the name typed into the dialog, then "Importuj"; a dialog
// still open after that (the file was refused) is cancelled. Messages go
// to ScriptedPrompts.
class ImportUser {
public:
    explicit ImportUser(QString file) : m_file(std::move(file))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(20);
    }
    bool refusedInDialog = false;
    QString dialogShot;

private:
    void step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!modal && w->isVisible() && (qobject_cast<QFileDialog*>(w) || qobject_cast<TForm_Import2013*>(w)))
                modal = w;
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            chooser->reject(); // the name is typed into the dialog instead
        } else if (auto* dialog = qobject_cast<TForm_Import2013*>(modal)) {
            if (!m_confirmed) {
                m_confirmed = true;
                dialog->e_FileName->setText(m_file);
                if (!dialogShot.isEmpty())
                    shot(dialog, dialogShot.toLatin1().constData());
                dialog->b_Imp->click();
            } else {
                refusedInDialog = true;
                dialog->b_Cancel->click();
            }
        }
    }
    QString m_file;
    QTimer m_timer;
    bool m_confirmed = false;
};

struct Started {
    TForm_MainFormFormul mainForm{&ApliParams()};
    TForm_PITWindow* w = pitwindowtest::startWindow(mainForm);
    ~Started()
    {
        for (TForm_PITWindow* p : PITWindows())
            pitwindowtest::closeUnsaved(p);
        QTest::qWait(10);
        // The import remembered the test's folder for this run.
        RememberPreviousEditionFolder(QString());
    }
};

const QString kNotADataFile = QStringLiteral("nie jest plikiem danych programu Zeznik 2013");

TEST(PITWindowImport, AFileThatCannotBeReadIsRefusedAndTheOpenSetStaysAsTyped)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("list.ZEZNIK2013NG"));
    test::WriteText(text, "to nie jest plik danych\r\n");
    const QString empty = dir.filePath(QStringLiteral("pusty.ZEZNIK2013NG"));
    test::WriteText(empty, QByteArray());
    const QString good = dir.filePath(QStringLiteral("dobry.ZEZNIK2013NG"));
    test::WriteOldDataFile(good, {{"PIT37_19", "", {"6=01", "11=\"KOWALSKI\""}}});
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    const QString cut = dir.filePath(QStringLiteral("uciety.ZEZNIK2013NG"));
    test::WriteText(cut, bytes.left(bytes.size() / 2));
    const QString noForm = dir.filePath(QStringLiteral("bezformularzy.ZEZNIK2013NG"));
    {
        TF3IFile f(noForm, true);
        f.AddBlock(QStringList{QStringLiteral("[FileInfo]"), QStringLiteral("UseSymbols=")}, true, {}, false);
        f.Close();
    }
    const QString huge = dir.filePath(QStringLiteral("ogromny.ZEZNIK2013NG"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        ASSERT_TRUE(f.resize(65LL * 1024 * 1024)); // sparse: no disk is filled
    }
    struct Case {
        QString file;
        const char* why;
    };
    const Case cases[] = {
        {text, ""}, {empty, ""}, {cut, ""},
        {noForm, "nie ma w nim żadnego formularza"}, {huge, "plik jest zbyt duży: 65 MB"},
    };

    Started s;
    ASSERT_NE(s.w, nullptr);
    const qsizetype windows = PITWindows().size();
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
    ASSERT_TRUE(s.w->OtworzFormularze(list, false, TNewSetMode{}, {}));
    box(s.w->Frame(), "PIT37_20", "11")->SetValue(QStringLiteral("NOWAK"));
    for (const Case& c : cases) {
        s.w->Frame().Modified = true;
        ScriptedPrompts prompts;
        prompts.answer(id::No); // keep the typed data unsaved for now
        ImportUser user(c.file);
        s.w->RunImport(0);
        EXPECT_TRUE(user.refusedInDialog) << c.file.toStdString();
        QStringList texts;
        for (const auto& m : prompts.shown)
            texts << m.text;
        ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts[1].contains(kNotADataFile)) << texts[1].toStdString();
        EXPECT_TRUE(texts[1].contains(QString::fromUtf8(c.why))) << texts[1].toStdString();
        EXPECT_EQ(PITWindows().size(), windows);
        ASSERT_EQ(s.w->Frame().DocumentCount(), 1);
        EXPECT_EQ(box(s.w->Frame(), "PIT37_20", "11")->ValueText(), QStringLiteral("NOWAK"));
    }

    // A good file of the same folder still imports, into a window of its own.
    ScriptedPrompts prompts;
    prompts.answer(id::No);
    ImportUser user(good);
    s.w->RunImport(0);
    EXPECT_FALSE(user.refusedInDialog);
    ASSERT_EQ(PITWindows().size(), windows + 1);
    EXPECT_EQ(box(s.w->Frame(), "PIT37_20", "11")->ValueText(), QStringLiteral("NOWAK"));
}

// A 2013 joint return of a widow with carry-over amounts: the import makes
// the 2014 set with its PIT/D and puts the amounts there once; no message
// says they were not carried.
TEST(PITWindowImport, AWidowsCarryOverLandsOnceInTheNewSetsPitD)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wdowa.ZEZNIK2013NG"));
    test::WriteOldDataFile(file, {{"PIT37_19", "",
                                   {"1=\"44051401359\"", "6=0001", "11=\"NOWAK\"", "12=\"ANNA\"", "110=\"1 000,00\"",
                                    "125=\"200,00\""}},
                                  {"PITD_23", "PITD", {"17=\"remont\""}}});
    Started s;
    ASSERT_NE(s.w, nullptr);
    ScriptedPrompts prompts;
    ImportUser user(file);
    user.dialogShot = QStringLiteral("import_previous_year");
    s.w->RunImport(0);
    EXPECT_FALSE(user.refusedInDialog);
    TFrame_FormulWindow& frame = s.w->Frame();
    ASSERT_NE(frame.DocumentByAlias(QStringLiteral("PIT37_20")), nullptr);
    ASSERT_NE(frame.DocumentByAlias(QStringLiteral("PITD")), nullptr);
    EXPECT_EQ(box(frame, "PITD", "19")->AsCurrency(), Currency::fromZl(1000));
    EXPECT_EQ(box(frame, "PITD", "28")->AsCurrency(), Currency::fromZl(200));
    EXPECT_EQ(box(frame, "PIT37_20", "11")->ValueText(), QStringLiteral("NOWAK"));
    for (const auto& m : prompts.shown)
        EXPECT_FALSE(m.text.contains(QStringLiteral("nie zostały przeniesione"))) << m.text.toStdString();
    s.w->resize(1100, 800);
    shot(s.w, "import_widow_set");
}

} // namespace
} // namespace orv

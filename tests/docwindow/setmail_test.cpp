// Sending a set as a data file: what the mail program gets, and the set's
// own file name and modified state after.
#include "settest.h"

#include "docwindow/setmail.h"
#include "foundation/platform/shellopen.h"

#include <QFileInfo>

using namespace orv;
using namespace orv::test;

namespace {

// Stands in for the desktop: starts nothing, keeps the last program and its arguments, and answers
// with works. The call is recorded even when it is told to fail.
struct RecordingLauncher : ShellLauncher {
    bool works = true;
    QString program;
    QStringList arguments;
    bool openUrl(const QUrl&) override { return works; }
    bool startProgram(const QString& p, const QStringList& a) override
    {
        program = p;
        arguments = a;
        return works;
    }
};

struct SetMailTest : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    PromptsGuard prompts;
    RecordingLauncher launcher;
    TFrame_FormulWindow frame;
    TFormulData* pit37 = nullptr;

    void SetUp() override
    {
        setShellLauncher(&launcher);
        pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        ASSERT_NE(pit37, nullptr);
        pit37->GetField_(QStringLiteral("11"), QString())->SetValue(QStringLiteral("NOWAK"));
    }
    // The launcher is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is destroyed.
    void TearDown() override { setShellLauncher(nullptr); }

    QString attached() const
    {
        // The file is the argument right after the switch. A missing switch, or one standing last,
        // gives an empty string, since value() tolerates an index past the end.
        const qsizetype at = launcher.arguments.indexOf(QStringLiteral("--attach"));
        return at < 0 ? QString() : launcher.arguments.value(at + 1);
    }
};

TEST_F(SetMailTest, MailCarriesTheSavedSetAndTheSetKeepsItsOwnFile)
{
    const QString own = tmp.path(QStringLiteral("zeznanie.ZEZNIK2014NG"));
    frame.SetDataFileName(own);
    // Both marks are raised beforehand, so the checks at the end can tell that sending did not
    // clear them as an ordinary save might.
    frame.Modified = true;
    pit37->SetChanged(true);
    int refreshed = 0;
    ASSERT_TRUE(MailSetWithDataFile(frame, [&] { ++refreshed; }));

    EXPECT_EQ(launcher.program, QStringLiteral("xdg-email"));
    EXPECT_EQ(launcher.arguments.mid(0, 3),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Formularz(e)")}));
    EXPECT_TRUE(launcher.arguments.value(4).startsWith(
        QStringLiteral("To jest list zawierający plik z danymi formularza, który może być otwarty przy pomocy "
                       "programu \"")));
    EXPECT_EQ(QFileInfo(attached()).fileName(), QStringLiteral("zeznanie.ZEZNIK2014NG"));

    // The attachment opens as the set.
    TFrame_FormulWindow opened;
    // A fresh frame reads the attachment after the call has returned. The file must still exist
    // then, because a mail program opens it only after being started.
    ASSERT_TRUE(opened.LoadData(attached(), false, nullptr, true, false, false, false));
    ASSERT_EQ(opened.DocumentCount(), 1);
    EXPECT_EQ(opened.Document(0)->GetField_(QStringLiteral("11"), QString())->ValueText(), QStringLiteral("NOWAK"));

    EXPECT_EQ(frame.DataFileName(), own);
    EXPECT_FALSE(QFileInfo::exists(own)) << "the set's own file is not written by sending";
    EXPECT_TRUE(frame.Modified);
    EXPECT_TRUE(pit37->Changed());
    EXPECT_TRUE(frame.FormulData1().GetClipboard(QStringLiteral("dowysylki")).toString().isEmpty());
    EXPECT_EQ(refreshed, 1);
}

TEST_F(SetMailTest, FailedMailIsToldAndTheSetIsAsBefore)
{
    // The launcher now reports failure, so the call must answer false and tell the user, yet leave
    // the empty file name and the modified mark alone.
    launcher.works = false;
    frame.Modified = true;
    EXPECT_FALSE(MailSetWithDataFile(frame));
    ASSERT_FALSE(prompts.prompts.texts.isEmpty());
    EXPECT_EQ(prompts.prompts.texts.back(), QStringLiteral("Nie można uruchomić programu pocztowego (xdg-email)."));
    EXPECT_TRUE(frame.DataFileName().isEmpty());
    EXPECT_TRUE(frame.Modified);
}

TEST_F(SetMailTest, AttachmentNameByWhatTheSetHas)
{
    const QString caption = frame.MakeFileName();
    ASSERT_FALSE(caption.isEmpty());
    // The cases run in order of precedence: the set's own file name, then the default name, then
    // the caption. Folders are dropped and the extension becomes that of data files, so "/dane/z
    // linii.txt" gives "z linii.ZEZNIK2014NG".
    const struct {
        QString dataFile, defaultName;
        QString expected;
    } cases[] = {
        {QStringLiteral("/dane/2014/kowalski.ZEZNIK2014NG"), QStringLiteral("inny.txt"),
         QStringLiteral("kowalski.ZEZNIK2014NG")},
        {QString(), QStringLiteral("/dane/z linii.txt"), QStringLiteral("z linii.ZEZNIK2014NG")},
        {QString(), QString(), ReplaceInvalidFileNameChars(caption, u'_') + QStringLiteral(".ZEZNIK2014NG")},
    };
    for (const auto& c : cases) {
        // Both names are set in every round, also to empty, so nothing from the previous case
        // carries over. The settings are global; the guard of the fixture restores them.
        frame.SetDataFileName(c.dataFile);
        FormulWindowSettings().DefaultDataFileName = c.defaultName;
        EXPECT_EQ(MailAttachmentName(frame), c.expected) << c.dataFile.toStdString();
    }
    // With no document there is no caption to fall back on either, which leaves the fixed name.
    TFrame_FormulWindow empty;
    FormulWindowSettings().DefaultDataFileName.clear();
    EXPECT_EQ(MailAttachmentName(empty), QStringLiteral("Formularz.ZEZNIK2014NG"));
}

} // namespace

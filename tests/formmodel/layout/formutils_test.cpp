// Names, folders, pictures, notices and the small routines of the form
// utilities.
#include "formmodel/layout/formutils.h"
#include "formmodel/layout/notificationman.h"
#include "formmodel/layout/picturemanager.h"
#include "formmodel/layout/selectlist.h"
#include "foundation/containers/memoryfiles.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/platform/scriptedprompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orv;

TEST(FormUtils, SmallRoutines) {
    EXPECT_EQ(ReplaceAll(QStringLiteral("a;b;;c"), QStringLiteral(";"), QStringLiteral(",")), QStringLiteral("a,b,,c"));
    // Inserted text is not searched again; otherwise replacing "a" by "aa" would never end.
    EXPECT_EQ(ReplaceAll(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("Aa"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("Ax"));
    // An empty search text leaves the input as it is.
    EXPECT_EQ(ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(LeftPadZeros(QStringLiteral("7"), 3), QStringLiteral("007"));
    EXPECT_EQ(LeftPadZeros(QStringLiteral("123"), 3), QStringLiteral("123"));
    // Padding only lengthens: a text longer than the width is returned whole.
    EXPECT_EQ(LeftPadZeros(QStringLiteral("1234"), 3), QStringLiteral("1234"));
    // The upper half of -1 comes back as the unsigned 65535, without the sign.
    EXPECT_EQ(HiWordOf(-1), 65535);
    EXPECT_EQ(LoWordOf(0x12345678), 0x5678);
    EXPECT_EQ(HiWordOf(0x12345678), 0x1234);
    EXPECT_EQ(ClampInt(-5, 0, 10), 0);
    EXPECT_EQ(ClampInt(15, 0, 10), 10);
    EXPECT_EQ(ClampInt(5, 0, 10), 5);
    // Shift, Ctrl and the three buttons have one bit each, together 31. Alt has none, so it adds
    // nothing here and gives 0 alone.
    EXPECT_EQ(ShiftStateToMouseKeys(ssShift | ssCtrl | ssAlt | ssLeft | ssRight | ssMiddle), 31u);
    EXPECT_EQ(ShiftStateToMouseKeys(ssAlt), 0u);
    EXPECT_EQ(ShiftStateToMouseKeys(ssRight), 2u);
    EXPECT_EQ(DocScaleParamKey(QStringLiteral("PIT37_20")), QStringLiteral("LDS_PIT37_20"));
    EXPECT_TRUE(TextNotAvailableText().startsWith(QStringLiteral("W tej wersji programu tekst jest jeszcze niedostępny. \n")));
}

TEST(FormUtils, ApplicationNames) {
    // The base name loses its folder and its extension. An empty display name falls back to the
    // base name.
    InitApplicationNames(QStringLiteral("/opt/orv/zeznik2014.bin"), QString());
    EXPECT_EQ(ApplicationBaseName(), QStringLiteral("zeznik2014"));
    EXPECT_EQ(ApplicationDisplayName(), QStringLiteral("zeznik2014"));
    InitApplicationNames(QStringLiteral("/opt/orv/zeznik2014"), QStringLiteral("Zeznik 2014"));
    EXPECT_EQ(ApplicationDisplayName(), QStringLiteral("Zeznik 2014"));
    // The suffix takes the place of the extension and is not added behind ".exe".
    EXPECT_EQ(PortalEditionFile(QStringLiteral("/opt/orv/zeznik.exe"), QStringLiteral("_portal.f3i")),
              QStringLiteral("/opt/orv/zeznik_portal.f3i"));
}

TEST(FormUtils, TextNotAvailableIsAnInformationBox) {
    // The scripted prompts must exist before the call, since they take the place of the real
    // message box and record what would have been shown.
    ScriptedPrompts prompts;
    ShowTextNotAvailable();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("UWAGA !"));
    EXPECT_EQ(prompts.shown[0].text, TextNotAvailableText());
    // Only the icon bits are compared, so the choice of buttons is left open.
    EXPECT_EQ(prompts.shown[0].flags & mb::IconMask, mb::IconInformation);
}

TEST(FormUtils, PortalEditionFilesBesideTheProgram) {
    QTemporaryDir dir;
    // The program file itself is never created; only its path is used to form the names of the
    // files beside it.
    const QString exe = dir.filePath(QStringLiteral("zeznik2014"));
    // Memory files are shared by the whole program, so one left by an earlier test is removed
    // before its absence is checked.
    DeleteMemFile(QStringLiteral("portal.hta"));
    EXPECT_TRUE(LoadPortalEdition(exe).isEmpty());
    EXPECT_EQ(GetMemFile(QStringLiteral("portal.hta")), nullptr);

    {
        // The container lives in a block of its own so that it is closed and gone before
        // LoadPortalEdition opens the same file.
        TF3IFile container(dir.filePath(QStringLiteral("zeznik2014_portal.f3i")), true);
        container.AddBlock(QByteArrayView("pomoc portalu"), true, QByteArray(), true);
        container.Close();
    }
    // The icon file stays empty: its presence is enough for its path to be returned.
    QFile icon(dir.filePath(QStringLiteral("zeznik2014_portal.ico")));
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.close();
    EXPECT_EQ(LoadPortalEdition(exe), icon.fileName());
    auto help = GetMemFile(QStringLiteral("portal.hta"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->readAll(), QByteArray("pomoc portalu"));
    // Removed again so that the last check shows what the damaged container leads to, and not the
    // help loaded a moment ago.
    DeleteMemFile(QStringLiteral("portal.hta"));

    // A damaged container is passed over.
    QFile bad(dir.filePath(QStringLiteral("zeznik2014_portal.f3i")));
    // Opening for writing only empties the container before the unreadable text goes in. The icon
    // must still be found, as it does not depend on the container.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("nie kontener");
    bad.close();
    EXPECT_EQ(LoadPortalEdition(exe), icon.fileName());
    EXPECT_EQ(GetMemFile(QStringLiteral("portal.hta")), nullptr);
}

TEST(FormUtils, FirstExistingFile) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString file = tmp.filePath(QStringLiteral("b.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The second candidate exists but is a folder, so it is passed over like the missing first
    // one.
    EXPECT_EQ(FirstExistingFile({tmp.filePath(QStringLiteral("a.txt")), tmp.path(), file}), file);
    EXPECT_TRUE(FirstExistingFile({tmp.filePath(QStringLiteral("a.txt"))}).isEmpty());
}

TEST(FormUtils, DocumentsFolderFallsBackToTheMachineValue) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString user = tmp.filePath(QStringLiteral("user"));
    const QString machine = tmp.filePath(QStringLiteral("machine/docs"));
    QString stored = user;
    // The four functions are, in order, the definitions folder, the user's documents folder, the
    // registered default and the machine-wide value. They read the test's variables by reference,
    // so assigning to "stored" changes what the next read sees.
    SetFolderSettings({nullptr, [&] { return stored; }, [] { return QStringLiteral("/default/"); },
                       [&] { return machine; }});
    // The result ends with a slash even if the stored value does not. With false the path is only
    // reported; with true the folder is also made.
    EXPECT_EQ(ReadDocumentsDir(false), user + '/');
    EXPECT_FALSE(QDir(user).exists());
    EXPECT_EQ(ReadDocumentsDir(true), user + '/');
    EXPECT_TRUE(QDir(user).exists());
    stored = QStringLiteral("/default/"); // the registered default is not a choice of the user
    EXPECT_EQ(ReadDocumentsDir(false), machine + '/');
    // An empty value falls back to the machine folder just as the default does. Its missing parent
    // folder is made as well.
    stored.clear();
    EXPECT_EQ(ReadDocumentsDir(true), machine + '/');
    EXPECT_TRUE(QDir(machine).exists());
    // cached from the first call
    EXPECT_EQ(GetDocumentsDir(false), machine + '/');
    // ReadDocumentsDir asks the settings at each call, whereas GetDocumentsDir keeps its first
    // answer, so this change does not reach it.
    stored = user;
    EXPECT_EQ(GetDocumentsDir(false), machine + '/');
    // New settings drop the cached folder, and without functions the result is empty. The call
    // also lets go of the functions above, which refer to variables that end with this test.
    SetFolderSettings({});
    EXPECT_TRUE(GetDocumentsDir(true).isEmpty());
}

TEST(FormUtils, DefinitionsFolderIsCachedAndEmptyWhenItCannotBeMade) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString defs = tmp.filePath(QStringLiteral("Wzory/"));
    // Counts the reads of the setting. The second call uses the cached path and still makes the
    // folder, so making it does not depend on a fresh read.
    int reads = 0;
    SetFolderSettings({[&] { ++reads; return defs; }, nullptr, nullptr, nullptr});
    EXPECT_EQ(GetDefinitionsDir(false), defs);
    EXPECT_EQ(GetDefinitionsDir(true), defs);
    EXPECT_TRUE(QDir(defs).exists());
    EXPECT_EQ(reads, 1);

    // A plain file stands where a folder would be needed, so "/sub" under it can't be made and the
    // result is empty instead of a path that can't be used.
    const QString blocker = tmp.filePath(QStringLiteral("plik"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SetFolderSettings({[&] { return blocker + QStringLiteral("/sub"); }, nullptr, nullptr, nullptr});
    EXPECT_TRUE(GetDefinitionsDir(true).isEmpty());
    // An exception from the settings does not reach the caller; it ends as an empty path.
    SetFolderSettings({[]() -> QString { throw std::runtime_error("store"); }, nullptr, nullptr, nullptr});
    EXPECT_TRUE(GetDefinitionsDir(false).isEmpty());
    SetFolderSettings({});
}

TEST(PictureManager, UsesAreCountedPerNameWithoutRegardToCase) {
    TPictureManager m;
    EXPECT_EQ(m.Add(QByteArray("\x01\x02", 2), pt_Metafile, QStringLiteral("Logo")), -1);
    // The name differs only in case, so the bytes of this second call are dropped and the first
    // picture stays.
    m.Add(QByteArray("\x09", 1), pt_Metafile, QStringLiteral("LOGO")); // only a use more
    EXPECT_EQ(m.Count(), 1);
    EXPECT_EQ(m.RecByName(QStringLiteral("logo")).UserCount, 2);
    EXPECT_EQ(m.PictureByName(QStringLiteral("logo"))->Data, QByteArray("\x01\x02", 2));
    m.Remove(QStringLiteral("logo"));
    // After one removal a use is left and the picture is still found. The next removal drops the
    // record, but this shared pointer keeps the data alive.
    const auto kept = m.PictureByName(QStringLiteral("Logo"));
    ASSERT_TRUE(kept);
    m.Remove(QStringLiteral("logo"));
    EXPECT_FALSE(m.PictureByName(QStringLiteral("Logo")));
    EXPECT_EQ(kept->Data.size(), 2); // a picture in use by a reader stays valid
    // Removing a name that is no longer there is allowed and changes nothing.
    m.Remove(QStringLiteral("logo"));
    EXPECT_EQ(m.Count(), 0);

    // A null picture and an empty name are both ignored. An unknown kind, in contrast, is
    // registered under its name with empty data.
    m.Add(nullptr, QStringLiteral("x"));
    m.Add(QByteArray("\x01", 1), pt_Metafile, QString());
    EXPECT_EQ(m.Count(), 0);
    m.Add(QByteArray("\x01", 1), pt_Unknown, QStringLiteral("u"));
    EXPECT_TRUE(m.PictureByName(QStringLiteral("u"))->Data.isEmpty());
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
}

TEST(PictureManager, HexTextStopsAtTheFirstBadPair) {
    // The expected bytes need an explicit length, since the first one is zero and would end a
    // plain C string.
    EXPECT_EQ(HexToBytes(QStringLiteral("00ff7F")), QByteArray("\x00\xff\x7f", 3));
    // A digit without a partner is dropped. In the next text the bad pair "g1" ends the reading,
    // so the good "ff" behind it is not reached.
    EXPECT_EQ(HexToBytes(QStringLiteral("0a1")), QByteArray("\x0a", 1));
    EXPECT_EQ(HexToBytes(QStringLiteral("0ag1ff")), QByteArray("\x0a", 1));
    EXPECT_TRUE(HexToBytes(QStringLiteral("Ż0")).isEmpty());
}

TEST(NotificationMan, ReportsChildrenOfItsOwnerAndItsOwnRemoval) {
    // child events travel only while an application object exists
    int argc = 1;
    // Qt keeps referring to argc and argv, so they are variables declared before the application
    // object and outlive it.
    char name[] = "formmodel_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QObject owner;
    std::vector<std::pair<QObject*, TOperation>> seen;
    auto* man = new TNotificationMan(&owner);
    // The callback is set after the constructor has run, so the manager's own insertion into its
    // owner is not recorded.
    man->OnNotification = [&](QObject* c, TOperation op) { seen.emplace_back(c, op); };
    auto* child = new QObject(&owner);
    delete child;
    ASSERT_EQ(seen.size(), 2u);
    // The child is already deleted; only its address is compared.
    EXPECT_EQ(seen[0], std::make_pair(child, opInsert));
    EXPECT_EQ(seen[1], std::make_pair(child, opRemove));
    seen.clear();
    // Deleting the manager here reports its own removal while "seen" still exists. Left to its
    // owner, it would go after "seen", which is destroyed first, and the callback would write into
    // a dead vector.
    delete man;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, static_cast<QObject*>(man));
    EXPECT_EQ(seen[0].second, opRemove);
}

TEST(SelectList, ClearAndCopies) {
    TSelectList s;
    s.SetCaption(QStringLiteral("Urzędy"));
    s.SetDefaultIndex(3);
    const QStringList lines{QStringLiteral("Pierwszy=1"), QStringLiteral("Drugi=2")};
    s.SetList(&lines);
    EXPECT_EQ(s.List(), lines);
    // A null list empties the entries instead of being ignored.
    s.SetList(nullptr);
    EXPECT_TRUE(s.List().isEmpty());
    s.Clear();
    EXPECT_TRUE(s.Caption().isEmpty());
    EXPECT_EQ(s.DefaultIndex(), 0);
}

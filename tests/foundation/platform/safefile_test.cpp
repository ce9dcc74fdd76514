// Whole-or-nothing writes: on a disk without room every writer of the
// foundation fails, says so, and leaves the earlier file byte for byte.
#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/platform/safefile.h"
#include "foundation/platform/scriptedprompts.h"
#include "foundation/settings/inifile.h"
#include "foundation/settings/iniio.h"
#include "foundation/settings/secretstore.h"

#include "support/fulldisk.h"
#include "testfiles.h"
#include "xdgsandbox.h"

#include <QDir>

#include <functional>
#include <sys/stat.h>

using namespace orv;
using orv::testsupport::FullDisk;

namespace {

QString qpath(const FullDisk& disk, const char* name)
{
    return QString::fromStdString(disk.path(name));
}

// Everything in the folder but the filler: a failed write leaves nothing beside.
QStringList filesIn(const FullDisk& disk)
{
    // Hidden entries are asked for so that a leftover with a dot name is noticed too; this also
    // brings in the filler, which is then taken out.
    QStringList names = QDir(QString::fromStdString(disk.dir())).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

// One way of writing a file, reduced to a single call so that one test body can run them all.
// Failure comes back as false, whether the writer itself returns a result or throws.
struct Writer {
    const char* name;
    // Writes a new version of the file of that name; false when it failed.
    std::function<bool(const QString&)> write;
};

// 204800 bytes, shared by the writers below, which read it only when they are called.
const QByteArray kNew(200 * 1024, 'n');

const Writer kWriters[] = {
    {"whole_bytes", [](const QString& p) { return SafeWriteFile(p, kNew); }},
    {"streamed",
     [](const QString& p) {
         TSafeFile f(p);
         if (!f.open())
             return false;
         // A streaming writer that does not look at its writes' results.
         for (int i = 0; i < 200; ++i)
             f.write(kNew.constData(), 1024);
         // Nothing above looked at the writes, so an earlier failed one has to surface here. The
         // 200 pieces of 1024 bytes add up to the size of kNew.
         return f.commit();
     }},
    {"data_container",
     [](const QString& p) {
         try {
             TF3IFile f(p, true);
             f.Clear();
             f.AddBlock(QByteArrayView(kNew), false, {}, true);
             // Closed inside the try, so that an Exception thrown while finishing the file also
             // becomes false.
             f.Close();
             return true;
         } catch (const Exception&) {
             return false;
         }
     }},
    {"secret_store",
     [](const QString& p) { return TFileSecretStore(p).Store(QStringLiteral("haslo"), QString::fromLatin1(kNew)); }},
    {"ini_file",
     [](const QString& p) {
         ScriptedPrompts prompts;
         // The timing is a global setting. Both ways out below put the default back, so that the
         // zeros do not reach later tests.
         setIniTiming({0, 0});
         try {
             TIniFile ini(p, iniflag::NoAutoWrite);
             ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QString::fromLatin1(kNew));
             const bool ok = ini.Flush();
             setIniTiming({});
             return ok;
         } catch (const Exception&) {
             setIniTiming({});
             return false;
         }
     }},
};

class FullDiskWriter : public ::testing::TestWithParam<Writer> {
protected:
    // Built anew for each test and kept until its body ends, so no writer sees what another left
    // in the sandbox.
    XdgSandbox sandbox;
};

} // namespace

TEST_P(FullDiskWriter, FailsAndKeepsTheEarlierFileWhole)
{
    FullDisk disk;
    const QString file = qpath(disk, "plik.dat");
    // Shaped as an ini file with the same section and key that the ini_file writer sets.
    const QByteArray before = "[S]\r\nk=stara wersja\r\n";
    writeAll(file, before);
    disk.fill();
    EXPECT_FALSE(GetParam().write(file));
    disk.release();
    EXPECT_EQ(readAll(file), before);
    // A temporary file left behind would show up as a second name.
    EXPECT_EQ(filesIn(disk), QStringList{QStringLiteral("plik.dat")});
    // With room again the same writer succeeds.
    EXPECT_TRUE(GetParam().write(file));
    // Only a difference is asked for, because the writers store kNew in formats of their own. This
    // second run also shows that the earlier failure came from the lack of room and not from the
    // path or the writer.
    EXPECT_NE(readAll(file), before);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Writers, FullDiskWriter, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeFile, SaysWhyInPolishAndNamesNoHalfFile)
{
    FullDisk disk;
    disk.fill();
    QString why;
    EXPECT_FALSE(SafeWriteFile(qpath(disk, "nowy.dat"), kNew, &why));
    // Either text will do: no room on the disk, or a file that would exceed the permitted size.
    // Which one comes depends on how the write was refused.
    EXPECT_TRUE(why == QStringLiteral("brak miejsca na dysku")
                || why == QStringLiteral("plik przekroczyłby dopuszczalny rozmiar"))
        << why.toStdString();
    disk.release();
    // There was no earlier file, so neither a target nor a temporary may remain.
    EXPECT_TRUE(filesIn(disk).isEmpty());
}

TEST(SafeFile, KeepsTheRightsOfTheFileItReplacesAndFollowsALink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.dat"));
    const QString link = dir.filePath(QStringLiteral("link.dat"));
    writeAll(real, "old");
    // With the common umask of 022 a new file would get 0644, so finding 0640 at the end shows
    // that the mode was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(SafeWriteFile(link, "new"));
    // Putting the new file in place of the link itself would turn it into a plain file and leave
    // real.dat with the old bytes.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(SafeFile, CancelledOrUncommittedWriteLeavesTheTargetAndNothingBeside)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.dat"));
    writeAll(file, "old");
    {
        TSafeFile f(file);
        ASSERT_TRUE(f.open());
        f.write("new");
        f.cancel();
        // A cancel is final: a commit after it reports failure and does not touch the target.
        EXPECT_FALSE(f.commit());
    }
    {
        // Here neither commit nor cancel is called, so the destructor has to discard the write.
        // The inner block makes it run before the folder is checked.
        TSafeFile f(file);
        ASSERT_TRUE(f.open());
        f.write("new");
    }
    EXPECT_EQ(readAll(file), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.dat")});
}

TEST(SafeFile, CopyReplacesAnOlderCopyOnlyWhenTheNewOneIsWhole)
{
    FullDisk disk;
    const QString file = qpath(disk, "zestaw.dat");
    const QString backup = qpath(disk, "zestaw.bak");
    writeAll(file, "wersja 2");
    writeAll(backup, "wersja 1");
    disk.fill();
    // A full disk still takes a link: it needs no room.
    QString why;
    EXPECT_TRUE(SafeCopyFile(file, backup, &why)) << why.toStdString();
    EXPECT_EQ(readAll(backup), QByteArray("wersja 2"));
    disk.release();
    // Replacing the file afterwards leaves the copy as it was.
    ASSERT_TRUE(SafeWriteFile(file, "wersja 3"));
    // The link shares its data with the file, so this holds only because SafeWriteFile puts a new
    // file under the name. Writing in place would change both.
    EXPECT_EQ(readAll(backup), QByteArray("wersja 2"));
}

// A backup's link whose folder the next save syncs: the copy is there at
// once, and the save after it replaces the file (or, failing on a full
// disk, leaves it) with the backup as it was.
TEST(SafeFile, LinkedCopyLeftForTheNextSaveToSyncStaysWholeWhetherTheSaveGoesThroughOrNot)
{
    FullDisk disk;
    const QString file = qpath(disk, "zestaw.dat");
    const QString backup = qpath(disk, "zestaw.bak");
    writeAll(file, "wersja 2");
    writeAll(backup, "wersja 1");
    QString why, folder;
    // The fourth argument receives the folder that still has to be synced; it is handed to
    // syncFolderFirst() below, before open().
    ASSERT_TRUE(SafeCopyFile(file, backup, &why, &folder)) << why.toStdString();
    EXPECT_EQ(QDir(folder).absolutePath(), QDir(QString::fromStdString(disk.dir())).absolutePath());
    EXPECT_EQ(readAll(backup), QByteArray("wersja 2"));

    disk.fill();
    {
        TSafeFile out(file);
        out.syncFolderFirst(folder);
        // The lack of room may show in open(), in a short write or only in commit(). Any of these
        // will do, as long as failure() then has a text.
        const bool written = out.open() && out.write(kNew) == kNew.size();
        EXPECT_FALSE(written && out.commit());
        EXPECT_FALSE(out.failure().isEmpty());
    }
    EXPECT_EQ(readAll(file), QByteArray("wersja 2"));
    EXPECT_EQ(readAll(backup), QByteArray("wersja 2"));
    // QDir sorts by name by default, so the .bak file comes before the .dat file.
    EXPECT_EQ(filesIn(disk), (QStringList{QStringLiteral("zestaw.bak"), QStringLiteral("zestaw.dat")}));
    disk.release();

    // The retry uses a fresh object and names the folder again, as the first save did not go
    // through.
    TSafeFile out(file);
    out.syncFolderFirst(folder);
    ASSERT_TRUE(out.open());
    ASSERT_EQ(out.write("wersja 3", 8), 8);
    EXPECT_TRUE(out.commit()) << out.failure().toStdString();
    EXPECT_EQ(readAll(file), QByteArray("wersja 3"));
    EXPECT_EQ(readAll(backup), QByteArray("wersja 2"));
}

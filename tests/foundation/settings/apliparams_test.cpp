/*
 * Tests the settings store, which keeps parameters, named sections and a history list in a key
 * store file and, when ToIniFile is set, in a user ini file as well. A typical case loads a store,
 * changes it, saves, and then loads a second store to see what really reached the disk. Names have
 * to be set before Load, because the key paths and file names are built from them. The fixture's
 * sandbox supplies the folders, so file contents can be compared byte for byte. Failure cases
 * check that a store which could not be read is never written back.
 */
#include "foundation/settings/apliparams.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/freelist.h"
#include "foundation/settings/iniio.h"
#include "foundation/platform/scriptedprompts.h"

#include "testfiles.h"
#include "xdgsandbox.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// An oversized file is refused by the reader without being read.
void makeOversized(const QString& path, const QByteArray& start)
{
    // The start is written first because growing the file keeps it, so a test can later check that
    // these bytes are still there.
    writeAll(path, start);
    QFile f(path);
    ASSERT_TRUE(f.resize(kMaxIniFileSize + 1));
}

// Tests make their stores as locals in the test body, so these are gone before the sandbox is.
class ApliParamsTest : public ::testing::Test {
protected:
    // Gives a store with its names set but nothing read yet, for tests that do not need a load.
    std::unique_ptr<TApliParams> makeStore()
    {
        auto p = std::make_unique<TApliParams>();
        p->SetKeyName(QStringLiteral("Software\\ORVPI"));
        p->SetProductName(QStringLiteral("ZEZNIK2014NG"));
        return p;
    }
    std::unique_ptr<TApliParams> loadedStore()
    {
        auto p = makeStore();
        p->Load();
        return p;
    }
    // The key store file holds full key paths as section names, unlike the user ini file, whose
    // section names start below the product.
    QString registryFile() const { return sandbox.sub(QStringLiteral("config/ORVPI/registry.ini")); }
    QString userIniFile() const { return sandbox.sub(QStringLiteral("data/ORVPI/ZEZNIK2014NG.user.ini")); }
    // Lines the store itself adds at the end of the Params section, after the parameters set by
    // the test. LastPath depends on where the test program lies, so the text is built at run time.
    QByteArray ownEntries(const char* toIniFile) const
    {
        return "LastPath=" + QFile::encodeName(ProgramFilePath()) + "\r\nAppName=\r\nToIniFile=" + toIniFile
               // A load leaves UserIniFileDir as stored: empty here.
               + "\r\nDefUserIniFile=1\r\nUserIniFileDir=\r\nDefLocalIniFile=1\r\nLocalIniFileDir=\r\n";
    }

    XdgSandbox sandbox;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(ApliParamsTest, SaveWritesTheKeyStoreUnderTheRegistryKeyPaths)
{
    auto p = loadedStore();
    ASSERT_TRUE(p->IsLoaded());
    EXPECT_EQ(p->RootName(), QStringLiteral("Software\\ORVPI\\ZEZNIK2014NG"));
    // Zoom is set before FontName, yet the expected text has FontName first: the parameters are
    // written sorted by name, not in the order they were set.
    p->SetParam(QStringLiteral("Zoom"), 150);
    p->SetParam(QStringLiteral("FontName"), QStringLiteral("Arial"));
    p->SetValues(QStringLiteral("Dict"), QStringLiteral("słowo"), QStringLiteral("tak"));
    p->AddHistory(QStringLiteral("/home/a.dat"));
    p->AddHistory(QStringLiteral("/home/b.dat"));
    p->Save();

    // The key store is UTF-8 with a byte order mark. Its sections are sorted, history entry 1 is
    // the newest, and the Sections part lists the named sections with their type, here Dict=0.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "[Software\\ORVPI\\ZEZNIK2014NG\\Dict]\r\ns\xC5\x82owo=tak\r\n\r\n"
                                "[Software\\ORVPI\\ZEZNIK2014NG\\History]\r\n1=/home/b.dat\r\n2=/home/a.dat\r\n\r\n"
                                "[Software\\ORVPI\\ZEZNIK2014NG\\Params]\r\nFontName=Arial\r\nZoom=150\r\n"
                                + ownEntries("0")
                                + "\r\n[Software\\ORVPI\\ZEZNIK2014NG\\Sections]\r\nDict=0\r\n\r\n";
    EXPECT_EQ(readAll(registryFile()).toStdString(), expected.toStdString());

    // The next run finds it all again; values come back as text.
    auto next = loadedStore();
    // Stored as Zoom and asked for as zoom: names are compared without regard to case, which the
    // next line checks for the Polish letter Ł too.
    EXPECT_EQ(next->GetParam(QStringLiteral("zoom")), QVariant(QStringLiteral("150")));
    EXPECT_EQ(next->GetValues(QStringLiteral("DICT"), QStringLiteral("SŁOWO")).toString(), QStringLiteral("tak"));
    EXPECT_EQ(next->HistoryList(), QStringList({"/home/b.dat", "/home/a.dat"}));
    EXPECT_EQ(next->SectionNames(), QStringList({"Dict"}));
}

TEST_F(ApliParamsTest, ToIniFileWritesEverythingToTheUserIniFileInCodePage1250)
{
    auto p = loadedStore();
    p->ToIniFile = true;
    p->SetParam(QStringLiteral("Miasto"), QStringLiteral("Łódź"));
    p->SetValues(QStringLiteral("Folders"), QStringLiteral("Last"), QStringLiteral("/x"));
    p->AddHistory(QStringLiteral("/h.dat"));
    p->Save();

    // In code page 1250 the bytes A3, F3 and 9F are Ł, ó and ź. The literal is cut before the d
    // because a hexadecimal escape takes in all the hexadecimal digits that follow, so F3 and d
    // would otherwise be read as one number. Unlike the key store, this file has no byte order
    // mark, and its named section ends in a backslash.
    const QByteArray ini = "[Folders\\]\r\nLast=/x\r\n\r\n[History]\r\n1=/h.dat\r\n\r\n"
                           "[Params]\r\nMiasto=\xA3\xF3" "d\x9F\r\n"
                           + ownEntries("1") + "\r\n[Sections]\r\nFolders=0\r\n\r\n";
    EXPECT_EQ(readAll(userIniFile()).toStdString(), ini.toStdString());
    // The key store gets parameters and history, not the sections.
    const QByteArray reg = readAll(registryFile());
    // The same city name in UTF-8, the encoding of the key store.
    EXPECT_TRUE(reg.contains("Miasto=\xC5\x81\xC3\xB3" "d\xC5\xBA"));
    EXPECT_FALSE(reg.contains("Folders"));

    // The new store learns from the key store that ToIniFile is set, and so goes on to read the
    // sections from the user ini file.
    auto next = loadedStore();
    EXPECT_TRUE(next->ToIniFile);
    EXPECT_EQ(next->GetValues(QStringLiteral("Folders"), QStringLiteral("Last")).toString(), QStringLiteral("/x"));
}

TEST_F(ApliParamsTest, ValuesOnlyInTheIniFileWinOverTheKeyStore)
{
    // X stands in both files and the ini value must win, while Y stands here alone and must
    // survive. The history is not merged: the ini list replaces this one, so /reg.dat is gone.
    writeAll(registryFile(), "[Software\\ORVPI\\ZEZNIK2014NG\\Params]\nToIniFile=1\nX=reg\nY=reg\n"
                             "[Software\\ORVPI\\ZEZNIK2014NG\\History]\n1=/reg.dat\n");
    writeAll(userIniFile(), "[Params]\nX=ini\n[History]\n1=/ini.dat\n");
    auto p = loadedStore();
    ASSERT_TRUE(p->IsLoaded());
    EXPECT_EQ(p->GetParam(QStringLiteral("X")).toString(), QStringLiteral("ini"));
    EXPECT_EQ(p->GetParam(QStringLiteral("Y")).toString(), QStringLiteral("reg"));
    EXPECT_EQ(p->HistoryList(), QStringList({"/ini.dat"}));
}

TEST_F(ApliParamsTest, DefaultsOfParametersAndOfSectionKeys)
{
    auto p = loadedStore();
    p->SetDefault(QStringLiteral("ScaleStep"), 15);
    EXPECT_EQ(p->GetParam(QStringLiteral("ScaleStep")).toInt(), 15);
    EXPECT_FALSE(p->GetParam(QStringLiteral("Unknown")).isValid());

    // This default goes by key name alone and answers for a section that lacks the key. It does
    // not count as a stored value, so IsValue stays false for Width.
    p->SetVDefault(QStringLiteral("Width"), 80);
    p->SetValues(QStringLiteral("Grid"), QStringLiteral("Height"), 20);
    EXPECT_EQ(p->GetValues(QStringLiteral("Grid"), QStringLiteral("Width")).toInt(), 80);
    EXPECT_FALSE(p->IsValue(QStringLiteral("Grid"), QStringLiteral("Width")));

    // A value without a key name is dropped, and it must not leave an empty section behind either.
    p->SetValues(QStringLiteral("Empty"), QString(), 1);
    EXPECT_TRUE(p->SectionNames() == QStringList({"Grid"}));

    // Asking for the machine type has no effect: the section stays with the current user and is
    // later listed as Folders=0, even though it holds no values.
    p->SetSectionType(QStringLiteral("Folders"), st_LocalMachine);
    EXPECT_EQ(p->GetSectionType(QStringLiteral("Folders")), st_CurrentUser);

    p->SetParam(QStringLiteral("Count"), 7);
    p->Save();
    auto next = loadedStore();
    // The int 7 is stored as text, so after a load its type is a string and callers have to
    // convert it.
    EXPECT_EQ(next->GetParam(QStringLiteral("Count")).typeId(), QMetaType::QString);
    EXPECT_EQ(next->GetParam(QStringLiteral("Count")).toInt(), 7);
    EXPECT_TRUE(readAll(registryFile()).contains("[Software\\ORVPI\\ZEZNIK2014NG\\Sections]\r\nFolders=0\r\nGrid=0\r\n"));
}

TEST_F(ApliParamsTest, HistoryKeepsTheNewestFirstAndWritesAtMost101)
{
    auto p = loadedStore();
    for (int i = 1; i <= 102; ++i)
        p->AddHistory(QStringLiteral("/f%1.dat").arg(i));
    p->AddHistory(QStringLiteral("/f50.dat"));  // moves to the top, no duplicate
    EXPECT_EQ(p->HistoryCount(), 102);
    EXPECT_EQ(p->GetHistoryItem(0), QStringLiteral("/f50.dat"));
    EXPECT_EQ(p->GetHistoryItem(1), QStringLiteral("/f102.dat"));

    // No Save is called before this load, so the history must have been written by AddHistory
    // itself.
    auto next = loadedStore();
    EXPECT_EQ(next->HistoryCount(), 101);
    // The order is f50, f102 down to f51, then f49 down to f1. That puts f2 at index 100 and f1 at
    // index 101, so f1 is the one entry left out when 101 are written.
    EXPECT_EQ(next->GetHistoryItem(100), QStringLiteral("/f2.dat"));
}

TEST_F(ApliParamsTest, DeleteSectionTakesSubsectionsButNotSectionsSharingTheStartOfTheName)
{
    auto p = loadedStore();
    // PrintProfiles has two subsections, separated by a backslash, while PrintProfilesOld merely
    // begins with the same letters. A delete that compared only the start of the name would take
    // it too.
    p->SetValues(QStringLiteral("PrintProfiles"), QStringLiteral("Active"), 1);
    p->SetValues(QStringLiteral("PrintProfiles\\List"), QStringLiteral("1"), QStringLiteral("A4"));
    p->SetValues(QStringLiteral("PrintProfiles\\7"), QStringLiteral("Scale"), 100);
    p->SetValues(QStringLiteral("PrintProfilesOld"), QStringLiteral("Keep"), 1);
    p->Save();

    p->DeleteSection(QStringLiteral("PrintProfiles"));
    EXPECT_EQ(p->SectionNames(), QStringList({"PrintProfilesOld"}));
    // Read without a Save in between: DeleteSection changes the file at once.
    const QByteArray reg = readAll(registryFile());
    EXPECT_FALSE(reg.contains("[Software\\ORVPI\\ZEZNIK2014NG\\PrintProfiles]"));
    EXPECT_FALSE(reg.contains("[Software\\ORVPI\\ZEZNIK2014NG\\PrintProfiles\\List]"));
    EXPECT_FALSE(reg.contains("[Software\\ORVPI\\ZEZNIK2014NG\\PrintProfiles\\7]"));
    EXPECT_TRUE(reg.contains("[Software\\ORVPI\\ZEZNIK2014NG\\PrintProfilesOld]"));
    // A later save must not bring the deleted sections back from memory.
    p->Save();
    auto next = loadedStore();
    EXPECT_EQ(next->SectionNames(), QStringList({"PrintProfilesOld"}));

    p->DeleteKey(QStringLiteral("PrintProfilesOld"), QStringLiteral("Keep"));
    EXPECT_FALSE(p->IsValue(QStringLiteral("PrintProfilesOld"), QStringLiteral("Keep")));
    EXPECT_FALSE(readAll(registryFile()).contains("Keep=1"));
}

TEST_F(ApliParamsTest, DeletingASectionWithoutANameLeavesTheRestOfTheStore)
{
    auto p = loadedStore();
    p->SetParam(QStringLiteral("AspectRatio"), 120);
    p->AddHistory(QStringLiteral("/a.dat"));
    p->SetValues(QStringLiteral("Dict"), QStringLiteral("k"), QStringLiteral("v"));
    // Under an empty name the section's key path would be the root itself, and the parameters, the
    // history and the named sections all lie below that.
    p->SetValues(QString(), QStringLiteral("x"), 1);
    p->Save();
    // An empty name must not reach the key store as its root key.
    p->DeleteSection(QString());
    auto next = loadedStore();
    EXPECT_EQ(next->GetParam(QStringLiteral("AspectRatio")).toInt(), 120);
    EXPECT_EQ(next->HistoryList(), QStringList({"/a.dat"}));
    EXPECT_EQ(next->GetValues(QStringLiteral("Dict"), QStringLiteral("k")).toString(), QStringLiteral("v"));
}

TEST_F(ApliParamsTest, NamesAndValuesThatAnIniLineCannotCarryRoundTrip)
{
    auto p = loadedStore();
    // Taken literally, the key a=b would be split at its equals sign, the key [x] would look like
    // a section header, and the line break would cut the value in two. Writing has to encode all
    // three, and loading has to undo it.
    p->SetValues(QStringLiteral("Dict"), QStringLiteral("a=b"), QStringLiteral("line 1\r\nline 2"));
    p->SetValues(QStringLiteral("Dict"), QStringLiteral("[x]"), QStringLiteral("v"));
    p->Save();
    auto next = loadedStore();
    EXPECT_EQ(next->GetValues(QStringLiteral("Dict"), QStringLiteral("a=b")).toString(), QStringLiteral("line 1\r\nline 2"));
    EXPECT_EQ(next->GetValues(QStringLiteral("Dict"), QStringLiteral("[x]")).toString(), QStringLiteral("v"));
}

TEST_F(ApliParamsTest, AFailedLoadIsNotFollowedByASaveThatWouldEraseTheStore)
{
    const QByteArray stored = "[Software\\ORVPI\\ZEZNIK2014NG\\History]\r\n1=/keep.dat\r\n";
    makeOversized(registryFile(), stored);
    // The size is noted before the load, so that a rewrite or a cut of the file shows up below.
    const qint64 size = QFileInfo(registryFile()).size();

    auto p = loadedStore();
    EXPECT_FALSE(p->IsLoaded());
    EXPECT_TRUE(p->LoadFailed());
    // History still works in memory after a failed load. AddHistory normally writes at once, so
    // this call also checks that it leaves the file alone here.
    p->AddHistory(QStringLiteral("/new.dat"));
    EXPECT_EQ(p->HistoryList(), QStringList({"/new.dat"}));
    EXPECT_THROW(p->Save(), Exception);
    EXPECT_EQ(QFileInfo(registryFile()).size(), size);
    EXPECT_TRUE(readAll(registryFile()).startsWith(stored));
}

TEST_F(ApliParamsTest, AnUnreadableIniFileFailsTheWholeLoad)
{
    // The key store can be read and points to the ini file, so the load fails only at its second
    // step. It must still count as failed as a whole, or a save would replace the ini history with
    // an empty one.
    writeAll(registryFile(), "[Software\\ORVPI\\ZEZNIK2014NG\\Params]\nToIniFile=1\n");
    const QByteArray stored = "[History]\r\n1=/ini-only.dat\r\n";
    makeOversized(userIniFile(), stored);

    auto p = loadedStore();
    EXPECT_FALSE(p->IsLoaded());
    EXPECT_THROW(p->Save(), Exception);
    EXPECT_TRUE(readAll(userIniFile()).startsWith(stored));
    EXPECT_EQ(QFileInfo(userIniFile()).size(), kMaxIniFileSize + 1);
}

TEST_F(ApliParamsTest, SaveReportsAStoreThatCannotBeWritten)
{
    // A file where the store's folder should be.
    writeAll(sandbox.sub(QStringLiteral("config/ORVPI")), "not a folder");
    auto p = loadedStore();
    // A store that has no file yet loads as an empty one. The trouble shows only when something
    // has to be written.
    EXPECT_TRUE(p->IsLoaded());
    p->SetParam(QStringLiteral("A"), 1);
    EXPECT_THROW(p->Save(), Exception);
}

TEST_F(ApliParamsTest, ProgramWideStoreKeepsItsFilesInsideTheXdgFolders)
{
    TApliParams& params = ApliParams();
    EXPECT_EQ(params.RootName(), QStringLiteral("Software\\ORVPI\\ZEZNIK2014NG"));
    EXPECT_TRUE(params.IsLoaded());
    EXPECT_TRUE(params.AutoSave);
    params.SetParam(QStringLiteral("AspectRatio"), 100);
    params.AddHistory(QStringLiteral("/a.dat"));
    EXPECT_TRUE(SaveApliParamsAtExit());
    // Without this release before the second ApliParams call, the values checked below could come
    // from memory and would prove nothing about the file.
    ReleaseFreeList();

    // Collects the paths relative to the sandbox, hidden files included. The exact match shows
    // that no temporary or lock file is left and that no user ini file appears while ToIniFile is
    // off.
    QSet<QString> files;
    QDirIterator it(sandbox.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next().mid(sandbox.path().size() + 1));
    EXPECT_EQ(files, QSet<QString>({QStringLiteral("config/ORVPI/registry.ini")}));

    TApliParams& again = ApliParams();
    EXPECT_EQ(again.GetParam(QStringLiteral("AspectRatio")).toInt(), 100);
    EXPECT_EQ(again.HistoryList(), QStringList({"/a.dat"}));
    // Keeps the program-wide store from carrying this test's values into another test of the same
    // process.
    ReleaseFreeList();
}

TEST_F(ApliParamsTest, DeleteKeyWithToIniFileRemovesTheKeyFromBothStores)
{
    auto p = loadedStore();
    p->ToIniFile = true;
    p->SetValues(QStringLiteral("Dict"), QStringLiteral("a"), 1);
    p->SetValues(QStringLiteral("Dict"), QStringLiteral("b"), 2);
    p->Save();
    ASSERT_TRUE(readAll(userIniFile()).contains("[Dict\\]\r\na=1\r\nb=2\r\n"));
    p->DeleteKey(QStringLiteral("Dict"), QStringLiteral("a"));
    // The deleted line is left as an empty one in the ini text, so b keeps its place.
    EXPECT_TRUE(readAll(userIniFile()).contains("[Dict\\]\r\n\r\nb=2\r\n"));
    auto next = loadedStore();
    EXPECT_FALSE(next->IsValue(QStringLiteral("Dict"), QStringLiteral("a")));
    EXPECT_EQ(next->GetValues(QStringLiteral("Dict"), QStringLiteral("b")).toInt(), 2);
}

TEST_F(ApliParamsTest, MachineStoreIsReadFromTheSystemConfigFolders)
{
    writeAll(sandbox.sub(QStringLiteral("etc-xdg/ORVPI/registry.ini")),
             "[Software\\ORVPI\\ZEZNIK2014NG\\DocParams]\nA=1\n");
    auto p = makeStore();
    // Needs the names from makeStore but no Load. The section is then read with a trailing
    // backslash, though the file's header has none.
    auto machine = p->CreateReg(false, QStringLiteral("DocParams"), st_LocalMachine, true);
    EXPECT_EQ(machine->ReadString(QStringLiteral("DocParams\\"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    // The name alone has no folder, while the path below places it in the shared data folder of
    // the machine.
    EXPECT_EQ(p->GetLocalIniFileName(), QStringLiteral("ZEZNIK2014NG.local.ini"));
    EXPECT_EQ(p->LocalIniFilePath(), sandbox.sub(QStringLiteral("usr-share/ORVPI/ZEZNIK2014NG.local.ini")));
}

/*
 * Exercises three platform services: the deferred-free list, the nested wait cursor and the folder
 * lookups. The first two keep state behind free functions, so their tests bring it back to rest:
 * the list is released, the cursor depths return to 0 and the host is detached. The folder test
 * builds its expected paths from an XdgSandbox, which has to exist before the first lookup.
 */
#include "foundation/platform/folders.h"
#include "foundation/platform/freelist.h"
#include "foundation/platform/waitcursor.h"

#include "xdgsandbox.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Writes its id to the log when destroyed, so the log shows both when and in which order objects
// died. The log is held by reference and must outlive the instances.
struct Recorded {
    Recorded(std::vector<int>& log, int id) : log(log), id(id) {}
    ~Recorded() { log.push_back(id); }
    std::vector<int>& log;
    int id;
};

struct CountingHost : WaitCursorHost {
    void showWaitCursor() override { ++shows; }
    void restoreCursor() override { ++restores; }
    int shows = 0;
    int restores = 0;
};

} // namespace

TEST(FreeList, FreesInTheOrderObjectsWereAdded)
{
    std::vector<int> log;
    AddToFreeList(std::make_unique<Recorded>(log, 1));
    AddToFreeList(std::make_unique<Recorded>(log, 2));
    // An empty pointer is accepted and leaves no gap: the ids still come out as 1, 2, 3.
    AddToFreeList(std::unique_ptr<Recorded>());
    AddToFreeList(std::make_unique<Recorded>(log, 3));
    EXPECT_TRUE(log.empty());
    ReleaseFreeList();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(WaitCursor, NestedStepsShowTheHourglassOnceAndRestoreAtTheOutermostEnd)
{
    CountingHost host;
    setWaitCursorHost(&host);
    EndWaitCursor();  // at depth 0: nothing
    BeginWaitCursor();
    {
        // The guard raises the depth from 1 to 2 and lowers it at the closing brace, without a
        // restore reaching the host.
        WaitCursor inner;
        EXPECT_EQ(WaitCursorDepth(), 2);
    }
    EXPECT_EQ(host.restores, 0);
    EndWaitCursor();
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.restores, 1);

    // The second pair counts on its own.
    BeginWaitCursorLib();
    EXPECT_EQ(WaitCursorDepth(), 0);
    EXPECT_EQ(WaitCursorLibDepth(), 1);
    EndWaitCursorLib();
    EXPECT_EQ(host.shows, 2);
    // The host lives on this test's stack, so it is detached before it goes out of scope.
    setWaitCursorHost(nullptr);

    try {
        // Unwinding has to run the guard's destructor; otherwise the depth would stay at 1.
        WaitCursor guard;
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(WaitCursorDepth(), 0);
}

TEST(Folders, XdgFoldersStandInForTheShellFolders)
{
    XdgSandbox sandbox;
    EXPECT_EQ(GetAppDataFolder(), sandbox.sub(QStringLiteral("data/")));
    EXPECT_EQ(GetCommonAppDataFolder(), sandbox.sub(QStringLiteral("usr-share/")));
    EXPECT_EQ(GetTempDirectory(), sandbox.sub(QStringLiteral("tmp/")));
    EXPECT_EQ(GetUserKeyStoreFile(), sandbox.sub(QStringLiteral("config/ORVPI/registry.ini")));
    EXPECT_EQ(GetMachineKeyStoreFile(), sandbox.sub(QStringLiteral("etc-xdg/ORVPI/registry.ini")));
    EXPECT_TRUE(GetPersonalFolder().startsWith(sandbox.sub(QStringLiteral("home"))));
    EXPECT_TRUE(GetPersonalFolder().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(GetAppDir().endsWith(QStringLiteral("/")));
    EXPECT_TRUE(QFileInfo(GetAppDir() + QFileInfo(ProgramFilePath()).fileName()).isFile());
    // An empty path stays empty, since a slash added to it would name the root folder.
    EXPECT_EQ(DirWithBackslash(QString()), QString());
    EXPECT_EQ(DirWithBackslash(QStringLiteral("/a/")), QStringLiteral("/a/"));

    const QString priv = CreatePrivateTempFolder(QStringLiteral("test-"));
    ASSERT_FALSE(priv.isEmpty());
    EXPECT_TRUE(priv.startsWith(sandbox.sub(QStringLiteral("tmp/test-"))));
    EXPECT_EQ(QFileInfo(priv).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther), 0);
}

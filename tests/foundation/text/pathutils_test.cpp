/*
 * Tests path helpers that add a trailing separator and search folders by mask, and command line
 * helpers that look up switches and their values. The search tests share a fixture that builds a
 * small tree with hidden entries, mixed-case names and a link loop. The switch lookups mostly run
 * on lists given in the test.
 */
#include "foundation/text/cmdline.h"
#include "foundation/text/pathutils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;

namespace {

TEST(DirWithBackslash, AddsSeparatorOnce)
{
    // An empty path stays empty, because a lone separator would mean the root folder.
    EXPECT_EQ(DirWithBackslash(""), "");
    EXPECT_EQ(DirWithBackslash("/tmp"), "/tmp/");
    EXPECT_EQ(DirWithBackslash("/tmp/"), "/tmp/");
    EXPECT_EQ(PathWithBackslash("dane"), "dane/");
}

class FindFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name : {"a.f3i", "B.F3I", "c.txt", "README", ".ukryty.f3i", "sub/d.f3i", "sub/deeper/f.f3i",
                                 ".git/e.f3i"})
            touch(name);
        // A link back to the top must not send the search round in circles.
        ASSERT_TRUE(QFile::link(m_dir.path(), m_dir.filePath("sub/petla")));
    }
    void touch(const QString& name)
    {
        // Opening a file for writing does not create its parent folders, so they are made first.
        QDir(m_dir.path()).mkpath(QFileInfo(m_dir.filePath(name)).path());
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }

    QTemporaryDir m_dir;
};

TEST_F(FindFiles, FindsMatchesInFolderThenSubfolders)
{
    QStringList found;
    FindFilesRecursive("*.f3i", m_dir.path(), found);
    // Six of the created names end in f3i, whatever the case; the two left out are the dot file
    // and the one inside .git.
    ASSERT_EQ(found.size(), 4);
    // The folder's own files come before those of its subfolders.
    EXPECT_EQ(QSet<QString>(found.begin(), found.begin() + 2), QSet<QString>({path("a.f3i"), path("B.F3I")}));
    EXPECT_EQ(found[2], path("sub/d.f3i"));
    EXPECT_EQ(found[3], path("sub/deeper/f.f3i"));
}

TEST_F(FindFiles, StarDotStarMatchesNamesWithoutDot)
{
    QStringList found;
    FindFilesRecursive("*.*", m_dir.path() + u'/', found);
    EXPECT_TRUE(found.contains(path("README")));
    EXPECT_TRUE(found.contains(path("c.txt")));
    EXPECT_FALSE(found.contains(path(".ukryty.f3i")));
    // The four f3i files from the test above plus README and c.txt.
    EXPECT_EQ(found.size(), 6);
}

TEST_F(FindFiles, CallbackStopsWholeSearch)
{
    QStringList found;
    QStringList seen;
    // Returning true ends the search, with the current path already in the list: a.f3i, B.F3I and
    // sub/d.f3i make three, and sub/deeper is not reached.
    FindFilesRecursive("*.f3i", m_dir.path(), found, [&](const QString& p) {
        seen.append(p);
        return p.endsWith(QLatin1String("d.f3i"));
    });
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(found.size(), 3);
}

TEST_F(FindFiles, EmptyMaskFindsNothing)
{
    QStringList found;
    FindFilesRecursive("", m_dir.path(), found);
    EXPECT_TRUE(found.isEmpty());
}

// A switch may start with /, - or nothing, but its whole name has to match: CAL does not find
// CALC.
TEST(CmdLine, FindsSwitchInAnyFormWithoutCase)
{
    const QStringList params{"plik.ZEZNIK2014NG", "/dtx=C:\\a.txt", "-CALC", "HIDE"};
    EXPECT_TRUE(HasCmdLineParam(params, "DTX"));
    EXPECT_EQ(GetCmdLineParamValue(params, "DTX"), "C:\\a.txt");
    EXPECT_TRUE(HasCmdLineParam(params, "calc"));
    EXPECT_EQ(GetCmdLineParamValue(params, "calc"), "");
    EXPECT_TRUE(HasCmdLineParam(params, "hide"));
    EXPECT_FALSE(HasCmdLineParam(params, "CAL"));
    EXPECT_FALSE(HasCmdLineParam(params, "DTXOUT"));
}

TEST(CmdLine, BareSwitchHasNoValue)
{
    EXPECT_TRUE(HasCmdLineParam({"/dtx"}, "DTX"));
    EXPECT_EQ(GetCmdLineParamValue({"/dtx"}, "DTX"), "");
}

TEST(CmdLine, EntriesWithValueAreFoundFirst)
{
    EXPECT_EQ(GetCmdLineParamValue({"-D", "/d=x.dat"}, "D"), "x.dat");
    // The first = after the name splits the entry, so the value keeps its own.
    EXPECT_EQ(GetCmdLineParamValue({"-F=a=b"}, "F"), "a=b");
}

TEST(CmdLine, NoApplicationObjectMeansNoParameters)
{
    EXPECT_TRUE(CmdLineParams().isEmpty());
    EXPECT_FALSE(HasCmdLineParam("CALC"));
}

} // namespace

/*
 * Checks a named in-memory file store, first through separate TMemFileBuffer objects and then
 * through the program-wide functions that add, get and delete a stream. Entries are sorted by name
 * without regard to case, and each carries a use count: adding a name again raises the count, and
 * deletes lower it until the entry goes. Bytes enter through a QBuffer, whose current position
 * decides where copying begins.
 */
#include "foundation/errors/listerror.h"
#include "foundation/containers/memoryfiles.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// QBuffer works on an array it does not own, so the bytes come by value and live as long as the
// stream reading them. The result is the index given by Add, or -1 when the name is refused.
int addBytes(TMemFileBuffer& files, const QString& name, QByteArray bytes, qint64 position = 0)
{
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    source.seek(position);
    return files.Add(name, source);
}

} // namespace

TEST(MemFileBuffer, SecondAddKeepsFirstStreamAndNeedsTwoDeletes)
{
    TMemFileBuffer files;
    EXPECT_EQ(addBytes(files, QStringLiteral("portal.hta"), "first"), 0);
    // The name differs only in case, so it meets the entry at index 0: the count becomes 2 and the
    // new bytes are dropped.
    EXPECT_EQ(addBytes(files, QStringLiteral("PORTAL.HTA"), "second"), 0);
    ASSERT_NE(files.FileByName(QStringLiteral("portal.hta")), nullptr);
    EXPECT_EQ(*files.FileByName(QStringLiteral("portal.hta")), QByteArray("first"));
    EXPECT_EQ(files.GetRec(0).use, 2);

    files.DeleteFile(QStringLiteral("portal.hta"));
    EXPECT_NE(files.FileByName(QStringLiteral("portal.hta")), nullptr);
    files.DeleteFile(QStringLiteral("portal.hta"));
    EXPECT_EQ(files.FileByName(QStringLiteral("portal.hta")), nullptr);
    EXPECT_EQ(files.Count(), 0);
}

TEST(MemFileBuffer, CopiesFromTheCurrentPositionToTheEnd)
{
    TMemFileBuffer files;
    // Starting at position 2 of "abcdef" leaves "cdef" to copy.
    addBytes(files, QStringLiteral("a.htm"), "abcdef", 2);
    EXPECT_EQ(*files.FileByName(QStringLiteral("a.htm")), QByteArray("cdef"));
}

TEST(MemFileBuffer, StreamLeftAtItsEndIsCopiedWhole)
{
    TMemFileBuffer files;
    QByteArray bytes;
    QBuffer written(&bytes);
    written.open(QIODevice::ReadWrite);
    written.write("<html/>");
    // Writing left the position at 7, the end. Copying from there would store nothing, so a stream
    // at its end is taken from the start.
    files.Add(QStringLiteral("portal.hta"), written);
    EXPECT_EQ(*files.FileByName(QStringLiteral("portal.hta")), QByteArray("<html/>"));
}

TEST(MemFileBuffer, EmptyNameAndUnknownNames)
{
    TMemFileBuffer files;
    EXPECT_EQ(addBytes(files, QString(), "x"), -1);
    EXPECT_EQ(files.Count(), 0);
    files.DeleteFile(QStringLiteral("none"));
    EXPECT_EQ(files.FileByName(QStringLiteral("none")), nullptr);
    EXPECT_THROW(files.GetRec(0), EListError);
}

TEST(MemFileBuffer, NamesAreKeptInOrder)
{
    TMemFileBuffer files;
    addBytes(files, QStringLiteral("c"), "3");
    addBytes(files, QStringLiteral("a"), "1");
    // A case-sensitive order would put "B" before "a" and return 0.
    EXPECT_EQ(addBytes(files, QStringLiteral("B"), "2"), 1);
    EXPECT_EQ(files.GetRec(2).FileName, QStringLiteral("c"));
}

TEST(MemFileBuffer, UseCountAtZeroFreesOnNextDelete)
{
    TMemFileBuffer files;
    addBytes(files, QStringLiteral("f"), "x");
    TRMemFileBuffer rec = files.GetRec(0);
    rec.use = 0;
    // With the count forced to 0, one delete must still remove the entry instead of taking the
    // count below zero.
    files.SetRec(0, rec);
    files.DeleteFile(QStringLiteral("f"));
    EXPECT_EQ(files.Count(), 0);
}

TEST(MemFiles, ProgramWideBufferGivesStreamsAtPositionZero)
{
    // The store is shared by the whole process, so the name is one no other test is likely to use.
    const QString name = QStringLiteral("memfiles-test-help.hta");
    QByteArray bytes("<html>pomoc</html>");
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    source.seek(6);
    AddMemFile(name, source);

    auto first = GetMemFile(name);
    ASSERT_TRUE(first);
    // Moving the first stream must not move the second: every call hands out a stream with its own
    // position.
    first->seek(3);
    auto second = GetMemFile(name);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pos(), 0);
    EXPECT_EQ(second->readAll(), QByteArray("pomoc</html>"));

    DeleteMemFile(name);
    EXPECT_EQ(GetMemFile(name), nullptr);
    // A stream handed out earlier stays readable.
    EXPECT_EQ(first->readAll(), QByteArray("oc</html>"));
}

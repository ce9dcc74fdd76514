/*
 * Builds small HTA archives in memory and checks how tHTAFile loads them and finds entries by link
 * name. makeArchive writes the signature, contents, directory and trailer; a test damages or wraps
 * those bytes where it needs to, passes them to LoadFromBytes and reads entries back through
 * CopyToStream or Entry. Damage and missing entries are recognised by the exact text of the thrown
 * Exception, so rewording a message breaks these tests just as a change of format does.
 */
#include "shell/html/htafile.h"

#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/textcodec.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orv {
namespace {

// An archive as the program's tools write it: entries, CR LF, directory,
// six-digit directory length.
QByteArray makeArchive(const std::vector<std::pair<QByteArray, QByteArray>>& entries,
                       const QByteArray& extraDirLines = {})
{
    QByteArray data = "HTA01";
    QByteArray dir;
    for (const auto& [name, content] : entries) {
        // The offset is taken before the content is appended, so it counts from the start of the
        // file, signature included. The first entry therefore starts at 5: {"A.HTM", "a"} gives
        // the line A.HTM=5,1.
        dir += name + '=' + QByteArray::number(data.size()) + ',' + QByteArray::number(content.size()) + "\r\n";
        data += content;
    }
    // Extra lines go in as they stand, which lets a test list an entry that has no content behind
    // it.
    dir += extraDirLines;
    data += "\r\n";
    data += dir;
    // The length counts the directory only, not the CR LF before it. The 11 bytes of
    // "A.HTM=5,1\r\n" give the trailer 000011.
    data += QByteArray::number(dir.size()).rightJustified(6, '0');
    return data;
}

QString readError()
{
    return QString::fromUtf8("Wystapił błąd odczytu tekstu pomocy.");
}

TEST(HTAFile, FindsEntriesByNormalisedLinkNames)
{
    tHTAFile hta;
    hta.LoadFromBytes(makeArchive({{"DOCS\\PAGE ONE.HTM", "one"}, {"A_.B.HTM", "underscored"},
                                   {toCp1250(QString::fromUtf8("żółw.htm")), "turtle"}}));
    struct Case {
        const char* request;
        const char* expected;
    };
    // Slashes become backslashes, %20 becomes a space and case is ignored. The second request has
    // no underscore, yet it must reach the entry stored as A_.B.HTM.
    const Case cases[] = {
        {"docs/Page%20One.htm", "one"},
        {"a.b.htm", "underscored"},
    };
    for (const Case& c : cases) {
        QByteArray out;
        hta.CopyToStream(out, QString::fromUtf8(c.request));
        EXPECT_EQ(out, QByteArray(c.expected)) << c.request;
    }
    // A link whose UTF-8 bytes arrived as single characters of the code page.
    QByteArray out;
    // The two UTF-8 bytes of "ż", C5 BC, arrive here as the two characters "ĹĽ", and the lookup
    // has to turn them back before it can match the code page 1250 name.
    hta.CopyToStream(out, fromCp1250(QString::fromUtf8("żółw.htm").toUtf8()));
    EXPECT_EQ(out, QByteArray("turtle"));
}

TEST(HTAFile, DeliversUtf8EntriesInCodePage1250AndOthersByteForByte)
{
    const QByteArray utf8 = "\xEF\xBB\xBF" + QString::fromUtf8("Zażółć").toUtf8();
    const QByteArray raw = "\xEF\xBB\x00raw";
    tHTAFile hta;
    hta.LoadFromBytes(makeArchive({{"U.HTM", utf8}, {"R.BIN", raw}}));
    QByteArray out;
    hta.CopyToStream(out, QStringLiteral("u.htm"));
    // The three mark bytes are dropped and the 10 bytes of UTF-8 text shrink to 6, one for each
    // letter.
    EXPECT_EQ(out, toCp1250(QString::fromUtf8("Zażółć")));
    out.clear();
    hta.CopyToStream(out, QStringLiteral("r.bin"));
    EXPECT_EQ(out, raw);
}

// Names that differ only in case count as the same name, and the earlier directory line is the one
// that answers.
TEST(HTAFile, FirstOfTwoEntriesOfOneNameWins)
{
    tHTAFile hta;
    hta.LoadFromBytes(makeArchive({{"X.HTM", "first"}, {"x.htm", "second"}}));
    EXPECT_EQ(hta.Entry(QStringLiteral("X.htm")), QByteArray("first"));
}

TEST(HTAFile, MissingEntryNamesTheNormalisedName)
{
    tHTAFile hta;
    hta.LoadFromBytes(makeArchive({{"A.HTM", "a"}}));
    QByteArray out;
    try {
        hta.CopyToStream(out, QStringLiteral("dir/no%20such.htm"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nie odnaleziono danych DIR\\NO SUCH.HTM."));
    }
}

TEST(HTAFile, DamagedArchivesAreRefusedAndLeaveNothing)
{
    // Each damaged copy changes one thing in this archive, so a refusal can be traced to that
    // part: the first signature byte, the last trailer digit, or a directory length larger than
    // the whole file.
    const QByteArray good = makeArchive({{"A.HTM", "a"}});
    QByteArray badSignature = good;
    badSignature[0] = 'X';
    QByteArray badTrailer = good;
    badTrailer[badTrailer.size() - 1] = 'x';
    QByteArray tooLong = good;
    tooLong.replace(tooLong.size() - 6, 6, "999999");
    const QByteArray shortFile = "HTA0";
    // The whole archive is 29 bytes long, while its directory promises 100000 bytes from offset 5.
    // The format itself is intact, so loading succeeds and the error comes only when the entry is
    // read.
    const QByteArray outOfRange = makeArchive({}, "B.HTM=5,100000\r\n");
    for (const QByteArray& bytes : {badSignature, badTrailer, tooLong, shortFile}) {
        tHTAFile hta;
        try {
            hta.LoadFromBytes(bytes);
            // ADD_FAILURE does not leave the function, so the remaining damaged copies are still
            // tried.
            ADD_FAILURE() << bytes.toHex().toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), readError());
        }
        EXPECT_FALSE(hta.IsLoaded());
        EXPECT_TRUE(hta.HTAList().isEmpty());
    }
    // A directory entry that points past the archive is not read.
    tHTAFile hta;
    hta.LoadFromBytes(outOfRange);
    QByteArray out;
    try {
        hta.CopyToStream(out, QStringLiteral("b.htm"));
        ADD_FAILURE() << "read past the end";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), readError());
    }
}

TEST(HTAFile, ReadsAnArchiveInsideAnF3IContainer)
{
    const QByteArray archive = makeArchive({{"INDEX.HTML", "<p>hi</p>"}});
    // The cast selects the constructor that takes a device. None is given, and the finished
    // container is fetched through Bytes() below.
    TF3IFile container(static_cast<QIODevice*>(nullptr), true);
    container.AddBlock(QByteArrayView(archive), true, {}, true);
    tHTAFile hta;
    hta.LoadFromBytes(container.Bytes());
    EXPECT_EQ(hta.Entry(QStringLiteral("index.html")), QByteArray("<p>hi</p>"));
}

// Adding under a name already listed, in whatever case, changes nothing, whether the name came
// from the archive or from an earlier AddFromStream.
TEST(HTAFile, AddFromStreamKeepsAListedName)
{
    tHTAFile hta;
    hta.LoadFromBytes(makeArchive({{"A.HTM", "a"}}));
    hta.AddFromStream("new", QStringLiteral("spisopp.html"));
    hta.AddFromStream("other", QStringLiteral("SPISOPP.HTML"));
    hta.AddFromStream("changed", QStringLiteral("a.htm"));
    EXPECT_EQ(hta.Entry(QStringLiteral("spisopp.html")), QByteArray("new"));
    EXPECT_EQ(hta.Entry(QStringLiteral("a.htm")), QByteArray("a"));
}

// A file that cannot be opened must raise before the loaded archive is given up, so its entries
// stay readable afterwards.
TEST(HTAFile, MissingFileRaisesAndKeepsTheArchive)
{
    tHTAFile hta;
    hta.LoadFromBytes(makeArchive({{"A.HTM", "a"}}));
    EXPECT_THROW(hta.LoadFromFile(QStringLiteral("/nonexistent/x.hta")), Exception);
    EXPECT_EQ(hta.Entry(QStringLiteral("a.htm")), QByteArray("a"));
}

} // namespace
} // namespace orv

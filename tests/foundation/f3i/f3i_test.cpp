// Writing and reading containers: the golden file, files of other writers,
// every block kind, ids and the file itself.
#include "f3i_fixtures.h"

#include "foundation/f3i/crc32.h"
#include "foundation/text/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

namespace orv {
namespace {

using namespace f3itest;

// Checks containers against bytes that were laid out by hand, so that writer and reader are each
// held to the format and not just to each other. The golden tests write five fixed blocks and
// compare the result, then read the same fixture back. Later tests cover text from another writer,
// a round trip for each combination of text or binary, compression and password, the rules for
// ids, and what happens to the file on disk. Reading is sequential: a LoadBlock call returns the
// id, fills the target, updates InfoBlock and moves Position on until Eof.
const QStringList kPolishLines{QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("PIT-37=1")};

// golden.f3i (make_fixtures.py builds it from the layout, not from our code):
//   FF FF FF "F3I_V_1.0.0 42 " LF
//   "UTF8"  T1  BOM + the two Polish lines, CR LF after each
//   "Bin"   B2  00 01 02 FE FD FF
//   "BinC"  C3  "ABC" scrambled: 41+5B 42+5C 43+5D = 9C 9E A0
//   "UTF8C" U4  BOM "x" CR LF scrambled
//   "Bin"   E5  no bytes: size 0, CRC 4294967295
//   FD FD FD "F3I_00000005"
void writeGolden(TF3IFile& f)
{
    // The id is set before Clear because Clear starts the content afresh under the current file
    // id. In the other order the header would not be sure to carry 42.
    f.setIdFile("42");
    f.Clear();
    // After the data come the compress flag, the password, the binary flag and the id. An empty
    // password leaves the block unscrambled.
    EXPECT_EQ(f.AddBlock(kPolishLines, false, {}, false, "T1"), "T1");
    f.AddBlock(bin({0x00, 0x01, 0x02, 0xFE, 0xFD, 0xFF}), false, {}, true, "B2");
    f.AddBlock(QByteArray("ABC"), false, "haslo", true, "C3");
    f.AddBlock(QStringList{QStringLiteral("x")}, false, "haslo", false, "U4");
    f.AddBlock(QByteArray(), false, {}, true, "E5");
}

// The inner scope and Close come before the file is read back, so the comparison sees the finished
// file with its trailer. Hex with spaces makes a single differing byte easy to find in the failure
// output.
TEST(F3IGolden, WrittenFileMatchesHandBuiltFixtureByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("golden.f3i"));
    {
        TF3IFile f(path, true);
        writeGolden(f);
        EXPECT_EQ(f.BlockCount(), 5);
        f.Close();
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toHex(' '), fixture("golden.f3i").toHex(' '));
}

// Bytes must include the trailer as well as the blocks, otherwise this comparison with the whole
// fixture would fail. A container made over a null device has an empty file name.
TEST(F3IGolden, ContainerOverStreamHoldsTheSameBytes)
{
    auto f = newInMemory();
    writeGolden(*f);
    EXPECT_EQ(f->Bytes(), fixture("golden.f3i"));
    EXPECT_EQ(f->FileName(), QString());
}

TEST(F3IGolden, ReadsBackEveryBlock)
{
    TF3IFile f(fixturePath("golden.f3i"), false);
    EXPECT_EQ(f.BlockCount(), 5);
    EXPECT_EQ(f.IdFile(), "42");
    // The literal is split after the mark because a hex escape takes in as many hex digits as
    // follow it. Joined up, the F and 3 of F3I would become part of the last escape.
    EXPECT_EQ(f.FileHeader(), QByteArray("\xFF\xFF\xFF" "F3I_V_1.0.0 42 \n"));
    // The first block starts right after the header: 3 mark bytes, 15 characters of "F3I_V_1.0.0
    // 42 " and the LF make 19.
    EXPECT_EQ(f.Position(), 19);

    QStringList lines;
    EXPECT_EQ(f.LoadBlock(lines), "T1");
    EXPECT_EQ(lines, kPolishLines);
    EXPECT_TRUE(f.InfoBlock().IsText && f.InfoBlock().IsUTF8);
    // The size counts stored bytes, not characters: 3 for the BOM, 26 + 2 for the first line with
    // its CR LF, 8 + 2 for the second. The first line has 17 letters and spaces, 9 of which take
    // two bytes.
    EXPECT_EQ(f.InfoBlock().blockSize, 41);
    EXPECT_EQ(f.InfoBlock().blockCRC, 4055203952u);

    QByteArray data;
    EXPECT_EQ(f.LoadBlock(data), "B2");
    EXPECT_EQ(data, bin({0x00, 0x01, 0x02, 0xFE, 0xFD, 0xFF}));
    EXPECT_TRUE(f.InfoBlock().IsBin);

    // Emptied so that the comparison below is about the content of C3 alone.
    data.clear();
    EXPECT_EQ(f.LoadBlock(data), "C3");
    EXPECT_EQ(data, "ABC");
    EXPECT_TRUE(f.InfoBlock().isCrypt);
    EXPECT_FALSE(f.InfoBlock().isCompress);
    // LoadBlock takes no password, and InfoBlock reports none after reading. Only the isCrypt flag
    // tells that the block was stored scrambled.
    EXPECT_TRUE(f.InfoBlock().Passwd.isEmpty());

    EXPECT_EQ(f.LoadBlock(lines), "U4");
    EXPECT_EQ(lines, QStringList{QStringLiteral("x")});

    // The list gets a known line first, so the check can tell a list left alone from one that was
    // emptied.
    lines = QStringList{QStringLiteral("zostaje")};
    EXPECT_EQ(f.LoadBlock(lines), "E5");
    EXPECT_EQ(lines, QStringList{QStringLiteral("zostaje")}) << "a binary block leaves the list alone";
    EXPECT_EQ(f.InfoBlock().blockSize, 0);
    // With no bytes to sum, the stored CRC has all 32 bits set. The usual CRC-32 of empty input,
    // as zlib gives it, would be 0.
    EXPECT_EQ(f.InfoBlock().blockCRC, 4294967295u);
    EXPECT_EQ(f.Err(), 0);
    EXPECT_TRUE(f.Eof()) << "reading the last block moves past the trailer";
    EXPECT_EQ(f.Position(), fixture("golden.f3i").size());
}

// Two blocks are read first, so Position has really moved before First brings it back to 19. T1 is
// a text block, yet it can be loaded into a byte array too.
TEST(F3IGolden, FirstRereadsFromTheFirstBlock)
{
    TF3IFile f(fixturePath("golden.f3i"), false);
    QByteArray data;
    f.LoadBlock(data);
    f.LoadBlock(data);
    f.First();
    EXPECT_EQ(f.Position(), 19);
    EXPECT_EQ(f.LoadBlock(data), "T1");
}

TEST(F3IGolden, BlockCountComesFromTheTrailerAlone)
{
    QByteArray bytes = fixture("golden.f3i");
    // The trailer now says 3 while five blocks are still stored. BlockCount repeats the trailer,
    // but the loop gets all 5, so Eof must depend on the reading position and not on that number.
    bytes = edited(bytes, "F3I_00000005", "F3I_00000003");
    auto f = overBytes(bytes);
    EXPECT_EQ(f->BlockCount(), 3);
    int blocks = 0;
    for (QByteArray data; !f->Eof(); ++blocks)
        f->LoadBlock(data);
    EXPECT_EQ(blocks, 5);
}

// Blocks without a UTF-8 mark are decoded as code page 1250, where ą is the single byte B9, while
// UTF-8 needs C4 85 for it. The same list serves for successive text blocks, which works because
// loading a text block replaces its content.
TEST(F3IOtherWriter, TextKindsAreReadAsCodePage1250OrByTheirMark)
{
    TF3IFile f(fixturePath("other_writer.f3i"), false);
    EXPECT_EQ(f.BlockCount(), 6);
    QStringList lines;

    EXPECT_EQ(f.LoadBlock(lines), "S1");
    EXPECT_TRUE(f.InfoBlock().isCompress && f.InfoBlock().isCrypt);
    EXPECT_EQ(lines, QStringList{QStringLiteral("tajne dane ąę")});

    EXPECT_EQ(f.LoadBlock(lines), "D2");
    EXPECT_FALSE(f.InfoBlock().IsUTF8);
    EXPECT_EQ(lines, (QStringList{QStringLiteral(".DIG_V_1.0.0#D=2014-10-01#S=PIT37_20##"), QStringLiteral("Strona 1"),
                                  QStringLiteral("Pole 29: Urząd skarbowy")}));

    EXPECT_EQ(f.LoadBlock(lines), "P3");
    EXPECT_TRUE(f.InfoBlock().IsUTF8) << "a Text block opening with the UTF-8 mark";
    EXPECT_EQ(lines, QStringList{QStringLiteral("zażółć")});

    EXPECT_EQ(f.LoadBlock(lines), "X4");
    EXPECT_TRUE(f.InfoBlock().isCompress && f.InfoBlock().isCrypt) << "TextCZ reads like TextZC";
    EXPECT_EQ(lines, QStringList{QStringLiteral("odwrotnie")});

    QByteArray help;
    EXPECT_EQ(f.LoadBlock(help), "H5");
    QByteArray expected;
    // The expected block is the byte values 0 to 255 four times over, 1024 bytes in all, so a
    // change to any single byte value would show.
    for (int i = 0; i < 4 * 256; ++i)
        expected.append(char(i % 256));
    EXPECT_EQ(help, expected);

    EXPECT_EQ(f.LoadBlock(lines), "L6");
    EXPECT_EQ(lines, (QStringList{QStringLiteral("pierwsza"), QStringLiteral("druga"), QStringLiteral("żółw")}))
        << "lines break at CR, LF and CR LF";
    EXPECT_EQ(f.Err(), 0);
    EXPECT_TRUE(f.Eof());
}

// One combination of AddBlock arguments and the kind name expected in the header. An empty passwd
// means no scrambling, and fromLines chooses between the overload for lines and the one for bytes.
// In the cases below the kind is UTF8 or Bin, followed by Z when compressed and C when scrambled.
struct KindCase {
    const char* name;
    bool compress;
    QByteArray passwd;
    bool binary;
    bool fromLines;
    const char* kind;
};

class F3IBlockKinds : public testing::TestWithParam<KindCase> {};

TEST_P(F3IBlockKinds, RoundTripsWithItsKind)
{
    const KindCase& c = GetParam();
    // The empty middle line must survive the round trip, and the Polish letters make the UTF-8
    // form differ in length from the text.
    const QStringList lines{QStringLiteral("Pole 45=1 234,56"), QString(), QStringLiteral("Uwagi=ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ")};
    QByteArray payload;
    // 7 and 256 share no factor, so the 3000 bytes run through all 256 values more than eleven
    // times. CR, LF and zero bytes are among them, so the data cannot be delimited by line ends.
    for (int i = 0; i < 3000; ++i)
        payload.append(char((i * 7) % 256));

    auto w = newInMemory();
    const QByteArray id = c.fromLines ? w->AddBlock(lines, c.compress, c.passwd, c.binary, "K")
                                      : w->AddBlock(payload, c.compress, c.passwd, c.binary, "K");
    EXPECT_EQ(id, "K");
    // The writing side keeps the password in InfoBlock, unlike a container that reads the block
    // back.
    EXPECT_EQ(w->InfoBlock().Passwd, c.passwd);
    const QByteArray bytes = w->Bytes();
    EXPECT_TRUE(bytes.contains("\xFE\xFE\xFE" "F3I_" + QByteArray(c.kind) + "_V_1.0.0 K ")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.endsWith("\xFD\xFD\xFD" "F3I_00000001"));

    auto r = overBytes(bytes);
    if (c.fromLines && !c.binary) {
        QStringList got;
        EXPECT_EQ(r->LoadBlock(got), "K");
        EXPECT_EQ(got, lines);
    } else {
        QByteArray got;
        EXPECT_EQ(r->LoadBlock(got), "K");
        // Lines stored as binary come back in their stored form: BOM, UTF-8 text and CR LF after
        // each line, the last one included. Bytes come back exactly as given, even when stored as
        // a text kind, with no BOM put in front.
        EXPECT_EQ(got, c.fromLines ? f3i::kUtf8Bom + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n" : payload);
    }
    EXPECT_EQ(r->InfoBlock().isCompress, c.compress);
    EXPECT_EQ(r->InfoBlock().isCrypt, !c.passwd.isEmpty());
    EXPECT_EQ(r->InfoBlock().IsBin, c.binary);
    EXPECT_EQ(r->Err(), 0);
    EXPECT_TRUE(r->Eof());
}

// Eight cases cross text or binary with compression and password. The other two swap the source:
// bytes stored as text and lines stored as binary. The lambda turns name into the test's suffix,
// so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, F3IBlockKinds,
    testing::Values(KindCase{"utf8", false, {}, false, true, "UTF8"},
                    KindCase{"utf8_z", true, {}, false, true, "UTF8Z"},
                    KindCase{"utf8_zc", true, "p", false, true, "UTF8ZC"},
                    KindCase{"utf8_c", false, "p", false, true, "UTF8C"},
                    KindCase{"utf8_stream", false, {}, false, false, "UTF8"},
                    KindCase{"bin", false, {}, true, false, "Bin"},
                    KindCase{"bin_z", true, {}, true, false, "BinZ"},
                    KindCase{"bin_zc", true, "p", true, false, "BinZC"},
                    KindCase{"bin_c", false, "p", true, false, "BinC"},
                    KindCase{"bin_from_lines", true, {}, true, true, "BinZ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(F3IWriter, CompressesAtLevelNineWithZlibHeader)
{
    const QByteArray text = QByteArray("Pole 29=Urząd Skarbowy Warszawa-Mokotów\r\n").repeated(200);
    auto w = newInMemory();
    w->AddBlock(text, true, {}, true, "Z");
    const QByteArray bytes = w->Bytes();
    const QByteArray stored = bytes.mid(dataOffset(bytes, "Z"), w->InfoBlock().blockSize);
    // The top two bits of DA are 3, the zlib mark for its strongest compression. The pair also
    // passes the zlib header check: 0x78DA is 30938, which is 31 * 998.
    EXPECT_EQ(stored.left(2), bin({0x78, 0xDA})) << "zlib header of level 9";
    EXPECT_LT(stored.size(), text.size() / 20);
    // The CRC covers the bytes as stored, here the compressed ones, not the text that was passed
    // in.
    EXPECT_EQ(w->InfoBlock().blockCRC, TCRC32::Of(stored));
}

TEST(F3IWriter, StreamBlockTakesTheWholeStream)
{
    QByteArray source("cała zawartość");
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    // Five bytes in is just after "cała", since ł takes two bytes. If AddBlock read from the
    // current position, only " zawartość" would be stored.
    buffer.seek(5);
    auto w = newInMemory();
    w->AddBlock(buffer, false, {}, true, "S");
    auto r = overBytes(w->Bytes());
    QByteArray out("przed:");
    QBuffer sink(&out);
    sink.open(QIODevice::ReadWrite);
    // A buffer opened for reading and writing starts at 0. Moving to the end makes LoadBlock write
    // behind "przed:" instead of over it.
    sink.seek(sink.size());
    EXPECT_EQ(r->LoadBlock(sink), "S");
    EXPECT_EQ(out, QByteArray("przed:") + source);
}

// Without an id argument the container makes one itself, for blocks and for the file alike. It
// starts with the process id and has at least 16 more digits.
TEST(F3IWriter, GeneratedIdsAreDigitsAndDistinct)
{
    auto w = newInMemory();
    const QByteArray a = w->AddBlock(QByteArray("1"), false, {}, true);
    const QByteArray b = w->AddBlock(QStringList{QStringLiteral("2")}, false, {}, false);
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    for (const QByteArray& id : {a, b, w->IdFile()}) {
        EXPECT_TRUE(id.startsWith(pid)) << id.toStdString();
        EXPECT_GE(id.size(), pid.size() + 15 + 1);
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
    }
    EXPECT_NE(a, b);
    auto other = newInMemory();
    EXPECT_NE(other->IdFile(), w->IdFile());
}

TEST(F3IWriter, RefusesIdsThatBreakTheHeader)
{
    auto w = newInMemory();
    // Taken before the refused calls, so that the later comparison shows the check on the id comes
    // before anything is written.
    const QByteArray before = w->Bytes();
    // A space separates the header's fields and a line end closes it, so neither may occur in an
    // id. The last value is one character over the limit of 44.
    for (const QByteArray& id : {QByteArray("z spacja"), QByteArray("dwa\nwiersze"), QByteArray("cr\r"),
                                 QByteArray(45, 'x')}) {
        EXPECT_THROW(w->AddBlock(QByteArray(), false, {}, true, id), f3i::EF3IBadId) << id.toStdString();
    }
    EXPECT_EQ(w->BlockCount(), 0);
    EXPECT_EQ(w->Bytes(), before) << "a refused block leaves nothing behind";

    // 44 characters make the longest line the reader accepts (78 bytes).
    const QByteArray longest(44, 'y');
    EXPECT_EQ(w->AddBlock(QByteArray(), false, {}, true, longest), longest);
    auto r = overBytes(w->Bytes());
    QByteArray data;
    EXPECT_EQ(r->LoadBlock(data), longest);

    // The file id has its own limit: 55 characters pass and 56 do not. Clear follows the accepted
    // id so that the header is started anew with it.
    EXPECT_THROW(w->setIdFile(QByteArray(56, 'f')), f3i::EF3IBadId);
    EXPECT_THROW(w->setIdFile("a b"), f3i::EF3IBadId);
    w->setIdFile(QByteArray(55, 'f'));
    w->Clear();
    EXPECT_EQ(overBytes(w->Bytes())->IdFile(), QByteArray(55, 'f'));
}

TEST(F3IWriter, RefusedIdMessageIsPolish)
{
    auto w = newInMemory();
    try {
        w->AddBlock(QByteArray(), false, {}, true, "a b");
        FAIL() << "no error";
    } catch (const f3i::EF3IBadId& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Identyfikator bloku \"a b\" zawiera spację lub znak końca wiersza."));
    }
}

// A container opened with false is for reading, so AddBlock throws even though the block itself
// would be acceptable.
TEST(F3IWriter, ReadingContainerTakesNoBlocks)
{
    TF3IFile f(fixturePath("golden.f3i"), false);
    EXPECT_THROW(f.AddBlock(QByteArray("x"), false, {}, true, "N"), Exception);
}

TEST(F3IFileLife, ContainerWithoutBlocksIsAtItsEndOnceOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pusty.f3i"));
    // Closing at once leaves just a header and a trailer with the count 0.
    TF3IFile(path, true).Close();
    TF3IFile r(path, false);
    EXPECT_EQ(r.BlockCount(), 0);
    EXPECT_TRUE(r.Eof()) << "a reading loop must not take the trailer for a block";
    r.First();
    // First goes back to just behind the header, where the trailer stands, so the end must be
    // recognised there again.
    EXPECT_TRUE(r.Eof());

    auto s = overBytes(QByteArray("\xFF\xFF\xFF" "F3I_V_1.0.0 9 \n" "\xFD\xFD\xFD" "F3I_00000000"));
    EXPECT_EQ(s->IdFile(), "9");
    EXPECT_TRUE(s->Eof());
    EXPECT_EQ(s->Err(), 0);
}

// Opening a missing file for reading does not throw. The container looks empty instead, and a
// Position of -1 tells it apart from an existing file without blocks, which has a header.
TEST(F3IFileLife, MissingFileOpensEmpty)
{
    TF3IFile f(QStringLiteral("/nonexistent/brak.f3i"), false);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Position(), -1);
    EXPECT_EQ(f.BlockCount(), 0);
}

// Neither container is closed by hand, so the end of the scope does the writing. The directory is
// declared outside it and still exists when the destructors run.
TEST(F3IFileLife, DestructorWritesUnlessNoSave)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("a.f3i"));
    const QString skipped = dir.filePath(QStringLiteral("b.f3i"));
    {
        TF3IFile a(saved, true);
        a.AddBlock(QStringList{QStringLiteral("jeden")}, true, {}, false, "A");
        TF3IFile b(skipped, true);
        b.AddBlock(QStringList{QStringLiteral("dwa")}, true, {}, false, "B");
        b.NoSave = true;
    }
    EXPECT_FALSE(QFile::exists(skipped));
    TF3IFile r(saved, false);
    QStringList lines;
    EXPECT_EQ(r.LoadBlock(lines), "A");
    EXPECT_EQ(lines, QStringList{QStringLiteral("jeden")});
}

TEST(F3IFileLife, ClearStartsAgainAndKeepsTheId)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.f3i"));
    TF3IFile f(path, true);
    const QByteArray id = f.IdFile();
    f.AddBlock(QByteArray("stare"), false, {}, true, "OLD");
    f.Clear();
    f.AddBlock(QByteArray("nowe"), false, {}, true, "NEW");
    f.Close();
    TF3IFile r(path, false);
    EXPECT_EQ(r.IdFile(), id);
    EXPECT_EQ(r.BlockCount(), 1);
    QByteArray data;
    EXPECT_EQ(r.LoadBlock(data), "NEW");
}

// Creating the container and adding blocks do not touch the disk, so the bad path shows only in
// Close. The failed attempt counts as the one write, and the second Close returns quietly.
TEST(F3IFileLife, CloseReportsAFileThatCannotBeCreated)
{
    TF3IFile f(QStringLiteral("/nonexistent-dir/x.f3i"), true);
    f.AddBlock(QByteArray("x"), false, {}, true, "X");
    EXPECT_THROW(f.Close(), Exception);
    EXPECT_NO_THROW(f.Close()) << "written at most once";
}

// The flag set by hand decides only where there is no file to ask. For the missing path it stands,
// and nothing is created when the container is destroyed. For the existing one Close looks at the
// file, resets the flag and writes.
TEST(F3IFileLife, ReadOnlyFlagIsCheckedAgainstTheFileWhenWriting)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("brak.f3i"));
    const QString existing = dir.filePath(QStringLiteral("jest.f3i"));
    QFile::copy(fixturePath("golden.f3i"), existing);
    {
        TF3IFile a(missing, true);
        a.setFileReadOnly(true);
        TF3IFile b(existing, true);
        EXPECT_FALSE(b.FileReadOnly());
        b.setFileReadOnly(true);
        b.AddBlock(QByteArray("nowy"), false, {}, true, "N");
        b.Close();
        EXPECT_FALSE(b.FileReadOnly()) << "the file itself can be written";
    }
    EXPECT_FALSE(QFile::exists(missing));
    TF3IFile r(existing, false);
    // Opening for writing starts from nothing, so the golden copy's five blocks are gone and only
    // N is left.
    EXPECT_EQ(r.BlockCount(), 1);
}

// The constructor already notices that the file cannot be written. Blocks can still be added, but
// Close skips the write without an error, whereas Update throws for such a target.
TEST(F3IFileLife, ReadOnlyFileIsNeitherWrittenNorReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop writing";
    QTemporaryDir dir;
    const QString path = readOnlyGoldenCopy(dir, QStringLiteral("ro.f3i"));
    {
        TF3IFile f(path, true);
        EXPECT_TRUE(f.FileReadOnly());
        f.AddBlock(QByteArray("x"), false, {}, true, "X");
        EXPECT_NO_THROW(f.Close());
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), fixture("golden.f3i"));
    TF3IFile reader(path, false);
    EXPECT_TRUE(reader.FileReadOnly());
}

} // namespace
} // namespace orv

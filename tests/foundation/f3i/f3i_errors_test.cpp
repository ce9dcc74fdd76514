// Damaged and hostile containers: every error code from an edited fixture,
// repair of text blocks, and blocks after a damaged one still loading.
#include "f3i_fixtures.h"

#include "foundation/f3i/crc32.h"

#include <QTemporaryDir>

namespace orv {
namespace {

using namespace f3itest;

// Turns the outcome of opening a container into a number: the code of the exception, or 0 when it
// opens. An exception of another type is not caught and fails the test.
int openingCode(const QByteArray& bytes)
{
    try {
        overBytes(bytes);
    } catch (const f3i::EF3IError& e) {
        return e.code();
    }
    return 0;
}

struct OpeningCase {
    const char* name;
    QByteArray bytes;
    int code;
};

class F3IOpeningErrors : public testing::TestWithParam<OpeningCase> {};

TEST_P(F3IOpeningErrors, RaisesItsCode)
{
    EXPECT_EQ(openingCode(GetParam().bytes), GetParam().code);
}

// Shared by the cases below; each edit works on a copy, so one case cannot spoil another.
const QByteArray kGolden = fixture("golden.f3i");

// The eight-digit count at the very end is checked first and gives 4, then the file mark gives 2,
// then the version line gives 1. That order is why "plain text 00000001" gives 2: its ending
// passes as a count. "0001234" is one character short of a count and gives 4. A higher file
// version still opens, because versions are enforced per block.
INSTANTIATE_TEST_SUITE_P(
    Cases, F3IOpeningErrors,
    testing::Values(
        OpeningCase{"intact", kGolden, 0},
        OpeningCase{"shorter_than_a_count", QByteArray("0001234"), 4},
        OpeningCase{"not_a_container_at_all", QByteArray("[FileInfo]\r\nWersja=1\r\n"), 4},
        OpeningCase{"count_not_a_number", edited(kGolden, "F3I_00000005", "F3I_0000000x"), 4},
        OpeningCase{"count_with_sign", edited(kGolden, "F3I_00000005", "F3I_-0000005"), 4},
        OpeningCase{"trailer_checked_before_header", QByteArray("plain text 00000001"), 2},
        OpeningCase{"wrong_file_mark", edited(kGolden, "\xFF\xFF\xFF" "F3I_V_", "\xFF\xFF\xFE" "F3I_V_"), 2},
        OpeningCase{"version_unreadable", edited(kGolden, "F3I_V_1.0.0 42", "F3I_V_1.0 42"), 1},
        OpeningCase{"no_version_mark", edited(kGolden, "F3I_V_1.0.0 42", "F3I_X_1.0.0 42"), 1},
        OpeningCase{"line_longer_than_72", edited(kGolden, " 42 \n", " " + QByteArray(60, '4') + " \n"), 1},
        OpeningCase{"no_space_after_id", edited(kGolden, " 42 \n", " 42\n"), 1},
        OpeningCase{"newer_file_version_not_checked", edited(kGolden, "F3I_V_1.0.0 42", "F3I_V_9.9.9 42"), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(F3IOpeningErrors, MessagesNameTheFileOrTheDocument)
{
    try {
        overBytes("xx");
        FAIL();
    } catch (const f3i::EF3IError& e) {
        // Two bytes cannot hold the count, so this is code 4. A container without a file name is
        // called the document in the message.
        EXPECT_EQ(e.message(), QStringLiteral("Uszkodzony plik Dokumentu - brak poprawnego zakończenia pliku !"));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zly.f3i"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The text ends in eight digits, so the check of the ending passes and the failure comes from
    // the missing file mark.
    out.write("to nie jest kontener 00000000");
    // Closing writes out the buffered bytes before the container opens the file by its path.
    out.close();
    try {
        TF3IFile f(path, false);
        FAIL();
    } catch (const f3i::EF3IError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_EQ(e.message(), QStringLiteral("Plik: \"%1\" ma nieznany format.").arg(path));
    }
}

// The texts are compared in full, since they are what a user sees, and the file name must be put
// into each of them.
TEST(F3IErrorTexts, EveryRaisedCodeHasItsText)
{
    const QString n = QStringLiteral("a.f3i");
    EXPECT_EQ(f3i::errorText(1, n), QStringLiteral("Nieznany lub uszkodzony nagłówek pliku \"a.f3i\" ."));
    EXPECT_EQ(f3i::errorText(4, n), QStringLiteral("Uszkodzony plik a.f3i - brak poprawnego zakończenia pliku !"));
    EXPECT_EQ(f3i::errorText(10, n), QStringLiteral("Nieznany lub uszkodzony nagłówek danych w pliku \"a.f3i\" ."));
    EXPECT_EQ(f3i::errorText(11, n), QStringLiteral("Nieznany format danych - uszkodzony plik \"a.f3i\" ?"));
    EXPECT_EQ(f3i::errorText(12, n), QStringLiteral("Plik \"a.f3i\" został zapisany nowszą wersją programu i może być "
                                                    "odczytany tylko tamtą lub nowszą wersją !"));
    EXPECT_EQ(f3i::errorText(30, n), QStringLiteral("Dane w pliku \"a.f3i\" są uszkodzone !"));
}

// Loads blocks up to the one at index; the outcome of that one.
struct LoadOutcome {
    int code = 0;
    bool raised = false;
    QByteArray data;
};

// A block can fail in two ways: by an exception, or by a normal return with Err() set. The result
// records which one happened. The blocks before index are loaded outside the try, so they have to
// be readable.
LoadOutcome loadBlockAt(const QByteArray& bytes, int index)
{
    auto f = overBytes(bytes);
    LoadOutcome out;
    for (int i = 0; i < index; ++i) {
        QByteArray skipped;
        f->LoadBlock(skipped);
    }
    try {
        f->LoadBlock(out.data);
        out.code = f->Err();
    } catch (const f3i::EF3IError& e) {
        out.raised = true;
        out.code = e.code();
        // The code stays readable from the object after the exception, so both ways of asking must
        // agree.
        EXPECT_EQ(f->Err(), e.code());
    }
    return out;
}

// The edit replaces from with to in the named fixture, index is the zero-based block to load, and
// raised tells an exception from a code left in Err().
struct BlockCase {
    const char* name;
    const char* fixtureName;
    QByteArray from;
    QByteArray to;
    int index;
    int code;
    bool raised;
};

class F3IBlockErrors : public testing::TestWithParam<BlockCase> {};

TEST_P(F3IBlockErrors, GivesItsCode)
{
    const BlockCase& c = GetParam();
    const LoadOutcome got = loadBlockAt(edited(fixture(c.fixtureName), c.from, c.to), c.index);
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.raised, c.raised);
}

// Code 11 means no block starts here, 10 an unreadable block header, 12 a newer format and 30
// damaged data. A newer major or minor version is refused, but 1.0.7 is read as 1.0.0. A wrong
// checksum alone is not raised, because the data could still be delivered. With size 5 instead of
// 6, one data byte is left where the next block mark should be, so that case raises. A compressed
// size of 0 is refused even with 4294967295, the checksum of no bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, F3IBlockErrors,
    testing::Values(
        BlockCase{"not_a_block_mark", "golden.f3i", "42 \n\xFE\xFE\xFE", "42 \n\xFE\xFE\xFC", 0, 11, true},
        BlockCase{"no_line_end_within_78", "golden.f3i", " T1 41 ", " T1" + QByteArray(70, 'y') + " 41 ", 0, 11, true},
        BlockCase{"unknown_kind", "golden.f3i", "F3I_Bin_V_1.0.0 B2", "F3I_Data_V_1.0.0 B2", 1, 10, true},
        BlockCase{"version_unreadable", "golden.f3i", "Bin_V_1.0.0 B2", "Bin_V_1.0 B2", 1, 10, true},
        BlockCase{"version_part_too_big", "golden.f3i", "Bin_V_1.0.0 B2", "Bin_V_1.0.70000 B2", 1, 10, true},
        BlockCase{"newer_major", "golden.f3i", "Bin_V_1.0.0 B2", "Bin_V_2.0.0 B2", 1, 12, true},
        BlockCase{"newer_minor", "golden.f3i", "Bin_V_1.0.0 B2", "Bin_V_1.1.0 B2", 1, 12, true},
        BlockCase{"newer_release_is_read", "golden.f3i", "Bin_V_1.0.0 B2", "Bin_V_1.0.7 B2", 1, 0, false},
        BlockCase{"size_not_a_number", "golden.f3i", " B2 6 ", " B2 six ", 1, 10, true},
        BlockCase{"size_negative", "golden.f3i", " B2 6 ", " B2 -6 ", 1, 10, true},
        BlockCase{"size_beyond_64_bits", "golden.f3i", " B2 6 ", " B2 99999999999999999999 ", 1, 10, true},
        BlockCase{"crc_not_a_number", "golden.f3i", "3927871936 ", "39278719x6 ", 1, 10, true},
        BlockCase{"crc_beyond_32_bits", "golden.f3i", "3927871936 ", "4294967296 ", 1, 10, true},
        BlockCase{"no_space_before_crc", "golden.f3i", " B2 6 3927871936 \n", " B2 6\n", 1, 10, true},
        BlockCase{"crc_mismatch_not_raised", "golden.f3i", "3927871936 ", "3927871937 ", 1, 30, false},
        BlockCase{"binary_followed_by_wrong_bytes", "golden.f3i", " B2 6 ", " B2 5 ", 1, 30, true},
        BlockCase{"scrambled_longer_than_the_file", "golden.f3i", " C3 3 ", " C3 300 ", 2, 30, true},
        BlockCase{"scrambled_huge_size", "golden.f3i", " C3 3 ", " C3 999999999999999999 ", 2, 30, true},
        BlockCase{"compressed_crc_mismatch_not_raised", "other_writer.f3i", " D2 83 1312592174 ",
                  " D2 83 1312592175 ", 1, 30, false},
        BlockCase{"compressed_followed_by_wrong_bytes", "other_writer.f3i", "\xFE\xFE\xFE" "F3I_Text_V_1.0.0 P3",
                  "?\xFE\xFE\xFE" "F3I_Text_V_1.0.0 P3", 1, 30, true},
        BlockCase{"compressed_size_zero", "other_writer.f3i", " D2 83 1312592174 ", " D2 0 4294967295 ", 1, 30,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(F3IDamage, CrcMismatchStillReturnsTheData)
{
    // The stored checksum is one too high while the data is intact, so the six original bytes must
    // come back despite code 30.
    const LoadOutcome got = loadBlockAt(edited(kGolden, "3927871936 ", "3927871937 "), 1);
    EXPECT_EQ(got.data, bin({0x00, 0x01, 0x02, 0xFE, 0xFD, 0xFF}));
}

TEST(F3IDamage, BlocksAfterADamagedCompressedBlockStillLoad)
{
    QByteArray bytes = fixture("other_writer.f3i");
    // Changes one byte inside the compressed data. XOR with a nonzero value always alters it, and
    // the headers and neighbouring blocks stay as they were.
    bytes[dataOffset(bytes, "D2") + 10] = char(bytes[dataOffset(bytes, "D2") + 10] ^ 0x55);
    auto f = overBytes(bytes);
    QStringList lines;
    QByteArray id;
    EXPECT_TRUE(f->LoadBlock(lines, id));
    EXPECT_EQ(id, "S1");
    // This form of LoadBlock returns false instead of raising, and still gives the id, so the
    // caller can name the lost block and go on.
    EXPECT_FALSE(f->LoadBlock(lines, id)) << "the damaged block does not inflate";
    EXPECT_EQ(id, "D2");
    EXPECT_EQ(f->Err(), 30);
    QStringList ids;
    // Reading has to resume exactly at the block after D2: all four remaining ids must appear, in
    // order and without an error.
    while (!f->Eof()) {
        EXPECT_TRUE(f->LoadBlock(lines, id));
        EXPECT_EQ(f->Err(), 0);
        ids << QString::fromLatin1(id);
    }
    EXPECT_EQ(ids, (QStringList{"P3", "X4", "H5", "L6"}));
}

TEST(F3IDamage, LastCompressedBlockWithBadCrcStillEndsTheContainer)
{
    auto w = newInMemory();
    w->AddBlock(QStringList{QStringLiteral("jedyny")}, true, {}, false, "Z1");
    const QByteArray crc = QByteArray::number(w->InfoBlock().blockCRC);
    // Flipping the lowest bit gives a wrong checksum that is still a valid 32-bit number. It also
    // has as many digits as before, since an even number grows by one and an odd one shrinks by
    // one, so no byte after it moves.
    const QByteArray bytes = edited(w->Bytes(), " " + crc + " \n", " " + QByteArray::number(w->InfoBlock().blockCRC ^ 1) + " \n");
    auto f = overBytes(bytes);
    QStringList lines;
    EXPECT_EQ(f->LoadBlock(lines), "Z1");
    EXPECT_EQ(f->Err(), 30);
    EXPECT_EQ(lines, QStringList{QStringLiteral("jedyny")});
    // After the last block the position must be at the trailer even though the checksum failed;
    // otherwise a loop on Eof() would try to read the trailer as a block.
    EXPECT_TRUE(f->Eof()) << "a reading loop must not run into the trailer";
}

TEST(F3IDamage, BoolLoadReportsTheIdOfAnUnreadableBlock)
{
    auto f = overBytes(edited(kGolden, "F3I_Bin_V_1.0.0 B2", "F3I_Data_V_1.0.0 B2"));
    QByteArray data;
    QByteArray id;
    EXPECT_TRUE(f->LoadBlock(data, id));
    // The unknown kind of the second block raises code 10 in the form without an id; here it
    // becomes false, with the code left in Err().
    EXPECT_FALSE(f->LoadBlock(data, id));
    EXPECT_EQ(f->Err(), 10);
}

// A text block whose size is wrong: the text up to the next block is kept
// and the next block loads.
struct RepairCase {
    const char* name;
    QByteArray from;
    QByteArray to;
};

class F3ITextRepair : public testing::TestWithParam<RepairCase> {};

// The end of the text is found from the next block's mark, not from the size in the header, so
// sizes of 30, 60 and 0 in place of 41 all give the same two lines.
TEST_P(F3ITextRepair, KeepsTheTextAndReachesTheNextBlock)
{
    auto f = overBytes(edited(kGolden, GetParam().from, GetParam().to));
    QStringList lines;
    EXPECT_EQ(f->LoadBlock(lines), "T1");
    // The repair is still reported: the text is complete, but code 30 tells the caller that the
    // header did not fit it.
    EXPECT_EQ(f->Err(), 30);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("PIT-37=1")}));
    QByteArray data;
    // Proves where the repair left off: B2 loads without an error only if reading continues
    // exactly at its mark.
    EXPECT_EQ(f->LoadBlock(data), "B2");
    EXPECT_EQ(f->Err(), 0);
    EXPECT_EQ(data, bin({0x00, 0x01, 0x02, 0xFE, 0xFD, 0xFF}));
}

INSTANTIATE_TEST_SUITE_P(Cases, F3ITextRepair,
                         testing::Values(RepairCase{"size_too_small", " T1 41 ", " T1 30 "},
                                         RepairCase{"size_too_big", " T1 41 ", " T1 60 "},
                                         RepairCase{"size_zero", " T1 41 ", " T1 0 "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last block of other_writer.f3i (8-bit text "pierwsza" CR "druga" LF
// "żółw" CR LF, 21 bytes) read with another size in its header.
void expectLastTextRepaired(const QByteArray& size)
{
    auto f = overBytes(edited(fixture("other_writer.f3i"), " L6 21 ", " L6 " + size + " "));
    // Passes the five blocks S1, D2, P3, X4 and H5, which leaves L6 as the next one.
    for (int i = 0; i < 5; ++i) {
        QByteArray skipped;
        f->LoadBlock(skipped);
    }
    QStringList lines;
    EXPECT_EQ(f->LoadBlock(lines), "L6");
    EXPECT_EQ(f->Err(), 30);
    // A lone CR, a lone LF and a CR LF pair each end one line, and the final pair adds no empty
    // line.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("pierwsza"), QStringLiteral("druga"), QStringLiteral("żółw")}));
    EXPECT_TRUE(f->Eof());
}

TEST(F3ITextRepair, EightBitTextBlockAtTheEndStopsBeforeTheTrailer)
{
    // The size is too small and no block mark follows, so the search for the end of the text has
    // to stop at the trailer and keep its digits out of the last line.
    expectLastTextRepaired("10");
}

TEST(F3ITextRepair, TextBlockRunningPastTheEndIsCutAtTheTrailer)
{
    // The size points far past the end of the file; the text is cut where the trailer starts
    // instead of being refused as a binary block would be.
    expectLastTextRepaired("5000");
}

TEST(F3ITextRepair, BinaryBlocksAreNotRepaired)
{
    // With size 4 the remaining bytes FD FF stand where a mark is expected. For binary data that
    // is an exception, and no search for the next block is made.
    const LoadOutcome got = loadBlockAt(edited(kGolden, " B2 6 ", " B2 4 "), 1);
    EXPECT_TRUE(got.raised);
    EXPECT_EQ(got.code, 30);
}

} // namespace
} // namespace orv

/*
 * Checks a CRC-32 that is fed in pieces, from arrays, streams or text lines, and keeps its running
 * value between calls. The results are compared with well-known check values, with each other and
 * with a hand-written byte sequence. Because the final complement is left out, the value can be
 * read at any point and more bytes added after it.
 */
#include "foundation/f3i/crc32.h"

#include <QBuffer>
#include <gtest/gtest.h>

using orv::TCRC32;

namespace {

// The container keeps the running value without the final complement, so
// each stored value is the complement of the well-known CRC-32 check value.
struct CrcCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QByteArray bytes;
    quint32 usualCrc32;
};

class Crc32Vectors : public testing::TestWithParam<CrcCase> {};

TEST_P(Crc32Vectors, StoredValueIsComplementOfUsualCrc)
{
    const CrcCase& c = GetParam();
    EXPECT_EQ(TCRC32::Of(c.bytes), ~c.usualCrc32);
    EXPECT_EQ(~TCRC32::Of(c.bytes), c.usualCrc32);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Crc32Vectors,
    testing::Values(CrcCase{"empty", QByteArray(), 0x00000000u},
                    CrcCase{"abc", QByteArray("abc"), 0x352441C2u},
                    CrcCase{"check_123456789", QByteArray("123456789"), 0xCBF43926u},
                    CrcCase{"quick_brown_fox", QByteArray("The quick brown fox jumps over the lazy dog"), 0x414FA339u},
                    CrcCase{"zero_byte", QByteArray(1, '\0'), 0xD202EF8Du}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Crc32, DocumentedValuesOfAbcAndNothing)
{
    EXPECT_EQ(TCRC32::Of("abc"), 0xCADBBE3Du);
    // The same number as above in decimal, the notation block headers use for the CRC.
    EXPECT_EQ(TCRC32::Of("abc"), 3403398717u);
    // With no bytes added the value is the starting one, all bits set, which is the complement of
    // the usual CRC 0.
    EXPECT_EQ(TCRC32().CRC(), 0xFFFFFFFFu);
}

TEST(Crc32, PiecewiseEqualsWholeAndClearRestarts)
{
    TCRC32 crc;
    crc.Add("1234");
    // An empty piece must leave the running value as it is.
    crc.Add("");
    crc.Add("56789");
    EXPECT_EQ(crc.CRC(), 0x340BC6D9u);
    crc.Clear();
    EXPECT_EQ(crc.CRCValue, 0xFFFFFFFFu);
}

TEST(Crc32, StreamAddsFromCurrentPositionToEnd)
{
    QByteArray bytes("xx123456789");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Skips "xx", so the sum covers just 123456789 and matches the well-known value.
    buffer.seek(2);
    TCRC32 crc;
    crc.setStream(buffer);
    EXPECT_EQ(crc.CRC(), ~0xCBF43926u);
    EXPECT_TRUE(buffer.atEnd());
}

TEST(Crc32, LinesAreUtf16LeWithCrLfAfterEachLine)
{
    TCRC32 crc;
    crc.setLines({QStringLiteral("a")});
    EXPECT_EQ(crc.CRC(), 0x8510B2F4u); // bytes 61 00 0D 00 0A 00

    TCRC32 two;
    // The letter is U+0105, so its low byte 05 comes first. The empty second line adds only its
    // line end, 0D 00 0A 00.
    two.setLines({QStringLiteral("ą"), QString()});
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop.
    EXPECT_EQ(two.CRC(), TCRC32::Of(QByteArray("\x05\x01\r\0\n\0\r\0\n\0", 10)));
}

} // namespace

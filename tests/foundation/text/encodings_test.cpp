/*
 * Checks the conversions between text, hexadecimal digits and packed Base64. The hex tests go from
 * bytes or text to digits and back, including damaged digits. The packed form is text as UTF-16LE,
 * compressed by zlib and written as Base64; the tests unpack it with zlib directly as well as with
 * ZBase64ToText, so an error made alike in both directions would still show. Damaged or oversized
 * packed input has to give empty text.
 */
#include "foundation/text/encodings.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace orv;

namespace {

TEST(BytesToHex, TwoUpperCaseDigitsPerByte)
{
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    EXPECT_EQ(BytesToHex(bytes, 3), "00AB7F");
    EXPECT_EQ(BufferToHex(bytes, 3), "00AB7F");
    EXPECT_EQ(BytesToHex(bytes, 0), "");
    // A negative count or a null pointer gives empty text instead of a read.
    EXPECT_EQ(BytesToHex(bytes, -1), "");
    EXPECT_EQ(BytesToHex(nullptr, 3), "");
}

TEST(Utf8Hex, RoundTripsPolishText)
{
    // Ł C5 81, ó C3 B3, d 64, ź C5 BA
    EXPECT_EQ(TextToUtf8Hex(QString::fromUtf8("Łódź")), "C581C3B364C5BA");
    EXPECT_EQ(TextToUtf8(QString::fromUtf8("Łódź")), QByteArray("\xC5\x81\xC3\xB3\x64\xC5\xBA"));
    // The input is in Windows-1250, where A3 is Ł, F3 is ó and 9F is ź. The literal is split
    // before d because d is a hex digit and would be taken into the \xF3 escape.
    EXPECT_EQ(AnsiToUtf8Hex("\xA3\xF3" "d\x9F"), "C581C3B364C5BA");
    EXPECT_EQ(Utf8HexToText("C581C3B364C5BA"), QString::fromUtf8("Łódź"));
    EXPECT_EQ(Utf8HexToWide("c581c3b364c5ba"), QString::fromUtf8("Łódź"));
}

TEST(Utf8Hex, DamagedHexStopsOrReplaces)
{
    // Reading stops at Z, so the valid pair 43 after it is not used.
    EXPECT_EQ(Utf8HexToText("4142Z443"), "AB");
    // A last digit without its partner is dropped.
    EXPECT_EQ(Utf8HexToText("414"), "A");
    // C5 opens a two-byte sequence that never ends, so it reads as the replacement character.
    EXPECT_EQ(Utf8HexToText("C5"), QString(QChar(0xFFFD)));
    EXPECT_EQ(Utf8HexToText(""), "");
}

// Unpacks without the code under test. The buffer holds 65536 bytes; anything longer makes
// uncompress fail and gives an empty array.
QByteArray unpackBase64Zlib(const QByteArray& packed)
{
    const QByteArray z = QByteArray::fromBase64(packed);
    QByteArray out(1 << 16, Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(z.data()),
                   uLong(z.size())) != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

TEST(ZBase64, IsUtf16LeInZlibAtLevel9WithoutLineBreaks)
{
    const QString text = QString::fromUtf8("Ustawienia=Łódź\r\n").repeated(40);
    const QByteArray packed = TextToZBase64(text);
    EXPECT_FALSE(packed.contains('\r'));
    EXPECT_FALSE(packed.contains('\n'));
    const QByteArray z = QByteArray::fromBase64(packed);
    ASSERT_GE(z.size(), 2);
    // zlib header 78 DA: deflate at the best compression level.
    EXPECT_EQ(static_cast<unsigned char>(z[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(z[1]), 0xDA);
    const QByteArray raw = unpackBase64Zlib(packed);
    ASSERT_EQ(raw.size(), text.size() * 2);
    // The length 4 is needed because the literal has zero bytes inside. Each UTF-16 unit takes two
    // bytes, so Ł, the character at index 11, starts at byte 22.
    EXPECT_EQ(raw.left(4), QByteArray("U\0s\0", 4));
    EXPECT_EQ(raw.mid(22, 2), QByteArray("\x41\x01", 2)); // Ł U+0141
}

TEST(ZBase64, RoundTripsAndAcceptsLineBreaks)
{
    // The leading U+FEFF is part of the text and must come back, not be swallowed as a byte order
    // mark.
    const QString text = QString::fromUtf8("\uFEFFProxy=10.0.0.1\r\nUżytkownik=Żaneta");
    QByteArray packed = TextToZBase64(text);
    EXPECT_EQ(ZBase64ToText(packed), text);
    packed.insert(8, "\r\n");
    EXPECT_EQ(ZBase64ToText(packed), text);
    EXPECT_TRUE(TextToZBase64(QString()).isEmpty());
    EXPECT_TRUE(ZBase64ToText("").isEmpty());
}

TEST(ZBase64, DamagedInputGivesEmptyText)
{
    const QByteArray packed = TextToZBase64(QStringLiteral("IgnoreProxy=1"));
    EXPECT_TRUE(ZBase64ToText("!!!!").isEmpty());
    EXPECT_TRUE(ZBase64ToText(QByteArray("not zlib").toBase64()).isEmpty());
    // A stream cut short.
    const QByteArray z = QByteArray::fromBase64(packed);
    // The cut goes into the four checksum bytes that end a zlib stream. Encoding the rest again
    // keeps the Base64 valid, so only the stream is at fault.
    EXPECT_TRUE(ZBase64ToText(z.left(z.size() - 3).toBase64()).isEmpty());
}

TEST(ZBase64, RefusesDataThatInflatesBeyondLimit)
{
    // 64 MiB and a bit of zeros packs into some 65 KB.
    const QByteArray zeros(64 * 1024 * 1024 + 2, '\0');
    uLongf size = compressBound(uLong(zeros.size()));
    QByteArray z(qsizetype(size), Qt::Uninitialized);
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()),
                        uLong(zeros.size()), 1),
              Z_OK);
    z.truncate(qsizetype(size));
    EXPECT_TRUE(ZBase64ToText(z.toBase64()).isEmpty());
}

} // namespace

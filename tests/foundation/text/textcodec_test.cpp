/*
 * Checks the conversion between QString and bytes in code page 1250, UTF-8 and UTF-16. Two tests
 * cover the code page, and the last covers how a byte order mark picks the encoding and is written
 * back.
 */
#include "foundation/text/textcodec.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(Cp1250, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromCp1250(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1250(text), all);
}

TEST(Cp1250, PolishLettersAndUndefinedBytes)
{
    EXPECT_EQ(fromCp1250("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"), QStringLiteral("ąćęłńóśźż"));
    EXPECT_EQ(fromCp1250("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"), QStringLiteral("ĄĆĘŁŃÓŚŹŻ"));
    // These bytes have no character in the code page and become the control characters of the same
    // number, which keeps the round trip above lossless.
    EXPECT_EQ(fromCp1250("\x81\x83\x88\x90\x98"), QString::fromUtf16(u"\u0081\u0083\u0088\u0090\u0098"));
    EXPECT_EQ(toCp1250(QStringLiteral("€ zł")), QByteArray("\x80 z\xB3"));
    EXPECT_EQ(toCp1250(QStringLiteral("日")), QByteArray("?"));
    EXPECT_FALSE(isCp1250Encodable(QStringLiteral("日")));
    EXPECT_TRUE(isCp1250Encodable(QStringLiteral("Żółć")));
}

TEST(TextDecoding, ByteOrderMarksChooseEncoding)
{
    TextEncoding found{};
    // The mark overrides the encoding passed in and does not appear in the text.
    EXPECT_EQ(decodeText("\xEF\xBB\xBFz\xC5\x82", TextEncoding::Cp1250, &found), QStringLiteral("zł"));
    EXPECT_EQ(found, TextEncoding::Utf8);
    // The explicit length is needed because a plain literal would end at the zero byte. 42 01 is
    // U+0142, low byte first.
    EXPECT_EQ(decodeText(QByteArray("\xFF\xFEz\x00\x42\x01", 6), TextEncoding::Cp1250, &found), QStringLiteral("zł"));
    EXPECT_EQ(found, TextEncoding::Utf16LE);
    EXPECT_EQ(decodeText("z\xB3", TextEncoding::Cp1250, &found), QStringLiteral("zł"));
    EXPECT_EQ(found, TextEncoding::Cp1250);
    EXPECT_EQ(encodeText(QStringLiteral("zł"), TextEncoding::Utf16LE, true), QByteArray("\xFF\xFEz\x00\x42\x01", 6));
    EXPECT_EQ(encodeText(QStringLiteral("zł"), TextEncoding::Utf8, true), QByteArray("\xEF\xBB\xBFz\xC5\x82"));
    EXPECT_EQ(decodeText(QByteArray("\xFE\xFF\x00z\x01\x42", 6), TextEncoding::Cp1250, &found), QStringLiteral("zł"));
    EXPECT_EQ(found, TextEncoding::Utf16BE);
    EXPECT_EQ(encodeText(QStringLiteral("zł"), TextEncoding::Utf16BE, true), QByteArray("\xFE\xFF\x00z\x01\x42", 6));
}

/*
 * Converts between bytes and QString for code page 1250, UTF-8 and both byte orders of UTF-16.
 * decodeText lets detectBom look for a byte order mark, falls back to the caller's encoding when
 * there is none, and decodes what follows the mark; encodeText goes the other way and can write
 * the mark. Qt handles the Unicode forms, while code page 1250 goes through kCp1250High and the
 * reverse map derived from it.
 */
#include "foundation/text/textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <unordered_map>

namespace orv {

namespace {

// Upper half of code page 1250. The five bytes the code page leaves
// undefined map to the C1 controls of the same number, so every byte
// survives a round trip.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Built from kCp1250High on the first call and only read afterwards. Deriving it keeps both
// directions in step when an entry of the array changes.
const std::unordered_map<char16_t, char>& reverseTable()
{
    static const std::unordered_map<char16_t, char> table = [] {
        std::unordered_map<char16_t, char> m;
        for (int i = 0; i < 128; ++i)
            m.emplace(kCp1250High[i], static_cast<char>(0x80 + i));
        return m;
    }();
    return table;
}

} // namespace

QString fromCp1250(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // char may be signed; without the cast a byte from 0x80 up could turn negative and miss
        // the table. Byte 0x80 takes entry 0, U+20AC.
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = b < 0x80 ? QChar(b) : QChar(kCp1250High[b - 0x80]);
    }
    return out;
}

// Works per UTF-16 unit, so the result has as many bytes as the text has units, and a character
// stored as a surrogate pair becomes two replacements.
QByteArray toCp1250(QStringView text, char replacement)
{
    QByteArray out;
    out.resize(text.size());
    const auto& rev = reverseTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out[i] = static_cast<char>(u);
        } else {
            const auto it = rev.find(u);
            out[i] = it == rev.end() ? replacement : it->second;
        }
    }
    return out;
}

// True exactly when toCp1250 would need no replacement, which includes an empty text.
bool isCp1250Encodable(QStringView text)
{
    const auto& rev = reverseTable();
    for (QChar c : text)
        if (c.unicode() >= 0x80 && !rev.count(c.unicode()))
            return false;
    return true;
}

// Cp1250 with length 0 means that no mark was found, so a caller must go by the length and not by
// the encoding. bomLength may be null.
TextEncoding detectBom(QByteArrayView bytes, int* bomLength)
{
    int len = 0;
    TextEncoding enc = TextEncoding::Cp1250;
    if (bytes.size() >= 3 && bytes.startsWith("\xEF\xBB\xBF")) {
        enc = TextEncoding::Utf8;
        len = 3;
    } else if (bytes.size() >= 2 && bytes.startsWith("\xFF\xFE")) {
        enc = TextEncoding::Utf16LE;
        len = 2;
    } else if (bytes.size() >= 2 && bytes.startsWith("\xFE\xFF")) {
        // Some editors save "Unicode" texts big-endian.
        enc = TextEncoding::Utf16BE;
        len = 2;
    }
    if (bomLength)
        *bomLength = len;
    return enc;
}

QString decodeText(QByteArrayView bytes, TextEncoding fallback, TextEncoding* found)
{
    int bom = 0;
    TextEncoding enc = detectBom(bytes, &bom);
    // A mark overrides fallback; found receives the encoding actually used, whichever of the two
    // it came from.
    if (bom == 0)
        enc = fallback;
    if (found)
        *found = enc;
    // The mark is not part of the text. detectBom reports a length only after matching that many
    // bytes, so the slice stays within the input.
    const QByteArrayView body = bytes.sliced(bom);
    switch (enc) {
    case TextEncoding::Utf8:
        return QString::fromUtf8(body);
    case TextEncoding::Utf16LE: {
        QStringDecoder dec(QStringDecoder::Utf16LE);
        return dec(body);
    }
    case TextEncoding::Utf16BE: {
        QStringDecoder dec(QStringDecoder::Utf16BE);
        return dec(body);
    }
    case TextEncoding::Cp1250:
        break;
    }
    return fromCp1250(body);
}

// The UTF-16 encoders are created without the flag that writes a mark, so it is put in front by
// hand. Code page 1250 has no mark, and withBom has no effect there.
QByteArray encodeText(QStringView text, TextEncoding encoding, bool withBom)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return (withBom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        QByteArray body = enc(text);
        return withBom ? QByteArray("\xFF\xFE") + body : body;
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        QByteArray body = enc(text);
        return withBom ? QByteArray("\xFE\xFF") + body : body;
    }
    case TextEncoding::Cp1250:
        break;
    }
    return toCp1250(text);
}

} // namespace orv

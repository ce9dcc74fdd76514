/*
 * Converts bytes and text to hexadecimal and back, and packs text as compressed Base64. The
 * hexadecimal text functions go through UTF-8 and share BytesToHex and HexToBytes. The packed form
 * goes from UTF-16LE through zlib to Base64, and unpacking undoes these steps in reverse order,
 * giving empty text when one fails.
 */
#include "foundation/text/encodings.h"

#include "foundation/text/numtext.h"
#include "foundation/text/textcodec.h"
#include "foundation/f3i/zlibdata.h"

#include <QtEndian>


namespace orv {

namespace {

// The inflated text of a stored setting is small; anything beyond this is
// damaged or hostile data.
constexpr qsizetype kMaxInflatedSize = 64 * 1024 * 1024;

} // namespace

QString BytesToHex(const void* buffer, qsizetype size)
{
    if (!buffer || size <= 0)
        return {};
    return BytesToHex(QByteArrayView(static_cast<const char*>(buffer), size));
}

QString BufferToHex(const void* buffer, qsizetype size)
{
    return BytesToHex(buffer, size);
}

QString BytesToHex(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

QByteArray TextToUtf8(const QString& s)
{
    return s.toUtf8();
}

QString TextToUtf8Hex(const QString& s)
{
    return BytesToHex(s.toUtf8());
}

QString AnsiToUtf8Hex(QByteArrayView cp1250)
{
    return TextToUtf8Hex(fromCp1250(cp1250));
}

QString Utf8HexToText(const QString& hex)
{
    return QString::fromUtf8(HexToBytes(hex));
}

QString Utf8HexToWide(const QString& hex)
{
    return Utf8HexToText(hex);
}

// Each UTF-16 unit takes two bytes, low byte first on any machine: "Ł" (U+0141) becomes 41 01
// before compression. A failed compression gives an empty result.
QByteArray TextToZBase64(const QString& s)
{
    if (s.isEmpty())
        return {};
    QByteArray utf16(s.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        qToLittleEndian<quint16>(s[i].unicode(), utf16.data() + 2 * i);
    return DeflateBest(utf16).value_or(QByteArray()).toBase64();
}

QString ZBase64ToText(QByteArrayView s)
{
    QByteArray base64 = s.toByteArray();
    // Strict decoding below would reject line breaks, so they are taken out first.
    base64.replace('\r', QByteArray()).replace('\n', QByteArray());
    if (base64.isEmpty())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    QByteArray raw;
    // The bound stops a small input from inflating into huge memory.
    if (!InflateBounded(*decoded, raw, kMaxInflatedSize))
        return {};
    // Code units as they stand: a leading U+FEFF is part of the text.
    QString text(raw.size() / 2, Qt::Uninitialized);
    // Half the byte count was taken as the length, so an odd last byte is dropped.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
    return text;
}

// Keeps what was read before the first bad pair: "C5814" gives C5 81, and "41G0" gives 41.
QByteArray HexToBytes(const QString& hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexDigitValue(hex[i]);
        const int lo = HexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        out.append(char((hi << 4) | lo));
    }
    return out;
}

} // namespace orv

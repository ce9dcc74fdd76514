/*
 * Turns bytes and text into hex or Base64 forms and back. The hex functions end in BytesToHex or
 * begin with HexToBytes, and text passes through UTF-8 on the way. The compressed form runs from
 * UTF-16LE through zlib to Base64; ZBase64ToText undoes those steps in reverse and answers an
 * empty string when one fails.
 */
#include "encodings.h"

#include "numtext.h"
#include "textcodec.h"

#include <QtEndian>

#include <zlib.h>

namespace orv {

namespace {

// The inflated text of a stored setting is small; anything beyond this is
// damaged or hostile data.
constexpr qsizetype kMaxInflatedSize = 64 * 1024 * 1024;

QByteArray deflateMax(QByteArrayView in)
{
    // compressBound gives the largest size compress2 can need; size then comes back as the length
    // really used, hence the truncate.
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
                  uLong(in.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

// False for damaged data and for output beyond kMaxInflatedSize.
bool inflateAll(QByteArrayView in, QByteArray& out)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const qsizetype produced = qsizetype(sizeof(chunk) - zs.avail_out);
        // Checked before each append, so a small input that expands hugely stops at the limit
        // instead of filling memory.
        if (out.size() + produced > kMaxInflatedSize) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            rc = Z_DATA_ERROR; // truncated stream
            break;
        }
    }
    inflateEnd(&zs);
    // Only a stream that reached its own end counts. On false, out may hold a part of the data and
    // must not be used.
    return rc == Z_STREAM_END;
}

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

QByteArray TextToZBase64(const QString& s)
{
    if (s.isEmpty())
        return {};
    // The byte order is fixed here, so the result does not depend on the machine: "A" (U+0041) is
    // stored as 41 00.
    QByteArray utf16(s.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        qToLittleEndian<quint16>(s[i].unicode(), utf16.data() + 2 * i);
    return deflateMax(utf16).toBase64();
}

QString ZBase64ToText(QByteArrayView s)
{
    QByteArray base64 = s.toByteArray();
    // Strict decoding below refuses line breaks, so wrapped Base64 is joined first.
    base64.replace('\r', QByteArray()).replace('\n', QByteArray());
    if (base64.isEmpty())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    QByteArray raw;
    if (!inflateAll(*decoded, raw))
        return {};
    // Code units as they stand: a leading U+FEFF is part of the text.
    QString text(raw.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
    return text;
}

QByteArray HexToBytes(const QString& hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2);
    // Stops at the first pair with a non-digit and ignores a single last digit: "414G" and "414"
    // both give the one byte 0x41.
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

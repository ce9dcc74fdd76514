/*
 * Runs bytes, the rest of a device or a list of lines through zlib's crc32 into one running value.
 * Add() continues from CRCValue, so input may come in pieces of any size with the same result, and
 * a fresh checksum needs Clear() or a new object.
 */
#include "foundation/f3i/crc32.h"

#include "foundation/text/textcodec.h"

#include <QIODevice>
#include <zlib.h>

#include <limits>

namespace orv {

void TCRC32::Add(QByteArrayView bytes)
{
    // zlib's crc32 complements on entry and on exit; undoing both gives the
    // running value without the final complement.
    uLong crc = static_cast<uLong>(~CRCValue & 0xFFFFFFFFu);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    qsizetype left = bytes.size();
    // zlib takes the length as a uInt, so longer data goes in several calls.
    constexpr qsizetype kChunk = std::numeric_limits<uInt>::max() / 2;
    while (left > 0) {
        const qsizetype n = qMin(left, kChunk);
        crc = crc32(crc, data, static_cast<uInt>(n));
        data += n;
        left -= n;
    }
    CRCValue = static_cast<quint32>(~crc & 0xFFFFFFFFu);
}

void TCRC32::setStream(QIODevice& stream)
{
    constexpr qint64 kChunk = 64 * 1024;
    for (;;) {
        const QByteArray part = stream.read(kChunk);
        if (part.isEmpty())
            break;
        Add(part);
    }
}

void TCRC32::setLines(const QStringList& lines)
{
    QString text;
    // The last line gets its ending too, so {"a"} and {"a", ""} differ.
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    Add(encodeText(text, TextEncoding::Utf16LE, false));
}

quint32 TCRC32::Of(QByteArrayView bytes)
{
    TCRC32 crc;
    crc.Add(bytes);
    return crc.CRC();
}

} // namespace orv

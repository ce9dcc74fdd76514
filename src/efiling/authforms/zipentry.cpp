/*
 * Assembles the archive byte by byte: local header, name, content, central directory entry and end
 * record, in that order. The content is stored uncompressed, so zlib serves only for the CRC-32.
 */
#include "efiling/authforms/zipentry.h"

#include <zlib.h>

namespace orv {

namespace {
// Low byte first; anything above 16 bits is dropped. The 32-bit form writes its low half first, so
// 0x04034b50 becomes 50 4b 03 04.
void le16(QByteArray& b, quint32 v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void le32(QByteArray& b, quint32 v) {
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}
} // namespace

QByteArray ZipOneEntry(const QString& name, const QByteArray& content) {
    const QByteArray fn = name.toUtf8();
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    const quint32 size = quint32(content.size());
    // 1 January 2015, 00:00 in DOS form: the archive's bytes do not depend on the clock.
    const quint32 dosTime = 0, dosDate = ((2015 - 1980) << 9) | (1 << 5) | 1;
    QByteArray z;
    le32(z, 0x04034b50);
    le16(z, 20); le16(z, 0); le16(z, 0); le16(z, dosTime); le16(z, dosDate);
    // Packed and unpacked size are the same number because the entry is stored.
    le32(z, crc); le32(z, size); le32(z, size);
    le16(z, quint32(fn.size())); le16(z, 0);
    z += fn;
    z += content;
    // The directory begins where the content ends; the end record needs this offset and the length
    // measured from it.
    const quint32 central = quint32(z.size());
    le32(z, 0x02014b50);
    le16(z, 20); le16(z, 20); le16(z, 0); le16(z, 0); le16(z, dosTime); le16(z, dosDate);
    le32(z, crc); le32(z, size); le32(z, size);
    le16(z, quint32(fn.size())); le16(z, 0); le16(z, 0); le16(z, 0); le16(z, 0);
    // The last zero is the offset of the local header, which opens the archive.
    le32(z, 0); le32(z, 0);
    z += fn;
    const quint32 centralSize = quint32(z.size()) - central;
    le32(z, 0x06054b50);
    le16(z, 0); le16(z, 0); le16(z, 1); le16(z, 1);
    le32(z, centralSize); le32(z, central); le16(z, 0);
    return z;
}

} // namespace orv

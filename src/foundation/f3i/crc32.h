#pragma once
// The checksum of F3I containers: the reflected CRC-32 of IEEE 802.3
// (polynomial 0xEDB88320), started at 0xFFFFFFFF and never complemented at
// the end. The value is therefore the complement of the usual CRC-32:
// "abc" gives 0xCADBBE3D, no bytes give 0xFFFFFFFF.
#include <QByteArrayView>
#include <QStringList>
#include <QtGlobal>

class QIODevice;

namespace orv {

class TCRC32 {
public:
    static constexpr quint32 kStart = 0xFFFFFFFFu;

    TCRC32() = default;
    void Clear() { CRCValue = kStart; }
    quint32 CRC() const { return CRCValue; }

    void Add(QByteArrayView bytes);
    // Every byte from the device's current position to its end; callers
    // rewind the device first when they mean all of it.
    void setStream(QIODevice& stream);
    // The lines joined, each ended by CR LF, as UTF-16LE bytes.
    void setLines(const QStringList& lines);

    // The checksum of one buffer, from the start value.
    static quint32 Of(QByteArrayView bytes);

    quint32 CRCValue = kStart;
};

} // namespace orv

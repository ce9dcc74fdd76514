#pragma once
// The baseline of the benchmarks that write and read a data file: plain
// zlib (level 9, as the container) of each text, written into one file
// through QSaveFile, each packed text after its packed and plain sizes.
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace zlibfile {

inline void write(const QString& fileName, const std::vector<QByteArray>& texts)
{
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        std::abort();
    for (const QByteArray& t : texts) {
        uLongf packedSize = compressBound(uLong(t.size()));
        QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(t.data()),
                  uLong(t.size()), Z_BEST_COMPRESSION);
        const quint32 sizes[2] = {quint32(packedSize), quint32(t.size())};
        out.write(reinterpret_cast<const char*>(sizes), sizeof sizes);
        out.write(packed.constData(), qint64(packedSize));
    }
    if (!out.commit())
        std::abort();
}

// Calls onText with each inflated text in turn.
template <class F>
void read(const QString& fileName, F&& onText)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray all = in.readAll();
    for (qsizetype at = 0; at + qsizetype(2 * sizeof(quint32)) <= all.size();) {
        quint32 sizes[2];
        std::memcpy(sizes, all.constData() + at, sizeof sizes);
        at += qsizetype(sizeof sizes);
        uLongf plainSize = sizes[1];
        QByteArray plain(qsizetype(sizes[1]), Qt::Uninitialized);
        uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainSize,
                   reinterpret_cast<const Bytef*>(all.constData() + at), uLong(sizes[0]));
        at += qsizetype(sizes[0]);
        onText(plain);
    }
}

} // namespace zlibfile

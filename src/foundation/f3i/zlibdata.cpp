#include "foundation/f3i/zlibdata.h"

#include <zlib.h>

namespace orv {

std::optional<QByteArray> DeflateBest(QByteArrayView data)
{
    uLongf length = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                  uLong(data.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(length));
    return out;
}

bool InflateBounded(QByteArrayView stored, QByteArray& out, qint64 maxSize)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    QByteArray result;
    const auto* in = reinterpret_cast<const Bytef*>(stored.data());
    qsizetype inLeft = stored.size();
    constexpr int kChunk = 20000;
    char chunk[kChunk];
    bool ok = false;
    for (;;) {
        if (zs.avail_in == 0 && inLeft > 0) {
            const qsizetype n = qMin<qsizetype>(inLeft, 1 << 30);
            zs.next_in = const_cast<Bytef*>(in);
            zs.avail_in = uInt(n);
            in += n;
            inLeft -= n;
        }
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = kChunk;
        // A cut stream ends in Z_BUF_ERROR: no progress is possible.
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const qsizetype produced = kChunk - qsizetype(zs.avail_out);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        if (result.size() + produced > maxSize)
            break;
        result.append(chunk, produced);
        if (rc == Z_STREAM_END) {
            ok = true;
            break;
        }
    }
    inflateEnd(&zs);
    if (ok)
        out.append(result);
    return ok;
}

} // namespace orv

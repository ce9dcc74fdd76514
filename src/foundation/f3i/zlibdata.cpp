#include "foundation/f3i/zlibdata.h"

#include <zlib.h>

namespace orv {

namespace {

// One best-compression stream per thread, reset for each text: its tables
// (about 256 KiB) are allocated once rather than for every block, and a
// reset stream packs byte for byte as a new one.
struct BestStream {
    z_stream zs{};
    bool ready = false;
    ~BestStream()
    {
        if (ready)
            deflateEnd(&zs);
    }
    bool reset()
    {
        if (ready)
            return deflateReset(&zs) == Z_OK;
        zs = z_stream{};
        ready = deflateInit(&zs, Z_BEST_COMPRESSION) == Z_OK;
        return ready;
    }
};

} // namespace

std::optional<QByteArray> DeflateBest(QByteArrayView data)
{
    thread_local BestStream best;
    if (!best.reset())
        return std::nullopt;
    z_stream& zs = best.zs;
    // As compress2 packs it: the whole text into an output of its bound,
    // fed in pieces zlib's counters can hold.
    uLong outLeft = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(outLeft), Qt::Uninitialized);
    uLong inLeft = uLong(data.size());
    constexpr uInt kMaxPiece = uInt(-1);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = 0;
    zs.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(data.data()));
    zs.avail_in = 0;
    int rc = Z_OK;
    do {
        if (zs.avail_out == 0) {
            zs.avail_out = outLeft > kMaxPiece ? kMaxPiece : uInt(outLeft);
            outLeft -= zs.avail_out;
        }
        if (zs.avail_in == 0) {
            zs.avail_in = inLeft > kMaxPiece ? kMaxPiece : uInt(inLeft);
            inLeft -= zs.avail_in;
        }
        rc = deflate(&zs, inLeft != 0 ? Z_NO_FLUSH : Z_FINISH);
    } while (rc == Z_OK);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    out.truncate(qsizetype(zs.total_out));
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

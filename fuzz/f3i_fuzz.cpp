// Reads random bytes as a container the way the program does: open, load
// every block until the end or an error, then rewrite it in memory. Any
// crash, sanitizer report or a reading loop that stops moving is a failure.
#include "foundation/f3i/f3ifile.h"
#include "foundation/f3i/f3iformat.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMaxBlocks = 10000;

void readAll(QIODevice& input)
{
    orv::TF3IFile f(&input, false);
    for (int i = 0; i < kMaxBlocks && !f.Eof(); ++i) {
        const qint64 before = f.Position();
        QByteArray id;
        bool ok;
        if (i % 2 == 0) {
            QStringList lines;
            ok = f.LoadBlock(lines, id);
        } else {
            QByteArray data;
            ok = f.LoadBlock(data, id);
        }
        if (!ok)
            break;
        if (f.Position() <= before)
            std::abort();
    }
}

void rewrite(QIODevice& input)
{
    orv::TF3IFile f(&input, false);
    f.Update(QString(), true, orv::TF3IDefaultMode::dm_Text);
    QByteArray data;
    while (!f.Eof())
        f.LoadBlock(data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer input;
    input.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    input.open(QIODevice::ReadOnly);
    // Only the container's own errors are answers to bad bytes; anything
    // else escapes and fails the run.
    try {
        readAll(input);
    } catch (const orv::f3i::EF3IError&) {
    }
    try {
        rewrite(input);
    } catch (const orv::f3i::EF3IError&) {
    } catch (const orv::f3i::EF3IBadId&) {
        // the damaged file's ids cannot be written again as they are
    }
    return 0;
}

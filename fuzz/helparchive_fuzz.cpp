// Random bytes read as a help archive: the container, its list of entries,
// each entry and its text. A crash, a sanitizer report or a hang is a failure.
#include "shell/html/htafile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    orv::tHTAFile archive;
    archive.LoadFromBytes(bytes);
    const QStringList names = archive.HTAList();
    for (qsizetype i = 0; i < names.size() && i < 64; ++i) {
        const QByteArray entry = archive.Entry(names[i]);
        (void)orv::HTAEntryText(entry);
    }
    (void)orv::UnwrapF3IBlock(bytes);
    return 0;
}

// Random bytes read as a print definition with its documents' data. A
// crash, a sanitizer report or a hang is a failure.
#include "printdef/model/formuls.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::afi2::TAFI2Formuls set;
    set.LoadFromStrings(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

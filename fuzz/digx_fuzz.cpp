// Random bytes read as a declaration mapping (DIGX) with its object model.
// A crash, a sanitizer report or a hang is a failure; a refusal is not.
#include "declxml/xsd/xsdmodel.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orv::TORVXSDXML mapping;
    try {
        mapping.LoadDigXFromStream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        (void)mapping.SaveModelToXml();
    } catch (const std::exception&) {
        // Refused with its message.
    }
    return 0;
}

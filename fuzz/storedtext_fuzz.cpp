// Random bytes through the routines that read stored or typed texts: none
// may crash, hang or allocate without bound; a bad integer list may only
// raise the conversion error.
#include "foundation/text/encodings.h"
#include "foundation/errors/errors.h"
#include "foundation/text/numtext.h"
#include "foundation/text/textutils.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromLatin1(bytes);
    (void)orv::ZBase64ToText(bytes);
    (void)orv::Utf8HexToText(text);
    (void)orv::ValInt(text);
    int value = 0;
    (void)orv::TryTextToInt(text, value);
    (void)orv::CompareVersionText(text, QStringLiteral("V_1.0.0"));
    (void)orv::WrapToLines(text, int(size % 7));
    try {
        (void)orv::IntegerListToText(orv::ParseIntegerList(text));
    } catch (const orv::EConvertError&) {
    }
    return 0;
}

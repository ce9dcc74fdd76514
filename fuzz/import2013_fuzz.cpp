// Random bytes read as the saved forms of the 2013 edition: the box lines,
// the comma texts and the amounts in them. A crash, a sanitizer report or a
// hang is a failure.
#include "import/previous/import2013.h"
#include "foundation/text/textcodec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = orv::decodeText(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList lines = text.split(QLatin1Char('\n'));
    (void)orv::SavedFormBoxes(lines);
    (void)orv::LineValue(lines, QStringLiteral("Symbol"));
    for (qsizetype i = 0; i < lines.size() && i < 256; ++i) {
        (void)orv::CommaTextItems(lines[i]);
        (void)orv::ReadImportAmount(lines[i]);
    }
    return 0;
}

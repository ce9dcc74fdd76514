// Feeds arbitrary bytes as a DIG layout text to the reader: it must either
// read them or raise its conversion error, and never keep a picture of a
// text that it refused.
#include "formmodel/layout/digreader.h"
#include "formmodel/layout/picturemanager.h"
#include "foundation/errors/errors.h"
#include "foundation/text/textcodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orv;
    const QStringList lines =
        fromCp1250(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))).split(QStringLiteral("\r\n"));
    TSourceElementList list;
    const int picturesBefore = PictureManager().Count();
    try {
        LoadDigLayout(&lines, &list, 1);
    } catch (const EConvertError&) {
        if (list.Count() != 0 || PictureManager().Count() != picturesBefore)
            std::abort();
    }
    for (const auto& e : list)
        if (e->R() || e->PageNum < 1 || (e->Kind() == TSourceKind::Field && e->LineCount < 1))
            std::abort();
    list.DestroySources();
    PictureManager().Clear();
    return 0;
}

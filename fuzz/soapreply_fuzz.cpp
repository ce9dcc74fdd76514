// Random bytes read as a reply of the e-filing gateway (both services) and
// as a receipt or a document kept with a return: the scan of the reply, the
// analysis of the document, its authorising block and the send history. A
// crash, a sanitizer report or a hang is a failure.
#include "efiling/engine/xmldata.h"
#include "efiling/history/sendhistory.h"
#include "efiling/soap/senddata.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)orv::ScanReply(bytes, false);
    (void)orv::ScanReply(bytes, true);
    (void)orv::AnalyseDocument(bytes);
    QByteArray xml, block;
    orv::ExtractDaneAutoryzujace(bytes, xml, block);
    (void)orv::DecodeHistory(QString::fromUtf8(bytes));
    return 0;
}

// The organisation list and the tax-office lines over arbitrary bytes: no
// crash, no hang, whatever the fields and quotes.
#include "formmodel/rules/oppdirectory.h"
#include "formmodel/rules/usadr.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    orv::TSpisOPP spis(bytes, orv::TOPPSettings(), [](int bound) { return bound / 2; });
    (void)spis.TworzSpis(1, false);
    (void)spis.TworzSpis(2, true);
    for (int i = 0; i < spis.Count(); ++i) {
        (void)spis.DajIloscUdzialow(i);
        (void)spis.DajNazweHTA(i);
    }
    spis.SetFilter(QString::fromLatin1(bytes.left(16)));

    const orv::TTaxOfficeDirectory offices({bytes.left(qsizetype(size / 2)), bytes.mid(qsizetype(size / 2))});
    for (const orv::TTaxOffice& o : offices.Offices()) {
        (void)offices.TaxOfficeCodeByName(o.nazwa);
        (void)offices.TaxOfficeCodeByHead(o.naczelnik);
    }
    return 0;
}

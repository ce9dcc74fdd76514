// Box values come typed by the user and from saved documents: every type
// must read any text without crashing, and what it writes back must read
// again as the same typed value.
#include "formmodel/document/formuldata.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    using namespace orv;
    static const FixedClock clock(QDate(2015, 6, 15));
    const TDataType type = TDataType(data[0] % kDataTypeCount);
    const uint8_t decimal = uint8_t(data[1] % 12);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    TFormulData doc;
    doc.SetClock(&clock);
    TFormulField* f = doc.GetField(QStringLiteral("1"), QString(), 0, type, true);
    f->Decimal = decimal;
    f->DateFormatVisible = f->DateFormat = QStringLiteral("dd-mm-yyyy");
    f->SetValue(text);
    (void)f->ValueSys();
    (void)f->Hint();
    f->UpdateVisibleFormat();
    const QString shown = f->ValueText();
    if (type == dt_Currency && f->Error() == fe_none) {
        TFormulField* g = doc.GetField(QStringLiteral("2"), QString(), 0, type, true);
        g->Decimal = decimal;
        g->SetValue(shown);
        if (g->AsCurrency() != f->AsCurrency())
            __builtin_trap();
    }
    f->SetValueSys(text);
    return 0;
}

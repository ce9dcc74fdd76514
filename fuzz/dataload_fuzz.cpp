// Feeds arbitrary bytes as a saved-document text to the reader of a small
// document: it must read every text without a crash, answer a line index
// inside the text, and write what it read as a text that reads back.
#include "formmodel/formuldata.h"
#include "foundation/textcodec.h"

#include <cstdlib>

namespace {

void makeBoxes(orv::TFormulData& d) {
    using namespace orv;
    d.ProjectSymbol = QStringLiteral("FUZZ_1");
    d.GetField(QStringLiteral("1"), QString(), 0, dt_Text, true);
    d.GetField(QStringLiteral("2"), QString(), 0, dt_Currency, true);
    d.GetField(QStringLiteral("3"), QString(), 0, dt_Date, true);
    d.GetField(QStringLiteral("4"), QString(), 0, dt_Number, true);
    d.GetField(QStringLiteral("5"), QString(), 0, dt_Percent, true);
    TFormulField* bits = d.GetField(QStringLiteral("6"), QString(), 0, dt_Bits, true);
    for (int i = 1; i <= 3; ++i) {
        TFormulField* b = d.GetField(QStringLiteral("6"), QString::number(i), 0, dt_Boolean, true);
        b->SubTabIndex = i;
        b->NoSave = true;
        bits->AddBoolField(b);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orv;
    const QStringList lines =
        decodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).split(u'\n');
    TFormulDataList open;
    TFormulData other, doc;
    other.SetID(QStringLiteral("A-1"));
    open.Add(&other);
    open.Add(&doc);
    makeBoxes(doc);
    const int next = doc.DataLoad(&lines, false, true, false);
    if (next < 0 || next > lines.size())
        std::abort();
    QStringList saved;
    doc.DataSave(saved, true, false, false, true);
    TFormulData back;
    makeBoxes(back);
    back.DataLoad(&saved, false, false, false);
    return 0;
}

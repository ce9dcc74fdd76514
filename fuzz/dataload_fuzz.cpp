// Feeds arbitrary bytes as a saved-document text to a document of a small
// form. The first byte picks the load options. Reading must never crash,
// must answer a line count within the text and leave notification on;
// what the document then saves must read back into the same text.
#include "formmodel/boxes/defaultparams.h"
#include "formmodel/document/formuldata.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Five values of TYPPOLA, one field with DOKL, one with NRTX, and two switches sharing NRP 61
// under numbers 1 and 3, so input can reach each kind by its number.
const char kForm[] =
    "[OPIS]\nSYMBOL=FUZZ_1\nOPIS=Formularz\n[ZESTAW]\nA_FUZZ_1=FUZZ_1\n"
    "[KARTKA]\nNRSTR=1\nP1.X=0\nP1.Y=0\nSZER=2100\nWYS=2970\n*\n"
    "[POLE]\nNRSTR=1\nNRP=5\nTYPPOLA=0\nP1.X=10\nP1.Y=10\nSZER=300\nWYS=40\n*\n"
    "[POLE]\nNRSTR=1\nNRP=45\nTYPPOLA=1\nP1.X=10\nP1.Y=60\nSZER=300\nWYS=40\n*\n"
    "[POLE]\nNRSTR=1\nNRP=46\nTYPPOLA=2\nDOKL=1\nP1.X=10\nP1.Y=110\nSZER=300\nWYS=40\n*\n"
    "[POLE]\nNRSTR=1\nNRP=47\nTYPPOLA=3\nP1.X=10\nP1.Y=160\nSZER=300\nWYS=40\n*\n"
    "[POLE]\nNRSTR=1\nNRP=48\nTYPPOLA=4\nP1.X=10\nP1.Y=210\nSZER=300\nWYS=40\n*\n"
    "[POLE]\nNRSTR=1\nNRP=50\nTYPPOLA=0\nNRTX=NAZWISKO\nP1.X=10\nP1.Y=260\nSZER=300\nWYS=40\n*\n"
    "[PRZELACZNIK]\nNRSTR=1\nNRP=61\nNRPRZEL=1\nTYP=0\nP1.X=10\nP1.Y=310\nSZER=30\nWYS=30\n*\n"
    "[PRZELACZNIK]\nNRSTR=1\nNRP=61\nNRPRZEL=3\nTYP=1\nP1.X=60\nP1.Y=310\nSZER=30\nWYS=30\n*\n";

// The clock and defaults are declared before the document that is given their addresses, so they
// outlive it. The fixed date keeps a failing input repeatable.
struct Doc {
    orv::FixedClock clock{QDate(2015, 6, 15)};
    orv::TDefFields defaults;
    orv::TFormulData doc;
    Doc() {
        doc.SetClock(&clock);
        doc.SetDefFields(&defaults);
        doc.LoadProject(QString::fromLatin1(kForm).split(u'\n'), orv::fft_DIG, 1);
    }
};

// Both saves compared below go through here, so they use the same flags.
QStringList saved(orv::TFormulData& d) {
    QStringList s;
    d.DataSave(s, false, false, false, true);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    // Bits 1, 2 and 4 are load flags, 8 refuses undefined fields and 16 opens a second document
    // alongside: 20 means 16 and 4.
    const uint8_t options = data[0];
    QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)).split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);

    // Declared before the documents that point to it, so it is destroyed after them.
    orv::TFormulDataList open;
    Doc other, d;
    other.doc.ID = QStringLiteral("DOC-A");
    if (options & 16) {
        open = {&other.doc, &d.doc};
        other.doc.FormulDataList = d.doc.FormulDataList = &open;
    }
    d.doc.AcceptUndefinedField = !(options & 8);
    const int answer = d.doc.DataLoad(&lines, options & 4, options & 2, options & 1);
    if (answer < 0 || answer > lines.size() || d.doc.IsDisableChange() || d.doc.Changed())
        std::abort();
    // With DOC-A already open, the loaded document must not end up with the same ID, even in
    // another case.
    if (options & 16 && d.doc.ID.compare(other.doc.ID, Qt::CaseInsensitive) == 0)
        std::abort();

    // The first save is the reference, not the input, which may hold text that loading drops.
    const QStringList first = saved(d.doc);
    Doc again;
    again.doc.DataLoad(&first, false, false, false);
    if (saved(again.doc) != first)
        std::abort();
    return 0;
}

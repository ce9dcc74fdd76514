// Box texts reach the identifier checks and the text routines straight
// from data files: none of them may crash or hang on any text.
#include "formmodel/rules/amountwords.h"
#include "formmodel/rules/codetables.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/textformat.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Decodes the input once as UTF-8 and passes that one text to the identifier checks and formatters
// in turn. Their results are dropped, so a run ends normally unless a routine crashes or hangs.
// Leading raw bytes also serve as numeric arguments, which therefore vary together with the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Longer inputs are skipped, which bounds the time of one run.
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    using namespace orv;
    IsValidPESEL(text);
    PESELBirthDate(text);
    PESELMatchesBirthDate(text, QDate(2000, 1, 1));
    IsValidNIP(text);
    IsValidREGON(text);
    CheckBankAccount(text);
    IsAccountNumberAcceptable(text);
    AccountCheckDigits(text);
    IsValidPostCode(text);
    TaxIdKind(text);
    IsValidEmail(text);
    for (uint8_t kind = 0; kind <= 7; ++kind)
        FormatujTekst(kind, text);
    for (uint8_t kind : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(10)})
        FormatNIPText(text, kind);
    PESELBirthDateText(text, text.left(16));
    if (size >= 2)
        FormatTekst(text, data[0], data[1]);
    CzyJestKod(size >= 1 ? data[0] : 0, text);
    DajOpisKodu(kZusUnitsTable, text);
    // One byte beyond the double is needed for the first argument; memcpy avoids a misaligned
    // read, and the value may be NaN or infinite.
    if (size >= sizeof(double) + 1) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        AmountInWords(data[sizeof value], QStringLiteral("zł"), QStringLiteral("gr"), value);
    }
    return 0;
}

#pragma once
// Imports from the accounting-office product's data: a 2013 return or set
// of returns kept for a client (through the previous edition's mapping),
// and a 2014 PIT-36 / PIT-36L from the client's PIT-5 / PIT-5L of December
// and November (through the ledger-export import).
#include "import/accounting/accountingdata.h"
#include "import/ledger/importtramel.h"

#include <memory>

namespace orv {

class TImport2013KT : public TImport2013 {
public:
    QString AccountingDataDir;
    std::unique_ptr<TResultWyborFormularzaKT> Rec;
    static QStringList OfferedSymbols();
    // The refusal of OK, empty when the choice may be read.
    QString CheckChoice() const;
    bool CzytajDane2013() override;
};

class TImportPIT5zKT : public TImportTRAMEL {
public:
    std::unique_ptr<TResultWyborFormularzaKT> RecPIT5, RecPIT5Listopad, RecPIT5_mal, RecPIT5Listopad_mal;
    static QStringList OfferedSymbols();
    QString CheckChoice() const;
    // The picked forms of the person as an export held in memory.
    std::unique_ptr<TIniFile> TworzIniFile(int n) override;
};

} // namespace orv

#pragma once
// The payment order to a tax office ("Polecenie przelewu/wpłaty na
// rachunek organu podatkowego"): one calculator for three print layouts,
// a single order (USP1_2), four on a sheet (USP4_2) and two on a sheet
// (USP5_2), whose copies repeat the boxes of the first order plus 100,
// 200 and 300. Attached to a return, the order takes the office, its
// account, the amount to pay, the payer and the period from it.
#include "returns/kit/formmodule.h"

namespace orv {

class TTaxOfficeDirectory;

class TPolaformulUSPW_2 : public TPITFormulCalc {
public:
    ~TPolaformulUSPW_2() override;
    void CreateLinks() override;

    // The order is attached to a return.
    bool CzyAliasy() const { return !pit.isEmpty(); }
    // The box of the attached return holding item nr; 999 when none.
    int GetNr(int nr) const;
    // Keeps the transfer/cash choice and the kind of words for new orders.
    void ZapiszParam();
    void ReadSettings();

    QString pit;
    uint8_t jakiPIT = 0;          // 1 PIT-28 ... 6 PIT-39, 0 none
    uint8_t przelewCzyWplata = 0; // 1 transfer, 2 cash payment, 0 not known
    uint8_t typKwotySlownie = 0;  // 0 abbreviated, 1 in full
    bool zmienioneParametry = false;
    bool linksMade = false;
};

extern const char kUSP1Symbol[]; // "USP1_2"
extern const char kUSP4Symbol[]; // "USP4_2"
extern const char kUSP5Symbol[]; // "USP5_2"

// The form symbol of the attached return's kind ("PIT-37"); empty for 0.
QString SymbolFormularzaUSPW(int jakiPIT);

void ObliczeniaUSPW_2(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowanieUSPW_2(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
void* InfoProcUSPW_2(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                     TFormulField* field);
QVariant InfoProcOldUSP1_2(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
QVariant InfoProcOldUSP4_2(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
QVariant InfoProcOldUSP5_2(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void RefreshModuleVarsUSPW_2(TPolaformulUSPW_2& pf);

// The questions the order's boxes call: the kind of words (2) and the
// window and calculator of the host (1).
void Pytanie1USPW_2(TPytanieDoProg host, int, int nrPola, const TProcPytanieDoProg& callback, int);
void Pytanie2USPW_2(TPytanieDoProg host, int, int nrPola, const TProcPytanieDoProg& callback, int);

// The offices' accounts are read from the program's directory; a test
// gives a directory of its own (null: the program's again).
void SetUSPWTaxOfficeDirectory(const TTaxOfficeDirectory* directory);
QString USPWAccountByTaxOffice(const QString& office);
QString USPWTaxOfficeByAccount(const QString& account);

// Registers the three layouts; false when they were registered already.
bool RegisterUSPW_2();

} // namespace orv

#pragma once
// Import of the ledger program's export: the monthly PIT-5 / PIT-5L forms
// of a taxpayer (and a spouse) become a 2014 PIT-36 or PIT-36L with PIT/B,
// PIT/O and PIT/D; amounts without a box of their own go to the report.
// The user's answers (data variant, paid advance) come through Prompts, so
// the import runs without a window.
#include "import/previous/import2013.h"

#include <functional>
#include <memory>

namespace orv {

class TIniFile;

struct TLedgerPrompts {
    // The index of the chosen item; -1 cancelled.
    std::function<int(const QString& title, const QStringList& items)> Choose;
    // Yes / No.
    std::function<bool(const QString& question)> Ask;
};

class TImportTRAMEL : public TImport2013 {
public:
    using Pair = std::array<Currency, 2>;
    using Texts = std::array<QString, 2>;

    // The product's data folder (ending in "/").
    QString AccountingDataDir;
    bool CzyWspolne = false, CzyOsobne = false, CzySamotne = false;
    Texts FFileName;
    TLedgerPrompts Prompts;

    // Usable export files: full name "=" description.
    QStringList DataList;
    void UpdateDataList();
    QString GetFileNameByIndex(int index) const;
    int GetIndexByFileName(const QString& fileName) const;

    // The refusal of OK, empty when the choice may be read.
    QString CheckChoice() const;

    bool CzytajDane2013() override;
    void ImportujFormularz(const importdata::TFormulDataList& lines, const QString& symbol, const QString& alias) override;
    // The export of person n (1, 2) as INI; null when none is chosen.
    virtual std::unique_ptr<TIniFile> TworzIniFile(int n);
    void RozmiescKwoty();
    // Appends the export to archiwum.txt beside it and deletes it.
    bool ArchiwizujEksport(const QString& fileName);

    std::array<TDoc*, 2> DocPIT36{}, DocPIT36L{};
    std::array<std::vector<TDoc*>, 2> DocPITB, DocPITO;
    TDoc* DocPITD = nullptr;
    Pair SumaPrzychPITB{};
    std::array<int, 2> nrSekcjiDG{}, nrSekcjiSP{};
    Pair DochodZwolnionyOdPodatkuArt21Ust1pkt63a{}, StratyZLatUbieglych{}, SkladkaZUS{}, OdliczOdDoch{},
        OdliczMieszkOdDoch{}, InneUlgiOdDochodu{}, DodatkowaObnizkaDochod{}, SkladkaZdrowotna{},
        UlgiInwestOdPodatku{}, UlgaZaWyszkolenieUczniow{}, InneUlgiOdPodatku{}, Zaliczka{}, ZaliczkaZapl{},
        PrzychNajem{}, KosztyNajem{}, KwotyWplywNaZwZmPodstOpod{};
    Texts OdliczMieszkOdDoch_opis, InneUlgiOdDochodu_opis, InneUlgiOdPodatku_opis;

protected:
    QString tramelDir() const;

private:
    void gatherPit5(const importdata::TFormulDataList& l, int r);
    void gatherPit5L(const importdata::TFormulDataList& l, int r);
    void businessRow(const importdata::TFormulDataList& l, int r, int b);
    void identification(const importdata::TFormulDataList& l, const QString& prefix);
    void monthly(TIniFile& ini, int r, const QString& lastSymbol);
    TDoc* pitb(int r);
    TDoc* pito(int r);
    TDoc* pitd();
    void rental(int r, TDoc* d, int przych, int koszty);
    void advance(int r, TDoc* d, bool joint);
    void amounts36(int r, TDoc* d, bool joint);
    void amounts36L(int r, TDoc* d);
    void otherReliefs(int r, bool joint);
};

// Words of a report text in the person's form (1 taxpayer, 2 spouse).
QString ZamienFormySlow(const QString& text, int person);

} // namespace orv

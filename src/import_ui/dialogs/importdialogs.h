#pragma once
// The four import dialogs the main window runs: each reads its source
// through its import (import library) and leaves the result there (Docs,
// SposRozlicz, LinkSymbolData, RKwoty, Report).
#include "import/accounting/importkt.h"
#include "import/ledger/importtramel.h"
#include "import/previous/import2013.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orv {

// "Import danych z poprzedniego roku"; the base of the other three.
class TForm_Import2013 : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Import2013(QWidget* parent = nullptr);
    ~TForm_Import2013() override;

    TImport2013& Import() { return *m_import; }
    void SetTypRozliczenia(TTypRozliczenia v);
    TTypRozliczenia TypRozliczenia() const { return m_import->TypRozliczenia; }
    // The folder the file chooser opens (see GetPreviousEditionFolder).
    QString ZeznikPath;
    // The whole import: the dialog, then reading the chosen source.
    virtual bool ImportujZZeznik2013();
    // OK pressed: the choice is checked, and the dialog closes when it may
    // be read.
    virtual void Confirm();

    QLineEdit* e_FileName = nullptr;
    QToolButton* b_FileName = nullptr;
    QLabel* l_FileName = nullptr;
    QLabel *l_DaneZony = nullptr, *l_ZamienDane = nullptr, *l_ZDanychMal = nullptr;
    QCheckBox *c_DaneZony = nullptr, *c_ZamienDane = nullptr, *c_ZDanychMal = nullptr, *c_NewFormul = nullptr;
    QPushButton *b_Imp = nullptr, *b_Cancel = nullptr, *b_Help = nullptr, *b_pokaz = nullptr;

protected:
    TForm_Import2013(std::unique_ptr<TImport2013> import, QWidget* parent);
    virtual void ChooseFile();
    void hideOptions();
    std::unique_ptr<TImport2013> m_import;

private:
    void build();
};

// A 2013 return or set of returns kept by the accounting-office product.
class TForm_Import2013KT : public TForm_Import2013 {
    Q_OBJECT
public:
    TForm_Import2013KT(const QString& accountingDataDir, QWidget* parent = nullptr);
    TImport2013KT& ImportKT() { return static_cast<TImport2013KT&>(*m_import); }
    bool ImportujZZeznik2013() override;
    void Confirm() override;

protected:
    void ChooseFile() override;
};

// The ledger program's export.
class TForm_ImportTRAMEL : public TForm_Import2013 {
    Q_OBJECT
public:
    TForm_ImportTRAMEL(const QString& accountingDataDir, QWidget* parent = nullptr);
    TImportTRAMEL& Ledger() { return static_cast<TImportTRAMEL&>(*m_import); }
    bool ImportujZZeznik2013() override;
    void Confirm() override;
    virtual void OdswiezOpisy();

    QLineEdit* e_FileName_mal = nullptr;
    QToolButton* b_FileName_mal = nullptr;
    QLabel* l_FileName_mal = nullptr;
    QCheckBox *c_CzyWspolne = nullptr, *c_CzyOsobne = nullptr, *c_CzySamotne = nullptr;

protected:
    TForm_ImportTRAMEL(std::unique_ptr<TImportTRAMEL> import, const QString& accountingDataDir, QWidget* parent);
    // Person 1 or 2; false when nothing was chosen.
    virtual bool ChooseExport(int person);
    void ChooseFile() override { ChooseExport(1); }

private:
    void buildLedger(const QString& accountingDataDir);
};

// PIT-36 / 36L from the client's PIT-5 of December and November.
class TForm_ImportPIT5zKT : public TForm_ImportTRAMEL {
    Q_OBJECT
public:
    TForm_ImportPIT5zKT(const QString& accountingDataDir, QWidget* parent = nullptr);
    TImportPIT5zKT& Pit5() { return static_cast<TImportPIT5zKT&>(*m_import); }
    bool ImportujZZeznik2013() override;
    void Confirm() override;
    void OdswiezOpisy() override {}

    QLineEdit* e_FileNameListopad = nullptr;
    QLineEdit* e_FileNameListopad_mal = nullptr;

protected:
    bool ChooseExport(int person) override;
    // One of the four edits: its pick replaced when the user confirms.
    bool WyborFormularza(QLineEdit* edit, std::unique_ptr<TResultWyborFormularzaKT>& pick);
};

// The ledger import's questions asked in message boxes and list choosers.
TLedgerPrompts WidgetLedgerPrompts(QWidget* parent);

} // namespace orv

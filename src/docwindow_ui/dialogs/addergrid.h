#pragma once
// The adding machine ("Sumator kwot dla pola"): the value of an amount box
// built from described addends. The addends are kept in the box as its
// addends text (a comma text of "amount=description" items, the amount as
// typed); the window writes Suma() into the box through the field editor.
// Sums are exact (Currency); descriptions reach the printout escaped.
#include "foundation/money/currency.h"

#include <QDialog>
#include <QString>
#include <QVector>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace orv {

class TFormulEditor;
class TFormulField;

struct TAdderRow {
    QString Opis;
    QString Kwota;  // as typed
};

// Blanks removed, "," read as "."; empty is 0; nothing when it does not
// convert (two decimal commas, letters).
std::optional<Currency> ParseAdderAmount(const QString& text);
// Rows from an addends text, and back: a row with neither description nor
// amount is dropped.
QVector<TAdderRow> AddendsToRows(const QString& addends);
QString RowsToAddends(const QVector<TAdderRow>& rows);
// The rows that convert, summed exactly.
Currency AdderSum(const QVector<TAdderRow>& rows);
// Grouped in thousands with the box's decimals ("1 234,50").
QString AdderAmountText(Currency value, int decimals);
// The printout: every text of the user escaped.
QString AdderPrintPage(const QVector<TAdderRow>& rows, const QString& formulName, const QString& boxNumber,
                       const QString& sumText, int decimals);

class TForm_AdderGrid : public QDialog {
public:
    explicit TForm_AdderGrid(QWidget* parent = nullptr);
    ~TForm_AdderGrid() override;

    TFormulField* Field() const { return FField; }
    // The caption gets the box's printed number; the grid the box's addends.
    void SetField(TFormulField* field);
    TFormulEditor* Editor() const { return FEditor; }
    void SetEditor(TFormulEditor* editor) { FEditor = editor; }
    QString Addends() const { return RowsToAddends(Rows()); }
    void SetAddends(const QString& addends);
    QString FormulName() const { return FFormulName; }
    void SetFormulName(const QString& name) { FFormulName = name; }
    bool ReadOnly() const { return FReadOnly; }
    // Also on while the editor's manager is read-only.
    void SetReadOnly(bool on);
    Currency Suma() const { return suma; }

    QVector<TAdderRow> Rows() const;

    // The buttons, as clicking them does.
    void Zapamietaj();
    void Wyczysc();
    void Drukuj();

    QTableWidget* tabela;
    QLabel* l_suma;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* b_zeruj;
    QPushButton* b_Print;
    QPushButton* HelpBtn;

    // Escape and the window's close button: asks about unsaved changes.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recalc();
    void setRowCount(int rows);
    // Refuses an amount that does not convert; false when it was refused.
    bool checkAmount(int row, bool focusBack);
    int decimals() const;

    QString memCaption;
    TFormulField* FField = nullptr;
    TFormulEditor* FEditor = nullptr;
    QString FFormulName;
    bool FReadOnly = false;
    bool noQuery = false;
    QString oryginalValue;
    Currency suma;
    bool m_loading = false;
};

// The window's opening of the machine for the edited box: the printout
// names the document as "<short caption> z: <document name>"; read-only
// for a box the module computes (NoCalc) or a read-only window. The sum to
// write into the box when the addends were stored; nothing otherwise.
std::optional<Currency> ExecAdder(QWidget* owner, TFormulEditor* editor, TFormulField* field,
                                  const QString& shortCaption, const QString& documentName, bool readOnly);

} // namespace orv

#pragma once
// The taxpayer/form picker over the accounting-office product's data: the
// clients above, the chosen client's saved forms of the year below, each
// list with its search edit.
#include "import/accounting/accountingdata.h"

#include <QDialog>
#include <QTimer>

#include <vector>

class QLineEdit;
class QListWidget;

namespace orv {

class TForm_PodatFormulList : public QDialog {
    Q_OBJECT
public:
    TForm_PodatFormulList(const QString& dataDir, int year, const QStringList& symbols, QWidget* parent = nullptr);
    // Preselects the client folder (the last pick).
    void Preselect(const QString& client);
    // The chosen client folder and form; false when nothing is chosen.
    bool Chosen(QString& client, TPickEntry& form) const;
    // OK: refused with a message while nothing is chosen.
    void Confirm();

    QLineEdit* e_Szukaj1 = nullptr;
    QLineEdit* e_Szukaj2 = nullptr;
    QListWidget* l_Podat = nullptr;
    QListWidget* l_Formul = nullptr;

private:
    void fillClients();
    void fillForms();
    QString m_dataDir;
    int m_year;
    QStringList m_symbols;
    std::vector<TPickEntry> m_clients, m_forms;
    QTimer m_search1, m_search2, m_clientClick;
};

// SelectTaxpayerForm: the picker, and on confirmation the pick filled.
bool SelectTaxpayerForm(TResultWyborFormularzaKT& r, const QString& dataDir, int year, const QStringList& symbols,
                        QWidget* parent = nullptr);

// The client folder of the last confirmed pick (either picker).
QString& LastPickedTaxpayer();

} // namespace orv

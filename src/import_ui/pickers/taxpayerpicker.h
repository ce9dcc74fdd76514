#pragma once
// The taxpayer/employee picker over the accounting-office product's data
// and the wizard's frame that takes the taxpayer's and the spouse's
// identification data from it.
#include "import/accounting/accountingdata.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace orv {

class TForm_PodatList : public QDialog {
    Q_OBJECT
public:
    TForm_PodatList(const QString& dataDir, bool tylkoPodatnicy, bool bezWariantowDanych, QWidget* parent = nullptr);
    void Preselect(const QString& client);
    // "&Wybierz podatnika": false (with a message) without a client, or
    // when the variant choice is cancelled.
    bool ConfirmTaxpayer();
    // "Wybierz p&racownika": without a client or employee it cancels.
    void ConfirmEmployee();
    // The variant chooser; -1 cancelled. Replaceable for tests.
    std::function<int(const QString& title, const QStringList& items)> ChooseVariant;

    QString Client() const;
    QString ClientText() const;
    QString EmployeeId, EmployeeName, IdWariant, NameWariant;

    QLineEdit *e_Szukaj1 = nullptr, *e_Szukaj2 = nullptr;
    QListWidget *l_Podat = nullptr, *l_Prac = nullptr;
    QPushButton *b_Podat = nullptr, *b_Prac = nullptr;

private:
    void fillEmployees();
    QString m_dataDir;
    bool m_bezWariantow;
    std::vector<TPickEntry> m_clients, m_employees;
    QTimer m_search1, m_search2, m_clientClick;
};

// SelectTaxpayerOrEmployee: on confirmation the result is filled with the
// picked lines (dates as day numbers, keys renamed).
bool SelectTaxpayerOrEmployee(TResultWyborPodatLubPrac& r, const QString& dataDir, bool tylkoPodatnicy,
                              bool bezWariantowDanych, QWidget* parent = nullptr);

// Identification lines picked for the new-declaration wizard ("1_" / "2_");
// like the kept picks, used from the user-interface thread only.
QStringList& PickedAccountingData();

class TFrame_KTDataSelect : public QWidget {
    Q_OBJECT
public:
    TFrame_KTDataSelect(const QString& dataDir, QWidget* parent = nullptr);
    int Rok = 2014;
    // The result of a person applied: label, lines under the prefix.
    void Apply(const TResultWyborPodatLubPrac& r, const QString& prefix);
    void Clear(int person);

    QPushButton *b_dane1 = nullptr, *b_dane2 = nullptr, *b_Clear1 = nullptr, *b_Clear2 = nullptr;
    QLabel *l_p = nullptr, *l_m = nullptr;

private:
    QString m_dataDir;
};

// The two results kept for the whole run (taxpayer, spouse).
TResultWyborPodatLubPrac& KeptPick(int person);

} // namespace orv

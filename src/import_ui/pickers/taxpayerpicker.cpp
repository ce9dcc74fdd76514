/*
 * Lets the user pick a client, and optionally one of its employees, from the accounting data and
 * carries the pick into the wizard. The dialog reads the clients once in its constructor; moving
 * in that list reloads the employees after a pause, and a confirm method writes the chosen ids
 * into public fields before the dialog is accepted. SelectTaxpayerOrEmployee runs the dialog
 * modally and turns those fields into a result record. The frame's buttons pass it one of two
 * static records, then merge the record into a shared static list under "1_" or "2_", so picks
 * outlive any one frame.
 */
#include "import_ui/pickers/taxpayerpicker.h"

#include "import_ui/pickers/formpicker.h"
#include "import_ui/pickers/picklist.h"

#include "foundation/platform/userprompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

TForm_PodatList::TForm_PodatList(const QString& dataDir, bool tylkoPodatnicy, bool bezWariantowDanych, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_bezWariantow(bezWariantowDanych)
{
    setWindowTitle(QStringLiteral("Wybór podatnika lub pracownika"));
    auto* layout = new QVBoxLayout(this);
    e_Szukaj1 = new QLineEdit(this);
    l_Podat = new QListWidget(this);
    b_Podat = new QPushButton(QStringLiteral("&Wybierz podatnika"), this);
    layout->addWidget(e_Szukaj1);
    layout->addWidget(l_Podat);
    layout->addWidget(b_Podat);
    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(new QLabel(QStringLiteral("&Szukaj pracownika"), lower));
    e_Szukaj2 = new QLineEdit(lower);
    l_Prac = new QListWidget(lower);
    b_Prac = new QPushButton(QStringLiteral("Wybierz p&racownika"), lower);
    lowerLayout->addWidget(e_Szukaj2);
    lowerLayout->addWidget(l_Prac);
    lowerLayout->addWidget(b_Prac);
    layout->addWidget(lower);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    layout->addWidget(close);
    lower->setVisible(!tylkoPodatnicy);
    new PickListKeys(e_Szukaj1, l_Podat);
    new PickListKeys(e_Szukaj2, l_Prac);
    b_Podat->setDefault(true);
    // Calling start() on a running timer begins its wait anew, so a burst of keystrokes leads to
    // one refill, 500 ms after the last of them.
    for (QTimer* t : {&m_search1, &m_search2, &m_clientClick})
        t->setSingleShot(true);
    m_search1.setInterval(500);
    m_search2.setInterval(500);
    m_clientClick.setInterval(250);
    connect(e_Szukaj1, &QLineEdit::textChanged, this, [this] { m_search1.start(); });
    // Typing here also moves the default button, so that Enter confirms an employee instead of the
    // client.
    connect(e_Szukaj2, &QLineEdit::textChanged, this, [this] { m_search2.start(); b_Prac->setDefault(true); });
    connect(&m_search1, &QTimer::timeout, this, [this] { FillPickList(l_Podat, m_clients, e_Szukaj1->text()); });
    connect(&m_search2, &QTimer::timeout, this, [this] { FillPickList(l_Prac, m_employees, e_Szukaj2->text()); });
    // Loading employees reads files, so it waits until the current row has rested for 250 ms;
    // running through the list with the arrow keys does not read for each row passed.
    connect(l_Podat, &QListWidget::currentRowChanged, this, [this] { m_clientClick.start(); });
    connect(&m_clientClick, &QTimer::timeout, this, [this] { fillEmployees(); });
    connect(b_Podat, &QPushButton::clicked, this, [this] {
        if (ConfirmTaxpayer())
            accept();
    });
    connect(l_Podat, &QListWidget::itemDoubleClicked, b_Podat, &QPushButton::click);
    connect(b_Prac, &QPushButton::clicked, this, [this] { ConfirmEmployee(); });
    connect(l_Prac, &QListWidget::itemDoubleClicked, b_Prac, &QPushButton::click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The input dialog gives back the chosen text, so its position is looked up in items.
    // Cancelling gives -1, which ConfirmTaxpayer takes as a refusal.
    ChooseVariant = [this](const QString& title, const QStringList& items) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, title, title, items, 0, false, &ok);
        return ok ? int(items.indexOf(chosen)) : -1;
    };
    // A failed read has already been told to the user; m_clients then stays empty and the dialog
    // opens with nothing to pick.
    ReadProductFiles([this] { m_clients = AccountingClients(m_dataDir); });
    FillPickList(l_Podat, m_clients, QString());
}

// The old employees are dropped before the read, so no current client, or a failed read, leaves an
// empty list and not the employees of the client chosen before. The text already in the employee
// search still applies to the new entries.
void TForm_PodatList::fillEmployees()
{
    const TPickEntry* c = CurrentPick(l_Podat, m_clients);
    m_employees.clear();
    if (c)
        ReadProductFiles([&] { m_employees = AccountingEmployees(m_dataDir, c->Key); });
    FillPickList(l_Prac, m_employees, e_Szukaj2->text());
}

// Loads the employees directly and does not wait for the click timer, so their list is filled
// before the dialog is first shown. A key that is not among the clients leaves the dialog as it
// was.
void TForm_PodatList::Preselect(const QString& client)
{
    if (SelectPick(l_Podat, m_clients, client))
        fillEmployees();
}

QString TForm_PodatList::Client() const
{
    const TPickEntry* c = CurrentPick(l_Podat, m_clients);
    return c ? c->Key : QString();
}

QString TForm_PodatList::ClientText() const
{
    const TPickEntry* c = CurrentPick(l_Podat, m_clients);
    return c ? c->Text : QString();
}

bool TForm_PodatList::ConfirmTaxpayer()
{
    if (Client().isEmpty()) {
        AppMessageBoxCaption(QStringLiteral("Nie wybrano podatnika."), QStringLiteral("Uwaga !"), mb::IconWarning);
        return false;
    }
    // Cleared before any return below, so an employee or variant from an earlier confirmation
    // cannot stay beside the new client.
    EmployeeId.clear();
    EmployeeName.clear();
    IdWariant.clear();
    NameWariant.clear();
    if (m_bezWariantow)
        return true;
    QStringList variants;
    if (!ReadProductFiles([&] { variants = AccountingVariants(m_dataDir, Client()); }))
        return false;
    // With one variant or none there is nothing to ask: the id becomes "1" and NameWariant stays
    // empty.
    if (variants.size() < 2) {
        IdWariant = QStringLiteral("1");
        return true;
    }
    QStringList names;
    // Variants come as "id=name": "2=Firma" is shown as "Firma". Without a "=" indexOf gives -1,
    // so mid(0) shows the whole text.
    for (const QString& v : variants)
        names << v.mid(v.indexOf(u'=') + 1);
    // ChooseVariant can be replaced or unset, so its answer is checked against the range before it
    // is used as an index.
    const int i = ChooseVariant ? ChooseVariant(QStringLiteral("Wybierz \"wariant\" danych"), names) : -1;
    if (i < 0 || i >= variants.size())
        return false;
    // names was built in the order of variants, so one index serves both; "2=Firma" gives the id
    // "2".
    IdWariant = variants[i].left(variants[i].indexOf(u'='));
    NameWariant = names[i];
    return true;
}

// Closes the dialog itself on both paths, whereas ConfirmTaxpayer only answers and leaves accept()
// to its button's handler.
void TForm_PodatList::ConfirmEmployee()
{
    const TPickEntry* e = CurrentPick(l_Prac, m_employees);
    if (Client().isEmpty() || !e) {
        reject();
        return;
    }
    EmployeeId = e->Key;
    EmployeeName = e->Text;
    accept();
}

bool SelectTaxpayerOrEmployee(TResultWyborPodatLubPrac& r, const QString& dataDir, bool tylkoPodatnicy,
                              bool bezWariantowDanych, QWidget* parent)
{
    TForm_PodatList picker(dataDir, tylkoPodatnicy, bezWariantowDanych, parent);
    // The row kept in r is only a first guess, checked against the count because the client list
    // may have changed since. The client picked last is found by key and so overrides it below.
    if (r.Index1 >= 0 && r.Index1 < picker.l_Podat->count())
        picker.l_Podat->setCurrentRow(r.Index1);
    if (!LastPickedTaxpayer().isEmpty())
        picker.Preselect(LastPickedTaxpayer());
    if (picker.exec() != QDialog::Accepted)
        return false;
    // This read happens after the dialog was accepted and can still fail; the indexes and the last
    // picked taxpayer then keep their earlier values.
    if (!ReadProductFiles([&] {
            FillTaxpayerPick(r, dataDir, picker.Client(), picker.ClientText(),
                             tylkoPodatnicy ? QString() : picker.EmployeeId, picker.EmployeeName,
                             bezWariantowDanych ? QString() : picker.IdWariant, picker.NameWariant);
        }))
        return false;
    r.Index1 = picker.l_Podat->currentRow();
    r.Index2 = picker.l_Prac->currentRow();
    // This key is what the next picker hands to Preselect.
    LastPickedTaxpayer() = r.SubFolder;
    return true;
}

QStringList& PickedAccountingData()
{
    static QStringList picked;
    return picked;
}

// 2 gives the second record and any other number the first, so the index stays within the array.
// The reference stays valid for the whole run.
TResultWyborPodatLubPrac& KeptPick(int person)
{
    static TResultWyborPodatLubPrac kept[2];
    return kept[person == 2 ? 1 : 0];
}

TFrame_KTDataSelect::TFrame_KTDataSelect(const QString& dataDir, QWidget* parent) : QWidget(parent), m_dataDir(dataDir)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral(" Dane z programu KANTOREK ORV"), this), 0, 0, 1, 3);
    b_dane1 = new QPushButton(QStringLiteral("podatnik >"), this);
    b_dane1->setToolTip(QStringLiteral("Wybór danych podatnika (lub męża w osobnym rozliczeniu małżeństwa)"));
    b_dane2 = new QPushButton(QStringLiteral("małżonek >"), this);
    b_dane2->setToolTip(QStringLiteral("Wybór danych małżonka (lub żony w osobnym rozliczeniu małżeństwa)"));
    l_p = new QLabel(this);
    l_m = new QLabel(this);
    b_Clear1 = new QPushButton(QStringLiteral("X"), this);
    b_Clear1->setToolTip(QStringLiteral("Usuwa powiązanie z danymi podatnika (męża)"));
    b_Clear2 = new QPushButton(QStringLiteral("X"), this);
    b_Clear2->setToolTip(QStringLiteral("Usuwa powiązanie z danymi małżonka (żony)"));
    grid->addWidget(b_dane1, 1, 0);
    grid->addWidget(l_p, 1, 1);
    grid->addWidget(b_Clear1, 1, 2);
    grid->addWidget(b_dane2, 2, 0);
    grid->addWidget(l_m, 2, 1);
    grid->addWidget(b_Clear2, 2, 2);
    for (int person : {1, 2}) {
        // person is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(person == 1 ? b_dane1 : b_dane2, &QPushButton::clicked, this, [this, person] {
            if (SelectTaxpayerOrEmployee(KeptPick(person), m_dataDir, false, false, this))
                Apply(KeptPick(person), person == 1 ? QStringLiteral("1_") : QStringLiteral("2_"));
        });
        connect(person == 1 ? b_Clear1 : b_Clear2, &QPushButton::clicked, this, [this, person] { Clear(person); });
    }
    // A second wizard shows the earlier picks.
    Apply(KeptPick(1), QStringLiteral("1_"));
    Apply(KeptPick(2), QStringLiteral("2_"));
}

// A prefix other than "1_" goes to the spouse's label. The X buttons follow the kept records, not
// r, so a caller must have updated KeptPick before calling.
void TFrame_KTDataSelect::Apply(const TResultWyborPodatLubPrac& r, const QString& prefix)
{
    const bool taxpayer = prefix == QLatin1String("1_");
    (taxpayer ? l_p : l_m)->setText(r.Caption);
    ApplyPick(PickedAccountingData(), r.DataList, prefix);
    b_Clear1->setVisible(!KeptPick(1).PodatPath.isEmpty());
    b_Clear2->setVisible(!KeptPick(2).PodatPath.isEmpty());
}

void TFrame_KTDataSelect::Clear(int person)
{
    // The record is emptied first because Apply reads it to decide whether the X button shows; the
    // label and the lines then take the same path as a new pick.
    KeptPick(person).Clear();
    Apply(KeptPick(person), person == 1 ? QStringLiteral("1_") : QStringLiteral("2_"));
}

} // namespace orv

/*
 * Shows a taxpayer list and, below it, the forms of the current taxpayer, and returns the
 * confirmed pair. Typing in a search edit or moving through the taxpayers starts a timer, and the
 * list is refilled when it runs out. List rows carry an index into m_clients or m_forms, so a row
 * is resolved through that index and not through its position. SelectTaxpayerForm drives it all:
 * it preselects a taxpayer, runs the dialog, fills the result and remembers the taxpayer for the
 * next time.
 */
#include "import_ui/pickers/formpicker.h"

#include "import_ui/pickers/picklist.h"

#include "foundation/platform/userprompts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

// Returns a reference to one string kept for the life of the process, so callers both read it and
// assign to it.
QString& LastPickedTaxpayer()
{
    static QString last;
    return last;
}

TForm_PodatFormulList::TForm_PodatFormulList(const QString& dataDir, int year, const QStringList& symbols, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_year(year), m_symbols(symbols)
{
    setWindowTitle(QStringLiteral("Wybór formularza z Kantorka ORV"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Szukaj podatnika"), this));
    e_Szukaj1 = new QLineEdit(this);
    layout->addWidget(e_Szukaj1);
    l_Podat = new QListWidget(this);
    layout->addWidget(l_Podat);
    layout->addWidget(new QLabel(QStringLiteral("&Szukaj formularz"), this));
    e_Szukaj2 = new QLineEdit(this);
    layout->addWidget(e_Szukaj2);
    l_Formul = new QListWidget(this);
    layout->addWidget(l_Formul);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    // These helpers belong to their edits and let the arrow and page keys move the list while the
    // cursor stays in the search field.
    new PickListKeys(e_Szukaj1, l_Podat);
    new PickListKeys(e_Szukaj2, l_Formul);
    for (QTimer* t : {&m_search1, &m_search2, &m_clientClick})
        t->setSingleShot(true);
    // Each keystroke restarts the 500 ms wait, so a list is filtered after a pause and not per
    // letter: keys at 0, 200 and 400 ms cause one refill at about 900 ms.
    m_search1.setInterval(500);
    m_search2.setInterval(500);
    // Changing the taxpayer reads files, so running quickly through the rows waits for a 250 ms
    // rest before the forms are loaded.
    m_clientClick.setInterval(250);
    connect(e_Szukaj1, &QLineEdit::textChanged, this, [this] { m_search1.start(); });
    connect(e_Szukaj2, &QLineEdit::textChanged, this, [this] { m_search2.start(); });
    connect(&m_search1, &QTimer::timeout, this, [this] { FillPickList(l_Podat, m_clients, e_Szukaj1->text()); });
    connect(&m_search2, &QTimer::timeout, this, [this] { FillPickList(l_Formul, m_forms, e_Szukaj2->text()); });
    connect(l_Podat, &QListWidget::currentRowChanged, this, [this] { m_clientClick.start(); });
    connect(&m_clientClick, &QTimer::timeout, this, [this] { fillForms(); });
    connect(l_Formul, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Comes last because it fills both lists and reads the search edit, which have to exist by
    // then.
    fillClients();
}

// If the read throws, the user gets a message and m_clients stays empty, so the dialog opens with
// empty lists. A lone taxpayer is selected at once.
void TForm_PodatFormulList::fillClients()
{
    ReadProductFiles([this] { m_clients = AccountingClients(m_dataDir, true); });
    FillPickList(l_Podat, m_clients, QString());
    if (l_Podat->count() == 1)
        l_Podat->setCurrentRow(0);
    fillForms();
}

// m_forms is emptied first, so with no current taxpayer or after a failed read the list ends up
// empty and does not show the previous taxpayer's forms. Text already in the form search still
// applies to the new list.
void TForm_PodatFormulList::fillForms()
{
    m_forms.clear();
    if (QListWidgetItem* item = l_Podat->currentItem())
        ReadProductFiles([&] {
            m_forms = AccountingForms(m_dataDir, m_clients[size_t(item->data(Qt::UserRole).toInt())].Key, m_year,
                                      m_symbols);
        });
    FillPickList(l_Formul, m_forms, e_Szukaj2->text());
    // The focus moves on to the form search only when there is something to choose from.
    if (!m_forms.empty() && l_Podat->currentItem())
        e_Szukaj2->setFocus();
}

// Loads the forms directly, without waiting for the timer that the row change starts. An unknown
// folder changes nothing.
void TForm_PodatFormulList::Preselect(const QString& client)
{
    if (SelectPick(l_Podat, m_clients, client))
        fillForms();
}

// Both values are copied out, so they stay valid after the dialog is gone. On false the arguments
// are left untouched.
bool TForm_PodatFormulList::Chosen(QString& client, TPickEntry& form) const
{
    QListWidgetItem* c = l_Podat->currentItem();
    QListWidgetItem* f = l_Formul->currentItem();
    if (!c || !f)
        return false;
    client = m_clients[size_t(c->data(Qt::UserRole).toInt())].Key;
    form = m_forms[size_t(f->data(Qt::UserRole).toInt())];
    return true;
}

// Also reached by double-clicking a form. The taxpayer is checked first, as the forms depend on
// it.
void TForm_PodatFormulList::Confirm()
{
    if (!l_Podat->currentItem()) {
        AppMessageBoxCaption(QStringLiteral("Nie wybrano podatnika."), QStringLiteral("Uwaga !"), mb::IconError);
        return;
    }
    if (!l_Formul->currentItem()) {
        AppMessageBoxCaption(QStringLiteral("Nie wybrano formularza."), QStringLiteral("Uwaga !"), mb::IconError);
        return;
    }
    accept();
}

// Returns true only when the dialog was accepted and ConfirmFormPick ran without an exception;
// LastPickedTaxpayer changes only in that case. A SubFolder already in r takes priority over the
// last pick for the preselection.
bool SelectTaxpayerForm(TResultWyborFormularzaKT& r, const QString& dataDir, int year, const QStringList& symbols,
                        QWidget* parent)
{
    TForm_PodatFormulList picker(dataDir, year, symbols, parent);
    picker.Preselect(r.SubFolder.isEmpty() ? LastPickedTaxpayer() : r.SubFolder);
    if (picker.exec() != QDialog::Accepted)
        return false;
    QString client;
    TPickEntry form;
    if (!picker.Chosen(client, form))
        return false;
    if (!ReadProductFiles([&] { ConfirmFormPick(r, dataDir, client, form); }))
        return false;
    // These are rows of the lists as filtered at that moment: if a search leaves entries 3 and 7,
    // choosing the second stores 1.
    r.Index1 = picker.l_Podat->currentRow();
    r.Index2 = picker.l_Formul->currentRow();
    LastPickedTaxpayer() = client;
    return true;
}

} // namespace orv

// The paste dialog of "Wklej dane".
#include "docwindow_ui/exchange/pastedatadialog.h"

#include "foundation/platform/userprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

// Builds the dialog empty and at a fixed size. The caller fills it through the setters before
// running it and reads the choice back through the getters.
TForm_PasteData::TForm_PasteData(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wklej dane"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Lista danych do wklejenia - zaznacz zakres danych"), this));
    lb_Text = new QListWidget(this);
    // Lets the user pick separate lines or ranges with Ctrl and Shift.
    lb_Text->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lb_Text, 1);
    auto* row = new QHBoxLayout;
    b_SelAll = new QPushButton(QStringLiteral("&Wszystko"), this);
    c_NoNumFields = new QCheckBox(QStringLiteral("Wklej &bez numerów pól."), this);
    l_Field = new QLabel(QStringLiteral("Od pozycji:"), this);
    lb_Field = new QComboBox(this);
    row->addWidget(b_SelAll);
    row->addWidget(c_NoNumFields);
    row->addWidget(l_Field);
    row->addWidget(lb_Field, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("Wklej"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    setFixedSize(480, 360);
    connect(b_SelAll, &QPushButton::clicked, lb_Text, &QListWidget::selectAll);
    // The clicked signal comes from the user's action and not from setChecked, which is why
    // SetNoNum calls the handler itself.
    connect(c_NoNumFields, &QCheckBox::clicked, this, [this] { c_NoNumFieldsClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The check box starts off, so this disables the start field and its label from the beginning.
    c_NoNumFieldsClick();
}

QStringList TForm_PasteData::Text() const
{
    QStringList out;
    for (int i = 0; i < lb_Text->count(); ++i)
        out << lb_Text->item(i)->text();
    return out;
}

// Replaces the lines, which also drops any selection made before.
void TForm_PasteData::SetText(const QStringList& lines)
{
    lb_Text->clear();
    lb_Text->addItems(lines);
}

QStringList TForm_PasteData::FieldList() const
{
    QStringList out;
    for (int i = 0; i < lb_Field->count(); ++i)
        out << lb_Field->itemText(i);
    return out;
}

void TForm_PasteData::SetFieldList(const QStringList& symbols)
{
    // Filling an emptied combo box makes its first entry current, so a start field has to be set
    // after the list, not before.
    lb_Field->clear();
    lb_Field->addItems(symbols);
}

QString TForm_PasteData::SelField() const
{
    // An empty string means that no field is chosen.
    return lb_Field->currentIndex() < 0 ? QString() : lb_Field->currentText();
}

void TForm_PasteData::SetSelField(const QString& symbol)
{
    // A symbol that is not in the list gives index -1, which clears the choice, and SelField then
    // returns an empty string. The match is exact and case-sensitive.
    lb_Field->setCurrentIndex(lb_Field->findText(symbol));
}

bool TForm_PasteData::NoNum() const
{
    return c_NoNumFields->isChecked();
}

void TForm_PasteData::SetNoNum(bool on)
{
    c_NoNumFields->setChecked(on);
    c_NoNumFieldsClick();
}

QStringList TForm_PasteData::GetText() const
{
    QStringList out;
    // Goes through the rows instead of selectedItems, whose order is not guaranteed. With rows 0
    // to 3 and the user picking 3 and then 1, the result is row 1 followed by row 3.
    for (int i = 0; i < lb_Text->count(); ++i)
        if (lb_Text->item(i)->isSelected())
            out << lb_Text->item(i)->text();
    return out;
}

// The start field matters only when values are pasted without their numbers, so it is enabled
// together with the check box.
void TForm_PasteData::c_NoNumFieldsClick()
{
    l_Field->setEnabled(c_NoNumFields->isChecked());
    lb_Field->setEnabled(c_NoNumFields->isChecked());
}

void TForm_PasteData::OKBtnClick()
{
    // With nothing selected the dialog stays open after the message, so an accepted dialog has at
    // least one line when it is closed by this button.
    if (lb_Text->selectedItems().isEmpty()) {
        AppMessageBox(QStringLiteral("Nie zaznaczono tekstu do wklejenia"), QStringLiteral("Wklej dane ..."),
                      mb::IconError);
        return;
    }
    accept();
}

} // namespace orv

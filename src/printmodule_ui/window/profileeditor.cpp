// The profile name dialog TAFI2VCLProfileEditorForm.
#include "printmodule_ui/printwindow.h"

#include "printmodule_ui/window/windowparts.h"

#include "foundation/platform/userprompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::print {

using windowparts::label;

// FBasic fills the printer list and is what Chosen() reads later, so rows and vector entries must
// keep the same order.
TAFI2VCLProfileEditorForm::TAFI2VCLProfileEditorForm(const std::vector<TRProfileInfo>& basic, QWidget* parent)
    : QDialog(parent), FBasic(basic)
{
    setWindowTitle(QStringLiteral("Edycja profilu drukowania"));
    e_ProfileName = new QLineEdit;
    c_Printers = new QComboBox;
    c_Printers->setMaxVisibleItems(15);
    for (const TRProfileInfo& p : FBasic)
        c_Printers->addItem(p.Name);
    // Qt selects the first row by itself when items are added. Clearing it keeps Chosen() null
    // until the user picks a printer.
    c_Printers->setCurrentIndex(-1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa profilu drukowania:"), e_ProfileName);
    form->addRow(label(QStringLiteral("Na dru&karce:"), c_Printers), c_Printers);
    auto* buttons = new QDialogButtonBox;
    // A button with ActionRole raises neither accepted nor rejected, so the dialog closes with
    // success only through Confirm().
    QPushButton* ok = buttons->addButton(QStringLiteral("Akceptuj"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(561, 195);
}

// The row number doubles as the index into FBasic. The pointer refers into that vector and lasts
// only as long as the vector is unchanged; with no row selected the index is -1 and the result is
// null.
const TRProfileInfo* TAFI2VCLProfileEditorForm::Chosen() const
{
    const int i = c_Printers->currentIndex();
    return i >= 0 && i < int(FBasic.size()) ? &FBasic[size_t(i)] : nullptr;
}

// The name is checked before the printer, and the first failure warns, moves the focus to the box
// at fault and leaves the dialog open.
void TAFI2VCLProfileEditorForm::Confirm()
{
    if (e_ProfileName->text().isEmpty()) {
        AppMessageBoxCaption(QStringLiteral("Profil musi mieć nazwę!"), QStringLiteral("UWAGA!"), mb::IconWarning);
        e_ProfileName->setFocus();
        return;
    }
    if (!Chosen()) {
        AppMessageBoxCaption(QStringLiteral("Profil musi mieć wybraną drukarkę!"), QStringLiteral("UWAGA!"),
                             mb::IconWarning);
        c_Printers->setFocus();
        return;
    }
    accept();
}

} // namespace orv::print

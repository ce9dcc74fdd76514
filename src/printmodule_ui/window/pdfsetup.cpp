// The PDF settings dialog TPDFPrinterSetupForm, also the page of a model printer.
#include "printmodule_ui/printwindow.h"

#include "foundation/platform/userprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orv::print {

namespace {

// Edits the PDF page size, margins, target folder and what happens after saving. Load copies a PDF
// printer's settings into the fields and Store writes them back; in between that printer is not
// touched. updateForm goes from the chosen preset to the fields, SelectPresetForSize from the
// typed size to the preset, and IsUpdateForm keeps each from setting off the other. Presets are in
// millimetres, where -1 stands for the size of the model printer and 0 for a free size, while the
// printers' margins are in hundredths of a millimetre.
struct Preset {
    const char* name;
    int width, height;
};
// The order matters: the constructor starts with index 1, SetUsePrinter selects 3, and
// SelectPresetForSize falls back to 4. A new row also means changing the fixed bounds in
// updateForm and SelectPresetForSize.
const Preset kPresets[] = {{"A5", 150, 210}, {"A4", 210, 297}, {"A3", 297, 418},
                           {"Pobrany z drukarki", -1, -1}, {"Dowolny rozmiar", 0, 0}};

QSpinBox* mmEdit()
{
    auto* s = new QSpinBox;
    // A spin box stops at 99 by default, which would cut a height of 297.
    s->setRange(-100000, 100000);
    return s;
}

} // namespace

TPDFPrinterSetupForm::TPDFPrinterSetupForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ustawienia dla tworzenia pliku PDF"));
    auto* form = new QFormLayout;
    c_PaperSize = new QComboBox;
    for (const Preset& p : kPresets)
        c_PaperSize->addItem(QString::fromUtf8(p.name));
    form->addRow(QStringLiteral("Rozmiar kartki:"), c_PaperSize);
    e_SheetWidth = mmEdit();
    e_SheetHeight = mmEdit();
    e_MargTop = mmEdit();
    e_MargBottom = mmEdit();
    e_MargLeft = mmEdit();
    e_MargRight = mmEdit();
    form->addRow(QStringLiteral("&szerokość (mm):"), e_SheetWidth);
    form->addRow(QStringLiteral("&wysokość (mm):"), e_SheetHeight);
    form->addRow(QStringLiteral("margines &górny (mm)"), e_MargTop);
    form->addRow(QStringLiteral("margines &dolny (mm)"), e_MargBottom);
    form->addRow(QStringLiteral("margines &lewy (mm)"), e_MargLeft);
    form->addRow(QStringLiteral("margines &prawy (mm)"), e_MargRight);
    c_PrinterList = new QComboBox;
    QStringList printers = QPrinterInfo::availablePrinterNames();
    printers.sort(Qt::CaseInsensitive);
    c_PrinterList->addItems(printers);
    b_printerSetup = new QPushButton(QStringLiteral("&Ustawienia"));
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(c_PrinterList, 1);
    printerRow->addWidget(b_printerSetup);
    form->addRow(QStringLiteral("Drukarka wzorcow&a:"), printerRow);
    cb_ViewPDF_default = new QCheckBox(QStringLiteral("Zawsze otwieraj podgląd w domyślnej przeglądarce plików PDF."));
    auto* folderBox = new QGroupBox(QStringLiteral("Folder dla plików PDF:"));
    auto* fl = new QGridLayout(folderBox);
    rb_tempDir = new QRadioButton(QStringLiteral("Taki jak &dla plików tymczasowych"));
    rb_tempDir->setChecked(true);
    rb_Folder = new QRadioButton;
    e_FolderName = new QLineEdit;
    auto* b_FolderName = new QPushButton(QStringLiteral("..."));
    c_OpenFolder = new QCheckBox(QStringLiteral("Otwieraj folder po zapisaniu pliku"));
    c_OpenFolder->setChecked(true);
    // The layout gives both radio buttons the group box as parent, and that makes them exclude
    // each other.
    fl->addWidget(rb_tempDir, 0, 0, 1, 3);
    fl->addWidget(rb_Folder, 1, 0);
    fl->addWidget(e_FolderName, 1, 1);
    fl->addWidget(b_FolderName, 1, 2);
    fl->addWidget(c_OpenFolder, 2, 0, 1, 3);
    c_emailAttached = new QCheckBox(QStringLiteral("Dołącz plik do listu e-mail"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Akceptuj"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(cb_ViewPDF_default);
    layout->addWidget(folderBox);
    layout->addWidget(c_emailAttached);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(c_PaperSize, &QComboBox::currentIndexChanged, this, [this] { updateForm(); });
    for (QSpinBox* s : {e_SheetWidth, e_SheetHeight})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            // Sizes written by updateForm or Load must not be taken for typing, so they do not
            // search for a preset here.
            if (!IsUpdateForm)
                SelectPresetForSize();
        });
    connect(b_FolderName, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QString(), e_FolderName->text());
        if (dir.isEmpty())
            return;
        // The folder is created only after a Yes. If that fails, the earlier folder and choice
        // stay.
        if (!QDir(dir).exists()) {
            if (ShowMessageText(QStringLiteral("Wybrany katalog nie istnieje. Czy utworzyć?"),
                                mb::IconQuestion | mb::YesNo) != id::Yes ||
                !QDir().mkpath(dir))
                return;
        }
        rb_Folder->setChecked(true);
        e_FolderName->setText(dir);
    });
    // activated comes from the user's choice alone, so moving the list in code never changes the
    // model printer.
    connect(c_PrinterList, &QComboBox::activated, this, [this](int index) {
        if (IsUpdateForm)
            return;
        Printer().SetID(c_PrinterList->itemText(index));
        updateForm();
    });
    connect(b_printerSetup, &QPushButton::clicked, this, [this] {
        if (!Printer().SetupDialogExecute(this))
            return;
        // Another printer may have been picked in the setup dialog. A name not on the list gives
        // -1, which clears the selection.
        c_PrinterList->setCurrentIndex(c_PrinterList->findText(Printer().ID()));
        updateForm();
    });
    for (QSpinBox* s : {e_MargTop, e_MargBottom, e_MargLeft, e_MargRight})
        s->setValue(5);
    c_PaperSize->setCurrentIndex(1);
    updateForm();
}

// Creates the model printer on first use, so FPrinter stays null as long as no one has asked for
// it.
TWEKT3LIBCustomPrinter& TPDFPrinterSetupForm::Printer()
{
    if (!FPrinter)
        FPrinter = std::make_shared<TWEKT3LIBPrinter>();
    return *FPrinter;
}

void TPDFPrinterSetupForm::SetUsePrinter(bool on)
{
    if (on)
        c_PaperSize->setCurrentIndex(3);
    else
        SelectPresetForSize();
    // Needed when preset 3 was already selected: then no change signal comes to run the update.
    updateForm();
}

void TPDFPrinterSetupForm::updateForm()
{
    if (IsUpdateForm)
        return;
    // Without the flag, going from A5 to A4 would fail halfway: after the width is set the size is
    // 210 x 210, which matches no preset, and the choice would jump to the free size.
    IsUpdateForm = true;
    // The clamp covers -1, the index of a combo box with no selection.
    const Preset& p = kPresets[std::clamp(c_PaperSize->currentIndex(), 0, 4)];
    // Only a fixed size overwrites the fields. A free size keeps what was typed.
    if (p.width > 0) {
        e_SheetWidth->setValue(p.width);
        e_SheetHeight->setValue(p.height);
    }
    FUsePrinter = p.width == -1;
    if (FUsePrinter) {
        // The model printer's page, turned as it prints.
        try {
            const TPrinterMargins m = Printer().PrinterMargins();
            showPage(Printer().Orientation() == TPrinterOrientation::poLandscape ? TurnedToPortrait(m) : m);
        } catch (const std::exception&) {
            // If the printer cannot be read, the fields keep their values and Store will not
            // record it as the source. Catching here also lets the flag be cleared at the end.
            FUsePrinter = false;
        }
    }
    // Just the model printer's preset locks the fields. A fixed size stays editable: typing
    // another width moves the choice to the free size.
    for (QSpinBox* s : {e_SheetWidth, e_MargLeft, e_MargRight})
        s->setEnabled(p.width >= 0);
    for (QSpinBox* s : {e_SheetHeight, e_MargTop, e_MargBottom})
        s->setEnabled(p.height >= 0);
    c_PrinterList->setEnabled(p.width == -1);
    b_printerSetup->setEnabled(p.width == -1);
    // A printer already selected is kept. Under the other presets the list is cleared, so that it
    // does not name a model printer that is not in use.
    if (p.width == -1 && c_PrinterList->currentIndex() < 0)
        c_PrinterList->setCurrentIndex(c_PrinterList->findText(Printer().ID()));
    else if (p.width != -1)
        c_PrinterList->setCurrentIndex(-1);
    IsUpdateForm = false;
}

void TPDFPrinterSetupForm::SelectPresetForSize()
{
    // Index 4, the free size, is the answer when nothing matches: 210 x 297 gives 1, 210 x 300
    // gives 4.
    int chosen = 4;
    for (int i = 0; i < 5; ++i)
        if (kPresets[i].width == e_SheetWidth->value() && kPresets[i].height == e_SheetHeight->value()) {
            chosen = i;
            break;
        }
    // Holds back the update that the index change would start, so it runs once below, even if the
    // index stays the same.
    IsUpdateForm = true;
    c_PaperSize->setCurrentIndex(chosen);
    IsUpdateForm = false;
    updateForm();
}

// Turns hundredths of a millimetre into whole ones, so 21000 shows as 210 and a fraction is
// dropped. Callers set IsUpdateForm first, as the size passes through mixed values while it is
// written.
void TPDFPrinterSetupForm::showPage(const TPrinterMargins& m)
{
    e_SheetWidth->setValue(m.sheetWidth / 100);
    e_SheetHeight->setValue(m.sheetHeight / 100);
    e_MargLeft->setValue(m.LeftMarg / 100);
    e_MargTop->setValue(m.TopMarg / 100);
    e_MargRight->setValue(m.RightMarg / 100);
    e_MargBottom->setValue(m.BottomMarg / 100);
}

void TPDFPrinterSetupForm::Load(const TWEKT3LIBPDFPrinter& printer)
{
    const TPrinterMargins m = printer.StoredSettings();
    // With no stored page the starting A4 and its 5 mm margins remain.
    if (m.sheetWidth > 0) {
        IsUpdateForm = true;
        showPage(m);
        IsUpdateForm = false;
        SelectPresetForSize();
    }
    // Comes after the stored size, so the model printer's page has the last word.
    if (printer.UsePrinter())
        SetUsePrinter(true);
    cb_ViewPDF_default->setChecked(printer.AutoLaunch);
    rb_tempDir->setChecked(printer.TempFolderPDF);
    rb_Folder->setChecked(!printer.TempFolderPDF);
    e_FolderName->setText(printer.FolderPDF);
    c_OpenFolder->setChecked(printer.OpenFolderAfterSave);
    c_emailAttached->setChecked(printer.SendEmail);
}

void TPDFPrinterSetupForm::Store(TWEKT3LIBPDFPrinter& printer) const
{
    // Starts from the stored settings, so that members not set below keep their values.
    TPrinterMargins m = printer.StoredSettings();
    m.lpx = m.lpy = 0;
    // The reverse of showPage: 210 becomes 21000.
    m.sheetWidth = e_SheetWidth->value() * 100;
    m.sheetHeight = e_SheetHeight->value() * 100;
    m.LeftMarg = e_MargLeft->value() * 100;
    m.TopMarg = e_MargTop->value() * 100;
    m.RightMarg = e_MargRight->value() * 100;
    m.BottomMarg = e_MargBottom->value() * 100;
    printer.SetStoredSettings(m);
    // FUsePrinter is false when the printer could not be read, and FPrinter is null until
    // Printer() is first called. In either case an earlier source is cleared.
    if (FUsePrinter && FPrinter)
        printer.SetSourcePrinter(*FPrinter);
    else
        printer.ClearSourcePrinter();
    printer.AutoLaunch = cb_ViewPDF_default->isChecked();
    printer.TempFolderPDF = rb_tempDir->isChecked();
    printer.FolderPDF = e_FolderName->text();
    printer.SendEmail = c_emailAttached->isChecked();
    printer.OpenFolderAfterSave = c_OpenFolder->isChecked();
    printer.FileNameMask.clear();
}

} // namespace orv::print

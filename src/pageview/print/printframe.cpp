#include "pageview/print/printframe.h"

#include "pageview/print/sheetprinter.h"

#include "formmodel/document/formuldata.h"
#include "foundation/print/pageorder.h"
#include "foundation/platform/userprompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orv {

namespace {

// Sets a control without running its handlers.
template <class W, class F>
void quietly(W* w, F set)
{
    const bool blocked = w->blockSignals(true);
    set();
    w->blockSignals(blocked);
}

} // namespace

TFrame_FormulPrint::TFrame_FormulPrint(TApliParams* params, QWidget* parent) : QWidget(parent), FParams(params)
{
    PrinterNames = [] { return QPrinterInfo::availablePrinterNames(); };
    MakePrinter = [](const QString& name, int copies, int orientation) -> std::unique_ptr<TSheetPrinter> {
        return std::make_unique<TQtSheetPrinter>(name, copies, orientation);
    };
    auto* layout = new QHBoxLayout(this);
    auto* easy = new QWidget(this);
    easy->setFixedWidth(250);
    auto* col = new QVBoxLayout(easy);
    auto* form = new QFormLayout;
    c_PrinterList2 = new QComboBox(easy);
    c_PrinterList2->setToolTip(QStringLiteral("Lista do wyboru drukarki"));
    form->addRow(QStringLiteral("Drukarka:"), c_PrinterList2);
    auto* orient = new QHBoxLayout;
    b_Portrait2 = new QPushButton(QStringLiteral("Pionowo"), easy);
    b_Portrait2->setToolTip(QStringLiteral("Kartka pionowo"));
    b_Landscape2 = new QPushButton(QStringLiteral("Poziomo"), easy);
    b_Landscape2->setToolTip(QStringLiteral("Kartka poziomo"));
    for (QPushButton* b : {b_Portrait2, b_Landscape2}) {
        b->setCheckable(true);
        orient->addWidget(b);
    }
    form->addRow(QStringLiteral("Kartka:"), orient);
    e_Copies2 = new QSpinBox(easy);
    e_Copies2->setRange(1, 1000);
    form->addRow(QStringLiteral("Ilość kopii:"), e_Copies2);
    c_ProfileList = new QComboBox(easy);
    form->addRow(QStringLiteral("Profil:"), c_ProfileList);
    col->addLayout(form);
    auto* size = new QGroupBox(QStringLiteral("Rozmiar"), easy);
    auto* sizeCol = new QVBoxLayout(size);
    r_AdjustToPage = new QRadioButton(QStringLiteral("Dopasuj do marginesów"), size);
    c_Ratio = new QCheckBox(QStringLiteral("Zachowaj proporcje"), size);
    r_Scale = new QRadioButton(QStringLiteral("Rozmiar wg skali:"), size);
    e_Scale2 = new QSpinBox(size);
    e_Scale2->setRange(10, 1000);
    e_Scale2->setSuffix(QStringLiteral(" %"));
    e_Scale2->setValue(100);
    for (QWidget* w : {static_cast<QWidget*>(r_AdjustToPage), static_cast<QWidget*>(c_Ratio),
                       static_cast<QWidget*>(r_Scale), static_cast<QWidget*>(e_Scale2)})
        sizeCol->addWidget(w);
    col->addWidget(size);
    c_TwoPages = new QCheckBox(QStringLiteral("Dwie strony obok siebie"), easy);
    c_Recto = new QCheckBox(QStringLiteral("Najpierw nieparzyste"), easy);
    c_RectoRev = new QCheckBox(QStringLiteral("Parzyste odwrotnie"), easy);
    for (QCheckBox* c : {c_TwoPages, c_Recto, c_RectoRev})
        col->addWidget(c);
    auto* range = new QFormLayout;
    e_Page2 = new QSpinBox(easy);
    e_ToPage2 = new QSpinBox(easy);
    range->addRow(QStringLiteral("od strony:"), e_Page2);
    range->addRow(QStringLiteral("do strony:"), e_ToPage2);
    col->addLayout(range);
    col->addStretch(1);
    SpeedButton1 = new QPushButton(QStringLiteral("Przywróć do&myślne."), easy);
    col->addWidget(SpeedButton1);
    b_Print2 = new QPushButton(QStringLiteral("Drukuj"), easy);
    b_Print2->setDefault(true);
    col->addWidget(b_Print2);
    layout->addWidget(easy);

    ScrollSheet = new QScrollArea(this);
    ScrollSheet->setWidgetResizable(false);
    ScrollSheet->setAlignment(Qt::AlignCenter);
    ScrollSheet->setBackgroundRole(QPalette::Dark);
    FormulPrinterSheet1 = new TFormulPrinterSheet;
    FormulPrinterSheet1->SetCols(2);
    ScrollSheet->setWidget(FormulPrinterSheet1);
    layout->addWidget(ScrollSheet, 1);

    if (FParams)
        FPrintSet = std::make_unique<TPrintSettingMan>(*FParams, State, *FormulPrinterSheet1);
    FQueue = std::make_unique<TPrintJobQueue>(TPrintJobHost{
        FormulPrinterSheet1, &State, FPrintSet.get(), FParams,
        [this]() -> std::unique_ptr<TSheetPrinter> {
            const QString name = CurrentPrinter();
            return name.isEmpty() ? nullptr : MakePrinter(name, State.Copies, State.Orientation);
        },
        {}});

    connect(c_PrinterList2, &QComboBox::currentIndexChanged, this, [this] { applyPrinter(); });
    connect(b_Portrait2, &QPushButton::clicked, this, [this] {
        State.Orientation = 0;
        applyPrinter();
    });
    connect(b_Landscape2, &QPushButton::clicked, this, [this] {
        State.Orientation = 1;
        applyPrinter();
    });
    connect(e_Copies2, &QSpinBox::valueChanged, this, [this](int v) { State.Copies = v; });
    connect(r_AdjustToPage, &QRadioButton::toggled, this, [this] { applyFit(); });
    connect(c_Ratio, &QCheckBox::toggled, this, [this] { applyFit(); });
    connect(e_Scale2, &QSpinBox::valueChanged, this, [this] { applyFit(); });
    connect(c_TwoPages, &QCheckBox::clicked, this, [this] { buildPagesText(true); });
    connect(c_Recto, &QCheckBox::clicked, this, [this] { buildPagesText(false); });
    connect(c_RectoRev, &QCheckBox::clicked, this, [this] { buildPagesText(false); });
    connect(e_Page2, &QSpinBox::valueChanged, this, [this] { rangeChanged(true); });
    connect(e_ToPage2, &QSpinBox::valueChanged, this, [this] { rangeChanged(false); });
    connect(b_Print2, &QPushButton::clicked, this, [this] { Print(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ResetProfile(); });
    connect(c_ProfileList, &QComboBox::activated, this, [this](int i) {
        if (!FPrintSet || i < 0 || i >= FPrintSet->ProfileCount())
            return;
        FPrintSet->IdProfile = FPrintSet->GetProfileID(i);
        FPrintSet->PrinterName.clear();
        reloadFromProfile();
    });
    r_Scale->setChecked(true);
    RefreshPrinters();
    fillProfiles();
}

TFrame_FormulPrint::~TFrame_FormulPrint()
{
    FormulPrinterSheet1->SetFormulData(nullptr);
}

void TFrame_FormulPrint::RefreshPrinters()
{
    const QString kept = CurrentPrinter();
    quietly(c_PrinterList2, [&] {
        c_PrinterList2->clear();
        c_PrinterList2->addItems(PrinterNames());
        const int at = c_PrinterList2->findText(kept.isEmpty() ? QPrinterInfo::defaultPrinterName() : kept);
        c_PrinterList2->setCurrentIndex(at >= 0 ? at : (c_PrinterList2->count() ? 0 : -1));
    });
    applyPrinter();
}

QString TFrame_FormulPrint::CurrentPrinter() const
{
    return c_PrinterList2->currentIndex() < 0 ? QString() : c_PrinterList2->currentText();
}

void TFrame_FormulPrint::SetCurrentPrinter(const QString& name)
{
    c_PrinterList2->setCurrentIndex(c_PrinterList2->findText(name));
}

void TFrame_FormulPrint::fillProfiles()
{
    quietly(c_ProfileList, [&] {
        c_ProfileList->clear();
        if (!FPrintSet)
            return;
        FPrintSet->ReadProfiles();
        for (int i = 0; i < FPrintSet->ProfileCount(); ++i) {
            c_ProfileList->addItem(FPrintSet->GetProfileName(i));
            if (FPrintSet->GetProfileID(i) == FPrintSet->IdProfile)
                c_ProfileList->setCurrentIndex(i);
        }
    });
}

void TFrame_FormulPrint::applyPrinter()
{
    if (FLoading)
        return;
    const QString name = CurrentPrinter();
    std::unique_ptr<TSheetPrinter> printer = name.isEmpty() ? nullptr : MakePrinter(name, 1, State.Orientation);
    if (printer) {
        FormulPrinterSheet1->SetPrinterMetrics(printer->Dpi(), printer->PaperSize(), printer->PageRect());
        FPaper = printer->PaperSize();
        fitSheetToView();
    }
    if (FPrintSet && FPrintSet->PrinterName != name) {
        FPrintSet->PrinterName = name;
        reloadFromProfile();
    }
    syncControls();
    applyFit();
}

void TFrame_FormulPrint::fitSheetToView()
{
    if (FPaper.isEmpty())
        return;
    const QSize view = ScrollSheet->viewport()->size() - QSize(8, 8);
    const double k = std::min(double(view.width()) / FPaper.width(), double(view.height()) / FPaper.height());
    const QSize size = (QSizeF(FPaper) * std::max(k, 0.05)).toSize();
    if (size != FormulPrinterSheet1->size())
        FormulPrinterSheet1->resize(size);
}

void TFrame_FormulPrint::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitSheetToView();
}

void TFrame_FormulPrint::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    fitSheetToView();
}

void TFrame_FormulPrint::reloadFromProfile()
{
    if (!FPrintSet || !FormulData() || CurrentPrinter().isEmpty())
        return;
    FLoading = true;
    FPrintSet->FormulSymbol = FormulData()->ProjectSymbol;
    if (!FPrintSet->Load())
        FormulPrinterSheet1->SetPages(QString());
    FLoading = false;
    fillProfiles();
    syncControls();
}

void TFrame_FormulPrint::syncControls()
{
    FLoading = true;
    const int sheets = FormulPrinterSheet1->LogPageCount();
    e_Page2->setRange(1, std::max(1, sheets));
    e_ToPage2->setRange(1, std::max(1, sheets));
    e_Page2->setValue(State.RangeStart > 0 ? State.RangeStart : 1);
    e_ToPage2->setValue(State.RangeEnd > 0 ? State.RangeEnd : std::max(1, sheets));
    e_Copies2->setValue(State.Copies);
    b_Portrait2->setChecked(State.Orientation == 0);
    b_Landscape2->setChecked(State.Orientation == 1);
    r_AdjustToPage->setChecked(State.AdjustToMargins);
    r_Scale->setChecked(!State.AdjustToMargins);
    c_Ratio->setChecked(State.KeepProportions);
    c_Ratio->setEnabled(State.AdjustToMargins);
    e_Scale2->setEnabled(!State.AdjustToMargins);
    c_TwoPages->setChecked(State.TwoPages);
    c_Recto->setChecked(State.OddFirst);
    c_RectoRev->setChecked(State.EvenReversed);
    c_RectoRev->setEnabled(State.OddFirst);
    FLoading = false;
}

void TFrame_FormulPrint::SetFormulData(TFormulData* doc)
{
    if (doc == FormulData())
        return;
    FormulPrinterSheet1->SetFormulData(doc);
    if (FPrintSet)
        FPrintSet->PrinterName.clear();
    applyPrinter();
    syncControls();
    applyFit();
    FormulPrinterSheet1->SetCurrentLogPage(1);
}

void TFrame_FormulPrint::applyFit()
{
    if (FLoading)
        return;
    State.AdjustToMargins = r_AdjustToPage->isChecked();
    State.KeepProportions = c_Ratio->isChecked();
    c_Ratio->setEnabled(State.AdjustToMargins);
    e_Scale2->setEnabled(!State.AdjustToMargins);
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    if (State.AdjustToMargins) {
        for (int n = 1; n <= sheet.LogPageCount(); ++n)
            State.KeepProportions ? sheet.AdjustWidthOrHeight(n) : sheet.AdjustWidthHeight(n);
    } else {
        sheet.SetScaleHeight(100);
        for (int n = 1; n <= sheet.LogPageCount(); ++n) {
            sheet.SetScaleLogPage(n, e_Scale2->value());
            sheet.SetScaleHightLogPage(n, 100);
        }
    }
    sheet.update();
}

void TFrame_FormulPrint::buildPagesText(bool twoPagesClicked)
{
    if (FLoading || !FormulData())
        return;
    State.TwoPages = c_TwoPages->isChecked();
    State.OddFirst = c_Recto->isChecked();
    State.EvenReversed = c_RectoRev->isChecked();
    c_RectoRev->setEnabled(State.OddFirst);
    const int count = FormulData()->PageCount();
    const int perSheet = State.TwoPages ? 2 : 1;
    int mode = State.TwoPages ? (count > 2 ? po_BookletDouble : po_BookletSingle) : po_Sequential;
    if (State.OddFirst)
        mode |= State.EvenReversed ? po_OddFirstEvenRev : po_OddFirst;
    State.RangeStart = 1;
    FormulPrinterSheet1->SetPages(PrintPageOrder(perSheet, mode, 1, count));
    if (twoPagesClicked) {
        FormulPrinterSheet1->SetCols(perSheet);
        FormulPrinterSheet1->LogPagesSetAction(lpa_LeftToRight);
        FormulPrinterSheet1->ArrangeLeftToRight(FormulPrinterSheet1->CurrentLogPage());
    }
    syncControls();
    applyFit();
}

void TFrame_FormulPrint::rangeChanged(bool startMoved)
{
    if (FLoading)
        return;
    FLoading = true;
    if (startMoved && e_Page2->value() > e_ToPage2->value())
        e_ToPage2->setValue(e_Page2->value());
    if (!startMoved && e_ToPage2->value() < e_Page2->value())
        e_Page2->setValue(e_ToPage2->value());
    FLoading = false;
    const int sheets = FormulPrinterSheet1->LogPageCount();
    State.RangeStart = e_Page2->value() == 1 ? 0 : e_Page2->value();
    State.RangeEnd = e_ToPage2->value() == sheets ? 0 : e_ToPage2->value();
}

void TFrame_FormulPrint::ApplyParams()
{
    if (!FPrintSet)
        return;
    if (FPrintSet->PrinterName.isEmpty())
        FPrintSet->PrinterName = CurrentPrinter();
    if (!FPrintSet->PrinterName.isEmpty())
        FPrintSet->Save();
    fillProfiles();
}

void TFrame_FormulPrint::ResetProfile()
{
    if (!FPrintSet
        || AppMessageBox(QStringLiteral("Czy zastąpić Twoje ustawienia wydruku ustawieniami standardowymi?"),
                         QStringLiteral("UWAGA!"), mb::IconQuestion | mb::YesNo | mb::DefButton2)
               != id::Yes)
        return;
    const QString id = FPrintSet->IdProfile, name = FPrintSet->Caption();
    FPrintSet->Delete();
    State = TPrintFrameState();
    FormulPrinterSheet1->SetPages(QString());
    FPrintSet->IdProfile = id;
    FPrintSet->SetCaption(name);
    ApplyParams();
    syncControls();
    applyFit();
}

void TFrame_FormulPrint::Print()
{
    if (!FormulData())
        return;
    if (CurrentPrinter().isEmpty()) {
        AppMessageBox(QStringLiteral("Nie wybrano drukarki."), QStringLiteral("UWAGA!"), mb::IconError);
        return;
    }
    FQueue->Print();
}

TForm_FormulPrint::TForm_FormulPrint(TApliParams* params, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wydruk"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FormulPrint = new TFrame_FormulPrint(params, this);
    FormulPrint->setObjectName(QStringLiteral("FormulPrint"));
    layout->addWidget(FormulPrint);
    resize(900, 650);
}

void TForm_FormulPrint::SetFormulData(TFormulData* doc)
{
    FormulPrint->SetFormulData(doc);
    if (doc)
        setWindowTitle(QStringLiteral("Wydruk") + QStringLiteral(": ") + doc->GetCaption(true));
}

void TForm_FormulPrint::closeEvent(QCloseEvent* e)
{
    if (!FormulPrint->PrintThreadCloseQuery()) {
        e->ignore();
        return;
    }
    if (FormulPrint->PrintSet() && FormulPrint->PrintSet()->Modified()) {
        const int answer =
            AppMessageBox(QStringLiteral("Czy zapisać w profilu \"%1\" zmienione ustawienia wydruku?")
                              .arg(FormulPrint->PrintSet()->Caption().isEmpty() ? QStringLiteral("Bez nazwy")
                                                                                : FormulPrint->PrintSet()->Caption()),
                          QStringLiteral("UWAGA!"), mb::IconQuestion | mb::YesNoCancel);
        if (answer == id::Cancel) {
            e->ignore();
            return;
        }
        if (answer == id::Yes)
            FormulPrint->ApplyParams();
    }
    QDialog::closeEvent(e);
}

void TForm_FormulPrint::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_P && e->modifiers() & Qt::ControlModifier) {
        FormulPrint->ApplyParams();
        FormulPrint->Print();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace orv

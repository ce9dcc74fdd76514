/*
 * Runs the print window: a frame with a simple panel beside a preview sheet, and a dialog that
 * hosts it. State holds the print settings; syncControls copies it to the controls, and applyFit,
 * buildPagesText and rangeChanged copy user changes back and pass them to the sheet. FLoading
 * mutes those handlers while code fills the controls. A change of printer or document goes through
 * applyPrinter, which takes the paper metrics, loads the matching profile, then syncs and fits.
 * Printing goes to the job queue, which asks for a printer only when it needs one. The dialog adds
 * saved placement, close checks and shortcuts.
 */
#include "pageview/print/printframe.h"

#include "pageview/print/printdialogs.h"
#include "pageview/print/sheetprinter.h"

#include "formmodel/document/formuldata.h"
#include "foundation/print/pageorder.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/paramsections.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMainWindow>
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
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Sets a control without running its handlers.
template <class W, class F>
void quietly(W* w, F set)
{
    // The earlier blocking state is put back rather than simply cleared, so a nested call does not
    // unblock a control too soon.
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
    ChoosePrinter = [this](QString& printer) { return SelectPrinter(printer, this); };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* easy = new QWidget(this);
    EasyPanel = easy;
    easy->setObjectName(QStringLiteral("EasyPanel"));
    easy->setFixedWidth(260);
    auto* col = new QVBoxLayout(easy);
    auto* form = new QFormLayout;
    c_PrinterList2 = new QComboBox(easy);
    c_PrinterList2->setToolTip(QStringLiteral("Lista do wyboru drukarki"));
    form->addRow(QStringLiteral("Drukarka:"), c_PrinterList2);
    b_PrinterParam2 = new QPushButton(QStringLiteral("Parametry drukarki"), easy);
    form->addRow(QString(), b_PrinterParam2);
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
    c_ProfileList2 = new QComboBox(easy);
    form->addRow(QStringLiteral("Profil:"), c_ProfileList2);
    c_Layers2 = new TCheckedList(easy);
    form->addRow(QStringLiteral("Warstwy:"), c_Layers2);
    c_Corrects2 = new QComboBox(easy);
    form->addRow(QStringLiteral("Korekty:"), c_Corrects2);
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
    b_100b = new QPushButton(QStringLiteral("100"), size);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(e_Scale2, 1);
    scaleRow->addWidget(b_100b);
    sizeCol->addWidget(r_AdjustToPage);
    sizeCol->addWidget(c_Ratio);
    sizeCol->addWidget(r_Scale);
    sizeCol->addLayout(scaleRow);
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
    e_PageLeft2 = new QDoubleSpinBox(easy);
    e_PageTop2 = new QDoubleSpinBox(easy);
    for (QDoubleSpinBox* e : {e_PageLeft2, e_PageTop2}) {
        e->setRange(-10000, 10000);
        e->setDecimals(1);
        e->setSuffix(QStringLiteral(" mm"));
    }
    range->addRow(QStringLiteral("X:"), e_PageLeft2);
    range->addRow(QStringLiteral("Y:"), e_PageTop2);
    col->addLayout(range);
    col->addStretch(1);
    SpeedButton1 = new QPushButton(QStringLiteral("Przywróć do&myślne."), easy);
    col->addWidget(SpeedButton1);
    b_ProofPanel = new QPushButton(QStringLiteral("Zaawansowane >>"), easy);
    col->addWidget(b_ProofPanel);
    b_Print2 = new QPushButton(QStringLiteral("Drukuj"), easy);
    b_Print2->setDefault(true);
    col->addWidget(b_Print2);
    layout->addWidget(easy);

    ControlBar = new QMainWindow(this);
    ControlBar->setObjectName(QStringLiteral("ControlBar"));
    // QMainWindow is a top-level window by default even with a parent; this flag makes it an
    // ordinary child that fits into the layout.
    ControlBar->setWindowFlags(Qt::Widget);
    ScrollSheet = new QScrollArea(ControlBar);
    // The sheet keeps its own size inside the scroll area and is not stretched to the viewport.
    ScrollSheet->setWidgetResizable(false);
    ScrollSheet->setAlignment(Qt::AlignCenter);
    ScrollSheet->setBackgroundRole(QPalette::Dark);
    FormulPrinterSheet1 = new TFormulPrinterSheet;
    FormulPrinterSheet1->SetCols(2);
    ScrollSheet->setWidget(FormulPrinterSheet1);
    ControlBar->setCentralWidget(ScrollSheet);
    layout->addWidget(ControlBar, 1);
    buildFullPanel();

    // Without a parameter store there is no profile manager, so FPrintSet stays null and its users
    // have to check for that.
    if (FParams) {
        FPrintSet = std::make_unique<TPrintSettingMan>(*FParams, State, *FormulPrinterSheet1);
        FormulPrinterSheet1->SetAspectRatioPrinter(FParams->GetParam(QStringLiteral("AspectRatioPrinter")).toDouble());
    }
    // The printer function reads the name, copies and orientation at the time it is called, so a
    // job uses the current settings and not those of construction. With no printer selected it
    // returns null.
    FQueue = std::make_unique<TPrintJobQueue>(TPrintJobHost{
        FormulPrinterSheet1, &State, FPrintSet.get(), FParams,
        [this]() -> std::unique_ptr<TSheetPrinter> {
            const QString name = CurrentPrinter();
            return name.isEmpty() ? nullptr : MakePrinter(name, State.Copies, State.Orientation);
        },
        {}});

    connect(c_PrinterList2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (FLoading)
            return;
        // c_PrinterList is moved only after the change is accepted, so on a refusal it still holds
        // the previous index and c_PrinterList2 can be put back from it.
        if (!ProfileSaveQuery()) {
            quietly(c_PrinterList2, [&] { c_PrinterList2->setCurrentIndex(c_PrinterList->currentIndex()); });
            return;
        }
        quietly(c_PrinterList, [&] { c_PrinterList->setCurrentIndex(i); });
        applyPrinter();
    });
    connect(b_Portrait2, &QPushButton::clicked, this, [this] { setOrientation(0); });
    connect(b_Landscape2, &QPushButton::clicked, this, [this] { setOrientation(1); });
    // The value is mirrored to the other copies box quietly, so the two boxes do not keep
    // notifying each other.
    connect(e_Copies2, &QSpinBox::valueChanged, this, [this](int v) {
        State.Copies = v;
        quietly(e_Copies, [&] { e_Copies->setValue(v); });
    });
    // The toggled signal fires for switching on and for switching off, so choosing r_Scale instead
    // is covered here as well.
    connect(r_AdjustToPage, &QRadioButton::toggled, this, [this] { applyFit(); });
    connect(c_Ratio, &QCheckBox::toggled, this, [this] { applyFit(); });
    connect(e_Scale2, &QSpinBox::valueChanged, this, [this] { applyFit(); });
    // If the box already shows 100, setValue sends no signal, so applyFit is called directly.
    connect(b_100b, &QPushButton::clicked, this, [this] {
        r_Scale->setChecked(true);
        e_Scale2->setValue(100);
        applyFit();
    });
    connect(c_TwoPages, &QCheckBox::clicked, this, [this] { buildPagesText(true); });
    connect(c_Recto, &QCheckBox::clicked, this, [this] { buildPagesText(false); });
    connect(c_RectoRev, &QCheckBox::clicked, this, [this] { buildPagesText(false); });
    connect(e_Page2, &QSpinBox::valueChanged, this, [this] { rangeChanged(true); });
    connect(e_ToPage2, &QSpinBox::valueChanged, this, [this] { rangeChanged(false); });
    // A host that sets OnPrintButton takes over the button; a frame without one prints at once.
    connect(b_Print2, &QPushButton::clicked, this, [this] { OnPrintButton ? OnPrintButton() : Print(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ResetProfile(); });
    connect(b_ProofPanel, &QPushButton::clicked, this, [this] { SetEasyPanelMode(false); });
    for (QComboBox* profiles : {c_ProfileList, c_ProfileList2})
        connect(profiles, &QComboBox::activated, this, [this](int i) {
            if (!FPrintSet || i < 0 || i >= FPrintSet->ProfileCount())
                return;
            // A refused change leaves IdProfile alone, so refilling the lists selects the old
            // profile again.
            if (!ProfileSaveQuery()) {
                fillProfiles();
                return;
            }
            FPrintSet->IdProfile = FPrintSet->GetProfileID(i);
            FPrintSet->PrinterName.clear();
            reloadFromProfile();
        });
    connectFullPanel();
    UpdateFont();
    r_Scale->setChecked(true);
    // There is no document yet, so this only settles the printer and its metrics:
    // reloadFromProfile returns at once. The profile is loaded later, from SetFormulData.
    RefreshPrinters();
    fillProfiles();
    SetEasyPanelMode(true);
}

TFrame_FormulPrint::~TFrame_FormulPrint()
{
    // The sheet goes with the children; nothing of it may call back here.
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    // Child widgets are deleted by the QWidget destructor, when members of this class such as
    // State and FPrintSet no longer exist. A callback or timer left active could then reach
    // destroyed data.
    sheet.OnSetPages = sheet.OnPageChange = nullptr;
    sheet.OnMovePanel = sheet.OnSelectedPanel = nullptr;
    c_Layers->OnChange = c_Layers2->OnChange = nullptr;
    for (QTimer* t : {&Timer1, &Timer3, &Timer4, &Timer5})
        t->stop();
    sheet.SetFormulData(nullptr);
}

// The selection is kept by name, because its index may shift in the new list. With B selected, a
// new list A, B, C gives index 1; if B is gone, the first printer is taken, and an empty list
// gives -1. The lists are filled quietly, so applyPrinter has to be called here.
void TFrame_FormulPrint::RefreshPrinters()
{
    const QString kept = CurrentPrinter();
    const QStringList names = PrinterNames();
    for (QComboBox* list : {c_PrinterList2, c_PrinterList})
        quietly(list, [&] {
            list->clear();
            list->addItems(names);
            const int at = list->findText(kept.isEmpty() ? QPrinterInfo::defaultPrinterName() : kept);
            list->setCurrentIndex(at >= 0 ? at : (list->count() ? 0 : -1));
        });
    applyPrinter();
}

QString TFrame_FormulPrint::CurrentPrinter() const
{
    return c_PrinterList2->currentIndex() < 0 ? QString() : c_PrinterList2->currentText();
}

// Only c_PrinterList2 is allowed to signal, so one change is handled once. An unknown name gives
// index -1, which CurrentPrinter reports as an empty name.
void TFrame_FormulPrint::SetCurrentPrinter(const QString& name)
{
    quietly(c_PrinterList, [&] { c_PrinterList->setCurrentIndex(c_PrinterList->findText(name)); });
    c_PrinterList2->setCurrentIndex(c_PrinterList2->findText(name));
}

// Rebuilds both lists from the profile manager and selects the entry whose id equals IdProfile. It
// runs quietly, so it can also serve to undo a refused choice.
void TFrame_FormulPrint::fillProfiles()
{
    if (FPrintSet)
        FPrintSet->ReadProfiles();
    for (QComboBox* list : {c_ProfileList, c_ProfileList2})
        quietly(list, [&] {
            list->clear();
            if (!FPrintSet)
                return;
            for (int i = 0; i < FPrintSet->ProfileCount(); ++i) {
                list->addItem(FPrintSet->GetProfileName(i));
                if (FPrintSet->GetProfileID(i) == FPrintSet->IdProfile)
                    list->setCurrentIndex(i);
            }
        });
}

// Brings the sheet, the profile and the controls in line with the selected printer. An empty name
// is allowed: the metrics then stay as they are and the rest still runs. Nothing happens while
// FLoading is set.
void TFrame_FormulPrint::applyPrinter()
{
    if (FLoading)
        return;
    const QString name = CurrentPrinter();
    // One copy is enough, as this printer is only asked for its metrics and does not print.
    std::unique_ptr<TSheetPrinter> printer = name.isEmpty() ? nullptr : MakePrinter(name, 1, State.Orientation);
    if (!name.isEmpty() && (!printer || !printer->Valid())) {
        AppMessageBox(QStringLiteral("Wybrana drukarka jest nieaktywna !\nWybierz inną drukarkę."),
                      QStringLiteral("Uwaga !"), mb::IconError);
        QString chosen = name;
        // Cancelled: the operation is abandoned without a word.
        if (!ChoosePrinter || !ChoosePrinter(chosen) || chosen.isEmpty() || chosen == name)
            return;
        const QStringList names = PrinterNames();
        for (QComboBox* list : {c_PrinterList2, c_PrinterList})
            quietly(list, [&] {
                list->clear();
                list->addItems(names);
                list->setCurrentIndex(list->findText(chosen));
            });
        // The new choice goes through the same check, so a second inactive printer brings the
        // message and the chooser back.
        applyPrinter();
        return;
    }
    if (printer) {
        FormulPrinterSheet1->SetPrinterMetrics(printer->Dpi(), printer->PaperSize(), printer->PageRect());
        FPaper = printer->PaperSize();
        fitSheetToView();
    }
    // Loading happens only when the name differs, so repeated calls for the same printer do not
    // overwrite unsaved settings. Clearing PrinterName beforehand is the way to force a load. The
    // name is stored first because the profile is looked up for that printer.
    if (FPrintSet && FPrintSet->PrinterName != name) {
        FPrintSet->PrinterName = name;
        reloadFromProfile();
    }
    // The order matters: applyFit reads the size controls back into State, so they must show the
    // loaded values first. The other way round, the old controls would overwrite the profile just
    // loaded.
    syncControls();
    applyFit();
}

void TFrame_FormulPrint::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitSheetToView();
}

void TFrame_FormulPrint::showEvent(QShowEvent* e)
{
    // The preview is fitted again here because the frame's final size may not have been known
    // before it was shown.
    QWidget::showEvent(e);
    fitSheetToView();
}

// Loads the profile for the current form and printer, and needs a document, a printer and a
// profile manager. FLoading is held during the load so that control handlers do not write
// half-loaded values back. If nothing is stored, the page order is reset to the empty text.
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
    fillLayers();
    fillCorrects();
    syncControls();
    SetEasyPanelMode(State.EasyPanelMode);
}

// Copies State and the sheet count into the controls. FLoading is a plain flag and not a counter:
// it is false on return whatever it was before, so this must not be called from inside another
// loading block.
void TFrame_FormulPrint::syncControls()
{
    FLoading = true;
    const int sheets = FormulPrinterSheet1->LogPageCount();
    // Ranges come before values, since a spin box clamps a value to its current range. With no
    // sheets the range is 1 to 1.
    e_Page2->setRange(1, std::max(1, sheets));
    e_ToPage2->setRange(1, std::max(1, sheets));
    // Zero stands for an open end. With 6 sheets, RangeStart 0 and RangeEnd 4 show as 1 and 4,
    // while RangeEnd 0 shows as 6.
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
    e_Copies->setValue(State.Copies);
    b_Portrait->setChecked(State.Orientation == 0);
    b_Landscape->setChecked(State.Orientation == 1);
    b_IndividualPrinterParam->setChecked(State.DevModeFormul);
    if (QAction* a = Action(QStringLiteral("m_IndividualPrinterParam")))
        a->setChecked(State.DevModeFormul);
    FLoading = false;
    // These follow the reset of FLoading and work from the finished state.
    fillPagesList();
    refreshPagePos();
    refreshScaleEdits();
}

void TFrame_FormulPrint::SetFormulData(TFormulData* doc)
{
    if (doc == FormulData())
        return;
    FormulPrinterSheet1->SetFormulData(doc);
    readCorrects();
    fillLayers();
    // With the name cleared, applyPrinter sees a difference and loads the profile for the new
    // document even though the printer is the same.
    if (FPrintSet)
        FPrintSet->PrinterName.clear();
    applyPrinter();
    // applyPrinter can return early, for example when the chooser is cancelled, so the controls
    // and the fit are brought up to date here in any case.
    syncControls();
    applyFit();
    FormulPrinterSheet1->SetCurrentLogPage(1);
}

// Takes the size settings from the controls into State and applies them to each sheet page. When
// fitting to the margins, c_Ratio chooses between AdjustWidthOrHeight, which keeps proportions,
// and AdjustWidthHeight, which fits both directions.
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
        // The height scale goes back to 100 for the sheet and for each page, so e_Scale2 alone
        // sets the size. At 50, a page gets scale 50 and height scale 100.
        sheet.SetScaleHeight(100);
        for (int n = 1; n <= sheet.LogPageCount(); ++n) {
            sheet.SetScaleLogPage(n, e_Scale2->value());
            sheet.SetScaleHightLogPage(n, 100);
        }
    }
    sheet.update();
}

// Turns the three check boxes into a new page order for the whole document. For 8 pages with two
// side by side and odd first, perSheet is 2 and the mode is po_BookletDouble | po_OddFirst; a
// document of 2 pages gets po_BookletSingle instead. EvenReversed counts only together with
// OddFirst.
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
    // Columns and arrangement change only when the two-page box itself was clicked; the odd and
    // even boxes affect just the order.
    if (twoPagesClicked) {
        FormulPrinterSheet1->SetCols(perSheet);
        FormulPrinterSheet1->LogPagesSetAction(lpa_LeftToRight);
        FormulPrinterSheet1->ArrangeLeftToRight(FormulPrinterSheet1->CurrentLogPage());
    }
    syncControls();
    applyFit();
}

// Keeps start at or below end by pushing the end that was not moved. With 2 to 4 shown, raising
// the start to 6 makes it 6 to 6. FLoading stops the inner setValue from calling this again.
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
    // A range touching the first or last sheet is stored as 0. With 6 sheets, 1 to 6 is stored as
    // 0 and 0, so it still means everything after the sheet count changes.
    State.RangeStart = e_Page2->value() == 1 ? 0 : e_Page2->value();
    State.RangeEnd = e_ToPage2->value() == sheets ? 0 : e_ToPage2->value();
    refreshRangeColours();
}

void TFrame_FormulPrint::ApplyParams()
{
    if (!FPrintSet)
        return;
    // A cleared name is filled from the current printer before saving. If that is empty too,
    // nothing is saved, but the lists are still refreshed.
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
    // The id and caption are held across Delete and put back afterwards, so the defaults are saved
    // under the same profile. No is the preselected answer, and any answer but Yes changes
    // nothing.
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

// Without a document this does nothing; a missing printer is reported before the queue is started.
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

TForm_FormulPrint::TForm_FormulPrint(TApliParams* params, QWidget* parent) : QDialog(parent), FParams(params)
{
    setWindowTitle(QStringLiteral("Wydruk"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FormulPrint = new TFrame_FormulPrint(params, this);
    FormulPrint->setObjectName(QStringLiteral("FormulPrint"));
    layout->addWidget(FormulPrint);
    resize(1000, 700);
    // Printing from the window: the settings saved, the window gone, then
    // the job.
    FormulPrint->OnPrintButton = [this] {
        FormulPrint->ApplyParams();
        // Hiding runs hideEvent, which stores the placement. The pending events are then processed
        // so that the window really disappears before the job starts.
        hide();
        QCoreApplication::processEvents();
        FormulPrint->Print();
        FormulPrint->ApplyParams();
        // The dialog is already hidden, so only the result code is left to set. An exec() call in
        // progress reads it after this handler returns.
        setResult(QDialog::Accepted);
    };
}

void TForm_FormulPrint::SetFormulData(TFormulData* doc)
{
    FormulPrint->SetFormulData(doc);
    // A null document leaves the previous title in place.
    if (doc)
        setWindowTitle(QStringLiteral("Wydruk") + QStringLiteral(": ") + doc->GetCaption(true));
}

void TForm_FormulPrint::showEvent(QShowEvent* e)
{
    if (FParams) {
        const QByteArray placement =
            QByteArray::fromBase64(FParams->GetValues(QStringLiteral("PrintForm"), QStringLiteral("Placement"))
                                       .toString()
                                       .toLatin1());
        // With no stored placement the size from the constructor stays. This runs before the base
        // handler, while the dialog is still being shown.
        if (!placement.isEmpty())
            restoreGeometry(placement);
    }
    FormulPrint->LoadWindowParam();
    QDialog::showEvent(e);
    FormulPrint->RefreshFormulPrinter();
    if (FormulPrint->EasyPanelMode())
        FormulPrint->b_Print2->setFocus();
    else
        FormulPrint->setFocus();
}

// Counterpart of showEvent: the geometry is binary, so it is stored as base64 text under the same
// section and key. It runs both when printing hides the dialog and when the dialog closes.
void TForm_FormulPrint::hideEvent(QHideEvent* e)
{
    if (FParams)
        FParams->SetValuesEx(QStringLiteral("PrintForm"), QStringLiteral("Placement"), st_CurrentUser,
                             QString::fromLatin1(saveGeometry().toBase64()));
    FormulPrint->SaveWindowParam();
    QDialog::hideEvent(e);
}

void TForm_FormulPrint::closeEvent(QCloseEvent* e)
{
    // Either check can keep the dialog open. The question about the profile comes second and is
    // not asked if the print query has already refused.
    if (!FormulPrint->PrintThreadCloseQuery() || !FormulPrint->ProfileSaveQuery()) {
        e->ignore();
        return;
    }
    FormulPrint->SaveWindowParam();
    QDialog::closeEvent(e);
}

void TForm_FormulPrint::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+P takes the same path as the print button, including saving and hiding. Other modifiers
    // held with Ctrl do not prevent it.
    if (e->key() == Qt::Key_P && e->modifiers() & Qt::ControlModifier) {
        FormulPrint->OnPrintButton();
        e->accept();
        return;
    }
    // QDialog would pass Enter on to its default button. While c_Pages has the focus, the key
    // finishes the edit instead and goes no further.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && FormulPrint->c_Pages->hasFocus()) {
        FormulPrint->c_Pages->editingFinished();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace orv

// TPrinterFrame: the frame's controls laid out and wired to the state, and the tab icons.
#include "printmodule_ui/printwindow.h"

#include "printmodule_ui/framecorrections.h"
#include "printmodule_ui/frameicons.h"
#include "printmodule_ui/window/windowparts.h"

#include "printdef/model/formuls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::print {

using windowparts::kActionCaptions;
using windowparts::label;

// The state is held by reference, so it must outlive the frame. The order matters: build() creates
// the controls that start out null, then the visible page is chosen, and only then does
// UpdateFrame bring the controls in line with the state.
TPrinterFrame::TPrinterFrame(TPrinterFrameState& state, QWidget* parent) : QWidget(parent), FState(state)
{
    build();
    const TPagesToPrint pages = FState.PagesToPrint();
    // The preview opens on the first page of the print list, not on page 0: a list starting with
    // PageIndex 4 opens on 4. An empty list or a negative index gives 0.
    FVisiblePage = pages.empty() ? 0 : std::max(0, pages.front().PageIndex);
    UpdateFrame();
}

// Creates the widgets top to bottom, places them in two columns and connects the handlers last.
// Because of that order, the ranges, items and check marks set during layout reach no handler and
// leave the state alone. The handlers mostly share one pattern: write one value to the state, then
// refresh through UpdateFrame or, for shifts and layers, through the lighter repaintViewer.
void TPrinterFrame::build()
{
    setMinimumSize(695, 538);
    auto* top = new QHBoxLayout(this);

    // Left: profile, documents and the preview.
    auto* left = new QVBoxLayout;
    auto* profileRow = new QHBoxLayout;
    c_Printers = new QComboBox;
    c_Printers->setMaxVisibleItems(15);
    c_Printers->setToolTip(QStringLiteral("Wybór drukarki lub pliku PDF."));
    b_printerSetup = new QPushButton(QStringLiteral("Ustawienia"));
    profileRow->addWidget(label(QStringLiteral("Pro&fil:"), c_Printers));
    profileRow->addWidget(c_Printers, 1);
    auto* b_ProfileMenu = new QToolButton;
    b_ProfileMenu->setText(QStringLiteral("..."));
    b_ProfileMenu->setAutoRaise(true);
    b_ProfileMenu->setPopupMode(QToolButton::InstantPopup);
    auto* profileMenu = new QMenu(b_ProfileMenu);
    b_ProfileMenu->setMenu(profileMenu);
    // The menu is filled each time it is about to open, so its commands can fit the profile chosen
    // at that moment.
    connect(profileMenu, &QMenu::aboutToShow, this, [this, profileMenu] { fillProfileMenu(*profileMenu); });
    profileRow->addWidget(b_ProfileMenu);
    profileRow->addWidget(b_printerSetup);
    profileRow->addWidget(new THelpIcon(QStringLiteral(
        "Dla jednej drukarki można mieć kilka profili, każdy z własnymi ustawieniami.\n"
        "Profili podstawowych zainstalowanych drukarek nie można usunąć ani zmienić ich nazwy.\n"
        "Dodatkowa drukarka \"=> Do pliku PDF\" zapisuje wydruk w pliku PDF.")));
    left->addLayout(profileRow);
    tc_Document = new QTabBar;
    tc_Document->setExpanding(false);
    left->addWidget(tc_Document);
    PrintDocumentViewer = new TPrintDocumentViewer;
    PrintDocumentViewer->SetFrame(&FState);
    // The sign of the turn is reversed: a delta of -120 (wheel towards the user) steps +1 to the
    // next page, 120 steps back by one.
    PrintDocumentViewer->OnMouseScroll = [this](int delta) { StepVisiblePage(delta < 0 ? 1 : -1); };
    // A double click shows the window on the whole screen, and back.
    PrintDocumentViewer->OnDoubleClick = [this] {
        QWidget* w = window();
        // The XOR flips the maximized bit alone, so other window state bits are kept and a second
        // double click restores the earlier state.
        w->setWindowState(w->windowState() ^ Qt::WindowMaximized);
    };
    // The preview and l_Info1 below it both have stretch 1. A hidden widget takes no room in a
    // layout, so the preview has the whole height for as long as the label stays hidden.
    left->addWidget(PrintDocumentViewer, 1);
    l_Info1 = new QLabel;
    l_Info1->setAlignment(Qt::AlignCenter);
    l_Info1->hide();
    left->addWidget(l_Info1, 1);
    auto* pageRow = new QHBoxLayout;
    e_VisiblePage = new QComboBox;
    e_VisiblePage->setMaxVisibleItems(15);
    pageRow->addWidget(label(QStringLiteral("Widoczna stron&a:"), e_VisiblePage));
    pageRow->addWidget(e_VisiblePage);
    pageRow->addStretch();
    left->addLayout(pageRow);
    top->addLayout(left, 3);

    // Right: what to print and how. Taller than a low window: it scrolls
    // rather than squeezing its controls over one another.
    auto* rightPane = new QWidget;
    rightPane->setObjectName(QStringLiteral("p_Settings"));
    auto* right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    auto* pagesBox = new QGroupBox(QStringLiteral("Strony"));
    auto* pg = new QGridLayout(pagesBox);
    e_Pages = new QLineEdit;
    e_Pages->setPlaceholderText(QStringLiteral("np. 1..3,4,5"));
    e_Pages->setToolTip(QStringLiteral(
        "Numery stron oddzielone przecinkami, zakresy jako 1..3; litera s wstrzymuje drukowanie przed następną stroną."));
    pg->addWidget(label(QStringLiteral("Strony\ndo\ndruku:"), e_Pages), 0, 0);
    pg->addWidget(e_Pages, 0, 1);
    pg->addWidget(new THelpIcon(QStringLiteral(
                      "Numery stron oddzielone przecinkami, zakresy jako 1..3.\n"
                      "Litera s po numerze strony wstrzymuje drukowanie przed następną stroną,\n"
                      "aby można było przełożyć kartki.")),
                  0, 2);
    c_DualModePage = new QCheckBox(QStringLiteral("Dwie strony razem"));
    c_DualModePage->setToolTip(QStringLiteral("Na jednej kartce drukowane są dwie sąsiednie strony formularza."));
    c_OddFirst = new QCheckBox(QStringLiteral("Najpierw nieparzyste"));
    c_EvenInReverseOrder = new QCheckBox(QStringLiteral("Parzyste w odwrotnej kolejności"));
    c_OddFirst->setToolTip(QStringLiteral("Dla drukarek bez druku dwustronnego: najpierw strony nieparzyste, potem "
                                          "po przełożeniu kartek parzyste."));
    c_StopPages = new QCheckBox(QStringLiteral("Stop po stronie"));
    c_DocsSeparate = new QCheckBox(QStringLiteral("Separuj formularze"));
    c_DocsSeparate->setToolTip(QStringLiteral("Każdy formularz zaczyna się na nowej kartce; w pliku PDF dodawana jest "
                                              "pusta strona, tak aby następny formularz zaczynał się na stronie "
                                              "nieparzystej."));
    int row = 1;
    // The boxes take rows 1 to 5 in this order and span columns 0 and 1, which leaves column 2 for
    // the help icons. Those are placed by fixed row numbers, 1 for the first box and 4 for
    // c_StopPages, so a reordered list needs new numbers there.
    for (QCheckBox* c : {c_DualModePage, c_OddFirst, c_EvenInReverseOrder, c_StopPages, c_DocsSeparate})
        pg->addWidget(c, row++, 0, 1, 2);
    pg->addWidget(new THelpIcon(QStringLiteral(
                      "Dwie strony razem: na jednej kartce drukowane są dwie sąsiednie strony formularza.\n"
                      "Najpierw nieparzyste i parzyste w odwrotnej kolejności są dla drukarek bez druku "
                      "dwustronnego:\npo stronach nieparzystych przełóż kartki, a drukarka dokończy strony "
                      "parzyste.\nLiczbę kopii i sortowanie można ustawić, gdy pozwala na to drukarka.")),
                  1, 2);
    pg->addWidget(new THelpIcon(QStringLiteral(
                      "Stop po stronie: drukowanie czeka po każdej stronie.\n"
                      "Separuj formularze: każdy formularz zaczyna się na nowej kartce, a w pliku PDF dodawana "
                      "jest pusta strona,\ntak aby następny formularz zaczynał się na stronie nieparzystej.")),
                  4, 2);
    right->addWidget(pagesBox);

    auto* sheetBox = new QGroupBox(QStringLiteral("Rysunek strony"));
    auto* sg = new QGridLayout(sheetBox);
    r_Portrait = new QRadioButton(QStringLiteral("Pionowa"));
    r_Landscape = new QRadioButton(QStringLiteral("Pozioma"));
    auto* orientationLabel = new QLabel(QStringLiteral("Orientacja\nwydruku:"));
    // The caption has two lines; the minimum height keeps the grid from cutting off the second one
    // when space is short.
    orientationLabel->setMinimumHeight(orientationLabel->sizeHint().height());
    sg->addWidget(orientationLabel, 0, 0);
    sg->addWidget(r_Portrait, 0, 1);
    sg->addWidget(r_Landscape, 0, 2);
    sg->addWidget(new THelpIcon(QStringLiteral(
                      "Orientacja wydruku jest ustawieniem drukarki dla całego wydruku;\n"
                      "obrót rysunku strony obraca stronę na jednej kartce albo na wszystkich.")),
                  0, 3);
    cb_PageAngle = new QComboBox;
    // The item's position, not its text, becomes the angle: the handlers pass index * 900. The
    // items must therefore stay in steps of 90 degrees starting from 0.
    cb_PageAngle->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    cb_AnglePageForAll = new QCheckBox(QStringLiteral("Zastosuj do wszystkich"));
    sg->addWidget(label(QStringLiteral("Obrót rysunku strony:"), cb_PageAngle), 1, 0);
    sg->addWidget(cb_PageAngle, 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("st.")), 1, 2);
    sg->addWidget(cb_AnglePageForAll, 2, 1, 1, 2);
    rb_AutoAdjust = new QRadioButton(QStringLiteral("Automatyczny"));
    rb_OrginalSize = new QRadioButton(QStringLiteral("Oryginalny rozmiar"));
    rb_InScale = new QRadioButton(QStringLiteral("Według skali:"));
    rb_fitToPages = new QRadioButton(QStringLiteral("Dopasowany"));
    e_Scale = new QComboBox;
    // Being editable is also what gives the box a lineEdit(), which is null otherwise and is
    // connected to a handler further down.
    e_Scale->setEditable(true);
    e_Scale->addItems({QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100"), QStringLiteral("90"),
                       QStringLiteral("50"), QStringLiteral("30")});
    c_proportional = new QCheckBox(QStringLiteral("Zachowaj proporcje"));
    c_proportional->setChecked(true);
    cb_SizePageForAll = new QCheckBox(QStringLiteral("Zastosuj do wszystkich"));
    // Orientation and size are two choices of their own.
    auto* orientation = new QButtonGroup(sheetBox);
    // Radio buttons with the same parent exclude one another by default. Without the two groups,
    // choosing a size would uncheck the orientation.
    orientation->addButton(r_Portrait);
    orientation->addButton(r_Landscape);
    auto* size = new QButtonGroup(sheetBox);
    for (QRadioButton* r : {rb_AutoAdjust, rb_OrginalSize, rb_InScale, rb_fitToPages})
        size->addButton(r);
    sg->addWidget(rb_AutoAdjust, 3, 0);
    sg->addWidget(new THelpIcon(QStringLiteral(
                      "Automatyczny: strona zmniejszona tylko wtedy, gdy nie mieści się na kartce.\n"
                      "Oryginalny rozmiar: bez zmiany wielkości.\nWedług skali: w podanej skali w procentach.\n"
                      "Dopasowany: strona wypełnia obszar wydruku, z zachowaniem proporcji albo bez.")),
                  3, 3);
    sg->addWidget(rb_OrginalSize, 3, 1, 1, 2);
    sg->addWidget(rb_InScale, 4, 0);
    sg->addWidget(e_Scale, 4, 1);
    sg->addWidget(new QLabel(QStringLiteral("%")), 4, 2);
    sg->addWidget(rb_fitToPages, 5, 0);
    sg->addWidget(c_proportional, 5, 1, 1, 2);
    sg->addWidget(cb_SizePageForAll, 6, 1, 1, 2);
    e_MoveHorz = new QSpinBox;
    e_MoveVert = new QSpinBox;
    for (QSpinBox* s : {e_MoveHorz, e_MoveVert}) {
        // QSpinBox clamps what it is given, so a shift of 600 set from code would show as 500.
        s->setRange(-500, 500);
        s->setSuffix(QStringLiteral(" mm"));
    }
    cb_PositionPageForAll = new QCheckBox(QStringLiteral("Zastosuj do wszystkich"));
    sg->addWidget(label(QStringLiteral("Przesunięcie: (-) lewo, (+) prawo:"), e_MoveHorz), 7, 0);
    sg->addWidget(e_MoveHorz, 7, 1, 1, 2);
    sg->addWidget(new THelpIcon(QStringLiteral(
                      "Przesunięcie rysunku strony na kartce w milimetrach.\n"
                      "W trybie dwóch stron razem \"strona obok\" przesuwa dodatkowo drugą stronę kartki.")),
                  7, 3);
    sg->addWidget(label(QStringLiteral("Przesunięcie: (-) góra, (+) dół:"), e_MoveVert), 8, 0);
    sg->addWidget(e_MoveVert, 8, 1, 1, 2);
    sg->addWidget(cb_PositionPageForAll, 9, 1, 1, 2);
    // The second page of a spread has a shift of its own.
    b_DuoPageMarg = new QPushButton(QStringLiteral("strona obok ->"));
    sg->addWidget(b_DuoPageMarg, 10, 1, 1, 2);
    p_DuoPageParams = new QGroupBox(QStringLiteral("Korekta strony obok:"));
    auto* dg = new QFormLayout(p_DuoPageParams);
    e_MoveHorzDuoPage = new QSpinBox;
    e_MoveVertDuoPage = new QSpinBox;
    for (QSpinBox* s : {e_MoveHorzDuoPage, e_MoveVertDuoPage}) {
        s->setRange(-100000, 100000);
        s->setSuffix(QStringLiteral(" mm"));
    }
    dg->addRow(QStringLiteral("(-) lewo, (+) prawo:"), e_MoveHorzDuoPage);
    dg->addRow(QStringLiteral("(-) góra, (+) dół:"), e_MoveVertDuoPage);
    // Starts closed, matching the button's first caption; the button's handler changes the two
    // together.
    p_DuoPageParams->hide();
    sg->addWidget(p_DuoPageParams, 11, 0, 1, 3);
    right->addWidget(sheetBox);

    cb_Layers = new QListWidget;
    cb_Layers->setMaximumHeight(60);
    cb_Layers->setToolTip(QStringLiteral("Wyłącz tło, aby oszczędzić tusz; sama warstwa danych służy do drukowania "
                                         "na gotowych formularzach."));
    auto* layersRow = new QHBoxLayout;
    layersRow->addWidget(label(QStringLiteral("Drukowane warstwy:"), cb_Layers));
    layersRow->addStretch();
    layersRow->addWidget(new THelpIcon(QStringLiteral(
        "Wyłącz warstwę tła, aby oszczędzić tusz.\n"
        "Sama warstwa danych służy do drukowania na gotowych, papierowych formularzach;\n"
        "wtedy można też wybrać korektę rozmieszczenia pól.")));
    right->addLayout(layersRow);
    right->addWidget(cb_Layers);
    // Corrections() dereferences this pointer, so it is valid only from here on. The object brings
    // its own label, list and menu button, and only their places are decided here.
    FCorrects = new TFrameFieldsCorrects(FState, this);
    right->addWidget(FCorrects->l_CorrectFieldList);
    auto* correctRow = new QHBoxLayout;
    correctRow->addWidget(FCorrects->cb_CorrectFieldList, 1);
    correctRow->addWidget(FCorrects->b_CorrectFieldListMenu);
    right->addLayout(correctRow);
    auto* copyRow = new QHBoxLayout;
    e_CopiesCount = new QSpinBox;
    e_CopiesCount->setRange(1, 10);
    c_Collate = new QCheckBox(QStringLiteral("Sortuj"));
    copyRow->addWidget(label(QStringLiteral("Ile egz."), e_CopiesCount));
    copyRow->addWidget(e_CopiesCount);
    copyRow->addWidget(c_Collate);
    copyRow->addStretch();
    right->addLayout(copyRow);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    b_Print = new QPushButton(QString::fromUtf8(kActionCaptions[0]));
    // In a dialog, Enter presses the default button, so printing can start straight from the
    // keyboard.
    b_Print->setDefault(true);
    PrintMenu = new QMenu(this);
    QAction* aPrint = PrintMenu->addAction(QStringLiteral("Drukowanie"));
    QAction* aMail = PrintMenu->addAction(QStringLiteral("Wysłanie e-mail z plikiem PDF"));
    PrintMenu->addSeparator();
    QAction* aPdf = PrintMenu->addAction(QStringLiteral("Tworzenie pliku PDF"));
    QAction* aLaunch = PrintMenu->addAction(QStringLiteral("- w domyślnej przeglądarce"));
    QAction* aFolder = PrintMenu->addAction(QStringLiteral("- pokazuj w folderze "));
    aLaunch->setCheckable(true);
    aFolder->setCheckable(true);
    auto* b_PrintMenu = new QToolButton;
    b_PrintMenu->setArrowType(Qt::DownArrow);
    b_PrintMenu->setMenu(PrintMenu);
    b_PrintMenu->setPopupMode(QToolButton::InstantPopup);
    b_Apply = new QPushButton(QStringLiteral("Akceptuj"));
    b_Apply->setToolTip(QStringLiteral("Zapisuje dokonane ustawienia"));
    b_Cancel = new QPushButton(QStringLiteral("Zamknij"));
    buttons->addWidget(b_Print);
    buttons->addWidget(b_PrintMenu);
    buttons->addStretch();
    buttons->addWidget(b_Apply);
    buttons->addWidget(b_Cancel);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sb_Settings"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(rightPane);
    // The horizontal scroll bar is off, so anything cut off at the right could not be reached. The
    // minimum width is therefore the pane's own minimum plus the width of the vertical bar, which
    // may appear and take space from it.
    scroll->setMinimumWidth(rightPane->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(scroll, 1);
    // The buttons stay outside the scroll area, so printing and closing remain in reach however
    // far the settings are scrolled.
    rightColumn->addLayout(buttons);
    top->addLayout(rightColumn, 2);
    // The main menu is handed the same QAction objects as the print menu, so one set of
    // connections and one check state serve both. FMainMenu is null before this call, so it has to
    // come before setMenuBar.
    buildMainMenu(aPrint, aMail, aPdf, aLaunch, aFolder);
    top->setMenuBar(FMainMenu);
    // A changed correction moves what the pages recorded.
    FCorrects->OnCorrectionChanged = [this] {
        UpdateFrame();
        PrintDocumentViewer->RepaintAll();
    };
    // Turns a document index into a tab. With several documents, tab 0 comes before the first one,
    // so document 2 is on tab 3; with a single document or none it is tab 0. Once the handlers are
    // connected, changing the tab also runs the currentChanged handler, which passes the choice on
    // to the state.
    FCorrects->OnChooseDocument = [this](int index) {
        const bool all = FState.Formuls() && FState.Formuls()->FormulDataCount() > 1;
        tc_Document->setCurrentIndex(all ? index + 1 : 0);
    };
    // Runs after both callbacks are set and before the tab handler is connected, so a tab change
    // made during loading would not reach the state through that handler.
    FCorrects->LoadUserFieldsCorrect();

    FPagesTimer = new QTimer(this);
    // Each start() restarts the single-shot timer, so the page list is taken over half a second
    // after the last keystroke and not in the middle of a number.
    FPagesTimer->setSingleShot(true);
    FPagesTimer->setInterval(500);

    // --- handlers ---
    connect(c_Printers, &QComboBox::activated, this, [this](int index) {
        FState.SetProfileIndex(index);
        UpdateFrame();
    });
    connect(b_printerSetup, &QPushButton::clicked, this, [this] {
        // The dialog must open with the values now on screen, so copies and collation go to the
        // printer first. The copies are read back and the profile saved only when the dialog is
        // accepted; a reported count of 0 becomes 1.
        FState.Printer()->SetCopies(e_CopiesCount->value());
        FState.Printer()->SetCollate(c_Collate->isChecked());
        if (FState.Printer()->SetupDialogExecute(this)) {
            FState.CopiesNum = std::max(1, FState.Printer()->Copies());
            FState.SaveProfile();
            UpdateFrame();
        }
    });
    connect(tc_Document, &QTabBar::currentChanged, this, [this](int tab) {
        // currentChanged also fires when code adds or selects tabs. Without this guard, rebuilding
        // the tabs would change the chosen document.
        if (IsUpdateFrame)
            return;
        const bool all = FState.Formuls() && FState.Formuls()->FormulDataCount() > 1;
        // The reverse of the mapping in OnChooseDocument: with several documents, tab 0 gives -1
        // and tab 3 gives document 2. The visible page then starts again from the new selection's
        // print list, since the old index may not belong to it.
        FState.SetFormulDataIndex(all ? tab - 1 : 0);
        const TPagesToPrint pages = FState.PagesToPrint();
        FVisiblePage = pages.empty() ? 0 : std::max(0, pages.front().PageIndex);
        UpdateFrame();
    });
    connect(e_VisiblePage, &QComboBox::activated, this, [this](int index) {
        // The page index is taken from the item's data, because a position in the list need not
        // equal the page's index.
        SetVisiblePageIndex(e_VisiblePage->itemData(index).toInt());
    });
    // textEdited reports typing only, not setText, so text written by the program does not start
    // the timer. Enter or leaving the field commits at once through editingFinished.
    connect(e_Pages, &QLineEdit::textEdited, this, [this] { FPagesTimer->start(); });
    connect(e_Pages, &QLineEdit::editingFinished, this, [this] { commitPages(); });
    connect(FPagesTimer, &QTimer::timeout, this, [this] { commitPages(); });
    // Builds the click handler shared by the option boxes. Page text still waiting for the timer
    // is committed first, so that the option acts on the list the user sees and the refresh does
    // not work from an older one. Both box and action are captured or passed by value, as this
    // helper is gone when build() returns.
    auto option = [this](QCheckBox* box, auto apply) {
        connect(box, &QCheckBox::clicked, this, [this, apply](bool on) {
            if (IsUpdateFrame)
                return;
            commitPages();
            apply(on);
            UpdateFrame();
        });
    };
    option(c_DualModePage, [this](bool on) { FState.SetDualPageMode(on); });
    option(c_OddFirst, [this](bool on) { FState.SetOddFirst(on); });
    option(c_EvenInReverseOrder, [this](bool on) { FState.SetEvenInReverseOrder(on); });
    option(c_StopPages, [this](bool on) { FState.SetStopAllPages(on); });
    option(c_DocsSeparate, [this](bool on) { FState.FormulsSeparate = on; });
    connect(r_Portrait, &QRadioButton::clicked, this, [this] {
        // Orientation belongs to the printer and so holds for the whole printout, unlike the angle
        // below, which is set per sheet unless the box for all is checked.
        FState.Printer()->SetOrientation(TPrinterOrientation::poPortrait);
        UpdateFrame();
    });
    connect(r_Landscape, &QRadioButton::clicked, this, [this] {
        FState.Printer()->SetOrientation(TPrinterOrientation::poLandscape);
        UpdateFrame();
    });
    connect(cb_PageAngle, &QComboBox::activated, this, [this](int i) {
        // The state takes tenths of a degree: index 3, shown as 270, is passed as 2700.
        FState.SetSheetAngle(visibleSheet(), i * 900, cb_AnglePageForAll->isChecked());
        UpdateFrame();
    });
    // Applies the checked size mode to the visible sheet, or to every sheet when the box for all
    // is checked. The button group lets only one mode be checked. Only the scale mode uses the
    // entered percentage, handed over as text; the other modes pass 100. The handlers below keep
    // copies of this lambda, so they do not depend on the local variable.
    auto sizeChosen = [this] {
        if (IsUpdateFrame)
            return;
        const bool all = cb_SizePageForAll->isChecked();
        if (rb_AutoAdjust->isChecked())
            FState.SetSheetScale(visibleSheet(), psm_auto, 100, all);
        else if (rb_OrginalSize->isChecked())
            FState.SetSheetScale(visibleSheet(), psm_orginal, 100, all);
        else if (rb_InScale->isChecked())
            FState.ApplyScaleText(visibleSheet(), e_Scale->currentText(), all);
        else if (rb_fitToPages->isChecked())
            FState.SetSheetScale(visibleSheet(), c_proportional->isChecked() ? psm_ProportionalJustify : psm_Justify,
                                 100, all);
        UpdateFrame();
    };
    for (QRadioButton* r : {rb_AutoAdjust, rb_OrginalSize, rb_InScale, rb_fitToPages})
        connect(r, &QRadioButton::clicked, this, sizeChosen);
    connect(cb_SizePageForAll, &QCheckBox::clicked, this, [sizeChosen](bool on) {
        // Checking the box spreads the current mode to the other sheets. Unchecking changes no
        // sheet; it only limits later choices to the visible one.
        if (on)
            sizeChosen();
    });
    connect(c_proportional, &QCheckBox::clicked, this, [this, sizeChosen] {
        // Proportions matter only for the fitted size, so touching this box selects that mode.
        // setChecked does not emit clicked, so sizeChosen has to be called here and runs just
        // once.
        rb_fitToPages->setChecked(true);
        sizeChosen();
    });
    connect(e_Scale, &QComboBox::activated, this, [this, sizeChosen] {
        rb_InScale->setChecked(true);
        sizeChosen();
    });
    connect(e_Scale->lineEdit(), &QLineEdit::editingFinished, this, [this, sizeChosen] {
        // editingFinished also comes when focus merely leaves the field. The check keeps tabbing
        // through it from applying a scale while another mode is chosen.
        if (rb_InScale->isChecked())
            sizeChosen();
    });
    connect(b_DuoPageMarg, &QPushButton::clicked, this, [this] {
        // isVisible() also depends on the parents being shown. A user's click arrives only while
        // the frame is on screen, so here it tells whether the panel itself is open.
        const bool open = !p_DuoPageParams->isVisible();
        p_DuoPageParams->setVisible(open);
        b_DuoPageMarg->setText(open ? QStringLiteral("<< schowaj") : QStringLiteral("strona obok ->"));
    });
    // valueChanged fires for setValue from code too. Without the guard, filling the two boxes one
    // after the other would write a half-updated pair back to the sheet.
    auto secondShift = [this] {
        if (IsUpdateFrame)
            return;
        FState.SetSecondPageShift(visibleSheet(), QPoint(e_MoveHorzDuoPage->value(), e_MoveVertDuoPage->value()));
        repaintViewer();
    };
    connect(e_MoveHorzDuoPage, &QSpinBox::valueChanged, this, secondShift);
    connect(e_MoveVertDuoPage, &QSpinBox::valueChanged, this, secondShift);
    // Checking "Zastosuj do wszystkich" gives every sheet what the visible one has.
    connect(cb_AnglePageForAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            FState.SetSheetAngle(visibleSheet(), cb_PageAngle->currentIndex() * 900, true);
        repaintViewer();
    });
    connect(cb_PositionPageForAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            FState.SetSheetShift(visibleSheet(), QPoint(e_MoveHorz->value(), e_MoveVert->value()), true);
        repaintViewer();
    });
    // Either box sends both axes, as the state takes the shift as one point: changing the
    // horizontal value to 5 while the vertical one is -3 passes (5, -3).
    auto shift = [this] {
        if (IsUpdateFrame)
            return;
        FState.SetSheetShift(visibleSheet(), QPoint(e_MoveHorz->value(), e_MoveVert->value()),
                             cb_PositionPageForAll->isChecked());
        repaintViewer();
    };
    connect(e_MoveHorz, &QSpinBox::valueChanged, this, shift);
    connect(e_MoveVert, &QSpinBox::valueChanged, this, shift);
    connect(cb_Layers, &QListWidget::itemChanged, this, [this] {
        if (IsUpdateFrame)
            return;
        // The list of symbols is rebuilt from all check marks, each in quotes and joined by
        // commas: with A and C checked and B not, the result is "A","C". With nothing checked the
        // value is a bare x, not an empty string.
        QStringList symbols;
        for (int i = 0; i < cb_Layers->count(); ++i)
            if (cb_Layers->item(i)->checkState() == Qt::Checked)
                symbols << u'"' + cb_Layers->item(i)->data(Qt::UserRole).toString() + u'"';
        FState.VisibleLayersSymbols = symbols.isEmpty() ? QStringLiteral("x") : symbols.join(u',');
        repaintViewer();
    });
    connect(e_CopiesCount, &QSpinBox::valueChanged, this, [this](int n) {
        if (!IsUpdateFrame)
            FState.CopiesNum = n;
        UpdateFrame();
    });
    // Collation changes neither the pages nor their places, so it is stored without a refresh.
    connect(c_Collate, &QCheckBox::clicked, this, [this](bool on) { FState.CopiesCollate = on; });
    connect(b_Print, &QPushButton::clicked, this, [this] { Execute(); });
    // Makes the handler for one menu command. The page text is committed first, so the output uses
    // what was just typed. The flag given to CreatePDF is true only for the mail command. The
    // window is asked to close only after success; otherwise it stays open with its settings.
    auto act = [this](TDefaultPrintAction a) {
        return [this, a] {
            commitPages();
            const bool done = a == dpa_Print ? FState.Print() : FState.CreatePDF(a == dpa_CreatePDFAndEmail);
            if (done && OnClose)
                OnClose();
        };
    };
    connect(aPrint, &QAction::triggered, this, act(dpa_Print));
    connect(aPdf, &QAction::triggered, this, act(dpa_CreatePDF));
    connect(aMail, &QAction::triggered, this, act(dpa_CreatePDFAndEmail));
    // Opening the PDF and showing its folder exclude each other: switching one on clears the
    // other, while switching one off leaves the other as it was, so both may be off. setChecked
    // does not emit triggered, so the two handlers do not call each other.
    connect(aLaunch, &QAction::triggered, this, [this, aFolder](bool on) {
        FState.PDFAutoLaunch = on;
        if (on)
            FState.PDFOpenFolder = false;
        aFolder->setChecked(FState.PDFOpenFolder);
    });
    connect(aFolder, &QAction::triggered, this, [this, aLaunch](bool on) {
        FState.PDFOpenFolder = on;
        if (on)
            FState.PDFAutoLaunch = false;
        aLaunch->setChecked(FState.PDFAutoLaunch);
    });
    // The marks are read from the state again at each opening, because the two flags can also
    // change outside these handlers.
    connect(PrintMenu, &QMenu::aboutToShow, this, [this, aLaunch, aFolder] {
        aLaunch->setChecked(FState.PDFAutoLaunch);
        aFolder->setChecked(FState.PDFOpenFolder);
    });
    connect(b_Apply, &QPushButton::clicked, this, [this] {
        // Typed pages that still wait for the timer must reach the state before it is applied. The
        // icons follow afterwards, since applying can change what DocumentSetupState reports.
        commitPages();
        FState.ApplySettings();
        updateTabIcons();
    });
    connect(b_Cancel, &QPushButton::clicked, this, [this] {
        // The flag is set before OnClose, so the host can already tell a cancel from a finished
        // print when it is called.
        FState.IsCancel = true;
        if (OnClose)
            OnClose();
    });
}

// Gives each tab the icon of its document's setup state. With several documents, tab 0 asks for
// index -1 and tab 1 for document 0; with one document or none, index 0 is used. The None state
// sets an empty icon, which also removes one left from before.
void TPrinterFrame::updateTabIcons()
{
    const int docs = FState.Formuls() ? FState.Formuls()->FormulDataCount() : 0;
    for (int t = 0; t < tc_Document->count(); ++t) {
        const auto state = FState.DocumentSetupState(docs > 1 ? t - 1 : 0);
        tc_Document->setTabIcon(t, state == TPrinterFrameState::TSetupState::None
                                       ? QIcon()
                                       : SetupStateIcon(state == TPrinterFrameState::TSetupState::Changed));
    }
}

} // namespace orv::print

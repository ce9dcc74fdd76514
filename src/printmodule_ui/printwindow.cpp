#include "printmodule_ui/printwindow.h"

#include "printmodule_ui/framecorrections.h"
#include "printmodule_ui/frameicons.h"

#include "foundation/platform/userprompts.h"
#include "foundation/text/encodings.h"
#include "foundation/text/textutils.h"
#include "printdef/model/formuls.h"
#include "printmodule/arrange/placement.h"
#include "printmodule/document/printdocument.h"
#include "printmodule/module/printmodule.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenuBar>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orv::print {

// --- preview ------------------------------------------------------------------------------

TPrintDocumentViewer::TPrintDocumentViewer(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(240, 320);
    setAutoFillBackground(false);
    FCursorTimer = new QTimer(this);
    FCursorTimer->setSingleShot(true);
    FCursorTimer->setInterval(500);
    // Held still, the button shows that the page can be moved.
    connect(FCursorTimer, &QTimer::timeout, this, [this] { setCursor(MovePageCursor); });
    FMoveTimer = new QTimer(this);
    FMoveTimer->setInterval(50);
    FUpdateTimer = new QTimer(this);
    FUpdateTimer->setSingleShot(true);
    FUpdateTimer->setInterval(50);
    connect(FUpdateTimer, &QTimer::timeout, this, [this] {
        FPagesHidden = false;
        update();
    });
}

void TPrintDocumentViewer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The first size is not a resize: the pages show at once.
    if (!e->oldSize().isValid() || !isVisible())
        return;
    FPagesHidden = true;
    FUpdateTimer->start();
}

void TPrintDocumentViewer::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    FButtonDown = true;
    FDownPoint = FLastPoint = e->position().toPoint();
    FCursorTimer->start();
}

void TPrintDocumentViewer::mouseMoveEvent(QMouseEvent* e)
{
    if (!FButtonDown)
        return;
    const QPoint p = e->position().toPoint();
    // Running only while the held mouse is outside the window.
    if (rect().contains(p))
        FMoveTimer->stop();
    else if (!FMoveTimer->isActive())
        FMoveTimer->start();
    if (cursor().shape() != MovePageCursor && p != FDownPoint)
        setCursor(MovePageCursor);
    FLastPoint = p;
}

void TPrintDocumentViewer::mouseReleaseEvent(QMouseEvent* e)
{
    if (!FButtonDown || e->button() != Qt::LeftButton)
        return;
    FCursorTimer->stop();
    FMoveTimer->stop();
    unsetCursor();
    FButtonDown = false;
    const QPoint d = e->position().toPoint() - FDownPoint;
    if (std::abs(d.x()) <= 3 && std::abs(d.y()) <= 3 && OnMouseClick) {
        bool used = false;
        OnMouseClick(FDownPoint, used);
    }
}

void TPrintDocumentViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!FFrame || !FFrame->Printer())
        return;
    TPrinterMargins m;
    try {
        m = FFrame->Printer()->PrinterMargins();
    } catch (const std::exception&) {
        m = {};
    }
    if (m.sheetWidth <= 0 || m.sheetHeight <= 0)
        m = {0, 0, 0, 0, 21000, 29700, 21000, 29700, 96, 96};
    const int dpi = 96;
    const double kx = (width() - 16) / (dpi * m.sheetWidth / 2540.0);
    const double ky = (height() - 16) / (dpi * m.sheetHeight / 2540.0);
    const double fit = std::max(0.0005, std::min(kx, ky));
    FScaleX = fit * std::max(1.0, PrintScaleX);
    FScaleY = fit * std::max(1.0, PrintScaleY);
    const afi2::TAFI2Scaler scaler(FScaleX, FScaleY, dpi, dpi);
    const QPoint paper = scaler.LogToPix(QPoint(m.sheetWidth, m.sheetHeight));
    const QPoint origin((width() - paper.x()) / 2, (height() - paper.y()) / 2);
    p.fillRect(QRect(origin, QSize(paper.x(), paper.y())), QColor(246, 246, 246));
    const QRect area(origin + scaler.LogToPix(QPoint(m.LeftMarg, m.TopMarg)),
                     QSize(scaler.LogToPix(QPoint(m.sheetAreaW, m.sheetAreaH)).x(),
                           scaler.LogToPix(QPoint(m.sheetAreaW, m.sheetAreaH)).y()));
    p.fillRect(area, Qt::white);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.drawRect(area.adjusted(0, 0, -1, -1));
    const TPagesSetup& setup = FFrame->NewPagesSetup();
    const int L = SheetIndex;
    if (L < 0 || L >= setup.Count() || FPagesHidden)
        return;
    std::vector<std::unique_ptr<TAFI2PagePanel>> panels =
        SheetPanels(setup, L, FFrame->Formuls(), dpi, dpi, LayerSymbols(FFrame->VisibleLayersSymbols));
    TSheetPlacement place;
    for (auto& panel : panels)
        place.Panels.push_back(panel.get());
    place.Setup = &setup;
    place.SheetIndex = L;
    place.DualPagesMode = FFrame->DualPageMode();
    place.Margins = m;
    place.ZoomX = FScaleX;
    place.ZoomY = FScaleY;
    place.Scaler = scaler;
    place.Origin = origin;
    place.DataLayerOnly = IsDataLayerOnly(FFrame->VisibleLayersSymbols);
    PlacePagesOnSheet(place);
    p.setRenderHint(QPainter::Antialiasing);
    for (auto& panel : panels)
        if (panel->Visible) {
            p.fillRect(panel->Bounds, Qt::white);
            panel->PaintTo(p, panel->Bounds.topLeft());
            p.setPen(QPen(QColor(160, 160, 160), 1));
            p.drawRect(panel->Bounds.adjusted(0, 0, -1, -1));
        }
}

void TPrintDocumentViewer::wheelEvent(QWheelEvent* e)
{
    if (OnMouseScroll && e->angleDelta().y() != 0)
        OnMouseScroll(e->angleDelta().y());
    e->accept();
}

void TPrintDocumentViewer::mouseDoubleClickEvent(QMouseEvent*)
{
    if (OnDoubleClick)
        OnDoubleClick();
}

// --- printer frame --------------------------------------------------------------------------

namespace {

QLabel* label(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

const char* const kActionCaptions[] = {"Wykonaj..", "Twórz PDF", "Wyślij PDF"};

} // namespace

TPrinterFrame::TPrinterFrame(TPrinterFrameState& state, QWidget* parent) : QWidget(parent), FState(state)
{
    build();
    const TPagesToPrint pages = FState.PagesToPrint();
    FVisiblePage = pages.empty() ? 0 : std::max(0, pages.front().PageIndex);
    UpdateFrame();
}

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
    PrintDocumentViewer->OnMouseScroll = [this](int delta) { StepVisiblePage(delta < 0 ? 1 : -1); };
    // A double click shows the window on the whole screen, and back.
    PrintDocumentViewer->OnDoubleClick = [this] {
        QWidget* w = window();
        w->setWindowState(w->windowState() ^ Qt::WindowMaximized);
    };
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
    orientationLabel->setMinimumHeight(orientationLabel->sizeHint().height());
    sg->addWidget(orientationLabel, 0, 0);
    sg->addWidget(r_Portrait, 0, 1);
    sg->addWidget(r_Landscape, 0, 2);
    sg->addWidget(new THelpIcon(QStringLiteral(
                      "Orientacja wydruku jest ustawieniem drukarki dla całego wydruku;\n"
                      "obrót rysunku strony obraca stronę na jednej kartce albo na wszystkich.")),
                  0, 3);
    cb_PageAngle = new QComboBox;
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
    e_Scale->setEditable(true);
    e_Scale->addItems({QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100"), QStringLiteral("90"),
                       QStringLiteral("50"), QStringLiteral("30")});
    c_proportional = new QCheckBox(QStringLiteral("Zachowaj proporcje"));
    c_proportional->setChecked(true);
    cb_SizePageForAll = new QCheckBox(QStringLiteral("Zastosuj do wszystkich"));
    // Orientation and size are two choices of their own.
    auto* orientation = new QButtonGroup(sheetBox);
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
    scroll->setMinimumWidth(rightPane->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(scroll, 1);
    rightColumn->addLayout(buttons);
    top->addLayout(rightColumn, 2);
    buildMainMenu(aPrint, aMail, aPdf, aLaunch, aFolder);
    top->setMenuBar(FMainMenu);
    FCorrects->OnCorrectionChanged = [this] { UpdateFrame(); };
    FCorrects->OnChooseDocument = [this](int index) {
        const bool all = FState.Formuls() && FState.Formuls()->FormulDataCount() > 1;
        tc_Document->setCurrentIndex(all ? index + 1 : 0);
    };
    FCorrects->LoadUserFieldsCorrect();

    FPagesTimer = new QTimer(this);
    FPagesTimer->setSingleShot(true);
    FPagesTimer->setInterval(500);

    // --- handlers ---
    connect(c_Printers, &QComboBox::activated, this, [this](int index) {
        FState.SetProfileIndex(index);
        UpdateFrame();
    });
    connect(b_printerSetup, &QPushButton::clicked, this, [this] {
        FState.Printer()->SetCopies(e_CopiesCount->value());
        FState.Printer()->SetCollate(c_Collate->isChecked());
        if (FState.Printer()->SetupDialogExecute(this)) {
            FState.CopiesNum = std::max(1, FState.Printer()->Copies());
            FState.SaveProfile();
            UpdateFrame();
        }
    });
    connect(tc_Document, &QTabBar::currentChanged, this, [this](int tab) {
        if (IsUpdateFrame)
            return;
        const bool all = FState.Formuls() && FState.Formuls()->FormulDataCount() > 1;
        FState.SetFormulDataIndex(all ? tab - 1 : 0);
        const TPagesToPrint pages = FState.PagesToPrint();
        FVisiblePage = pages.empty() ? 0 : std::max(0, pages.front().PageIndex);
        UpdateFrame();
    });
    connect(e_VisiblePage, &QComboBox::activated, this, [this](int index) {
        SetVisiblePageIndex(e_VisiblePage->itemData(index).toInt());
    });
    connect(e_Pages, &QLineEdit::textEdited, this, [this] { FPagesTimer->start(); });
    connect(e_Pages, &QLineEdit::editingFinished, this, [this] { commitPages(); });
    connect(FPagesTimer, &QTimer::timeout, this, [this] { commitPages(); });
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
        FState.Printer()->SetOrientation(TPrinterOrientation::poPortrait);
        UpdateFrame();
    });
    connect(r_Landscape, &QRadioButton::clicked, this, [this] {
        FState.Printer()->SetOrientation(TPrinterOrientation::poLandscape);
        UpdateFrame();
    });
    connect(cb_PageAngle, &QComboBox::activated, this, [this](int i) {
        FState.SetSheetAngle(visibleSheet(), i * 900, cb_AnglePageForAll->isChecked());
        UpdateFrame();
    });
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
        if (on)
            sizeChosen();
    });
    connect(c_proportional, &QCheckBox::clicked, this, [this, sizeChosen] {
        rb_fitToPages->setChecked(true);
        sizeChosen();
    });
    connect(e_Scale, &QComboBox::activated, this, [this, sizeChosen] {
        rb_InScale->setChecked(true);
        sizeChosen();
    });
    connect(e_Scale->lineEdit(), &QLineEdit::editingFinished, this, [this, sizeChosen] {
        if (rb_InScale->isChecked())
            sizeChosen();
    });
    connect(b_DuoPageMarg, &QPushButton::clicked, this, [this] {
        const bool open = !p_DuoPageParams->isVisible();
        p_DuoPageParams->setVisible(open);
        b_DuoPageMarg->setText(open ? QStringLiteral("<< schowaj") : QStringLiteral("strona obok ->"));
    });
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
    connect(c_Collate, &QCheckBox::clicked, this, [this](bool on) { FState.CopiesCollate = on; });
    connect(b_Print, &QPushButton::clicked, this, [this] { Execute(); });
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
    connect(PrintMenu, &QMenu::aboutToShow, this, [this, aLaunch, aFolder] {
        aLaunch->setChecked(FState.PDFAutoLaunch);
        aFolder->setChecked(FState.PDFOpenFolder);
    });
    connect(b_Apply, &QPushButton::clicked, this, [this] {
        commitPages();
        FState.ApplySettings();
        updateTabIcons();
    });
    connect(b_Cancel, &QPushButton::clicked, this, [this] {
        FState.IsCancel = true;
        if (OnClose)
            OnClose();
    });
}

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

void TPrinterFrame::buildMainMenu(QAction* print, QAction* mail, QAction* pdf, QAction* launch, QAction* folder)
{
    FMainMenu = new QMenuBar(this);
    // An item that stands for a box or a radio button of the frame: it
    // clicks it, and shows its state each time its menu opens.
    auto mirror = [](QMenu* menu, const QString& caption, QAbstractButton* button) {
        QAction* a = menu->addAction(caption);
        a->setCheckable(true);
        connect(a, &QAction::triggered, button, [button] { button->click(); });
        connect(menu, &QMenu::aboutToShow, a, [a, button] {
            a->setChecked(button->isChecked());
            a->setEnabled(button->isEnabled());
        });
        return a;
    };
    auto focusOn = [](QWidget* w) {
        w->setFocus();
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::yellow);
        w->setPalette(p);
    };
    QMenu* window = FMainMenu->addMenu(QStringLiteral("&Okno"));
    QMenu* tabs = window->addMenu(QStringLiteral("Zakładka formularza"));
    connect(tabs, &QMenu::aboutToShow, this, [this, tabs] {
        tabs->clear();
        for (int i = 0; i < tc_Document->count(); ++i) {
            QAction* a = tabs->addAction(tc_Document->tabText(i));
            a->setCheckable(true);
            a->setChecked(i == tc_Document->currentIndex());
            connect(a, &QAction::triggered, this, [this, i] { tc_Document->setCurrentIndex(i); });
        }
    });
    window->addAction(QStringLiteral("Widoczna strona"), this, [this] { e_VisiblePage->setFocus(); });
    QAction* fullScreen = window->addAction(QStringLiteral("Na cały ekran"));
    fullScreen->setCheckable(true);
    connect(fullScreen, &QAction::triggered, this, [this] { PrintDocumentViewer->OnDoubleClick(); });
    connect(window, &QMenu::aboutToShow, fullScreen,
            [this, fullScreen] { fullScreen->setChecked(this->window()->isMaximized()); });
    window->addAction(QStringLiteral("Zamknij"), this, [this] {
        if (OnClose)
            OnClose();
    });
    QMenu* profile = FMainMenu->addMenu(QStringLiteral("&Profil"));
    connect(profile, &QMenu::aboutToShow, this, [this, profile, mirror, focusOn] {
        fillProfileMenu(*profile);
        auto* choose = new QAction(QStringLiteral("Wybierz profil drukowania"), profile);
        choose->setToolTip(QStringLiteral("Wybór drukarki lub pliku PDF."));
        connect(choose, &QAction::triggered, this, [this, focusOn] {
            focusOn(c_Printers);
            c_Printers->showPopup();
        });
        profile->insertAction(profile->actions().value(0), choose);
        profile->addAction(QStringLiteral("Ustawienia drukarki wybranego profilu"), b_printerSetup, &QPushButton::click);
        profile->addSeparator();
        for (const auto& [caption, button] : {std::pair{QStringLiteral("Orientacja wydruku - pionowa"), r_Portrait},
                                              std::pair{QStringLiteral("Orientacja wydruku - pozioma"), r_Landscape}}) {
            QRadioButton* radio = button;
            QAction* a = profile->addAction(caption);
            a->setCheckable(true);
            a->setChecked(radio->isChecked());
            a->setEnabled(radio->isEnabled());
            connect(a, &QAction::triggered, radio, [radio] { radio->click(); });
        }
        profile->addAction(QStringLiteral("Drukowane warstwy"), this, [this, focusOn] { focusOn(cb_Layers); });
        QMenu* pages = profile->addMenu(QStringLiteral("Układ stron do drukowania"));
        pages->addAction(QStringLiteral("Edycja stron do druku"), this, [this, focusOn] { focusOn(e_Pages); });
        mirror(pages, QStringLiteral("Dwie strony razem"), c_DualModePage);
        mirror(pages, QStringLiteral("Najpierw nieparzyste"), c_OddFirst);
        mirror(pages, QStringLiteral("Parzyste w odwrotnej kolejności"), c_EvenInReverseOrder);
        mirror(pages, QStringLiteral("Oddzielanie formularzy"), c_DocsSeparate)->setVisible(false);
        mirror(pages, QStringLiteral("Stop po każdej stronie"), c_StopPages);
        profile->addSeparator();
        profile->addAction(QStringLiteral("Zapamiętaj ustawienia"), b_Apply, &QPushButton::click);
    });
    QMenu* page = FMainMenu->addMenu(QStringLiteral("&Strona"));
    page->addAction(QStringLiteral("Widoczna strona"), this, [this] { e_VisiblePage->setFocus(); });
    QMenu* angle = page->addMenu(QStringLiteral("Obrót rysunku strony"));
    for (int i = 0; i < 4; ++i) {
        QAction* a = angle->addAction(QStringLiteral("%1 st.").arg(i * 90));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] {
            cb_PageAngle->setCurrentIndex(i);
            emit cb_PageAngle->activated(i);
        });
        connect(angle, &QMenu::aboutToShow, a, [this, a, i] { a->setChecked(cb_PageAngle->currentIndex() == i); });
    }
    mirror(angle, QStringLiteral("Zastosuj do wszystkich stron"), cb_AnglePageForAll);
    QMenu* size = page->addMenu(QStringLiteral("Rozmiar rysunku"));
    mirror(size, QStringLiteral("Automatyczny"), rb_AutoAdjust);
    mirror(size, QStringLiteral("Oryginalny"), rb_OrginalSize);
    QAction* inScale = mirror(size, QStringLiteral("Według skali"), rb_InScale);
    connect(inScale, &QAction::triggered, this, [this, focusOn] {
        focusOn(e_Scale);
        e_Scale->showPopup();
    });
    for (const auto& [caption, keep] : {std::pair{QStringLiteral("Dopasowany"), false},
                                        std::pair{QStringLiteral("Dopasowany z zachowaniem proporcji"), true}}) {
        const bool proportional = keep;
        QAction* a = size->addAction(caption);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, proportional] {
            c_proportional->setChecked(proportional);
            rb_fitToPages->click();
        });
        connect(size, &QMenu::aboutToShow, a, [this, a, proportional] {
            a->setChecked(rb_fitToPages->isChecked() && c_proportional->isChecked() == proportional);
        });
    }
    mirror(size, QStringLiteral("Zastosuj do wszystkich stron"), cb_SizePageForAll);
    QMenu* position = page->addMenu(QStringLiteral("Pozycja rysunku"));
    QAction* horz = position->addAction(QStringLiteral("W poziomie"), this, [this, focusOn] { focusOn(e_MoveHorz); });
    QAction* vert = position->addAction(QStringLiteral("W pionie"), this, [this, focusOn] { focusOn(e_MoveVert); });
    mirror(position, QStringLiteral("Zastosuj do wszystkich stron"), cb_PositionPageForAll);
    auto secondPage = [this, focusOn](QSpinBox* edit) {
        if (!p_DuoPageParams->isVisible())
            b_DuoPageMarg->click();
        focusOn(edit);
    };
    QAction* horz2 = position->addAction(QStringLiteral("Drugiej strony w poziomie"), this,
                                         [secondPage, this] { secondPage(e_MoveHorzDuoPage); });
    QAction* vert2 = position->addAction(QStringLiteral("Drugiej strony w pionie"), this,
                                         [secondPage, this] { secondPage(e_MoveVertDuoPage); });
    QAction* close2 = position->addAction(QStringLiteral("Zamknij ustawienia drugiej strony"), this, [this] {
        if (p_DuoPageParams->isVisible())
            b_DuoPageMarg->click();
    });
    connect(position, &QMenu::aboutToShow, this, [this, horz, vert, horz2, vert2, close2] {
        horz->setEnabled(e_MoveHorz->isEnabled());
        vert->setEnabled(e_MoveVert->isEnabled());
        horz2->setEnabled(FState.DualPageMode());
        vert2->setEnabled(FState.DualPageMode());
        close2->setEnabled(p_DuoPageParams->isVisible());
    });
    page->addMenu(FCorrects->MainMenu);
    page->addSeparator();
    page->addAction(QStringLiteral("Zapamiętaj ustawienia"), b_Apply, &QPushButton::click);
    QMenu* run = FMainMenu->addMenu(QStringLiteral("&Wykonaj"));
    // The same actions as the main button's menu; the main menu's folder
    // item has no trailing blank.
    run->addAction(print);
    run->addAction(mail);
    run->addSeparator();
    run->addAction(pdf);
    run->addAction(launch);
    QAction* mainFolder = run->addAction(QStringLiteral("- pokazuj w folderze"));
    mainFolder->setCheckable(true);
    connect(mainFolder, &QAction::triggered, folder, &QAction::trigger);
    connect(run, &QMenu::aboutToShow, this, [this, launch, folder, mainFolder] {
        launch->setChecked(FState.PDFAutoLaunch);
        folder->setChecked(FState.PDFOpenFolder);
        mainFolder->setChecked(FState.PDFOpenFolder);
    });
}

std::vector<TRProfileInfo> TPrinterFrame::basicProfiles() const
{
    std::vector<TRProfileInfo> out;
    for (const TRProfileInfo& p : FState.Profiles())
        if (p.Simple)
            out.push_back(p);
    return out;
}

void TPrinterFrame::NewProfile()
{
    const std::vector<TRProfileInfo> basic = basicProfiles();
    TAFI2VCLProfileEditorForm dialog(basic, this);
    dialog.setWindowTitle(QStringLiteral("Tworzenie nowego profilu drukowania"));
    const int chosen = FState.ProfileIndex();
    int pre = -1;
    for (size_t i = 1; i < basic.size() && chosen >= 0; ++i)
        if (basic[i].PrinterID == FState.Profiles()[size_t(chosen)].PrinterID) {
            pre = int(i);
            break;
        }
    dialog.c_Printers->setCurrentIndex(pre);
    dialog.e_ProfileName->setText(FState.ProposedProfileName(pre >= 0 ? basic[size_t(pre)].Name : QString()));
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
        return;
    FState.AddUserProfile(dialog.e_ProfileName->text(), *dialog.Chosen());
    UpdateFrame();
}

void TPrinterFrame::EditProfile()
{
    const int index = FState.ProfileIndex();
    if (index < 0 || FState.Profiles()[size_t(index)].Simple)
        return;
    const std::vector<TRProfileInfo> basic = basicProfiles();
    TAFI2VCLProfileEditorForm dialog(basic, this);
    dialog.setWindowTitle(QStringLiteral("Edycja profilu drukowania"));
    for (size_t i = 0; i < basic.size(); ++i)
        if (basic[i].PrinterID == FState.Profiles()[size_t(index)].PrinterID) {
            dialog.c_Printers->setCurrentIndex(int(i));
            break;
        }
    dialog.e_ProfileName->setText(FState.Profiles()[size_t(index)].Name);
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
        return;
    FState.EditUserProfile(index, dialog.e_ProfileName->text(), *dialog.Chosen());
    UpdateFrame();
}

void TPrinterFrame::fillProfileMenu(QMenu& menu)
{
    menu.clear();
    connect(menu.addAction(QStringLiteral("Nowy profil drukowania")), &QAction::triggered, this, [this] { NewProfile(); });
    QAction* edit = menu.addAction(QStringLiteral("Edytuj wybrany profil"));
    const int index = FState.ProfileIndex();
    edit->setEnabled(index >= 0 && !FState.Profiles()[size_t(index)].Simple);
    connect(edit, &QAction::triggered, this, [this] { EditProfile(); });
    QMenu* remove = menu.addMenu(QStringLiteral("Usuń profil"));
    for (size_t i = 0; i < FState.Profiles().size(); ++i) {
        const TRProfileInfo& p = FState.Profiles()[i];
        if (p.Simple)
            continue;
        connect(remove->addAction(p.Name), &QAction::triggered, this, [this, i] {
            if (ShowMessageText(QStringLiteral("Usunąć profil drukowania \"%1\" wraz z jego ustawieniami?")
                                    .arg(FState.Profiles()[i].Name),
                                mb::IconQuestion | mb::YesNo) == id::Yes)
                FState.DeleteProfile(int(i));
            UpdateFrame();
        });
    }
    remove->setEnabled(!remove->isEmpty());
    connect(menu.addAction(QStringLiteral("Resetuj ustawienia aktualnego profilu i formularzy")), &QAction::triggered,
            this, [this] {
                FState.ResetProfileAndForms();
                // The visible page back within what the list now holds.
                FVisiblePage = std::clamp(FVisiblePage, 0, std::max(0, FState.MaxPageNum() - 1));
                UpdateFrame();
                repaintViewer();
            });
}

void TPrinterFrame::Execute()
{
    commitPages();
    if (FState.RunDefaultAction() && OnClose)
        OnClose();
}

void TPrinterFrame::commitPages()
{
    if (IsUpdateFrame || !e_Pages->isModified())
        return;
    FPagesTimer->stop();
    if (FState.ApplyPagesText(e_Pages->text()))
        e_Pages->setModified(false);
    UpdateFrame();
}

int TPrinterFrame::visibleSheet() { return FState.SheetOfPage(FVisiblePage); }

void TPrinterFrame::repaintViewer()
{
    PrintDocumentViewer->SheetIndex = visibleSheet();
    PrintDocumentViewer->update();
}

void TPrinterFrame::StepVisiblePage(int step)
{
    std::vector<int> indexes;
    for (const TRPagesToPrint& p : FState.PagesToPrint())
        if (!p.EmptyPage)
            indexes.push_back(p.PageIndex);
    const auto it = std::find(indexes.begin(), indexes.end(), FVisiblePage);
    if (indexes.empty())
        return;
    long at = it == indexes.end() ? 0 : long(it - indexes.begin()) + step;
    at = std::clamp(at, 0L, long(indexes.size()) - 1);
    SetVisiblePageIndex(indexes[size_t(at)]);
}

void TPrinterFrame::SetVisiblePageIndex(int index)
{
    FVisiblePage = index;
    UpdateFrame();
}

void TPrinterFrame::rebuildVisiblePages()
{
    e_VisiblePage->clear();
    bool found = false;
    for (const TRPagesToPrint& p : FState.PagesToPrint()) {
        if (p.EmptyPage)
            continue;
        e_VisiblePage->addItem(QString::number(p.PageNo), p.PageIndex);
        if (p.PageIndex == FVisiblePage) {
            e_VisiblePage->setCurrentIndex(e_VisiblePage->count() - 1);
            found = true;
        }
    }
    if (!found && e_VisiblePage->count() > 0 && FVisiblePage >= FState.MaxPageNum()) {
        FVisiblePage = e_VisiblePage->itemData(0).toInt();
        e_VisiblePage->setCurrentIndex(0);
    }
}

void TPrinterFrame::UpdateFrame()
{
    if (IsUpdateFrame)
        return;
    IsUpdateFrame = true;
    // Profiles.
    c_Printers->clear();
    for (const TRProfileInfo& p : FState.Profiles())
        c_Printers->addItem(p.Name);
    c_Printers->setCurrentIndex(FState.ProfileIndex());
    // Documents: "Wszystkie" and a tab a document.
    while (tc_Document->count() > 0)
        tc_Document->removeTab(0);
    afi2::TAFI2Formuls* set = FState.Formuls();
    const int docs = set ? set->FormulDataCount() : 0;
    if (docs > 1)
        tc_Document->addTab(QStringLiteral("Wszystkie"));
    for (int i = 0; i < docs; ++i) {
        const QString caption = set->FormulData(i)->FTitleShort;
        tc_Document->addTab(caption.isEmpty() ? set->FormulData(i)->ID() : caption);
    }
    tc_Document->setCurrentIndex(docs > 1 ? FState.FormulDataIndex() + 1 : 0);
    tc_Document->setVisible(docs > 0);
    updateTabIcons();
    // Pages and options.
    if (!e_Pages->hasFocus() || !e_Pages->isModified()) {
        e_Pages->setText(FState.PagesText());
        e_Pages->setModified(false);
    }
    rebuildVisiblePages();
    c_DualModePage->setChecked(FState.DualPageMode());
    // The boxes follow the list itself: a list of the user's own order shows grey.
    const TPrinterFrameState::TArrangementBoxes boxes = FState.ArrangementBoxes();
    auto show = [](QCheckBox* box, TPrinterFrameState::TBoxState s) {
        box->setTristate(s == TPrinterFrameState::TBoxState::Grey);
        box->setCheckState(s == TPrinterFrameState::TBoxState::Grey      ? Qt::PartiallyChecked
                           : s == TPrinterFrameState::TBoxState::Checked ? Qt::Checked
                                                                         : Qt::Unchecked);
    };
    show(c_OddFirst, boxes.OddFirst);
    show(c_EvenInReverseOrder, boxes.EvenInReverseOrder);
    show(c_StopPages, boxes.StopPages);
    c_OddFirst->setEnabled(!FState.DualPageMode());
    c_EvenInReverseOrder->setEnabled(!FState.DualPageMode());
    c_DocsSeparate->setChecked(FState.FormulsSeparate);
    // The visible sheet.
    const int sheet = visibleSheet();
    const TPagesSetup& setup = FState.NewPagesSetup();
    const TPageScaleMethod method = setup.PageScaleMethod(sheet);
    rb_AutoAdjust->setChecked(method == psm_auto);
    rb_OrginalSize->setChecked(method == psm_orginal);
    rb_InScale->setChecked(method == psm_scale);
    rb_fitToPages->setChecked(method == psm_Justify || method == psm_ProportionalJustify);
    c_proportional->setEnabled(rb_fitToPages->isChecked());
    if (rb_fitToPages->isChecked())
        c_proportional->setChecked(method == psm_ProportionalJustify);
    e_Scale->setEditText(method == psm_scale ? QString::number(setup.LargePageScale(sheet).scaleX) : QString());
    const int angle = setup.LargePageAngle(sheet);
    if (angle % 900 == 0 && angle >= 0 && angle < 3600)
        cb_PageAngle->setCurrentIndex(angle / 900);
    e_MoveHorz->setValue(setup.PagePosCorrect(sheet, 0).x() / 100);
    e_MoveVert->setValue(setup.PagePosCorrect(sheet, 0).y() / 100);
    b_DuoPageMarg->setEnabled(FState.DualPageMode());
    if (!FState.DualPageMode() && p_DuoPageParams->isVisible()) {
        p_DuoPageParams->hide();
        b_DuoPageMarg->setText(QStringLiteral("strona obok ->"));
    }
    e_MoveHorzDuoPage->setValue(setup.PagePosCorrect(sheet, 1).x() / 100);
    e_MoveVertDuoPage->setValue(setup.PagePosCorrect(sheet, 1).y() / 100);
    PrinterPtr printer = FState.Printer();
    const unsigned caps = printer->Capabilities();
    r_Landscape->setEnabled(caps & pcOrientation);
    r_Portrait->setChecked(printer->Orientation() == TPrinterOrientation::poPortrait);
    r_Landscape->setChecked(printer->Orientation() == TPrinterOrientation::poLandscape);
    e_CopiesCount->setEnabled(caps & pcCopies);
    e_CopiesCount->setValue((caps & pcCopies) ? FState.CopiesNum : 1);
    c_Collate->setChecked(FState.CopiesCollate);
    c_Collate->setEnabled((caps & pcCollation) && FState.CopiesNum > 1);
    // Layers.
    const QStringList layers = FState.Layers();
    const QStringList visible = LayerSymbols(FState.VisibleLayersSymbols);
    cb_Layers->clear();
    for (const QString& l : layers) {
        auto* item = new QListWidgetItem(l.section(u'=', 1).isEmpty() ? l.section(u'=', 0, 0) : l.section(u'=', 1));
        item->setData(Qt::UserRole, l.section(u'=', 0, 0));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(visible.contains(l.section(u'=', 0, 0), Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
        cb_Layers->addItem(item);
    }
    // The main button shows the default action.
    const int a = FState.DefaultPrintAction;
    if (a >= dpa_Print && a <= dpa_CreatePDFAndEmail)
        b_Print->setText(QString::fromUtf8(kActionCaptions[a]));
    // The preview, or why there is none.
    const bool shown = sheet >= 0;
    PrintDocumentViewer->setVisible(shown);
    l_Info1->setVisible(!shown);
    if (!shown)
        l_Info1->setText(QStringLiteral("Strona %1 nie jest wymieniona\nw stronach do druku.").arg(FVisiblePage + 1));
    FCorrects->Updatecb_CorrectFieldList();
    FCorrects->UpdateMenuState();
    IsUpdateFrame = false;
    repaintViewer();
}

// --- the window -------------------------------------------------------------------------------

TPrintForm::TPrintForm(TPrintWindow& window, QWidget* parent) : QDialog(parent), FWindow(window)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    FFrame = new TPrinterFrame(window.Frame(), this);
    layout->addWidget(FFrame);
    FFrame->OnClose = [this] { accept(); };
    SetPrintTitle(window.GetPrintTitle());
    resize(900, 640);
    TPrinterFrameState& state = window.Frame();
    if (state.OnDataTransfer) {
        QByteArray stored;
        state.OnDataTransfer(QStringLiteral("PrintWindow"), stored, dtt_WindowParam, dta_Load);
        ApplyPlacementText(Utf8HexToText(QString::fromLatin1(stored)));
    }
    // "Akceptuj" also keeps where the window stands.
    state.OnApply = [this, &state] {
        // A window inside the host's keeps no placement of its own.
        if (!state.OnDataTransfer || FWindow.GetShowMode() >= 2)
            return;
        QByteArray text = TextToUtf8Hex(PlacementText()).toLatin1();
        state.OnDataTransfer(QStringLiteral("PrintWindow"), text, dtt_WindowParam, dta_Save);
    };
}

TPrintForm::~TPrintForm()
{
    // The frame's state outlives the window.
    FFrame->State().OnApply = nullptr;
    FFrame->State().OnAskPDFFileName = nullptr;
    if (IFeedBack* host = FWindow.SetForms().Main().Events())
        host->PrintWindowClosed(FWindow);
}

bool TPrintForm::hostLetsClose()
{
    IFeedBack* host = FWindow.SetForms().Main().Events();
    return !host || host->PrintWindowCloseQuery(FWindow);
}

void TPrintForm::done(int result)
{
    if (hostLetsClose())
        QDialog::done(result);
}

void TPrintForm::closeEvent(QCloseEvent* e)
{
    if (hostLetsClose())
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void TPrintForm::SetPrintTitle(const QString& title)
{
    FFrame->State().PrintTitle = title;
    setWindowTitle(QStringLiteral("Drukowanie, tworzenie PDF, wysyłanie e-mail: ") + title);
}

QString TPrintForm::PlacementText() const
{
    const int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    const QRect g = geometry();
    return QStringLiteral("left=%1,top=%2,width=%3,height=%4,state=%5")
        .arg(g.left())
        .arg(g.top())
        .arg(g.width())
        .arg(g.height())
        .arg(state);
}

void TPrintForm::ApplyPlacementText(const QString& text)
{
    QHash<QString, int> v;
    for (const QString& item : SplitCommaText(text))
        v.insert(item.section(u'=', 0, 0).toLower(), item.section(u'=', 1).toInt());
    if (v.value(QStringLiteral("width")) <= 0)
        return;
    const int state = v.value(QStringLiteral("state"));
    move(v.value(QStringLiteral("left")), v.value(QStringLiteral("top")));
    if (state == 0)
        resize(std::max(v.value(QStringLiteral("width")), 400), std::max(v.value(QStringLiteral("height")), 300));
    else if (state == 2)
        setWindowState(Qt::WindowMaximized);
}

// --- profile name dialog ----------------------------------------------------------------------

TAFI2VCLProfileEditorForm::TAFI2VCLProfileEditorForm(const std::vector<TRProfileInfo>& basic, QWidget* parent)
    : QDialog(parent), FBasic(basic)
{
    setWindowTitle(QStringLiteral("Edycja profilu drukowania"));
    e_ProfileName = new QLineEdit;
    c_Printers = new QComboBox;
    c_Printers->setMaxVisibleItems(15);
    for (const TRProfileInfo& p : FBasic)
        c_Printers->addItem(p.Name);
    c_Printers->setCurrentIndex(-1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa profilu drukowania:"), e_ProfileName);
    form->addRow(label(QStringLiteral("Na dru&karce:"), c_Printers), c_Printers);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("Akceptuj"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(561, 195);
}

const TRProfileInfo* TAFI2VCLProfileEditorForm::Chosen() const
{
    const int i = c_Printers->currentIndex();
    return i >= 0 && i < int(FBasic.size()) ? &FBasic[size_t(i)] : nullptr;
}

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

// --- PDF settings -----------------------------------------------------------------------------

namespace {

struct Preset {
    const char* name;
    int width, height;
};
const Preset kPresets[] = {{"A5", 150, 210}, {"A4", 210, 297}, {"A3", 297, 418},
                           {"Pobrany z drukarki", -1, -1}, {"Dowolny rozmiar", 0, 0}};

QSpinBox* mmEdit()
{
    auto* s = new QSpinBox;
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
            if (!IsUpdateForm)
                SelectPresetForSize();
        });
    connect(b_FolderName, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QString(), e_FolderName->text());
        if (dir.isEmpty())
            return;
        if (!QDir(dir).exists()) {
            if (ShowMessageText(QStringLiteral("Wybrany katalog nie istnieje. Czy utworzyć?"),
                                mb::IconQuestion | mb::YesNo) != id::Yes ||
                !QDir().mkpath(dir))
                return;
        }
        rb_Folder->setChecked(true);
        e_FolderName->setText(dir);
    });
    connect(c_PrinterList, &QComboBox::activated, this, [this](int index) {
        if (IsUpdateForm)
            return;
        Printer().SetID(c_PrinterList->itemText(index));
        updateForm();
    });
    connect(b_printerSetup, &QPushButton::clicked, this, [this] {
        if (!Printer().SetupDialogExecute(this))
            return;
        c_PrinterList->setCurrentIndex(c_PrinterList->findText(Printer().ID()));
        updateForm();
    });
    for (QSpinBox* s : {e_MargTop, e_MargBottom, e_MargLeft, e_MargRight})
        s->setValue(5);
    c_PaperSize->setCurrentIndex(1);
    updateForm();
}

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
    updateForm();
}

void TPDFPrinterSetupForm::updateForm()
{
    if (IsUpdateForm)
        return;
    IsUpdateForm = true;
    const Preset& p = kPresets[std::clamp(c_PaperSize->currentIndex(), 0, 4)];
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
            FUsePrinter = false;
        }
    }
    for (QSpinBox* s : {e_SheetWidth, e_MargLeft, e_MargRight})
        s->setEnabled(p.width >= 0);
    for (QSpinBox* s : {e_SheetHeight, e_MargTop, e_MargBottom})
        s->setEnabled(p.height >= 0);
    c_PrinterList->setEnabled(p.width == -1);
    b_printerSetup->setEnabled(p.width == -1);
    if (p.width == -1 && c_PrinterList->currentIndex() < 0)
        c_PrinterList->setCurrentIndex(c_PrinterList->findText(Printer().ID()));
    else if (p.width != -1)
        c_PrinterList->setCurrentIndex(-1);
    IsUpdateForm = false;
}

void TPDFPrinterSetupForm::SelectPresetForSize()
{
    int chosen = 4;
    for (int i = 0; i < 5; ++i)
        if (kPresets[i].width == e_SheetWidth->value() && kPresets[i].height == e_SheetHeight->value()) {
            chosen = i;
            break;
        }
    IsUpdateForm = true;
    c_PaperSize->setCurrentIndex(chosen);
    IsUpdateForm = false;
    updateForm();
}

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
    if (m.sheetWidth > 0) {
        IsUpdateForm = true;
        showPage(m);
        IsUpdateForm = false;
        SelectPresetForSize();
    }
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
    TPrinterMargins m = printer.StoredSettings();
    m.lpx = m.lpy = 0;
    m.sheetWidth = e_SheetWidth->value() * 100;
    m.sheetHeight = e_SheetHeight->value() * 100;
    m.LeftMarg = e_MargLeft->value() * 100;
    m.TopMarg = e_MargTop->value() * 100;
    m.RightMarg = e_MargRight->value() * 100;
    m.BottomMarg = e_MargBottom->value() * 100;
    printer.SetStoredSettings(m);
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

// --- installation -----------------------------------------------------------------------------

void InstallPrintWindow()
{
    TPrintWindow::ShowWindow = [](TPrintWindow& window, bool modal) {
        auto* form = new TPrintForm(window, static_cast<QWidget*>(window.ParentWindow));
        form->setAttribute(Qt::WA_DeleteOnClose);
        window.Frame().OnAskPDFFileName = [form](const QString& proposal) {
            QString name = QFileDialog::getSaveFileName(form, QStringLiteral("Ustal nazwę tworzonego pliku PDF"),
                                                        proposal, QStringLiteral("Plik PDF (*.pdf);;Wszystkie pliki (*)"));
            if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
                name += QStringLiteral(".PDF");
            return name;
        };
        auto* parent = static_cast<QWidget*>(window.ParentWindow);
        const int mode = window.GetShowMode();
        if (parent && mode == 2) {
            // Inside the host's window, without a frame of its own, at its corner.
            form->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
            form->move(0, 0);
            form->show();
        } else if (parent && mode == 3) {
            // A child window among the host's own windows.
            form->setWindowFlags(Qt::SubWindow);
            form->show();
        } else if (modal) {
            form->exec();
        } else {
            form->show();
        }
        return window.Frame().IsCancel;
    };
    TWEKT3LIBPrinter::SetupDialog = [](QPrinter& printer, void* owner) {
        QPrintDialog dialog(&printer, static_cast<QWidget*>(owner));
        return dialog.exec() == QDialog::Accepted;
    };
    TWEKT3LIBPDFPrinter::SetupDialog = [](TWEKT3LIBPDFPrinter& printer, void* owner) {
        TPDFPrinterSetupForm form(static_cast<QWidget*>(owner));
        form.Load(printer);
        if (form.exec() != QDialog::Accepted)
            return false;
        form.Store(printer);
        return true;
    };
}

} // namespace orv::print

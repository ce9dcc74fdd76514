// The print window's full panel: tool bars for the printer, the range, the
// sheet shown, fitting, position, scale, profiles, arrangement, layers,
// corrections, the sheet-list text, angles and copies, with the menus that
// repeat them; and the handlers both panels share.
#include "pageview/print/printframe.h"

#include "pageview/formulpanel.h"
#include "pageview/print/printdialogs.h"
#include "pageview/print/sheetprinter.h"

#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/paramsections.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace orv {

namespace {

const QString NoCorrection = QStringLiteral("- bez korekty -");

template <class W, class F>
void quietly(W* w, F set)
{
    const bool blocked = w->blockSignals(true);
    set();
    w->blockSignals(blocked);
}

QString defaultAskText(QWidget* owner, const QString& title, const QString& prompt, const QString& text, bool& ok)
{
    return QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, text, &ok);
}

} // namespace

// --- the ticked list ---

TCheckedList::TCheckedList(QWidget* parent) : QWidget(parent), FCombo(new QComboBox(this))
{
    auto* model = new QStandardItemModel(FCombo);
    FCombo->setModel(model);
    FCombo->setMinimumContentsLength(12);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(FCombo);
    // A click on an item ticks it; the list stays open for the next one.
    connect(FCombo->view(), &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { Toggle(i.row()); });
}

void TCheckedList::Clear()
{
    static_cast<QStandardItemModel*>(FCombo->model())->clear();
    refreshText();
}

void TCheckedList::AddItem(const QString& text, int id, bool checked)
{
    auto* item = new QStandardItem(text);
    item->setData(id, Qt::UserRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    static_cast<QStandardItemModel*>(FCombo->model())->appendRow(item);
    refreshText();
}

int TCheckedList::Count() const
{
    return FCombo->count();
}

int TCheckedList::Id(int index) const
{
    return FCombo->itemData(index, Qt::UserRole).toInt();
}

bool TCheckedList::Checked(int index) const
{
    return FCombo->itemData(index, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TCheckedList::SetChecked(int index, bool on)
{
    if (index >= 0 && index < Count())
        FCombo->setItemData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    refreshText();
}

void TCheckedList::Toggle(int index)
{
    if (index < 0 || index >= Count())
        return;
    SetChecked(index, !Checked(index));
    if (OnChange)
        OnChange();
}

void TCheckedList::refreshText()
{
    QStringList on;
    for (int i = 0; i < Count(); ++i)
        if (Checked(i))
            on << FCombo->itemText(i);
    FCombo->setPlaceholderText(on.join(QStringLiteral(", ")));
    FCombo->setCurrentIndex(-1);
    FCombo->setEnabled(Count() > 0);
}

// --- building the full panel ---

QToolButton* TFrame_FormulPrint::toolButton(QToolBar* bar, const QString& name, const QString& text,
                                            const QString& hint, bool checkable)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}

QAction* TFrame_FormulPrint::Action(const QString& name) const
{
    for (QAction* a : FActions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TFrame_FormulPrint::buildFullPanel()
{
    auto bar = [this](const char* name, const QString& caption, bool breakBefore = false) {
        if (breakBefore)
            ControlBar->addToolBarBreak();
        auto* t = new QToolBar(caption, ControlBar);
        t->setObjectName(QString::fromLatin1(name));
        ControlBar->addToolBar(Qt::TopToolBarArea, t);
        return t;
    };
    auto spin = [](QWidget* parent, int lo, int hi) {
        auto* e = new QSpinBox(parent);
        e->setRange(lo, hi);
        return e;
    };
    auto mmEdit = [](QWidget* parent) {
        auto* e = new QDoubleSpinBox(parent);
        e->setRange(-10000, 10000);
        e->setDecimals(1);
        e->setSuffix(QStringLiteral(" mm"));
        return e;
    };
    auto percentEdit = [](QWidget* parent) {
        auto* e = new QDoubleSpinBox(parent);
        e->setRange(10, 1000);
        e->setDecimals(1);
        e->setSuffix(QStringLiteral(" %"));
        e->setValue(100);
        return e;
    };

    auto* tb_Menu = bar("tb_Menu", QStringLiteral("Menu"));
    tb_Menu->addWidget(new QMenuBar(tb_Menu));
    tb_Print = bar("tb_Print", QStringLiteral("Drukuj"));
    c_PrinterList = new QComboBox(tb_Print);
    c_PrinterList->setToolTip(QStringLiteral("Lista do wyboru drukarki"));
    c_PrinterList->setMinimumContentsLength(16);
    tb_Print->addWidget(c_PrinterList);
    b_PrinterParam = toolButton(tb_Print, QStringLiteral("b_PrinterParam"), QStringLiteral("Parametry"),
                                QStringLiteral("Parametry drukarki"));
    b_IndividualPrinterParam =
        toolButton(tb_Print, QStringLiteral("b_IndividualPrinterParam"), QStringLiteral("Dla dokumentu"),
                   QStringLiteral("Zapamiętaj parametry dla dokumentu"), true);
    tb_Print->addSeparator();
    b_Portrait = toolButton(tb_Print, QStringLiteral("b_Portrait"), QStringLiteral("Pionowo"),
                            QStringLiteral("Kartka pionowo"), true);
    b_Landscape = toolButton(tb_Print, QStringLiteral("b_Landscape"), QStringLiteral("Poziomo"),
                             QStringLiteral("Kartka poziomo"), true);
    tb_Print->addSeparator();
    b_Print = toolButton(tb_Print, QStringLiteral("b_Print"), QStringLiteral("Drukuj"), QStringLiteral("Drukowanie"));

    tb_minmax = bar("tb_minmax", QStringLiteral("Drukuj od .. do"));
    tb_minmax->addWidget(new QLabel(QStringLiteral(" od: "), tb_minmax));
    l_Page = spin(tb_minmax, 1, 1);
    tb_minmax->addWidget(l_Page);
    tb_minmax->addWidget(new QLabel(QStringLiteral(" do: "), tb_minmax));
    l_ToPage = spin(tb_minmax, 1, 1);
    tb_minmax->addWidget(l_ToPage);

    tb_Page = bar("tb_Page", QStringLiteral("Strona widoczna"));
    c_PagesList = new QComboBox(tb_Page);
    c_PagesList->setMinimumContentsLength(12);
    tb_Page->addWidget(c_PagesList);
    b_WaitPrint = toolButton(tb_Page, QStringLiteral("b_WaitPrint"), QStringLiteral("Czekaj"),
                             QStringLiteral("Włącza oczekiwanie przed wydrukiem wybranej strony"), true);

    tb_Adjust = bar("tb_Adjust", QStringLiteral("Wyrównywanie"), true);
    b_ToWidth = toolButton(tb_Adjust, QStringLiteral("b_ToWidth"), QStringLiteral("Szer."),
                           QStringLiteral("do szerokości"), true);
    b_ToHeight = toolButton(tb_Adjust, QStringLiteral("b_ToHeight"), QStringLiteral("Wys."),
                            QStringLiteral("do wysokości"), true);
    b_SizeToWindow = toolButton(tb_Adjust, QStringLiteral("b_SizeToWindow"), QStringLiteral("Okno"),
                                QStringLiteral("do okna"), true);
    tb_Adjust->addSeparator();
    b_WidthToMarg = toolButton(tb_Adjust, QStringLiteral("b_WidthToMarg"), QStringLiteral("|↔|"),
                               QStringLiteral("Dopasuj szerokość do marginesów"));
    b_HeightToMarg = toolButton(tb_Adjust, QStringLiteral("b_HeightToMarg"), QStringLiteral("|↕|"),
                                QStringLiteral("Dopasuj wysokość do marginesów"));
    b_WHToMarg = toolButton(tb_Adjust, QStringLiteral("b_WHToMarg"), QStringLiteral("[ ]"),
                            QStringLiteral("Dopasuj szerokość i wysokość do marginesów"));
    b_AdjAllPages = toolButton(tb_Adjust, QStringLiteral("b_AdjAllPages"), QStringLiteral("Wszystkie"),
                               QStringLiteral("Dopasuj na wszystkich stronach"), true);

    tb_PagePos = bar("tb_PagePos", QStringLiteral("Pozycja"));
    tb_PagePos->addWidget(new QLabel(QStringLiteral(" X: "), tb_PagePos));
    e_PageLeft = mmEdit(tb_PagePos);
    tb_PagePos->addWidget(e_PageLeft);
    tb_PagePos->addWidget(new QLabel(QStringLiteral(" Y: "), tb_PagePos));
    e_PageTop = mmEdit(tb_PagePos);
    tb_PagePos->addWidget(e_PageTop);

    tb_Scale = bar("tb_Scale", QStringLiteral("Skalowanie"));
    e_Scale = percentEdit(tb_Scale);
    e_ScaleHeight = percentEdit(tb_Scale);
    tb_Scale->addWidget(e_Scale);
    tb_Scale->addWidget(e_ScaleHeight);
    b_100 = toolButton(tb_Scale, QStringLiteral("b_100"), QStringLiteral("100%"), QStringLiteral("Rozmiar oryginalny"));
    b_ScaleAllPages = toolButton(tb_Scale, QStringLiteral("b_ScaleAllPages"), QStringLiteral("Wszystkie"),
                                 QStringLiteral("Skaluj na wszystkich stronach"), true);

    tb_Apply = bar("tb_Apply", QStringLiteral("Profile wydruku"), true);
    c_ProfileList = new QComboBox(tb_Apply);
    c_ProfileList->setMinimumContentsLength(14);
    tb_Apply->addWidget(c_ProfileList);
    b_Apply = toolButton(tb_Apply, QStringLiteral("b_Apply"), QStringLiteral("Zapamiętaj"),
                         QStringLiteral("Zapamiętuje ustawione parametry wydruku"));
    menu_Profile = new QMenu(b_Apply);
    b_Apply->setMenu(menu_Profile);
    b_Apply->setPopupMode(QToolButton::MenuButtonPopup);

    tb_Arrange = bar("tb_Arrange", QStringLiteral("Układanie"));
    e_ColsRows = spin(tb_Arrange, 2, 128);
    tb_Arrange->addWidget(e_ColsRows);
    b_LeftToRight = toolButton(tb_Arrange, QStringLiteral("b_LeftToRight"), QStringLiteral("→"),
                               QStringLiteral("Ułóż od lewej do prawej"));
    b_UpToDown = toolButton(tb_Arrange, QStringLiteral("b_UpToDown"), QStringLiteral("↓"),
                            QStringLiteral("Ułóż od góry do dołu"));
    b_ToLeftTop = toolButton(tb_Arrange, QStringLiteral("b_ToLeftTop"), QStringLiteral("⇖"),
                             QStringLiteral("Przesuń do lewego i górnego marginesu"));
    b_ToRightTop = toolButton(tb_Arrange, QStringLiteral("b_ToRightTop"), QStringLiteral("⇗"),
                              QStringLiteral("Przesuń do prawego i górnego marginesu"));
    b_AllCalcPos = toolButton(tb_Arrange, QStringLiteral("b_AllCalcPos"), QStringLiteral("Wszystkie"),
                              QStringLiteral("Układaj na wszystkich stronach"), true);

    tb_PageAngle = bar("tb_PageAngle", QStringLiteral("Obracanie"));
    l_PageAngle = new QComboBox(tb_PageAngle);
    l_PageAngle->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    tb_PageAngle->addWidget(l_PageAngle);
    b_AllPagesAngle = toolButton(tb_PageAngle, QStringLiteral("b_AllPagesAngle"), QStringLiteral("Wszystkie"),
                                 QStringLiteral("Zastosuje kąt obrotu dla wszystkich stron"), true);
    b_RotateLeft = toolButton(tb_PageAngle, QStringLiteral("b_RotateLeft"), QStringLiteral("↺"),
                              QStringLiteral("Obraca wszystkie strony o 90' w lewo."));

    tb_Copies = bar("tb_Copies", QStringLiteral("Ilość kopii"));
    tb_Copies->addWidget(new QLabel(QStringLiteral(" kopii: "), tb_Copies));
    e_Copies = spin(tb_Copies, 1, 1000);
    tb_Copies->addWidget(e_Copies);

    tb_EasyPanel = bar("tb_EasyPanel", QStringLiteral("Widok uproszczony"));
    b_EasyPanel = toolButton(tb_EasyPanel, QStringLiteral("b_EasyPanel"), QStringLiteral("Uproszczone >>"),
                             QStringLiteral("Widok uproszczony"));

    tb_Layers = bar("tb_Layers", QStringLiteral("Warstwy"), true);
    c_Layers = new TCheckedList(tb_Layers);
    tb_Layers->addWidget(c_Layers);
    tb_Corrects = bar("tb_Corrects", QStringLiteral("Korekty"));
    c_Corrects = new QComboBox(tb_Corrects);
    c_Corrects->setMinimumContentsLength(14);
    tb_Corrects->addWidget(c_Corrects);
    tb_Pages = bar("tb_Pages", QStringLiteral("Strony dokumentu"));
    c_Pages = new QLineEdit(tb_Pages);
    c_Pages->setToolTip(QStringLiteral("Definicja stron do wydruku"));
    c_Pages->setMinimumWidth(160);
    tb_Pages->addWidget(c_Pages);
    b_PagesApply = toolButton(tb_Pages, QStringLiteral("b_PagesApply"), QStringLiteral("Zastosuj"),
                              QStringLiteral("Zastosuj"));
    b_MakePages = toolButton(tb_Pages, QStringLiteral("b_MakePages"), QStringLiteral("Generuj"),
                             QStringLiteral("Generuj"));
    buildMenus();
}

void TFrame_FormulPrint::buildMenus()
{
    auto* menuBar = ControlBar->findChild<QMenuBar*>();
    auto add = [this](QMenu* menu, const char* name, const QString& text, std::function<void()> run,
                      bool checkable = false) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        FActions << a;
        return a;
    };
    auto showBar = [](QToolBar* t) { return [t] { t->show(); }; };
    QMenu* print = menuBar->addMenu(QStringLiteral("Drukowanie"));
    add(print, "m_Print", QStringLiteral("Drukuj"), [this] { b_Print->click(); });
    add(print, "m_PrinterParam", QStringLiteral("Parametry drukarki"), [this] { b_PrinterParam->click(); });
    add(print, "m_IndividualPrinterParam", QStringLiteral("Ustawienia drukarki tylko dla formularza"),
        [this] { b_IndividualPrinterParam->click(); }, true);
    add(print, "m_Portrait", QStringLiteral("Kartka pionowo"), [this] { setOrientation(0); });
    add(print, "m_Landscape", QStringLiteral("Kartka poziomo"), [this] { setOrientation(1); });
    print->addSeparator();
    add(print, "m_WidthToMarg", QStringLiteral("Dopasuj szerokość do marginesów"), [this] { b_WidthToMarg->click(); });
    add(print, "m_HeightToMarg", QStringLiteral("Dopasuj wysokość do marginesów"), [this] { b_HeightToMarg->click(); });
    add(print, "m_WHToMarg", QStringLiteral("Dopasuj do marginesów"), [this] { b_WHToMarg->click(); });
    add(print, "m_LeftToRight", QStringLiteral("Ułóż od lewej do prawej"), [this] { b_LeftToRight->click(); });
    add(print, "m_UpToDown", QStringLiteral("Ułóż od góry do dołu"), [this] { b_UpToDown->click(); });
    print->addSeparator();
    for (const int angle : {0, 90, 180, 270})
        add(print, angle == 0 ? "m_Angle0" : angle == 90 ? "m_Angle90" : angle == 180 ? "m_Angle180" : "m_Angle270",
            QStringLiteral("Obróć o %1°").arg(angle), [this, angle] { anglePages(angle); });
    add(print, "m_RotateLeft", QStringLiteral("Obróć wszystkie o 90' w lewo"), [this] { b_RotateLeft->click(); });

    QMenu* view = menuBar->addMenu(QStringLiteral("Widok"));
    add(view, "m_ShowPrinter", QStringLiteral("Wybór drukarki"), showBar(tb_Print));
    add(view, "m_ShowPagePos", QStringLiteral("Pozycjonowanie"), showBar(tb_PagePos));
    add(view, "m_ShowScale", QStringLiteral("Skalowanie"), showBar(tb_Scale));
    add(view, "m_ShowArrange", QStringLiteral("Ilość rzędów / kolumn"), showBar(tb_Arrange));
    add(view, "m_ShowCopies", QStringLiteral("Ilość kopii"), showBar(tb_Copies));
    add(view, "m_ShowPage", QStringLiteral("Pokaż stronę"), showBar(tb_Page));
    add(view, "m_ShowAll", QStringLiteral("Otwórz pasek narzędziowy.."), [this] {
        for (QToolBar* t : ControlBar->findChildren<QToolBar*>())
            t->show();
    });
    view->addSeparator();
    add(view, "m_ToWidth", QStringLiteral("do szerokości"), [this] { SetAdjWindowType(awt_ToWidth); });
    add(view, "m_ToHeight", QStringLiteral("do wysokości"), [this] { SetAdjWindowType(awt_ToHeight); });
    add(view, "m_SizeToWindow", QStringLiteral("do okna"), [this] { SetAdjWindowType(awt_ToWH); });
    view->addSeparator();
    add(view, "m_EasyPanel", QStringLiteral("Uproszczony"), [this] { SetEasyPanelMode(true); });
    QMenu* bars = view->addMenu(QStringLiteral("Paski narzędziowe"));
    for (QToolBar* t : ControlBar->findChildren<QToolBar*>())
        bars->addAction(t->toggleViewAction());

    add(menu_Profile, "m_ProfileNew", QStringLiteral("Nowe"), [this] { ProfileNew(); });
    add(menu_Profile, "m_ProfileSave", QStringLiteral("Zapisz"), [this] { ApplyParams(); });
    add(menu_Profile, "m_ProfileRename", QStringLiteral("Zmień nazwę"), [this] { ProfileRename(); });
    add(menu_Profile, "m_ProfileDelete", QStringLiteral("Usuń"), [this] { ProfileDelete(); });
    add(menu_Profile, "m_ProfileCopy", QStringLiteral("Kopiuj z..."), [this] { ProfileCopyFrom(); });
    add(menu_Profile, "m_ProfileReset", QStringLiteral("Resetuj"), [this] { ResetProfile(); });
}

void TFrame_FormulPrint::connectFullPanel()
{
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    for (QTimer* t : {&Timer1, &Timer3, &Timer4, &Timer5})
        t->setSingleShot(true);
    Timer1.setInterval(1);
    Timer3.setInterval(300);
    Timer4.setInterval(300);
    Timer5.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, [this] { fitSheetToView(); });
    connect(&Timer3, &QTimer::timeout, this, [this] { applyScaleEdit(false); });
    connect(&Timer4, &QTimer::timeout, this, [this] { applyScaleEdit(true); });
    connect(&Timer5, &QTimer::timeout, this, [this] {
        if (EasyPanelMode() && State.AdjustToMargins)
            applyFit();
    });

    sheet.OnSetPages = [this] { fillPagesList(); };
    sheet.OnPageChange = [this] {
        quietly(c_PagesList, [&] { c_PagesList->setCurrentIndex(FormulPrinterSheet1->CurrentLogPage() - 1); });
        refreshPagePos();
        refreshScaleEdits();
    };
    sheet.OnMovePanel = [this](TFormulPanel*) {
        refreshPagePos();
        Timer5.start();
    };
    sheet.OnSelectedPanel = [this](TFormulPanel*) {
        FScaleAllPages = FAngleAllPages = false;
        b_ScaleAllPages->setChecked(false);
        b_AllPagesAngle->setChecked(false);
        refreshPagePos();
        refreshScaleEdits();
    };

    connect(c_PrinterList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FLoading)
            c_PrinterList2->setCurrentIndex(i);
    });
    connect(b_PrinterParam, &QToolButton::clicked, this, [this] {
        int orientation = State.Orientation;
        const QString name = CurrentPrinter();
        if (name.isEmpty() || !PrinterSetup)
            return;
        if (PrinterSetup(name, orientation))
            setOrientation(orientation);
    });
    connect(b_PrinterParam2, &QPushButton::clicked, b_PrinterParam, &QToolButton::click);
    connect(b_IndividualPrinterParam, &QToolButton::toggled, this, [this](bool on) {
        State.DevModeFormul = on;
        if (FPrintSet)
            FPrintSet->devModeFormul = on;
        if (QAction* a = Action(QStringLiteral("m_IndividualPrinterParam")))
            a->setChecked(on);
    });
    connect(b_Print, &QToolButton::clicked, this, [this] { OnPrintButton ? OnPrintButton() : Print(); });
    connect(b_Portrait, &QToolButton::clicked, this, [this] { setOrientation(0); });
    connect(b_Landscape, &QToolButton::clicked, this, [this] { setOrientation(1); });
    connect(l_Page, &QSpinBox::valueChanged, this, [this](int v) { e_Page2->setValue(v); });
    connect(l_ToPage, &QSpinBox::valueChanged, this, [this](int v) { e_ToPage2->setValue(v); });
    connect(c_PagesList, &QComboBox::activated, this,
            [this](int i) { FormulPrinterSheet1->SetCurrentLogPage(i + 1); });
    connect(b_WaitPrint, &QToolButton::toggled, this, [this](bool on) {
        if (TLogPagesRec* s = FormulPrinterSheet1->CurrentSheet())
            s->Wait = on;
    });
    connect(b_ToWidth, &QToolButton::clicked, this, [this] { SetAdjWindowType(awt_ToWidth); });
    connect(b_ToHeight, &QToolButton::clicked, this, [this] { SetAdjWindowType(awt_ToHeight); });
    connect(b_SizeToWindow, &QToolButton::clicked, this, [this] { SetAdjWindowType(awt_ToWH); });
    connect(b_WidthToMarg, &QToolButton::clicked, this, [this] { fitAction(lpa_AdjWidth); });
    connect(b_HeightToMarg, &QToolButton::clicked, this, [this] { fitAction(lpa_AdjHeight); });
    connect(b_WHToMarg, &QToolButton::clicked, this, [this] { fitAction(lpa_AdjWH); });
    connect(b_AdjAllPages, &QToolButton::toggled, this, [this](bool on) {
        FAdjustAllPages = on;
        if (on)
            FormulPrinterSheet1->UnselectedPages();
    });
    for (QDoubleSpinBox* e : {e_PageLeft, e_PageTop, e_PageLeft2, e_PageTop2})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] {
            if (FLoading)
                return;
            // The twin of the other panel shows the same value.
            QDoubleSpinBox* twin = e == e_PageLeft    ? e_PageLeft2
                                   : e == e_PageLeft2 ? e_PageLeft
                                   : e == e_PageTop   ? e_PageTop2
                                                      : e_PageTop;
            quietly(twin, [&] { twin->setValue(e->value()); });
            moveActivePage();
        });
    connect(e_Scale, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!FLoading)
            Timer3.start();
    });
    connect(e_ScaleHeight, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!FLoading)
            Timer4.start();
    });
    connect(b_100, &QToolButton::clicked, this, [this] {
        quietly(e_Scale, [&] { e_Scale->setValue(100); });
        quietly(e_ScaleHeight, [&] { e_ScaleHeight->setValue(100); });
        applyScaleEdit(false);
        applyScaleEdit(true);
    });
    connect(b_ScaleAllPages, &QToolButton::toggled, this, [this](bool on) {
        FScaleAllPages = on;
        TFormulPrinterSheet& s = *FormulPrinterSheet1;
        if (on) {
            if (const TLogPagesRec* r = s.CurrentSheet()) {
                const double scale = r->Scale, height = r->ScaleHeight;
                s.SetScale(scale);
                s.SetScaleHeight(height);
            }
        }
        refreshScaleEdits();
    });
    connect(b_Apply, &QToolButton::clicked, this, [this] { ApplyParams(); });
    connect(b_LeftToRight, &QToolButton::clicked, this, [this] { arrangeAction(true); });
    connect(b_UpToDown, &QToolButton::clicked, this, [this] { arrangeAction(false); });
    connect(b_ToLeftTop, &QToolButton::clicked, this, [this] { marginAction(true); });
    connect(b_ToRightTop, &QToolButton::clicked, this, [this] { marginAction(false); });
    connect(b_AllCalcPos, &QToolButton::toggled, this, [this](bool on) {
        FCalcPosAllPages = on;
        if (on)
            FormulPrinterSheet1->UnselectedPages();
    });
    c_Layers->OnChange = [this] { layersChanged(c_Layers); };
    c_Layers2->OnChange = [this] { layersChanged(c_Layers2); };
    for (QComboBox* list : {c_Corrects, c_Corrects2})
        connect(list, &QComboBox::activated, this, [this, list](int i) {
            if (!FLoading)
                correctChosen(list->itemData(i).toString());
        });
    connect(c_Pages, &QLineEdit::returnPressed, this, [this] { applyTypedPages(); });
    connect(c_Pages, &QLineEdit::editingFinished, this, [this] { applyTypedPages(); });
    connect(b_PagesApply, &QToolButton::clicked, this, [this] { applyTypedPages(); });
    connect(b_MakePages, &QToolButton::clicked, this, [this] {
        if (!FormulData())
            return;
        QString pages;
        if (SelectPagesOrder(1, FormulData()->PageCount(), pages, this) && !pages.isEmpty()) {
            c_Pages->setText(pages);
            applyTypedPages();
        }
    });
    connect(l_PageAngle, &QComboBox::activated, this, [this](int i) { anglePages(i * 90); });
    connect(b_AllPagesAngle, &QToolButton::toggled, this, [this](bool on) {
        FAngleAllPages = on;
        if (on) {
            FormulPrinterSheet1->UnselectedPages();
            anglePages(l_PageAngle->currentIndex() * 90);
        }
        refreshPagePos();
    });
    connect(b_RotateLeft, &QToolButton::clicked, this, [this] {
        TFormulPrinterSheet& s = *FormulPrinterSheet1;
        s.RotatePage(90, true, 0);
        for (int n = 1; n <= s.LogPageCount(); ++n)
            s.CalcPagesPosition(true, n);
        refreshPagePos();
    });
    connect(e_Copies, &QSpinBox::valueChanged, this, [this](int v) {
        State.Copies = v;
        quietly(e_Copies2, [&] { e_Copies2->setValue(v); });
    });
    connect(b_EasyPanel, &QToolButton::clicked, this, [this] { SetEasyPanelMode(true); });

    AskText = [this](const QString& title, const QString& prompt, const QString& text, bool& ok) {
        return defaultAskText(this, title, prompt, text, ok);
    };
    ChooseName = [this](const QString& title, const QStringList& names) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, title, QStringLiteral("Profil:"), names, 0, false, &ok);
        return ok ? int(names.indexOf(chosen)) : -1;
    };
    PrinterSetup = [this](const QString& name, int& orientation) {
        QPrinter printer;
        printer.setPrinterName(name);
        printer.setPageOrientation(orientation ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPageSetupDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
        return true;
    };
}

// --- the two faces and the view ---

void TFrame_FormulPrint::SetEasyPanelMode(bool on)
{
    State.EasyPanelMode = on;
    const bool easy = EasyPanelMode();
    EasyPanel->setVisible(easy);
    b_ProofPanel->setVisible(!FOnlyEasyMode);
    for (QToolBar* t : ControlBar->findChildren<QToolBar*>())
        t->setVisible(!easy);
    if (easy) {
        syncControls();
        SetAdjWindowType(awt_ToWH);
    }
}

void TFrame_FormulPrint::SetOnlyEasyMode(bool on)
{
    FOnlyEasyMode = on;
    SetEasyPanelMode(State.EasyPanelMode);
}

void TFrame_FormulPrint::SetAdjWindowType(TAdjWindowType t)
{
    FAdjWindowType = t == awt_none ? awt_ToWH : t;
    b_ToWidth->setChecked(FAdjWindowType == awt_ToWidth);
    b_ToHeight->setChecked(FAdjWindowType == awt_ToHeight);
    b_SizeToWindow->setChecked(FAdjWindowType == awt_ToWH);
    ScrollSheet->horizontalScrollBar()->setValue(0);
    ScrollSheet->verticalScrollBar()->setValue(0);
    fitSheetToView();
}

void TFrame_FormulPrint::fitSheetToView()
{
    if (FPaper.isEmpty() || FLayoutDepth >= 2)
        return;
    ++FLayoutDepth;
    const QSize view = ScrollSheet->viewport()->size() - QSize(8, 8);
    const double kw = double(view.width()) / FPaper.width(), kh = double(view.height()) / FPaper.height();
    const double k = FAdjWindowType == awt_ToWidth    ? kw
                     : FAdjWindowType == awt_ToHeight ? kh
                                                      : std::min(kw, kh);
    const QSize size = (QSizeF(FPaper) * std::max(k, 0.05)).toSize();
    if (size != FormulPrinterSheet1->size())
        FormulPrinterSheet1->resize(size);
    --FLayoutDepth;
}

void TFrame_FormulPrint::RefreshFormulPrinter()
{
    // Laid now and once more when the window has taken its final size.
    fitSheetToView();
    Timer1.start();
}

// --- range, sheet list, position, scale ---

int TFrame_FormulPrint::ForPage() const
{
    return e_Page2->value();
}

void TFrame_FormulPrint::SetForPage(int n)
{
    e_Page2->setValue(n == 0 ? 1 : n);
}

int TFrame_FormulPrint::ToPage() const
{
    return e_ToPage2->value();
}

void TFrame_FormulPrint::SetToPage(int n)
{
    e_ToPage2->setValue(n == 0 ? e_ToPage2->maximum() : n);
}

void TFrame_FormulPrint::refreshRangeColours()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    for (QSpinBox* e : {l_Page, l_ToPage})
        quietly(e, [&] { e->setRange(1, e_Page2->maximum()); });
    quietly(l_Page, [&] { l_Page->setValue(e_Page2->value()); });
    quietly(l_ToPage, [&] { l_ToPage->setValue(e_ToPage2->value()); });
    const QString red = QStringLiteral("QSpinBox { color: red; }");
    l_Page->setStyleSheet(l_Page->value() != 1 ? red : QString());
    l_ToPage->setStyleSheet(l_ToPage->value() != l_ToPage->maximum() ? red : QString());
    FLoading = wasLoading;
}

void TFrame_FormulPrint::fillPagesList()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    quietly(c_Pages, [&] { c_Pages->setText(s.Pages()); });
    quietly(c_PagesList, [&] {
        c_PagesList->clear();
        for (int i = 0; i < s.LogPageCount(); ++i) {
            const TLogPagesRec& r = *s.LogPages().GetLogPagesRec(i);
            c_PagesList->addItem(QStringLiteral("%1 - [%2]").arg(r.LogNum).arg(MakePagesString(s.LogPages(), r)));
        }
        c_PagesList->setCurrentIndex(s.CurrentLogPage() - 1);
    });
    refreshRangeColours();
}

void TFrame_FormulPrint::refreshPagePos()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    const TPagesRec* page = s.LogPages().PagesList().GetItemsById(s.GetActivePageId());
    const bool wasLoading = FLoading;
    FLoading = true;
    for (QDoubleSpinBox* e : {e_PageLeft, e_PageLeft2})
        e->setValue(page ? page->PositionLog.x() / 10.0 : 0);
    for (QDoubleSpinBox* e : {e_PageTop, e_PageTop2})
        e->setValue(page ? page->PositionLog.y() / 10.0 : 0);
    e_PageLeft->setEnabled(page);
    e_PageTop->setEnabled(page);
    e_PageLeft2->setEnabled(page && !State.AdjustToMargins);
    e_PageTop2->setEnabled(page && !State.AdjustToMargins);
    const bool angle = page || FAngleAllPages;
    l_PageAngle->setEnabled(angle);
    for (const char* n : {"m_Angle0", "m_Angle90", "m_Angle180", "m_Angle270"})
        Action(QString::fromLatin1(n))->setEnabled(angle);
    if (page) {
        const int a = int(std::lround(page->Angle())) % 360;
        l_PageAngle->setCurrentIndex(((a + 360) % 360) / 90);
    } else if (!FAngleAllPages) {
        l_PageAngle->setCurrentIndex(-1);
    }
    if (const TLogPagesRec* r = s.CurrentSheet())
        quietly(b_WaitPrint, [&] { b_WaitPrint->setChecked(r->Wait); });
    FLoading = wasLoading;
}

void TFrame_FormulPrint::refreshScaleEdits()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    const TLogPagesRec* r = s.CurrentSheet();
    const double scale = FScaleAllPages || !r ? s.Scale() : r->Scale;
    const double height = FScaleAllPages || !r ? s.ScaleHeight() : r->ScaleHeight;
    quietly(e_Scale, [&] { e_Scale->setValue(scale); });
    quietly(e_ScaleHeight, [&] { e_ScaleHeight->setValue(height); });
}

void TFrame_FormulPrint::applyScaleEdit(bool height)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    const double v = height ? e_ScaleHeight->value() : e_Scale->value();
    if (FScaleAllPages)
        height ? s.SetScaleHeight(v) : s.SetScale(v);
    else
        height ? s.SetScaleHightLogPage(s.CurrentLogPage(), v) : s.SetScaleLogPage(s.CurrentLogPage(), v);
    if (!height)
        quietly(e_Scale2, [&] { e_Scale2->setValue(int(std::lround(v))); });
    refreshPagePos();
    s.update();
}

void TFrame_FormulPrint::moveActivePage()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    TPagesRec* page = s.LogPages().PagesList().GetItemsById(s.GetActivePageId());
    if (!page)
        return;
    s.MovePanelTo(page, QPoint(int(std::lround(e_PageLeft->value() * 10)), int(std::lround(e_PageTop->value() * 10))));
}

void TFrame_FormulPrint::applyTypedPages()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    if (FLoading || !FormulData() || c_Pages->text() == s.Pages())
        return;
    s.SavedOldSettings = true;
    s.SetPages(c_Pages->text());
    s.SavedOldSettings = false;
    s.UpdateLayers();
    syncControls();
    RefreshFormulPrinter();
}

void TFrame_FormulPrint::setOrientation(int o)
{
    State.Orientation = o;
    applyPrinter();
    syncControls();
}

void TFrame_FormulPrint::fitAction(TLogPagesAction a)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    if (FAdjustAllPages)
        s.LogPagesSetAction(a);
    const int cur = s.CurrentLogPage();
    a == lpa_AdjWidth ? s.AdjustWidth(cur) : a == lpa_AdjHeight ? s.AdjustHeight(cur) : s.AdjustWidthHeight(cur);
    refreshScaleEdits();
    refreshPagePos();
    s.update();
}

void TFrame_FormulPrint::arrangeAction(bool leftToRight)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    leftToRight ? s.SetCols(e_ColsRows->value()) : s.SetRows(e_ColsRows->value());
    if (FCalcPosAllPages)
        s.LogPagesSetAction(leftToRight ? lpa_LeftToRight : lpa_UpToDown);
    leftToRight ? s.ArrangeLeftToRight(s.CurrentLogPage()) : s.ArrangeTopToDown(s.CurrentLogPage());
    refreshPagePos();
    s.update();
}

void TFrame_FormulPrint::marginAction(bool left)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    if (FCalcPosAllPages) {
        s.LogPagesSetAction(left ? lpa_ToLeftMarg : lpa_ToRightMarg);
        s.LogPagesSetAction(lpa_ToTopMarg);
    }
    left ? s.MovetoLeftMarg(s.CurrentLogPage()) : s.MoveToRightMarg(s.CurrentLogPage());
    s.MoveToTopMarg(s.CurrentLogPage());
    refreshPagePos();
    s.update();
}

void TFrame_FormulPrint::anglePages(double angle)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    s.AnglePage(angle, FAngleAllPages, FAngleAllPages ? 0 : s.CurrentLogPage());
    for (int n = 1; n <= s.LogPageCount(); ++n)
        s.CalcPagesPosition(false, n);
    refreshPagePos();
    s.update();
}

// --- layers and corrections ---

void TFrame_FormulPrint::fillLayers()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    const QString text = FPrintSet ? FPrintSet->LayersCheck : QString();
    QMap<int, bool> ticked;
    for (const QString& line : ProfileCommaLines(text))
        ticked[line.section(u'=', 0, 0).toInt()] = line.section(u'=', 1) != u"0";
    TLayerList layers(FormulData());
    if (FormulData())
        layers.Refresh();
    for (TCheckedList* list : {c_Layers, c_Layers2}) {
        list->Clear();
        for (int i = 0; i < layers.Count(); ++i) {
            const int id = layers.GetLayerId(i);
            const bool on = ticked.value(id, true);
            list->AddItem(layers.GetLayerName(i), id, on);
            if (list == c_Layers)
                on ? s.AddActLayer(id) : s.DeleteActLayer(id);
        }
    }
    s.UpdateLayers();
    FLoading = wasLoading;
}

void TFrame_FormulPrint::layersChanged(TCheckedList* from)
{
    if (FLoading)
        return;
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    TCheckedList* twin = from == c_Layers ? c_Layers2 : c_Layers;
    QStringList lines;
    bool all = true;
    for (int i = 0; i < from->Count(); ++i) {
        const bool on = from->Checked(i);
        twin->SetChecked(i, on);
        on ? s.AddActLayer(from->Id(i)) : s.DeleteActLayer(from->Id(i));
        lines << QStringLiteral("%1=%2").arg(from->Id(i)).arg(on ? 1 : 0);
        all = all && on;
    }
    if (FPrintSet)
        FPrintSet->LayersCheck = all ? QString() : ProfileCommaText(lines);
    s.UpdateLayers();
    fillCorrects();
}

void TFrame_FormulPrint::readCorrects()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    QStringList lines;
    if (TFormulData* doc = FormulData()) {
        const QString project = doc->GetClipboard(QStringLiteral("ProjectFileName")).toString();
        if (!project.isEmpty()) {
            const QFileInfo info(project);
            QFile file(info.path() + u'/' + info.completeBaseName() + QStringLiteral(".AFCor"));
            if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                QTextStream in(&file);
                while (!in.atEnd())
                    lines << in.readLine();
            }
        }
        // The document's own sets, except those the file already has.
        TLayersCorrects fromFile;
        fromFile.LoadFromStrings(lines);
        bool skip = false;
        for (const QString& line : std::as_const(doc->CorrectList)) {
            const QString t = line.trimmed();
            if (t.startsWith(u'[') && t.endsWith(u']'))
                skip = fromFile.IndexOf(t.mid(1, t.size() - 2)) >= 0;
            if (!skip)
                lines << line;
        }
    }
    s.LayersCorrects().LoadFromStrings(lines);
}

void TFrame_FormulPrint::fillCorrects()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    TLayersCorrects& sets = s.LayersCorrects();
    const TActiveLayers* active = s.ActLayers();
    const QString chosen = FPrintSet ? FPrintSet->GetCorrectForLayers(s.ActiveLayers()) : QString();
    for (QComboBox* list : {c_Corrects, c_Corrects2})
        quietly(list, [&] {
            list->clear();
            list->addItem(NoCorrection, QString());
            for (int i = 0; i < sets.Count(); ++i) {
                const TIntegerList& ids = sets.GetIdLayers(i);
                bool covers = true;
                for (int k = 0; active && k < active->Count() && covers; ++k)
                    covers = ids.IndexOf(active->Items(k)) >= 0;
                if (covers)
                    list->addItem(sets.GetCorrectCaption(i), sets.GetCorrectName(i));
            }
            const int at = chosen.isEmpty() ? 0 : list->findData(chosen, Qt::UserRole, Qt::MatchFixedString);
            list->setCurrentIndex(at < 0 ? 0 : at);
            list->setEnabled(list->count() > 1);
        });
    s.SetUseCorrectName(c_Corrects->currentData().toString());
}

void TFrame_FormulPrint::correctChosen(const QString& name)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    for (QComboBox* list : {c_Corrects, c_Corrects2})
        quietly(list, [&] { list->setCurrentIndex(std::max(0, int(list->findData(name)))); });
    s.SetUseCorrectName(name);
    if (FPrintSet)
        FPrintSet->AddCorrectName(name, s.ActiveLayers());
}

// --- profiles ---

bool TFrame_FormulPrint::ProfileSaveQuery()
{
    if (!FPrintSet || !FormulData() || !FPrintSet->Modified())
        return true;
    if (QWidget* w = window()) {
        w->show();
        w->raise();
    }
    const QString name = FPrintSet->Caption().isEmpty() ? QStringLiteral("Bez nazwy") : FPrintSet->Caption();
    const int answer = AppMessageBox(QStringLiteral("Czy zapisać w profilu \"%1\" zmienione ustawienia wydruku?").arg(name),
                                     QStringLiteral("UWAGA!"), mb::IconQuestion | mb::YesNoCancel);
    if (answer == id::Cancel)
        return false;
    if (answer == id::Yes)
        ApplyParams();
    return true;
}

void TFrame_FormulPrint::ProfileNew()
{
    if (!FPrintSet)
        return;
    QString name;
    for (;;) {
        bool ok = false;
        name = AskText(QStringLiteral("Nowy profil ustawień wydruku"), QStringLiteral("Nazwa: "), QString(), ok);
        if (!ok)
            return;
        if (!name.trimmed().isEmpty())
            break;
        AppMessageBox(QStringLiteral("Musisz wprowadzić nazwę nowego profilu ustawień wydruku!"),
                      QStringLiteral("UWAGA!"), mb::IconError);
    }
    FPrintSet->New(name);
    const QString caption = FPrintSet->Caption();
    fillProfiles();
    // The new profile starts empty, so the standard settings show; they
    // are saved under its name.
    reloadFromProfile();
    FPrintSet->SetCaption(caption);
    ApplyParams();
}

void TFrame_FormulPrint::ProfileRename()
{
    if (!FPrintSet || FPrintSet->IdProfile.isEmpty())
        return;
    QString name;
    for (;;) {
        bool ok = false;
        name = AskText(QStringLiteral("Zmiana nazwy profilu ustawień wydruku."), QStringLiteral("Wprowadź nową nazwę."),
                       FPrintSet->Caption(), ok);
        if (!ok)
            return;
        if (!name.trimmed().isEmpty())
            break;
        AppMessageBox(QStringLiteral("Nazwa nie może być pusta!"), QStringLiteral("UWAGA!"), mb::IconInformation);
    }
    FPrintSet->SetCaption(name);
    ApplyParams();
}

void TFrame_FormulPrint::ProfileDelete()
{
    if (!FPrintSet)
        return;
    FPrintSet->ReadProfiles();
    if (FPrintSet->ProfileCount() == 0) {
        AppMessageBox(QStringLiteral("Nie ma profili do usunięcia."), QStringLiteral("UWAGA!"), mb::IconInformation);
        return;
    }
    if (FPrintSet->Caption().isEmpty() || FPrintSet->IdProfile.isEmpty()) {
        AppMessageBox(QStringLiteral("Najpierw wybierz profil, który chcesz usunąć."), QStringLiteral("UWAGA!"),
                      mb::IconInformation);
        return;
    }
    if (AppMessageBox(QStringLiteral("Czy usunąć profil \"%1\"?").arg(FPrintSet->Caption()), QStringLiteral("UWAGA!"),
                      mb::IconQuestion | mb::YesNo | mb::DefButton2)
        != id::Yes)
        return;
    FPrintSet->Delete();
    FPrintSet->PrinterName.clear();
    reloadFromProfile();
    fillProfiles();
}

void TFrame_FormulPrint::ProfileCopyFrom()
{
    if (!FPrintSet)
        return;
    FPrintSet->ReadProfiles();
    if (FPrintSet->ProfileCount() < 2) {
        AppMessageBox(QStringLiteral("Nie ma innych profili ustawień wydruku"), QStringLiteral("UWAGA!"),
                      mb::IconInformation);
        return;
    }
    QStringList names, ids;
    for (int i = 0; i < FPrintSet->ProfileCount(); ++i)
        if (FPrintSet->GetProfileID(i) != FPrintSet->IdProfile) {
            names << FPrintSet->GetProfileName(i);
            ids << FPrintSet->GetProfileID(i);
        }
    const int chosen = ChooseName(QStringLiteral("Wybór danych do skopiowania"), names);
    if (chosen < 0 || chosen >= ids.size())
        return;
    const QString ownId = FPrintSet->IdProfile, ownName = FPrintSet->Caption(), printer = FPrintSet->PrinterName;
    FLoading = true;
    FPrintSet->IdProfile = ids[chosen];
    FPrintSet->FormulSymbol = FormulData() ? FormulData()->ProjectSymbol : QString();
    if (!FPrintSet->Load())
        FormulPrinterSheet1->SetPages(QString());
    FLoading = false;
    FPrintSet->IdProfile = ownId;
    FPrintSet->SetCaption(ownName);
    FPrintSet->PrinterName = printer;
    fillLayers();
    fillCorrects();
    syncControls();
    ApplyParams();
}

// --- window parameters ---

void TFrame_FormulPrint::UpdateFont()
{
    if (!FParams)
        return;
    QFont f = font();
    const QString name = FParams->GetParam(QStringLiteral("FontName")).toString();
    const int size = FParams->GetParam(QStringLiteral("FontSize")).toInt();
    if (!name.isEmpty())
        f.setFamily(name);
    if (size > 0)
        f.setPointSize(size);
    const int style = FParams->GetParam(QStringLiteral("FontStyle")).toInt();
    f.setBold(style & 1);
    f.setItalic(style & 2);
    setFont(f);
}

void TFrame_FormulPrint::LoadWindowParam()
{
    if (!FParams)
        return;
    const QString section = QStringLiteral("PrintParam");
    bool ok = false;
    const int type = FParams->GetValues(section, QStringLiteral("AdjustViewType")).toInt(&ok);
    SetAdjWindowType(ok && type > awt_none && type <= awt_ToWindow ? TAdjWindowType(type) : awt_ToWH);
    const QString all = FParams->GetValues(section, QStringLiteral("AdjustAllPages")).toString();
    FAdjustAllPages = all == u"1" || all.compare(u"true", Qt::CaseInsensitive) == 0;
    quietly(b_AdjAllPages, [&] { b_AdjAllPages->setChecked(FAdjustAllPages); });
    const QByteArray bars =
        QByteArray::fromBase64(FParams->GetValues(section, QStringLiteral("ToolBars")).toString().toLatin1());
    if (!bars.isEmpty())
        ControlBar->restoreState(bars);
    SetEasyPanelMode(State.EasyPanelMode);
}

void TFrame_FormulPrint::SaveWindowParam()
{
    if (!FParams)
        return;
    const QString section = QStringLiteral("PrintParam");
    FParams->SetValuesEx(section, QStringLiteral("AdjustViewType"), st_CurrentUser, int(FAdjWindowType));
    FParams->SetValuesEx(section, QStringLiteral("AdjustAllPages"), st_CurrentUser, FAdjustAllPages ? 1 : 0);
    // The layout of the full panel, saved while it shows.
    if (!EasyPanelMode())
        FParams->SetValuesEx(section, QStringLiteral("ToolBars"), st_CurrentUser,
                             QString::fromLatin1(ControlBar->saveState().toBase64()));
}

} // namespace orv

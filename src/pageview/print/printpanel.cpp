// The print window's full panel: tool bars for the printer, the range, the
// sheet shown, fitting, position, scale, profiles, arrangement, layers,
// corrections, the sheet-list text, angles and copies, with the menus that
// repeat them; and the handlers both panels share.
#include "pageview/print/printframe.h"
#include "pageview/print/printpanelparts.h"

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

namespace orv {

using printpanel::quietly;

namespace {

QString defaultAskText(QWidget* owner, const QString& title, const QString& prompt, const QString& text, bool& ok)
{
    return QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, text, &ok);
}

} // namespace

// --- the ticked list ---

TCheckedList::TCheckedList(QWidget* parent) : QWidget(parent), FCombo(new QComboBox(this))
{
    // Clear and AddItem cast the combo's model to QStandardItemModel without a check, so the model
    // must stay of this type.
    auto* model = new QStandardItemModel(FCombo);
    FCombo->setModel(model);
    FCombo->setMinimumContentsLength(12);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(FCombo);
    // A click on an item ticks it; the list stays open for the next one.
    connect(FCombo->view(), &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { Toggle(i.row()); });
}

// Empties the list without calling OnChange; refreshText then disables the combo, because it has
// no items.
void TCheckedList::Clear()
{
    static_cast<QStandardItemModel*>(FCombo->model())->clear();
    refreshText();
}

// Appends an item, so its index is the number of items before it. The id is kept under UserRole,
// where Id reads it, and the tick under CheckStateRole, where Checked reads it. OnChange is not
// called, so a list can be filled without setting off its handler.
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

// An index outside the list gives 0, because an invalid QVariant converts to 0; callers can't tell
// that from an item whose id is 0.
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
    // An index outside the list changes nothing; the text is merely built again.
    if (index >= 0 && index < Count())
        FCombo->setItemData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    refreshText();
}

// The tick and the shown text are updated before OnChange runs, so the handler already reads the
// new state. A press that hits no item has row -1 and is dropped here.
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
    // The closed combo shows its placeholder only while no item is current, hence the index of -1
    // after every change; otherwise it would show the one item last chosen. With the items A, B
    // and C and ticks on A and C, it reads "A, C".
    FCombo->setPlaceholderText(on.join(QStringLiteral(", ")));
    FCombo->setCurrentIndex(-1);
    FCombo->setEnabled(Count() > 0);
}

// --- building the full panel ---

QToolButton* TFrame_FormulPrint::toolButton(QToolBar* bar, const QString& name, const QString& text,
                                            const QString& hint, bool checkable)
{
    // The bar becomes the button's parent and frees it. The button is only made and placed here;
    // what a click does is connected in connectFullPanel.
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
    // Searches by object name, not by the visible text. Only actions made through the add helper
    // of buildMenus are in FActions, so the show and hide actions of the tool bars are not found,
    // and an unknown name gives null.
    for (QAction* a : FActions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// Creates the tool bars with their widgets, row by row, and the menus at the end. ControlBar must
// exist before the call. No signal is connected here, so the starting values set below run no
// handler of this frame; connectFullPanel has to come afterwards, since it uses these widgets
// through their pointers.
void TFrame_FormulPrint::buildFullPanel()
{
    auto bar = [this](const char* name, const QString& caption, bool breakBefore = false) {
        // Starts a new row of tool bars. The order of the calls below is therefore the order on
        // screen, and moving a block that passes true moves the row break with it.
        if (breakBefore)
            ControlBar->addToolBarBreak();
        auto* t = new QToolBar(caption, ControlBar);
        // QMainWindow identifies a tool bar by its object name when a layout is saved and
        // restored, so renaming one loses its place in layouts saved before.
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
        // Negative positions are allowed, so a page can be put left of or above the zero point.
        // One decimal means that values are rounded to 0.1 mm when they are set.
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
        // Needed because a new spin box holds 0, which the range from 10 to 1000 would lift to 10;
        // the edit would then start at 10 %.
        e->setValue(100);
        return e;
    };

    auto* tb_Menu = bar("tb_Menu", QStringLiteral("Menu"));
    // The menu bar sits in a tool bar and is not set as the main window's own. buildMenus finds it
    // by searching the children of ControlBar, so it has to be made before that call and remain
    // the first QMenuBar there.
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
    // Both range edits start with 1 as their only value, so nothing else can be typed until their
    // range is widened.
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
    // No button group ties these three together, so a click by itself flips just the button
    // clicked; the handlers pass the view type to SetAdjWindowType.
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
    // Splits the button in two: the main part emits clicked, which saves the settings through
    // ApplyParams, and the arrow opens menu_Profile, whose entries are added in buildMenus.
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
    // The order matters: the handlers work out the angle as the index times 90, so index 3 is 270.
    // An entry inserted or moved would rotate pages by the wrong angle.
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
    // Comes last, because buildMenus looks up the menu bar, copies the tool bar pointers and lists
    // the tool bars that exist at that moment.
    buildMenus();
}

// Fills the menu bar and the profile menu. Most entries click the matching tool bar button instead
// of repeating its work, so both ways run the same handler; as click does nothing on a disabled
// button, the menu entry is then without effect too.
void TFrame_FormulPrint::buildMenus()
{
    auto* menuBar = ControlBar->findChild<QMenuBar*>();
    auto add = [this](QMenu* menu, const char* name, const QString& text, std::function<void()> run,
                      bool checkable = false) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        // The wrapper drops the checked argument of triggered, so the entries can be plain
        // functions without parameters.
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        FActions << a;
        return a;
    };
    // Takes the pointer by value at the time of the call, so a tool bar not yet created would be
    // stored as null and stay null.
    auto showBar = [](QToolBar* t) { return [t] { t->show(); }; };
    QMenu* print = menuBar->addMenu(QStringLiteral("Drukowanie"));
    // Goes through the button, so a handler set in OnPrintButton also takes over printing from the
    // menu.
    add(print, "m_Print", QStringLiteral("Drukuj"), [this] { b_Print->click(); });
    add(print, "m_PrinterParam", QStringLiteral("Parametry drukarki"), [this] { b_PrinterParam->click(); });
    // Checkable, so a click first flips the action itself and then clicks the button. The button's
    // toggled handler sets the action to the button's state, which keeps the two equal even if
    // they differed before. That setChecked does not emit triggered, so the round ends there.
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
    // Each angle is captured by value for its own entry. These entries pass the angle straight to
    // anglePages and don't go through the l_PageAngle list.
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
        // The search runs at the click, not now, so it reaches every tool bar ControlBar has at
        // that time, including the one with the menu.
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
    // Qt keeps the tick of a toggleViewAction in step with the bar's visibility, so hiding or
    // showing a bar elsewhere needs no code here.
    for (QToolBar* t : ControlBar->findChildren<QToolBar*>())
        bars->addAction(t->toggleViewAction());

    add(menu_Profile, "m_ProfileNew", QStringLiteral("Nowe"), [this] { ProfileNew(); });
    add(menu_Profile, "m_ProfileSave", QStringLiteral("Zapisz"), [this] { ApplyParams(); });
    add(menu_Profile, "m_ProfileRename", QStringLiteral("Zmień nazwę"), [this] { ProfileRename(); });
    add(menu_Profile, "m_ProfileDelete", QStringLiteral("Usuń"), [this] { ProfileDelete(); });
    add(menu_Profile, "m_ProfileCopy", QStringLiteral("Kopiuj z..."), [this] { ProfileCopyFrom(); });
    add(menu_Profile, "m_ProfileReset", QStringLiteral("Resetuj"), [this] { ResetProfile(); });
}

// Connects the widgets of the full panel, some of the simplified one, the timers and the callbacks
// of the sheet. It is meant to run once, after both panels are built: a second run would connect
// every signal twice, so that one click on a toggle of the menu would act two times.
void TFrame_FormulPrint::connectFullPanel()
{
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    // Calling start on a running timer begins its interval anew. A burst of edits or moves
    // therefore ends in a single timeout, counted from the last of them.
    for (QTimer* t : {&Timer1, &Timer3, &Timer4, &Timer5})
        t->setSingleShot(true);
    Timer1.setInterval(1);
    Timer3.setInterval(300);
    Timer4.setInterval(300);
    Timer5.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, [this] { fitSheetToView(); });
    connect(&Timer3, &QTimer::timeout, this, [this] { applyScaleEdit(false); });
    connect(&Timer4, &QTimer::timeout, this, [this] { applyScaleEdit(true); });
    // The fit is applied again only in the simplified panel with fitting to the margins switched
    // on. In the full panel a page that was moved keeps its new place.
    connect(&Timer5, &QTimer::timeout, this, [this] {
        if (EasyPanelMode() && State.AdjustToMargins)
            applyFit();
    });

    sheet.OnSetPages = [this] { fillPagesList(); };
    // Sheets are numbered from 1 and list entries from 0, so sheet 3 selects entry 2. The position
    // and scale edits are refreshed as well, since they show values of the current sheet.
    sheet.OnPageChange = [this] {
        quietly(c_PagesList, [&] { c_PagesList->setCurrentIndex(FormulPrinterSheet1->CurrentLogPage() - 1); });
        refreshPagePos();
        refreshScaleEdits();
    };
    // Called as a page is moved: the position edits follow at once, while the fit waits until no
    // move has come for 200 ms, so it doesn't work against a drag.
    sheet.OnMovePanel = [this](TFormulPanel*) {
        refreshPagePos();
        Timer5.start();
    };
    sheet.OnSelectedPanel = [this](TFormulPanel*) {
        // Choosing a single page ends "all pages" for scale and angle. The flags are cleared
        // before the buttons, because setChecked can run the toggled handlers, which refresh the
        // edits and should already find both flags off. The flags for fitting and arranging are
        // not touched here.
        FScaleAllPages = FAngleAllPages = false;
        b_ScaleAllPages->setChecked(false);
        b_AllPagesAngle->setChecked(false);
        refreshPagePos();
        refreshScaleEdits();
    };

    connect(c_PrinterList, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Forwarded by index, so both printer lists must hold the same names in the same order.
        // FLoading keeps changes made while the lists are filled from being passed on.
        if (!FLoading)
            c_PrinterList2->setCurrentIndex(i);
    });
    connect(b_PrinterParam, &QToolButton::clicked, this, [this] {
        // The set-up works on a copy, so a cancelled dialog leaves State as it was; an accepted
        // one goes through setOrientation like the orientation buttons. 0 is portrait and 1
        // landscape.
        int orientation = State.Orientation;
        const QString name = CurrentPrinter();
        if (name.isEmpty() || !PrinterSetup)
            return;
        if (PrinterSetup(name, orientation))
            setOrientation(orientation);
    });
    connect(b_PrinterParam2, &QPushButton::clicked, b_PrinterParam, &QToolButton::click);
    connect(b_IndividualPrinterParam, &QToolButton::toggled, this, [this](bool on) {
        // The choice is kept in three places that have to agree: the frame's state, the profile
        // settings when there are any, and the tick of the menu entry.
        State.DevModeFormul = on;
        if (FPrintSet)
            FPrintSet->devModeFormul = on;
        if (QAction* a = Action(QStringLiteral("m_IndividualPrinterParam")))
            a->setChecked(on);
    });
    connect(b_Print, &QToolButton::clicked, this, [this] { OnPrintButton ? OnPrintButton() : Print(); });
    connect(b_Portrait, &QToolButton::clicked, this, [this] { setOrientation(0); });
    connect(b_Landscape, &QToolButton::clicked, this, [this] { setOrientation(1); });
    // The range edits of this panel only hand their value to those of the simplified panel, which
    // cut it to their own range. Setting an equal value emits no signal, so a value handed back
    // stops there.
    connect(l_Page, &QSpinBox::valueChanged, this, [this](int v) { e_Page2->setValue(v); });
    connect(l_ToPage, &QSpinBox::valueChanged, this, [this](int v) { e_ToPage2->setValue(v); });
    // Uses activated, which Qt emits for a choice by the user only, so the index set in
    // OnPageChange does not lead back here. Entry 0 is sheet 1.
    connect(c_PagesList, &QComboBox::activated, this,
            [this](int i) { FormulPrinterSheet1->SetCurrentLogPage(i + 1); });
    connect(b_WaitPrint, &QToolButton::toggled, this, [this](bool on) {
        // The wait mark belongs to the sheet shown, not to the frame; with no current sheet the
        // click changes nothing but the button.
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
        // The flag is set before UnselectedPages is called, so whatever that call sets off already
        // sees it. Switching off only clears the flag.
        FAdjustAllPages = on;
        if (on)
            FormulPrinterSheet1->UnselectedPages();
    });
    // One handler serves all four edits. FLoading stops it while values are being filled in, as it
    // would otherwise move the page to a half-loaded position.
    for (QDoubleSpinBox* e : {e_PageLeft, e_PageTop, e_PageLeft2, e_PageTop2})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] {
            if (FLoading)
                return;
            // The twin of the other panel shows the same value.
            QDoubleSpinBox* twin = e == e_PageLeft    ? e_PageLeft2
                                   : e == e_PageLeft2 ? e_PageLeft
                                   : e == e_PageTop   ? e_PageTop2
                                                      : e_PageTop;
            // Set through quietly because the twin is connected to this same handler, and its own
            // signal would call moveActivePage a second time for one edit.
            quietly(twin, [&] { twin->setValue(e->value()); });
            moveActivePage();
        });
    // Waits 300 ms after the last change before the scale is applied. Typing 125 passes through
    // 12, which is in range and emitted as a value of its own; the next digit restarts the timer,
    // so the sheet isn't scaled to 12 % in between.
    connect(e_Scale, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!FLoading)
            Timer3.start();
    });
    connect(e_ScaleHeight, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!FLoading)
            Timer4.start();
    });
    // Sets both edits through quietly and applies them directly, so the button acts at once and
    // not after the delays of Timer3 and Timer4.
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
                // Both values are copied before SetScale runs, because that call may alter the
                // record r points to; the height passed on is thus the one the sheet had at the
                // click. FScaleAllPages is already on at this point.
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
    // The two lists show the same layers, and the handler is told which one was clicked so that it
    // can bring the other into line. It can use SetChecked for that, which doesn't call OnChange
    // and so can't start a loop.
    c_Layers->OnChange = [this] { layersChanged(c_Layers); };
    c_Layers2->OnChange = [this] { layersChanged(c_Layers2); };
    for (QComboBox* list : {c_Corrects, c_Corrects2})
        connect(list, &QComboBox::activated, this, [this, list](int i) {
            // Takes the caption from the item's data, not from its visible text, so whatever fills
            // these lists must store the caption there.
            if (!FLoading)
                correctChosen(list->itemData(i).toString());
        });
    // QLineEdit emits both returnPressed and editingFinished on Enter, so applyTypedPages has to
    // cope with a second call for the same text. Leaving the field emits editingFinished alone.
    connect(c_Pages, &QLineEdit::returnPressed, this, [this] { applyTypedPages(); });
    connect(c_Pages, &QLineEdit::editingFinished, this, [this] { applyTypedPages(); });
    connect(b_PagesApply, &QToolButton::clicked, this, [this] { applyTypedPages(); });
    connect(b_MakePages, &QToolButton::clicked, this, [this] {
        if (!FormulData())
            return;
        QString pages;
        if (SelectPagesOrder(1, FormulData()->PageCount(), pages, this) && !pages.isEmpty()) {
            // setText emits neither returnPressed nor editingFinished, so the new text is applied
            // explicitly. A cancelled dialog or an empty result leaves the old text in place.
            c_Pages->setText(pages);
            applyTypedPages();
        }
    });
    connect(l_PageAngle, &QComboBox::activated, this, [this](int i) { anglePages(i * 90); });
    connect(b_AllPagesAngle, &QToolButton::toggled, this, [this](bool on) {
        FAngleAllPages = on;
        if (on) {
            FormulPrinterSheet1->UnselectedPages();
            // Switching on applies the angle now shown in the list straight away: with entry 1
            // chosen, anglePages gets 90. Switching off turns no page back and only refreshes the
            // position edits.
            anglePages(l_PageAngle->currentIndex() * 90);
        }
        refreshPagePos();
    });
    connect(b_RotateLeft, &QToolButton::clicked, this, [this] {
        TFormulPrinterSheet& s = *FormulPrinterSheet1;
        // A quarter turn swaps the width and height of a page, so the positions are worked out
        // after the rotation, for each sheet from 1 to LogPageCount, and the edits are refreshed
        // last.
        s.RotatePage(90, true, 0);
        for (int n = 1; n <= s.LogPageCount(); ++n)
            s.CalcPagesPosition(true, n);
        refreshPagePos();
    });
    connect(e_Copies, &QSpinBox::valueChanged, this, [this](int v) {
        // The number of copies is stored from this edit, then shown in the simplified panel
        // through quietly, so that edit doesn't answer with a change of its own.
        State.Copies = v;
        quietly(e_Copies2, [&] { e_Copies2->setValue(v); });
    });
    connect(b_EasyPanel, &QToolButton::clicked, this, [this] { SetEasyPanelMode(true); });

    // The default dialogs are assigned here without looking at what is set, so a replacement for
    // AskText, ChooseName or PrinterSetup must be put in after this method has run.
    AskText = [this](const QString& title, const QString& prompt, const QString& text, bool& ok) {
        return defaultAskText(this, title, prompt, text, ok);
    };
    ChooseName = [this](const QString& title, const QStringList& names) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, title, QStringLiteral("Profil:"), names, 0, false, &ok);
        // The dialog returns a text, which is turned back into an index. If a name occurs twice,
        // the first one is reported; cancelling gives -1.
        return ok ? int(names.indexOf(chosen)) : -1;
    };
    PrinterSetup = [this](const QString& name, int& orientation) {
        // This QPrinter lives only for the dialog. Of what the user sets there, just the
        // orientation is handed back, and it is written only after the dialog was accepted.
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

} // namespace orv

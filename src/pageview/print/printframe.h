#pragma once
// The print window of the built-in print path ("Wydruk") and its frame
// with the simplified panel: printer, orientation, copies, fitting or a
// scale, two pages a sheet and odd/even passes, the range, the profile,
// and the sheet shown as the printer's paper. Printing goes through the
// job queue.
#include "pageview/print/printjobs.h"
#include "pageview/print/printprofiles.h"
#include "pageview/print/printsheet.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace orv {

class TApliParams;
class TFormulData;
class TSheetPrinter;

// How the sheet on screen follows the window.
enum TAdjWindowType { awt_none, awt_ToWidth, awt_ToHeight, awt_ToWH, awt_ToWindow };

// A drop-down list whose items are ticked on and off (the layers).
class TCheckedList : public QWidget {
public:
    explicit TCheckedList(QWidget* parent = nullptr);
    void Clear();
    void AddItem(const QString& text, int id, bool checked);
    int Count() const;
    int Id(int index) const;
    bool Checked(int index) const;
    // Ticks the item without telling OnChange.
    void SetChecked(int index, bool on);
    // Ticks the item as a click does.
    void Toggle(int index);
    std::function<void()> OnChange;
    QComboBox* Combo() const { return FCombo; }

private:
    void refreshText();
    QComboBox* FCombo;
};

class TFrame_FormulPrint : public QWidget {
public:
    // params: the store of the profiles (none: no profiles).
    explicit TFrame_FormulPrint(TApliParams* params, QWidget* parent = nullptr);
    ~TFrame_FormulPrint() override;

    // Printer names offered, and how a named printer is made; by default
    // the system's printers.
    std::function<QStringList()> PrinterNames;
    std::function<std::unique_ptr<TSheetPrinter>(const QString& name, int copies, int orientation)> MakePrinter;
    // Fills the printer list again (after PrinterNames changed).
    void RefreshPrinters();

    TFormulData* FormulData() const { return FormulPrinterSheet1->FormulData(); }
    void SetFormulData(TFormulData* doc);
    QString CurrentPrinter() const;
    void SetCurrentPrinter(const QString& name);

    // Saves the settings into the profile, then queues the print.
    void Print();
    // What "Drukuj" and "Drukowanie" do; Print() when not set.
    std::function<void()> OnPrintButton;
    void ApplyParams();
    // "Przywróć domyślne.": after the question, the profile's stored
    // settings are dropped and the standard ones saved under its name.
    void ResetProfile();
    bool PrintThreadCloseQuery() { return FQueue->PrintThreadCloseQuery(); }
    // Asks to save changed settings into the profile; false on Cancel.
    bool ProfileSaveQuery();

    // The profile commands of the menu "Zapamiętuje ustawione parametry
    // wydruku".
    void ProfileNew();
    void ProfileRename();
    void ProfileDelete();
    void ProfileCopyFrom();
    // A name asked of the user (ok false: cancelled); by default a dialog.
    std::function<QString(const QString& title, const QString& prompt, const QString& text, bool& ok)> AskText;
    // One of the names chosen (-1: cancelled); by default a dialog.
    std::function<int(const QString& title, const QStringList& names)> ChooseName;
    // Another printer chosen after the current one proved inactive; false
    // abandons. By default the printer choice dialog.
    std::function<bool(QString& printer)> ChoosePrinter;
    // The printer's own set-up dialog; true when accepted. By default Qt's
    // page set-up dialog of the current printer.
    std::function<bool(const QString& printer, int& orientation)> PrinterSetup;

    // The simplified panel, or the full panel of tool bars and menus.
    bool EasyPanelMode() const { return FOnlyEasyMode || State.EasyPanelMode; }
    void SetEasyPanelMode(bool on);
    bool OnlyEasyMode() const { return FOnlyEasyMode; }
    void SetOnlyEasyMode(bool on);
    TAdjWindowType AdjWindowType() const { return FAdjWindowType; }
    void SetAdjWindowType(TAdjWindowType t);
    // The print range, sheets from 1; 0 selects the first or the last.
    int ForPage() const;
    void SetForPage(int n);
    int ToPage() const;
    void SetToPage(int n);
    // The view type, "apply to all sheets" and the tool bars' layout.
    void LoadWindowParam();
    void SaveWindowParam();
    // The program's font settings ("FontName", "FontSize", "FontStyle").
    void UpdateFont();
    // Re-lays the sheet now and again after a short delay.
    void RefreshFormulPrinter();
    bool FScaleAllPages = false, FAdjustAllPages = false, FCalcPosAllPages = false, FAngleAllPages = false;

    TFormulPrinterSheet* FormulPrinterSheet1 = nullptr;
    TPrintFrameState State;
    TPrintSettingMan* PrintSet() const { return FPrintSet.get(); }
    TPrintJobQueue& Queue() { return *FQueue; }

    QComboBox* c_PrinterList2 = nullptr;
    QPushButton *b_Portrait2 = nullptr, *b_Landscape2 = nullptr;
    QSpinBox* e_Copies2 = nullptr;
    QRadioButton *r_AdjustToPage = nullptr, *r_Scale = nullptr;
    QCheckBox* c_Ratio = nullptr;
    QSpinBox* e_Scale2 = nullptr;
    QCheckBox *c_TwoPages = nullptr, *c_Recto = nullptr, *c_RectoRev = nullptr;
    QSpinBox *e_Page2 = nullptr, *e_ToPage2 = nullptr;
    QComboBox* c_ProfileList = nullptr;
    QPushButton* b_Print2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton *b_PrinterParam2 = nullptr, *b_100b = nullptr, *b_ProofPanel = nullptr;
    TCheckedList* c_Layers2 = nullptr;
    QComboBox* c_Corrects2 = nullptr;
    QDoubleSpinBox *e_PageLeft2 = nullptr, *e_PageTop2 = nullptr;
    QWidget* EasyPanel = nullptr;

    // The full panel.
    QMainWindow* ControlBar = nullptr;
    QToolBar *tb_Print = nullptr, *tb_minmax = nullptr, *tb_Page = nullptr, *tb_Adjust = nullptr,
             *tb_PagePos = nullptr, *tb_Scale = nullptr, *tb_Apply = nullptr, *tb_Arrange = nullptr,
             *tb_Layers = nullptr, *tb_Corrects = nullptr, *tb_Pages = nullptr, *tb_PageAngle = nullptr,
             *tb_Copies = nullptr, *tb_EasyPanel = nullptr;
    QComboBox* c_PrinterList = nullptr;
    QToolButton *b_PrinterParam = nullptr, *b_IndividualPrinterParam = nullptr, *b_Print = nullptr,
                *b_Portrait = nullptr, *b_Landscape = nullptr;
    QSpinBox *l_Page = nullptr, *l_ToPage = nullptr;
    QComboBox* c_PagesList = nullptr;
    QToolButton* b_WaitPrint = nullptr;
    QToolButton *b_ToWidth = nullptr, *b_ToHeight = nullptr, *b_SizeToWindow = nullptr, *b_WidthToMarg = nullptr,
                *b_HeightToMarg = nullptr, *b_WHToMarg = nullptr, *b_AdjAllPages = nullptr;
    QDoubleSpinBox *e_PageLeft = nullptr, *e_PageTop = nullptr;
    QDoubleSpinBox *e_Scale = nullptr, *e_ScaleHeight = nullptr;
    QToolButton *b_100 = nullptr, *b_ScaleAllPages = nullptr;
    QComboBox* c_ProfileList2 = nullptr;
    QToolButton* b_Apply = nullptr;
    QMenu* menu_Profile = nullptr;
    QSpinBox* e_ColsRows = nullptr;
    QToolButton *b_LeftToRight = nullptr, *b_UpToDown = nullptr, *b_ToLeftTop = nullptr, *b_ToRightTop = nullptr,
                *b_AllCalcPos = nullptr;
    TCheckedList* c_Layers = nullptr;
    QComboBox* c_Corrects = nullptr;
    QLineEdit* c_Pages = nullptr;
    QToolButton *b_PagesApply = nullptr, *b_MakePages = nullptr;
    QComboBox* l_PageAngle = nullptr;
    QToolButton *b_AllPagesAngle = nullptr, *b_RotateLeft = nullptr;
    QSpinBox* e_Copies = nullptr;
    QToolButton* b_EasyPanel = nullptr;
    QAction* Action(const QString& name) const;
    // Short delays after edits: the sheet re-laid (1 ms), the scale and
    // the height scale applied (300 ms), the fit after a page was moved
    // (200 ms).
    QTimer Timer1, Timer3, Timer4, Timer5;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The sheet as large as the view shows it whole.
    void fitSheetToView();
    void applyPrinter();
    void reloadFromProfile();
    void fillProfiles();
    void buildPagesText(bool twoPagesClicked);
    void applyFit();
    void rangeChanged(bool startMoved);
    void syncControls();
    void buildFullPanel();
    void buildMenus();
    void connectFullPanel();
    void fillPagesList();
    void refreshPagePos();
    void refreshScaleEdits();
    void refreshRangeColours();
    void applyTypedPages();
    void applyScaleEdit(bool height);
    void setOrientation(int o);
    void fillLayers();
    void layersChanged(TCheckedList* from);
    void readCorrects();
    void fillCorrects();
    void correctChosen(const QString& caption);
    void moveActivePage();
    void anglePages(double angle);
    void fitAction(TLogPagesAction a);
    void arrangeAction(bool leftToRight);
    void marginAction(bool left);
    QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& text, const QString& hint,
                            bool checkable = false);

    TApliParams* FParams;
    std::unique_ptr<TPrintSettingMan> FPrintSet;
    std::unique_ptr<TPrintJobQueue> FQueue;
    QScrollArea* ScrollSheet = nullptr;
    bool FLoading = false;
    bool FOnlyEasyMode = false;
    TAdjWindowType FAdjWindowType = awt_ToWH;
    int FLayoutDepth = 0;
    QSize FPaper;
    QList<QAction*> FActions;
};

class TForm_FormulPrint : public QDialog {
public:
    explicit TForm_FormulPrint(TApliParams* params, QWidget* parent = nullptr);
    TFrame_FormulPrint* FormulPrint = nullptr;
    // Also captions the window after the document.
    void SetFormulData(TFormulData* doc);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    TApliParams* FParams;
};

} // namespace orv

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
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;

namespace orv {

class TApliParams;
class TFormulData;
class TSheetPrinter;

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
    void ApplyParams();
    // "Przywróć domyślne.": after the question, the profile's stored
    // settings are dropped and the standard ones saved under its name.
    void ResetProfile();
    bool PrintThreadCloseQuery() { return FQueue->PrintThreadCloseQuery(); }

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

    TApliParams* FParams;
    std::unique_ptr<TPrintSettingMan> FPrintSet;
    std::unique_ptr<TPrintJobQueue> FQueue;
    QScrollArea* ScrollSheet = nullptr;
    bool FLoading = false;
    QSize FPaper;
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
};

} // namespace orv

#pragma once
// The print window: the preview of the sheet the visible page prints on,
// the profile, the pages and their arrangement, size, rotation, shift,
// layers and copies, and the main button that prints, writes a PDF or
// hands a PDF to the mail program. The state lives in TPrinterFrameState;
// these widgets only show and edit it.
#include "printmodule/arrange/pagepanel.h"
#include "printmodule/frame/printerframe.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTimer;

namespace orv::print {

class TPrintWindow;
class TFrameFieldsCorrects;

// Shows one sheet as it will come out: the paper, its printable area and
// the pages placed on it. The page panels stay from paint to paint; they
// are made or re-pointed only when the frame changes the sheet.
class TPrintDocumentViewer : public QWidget {
public:
    explicit TPrintDocumentViewer(QWidget* parent = nullptr);
    ~TPrintDocumentViewer() override;
    void SetFrame(TPrinterFrameState* frame);
    // The sheet shown (-1: none).
    int SheetIndex = 0;
    QSize sizeHint() const override { return {360, 480}; }
    // A wheel turn (in steps of 120) and a double click.
    std::function<void(int delta)> OnMouseScroll;
    std::function<void()> OnDoubleClick;
    // A press and release within 3 pixels (the press point; used).
    std::function<void(QPoint, bool&)> OnMouseClick;
    // While the button is held: after half a second, or once the mouse moved.
    Qt::CursorShape MovePageCursor = Qt::SizeAllCursor;
    QTimer* CursorTimer() const { return FCursorTimer; }
    QTimer* MoveTimer() const { return FMoveTimer; }
    QPoint LastPoint() const { return FLastPoint; }
    // Zoom against the whole sheet fitting the window, percent per axis;
    // a new zoom lays the sheet out again.
    double PrintScaleX() const { return FPrintScaleX; }
    double PrintScaleY() const { return FPrintScaleY; }
    void SetPrintScale(double x, double y);
    // The paper's scale on screen, percent.
    double ScaleX() const { return FScaleX; }
    double ScaleY() const { return FScaleY; }
    // Margins given to new page panels, pixels.
    int PanelsMarginX = 0, PanelsMarginY = 0;
    // Kept for the frame; the labels are not drawn.
    bool PageLabelsVisible() const { return FPageLabelsVisible; }
    void SetPageLabelsVisible(bool visible);
    // While the window is being resized the pages wait (50 ms) and only
    // the paper is drawn; then they come back at the new scale.
    bool PagesShown() const { return !FPagesHidden; }

    // The printer's margins again, then the panels of the shown sheet and
    // their places; with repaint the pages are recorded anew and drawn at
    // once, else at the next paint.
    void UpdateAndRepaint(bool repaint);
    // Every page recorded anew and drawn.
    void RepaintAll();
    // Every panel draws these elements again, laid out as they were.
    void RepaintElements(const QList<int>& elementIDs);
    // Keeps the panels of the shown sheet, makes those it lacks and drops
    // the others.
    void UpdatePanels();
    // Places the panels on the paper at the screen's scale.
    void UpdatePanelsPosition();
    // The paper's scale and place from the window's size; a printer that
    // fails to answer changes nothing.
    void UpdatePrinter();
    void UpdateSize();
    int PagePanelsCount() const { return int(FPagePanels.size()); }
    TAFI2PagePanel* PagePanels(int index) const { return FPagePanels.at(size_t(index)).get(); }
    // "symbol=caption" of the layers: of the shown pages, or of every page
    // of the set.
    void GetLayers(QStringList& layers, bool visiblePanelsOnly) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TPrinterFrameState* FFrame = nullptr;
    QTimer *FCursorTimer, *FMoveTimer, *FUpdateTimer;
    bool FButtonDown = false;
    bool FPagesHidden = false;
    bool FPageLabelsVisible = false;
    double FPrintScaleX = 100, FPrintScaleY = 100;
    double FScaleX = 100, FScaleY = 100;
    // The printer's page and where the paper stands in the window.
    TPrinterMargins FMargins;
    QPoint FOrigin;
    QPoint FDownPoint, FLastPoint;
    std::vector<std::unique_ptr<TAFI2PagePanel>> FPagePanels;
};

class TPrinterFrame : public QWidget {
public:
    explicit TPrinterFrame(TPrinterFrameState& state, QWidget* parent = nullptr);
    TPrinterFrameState& State() { return FState; }
    // The controls follow the state.
    void UpdateFrame();
    // The page shown in the preview (its index, from 0).
    int VisiblePageIndex() const { return FVisiblePage; }
    void SetVisiblePageIndex(int index);
    // The main button's action.
    void Execute();
    // The next (+1) or previous (-1) page of the list becomes visible.
    void StepVisiblePage(int step);
    std::function<void()> OnClose;
    QPushButton* PrintButton() const { return b_Print; }
    // The profile commands: a new user profile, the chosen one renamed.
    void NewProfile();
    void EditProfile();
    // The field-position corrections: list, menus and editor.
    TFrameFieldsCorrects& Corrections() { return *FCorrects; }
    QMenuBar* MainMenu1() const { return FMainMenu; }

    QTabBar* DocumentTabs() const { return tc_Document; }

private:
    void updateTabIcons();
    void buildMainMenu(QAction* print, QAction* mail, QAction* pdf, QAction* launch, QAction* folder);
    std::vector<TRProfileInfo> basicProfiles() const;
    void fillProfileMenu(QMenu& menu);
    void build();
    void commitPages();
    void rebuildVisiblePages();
    int visibleSheet();
    void repaintViewer();

    TPrinterFrameState& FState;
    int FVisiblePage = 0;
    bool IsUpdateFrame = false;
    QComboBox* c_Printers = nullptr;
    QPushButton* b_printerSetup = nullptr;
    QTabBar* tc_Document = nullptr;
    TPrintDocumentViewer* PrintDocumentViewer = nullptr;
    QLabel* l_Info1 = nullptr;
    QComboBox* e_VisiblePage = nullptr;
    QLineEdit* e_Pages = nullptr;
    QTimer* FPagesTimer = nullptr;
    QCheckBox *c_DualModePage = nullptr, *c_OddFirst = nullptr, *c_EvenInReverseOrder = nullptr,
              *c_StopPages = nullptr, *c_DocsSeparate = nullptr;
    QRadioButton *r_Portrait = nullptr, *r_Landscape = nullptr;
    QComboBox* cb_PageAngle = nullptr;
    QCheckBox* cb_AnglePageForAll = nullptr;
    QRadioButton *rb_AutoAdjust = nullptr, *rb_OrginalSize = nullptr, *rb_InScale = nullptr, *rb_fitToPages = nullptr;
    QComboBox* e_Scale = nullptr;
    QCheckBox *c_proportional = nullptr, *cb_SizePageForAll = nullptr;
    QSpinBox *e_MoveHorz = nullptr, *e_MoveVert = nullptr;
    QCheckBox* cb_PositionPageForAll = nullptr;
    QPushButton* b_DuoPageMarg = nullptr;
    QWidget* p_DuoPageParams = nullptr;
    QSpinBox *e_MoveHorzDuoPage = nullptr, *e_MoveVertDuoPage = nullptr;
    QListWidget* cb_Layers = nullptr;
    QSpinBox* e_CopiesCount = nullptr;
    QCheckBox* c_Collate = nullptr;
    QPushButton *b_Print = nullptr, *b_Apply = nullptr, *b_Cancel = nullptr;
    QMenu* PrintMenu = nullptr;
    QMenuBar* FMainMenu = nullptr;
    TFrameFieldsCorrects* FCorrects = nullptr;
};

class TPrintForm : public QDialog {
public:
    TPrintForm(TPrintWindow& window, QWidget* parent = nullptr);
    ~TPrintForm() override;
    TPrinterFrame& Frame() { return *FFrame; }
    // The caption is "Drukowanie, tworzenie PDF, wysyłanie e-mail: " and the title.
    void SetPrintTitle(const QString& title);
    // The placement stored under "PrintWindow" as text, and back.
    QString PlacementText() const;
    void ApplyPlacementText(const QString& text);
    // Closing asks the host first.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool hostLetsClose();
    TPrintWindow& FWindow;
    TPrinterFrame* FFrame;
};

// Names a print profile and picks its printer among the basic profiles.
class TAFI2VCLProfileEditorForm : public QDialog {
public:
    TAFI2VCLProfileEditorForm(const std::vector<TRProfileInfo>& basic, QWidget* parent = nullptr);
    QLineEdit* e_ProfileName;
    QComboBox* c_Printers;
    // The chosen basic profile (null when none).
    const TRProfileInfo* Chosen() const;
    // "Akceptuj": a name and a printer are needed.
    void Confirm();

private:
    std::vector<TRProfileInfo> FBasic;
};

// "Ustawienia dla tworzenia pliku PDF".
class TPDFPrinterSetupForm : public QDialog {
public:
    explicit TPDFPrinterSetupForm(QWidget* parent = nullptr);
    void Load(const TWEKT3LIBPDFPrinter& printer);
    void Store(TWEKT3LIBPDFPrinter& printer) const;
    // The preset whose size equals the edits, else "Dowolny rozmiar".
    void SelectPresetForSize();
    QComboBox* PaperSize() const { return c_PaperSize; }
    QSpinBox* SheetWidth() const { return e_SheetWidth; }
    QSpinBox* SheetHeight() const { return e_SheetHeight; }
    QSpinBox* MargLeft() const { return e_MargLeft; }
    QSpinBox* MargTop() const { return e_MargTop; }
    QComboBox* PrinterList() const { return c_PrinterList; }
    // The printer whose page "Pobrany z drukarki" takes (the system's
    // default, made on first use); tests may put another in place.
    TWEKT3LIBCustomPrinter& Printer();
    void SetModelPrinter(PrinterPtr printer) { FPrinter = std::move(printer); }
    // Whether the page comes from the model printer.
    bool UsePrinter() const { return FUsePrinter; }
    void SetUsePrinter(bool on);

private:
    void updateForm();
    // The six edits, in whole millimetres.
    void showPage(const TPrinterMargins& m);
    bool IsUpdateForm = false;
    bool FUsePrinter = false;
    PrinterPtr FPrinter;
    QComboBox* c_PrinterList;
    QPushButton* b_printerSetup;
    QComboBox* c_PaperSize;
    QSpinBox *e_SheetWidth, *e_SheetHeight, *e_MargTop, *e_MargBottom, *e_MargLeft, *e_MargRight;
    QCheckBox* cb_ViewPDF_default;
    QRadioButton *rb_tempDir, *rb_Folder;
    QLineEdit* e_FolderName;
    QCheckBox *c_OpenFolder, *c_emailAttached;
};

// Puts the print window, the printer's setup dialog, the PDF settings
// dialog and the file-name question in place of the headless defaults.
void InstallPrintWindow();

} // namespace orv::print

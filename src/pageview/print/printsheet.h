#pragma once
// TFormulPrinterSheet: one sheet of the current printer's paper with the
// document's pages placed on it as page panels, by the sheet list (see
// sheetlist.h). It lays the pages of a sheet out in a grid, fits them to
// the printable area, and draws every sheet onto a printer.
//
// Positions are logical units of 0.1 mm on the paper; the printer's
// resolution turns them into its pixels, the sheet's width on screen into
// the on-screen pixels.
#include "pageview/layers.h"
#include "pageview/print/sheetlist.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class TFormulData;
class TFormulPanel;
class TSheetPrinter;

enum TArrangePages { ap_LeftToRight, ap_TopToBottom };

// The progress of DrawToPrinter: a sheet begun (no page), a page of it
// drawn, or a message (the question before a waiting sheet).
using TDrawToPrinterEventProc = std::function<void(TLogPagesRec* sheet, TPagesRec* page, const QString& message)>;

class TFormulPrinterSheet : public QWidget {
public:
    explicit TFormulPrinterSheet(QWidget* parent = nullptr);
    ~TFormulPrinterSheet() override;

    // The current printer: its resolution, paper and printable area in
    // its pixels.
    void SetPrinterMetrics(int dpi, QSize paper, QRect pageRect);
    int PrinterDpi() const { return FDpi; }

    TFormulData* FormulData() const { return Data; }
    void SetFormulData(TFormulData* data);
    // The sheet-list text; an empty one puts every page on its own sheet.
    QString Pages() const { return LogPagesList.Text(); }
    void SetPages(const QString& text);
    TLogPagesList& LogPages() { return LogPagesList; }
    int LogPageCount() const { return LogPagesList.Count(); }
    int CurrentLogPage() const { return FCurrentLogPage; }
    // The sheet on screen; null when there is none.
    TLogPagesRec* CurrentSheet() const { return sheet(0); }
    void SetCurrentLogPage(int value);

    double Scale() const { return FScale; }
    void SetScale(double value);
    double ScaleHeight() const { return FScaleHeight; }
    void SetScaleHeight(double value);
    double GetScaleLogPage(int num) const;
    void SetScaleLogPage(int num, double value);
    void SetScaleHightLogPage(int num, double value);
    int DistancePageX = 100, DistancePageY = 100;
    int PageLeftMarg = 100, PageTopMarg = 100;
    int Rows() const { return FRows; }
    void SetRows(int v) { FRows = v < 1 ? 1 : v; }
    int Cols() const { return FCols; }
    void SetCols(int v) { FCols = v < 1 ? 1 : v; }
    TArrangePages ArrangePages = ap_LeftToRight;
    // Keep each sheet's scales, angles and positions when the text changes.
    bool SavedOldSettings = false;
    bool BreakPrint = false;
    std::function<void()> OnSetPages, OnPageChange;
    // A page dragged with the mouse, and a page selected by a click.
    std::function<void(TFormulPanel*)> OnMovePanel, OnSelectedPanel;

    // Vertical stretch of the printer in percent ("AspectRatioPrinter"):
    // vertical logical values are stretched by it on the sheet and on the
    // printer, and the pages with them.
    double AspectRatioPrinter() const { return FAspect * 100; }
    void SetAspectRatioPrinter(double percent);

    // The layers printed and shown: none set shows every layer.
    void AddActLayer(int layerId);
    void DeleteActLayer(int layerId);
    void UpdateLayers();
    // The ids as comma text; empty before a layer was set.
    QString ActiveLayers() const;
    const TActiveLayers* ActLayers() const { return FActLayers.get(); }

    // The correction sets offered, and the one the pages use.
    TLayersCorrects& LayersCorrects();
    QString UseCorrectName() const { return FUseCorrectName; }
    void SetUseCorrectName(const QString& name);
    const QStringList& CorrectElementList() const { return FCorrectElementList; }

    // The placement a page panel shows; null for another panel.
    TPagesRec* PageOfPanel(const TFormulPanel* panel) const;
    void UnselectedPages();

    // The printable area in logical units.
    QRect SheetMargRectLog() const;
    // The union of a sheet's placed pages (0: the current sheet).
    QRect LogPageRect(int logNum) const;
    void CalcPagesPosition(bool force, int logNum);
    void ApplyLogPageActions(int logNum);
    void AdjustWidth(int logNum);
    void AdjustHeight(int logNum);
    void AdjustWidthHeight(int logNum);
    void AdjustWidthOrHeight(int logNum);
    void MovetoLeftMarg(int logNum);
    void MoveToRightMarg(int logNum);
    void MoveToTopMarg(int logNum);
    void ArrangeLeftToRight(int logNum);
    void ArrangeTopToDown(int logNum);
    void LogPagesSetAction(TLogPagesAction a);
    void MovePanelTo(TPagesRec* page, QPoint logical);
    void AnglePage(double angle, bool allPages, int logNum);
    void RotatePage(double delta, bool allPages, int logNum);
    // The id of the current sheet's only page, else of its last selected one.
    int GetActivePageId() const;

    // Draws the sheets (numbers, in that order) onto the printer, whose
    // document the caller has begun. Each page is drawn into the
    // information context first when one is given.
    void DrawToPrinter(TSheetPrinter& printer, TSheetPrinter* printerIC, const QVector<int>& logPages,
                       int aliasLevel, const TDrawToPrinterEventProc& eventProc);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TLogPagesRec* sheet(int logNum) const;
    // The current sheet's pages visible, every other page hidden.
    void showCurrentPanels();
    QPoint toScreen(QPoint logical) const;
    void createPanels();
    void freePanels();
    void nextSheetCell(int widthLog, int heightLog, int& dy, int& dx, int& y, int& x, int& row, int& col) const;
    void updatePanelsScale(const TLogPagesRec& s, double scale, double scaleHeight, bool withPos);
    void shiftSheet(TLogPagesRec& s, int dx, int dy);
    void arrange(int logNum, TArrangePages how);
    void startFit(TLogPagesRec& s, QRect& g);
    void refit(TLogPagesRec& s, QRect& g);
    // One fitting step: the sheet's pages at 100%, scaled by `scale` (which
    // refits them), moved to the margins along the chosen axes, the action done.
    using TFitScale = std::function<void(TLogPagesRec& s, QRect& g, const QRect& marg)>;
    void fitSheet(int logNum, TLogPagesAction done, bool alongX, bool alongY, const TFitScale& scale);
    bool askBeforeWaitingSheet(TLogPagesRec& s, const TDrawToPrinterEventProc& eventProc);
    double sheetScreenScale() const;
    // A panel dragged: its placement takes the new place.
    void PanelMoved(TFormulPanel* panel);
    void PanelSelected(TFormulPanel* panel);
    void applyLayersAndCorrections(TFormulPanel& panel) const;

    TFormulData* Data = nullptr;
    TLogPagesList LogPagesList;
    std::vector<std::unique_ptr<TFormulPanel>> PanelList;
    std::vector<int> FBlankIds;
    int FCurrentLogPage = 0;
    double FScale = 100, FScaleHeight = 100;
    int FRows = 1, FCols = 1;
    int FDpi = 300;
    QSize FPaper = QSize(2480, 3508);
    QRect FPageRect = QRect(0, 0, 2480, 3508);
    double FAspect = 1;
    std::unique_ptr<TActiveLayers> FActLayers;
    std::unique_ptr<TLayersCorrects> FLayersCorrects;
    QString FUseCorrectName;
    QStringList FCorrectElementList;
};

} // namespace orv

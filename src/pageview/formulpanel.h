#pragma once
// One page of a form document drawn as the printed form. The panel turns
// the page's definition elements into drawn elements placed by its scaler
// and paints them all in one pass; it follows its document through a data
// link (activation builds the page, a data change refreshes box texts).
// The page is built in stages: the sheet (size and colour) when the
// document is attached, the elements at the first paint or on request.
#include "formmodel/layout/devicescaler.h"
#include "formmodel/document/formuldata.h"
#include "pageview/formulelement.h"
#include "pageview/layers.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScreen;

namespace orv {

class TFormulScrollBox;

// Metrics of a device at a resolution in dots per inch.
TDeviceMetrics DeviceMetricsForDpi(double dpiX, double dpiY, bool rasterDisplay);
// Metrics of a screen (its logical resolution), 96 dpi without one.
TDeviceMetrics ScreenMetrics(const QScreen* screen);

// Anti-aliasing level of pages that set none; 0..4.
int DefaultAliasLevel();
void SetDefaultAliasLevel(int level);
// The program-wide setting: no strike lines on the pages of a scroll box.
bool StrikeoutNoScreen();
void SetStrikeoutNoScreen(bool on);

using TPanelNotify = std::function<void(class TFormulPanel*)>;

class TFormulPanel : public QWidget {
public:
    explicit TFormulPanel(QWidget* parent = nullptr);
    ~TFormulPanel() override;

    TFormulData* FormulData() const { return Data; }
    void SetFormulData(TFormulData* data);
    int ActivePage() const { return FActivePage; }
    void SetActivePage(int page);

    void CreatePage();
    void ClearPage();
    void UpdatePage();
    void UpdateGraphic();
    void UpdateBounds();
    void UpdateFieldValue(const TFormulFieldList* fields);
    void UpdateData();
    void UpdateScaler();
    void UpdateLayerVisible(const TActiveLayers* layers);

    double ScaleX() const { return FScaleX; }
    double ScaleY() const { return FScaleY; }
    void SetScale(double s);
    void SetScaleX(double s);
    void SetScaleY(double s);
    void SetScaleXY(double sx, double sy);
    // Made on first use for the panel's device.
    TScaler* Scaler();
    // Copies the factors and aspect of another scaler as the starting
    // values; null frees the panel's own.
    void SetScaler(const TScaler* scaler);
    // The device the scaler is made for; the screen's by default.
    void SetDeviceMetrics(const TDeviceMetrics& m);
    const TDeviceMetrics& DeviceMetrics() const { return m_metrics; }
    // Percent of vertical stretch for the screen's aspect (100 for none).
    double AspectRatio = 100;

    double Angle() const { return FAngle; }
    void SetAngle(double a);
    int AliasLevel() const { return IsSetAliasLevel ? FAliasLevel : DefaultAliasLevel(); }
    void SetAliasLevel(int level);
    const QStringList& CorrectElementList() const { return FCorrectElementList; }
    void SetCorrectElementList(const QStringList& lines);
    int CorrectPosition() const { return FCorrectPosition; }
    void SetCorrectPosition(int c) { FCorrectPosition = c; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool on);
    bool AutoSelected = true;
    QRect SelectedRect() const { return FSelectedRect; }
    void SetSelectedRect(const QRect& logical);
    bool MovedPanel = false;
    TFormulScrollBox* ParentScrollBox() const { return FParentScrollBox; }
    void SetParentScrollBox(TFormulScrollBox* box) { FParentScrollBox = box; }
    bool CreateFull = false;
    TPanelNotify OnAfterScale, OnMove, OnSelected;
    QWidget* PageNumControl() const { return FPageNumControl; }
    void SetPageNumControl(QWidget* w) { FPageNumControl = w; }

    TSourceSheet* SourceSheet();
    int WidthLog() const;
    int HeightLog() const;
    int Width0() const { return FWidth0; }
    int Height0() const { return FHeight0; }
    bool GetElementRect(const TSourceElement* source, QRect& r);
    TFormulElement* GetElementBySource(const TSourceElement* source);
    TFormulField* FieldByPoint(QPoint pt, int dx, int dy, bool withReadOnly = false);
    void AddSwapFont(const QString& oldFontName, const QString& newFontName);
    int Left() const { return x() + FCorrectPosition; }
    int Top() const { return y() + FCorrectPosition; }
    void SetLeft(int v) { move(v - FCorrectPosition, y()); }
    void SetTop(int v) { move(x(), v - FCorrectPosition); }
    // Frees the pieces of every element; the next paint makes them again.
    void DestroyGraphicControls();
    int CreateCount() const { return FCreateCount; }
    // With the texts of the boxes as the document holds them.
    TFormulElementList& Elements();

    // The whole page in one pass (without rotation), in panel pixels.
    void PaintPage(QPainter& p);
    // The page built fully and drawn into an image of the panel's size.
    QImage RenderToImage();
    // The page built fully, so that Width0/Height0 hold its size and
    // PaintPage draws all of it onto any painter (a metafile, a PDF page).
    void PreparePage();

    // On screen the page's unchanging content (all that no box value or
    // mark changes: lines, shading, printed texts, numbers) is drawn once
    // into an image for the panel's scale, layers, page and screen, and
    // only the boxes are drawn over it at each paint. Print and export
    // draw through PaintPage and never use it.
    bool KeepStaticLayer = true;
    bool HasStaticLayer() const { return m_layer != nullptr; }
    // Elements drawn at each paint over the kept layer.
    int LiveElementCount() const { return m_layer ? int(m_layer->live.size()) : 0; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct StaticLayer {
        QImage image; // device pixels, opaque
        QColor paper;
        int aliasLevel = 0;
        // in paint order; the rest of the page is in the image
        std::vector<TFormulElement*> live;
    };
    QColor paperColor() const;
    void paintOverlays(QPainter& p);
    bool paintOverStaticLayer(QPainter& p, const QRegion& region);
    bool makeStaticLayer(const QPainter& p, QSize pixels, double dpr, const QColor& paper);
    void dropStaticLayer();

    void createPass(bool sheetOnly, bool all);
    void applyScale();
    void afterScaleChange();
    void prepareToPaint();
    void dataActivate();
    void settleValues();
    void dataDeactivate();

    int FActivePage = 1;
    TFormulData* Data = nullptr;
    TDataLink DataLink;
    double FScaleX = 100, FScaleY = 100;
    TFormulScrollBox* FParentScrollBox = nullptr;
    std::unique_ptr<TScaler> FScaler;
    TDeviceMetrics m_metrics;
    int FAliasLevel = 0;
    bool IsSetAliasLevel = false;
    QStringList FCorrectElementList;
    bool FSelected = false;
    bool FirstSelected = false;
    double FAngle = 0;
    int FCorrectPosition = 0;
    QPointer<QWidget> FPageNumControl;
    QRect FSelectedRect;
    TSourceSheet* FSourceSheet = nullptr;
    TFormulElementList FormulElementList;
    QPoint LastMousePoint;
    int FCreateCount = 0;
    bool GraphicDestroyed = false;
    std::unique_ptr<TActiveLayers> ActLayers;
    int FWidth0 = 0, FHeight0 = 0;
    QStringList SwapFontList;
    QRect CorrectRect;
    QVector<TSourceElement*> SourceNotUsedList;
    std::unique_ptr<QTimer> Timer1;
    bool IsMouseDown = false, IsMouseMove = false;
    std::unique_ptr<StaticLayer> m_layer;
    bool m_valuesStale = false; // the document changed since its texts were taken
};

} // namespace orv

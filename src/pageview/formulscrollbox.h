#pragma once
// The scrolling view of a document's pages: one page panel per page, in
// rows or columns, at a fixed zoom or fitted to the view, with page-number
// labels, dashed control frames around chosen boxes and panning with the
// mouse. Positions are worked out from the panels' sizes alone.
#include "pageview/formulpanel.h"

#include <QAbstractScrollArea>
#include <QLabel>

#include <functional>
#include <vector>

class QMenu;

namespace orv {

enum TPagesArrange : uint8_t { pa_TopToDown, pa_LeftToRight };

// The bounding box of a w x h page turned by angle degrees.
QSizeF TurnedSize(double w, double h, double angle);

// An opaque label: the page numbers of the scroll box.
class TPageNumLabel : public QLabel {
public:
    explicit TPageNumLabel(QWidget* parent = nullptr);
};

class TFormulScrollBox : public QAbstractScrollArea {
public:
    explicit TFormulScrollBox(QWidget* parent = nullptr);
    ~TFormulScrollBox() override;

    TFormulData* FormulData() const { return Data; }
    void SetFormulData(TFormulData* data);

    // -1 fits the pages to the view.
    double Scale() const { return FScale; }
    void SetScale(double s);
    double ScaleHeight() const { return FScaleHeight; }
    void SetScaleHeight(double s);
    void IncScale(double inc);
    void UpdatePanelsScale(double inc);
    void UpdatePanelsPosition();
    void UpdatePanelsScaler();
    void UpdateGraphic();
    void UpdateFieldValue();
    void RepaintPanels();
    void UpdatePageNumControls();
    void DestroyGraphicControls();
    void SetAliasLevel(int level);
    void SetAngle(double a);

    int LeftMarg = 10;
    int TopMarg = 10;
    void SetLeftMarg(int v) { LeftMarg = v; UpdatePanelsPosition(); }
    void SetTopMarg(int v) { TopMarg = v; UpdatePanelsPosition(); }
    int ColCount = 1;
    int DistancePanels = 25;
    int DistanceXPanels = 5;
    TPagesArrange PagesArrange = pa_TopToDown;
    bool AutoScroll = false;
    // Shown at the point of a right press; not owned.
    QMenu* PopupMenu = nullptr;
    int VertScrollMargin = 50;
    int HorzScrollMargin = 50;
    // "%s" for the page and "%s" for the page count.
    QString PageNumberTemplate() const { return FPageNumberTemplate; }
    void SetPageNumberTemplate(const QString& t);
    bool ShowPageNumbers = true;
    void SetPanelsCursor(Qt::CursorShape c);
    // Metrics of the panels' device (the screen's by default).
    void SetDeviceMetrics(const TDeviceMetrics& m);

    int PanelCount() const { return int(m_panels.size()); }
    TFormulPanel* Panel(int i) const { return m_panels[size_t(i)]; }
    TFormulPanel* PanelByPage(int page) const;
    TPageNumLabel* PageNumLabel(int i) const { return i < int(m_labels.size()) ? m_labels[size_t(i)] : nullptr; }
    TFormulPanel* PanelByPoint(QPoint pt, int dx, int dy) const;
    TFormulField* FieldByPoint(QPoint pt, int dx, int dy, bool withReadOnly = false) const;
    int ActivePage() const;
    void SetActivePage(int page);
    void ShowPanelPos(TFormulPanel* panel, QPoint p, int param);
    void FormulPanelToFront(TFormulPanel* panel);
    QRect GetVisibleRectLog(TFormulPanel* panel) const;

    void AddControlFrame(TFormulField* field, TControlFrame frame);
    void DeleteAllControlFrame();
    bool ControlFrameExists(const TFormulField* field) const;
    void GetControlFrameFields(QVector<TFormulField*>& fields) const;
    std::function<void(TFormulField*, TFormulElement*)> OnChangeControlFrame;

    int HPosition() const;
    void SetHPosition(int v);
    int VPosition() const;
    void SetVPosition(int v);
    std::function<void(QObject* sender)> OnScroll;
    bool IsMouseClick() const { return FIsMouseClick; }

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void makePanels();
    void freePanels();
    void fitPanels(int w, int h);
    void applyContentRanges(bool fit, int& w, int h, int oldVRange, int oldHRange);
    struct Anchor {
        TFormulPanel* panel = nullptr;
        QPoint log;
    };
    Anchor takeAnchor() const;
    void restoreAnchor(const Anchor& a);
    QString pageNumberText(int page) const;

    TFormulData* Data = nullptr;
    TDataLink DataLink;
    double FScale = 100;
    double FScaleHeight = 100;
    QString FPageNumberTemplate = QStringLiteral("%s");
    Qt::CursorShape FPanelsCursor = Qt::ArrowCursor;
    TDeviceMetrics m_metrics;
    bool m_metricsSet = false;
    std::vector<TFormulPanel*> m_panels;   // children of the viewport
    std::vector<TPageNumLabel*> m_labels;  // children of the viewport
    QVector<TFormulField*> m_frameFields;
    int NoPanelsScale = 0;
    bool m_scrolling = false;
    QPoint FirstMousePoint, LastMousePoint;
    bool IsMouseDown = false, IsMouseMove = false, FIsMouseClick = false;
    std::unique_ptr<QTimer> m_panTimer;
};

} // namespace orv

#pragma once
// The pages of the documents of a set in rows in a scrolling area, at a
// fixed scale or scaled so that the widest row fills the window's width.
// The pages are dragged with the mouse, scrolled by the wheel and by keys.
#include "printmodule/arrange/pagepanel.h"

#include <QHash>
#include <QScrollArea>

class QTimer;

#include <functional>
#include <memory>
#include <vector>

namespace orv::afi2 {
class TAFI2Formuls;
}

namespace orv::print {

class TAFI2VCLDocumentViewer : public QScrollArea {
public:
    explicit TAFI2VCLDocumentViewer(QWidget* parent = nullptr);
    ~TAFI2VCLDocumentViewer() override;

    // A new set (or none) makes the pages anew.
    void SetFormuls(afi2::TAFI2Formuls* formuls);
    afi2::TAFI2Formuls* Formuls() const { return FFormuls; }
    int ColumnPageCount = 1;
    // Percent; -1 fits the widest row to the window's width.
    double Scale = -1;
    // Tenths of a degree, given to the pages by the next UpdatePanels.
    int AnglePages = 0;
    // Blank margins around the page of every panel made from now on, pixels.
    int PanelsMarginX = 0, PanelsMarginY = 0;
    // Kept for the pages' labels, which are not drawn; a change lays the
    // pages out again.
    bool PageLabelsVisible() const { return FPageLabelsVisible; }
    void SetPageLabelsVisible(bool visible);
    // Comma text of the shown layers; read while empty it is every layer
    // symbol of the set. Written, every page shows those.
    QString VisibleLayersSymbols();
    void SetVisibleLayersSymbols(const QString& symbols);
    // The layers as "symbol=caption" lines, each once: of the shown pages'
    // forms, or of every form of the set.
    void GetLayers(QStringList& layerList, bool visiblePanelsOnly) const;
    // The cursor while the pages are dragged.
    Qt::CursorShape MovePageCursor = Qt::ClosedHandCursor;
    // (Sender; the clicked point on the pages; used).
    std::function<void(QPoint, bool&)> OnMouseClick;
    // Which pages to show: items "document ID=page items" (separated by
    // commas or blanks, quoted to keep one together), the page items a
    // comma text of "page ID=numbers"; the ";"-separated numbers show the
    // page under the first and a clone of it under each further one. A
    // document without page items shows all its pages; empty: every page
    // of every document.
    QString PagesSpecification;
    // Draws over a page after the page itself (marks of the editors).
    std::function<void(QPainter&, const TAFI2PagePanel&)> OnPaintPanel;
    // The panel showing a page with the field, or null.
    TAFI2PagePanel* PanelOfField(const QString& formulDataID, const QString& symbol) const;
    // Scrolls so that a rectangle of the pages is in view.
    void ScrollIntoView(const QRect& pagesRect);

    // The panels the page specification asks for: those already shown are
    // kept, the others made, the rest go.
    void UpdatePanels();
    // Scale and rows by the window's width.
    void UpdatePanelsPosition();
    // Every page is recorded and drawn again.
    void RepaintAll();
    int PagePanelsCount() const { return int(FPanels.size()); }
    TAFI2PagePanel* PagePanels(int index) const { return FPanels.at(size_t(index)).get(); }
    // The panel's whole place: its page (Bounds) with the margins around.
    QRect PanelWindow(const TAFI2PagePanel& panel) const;
    // The re-layout waiting after a resize, and the move cursor's delay.
    QTimer* UpdateTimer() const { return FUpdateTimer; }
    QTimer* CursorTimer() const { return FCursorTimer; }

    static constexpr int kLeft = 5, kRight = 5, kTop = 20, kBottom = 10, kGapX = 5, kGapY = 30;
    static constexpr int kClickTolerance = 3, kAutoScrollFactor = 2;

protected:
    // After the panels got their places.
    virtual void panelsPlaced() {}
    // After the panels were made anew for the set.
    virtual void panelsMade() {}
    // A panel is about to go: whatever points at it forgets it.
    virtual void panelRemoving(TAFI2PagePanel&) {}
    // A click on the pages that the host's OnMouseClick left unused.
    virtual void clicked(QPoint) {}
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Wanted {
        QString formulDataID;
        int pageDefID, pageNum;
    };
    struct RowsMeasure {
        int widest = 0, fixed = 0, gaps = 0, height = 0;
    };
    std::vector<Wanted> wantedPages();
    void wantSpecifiedPages(std::vector<Wanted>& out);
    std::unique_ptr<TAFI2PagePanel> makePanel(const Wanted& w, const QStringList& layers);
    void removeAllPanels();
    QSize windowSize(const TAFI2PagePanel& p, double scale) const;
    RowsMeasure measure(double scale) const;
    double fitScale(int room) const;
    // Rows at the panels' scales from the top-left; the extent they take.
    QSize placeRows(bool spread, int clientWidth);
    // While a drag is outside the window, the pages go on moving.
    void autoScroll();

    afi2::TAFI2Formuls* FFormuls = nullptr;
    std::vector<std::unique_ptr<TAFI2PagePanel>> FPanels;
    QHash<const TAFI2PagePanel*, QPoint> FMargins;
    QString FVisibleLayersSymbols;
    bool FPageLabelsVisible = false;
    QPoint FDown, FLast;
    bool FButtonDown = false;
    QTimer* FMoveTimer = nullptr;
    QTimer* FCursorTimer = nullptr;
    QTimer* FUpdateTimer = nullptr;
    // Clones made for the pages the viewer is told to show, reused when the panels are made again.
    QHash<QString, int> FClones;
};

} // namespace orv::print

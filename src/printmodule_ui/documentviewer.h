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

    void SetFormuls(afi2::TAFI2Formuls* formuls);
    afi2::TAFI2Formuls* Formuls() const { return FFormuls; }
    int ColumnPageCount = 1;
    // Percent; -1 fits the widest row to the window's width.
    double Scale = -1;
    int AnglePages = 0;
    // Comma text of the shown layers; empty shows every layer.
    QString VisibleLayersSymbols;
    // (Sender; the clicked point on the pages; used).
    std::function<void(QPoint, bool&)> OnMouseClick;
    // When set, only the pages of this document are shown.
    QString OnlyFormulDataID;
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

    // One panel a default page of every document with a definition.
    void UpdatePanels();
    // Scale and rows by the window's width.
    void UpdatePanelsPosition();
    int PagePanelsCount() const { return int(FPanels.size()); }
    TAFI2PagePanel* PagePanels(int index) const { return FPanels.at(size_t(index)).get(); }

    static constexpr int kLeft = 5, kRight = 5, kTop = 20, kBottom = 10, kGapX = 5, kGapY = 30;

protected:
    // After the panels got their places.
    virtual void panelsPlaced() {}
    // After the panels were made anew for the set.
    virtual void panelsMade() {}
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void addPanel(const QString& formulDataID, int pageDefID, int pageNum, const QStringList& layers);
    void addSpecifiedPanels(const QStringList& layers);
    // While a drag is outside the window, the pages go on moving.
    void autoScroll();

    afi2::TAFI2Formuls* FFormuls = nullptr;
    std::vector<std::unique_ptr<TAFI2PagePanel>> FPanels;
    QPoint FDown, FLast;
    bool FButtonDown = false;
    QTimer* FMoveTimer = nullptr;
    // Clones made for the pages the viewer is told to show, reused when the panels are made again.
    QHash<QString, int> FClones;
};

} // namespace orv::print

#include "printmodule_ui/documentviewer.h"

#include "printmodule/document/printdocument.h"
#include "foundation/text/textutils.h"
#include "printdef/model/formuls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace orv::print {

namespace {

// The pages, drawn where the viewer placed them.
class PagesCanvas : public QWidget {
public:
    PagesCanvas(const std::vector<std::unique_ptr<TAFI2PagePanel>>& panels,
                const std::function<void(QPainter&, const TAFI2PagePanel&)>& over)
        : FPanels(panels), FOver(over)
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        for (const auto& panel : FPanels) {
            if (!panel->Visible || !panel->Bounds.intersects(e->rect()))
                continue;
            p.fillRect(panel->Bounds, Qt::white);
            panel->PaintTo(p, panel->Bounds.topLeft());
            if (FOver) {
                p.save();
                p.setClipRect(panel->Bounds);
                FOver(p, *panel);
                p.restore();
            }
        }
    }

private:
    const std::vector<std::unique_ptr<TAFI2PagePanel>>& FPanels;
    const std::function<void(QPainter&, const TAFI2PagePanel&)>& FOver;
};

} // namespace

TAFI2VCLDocumentViewer::TAFI2VCLDocumentViewer(QWidget* parent) : QScrollArea(parent)
{
    auto* canvas = new PagesCanvas(FPanels, OnPaintPanel);
    canvas->installEventFilter(this);
    setWidget(canvas);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    FMoveTimer = new QTimer(this);
    FMoveTimer->setInterval(50);
    connect(FMoveTimer, &QTimer::timeout, this, [this] { autoScroll(); });
}

TAFI2VCLDocumentViewer::~TAFI2VCLDocumentViewer() = default;

void TAFI2VCLDocumentViewer::SetFormuls(afi2::TAFI2Formuls* formuls)
{
    FFormuls = formuls;
    UpdatePanels();
    UpdatePanelsPosition();
}

void TAFI2VCLDocumentViewer::addPanel(const QString& formulDataID, int pageDefID, int pageNum, const QStringList& layers)
{
    auto panel = std::make_unique<TAFI2PagePanel>(FFormuls, formulDataID, pageDefID);
    panel->PageNum = pageNum;
    panel->RotateAngle = AnglePages;
    panel->SetDeviceResolution(logicalDpiX(), logicalDpiY());
    if (!layers.isEmpty())
        panel->VisibleLayers = layers;
    FPanels.push_back(std::move(panel));
}

void TAFI2VCLDocumentViewer::UpdatePanels()
{
    FPanels.clear();
    if (!FFormuls)
        return;
    const QStringList layers = LayerSymbols(VisibleLayersSymbols);
    if (!PagesSpecification.trimmed().isEmpty()) {
        addSpecifiedPanels(layers);
        panelsMade();
        return;
    }
    for (int d = 0; d < FFormuls->FormulDataCount(); ++d) {
        afi2::TAFI2FormulData* doc = FFormuls->FormulData(d);
        afi2::TAFI2FormulDefinition* def = doc->FormulDefinition();
        if (!def || (!OnlyFormulDataID.isEmpty() && doc->ID() != OnlyFormulDataID))
            continue;
        for (int i = 0; i < def->DefaultPageCount(); ++i) {
            const afi2::TRDefaultPage page = def->DefaultPages(i);
            if (page.ID != 0)
                addPanel(doc->ID(), page.ID, page.PageNum, layers);
        }
    }
    panelsMade();
}

void TAFI2VCLDocumentViewer::addSpecifiedPanels(const QStringList& layers)
{
    for (const QString& item : SplitCommaText(PagesSpecification)) {
        const QString id = item.section(u'=', 0, 0);
        afi2::TAFI2FormulData* doc = FFormuls->FormulDataByID(id);
        afi2::TAFI2FormulDefinition* def = doc ? doc->FormulDefinition() : nullptr;
        if (!def)
            continue;
        QList<std::pair<int, QList<int>>> pages;
        const QString pageItems = item.section(u'=', 1);
        if (pageItems.trimmed().isEmpty()) {
            for (int i = 0; i < def->DefaultPageCount(); ++i)
                pages.push_back({def->DefaultPages(i).ID, {def->DefaultPages(i).PageNum}});
        } else {
            for (const QString& p : SplitCommaText(pageItems)) {
                QList<int> numbers;
                for (const QString& n : p.section(u'=', 1).split(u';'))
                    numbers << n.trimmed().toInt();
                pages.push_back({p.section(u'=', 0, 0).trimmed().toInt(), numbers});
            }
        }
        for (const auto& [pageID, numbers] : pages) {
            if (pageID == 0 || !def->PageDefByID(pageID))
                continue;
            for (int k = 0; k < numbers.size(); ++k) {
                if (numbers[k] == 0)
                    continue;
                int shown = pageID;
                if (k > 0) {
                    const QString key = QStringLiteral("%1/%2/%3").arg(doc->ID()).arg(pageID).arg(k);
                    shown = FClones.value(key);
                    if (shown == 0 || !def->PageDefByID(shown)) {
                        shown = def->ClonePageDefinition(pageID, 0, true);
                        FClones.insert(key, shown);
                    }
                }
                if (shown != 0)
                    addPanel(doc->ID(), shown, numbers[k], layers);
            }
        }
    }
}

void TAFI2VCLDocumentViewer::autoScroll()
{
    if (!FButtonDown) {
        FMoveTimer->stop();
        return;
    }
    const QPoint p = viewport()->mapFromGlobal(FLast);
    const QRect client = viewport()->rect();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (p.x() < client.left())
        h->setValue(h->value() + 2 * (client.left() - p.x()));
    else if (p.x() > client.right())
        h->setValue(h->value() - 2 * (p.x() - client.right()));
    if (p.y() < client.top())
        v->setValue(v->value() + 2 * (client.top() - p.y()));
    else if (p.y() > client.bottom())
        v->setValue(v->value() - 2 * (p.y() - client.bottom()));
}

void TAFI2VCLDocumentViewer::UpdatePanelsPosition()
{
    const int columns = std::max(1, ColumnPageCount);
    double scale = Scale;
    if (scale <= 0) {
        // The widest row at 100 % against the room of the window.
        int widest = 0;
        for (size_t i = 0; i < FPanels.size(); i += size_t(columns)) {
            int w = 0;
            for (size_t j = i; j < std::min(FPanels.size(), i + size_t(columns)); ++j)
                w += FPanels[j]->WindowRect(100, 100).width() + (j > i ? kGapX : 0);
            widest = std::max(widest, w);
        }
        const int room = viewport()->width() - kLeft - kRight - (columns - 1) * kGapX;
        scale = widest > 0 ? std::max(1.0, 100.0 * room / (widest - (columns - 1) * kGapX)) : 100;
    }
    int y = kTop, widest = 0;
    for (size_t i = 0; i < FPanels.size(); i += size_t(columns)) {
        int x = kLeft, rowHeight = 0;
        for (size_t j = i; j < std::min(FPanels.size(), i + size_t(columns)); ++j) {
            TAFI2PagePanel& p = *FPanels[j];
            p.ScaleX = p.ScaleY = scale;
            const QRect r = p.WindowRect(scale, scale);
            p.SetBounds(x, y, r.width(), r.height());
            p.Visible = true;
            x += r.width() + kGapX;
            rowHeight = std::max(rowHeight, r.height());
        }
        widest = std::max(widest, x - kGapX + kRight);
        y += rowHeight + kGapY;
    }
    widget()->resize(std::max(widest, viewport()->width()), y - kGapY + kBottom);
    widget()->update();
    panelsPlaced();
}

TAFI2PagePanel* TAFI2VCLDocumentViewer::PanelOfField(const QString& formulDataID, const QString& symbol) const
{
    for (const auto& p : FPanels)
        if (p->FormulDataID() == formulDataID && !p->FieldDesignRect(symbol).isEmpty())
            return p.get();
    return nullptr;
}

void TAFI2VCLDocumentViewer::ScrollIntoView(const QRect& pagesRect)
{
    ensureVisible(pagesRect.center().x(), pagesRect.center().y(), pagesRect.width() / 2 + 20,
                  pagesRect.height() / 2 + 20);
}

void TAFI2VCLDocumentViewer::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    if (Scale <= 0)
        UpdatePanelsPosition();
}

void TAFI2VCLDocumentViewer::keyPressEvent(QKeyEvent* e)
{
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    switch (e->key()) {
    case Qt::Key_PageDown: v->setValue(v->value() + v->pageStep()); break;
    case Qt::Key_PageUp: v->setValue(v->value() - v->pageStep()); break;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); break;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); break;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); break;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); break;
    case Qt::Key_Home: v->setValue(v->minimum()); break;
    case Qt::Key_End: v->setValue(v->maximum()); break;
    default: QScrollArea::keyPressEvent(e); return;
    }
}

bool TAFI2VCLDocumentViewer::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != widget())
        return QScrollArea::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        FButtonDown = m->button() == Qt::LeftButton;
        FDown = FLast = m->globalPosition().toPoint();
        setFocus();
        return FButtonDown;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!FButtonDown)
            return false;
        const QPoint at = m->globalPosition().toPoint();
        if (!viewport()->rect().contains(viewport()->mapFromGlobal(at))) {
            // Outside the window the pages go on moving on their own.
            if (!FMoveTimer->isActive())
                FMoveTimer->start();
        } else {
            FMoveTimer->stop();
            // The pages follow the mouse.
            const QPoint d = at - FLast;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
        }
        FLast = at;
        widget()->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!FButtonDown)
            return false;
        FButtonDown = false;
        FMoveTimer->stop();
        widget()->unsetCursor();
        const QPoint d = m->globalPosition().toPoint() - FDown;
        if (std::abs(d.x()) <= 3 && std::abs(d.y()) <= 3 && OnMouseClick) {
            bool used = false;
            OnMouseClick(m->position().toPoint(), used);
        }
        return true;
    }
    // The scroll area follows the pages' size through its own filter.
    default: return QScrollArea::eventFilter(watched, e);
    }
}

} // namespace orv::print

/*
 * Shows a document as one child panel per page inside a scroll area's viewport. A data link drives
 * their life: activation builds panels and labels, deactivation or freeing of the data drops them.
 * Each change of zoom runs in a fixed order: scales are set, panels are placed from their new
 * sizes, then the scroll bar ranges are worked out from where the panels ended up. Panel positions
 * are viewport coordinates, so adding the scroll position gives a place in the content. A negative
 * FScale means fitting to the view.
 */
#include "pageview/formulscrollbox.h"

#include "formmodel/layout/scaler.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace orv {

TPageNumLabel::TPageNumLabel(QWidget* parent) : QLabel(parent) {
    // The background is filled for the label (an opaque paint event of its
    // own would leave it unpainted, black behind black text).
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::yellow);
    setPalette(pal);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);
}

TFormulScrollBox::TFormulScrollBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    DataLink.OnDataActivate = [this](TDataLink*) { makePanels(); };
    DataLink.OnDataDeactivate = [this](TDataLink*) { freePanels(); };
    DataLink.OnDataChange = [](TDataLink*) {}; // the panels hear of changes themselves
    // Clearing Data keeps the destructor and SetFormulData from calling RemoveDataLink on an
    // object that is going away.
    DataLink.OnDataFree = [this](TDataLink*) {
        freePanels();
        Data = nullptr;
    };
}

TFormulScrollBox::~TFormulScrollBox() {
    // The link is a member and its callbacks capture this, so the data must let go of it before
    // the box is gone.
    if (Data)
        Data->RemoveDataLink(&DataLink);
    freePanels();
}

void TFormulScrollBox::SetFormulData(TFormulData* data) {
    if (data == Data)
        return;
    // The panels still point to the old data, so they go before the link is moved.
    freePanels();
    if (Data)
        Data->RemoveDataLink(&DataLink);
    Data = data;
    if (Data)
        Data->AddDataLink(&DataLink);
}

void TFormulScrollBox::SetDeviceMetrics(const TDeviceMetrics& m) {
    m_metrics = m;
    // Remembered so that makePanels can give the same metrics to panels built later.
    m_metricsSet = true;
    for (TFormulPanel* p : m_panels)
        p->SetDeviceMetrics(m);
    UpdatePanelsScale(0);
}

void TFormulScrollBox::freePanels() {
    for (TFormulPanel* p : m_panels) {
        // Each panel is detached from the data before it is deleted. The labels follow afterwards,
        // since the panels hold pointers to them.
        p->SetFormulData(nullptr);
        delete p;
    }
    m_panels.clear();
    for (TPageNumLabel* l : m_labels)
        delete l;
    m_labels.clear();
}

// Fills the first "%s" with the page and the next one with the page count: "%s / %s" on page 2 of
// 5 gives "2 / 5". A template with a single "%s" shows the page alone, because the second search
// finds nothing.
QString TFormulScrollBox::pageNumberText(int page) const {
    QString t = FPageNumberTemplate.isEmpty() ? QStringLiteral("%s") : FPageNumberTemplate;
    const QString args[2] = {QString::number(page), QString::number(Data ? Data->PageCount() : 0)};
    for (const QString& a : args) {
        const qsizetype at = t.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        t.replace(at, 2, a);
    }
    return t;
}

void TFormulScrollBox::SetPageNumberTemplate(const QString& t) {
    FPageNumberTemplate = t.isEmpty() ? QStringLiteral("%s") : t;
    UpdatePageNumControls();
}

void TFormulScrollBox::makePanels() {
    // Starting from an empty box keeps a repeated activation from doubling the pages.
    freePanels();
    if (!Data)
        return;
    int top = TopMarg - VPosition();
    for (int page = 1; page <= Data->PageCount(); ++page) {
        auto* p = new TFormulPanel(viewport());
        if (m_metricsSet)
            p->SetDeviceMetrics(m_metrics);
        p->SetActivePage(page);
        p->AutoSelected = false;
        p->SetParentScrollBox(this);
        p->MovedPanel = true;
        p->move(LeftMarg - HPosition(), top);
        // A fit has no usable number yet, so 100 stands in until UpdatePanelsScale at the end
        // works out the real scale.
        const double s = FScale > 0 ? FScale : 100;
        p->SetScaleXY(s, s * FScaleHeight / 100);
        p->setCursor(FPanelsCursor);
        p->SetFormulData(Data);
        m_panels.push_back(p);
        if (ShowPageNumbers) {
            auto* l = new TPageNumLabel(viewport());
            l->setText(pageNumberText(page));
            l->adjustSize();
            l->move(LeftMarg - HPosition(), p->y() - l->height());
            l->show();
            // Labels are added in page order, which UpdatePageNumControls relies on when it takes
            // index i as page i + 1.
            m_labels.push_back(l);
            p->SetPageNumControl(l);
        }
        top = p->y() + p->height() + DistancePanels;
        p->show();
    }
    UpdatePanelsScale(0);
}

void TFormulScrollBox::UpdatePageNumControls() {
    for (size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->setText(pageNumberText(int(i) + 1));
        m_labels[i]->adjustSize();
    }
}

// Places the panels as a grid, filling rows of ColCount panels when going down and columns of
// ColCount panels otherwise. It only moves panels and labels; sizes must be set before, and scroll
// ranges are left to the caller.
void TFormulScrollBox::UpdatePanelsPosition() {
    const int leftStart = FScale >= 0 ? LeftMarg : 2;
    const int cols = std::max(1, ColCount);
    const bool down = PagesArrange == pa_TopToDown;
    int x = down ? leftStart - HPosition() : -HPosition();
    int y = down ? TopMarg - VPosition() : DistancePanels - VPosition();
    int maxH = 0, maxW = 0;
    const int cw = viewport()->width(), ch = viewport()->height();
    for (size_t i = 0; i < m_panels.size(); ++i) {
        TFormulPanel* p = m_panels[i];
        if (auto* l = p->PageNumControl())
            l->move(x, y - l->height() - 1);
        p->SetLeft(x);
        p->SetTop(y);
        maxH = std::max(maxH, p->height());
        maxW = std::max(maxW, p->width());
        // The row or column is full. The next one starts past its largest panel, so with heights
        // 300 and 400 and a distance of 25 it begins 425 pixels lower.
        if ((int(i) + 1) % cols == 0) {
            if (down) {
                x = leftStart - HPosition();
                y += maxH + DistancePanels;
            } else {
                y = DistancePanels - VPosition();
                x += maxW + DistancePanels;
            }
            maxH = maxW = 0;
        } else if (FScale >= 0) {
            if (down)
                x += p->width() + DistanceXPanels;
            else
                y += p->height() + DistanceXPanels;
        } else {
            // In a fit each page gets an equal share of the view: 800 pixels over 2 columns puts
            // them 400 apart, matching the widths fitPanels chose.
            if (down)
                x += cw / cols;
            else
                y += ch / cols;
        }
    }
}

QSizeF TurnedSize(double w, double h, double angle) {
    const double a = angle * M_PI / 180.0;
    // Absolute values make the box come out the same for a turn in either direction and in every
    // quadrant. For 210 x 297 at 90 degrees the result is 297 x 210.
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // whole quarter turns exactly, so a page turned by 90 degrees swaps its sides
    const auto exact = [](double v) { return std::abs(v - std::round(v)) < 1e-9 ? std::round(v) : v; };
    return QSizeF(exact(w * c + h * s), exact(w * s + h * c));
}

// Takes each sheet's size in pixels at 100 percent and scales it to its share of the given room.
// The panel's current scale does not enter the sum, so fitting again does not build on the
// previous fit.
void TFormulScrollBox::fitPanels(int w, int h) {
    const int cols = std::max(1, ColCount);
    for (TFormulPanel* p : m_panels) {
        const auto scaler = CreateDeviceScaler(p->DeviceMetrics(), true, p->AspectRatio);
        const TSourceSheet* sheet = p->SourceSheet();
        // a turned page takes the room of its bounding box
        const QSizeF turned = sheet ? TurnedSize(sheet->Width(), sheet->Height(), p->Angle()) : QSizeF();
        const int px = sheet ? scaler->LogToPix(int(std::lround(turned.width())), true, true) : 0;
        const int py = sheet ? scaler->LogToPix(int(std::lround(turned.height())), false, true) : 0;
        if (PagesArrange == pa_TopToDown && px != 0) {
            // The 4 pixels leave a border: 800 over 2 columns gives pages 396 wide, and the first,
            // starting at 2, ends 2 short of its half.
            const double s = double(w / cols - 4) / px * 100;
            p->SetScaleXY(s, s * FScaleHeight / 100);
        } else if (PagesArrange == pa_LeftToRight && py != 0) {
            const double s = double(h / cols - DistancePanels - 4) / py * 100;
            // Here the height decides and the width follows from it. With FScaleHeight 80 and a
            // height scale of 60 the width scale is 75, and 80 percent of 75 is 60 again.
            p->SetScaleXY(s * 100 / FScaleHeight, s);
        } else {
            p->SetScaleXY(100, 100 * FScaleHeight / 100);
            // A page without a measurable sheet cannot be fitted; it is shown at 100 and the box
            // leaves the fit mode.
            FScale = 100;
        }
    }
}

void TFormulScrollBox::applyContentRanges(bool fit, int& w, int h, int oldVRange, int oldHRange) {
    const bool down = PagesArrange == pa_TopToDown;
    const auto extent = [&] {
        int e = 0;
        for (TFormulPanel* p : m_panels) {
            // Adding the scroll position makes the edge independent of how far the view is
            // scrolled. The result is the farthest edge plus the margin: edges 500 and 480 with
            // margin 50 give 550.
            const int edge = down ? p->y() + p->height() - 1 + VPosition() : p->x() + p->width() - 1 + HPosition();
            if (edge > e - (down ? VertScrollMargin : HorzScrollMargin))
                e = edge + (down ? VertScrollMargin : HorzScrollMargin);
        }
        return e;
    };
    int content = extent();
    // The bar had no range before, so it is about to appear and take room from the view. The pages
    // are fitted again to what remains; a bar that already had a range has its room taken off
    // already.
    if (fit && down && content > h && oldVRange == 0) {
        w -= verticalScrollBar()->sizeHint().width();
        fitPanels(w, h);
        UpdatePanelsPosition();
        content = extent();
    } else if (fit && !down && content > w && oldHRange == 0) {
        fitPanels(w, h - horizontalScrollBar()->sizeHint().height());
        UpdatePanelsPosition();
        content = extent();
    }
    // Changing a range can move the scroll value; the flag keeps that from being reported through
    // OnScroll.
    m_scrolling = true;
    if (down) {
        verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        horizontalScrollBar()->setRange(0, 0);
    } else {
        horizontalScrollBar()->setRange(0, std::max(0, content - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        verticalScrollBar()->setRange(0, 0);
    }
    m_scrolling = false;
}

void TFormulScrollBox::UpdatePanelsScale(double inc) {
    if (NoPanelsScale > 0)
        return;
    // Setting ranges can show or hide a bar, which resizes the viewport and leads back here
    // through resizeEvent. The counter stops that nested call.
    ++NoPanelsScale;
    // Read before anything changes, as applyContentRanges needs to know whether a bar was already
    // in use.
    const int oldV = verticalScrollBar()->maximum(), oldH = horizontalScrollBar()->maximum();
    int w = viewport()->width();
    const int h = viewport()->height();
    const bool fit = FScale < 0;
    if (inc != 0) {
        for (TFormulPanel* p : m_panels) {
            // Each panel steps from its own scale, held between 10 and 1000 percent: 995 plus 10
            // stops at 1000.
            const double s = inc > 0 ? std::min(1000.0, p->ScaleX() + inc) : std::max(10.0, p->ScaleX() + inc);
            p->SetScaleXY(s, s * FScaleHeight / 100);
        }
    } else if (!fit) {
        for (TFormulPanel* p : m_panels)
            p->SetScaleXY(FScale, FScale * FScaleHeight / 100);
    } else {
        fitPanels(w, h);
    }
    UpdatePanelsPosition();
    // a fixed zoom scrolls both ways over the pages; a fit keeps the box's own setting
    const bool autoScroll = !fit || AutoScroll;
    if (!autoScroll) {
        // After a step by inc no new fit may be made, since it would undo the step.
        applyContentRanges(fit && inc == 0, w, h, oldV, oldH);
    } else {
        // both bars reach the far edges of the pages
        const auto setRanges = [this] {
            QRect content;
            for (TFormulPanel* p : m_panels)
                content = content.united(p->geometry().translated(HPosition(), VPosition()));
            m_scrolling = true;
            // QRect::right() is the last pixel inside, hence the + 1. Without panels the rectangle
            // is null, right() is -1 and the range becomes 0.
            horizontalScrollBar()->setRange(0, std::max(0, content.right() + 1 - viewport()->width()));
            verticalScrollBar()->setRange(0, std::max(0, content.bottom() + 1 - viewport()->height()));
            m_scrolling = false;
        };
        setRanges();
        // a fit that leaves the cross bar showing (the other bar took its
        // room) is made again to the room that is left; a few rounds settle it
        const bool down = PagesArrange == pa_TopToDown;
        QScrollBar* cross = down ? horizontalScrollBar() : verticalScrollBar();
        for (int round = 0; fit && inc == 0 && round < 3 && cross->maximum() > 0; ++round) {
            fitPanels(viewport()->width(), viewport()->height());
            UpdatePanelsPosition();
            setRanges();
        }
    }
    --NoPanelsScale;
}

// Finds the page point at the top left of the view and keeps it in logical units, which stay valid
// when the zoom changes.
TFormulScrollBox::Anchor TFormulScrollBox::takeAnchor() const {
    Anchor a;
    const QPoint probe(FScale >= 0 ? LeftMarg : 2, 0);
    const int d = TopMarg < DistancePanels ? viewport()->height() / 3 : TopMarg;
    for (TFormulPanel* p : m_panels) {
        const QPoint inPanel = probe - p->pos();
        // The second probe, d pixels lower, finds a page when the top of the view lies in the gap
        // above it. If several panels match, the last one is kept.
        if (p->rect().contains(inPanel) || p->rect().contains(inPanel + QPoint(0, d))) {
            a.panel = p;
            a.log = p->Scaler()->PixToLog(inPanel, true);
        }
    }
    return a;
}

void TFormulScrollBox::restoreAnchor(const Anchor& a) {
    if (!a.panel)
        return;
    const QPoint px = a.panel->Scaler()->LogToPix(a.log, true);
    // Scrolls the remembered point back to the top of the view. The ranges must already suit the
    // new zoom, because the scroll bar cuts off values beyond them.
    SetVPosition(VPosition() + a.panel->y() + px.y());
    SetHPosition(HPosition() + a.panel->x() + px.x() - LeftMarg);
}

void TFormulScrollBox::SetScale(double s) {
    // A negative scale passes even when unchanged, so resizeEvent can ask for the fit again.
    if (s == FScale && s > 0)
        return;
    const Anchor a = takeAnchor();
    FScale = s;
    UpdatePanelsScale(0);
    // New ranges may have shifted the scroll values, so the panels are placed once more against
    // the current ones.
    UpdatePanelsPosition();
    restoreAnchor(a);
}

void TFormulScrollBox::SetScaleHeight(double s) {
    if (s == FScaleHeight && s > 0)
        return;
    const Anchor a = takeAnchor();
    FScaleHeight = s;
    UpdatePanelsScale(0);
    UpdatePanelsPosition();
    restoreAnchor(a);
}

void TFormulScrollBox::IncScale(double inc) {
    if (inc == 0)
        return;
    Anchor a;
    // A step out of a fit starts from the scale of the page at the top of the view and turns the
    // box to a fixed zoom. With no page there, nothing changes.
    if (FScale < 0) {
        a = takeAnchor();
        if (!a.panel)
            return;
        FScale = a.panel->ScaleX();
    }
    FScale = inc > 0 ? std::min(1000.0, FScale + inc) : std::max(10.0, FScale + inc);
    UpdatePanelsScale(0);
    UpdatePanelsPosition();
    restoreAnchor(a);
}

void TFormulScrollBox::UpdatePanelsScaler() {
    for (TFormulPanel* p : m_panels)
        p->UpdateScaler();
    UpdatePanelsPosition();
}

void TFormulScrollBox::UpdateGraphic() {
    for (TFormulPanel* p : m_panels)
        p->UpdateGraphic();
}

void TFormulScrollBox::UpdateFieldValue() {
    if (!Data)
        return;
    for (TFormulPanel* p : m_panels)
        p->UpdateFieldValue(&Data->FieldList);
}

void TFormulScrollBox::RepaintPanels() {
    for (TFormulPanel* p : m_panels)
        p->update();
}

void TFormulScrollBox::DestroyGraphicControls() {
    for (TFormulPanel* p : m_panels)
        p->DestroyGraphicControls();
}

void TFormulScrollBox::SetAliasLevel(int level) {
    for (TFormulPanel* p : m_panels)
        p->SetAliasLevel(level);
}

void TFormulScrollBox::SetAngle(double a) {
    for (TFormulPanel* p : m_panels)
        p->SetAngle(a);
    UpdatePanelsPosition();
}

void TFormulScrollBox::SetPanelsCursor(Qt::CursorShape c) {
    if (c == FPanelsCursor)
        return;
    // Kept as well as applied, because makePanels gives it to new panels.
    FPanelsCursor = c;
    for (TFormulPanel* p : m_panels)
        p->setCursor(c);
}

} // namespace orv

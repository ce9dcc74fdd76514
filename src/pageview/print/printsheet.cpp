/*
 * Shows one print sheet at a time, drawn to the widget's width, with a form panel for each page
 * placed on it. LogPagesList holds the sheets and page records; the records point to panels that
 * PanelList owns, so both are emptied and rebuilt together. SetPages starts a new layout: it
 * creates the panels, brings back earlier settings if wanted and selects the first sheet.
 * Positions are kept in tenths of a millimetre and converted to pixels by toScreen, and
 * CalcPagesPosition applies them to the panels. PanelMoved goes the opposite way when a panel is
 * dragged.
 */
#include "pageview/print/printsheet.h"

#include "pageview/formulpanel.h"
#include "pageview/print/sheetprinter.h"

#include "foundation/print/pageorder.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"

#include <QPainter>

#include <cmath>

namespace orv {

namespace {

// An inch is 254 tenths of a millimetre, so 300 px at 600 dpi gives 127, or 12.7 mm. The dpi must
// not be zero; SetPrinterMetrics keeps it at 1 or more.
int pxToLog(int px, int dpi)
{
    return int(std::lround(px * 254.0 / dpi));
}

} // namespace

TFormulPrinterSheet::TFormulPrinterSheet(QWidget* parent) : QWidget(parent) {}

// Detaches the records and the form data from the panels before the members are destroyed.
TFormulPrinterSheet::~TFormulPrinterSheet()
{
    freePanels();
}

// Panels take their resolution from the printer's dpi and paper width, so new metrics mean new
// panels. createPanels also puts the sheets back to the common scale.
void TFormulPrinterSheet::SetPrinterMetrics(int dpi, QSize paper, QRect pageRect)
{
    FDpi = std::max(1, dpi);
    FPaper = paper;
    FPageRect = pageRect;
    if (Data)
        createPanels();
}

// Sheet numbers start at 1, and 0 stands for the current sheet. The result is null outside the
// list, also when no sheet is current yet, so callers must check it.
TLogPagesRec* TFormulPrinterSheet::sheet(int logNum) const
{
    const int n = logNum ? logNum : FCurrentLogPage;
    return n >= 1 && n <= LogPagesList.Count() ? LogPagesList.GetLogPagesRec(n - 1) : nullptr;
}

// Screen pixels per printer pixel: paper 4960 px wide in a widget of 1240 gives 0.25. The same
// value stands in until both widths are known.
double TFormulPrinterSheet::sheetScreenScale() const
{
    return FPaper.width() > 0 && width() > 1 ? double(width()) / FPaper.width() : 0.25;
}

// k is the printer's dpi reduced to the screen. At 600 dpi and scale 0.25 it is 150, so a logical
// 254 lands on pixel 150. Only y carries the aspect factor; PanelMoved undoes the same formula, so
// the two must change together.
QPoint TFormulPrinterSheet::toScreen(QPoint logical) const
{
    const double k = FDpi * sheetScreenScale();
    return QPoint(int(std::lround(logical.x() * k / 254.0)), int(std::lround(logical.y() * FAspect * k / 254.0)));
}

// The printable area drawn in by 2 px on each side, hence 4 less in width and height. paintEvent
// draws its dashed frame with the same inset.
QRect TFormulPrinterSheet::SheetMargRectLog() const
{
    return QRect(QPoint(pxToLog(FPageRect.left() + 2, FDpi), pxToLog(FPageRect.top() + 2, FDpi)),
                 QSize(pxToLog(FPageRect.width() - 4, FDpi), pxToLog(FPageRect.height() - 4, FDpi)));
}

// The panels let go of the old form before the pointer changes. The existing page text is then
// applied to the new form; if it is empty, SetPages lists the form's pages.
void TFormulPrinterSheet::SetFormulData(TFormulData* data)
{
    if (Data == data)
        return;
    freePanels();
    Data = data;
    if (Data)
        SetPages(Pages());
}

// The records are cleared while the panels they refer to still exist, and the panels drop the form
// data before they are deleted. Blank ids go too, as createPanels collects them again.
void TFormulPrinterSheet::freePanels()
{
    for (int i = 0; i < LogPagesList.PagesList().Count(); ++i)
        LogPagesList.PagesList().GetPagesRec(i)->Clear();
    for (auto& p : PanelList)
        p->SetFormulData(nullptr);
    PanelList.clear();
    FBlankIds.clear();
}

void TFormulPrinterSheet::createPanels()
{
    WaitCursor wait;
    freePanels();
    if (!Data)
        return;
    const double k = FDpi * sheetScreenScale();
    for (int i = 0; i < LogPagesList.Count(); ++i) {
        TLogPagesRec& s = *LogPagesList.GetLogPagesRec(i);
        // Finds the first page on the sheet that exists in the form; blank pages borrow its size.
        int firstPage = 0;
        for (const int id : s.IdPages)
            if (const TPagesRec* p = LogPagesList.PagesList().GetItemsById(id); p && p->Num >= 1
                                                                                && p->Num <= Data->PageCount()) {
                firstPage = p->Num;
                break;
            }
        for (const int id : s.IdPages) {
            TPagesRec* p = LogPagesList.PagesList().GetItemsById(id);
            if (!p)
                continue;
            // A page beyond the form's end turns blank for good, as its number is overwritten:
            // page 5 of a form with 3 pages becomes 0.
            if (p->Num > Data->PageCount())
                p->Num = 0;
            // A blank page takes the size of the sheet's first page and
            // prints nothing.
            const int shown = p->Num ? p->Num : (firstPage ? firstPage : 1);
            if (!p->Num)
                FBlankIds.push_back(id);
            // The widget is the Qt parent, but PanelList owns the panel; deleting it there also
            // takes it off the parent, so it is not deleted twice.
            auto panel = std::make_unique<TFormulPanel>(this);
            panel->hide();
            panel->SetDeviceMetrics(DeviceMetricsForDpi(k, k, true));
            panel->MovedPanel = true;
            // The panel expects a percentage, while FAspect is a factor: 1 becomes 100.
            panel->AspectRatio = FAspect * 100;
            panel->OnMove = [this](TFormulPanel* moved) { PanelMoved(moved); };
            panel->OnSelected = [this](TFormulPanel* selected) { PanelSelected(selected); };
            panel->SetActivePage(shown);
            // The height scale is a percentage of the width scale: 50 with a height of 80 gives 40
            // vertically.
            panel->SetScaleXY(FScale, FScale * FScaleHeight / 100);
            panel->SetFormulData(Data);
            applyLayersAndCorrections(*panel);
            p->SetPanel(panel.get());
            PanelList.push_back(std::move(panel));
        }
        // Sheets return to the common scale here, so scales of their own have to be restored after
        // this call, as SetPages does.
        s.Scale = FScale;
        s.ScaleHeight = FScaleHeight;
    }
}

// With SavedOldSettings on, a new sheet takes over scale, angles and positions from the first old
// sheet with the same page numbers in the same order. If the old sheets held pages 1, 2 and 3, 4,
// a new sheet with 3, 4 gets the second one's settings, while one with 4, 3 gets none.
void TFormulPrinterSheet::SetPages(const QString& text)
{
    struct OldPage {
        int num;
        double angle;
        QPoint log, org, pos;
    };
    struct OldSheet {
        double scale, scaleHeight;
        QVector<OldPage> pages;
    };
    QVector<OldSheet> old;
    // The copy is taken before freePanels and SetText, which clear and replace the records it
    // reads.
    if (SavedOldSettings)
        for (int i = 0; i < LogPagesList.Count(); ++i) {
            const TLogPagesRec& s = *LogPagesList.GetLogPagesRec(i);
            OldSheet o{s.Scale, s.ScaleHeight, {}};
            for (const int id : s.IdPages)
                if (const TPagesRec* p = LogPagesList.PagesList().GetItemsById(id))
                    o.pages << OldPage{p->Num, p->Angle(), p->PositionLog, p->OrgPositionLog, p->Position};
            old << o;
        }
    freePanels();
    QString t = text;
    // Empty text with a form means the whole form: three pages give "1,2,3". Without a form the
    // list is simply emptied.
    if (t.isEmpty() && Data) {
        QStringList pages;
        for (int i = 1; i <= Data->PageCount(); ++i)
            pages << QString::number(i);
        t = pages.join(u',');
    }
    if (t.isEmpty())
        LogPagesList.Clear();
    else
        LogPagesList.SetText(t);
    createPanels();
    if (SavedOldSettings)
        for (int i = 0; i < LogPagesList.Count(); ++i) {
            TLogPagesRec& s = *LogPagesList.GetLogPagesRec(i);
            for (const OldSheet& o : std::as_const(old)) {
                if (o.pages.isEmpty() || o.pages.size() != s.IdPages.size())
                    continue;
                bool same = true;
                for (int k = 0; k < s.IdPages.size() && same; ++k)
                    same = LogPagesList.PagesList().GetItemsById(s.IdPages[k])->Num == o.pages[k].num;
                if (!same)
                    continue;
                s.Scale = o.scale;
                s.ScaleHeight = o.scaleHeight;
                for (int k = 0; k < s.IdPages.size(); ++k) {
                    TPagesRec* p = LogPagesList.PagesList().GetItemsById(s.IdPages[k]);
                    p->SetAngle(o.pages[k].angle);
                    p->PositionLog = o.pages[k].log;
                    p->OrgPositionLog = o.pages[k].org;
                    p->Position = o.pages[k].pos;
                    // Marks the restored position as fixed; the grid layout would otherwise
                    // overwrite it.
                    p->NoCalcPanelPos = true;
                }
                // Positions were restored at their final scale, so only the panels are rescaled.
                updatePanelsScale(s, s.Scale, s.ScaleHeight, false);
                break;
            }
        }
    // The new panels start on the first sheet.
    FCurrentLogPage = 0;
    // Zero was set just before because SetCurrentLogPage ignores the number already current;
    // otherwise sheet 1 would not be shown again after a rebuild.
    SetCurrentLogPage(1);
    if (OnSetPages)
        OnSetPages();
}

// Zero, the current number and numbers without a sheet are ignored, and OnPageChange is not called
// for them. The sheet's actions are applied before the positions are worked out, and the callback
// comes last, when the sheet is in place.
void TFormulPrinterSheet::SetCurrentLogPage(int value)
{
    if (value == FCurrentLogPage || value == 0 || !sheet(value))
        return;
    FCurrentLogPage = value;
    showCurrentPanels();
    ApplyLogPageActions(value);
    CalcPagesPosition(false, value);
    if (OnPageChange)
        OnPageChange();
}

// Shows the panels of the current sheet and hides the rest. Blank pages keep their place in the
// layout but stay hidden. While the sheet widget itself is hidden no panel is switched on, so
// showEvent repeats this.
void TFormulPrinterSheet::showCurrentPanels()
{
    const TLogPagesRec* s = sheet(FCurrentLogPage);
    for (int i = 0; i < LogPagesList.PagesList().Count(); ++i) {
        TPagesRec* p = LogPagesList.PagesList().GetPagesRec(i);
        if (!p->Panel())
            continue;
        const bool on = s && s->IdPages.contains(p->Id);
        const bool blank = std::find(FBlankIds.begin(), FBlankIds.end(), p->Id) != FBlankIds.end();
        p->Panel()->setVisible(on && !blank && isVisible());
        p->Panel()->AutoSelected = s && s->IdPages.size() > 1;
    }
}

void TFormulPrinterSheet::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    showCurrentPanels();
}

// Sets the common scale and overwrites the scale of each sheet, including one set by
// SetScaleLogPage. The height scale of each sheet is kept.
void TFormulPrinterSheet::SetScale(double value)
{
    if (value == FScale)
        return;
    FScale = value;
    for (int i = 0; i < LogPagesList.Count(); ++i) {
        LogPagesList.GetLogPagesRec(i)->Scale = value;
        updatePanelsScale(*LogPagesList.GetLogPagesRec(i), value, LogPagesList.GetLogPagesRec(i)->ScaleHeight, false);
    }
}

void TFormulPrinterSheet::SetScaleHeight(double value)
{
    if (value == FScaleHeight)
        return;
    FScaleHeight = value;
    for (int i = 0; i < LogPagesList.Count(); ++i) {
        LogPagesList.GetLogPagesRec(i)->ScaleHeight = value;
        updatePanelsScale(*LogPagesList.GetLogPagesRec(i), LogPagesList.GetLogPagesRec(i)->Scale, value, false);
    }
}

// Returns 0 when there is no such sheet; num 0 asks for the current one.
double TFormulPrinterSheet::GetScaleLogPage(int num) const
{
    const TLogPagesRec* s = sheet(num);
    return s ? s->Scale : 0;
}

// Changes one sheet and leaves the common scale alone, so the next createPanels puts the common
// value back.
void TFormulPrinterSheet::SetScaleLogPage(int num, double value)
{
    if (TLogPagesRec* s = sheet(num); s && s->Scale != value) {
        s->Scale = value;
        updatePanelsScale(*s, s->Scale, s->ScaleHeight, false);
    }
}

void TFormulPrinterSheet::SetScaleHightLogPage(int num, double value)
{
    if (TLogPagesRec* s = sheet(num); s && s->ScaleHeight != value) {
        s->ScaleHeight = value;
        updatePanelsScale(*s, s->Scale, s->ScaleHeight, false);
    }
}

// With withPos, positions are worked out from OrgPositionLog, the place at 100 percent, so
// rounding does not build up over repeated changes. Scale 50 and height 80 take an origin of 1000,
// 1000 to 500, 400. The panels are rescaled before the layout call, which reads their sizes.
void TFormulPrinterSheet::updatePanelsScale(const TLogPagesRec& s, double scale, double scaleHeight, bool withPos)
{
    for (const int id : s.IdPages) {
        TPagesRec* p = LogPagesList.PagesList().GetItemsById(id);
        if (!p || !p->Panel())
            continue;
        if (withPos)
            p->PositionLog = QPoint(int(std::floor(p->OrgPositionLog.x() * scale / 100)),
                                    int(std::floor(scale * scaleHeight / 10000 * p->OrgPositionLog.y())));
        p->Panel()->SetScaleXY(scale, scaleHeight * scale / 100);
    }
    CalcPagesPosition(false, s.LogNum);
}

// Moves on to the next grid cell. x and y collect the gaps, dx and dy the page sizes, and the
// caller adds them up: with margin 100, gap 50 and pages 1000 wide, pages start at 100, 1150 and
// 2200. At a row's end the height of its last page sets the step down; filling by columns uses the
// last page's width.
void TFormulPrinterSheet::nextSheetCell(int widthLog, int heightLog, int& dy, int& dx, int& y, int& x, int& row,
                                        int& col) const
{
    if (ArrangePages == ap_LeftToRight) {
        if (col < FCols) {
            x += DistancePageX;
            dx += widthLog;
            ++col;
        } else {
            y += DistancePageY;
            dy += heightLog;
            ++row;
            col = 1;
            x = PageLeftMarg;
            dx = 0;
        }
    } else {
        if (row < FRows) {
            y += DistancePageY;
            dy += heightLog;
            ++row;
        } else {
            x += DistancePageX;
            dx += widthLog;
            ++col;
            row = 1;
            y = PageTopMarg;
            dy = 0;
        }
    }
}

// Places pages marked NoCalcPanelPos where they already are and lays out the others by the grid;
// force lays out all of them again. Screen position and angle are renewed in both cases, so this
// also serves after a resize.
void TFormulPrinterSheet::CalcPagesPosition(bool force, int logNum)
{
    TLogPagesRec* s = sheet(logNum);
    if (!s || s->IdPages.isEmpty())
        return;
    int x = 0, y = 0, dx = 0, dy = 0, col = 1, row = 1;
    bool first = true, any = false;
    for (const int id : std::as_const(s->IdPages)) {
        TPagesRec* p = LogPagesList.PagesList().GetItemsById(id);
        if (!p || !p->Panel())
            continue;
        if (!p->NoCalcPanelPos || force) {
            if (first) {
                x = PageLeftMarg;
                y = PageTopMarg;
            }
            p->PositionLog = p->OrgPositionLog = QPoint(x + dx, y + dy);
            any = true;
        } else {
            // The grid continues from a fixed page: one at x 300, 1000 wide and with a gap of 50,
            // puts a following new page beside it at 1350.
            x = p->PositionLog.x();
            y = p->PositionLog.y();
        }
        first = false;
        p->Position = toScreen(p->PositionLog);
        if (p->Panel()->pos() != p->Position)
            p->Panel()->move(p->Position);
        p->Panel()->SetAngle(p->Angle());
        // From now on the page counts as placed, so later calls without force keep it there.
        p->NoCalcPanelPos = true;
        nextSheetCell(p->Panel()->WidthLog(), p->Panel()->HeightLog(), dy, dx, y, x, row, col);
    }
    // Margins are adjusted only if some page was newly placed; a sheet of fixed pages stays as the
    // user or the profile left it.
    if (any) {
        MovetoLeftMarg(s->LogNum);
        MoveToTopMarg(s->LogNum);
    }
}

// Joins the rectangles of the sheet's pages in logical units. A missing sheet, or one without
// panels, gives an empty rectangle.
QRect TFormulPrinterSheet::LogPageRect(int logNum) const
{
    const TLogPagesRec* s = sheet(logNum);
    QRect g;
    if (!s)
        return g;
    for (const int id : s->IdPages)
        if (const TPagesRec* p = LogPagesList.PagesList().GetItemsById(id); p && p->Panel())
            g |= QRect(p->PositionLog, QSize(p->Panel()->WidthLog(), p->Panel()->HeightLog()));
    return g;
}

void TFormulPrinterSheet::LogPagesSetAction(TLogPagesAction a)
{
    for (int i = 0; i < LogPagesList.Count(); ++i)
        LogPagesList.GetLogPagesRec(i)->AddAction(a);
}

// Takes logical units and records the same point as both the current and the original position,
// then fixes the page so the grid does not move it.
void TFormulPrinterSheet::MovePanelTo(TPagesRec* page, QPoint logical)
{
    if (!page)
        return;
    page->PositionLog = page->OrgPositionLog = logical;
    page->Position = toScreen(logical);
    page->NoCalcPanelPos = true;
    if (page->Panel())
        page->Panel()->move(page->Position);
}

// A page alone on the current sheet is active even when unselected. Among several, the last
// selected one in sheet order counts; 0 means none.
int TFormulPrinterSheet::GetActivePageId() const
{
    const TLogPagesRec* s = sheet(0);
    if (!s || s->IdPages.isEmpty())
        return 0;
    if (s->IdPages.size() == 1)
        return s->IdPages.front();
    int id = 0;
    for (const int i : s->IdPages)
        if (const TPagesRec* p = LogPagesList.PagesList().GetItemsById(i); p && p->Selected())
            id = i;
    return id;
}

// Turns the selected pages, limited to one sheet if logNum is given, or all pages. The active page
// of the current sheet is turned in any case, whichever sheet logNum names. Setting it twice does
// no harm, as the angle is absolute.
void TFormulPrinterSheet::AnglePage(double angle, bool allPages, int logNum)
{
    const TLogPagesRec* s = logNum ? sheet(logNum) : nullptr;
    for (int i = 0; i < LogPagesList.PagesList().Count(); ++i) {
        TPagesRec* p = LogPagesList.PagesList().GetPagesRec(i);
        if (allPages || (p->Selected() && (!s || s->IdPages.contains(p->Id))))
            p->SetAngle(angle);
    }
    if (TPagesRec* active = LogPagesList.PagesList().GetItemsById(GetActivePageId()))
        active->SetAngle(angle);
}

void TFormulPrinterSheet::RotatePage(double delta, bool allPages, int logNum)
{
    const TLogPagesRec* s = logNum ? sheet(logNum) : nullptr;
    const double d = std::round(delta);
    TPagesRec* active = LogPagesList.PagesList().GetItemsById(GetActivePageId());
    // Keeps the active page from turning twice: the change is relative, so 90 degrees would end up
    // as 180.
    bool activeDone = false;
    for (int i = 0; i < LogPagesList.PagesList().Count(); ++i) {
        TPagesRec* p = LogPagesList.PagesList().GetPagesRec(i);
        if (allPages || (p->Selected() && (!s || s->IdPages.contains(p->Id)))) {
            p->SetAngle(std::round(p->Angle() + d));
            activeDone = activeDone || p == active;
        }
    }
    if (active && !activeDone)
        active->SetAngle(std::round(active->Angle() + d));
}

void TFormulPrinterSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double k = sheetScreenScale();
    QPen pen(Qt::red);
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF((FPageRect.left() + 2) * k, (FPageRect.top() + 2) * k, (FPageRect.width() - 4) * k,
                      (FPageRect.height() - 4) * k));
}

// 100 percent means no correction, and zero or less counts as 100 for the positions. The forced
// layout puts the pages of each sheet back on the grid, replacing positions set by hand.
void TFormulPrinterSheet::SetAspectRatioPrinter(double percent)
{
    const double a = percent > 0 ? percent / 100 : 1;
    if (a == FAspect)
        return;
    FAspect = a;
    for (auto& panel : PanelList) {
        panel->AspectRatio = percent;
        panel->UpdateScaler();
    }
    for (int i = 1; i <= LogPagesList.Count(); ++i)
        CalcPagesPosition(true, i);
}

TPagesRec* TFormulPrinterSheet::PageOfPanel(const TFormulPanel* panel) const
{
    for (int i = 0; panel && i < LogPagesList.PagesList().Count(); ++i)
        if (TPagesRec* p = LogPagesList.PagesList().GetPagesRec(i); p->Panel() == panel)
            return p;
    return nullptr;
}

void TFormulPrinterSheet::PanelMoved(TFormulPanel* panel)
{
    // The destructor makes the callback on either way out, after the records are updated, and also
    // for a panel that has no page record.
    struct Notify {
        TFormulPrinterSheet& s;
        TFormulPanel* panel;
        ~Notify()
        {
            if (s.OnMovePanel)
                s.OnMovePanel(panel);
        }
    } notify{*this, panel};
    TPagesRec* moved = PageOfPanel(panel);
    if (!moved)
        return;
    const double k = FDpi * sheetScreenScale();
    moved->Position = QPoint(panel->Left(), panel->Top());
    // Reverses toScreen: with k at 150 and aspect 1, a panel at pixel 150 gets logical 254.
    moved->PositionLog = QPoint(int(std::lround(panel->Left() * 254.0 / k)),
                                int(std::lround(panel->Top() * 254.0 / k / FAspect)));
    moved->NoCalcPanelPos = true;
    for (int i = 0; i < LogPagesList.PagesList().Count(); ++i) {
        TPagesRec* p = LogPagesList.PagesList().GetPagesRec(i);
        if (!p->Panel() || p->Panel()->ScaleX() <= 0 || p->Panel()->ScaleY() <= 0)
            continue;
        // Works the position back to 100 percent: 500 at scale 50 gives 1000, which
        // updatePanelsScale can scale again. Panels with a scale of zero or less were skipped
        // above because it is the divisor.
        p->OrgPositionLog = QPoint(int(std::floor(p->PositionLog.x() / p->Panel()->ScaleX() * 100)),
                                   int(std::floor(p->PositionLog.y() / p->Panel()->ScaleY() * 100)));
    }
}

// Keeps at most one panel selected by clearing the others when one becomes selected. A panel that
// was deselected changes nothing else but is still reported.
void TFormulPrinterSheet::PanelSelected(TFormulPanel* panel)
{
    if (panel && panel->Selected())
        for (auto& other : PanelList)
            if (other.get() != panel && other->Selected())
                other->SetSelected(false);
    if (OnSelectedPanel)
        OnSelectedPanel(panel);
}

void TFormulPrinterSheet::UnselectedPages()
{
    for (auto& panel : PanelList)
        panel->SetSelected(false);
}

void TFormulPrinterSheet::applyLayersAndCorrections(TFormulPanel& panel) const
{
    panel.UpdateLayerVisible(FActLayers.get());
    panel.SetCorrectElementList(FCorrectElementList);
}

// The layer set is created on the first change; until then it is null and ActiveLayers returns
// empty text. Existing panels show the change only after UpdateLayers.
void TFormulPrinterSheet::AddActLayer(int layerId)
{
    if (!FActLayers)
        FActLayers = std::make_unique<TActiveLayers>();
    FActLayers->Add(layerId);
}

void TFormulPrinterSheet::DeleteActLayer(int layerId)
{
    if (!FActLayers)
        FActLayers = std::make_unique<TActiveLayers>();
    FActLayers->DeleteLayer(layerId);
}

void TFormulPrinterSheet::UpdateLayers()
{
    for (auto& panel : PanelList)
        panel->UpdateLayerVisible(FActLayers.get());
    update();
}

QString TFormulPrinterSheet::ActiveLayers() const
{
    return FActLayers ? FActLayers->CommaText() : QString();
}

TLayersCorrects& TFormulPrinterSheet::LayersCorrects()
{
    if (!FLayersCorrects)
        FLayersCorrects = std::make_unique<TLayersCorrects>();
    return *FLayersCorrects;
}

// An empty or unknown name leaves the list empty, which takes the corrections off the panels.
// Panels created later get the same list through applyLayersAndCorrections.
void TFormulPrinterSheet::SetUseCorrectName(const QString& name)
{
    FUseCorrectName = name;
    FCorrectElementList.clear();
    const int at = name.isEmpty() ? -1 : LayersCorrects().IndexOf(name);
    if (at >= 0)
        FCorrectElementList = LayersCorrects().SectionLines(at);
    for (auto& panel : PanelList)
        panel->SetCorrectElementList(FCorrectElementList);
    update();
}

// The screen scale follows the widget's width, so the panels get a new resolution before positions
// are computed from it. Only the current sheet is moved; the others are placed when
// SetCurrentLogPage shows them.
void TFormulPrinterSheet::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const double k = FDpi * sheetScreenScale();
    for (auto& panel : PanelList) {
        panel->SetDeviceMetrics(DeviceMetricsForDpi(k, k, true));
        panel->UpdatePage();
    }
    if (FCurrentLogPage)
        CalcPagesPosition(false, FCurrentLogPage);
}

} // namespace orv

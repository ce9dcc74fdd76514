// The page icons: shown or hidden, their place, their own window and clicks on them.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow/window/windowrules.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QToolTip>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace orv {

namespace {

// "FL=…,FT=…,FW=…,FH=…" of the floating icon window; no bounds unless
// width and height are numbers other than 0.
std::optional<QRect> iconFormBounds(const QString& text)
{
    // Text such as "FL=10,FT=20,FW=200,FH=600" becomes QRect(10, 20, 200, 600). Names are compared
    // in upper case, the value is all that follows the first "=", and an item whose value is no
    // whole number is dropped. A name given twice keeps its last value.
    QHash<QString, int> v;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = item.section(u'=', 1).trimmed().toInt(&ok);
        if (ok)
            v.insert(item.section(u'=', 0, 0).trimmed().toUpper(), n);
    }
    // QHash::value() gives 0 for a name that is not there, so this one test covers a missing, an
    // unreadable and a zero size. A missing FL or FT is let through as 0.
    if (v.value(QStringLiteral("FW")) == 0 || v.value(QStringLiteral("FH")) == 0)
        return std::nullopt;
    return QRect(v.value(QStringLiteral("FL")), v.value(QStringLiteral("FT")), v.value(QStringLiteral("FW")),
                 v.value(QStringLiteral("FH")));
}

} // namespace

bool TFormulWindowFrame::IconsVisible() const { return FIconsVisible; }

// Both actions are set before the early return, so they agree with the state whoever made the
// call. setChecked() does not emit triggered(), so the menu command is not run a second time from
// here.
void TFormulWindowFrame::SetIconsVisible(bool on)
{
    for (const char* n : {"m_Icons", "b_Icons"})
        if (QAction* a = Action(QString::fromLatin1(n)))
            a->setChecked(on);
    if (on == FIconsVisible)
        return;
    FIconsVisible = on;
    // With the icons in their own window, that window is shown or hidden as a whole and p_Icon
    // keeps its own state inside it.
    if (m_iconForm) {
        m_iconForm->setVisible(on);
    } else {
        // The size has to be read before the strip is hidden; applyIconsLayout() works from it
        // when the strip comes back.
        if (!on)
            m_iconsWidth = sp_Icon->orientation() == Qt::Horizontal ? p_Icon->width() : p_Icon->height();
        p_Icon->setVisible(on);
        if (on)
            applyIconsLayout();
    }
    // Runs after the visibility has changed, since UpdateIconView() looks at p_Icon->isHidden().
    // Hidden icons let go of the document.
    if (on)
        UpdateIconView();
    else
        m_iconView->SetFormulData(nullptr);
    setParam(QStringLiteral("IconsVisible"), on);
}

// Position 1 is left, 2 top, 3 right and 4 bottom; 0 is taken as 1. The layout comes before
// UpdateIconView(), so the icons are refreshed in their new arrangement.
void TFormulWindowFrame::SetIconsPos(int pos)
{
    if (m_destroying)
        return;
    FIconsPos = pos == 0 ? 1 : pos;
    applyIconsLayout();
    setParam(QStringLiteral("IconsPos"), FIconsPos);
    UpdateIconView();
}

// Moves the one p_Icon between the splitter and a tool window of its own; the icon view is not
// made anew. The bounds of the window are kept in the IconsForm parameter from one use to the
// next.
void TFormulWindowFrame::SetIconsToWindow(bool on)
{
    if (QAction* a = Action(QStringLiteral("m_ToWindow")))
        a->setChecked(on);
    if (on == IconsToWindow() || m_destroying)
        return;
    if (on) {
        m_iconForm = new QWidget(this, Qt::Tool);
        m_iconForm->setObjectName(QStringLiteral("IconForm"));
        auto* l = new QVBoxLayout(m_iconForm);
        l->setContentsMargins(0, 0, 0, 0);
        // Qt hides a widget when its parent changes, hence the show() after it is put in the
        // layout.
        p_Icon->setParent(m_iconForm);
        l->addWidget(p_Icon);
        p_Icon->show();
        const bool vertical = FIconsPos != 2 && FIconsPos != 4;
        // Only a starting size; usable bounds saved earlier replace it on the next lines.
        m_iconForm->resize(vertical ? QSize(200, 600) : QSize(600, 220));
        if (const std::optional<QRect> r = iconFormBounds(param(QStringLiteral("IconsForm")).toString()))
            m_iconForm->setGeometry(*r);
        UpdateIconFormCaption();
        m_iconForm->setVisible(FIconsVisible);
    } else {
        // The bounds must be read while the window still exists.
        const QRect r = m_iconForm->geometry();
        setParam(QStringLiteral("IconsForm"),
                 QStringLiteral("FL=%1,FT=%2,FW=%3,FH=%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()));
        // p_Icon has to leave the window first, because deleting a widget deletes its children
        // too. applyIconsLayout() comes after the delete, as it takes the splitter branch only
        // when m_iconForm tests null.
        p_Icon->setParent(sp_Icon);
        delete m_iconForm.data();
        p_Icon->setVisible(FIconsVisible);
        applyIconsLayout();
    }
    setParam(QStringLiteral("IconsInForm"), on);
    UpdateIconView();
}

void TFormulWindowFrame::UpdateIconFormCaption()
{
    if (!m_iconForm)
        return;
    // A frame that is itself the top window adds no title of its own, and the caption is then the
    // bare word.
    const QString form = window() != this ? window()->windowTitle() : QString();
    m_iconForm->setWindowTitle(form.isEmpty() ? QStringLiteral("Miniaturki") : QStringLiteral("Miniaturki - ") + form);
}

void TFormulWindowFrame::iconMenu(QPoint at)
{
    QMenu menu;
    auto item = [&menu](const QString& text, bool checked, std::function<void()> run) {
        QAction* a = menu.addAction(text);
        a->setCheckable(true);
        a->setChecked(checked);
        // The menu is the context of the connection, so it ends with the menu. exec() below
        // blocks, which keeps the menu alive while a command runs.
        QObject::connect(a, &QAction::triggered, &menu, [run = std::move(run)] { run(); });
    };
    if (m_iconForm) {
        // In a window of its own the strip has no side, only a direction: 1 stands for a column, 2
        // for a row.
        const bool vertical = FIconsPos != 2 && FIconsPos != 4;
        item(QStringLiteral("Pionowo"), vertical, [this] { SetIconsPos(1); });
        item(QStringLiteral("Poziomo"), !vertical, [this] { SetIconsPos(2); });
        menu.addSeparator();
        item(QStringLiteral("Razem z formularzem"), false, [this] {
            // Shown first, so that SetIconsToWindow() finds FIconsVisible true and leaves the
            // icons in sight at their new place.
            SetIconsVisible(true);
            SetIconsToWindow(false);
        });
    } else {
        const char* places[] = {"Z lewej", "U góry", "Z prawej", "U dołu"};
        for (int i = 0; i < 4; ++i)
            item(QString::fromUtf8(places[i]), FIconsPos == i + 1, [this, i] { SetIconsPos(i + 1); });
        menu.addSeparator();
        item(QStringLiteral("W osobnym oknie"), false, [this] {
            SetIconsVisible(true);
            SetIconsToWindow(true);
        });
    }
    item(QStringLiteral("Ukryj"), false, [this] { SetIconsVisible(false); });
    menu.exec(m_iconView->viewport()->mapToGlobal(at));
}

// Brings the view, the menu marks and either the window or the splitter in line with FIconsPos. A
// position outside 1 to 4 changes nothing, which also keeps the index into names[] in range.
void TFormulWindowFrame::applyIconsLayout()
{
    if (FIconsPos < 1 || FIconsPos > 4)
        return;
    const bool vertical = FIconsPos == 1 || FIconsPos == 3;
    const bool first = FIconsPos == 1 || FIconsPos == 2;
    p_Icon->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    m_iconView->DistancePanels = vertical ? 15 : 10;
    m_iconView->PagesArrange = vertical ? pa_TopToDown : pa_LeftToRight;
    m_iconView->SetScale(kFitWidth);
    const char* names[] = {"m_IconLeft", "m_IconTop", "m_IconRight", "m_IconBottom"};
    if (QAction* a = Action(QString::fromLatin1(names[FIconsPos - 1])))
        a->setChecked(true);
    if (m_iconForm) {
        // A tall window for a column of icons, a wide one for a row.
        const QSize sz = m_iconForm->size();
        // The sides are swapped only when the shape does not fit: 200 x 600 becomes 600 x 200 for
        // a row, while a window already wide is left as it is.
        if ((vertical && sz.width() > sz.height()) || (!vertical && sz.height() > sz.width()))
            m_iconForm->resize(sz.height(), sz.width());
        return;
    }
    sp_Icon->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    // insertWidget() moves a widget that is already in the splitter, so this also changes sides.
    // The stretch factors then give extra room to the main part, not to the icons.
    sp_Icon->insertWidget(first ? 0 : 1, p_Icon);
    sp_Icon->setStretchFactor(first ? 0 : 1, 0);
    sp_Icon->setStretchFactor(first ? 1 : 0, 1);
    const int total = vertical ? sp_Icon->width() : sp_Icon->height();
    // With m_iconsWidth 150 a column gets 150 and a row 150 * 2 / 3 = 100; 80 would give a row 53,
    // raised to 60. In a total of 900 the column leaves 750 for the main part, which is given at
    // least 100.
    const int icons = std::max(60, vertical ? m_iconsWidth : m_iconsWidth * 2 / 3);
    sp_Icon->setSizes(first ? QList<int>{icons, std::max(100, total - icons)}
                            : QList<int>{std::max(100, total - icons), icons});
}

void TFormulWindowFrame::UpdateIconView()
{
    // isHidden() tells whether the strip itself was hidden, so icons in a window not yet on screen
    // are still filled.
    if (!IconsVisible() || p_Icon->isHidden()) {
        if (m_iconView->FormulData())
            m_iconView->SetFormulData(nullptr);
        return;
    }
    // The document is set again only when it has changed; other calls just renew the marked
    // rectangles below.
    if (m_iconView->FormulData() != FormulData0) {
        m_iconView->SetPanelsCursor(Qt::PointingHandCursor);
        m_iconView->SetFormulData(FormulData0);
        if (FormulData0) {
            m_iconView->SetAliasLevel(2);
            m_iconView->SetScale(kFitWidth);
            m_iconView->SetPanelsCursor(Qt::PointingHandCursor);
            m_iconView->RepaintPanels();
        }
    }
    for (int i = 0; i < m_iconView->PanelCount(); ++i) {
        TFormulPanel* icon = m_iconView->Panel(i);
        // Installing the same filter again does not double it in Qt, so this loop may run at each
        // refresh.
        icon->installEventFilter(this); // a click scrolls the main view
        // Panels are paired by page, not by index. A page without a panel in the main view gets an
        // empty rectangle.
        TFormulPanel* main = FormulWindow0 ? FormulWindow0->PanelByPage(icon->ActivePage()) : nullptr;
        icon->SetSelectedRect(main ? FormulWindow0->GetVisibleRectLog(main) : QRect());
    }
}

void TFormulWindowFrame::IconClick(QPoint at)
{
    giveFocusBack();
    if (!FormulWindow0)
        return;
    const bool horizontal = m_iconView->PagesArrange == pa_LeftToRight;
    // Half the gap between icons, 15 / 2 = 7 in a column and 10 / 2 = 5 in a row, is allowed along
    // the direction of the icons, for clicks that fall between two of them.
    const int tol = m_iconView->DistancePanels / 2;
    TFormulPanel* icon = m_iconView->PanelByPoint(at, horizontal ? tol : 0, horizontal ? 0 : tol);
    if (!icon)
        return;
    TFormulPanel* main = FormulWindow0->PanelByPage(icon->ActivePage());
    if (!main)
        return;
    const QPoint inIcon = at - icon->pos();
    const double x = icon->width() > 0 ? double(inIcon.x()) * icon->WidthLog() / icon->width() : 0;
    const double y = icon->height() > 0 ? double(inIcon.y()) * icon->HeightLog() / icon->height() : 0;
    const double w = icon->WidthLog(), h = icon->HeightLog();
    const auto even = [](double v) { return std::nearbyint(v); };
    // The point is stretched by 1.1 about the middle of the page, so a click near an edge reaches
    // past it. With w = 1000, x = 500 stays 500, 250 becomes 225 and 0 becomes -50.
    const double px = even(1.1 * x - (1.1 * w - w) / 2), py = even(1.1 * y - (1.1 * h - h) / 2);
    // Back to the main panel's pixels: 225 of 1000 on a panel 800 wide gives 180.
    const QPoint target(main->WidthLog() > 0 ? int(px * main->width() / main->WidthLog()) : 0,
                        main->HeightLog() > 0 ? int(py * main->height() / main->HeightLog()) : 0);
    FormulWindow0->ShowPanelPos(main, target, 1);
    UpdateIconView();
    SelectCurrentPageItem();
    // The target may lie outside the page, so the tip's place is held within the panel. The
    // scrolling above gets the target as it is.
    const QPoint spot(std::clamp(target.x(), 0, main->width()), std::clamp(target.y(), 0, main->height()));
    QToolTip::showText(main->mapToGlobal(spot), QStringLiteral("Tutaj"), main, QRect(), 1000);
}

bool TFormulWindowFrame::eventFilter(QObject* watched, QEvent* e)
{
    // The visible part of the pages changes with the view's size, so the icon rectangles and the
    // current page follow. The event itself still goes on to the view.
    if (e->type() == QEvent::Resize && watched == FormulWindow0) {
        UpdateIconView();
        SelectCurrentPageItem();
        m_editing->UpdateFieldBalloon();
    }
    auto* panel = qobject_cast<QWidget*>(watched);
    const bool mouseButton = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease;
    if (mouseButton && panel && panel->parentWidget() == m_iconView->viewport()) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Press and release are both kept in viewport coordinates, so the distance between them
        // can be measured.
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
            m_iconPress = panel->mapTo(m_iconView->viewport(), m->position().toPoint());
        if (e->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) {
            const QPoint at = panel->mapTo(m_iconView->viewport(), m->position().toPoint());
            // A drag is no click.
            if ((at - m_iconPress).manhattanLength() <= QApplication::startDragDistance())
                IconClick(at);
            // A left release on an icon ends here, after a drag as well as a click; the press is
            // passed on.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TFormulWindowFrame::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    UpdateIconView();
}

} // namespace orv

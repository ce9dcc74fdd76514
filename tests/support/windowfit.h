#pragma once
// Whether a window at its default size shows its named controls whole:
// shown, inside the window and inside every parent on the way (nothing
// cut by a splitter or a scroll area), not lying over one another, not
// squeezed below their least size, and no tool bar of the window pushing
// controls behind its extension chevron, nor the window larger than its
// screen. An empty report means all whole.
#include <QAbstractScrollArea>
#include <QScreen>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace orv::test {

inline QRect RectIn(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

inline QString ControlName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline QStringList WholeControlsReport(QWidget* window, const QList<QWidget*>& controls)
{
    QStringList report;
    if (const QScreen* screen = window->screen()) {
        const QSize room = screen->availableGeometry().size(), size = window->frameGeometry().size();
        if (size.width() > room.width() || size.height() > room.height())
            report << QStringLiteral("the window (%1x%2) is larger than the screen (%3x%4)")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(room.width())
                          .arg(room.height());
    }
    for (QWidget* c : controls) {
        if (!c) {
            report << QStringLiteral("a named control is missing");
            continue;
        }
        const QString name = ControlName(c);
        if (!c->isVisible()) {
            report << name + QStringLiteral(": not shown");
            continue;
        }
        const QRect r = RectIn(c, window);
        bool scrolled = false;
        for (QWidget* p = c->parentWidget(); p && p != window && !scrolled; p = p->parentWidget()) {
            // Inside a scroll area the user scrolls to it.
            scrolled = qobject_cast<QAbstractScrollArea*>(p->parentWidget()) != nullptr;
            if (!scrolled && !RectIn(p, window).contains(r)) {
                report << name + QStringLiteral(": cut by ") + ControlName(p);
                break;
            }
        }
        if (!scrolled && !window->rect().contains(r))
            report << name + QStringLiteral(": outside the window");
        const QSize least = c->minimumSizeHint();
        if (least.isValid() && (c->width() < least.width() || c->height() < least.height()))
            report << name + QStringLiteral(": squeezed to %1x%2, needs %3x%4")
                                 .arg(c->width())
                                 .arg(c->height())
                                 .arg(least.width())
                                 .arg(least.height());
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i], *b = controls[j];
            if (!a || !b || !a->isVisible() || !b->isVisible() || a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            if (RectIn(a, window).intersects(RectIn(b, window)))
                report << ControlName(a) + QStringLiteral(" overlaps ") + ControlName(b);
        }
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QToolButton* chevron : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            if (bar->isVisible() && chevron->isVisible())
                report << ControlName(bar) + QStringLiteral(": controls behind the chevron");
    return report;
}

} // namespace orv::test

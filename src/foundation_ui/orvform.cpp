/*
 * Keeps the program-wide application object, places forms on their screen and sets which window
 * owns which. A new form passes through the creation hook if the application object already
 * exists, and each show event then corrects its position unless NoExpose is set. The owner
 * functions work either through widget parents or through native transient parents.
 */
#include "foundation_ui/orvform.h"

#include "foundation/platform/freelist.h"

#include <QCursor>
#include <QScreen>
#include <QWindow>

namespace orv {

namespace {
TORVApplication* g_application = nullptr;

struct ApplicationHolder {
    TORVApplication application;
    ~ApplicationHolder()
    {
        // Runs before the member is destroyed, so Existing() gives null from then on instead of a
        // dangling pointer.
        if (g_application == &application)
            g_application = nullptr;
    }
};
} // namespace

TORVApplication* TORVApplication::Existing()
{
    return g_application;
}

TORVApplication& ORVApplication()
{
    if (!g_application)
        g_application = &AddToFreeList(std::make_unique<ApplicationHolder>())->application;
    return *g_application;
}

TORVForm::TORVForm(QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags)
{
    // The constructor of a derived form has not run yet, so the hook can rely only on the TORVForm
    // part.
    if (TORVApplication* app = TORVApplication::Existing())
        app->DoCreateForm(this);
}

void TORVForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!NoExpose)
        KeepFormOnScreen(this);
}

QPoint KeepPointOnWorkArea(QPoint p, QSize size, const QRect& work)
{
    const int right = work.x() + work.width();
    const int bottom = work.y() + work.height();
    // With the right edge at 1920, a 400 wide form at x 1800 moves to 1720, half of it outside.
    if (p.x() + size.width() / 2 > right)
        p.setX(right - size.width() / 2);
    if (p.y() + size.height() / 2 > bottom)
        p.setY(bottom - size.height() / 2);
    // Comes last so that the left and top edges win for a form too big for both rules.
    p.setX(std::max(p.x(), work.x()));
    p.setY(std::max(p.y(), work.y()));
    return p;
}

void KeepFormOnScreen(QWidget* form)
{
    if (!form)
        return;
    QScreen* screen = form->screen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    QWidget* parent = form->isWindow() ? nullptr : form->parentWidget();
    const QSize size = form->isWindow() ? form->frameGeometry().size() : form->size();
    QPoint p = form->pos();
    // A child's position is relative to its parent, while the work area is in screen coordinates.
    if (parent)
        p = parent->mapToGlobal(p);
    p = KeepPointOnWorkArea(p, size, work);
    if (parent)
        p = parent->mapFromGlobal(p);
    if (p != form->pos())
        form->move(p);
}

void OwnedByMainForm(QWidget* control)
{
    TORVApplication* app = TORVApplication::Existing();
    if (!control || !app || !app->MainForm)
        return;
    QWidget* window = control->window();
    if (window == app->MainForm || window->parentWidget())
        return;
    const bool visible = window->isVisible();
    window->setParent(app->MainForm, window->windowFlags() | Qt::Window);
    // setParent hides the window, so a visible one must be shown again.
    if (visible)
        window->show();
}

void SetOwnerControl(QWidget* form, QWidget* control)
{
    if (!form)
        return;
    const bool visible = form->isVisible();
    form->setParent(control ? control->window() : nullptr, form->windowFlags() | Qt::Window);
    if (visible)
        form->show();
}

void SetOwnerHandle(QWidget* form, QWindow* owner)
{
    if (!form)
        return;
    // Without it windowHandle() can be null and the owner would not be set.
    form->winId();  // makes the native window
    SetWindowOwner(form->windowHandle(), owner);
}

void SetWindowOwner(QWindow* window, QWindow* owner)
{
    if (window)
        window->setTransientParent(owner);
}

QPoint GetCursorPosition()
{
    return QCursor::pos();
}

} // namespace orv

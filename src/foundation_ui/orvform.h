#pragma once
// TORVForm, the base of a group of the program's windows: runs the
// program-wide form-creation hook for each new form and, when shown, moves
// the window so that at most half of it hangs over the right or bottom
// edge of its screen's work area and none over the left or top edge.
#include <QPointer>
#include <QWidget>

#include <functional>

class QWindow;

namespace orv {

class TORVForm : public QWidget {
    Q_OBJECT
public:
    explicit TORVForm(QWidget* owner = nullptr, Qt::WindowFlags flags = Qt::Window);

    // On: shown where it was placed, with no correction.
    bool NoExpose = false;

protected:
    void showEvent(QShowEvent* event) override;
};

// The program-wide application object.
class TORVApplication {
public:
    // One hook; a component that wants it keeps the previous handler and
    // calls it from its own.
    std::function<void(QWidget*)> OnFormCreate;
    void DoCreateForm(QWidget* sender)
    {
        if (OnFormCreate)
            OnFormCreate(sender);
    }
    // The main form, set by the shell (owner of the dialogs OwnedByMainForm
    // attaches).
    QPointer<QWidget> MainForm;

    // Null until ORVApplication() first ran: forms made before get no hook.
    static TORVApplication* Existing();
};

// Made on first call, freed with the program-end free list.
TORVApplication& ORVApplication();

// Where a window of the given size at topLeft must go to stay on the work
// area (right and bottom edges exclusive, as the work area's extent).
QPoint KeepPointOnWorkArea(QPoint topLeft, QSize size, const QRect& workArea);
void KeepFormOnScreen(QWidget* form);

// Owner windows: a window stays above its owner.
void OwnedByMainForm(QWidget* control);
void SetOwnerControl(QWidget* form, QWidget* control);
void SetOwnerHandle(QWidget* form, QWindow* owner);
void SetWindowOwner(QWindow* window, QWindow* owner);

// The mouse cursor in screen coordinates.
QPoint GetCursorPosition();

} // namespace orv

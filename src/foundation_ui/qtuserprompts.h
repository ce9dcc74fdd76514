#pragma once
// The Qt side of the user prompts and of the wait cursor. QtUiHosts
// installs both for its lifetime; main() makes one after the QApplication.
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace orv {

// Message boxes owned by the active form; without one, by the window that
// was active when the application was last deactivated; with none at all,
// by no window.
class QtUserPrompts : public QObject, public UserPrompts {
public:
    QtUserPrompts();
    int messageBox(const MessageRequest& request) override;
    QString applicationTitle() const override;
    QWidget* ownerWindow() const;

private:
    QPointer<QWidget> m_lastActive;
};

class QtWaitCursor : public WaitCursorHost {
public:
    void showWaitCursor() override;
    void restoreCursor() override;
};

class QtUiHosts {
public:
    QtUiHosts();
    ~QtUiHosts();
    QtUiHosts(const QtUiHosts&) = delete;
    QtUiHosts& operator=(const QtUiHosts&) = delete;

private:
    QtUserPrompts m_prompts;
    QtWaitCursor m_cursor;
};

} // namespace orv

#pragma once
// Forwards the insertion and removal of its owner's children to a handler,
// so that an object outside that owner hears when they go away. A removed
// child is reported from its destructor: compare the pointer, never use it.
#include <QObject>

#include <functional>

namespace orv {

enum TOperation { opInsert, opRemove };
using TNotificationEvent = std::function<void(QObject* component, TOperation operation)>;

class TNotificationMan : public QObject {
public:
    explicit TNotificationMan(QObject* owner);
    // Reports its own removal first.
    ~TNotificationMan() override;

    TNotificationEvent OnNotification;
    virtual void Notification(QObject* component, TOperation operation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orv

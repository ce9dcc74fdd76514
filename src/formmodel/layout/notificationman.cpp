/*
 * Watches its owner through an event filter and passes each child added or removed to
 * Notification, which calls the handler if one is set.
 */
#include "formmodel/layout/notificationman.h"

#include <QChildEvent>

namespace orv {

TNotificationMan::TNotificationMan(QObject* owner) : QObject(owner) {
    if (owner)
        owner->installEventFilter(this);
}

// The handler member still exists in this body; a virtual call from here reaches this class's
// Notification, not an override.
TNotificationMan::~TNotificationMan() {
    Notification(this, opRemove);
}

void TNotificationMan::Notification(QObject* component, TOperation operation) {
    if (OnNotification)
        OnNotification(component, operation);
}

bool TNotificationMan::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        // At ChildAdded the child may still be under construction, so its own class cannot be
        // relied on yet.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child != this)
            Notification(child, event->type() == QEvent::ChildAdded ? opInsert : opRemove);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv

#pragma once
// The program-wide list of application message handlers: each handler sees
// every event the application delivers, before its receiver, and may mark
// it handled so that it is not delivered. The list filters the events of
// the QCoreApplication; it is made on first use and freed at program end.
class QEvent;
class QObject;

namespace orv {

class TAppMessageHandler {
public:
    virtual ~TAppMessageHandler() = default;
    // True: handled, the event goes no further.
    virtual bool appMessage(QObject* receiver, QEvent* event) = 0;
};

// A handler already listed is not added again; nullptr is ignored. The
// handler must be removed before it is destroyed.
void AddAppMessageHandler(TAppMessageHandler* handler);
void RemoveAppMessageHandler(TAppMessageHandler* handler);
int AppMessageHandlerCount();

} // namespace orv

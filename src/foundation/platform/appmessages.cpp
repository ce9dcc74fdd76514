/*
 * Lets registered handlers see the application's events first, through one event filter on the
 * QCoreApplication. The first AddAppMessageHandler makes the filter object, which the free list
 * owns while g_list just points at it; removing and counting do not create it.
 */
#include "foundation/platform/appmessages.h"

#include "foundation/platform/freelist.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace orv {

namespace {

class TJvAppEventList;
TJvAppEventList* g_list = nullptr;

// Handlers in the order they were added. Lives on the user-interface
// thread like the application's events it filters.
class TJvAppEventList : public QObject {
public:
    QList<TAppMessageHandler*> handlers;

    ~TJvAppEventList() override
    {
        if (g_list == this)
            g_list = nullptr;
    }

    void attach()
    {
        QCoreApplication* app = QCoreApplication::instance();
        // m_app turns null when its application is destroyed, so a new one gets the filter at the
        // next addition.
        if (app && app != m_app) {
            app->installEventFilter(this);
            m_app = app;
        }
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // A handler may add or remove handlers while it runs.
        const QList<TAppMessageHandler*> current = handlers;
        // The walk uses the copy, and the check against the live list skips a handler that an
        // earlier one has just removed and may have destroyed.
        for (TAppMessageHandler* h : current)
            if (handlers.contains(h) && h->appMessage(receiver, event))
                return true;
        return false;
    }

private:
    QPointer<QCoreApplication> m_app;
};

TJvAppEventList& list()
{
    if (!g_list)
        g_list = AddToFreeList(std::make_unique<TJvAppEventList>());
    g_list->attach();
    return *g_list;
}

} // namespace

void AddAppMessageHandler(TAppMessageHandler* handler)
{
    if (!handler)
        return;
    TJvAppEventList& l = list();
    if (!l.handlers.contains(handler))
        l.handlers.append(handler);
}

void RemoveAppMessageHandler(TAppMessageHandler* handler)
{
    if (g_list)
        g_list->handlers.removeAll(handler);
}

int AppMessageHandlerCount()
{
    return g_list ? static_cast<int>(g_list->handlers.size()) : 0;
}

} // namespace orv

/*
 * Counts nested wait requests in two independent depths and calls the host when either leaves 0 or
 * comes back to it.
 */
#include "foundation/platform/waitcursor.h"

#include <atomic>

namespace orv {

namespace {

std::atomic<WaitCursorHost*> g_host{nullptr};

struct Depth {
    int value = 0;

    void begin()
    {
        if (value++ == 0)
            if (WaitCursorHost* h = g_host.load())
                h->showWaitCursor();
    }

    void end()
    {
        if (value == 0)
            return;
        if (--value == 0)
            if (WaitCursorHost* h = g_host.load())
                h->restoreCursor();
    }
};

Depth g_depth;
Depth g_libDepth;

} // namespace

void setWaitCursorHost(WaitCursorHost* host)
{
    // Each change from or to 0 reads the host anew, so a host set here serves the next such
    // change, whichever depth makes it.
    g_host.store(host);
}

void BeginWaitCursor() { g_depth.begin(); }
void EndWaitCursor() { g_depth.end(); }
int WaitCursorDepth() { return g_depth.value; }
void BeginWaitCursorLib() { g_libDepth.begin(); }
void EndWaitCursorLib() { g_libDepth.end(); }
int WaitCursorLibDepth() { return g_libDepth.value; }

} // namespace orv

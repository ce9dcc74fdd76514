#pragma once
// Nested wait cursor. The first Begin shows the hourglass, the End that
// brings the depth back to 0 restores the previous cursor; an End at depth
// 0 does nothing. The ...Lib pair keeps a depth of its own. The user
// interface installs the host that really changes the cursor; without one
// only the depth is counted. User-interface thread only.

namespace orv {

class WaitCursorHost {
public:
    virtual ~WaitCursorHost() = default;
    virtual void showWaitCursor() = 0;    // saves the cursor, shows the hourglass
    virtual void restoreCursor() = 0;     // back to the saved cursor
};

void setWaitCursorHost(WaitCursorHost* host);

void BeginWaitCursor();
void EndWaitCursor();
int WaitCursorDepth();
void BeginWaitCursorLib();
void EndWaitCursorLib();
int WaitCursorLibDepth();

// Pairs Begin/End in a scope, also when the work in between throws.
class WaitCursor {
public:
    WaitCursor() { BeginWaitCursor(); }
    ~WaitCursor() { EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The same for the ...Lib pair.
class WaitCursorLib {
public:
    WaitCursorLib() { BeginWaitCursorLib(); }
    ~WaitCursorLib() { EndWaitCursorLib(); }
    WaitCursorLib(const WaitCursorLib&) = delete;
    WaitCursorLib& operator=(const WaitCursorLib&) = delete;
};

} // namespace orv

// A connection failure is worded "no internet" only when no interface but
// loopback could carry traffic.
#include "efiling/soap/connectionstate.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(ConnectionState, OnlyAnUpRunningInterfaceWithAnAddressCounts) {
    const TInterfaceState loopback{true, true, true, true};
    const TInterfaceState cable{true, true, false, true};
    struct Case {
        std::vector<TInterfaceState> interfaces;
        bool connected;
    };
    const Case cases[] = {
        {{}, false},
        {{loopback}, false},
        {{loopback, {true, false, false, true}}, false},   // cable out
        {{loopback, {false, false, false, true}}, false},  // switched off
        {{loopback, {true, true, false, false}}, false},   // no address yet
        {{loopback, cable}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasNetworkConnection(c.interfaces), c.connected) << c.interfaces.size();
}

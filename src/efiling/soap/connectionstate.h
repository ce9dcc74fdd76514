#pragma once
// Whether the machine has a network connection at all: some interface
// other than loopback is up, running and has an address. A connection
// failure to the gateway is worded by it (a blocked service or no network).
#include <vector>

namespace orv {

struct TInterfaceState {
    bool up = false, running = false, loopback = false, hasAddress = false;
};

bool HasNetworkConnection(const std::vector<TInterfaceState>& interfaces);
// The interfaces the system reports now.
bool SystemHasNetworkConnection();

} // namespace orv

/*
 * Decides from the system's interface list whether the machine is on a network, passing plain
 * flags to a rule that needs no system call.
 */
#include "efiling/soap/connectionstate.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace orv {

bool HasNetworkConnection(const std::vector<TInterfaceState>& interfaces) {
    for (const TInterfaceState& i : interfaces)
        if (i.up && i.running && !i.loopback && i.hasAddress)
            return true;
    return false;
}

bool SystemHasNetworkConnection() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return true;  // unknown: the plainer message about the server stays
    std::vector<TInterfaceState> states;
    // An interface comes once per address: a link-layer entry has no IP address, an AF_INET one
    // counts. ifa_addr may be null.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
        states.push_back({(a->ifa_flags & IFF_UP) != 0, (a->ifa_flags & IFF_RUNNING) != 0, (a->ifa_flags & IFF_LOOPBACK) != 0,
                          family == AF_INET || family == AF_INET6});
    }
    freeifaddrs(list);
    return HasNetworkConnection(states);
}

} // namespace orv

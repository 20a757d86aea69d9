/*
 * Answers whether the machine has a network by walking the system's interface list until one entry
 * passes the test on flags and address family.
 */
#include "platform/net/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

bool DesktopReachability::IsUsableInterface(unsigned flags, int family) {
    const bool up = (flags & IFF_UP) && (flags & IFF_RUNNING);
    const bool internet = family == AF_INET || family == AF_INET6;
    return up && !(flags & IFF_LOOPBACK) && internet;
}

bool DesktopReachability::IsReachable() const {
    ifaddrs* list = nullptr;
    // A failed query counts as unreachable.
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, and the family is read through this
        // pointer.
        if (!entry->ifa_addr) continue;
        reachable = IsUsableInterface(entry->ifa_flags, entry->ifa_addr->sa_family);
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace platform

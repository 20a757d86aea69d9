#pragma once
// Desktop answer: reachable when an interface other than loopback is up and running with an
// IPv4 or IPv6 address. That is a local check (no packet is sent), like a phone's radio state.
#include "platform/net/Reachability.h"

namespace platform {

class DesktopReachability final : public Reachability {
public:
    /// Scans the interface list (getifaddrs) on each call.
    bool IsReachable() const override;

    /// True when an interface with these getifaddrs `flags` and address `family` can carry
    /// traffic: up, running, not loopback, AF_INET or AF_INET6.
    static bool IsUsableInterface(unsigned flags, int family);
};

}  // namespace platform

#pragma once

namespace platform {

/// Whether the device has any network path at all; says nothing about a particular server.
class Reachability {
public:
    virtual ~Reachability() = default;

    /// True when some network other than loopback is available; cheap enough to ask per call.
    virtual bool IsReachable() const = 0;
};

}  // namespace platform

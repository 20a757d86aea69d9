#pragma once
// The mediation ad network: start-up with per-adapter status, debugging aids, and the factory
// of full-screen ad objects. Ad unit ids and test devices always come from the caller.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/FullScreenAd.h"

namespace platform {

/// Start-up state of one mediation adapter; real networks may report other values.
enum class AdapterState { NotReady = 0, Ready = 1 };

/// How one adapter came up.
struct AdapterStatus {
    /// Whether it can serve ads.
    AdapterState state = AdapterState::NotReady;
    /// The network's own words about it.
    std::string description;
};

/// Adapter name to its status.
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

class AdNetwork {
public:
    /// Receives every adapter's status when start-up completes.
    using InitCallback = std::function<void(const AdapterStatusMap&)>;

    virtual ~AdNetwork() = default;

    /// Starts the network; `onComplete` runs once on the main thread with every adapter's
    /// status (never after the network is destroyed).
    virtual void Initialize(InitCallback onComplete) = 0;
    /// Marks these device ids as test devices for every later request.
    virtual void SetTestDeviceIds(const std::vector<std::string>& deviceIds) = 0;
    /// Opens the network's mediation test screen, a debugging aid.
    virtual void OpenMediationTestScreen() = 0;
    /// A new, unloaded ad object of `format`; it may outlive the network (it then fails).
    virtual std::unique_ptr<FullScreenAd> CreateAd(AdFormat format) = 0;
};

}  // namespace platform

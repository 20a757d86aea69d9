#pragma once
// The ad network of a desktop build that does not simulate ads. It starts (with no adapters),
// and every load ends in failedToLoad (NO_FILL) and every show in failedToShow (NOT_READY), so
// the game sees what a phone without ad fill shows: ads that never become ready. The desktop
// game does not depend on it, since there the game grants rewards without ads.
#include <memory>

#include "platform/sdk/AdNetwork.h"

namespace platform {

class EventLog;

class NoAdNetwork final : public AdNetwork {
public:
    /// A network writing its calls to `log` (which must outlive it).
    explicit NoAdNetwork(EventLog& log);
    ~NoAdNetwork() override;
    NoAdNetwork(const NoAdNetwork&) = delete;
    NoAdNetwork& operator=(const NoAdNetwork&) = delete;

    /// Reports an empty adapter map through the main-thread queue.
    void Initialize(InitCallback onComplete) override;
    /// Logs the ids; they change nothing.
    void SetTestDeviceIds(const std::vector<std::string>& deviceIds) override;
    /// Logs the request; there is no test screen.
    void OpenMediationTestScreen() override;
    /// An ad that never loads.
    std::unique_ptr<FullScreenAd> CreateAd(AdFormat format) override;

private:
    class Ad;

    EventLog& log_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform

#pragma once
// A stand-in ad network for desktop play and tests. Loads complete after a latency of real
// time, checked in Tick(); a shown ad stays on screen until Close(), which is allowed once a
// countdown has run out; a rewarded ad pays its reward when it closes. Loads and shows can be
// made to fail per format. Events go through the main-thread queue; every step is written to
// events.jsonl (backend "ads"). The UI draws the on-screen ad from Screen().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdNetwork.h"

namespace platform {

class EventLog;

/// Timing of the simulated network.
struct SimulatedAdNetworkSettings {
    /// Real time from Load to the ad being loaded (or failing) (s).
    double loadLatencySeconds = 0.5;
    /// Real time an ad stays on screen before it can be closed (s).
    double closeDelaySeconds = 3.0;
};

/// The simulated ad now on screen, for the UI's full-screen overlay.
struct SimulatedAdScreen {
    /// Format of the ad shown.
    AdFormat format = AdFormat::Interstitial;
    /// Its ad unit id.
    std::string adUnitId;
    /// Real time until it can be closed (s); 0 once it can.
    double secondsLeft = 0.0;
    /// True when Close() would close it now.
    bool canClose = false;
};

class SimulatedAdNetwork final : public AdNetwork {
public:
    /// Name of the one adapter Initialize reports (ready).
    static constexpr const char* ADAPTER_NAME = "simulated";
    /// Kind of reward every rewarded ad pays.
    static constexpr const char* REWARD_TYPE = "reward";
    /// Amount of reward every rewarded ad pays.
    static constexpr double REWARD_AMOUNT = 1.0;

    /// A network writing to `log` (which must outlive it) with `settings`.
    explicit SimulatedAdNetwork(EventLog& log, SimulatedAdNetworkSettings settings = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    /// Reports the one ready adapter through the main-thread queue.
    void Initialize(InitCallback onComplete) override;
    /// Records the ids (TestDeviceIds) and logs them.
    void SetTestDeviceIds(const std::vector<std::string>& deviceIds) override;
    /// Logs the request; there is no test screen on desktop.
    void OpenMediationTestScreen() override;
    /// A new simulated ad of `format`.
    std::unique_ptr<FullScreenAd> CreateAd(AdFormat format) override;

    /// Makes later-completing loads of `format` fail with NO_FILL (true) or succeed (false).
    void SetLoadFailure(AdFormat format, bool fail);
    /// Makes later shows of loaded `format` ads fail with INTERNAL_ERROR (true) or work (false).
    void SetShowFailure(AdFormat format, bool fail);
    /// Makes every `nthLoad`-th completing load fail with NO_FILL and every `nthShow`-th show
    /// of a loaded ad fail with INTERNAL_ERROR, counted over both formats from now (0: never).
    void SetRepeatingFailures(int nthLoad, int nthShow);
    /// Completes loads that are due; call once a frame on the main thread.
    void Tick();
    /// The ad on screen with its close countdown; nullopt when none is.
    std::optional<SimulatedAdScreen> Screen() const;
    /// Closes the ad on screen if its countdown is over (a rewarded ad earns first); false
    /// when there is nothing to close yet.
    bool Close();
    /// Ids given to SetTestDeviceIds.
    const std::vector<std::string>& TestDeviceIds() const;

private:
    struct Core;
    class Ad;

    std::shared_ptr<Core> core_;
};

}  // namespace platform

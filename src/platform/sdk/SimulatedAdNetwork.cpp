/*
 * Runs each simulated ad through a small state machine. CreateAd hands the game an Ad, a thin
 * handle that shares its AdState with the Core owned by the network; Load and Show on the handle
 * go to the Core, which changes the phase, logs the step and posts events. Tick finishes loads
 * that are due, and Close ends the ad on screen. The Core refers to the states weakly and the
 * handles refer to the Core weakly, so game and network may be destroyed in either order.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/sdk/AdEventQueue.h"
#include "platform/sdk/EventLog.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Load moves an ad to Loading, Tick moves Loading to Loaded or back to Idle, Show moves Loaded to
// Showing, and Close returns Showing to Idle.
enum class Phase { Idle, Loading, Loaded, Showing };

struct AdState {
    explicit AdState(AdFormat f) : format(f) {}

    AdFormat format;
    std::string adUnitId;
    // SetEvents assigns into this object instead of swapping the pointer, so handlers set later
    // land in the same AdEvents that earlier posts were given.
    std::shared_ptr<AdEvents> events = std::make_shared<AdEvents>();
    Phase phase = Phase::Idle;
    double loadDoneAt = 0.0;
    double shownAt = 0.0;
};

// Slot of a format in failLoad and failShow: 0 for Interstitial, 1 for anything else.
std::size_t Index(AdFormat format) {
    return format == AdFormat::Interstitial ? 0 : 1;
}

nlohmann::json Describe(const AdState& ad, nlohmann::json fields = nlohmann::json::object()) {
    fields["format"] = AdFormatName(ad.format);
    fields["ad_unit"] = ad.adUnitId;
    return fields;
}

nlohmann::json Describe(const AdState& ad, const AdError& error) {
    return Describe(ad, {{"code", error.code}, {"message", error.message}});
}

}  // namespace

struct SimulatedAdNetwork::Core {
    Core(EventLog& l, SimulatedAdNetworkSettings s) : log(l), settings(s) {}

    EventLog& log;
    SimulatedAdNetworkSettings settings;
    std::array<bool, 2> failLoad{};
    std::array<bool, 2> failShow{};
    int failNthLoad = 0;
    int failNthShow = 0;
    int loadsDone = 0;
    int showsTried = 0;
    std::vector<std::weak_ptr<AdState>> ads;
    // Weak, so destroying the Ad that is on screen also frees the screen: Screen() then gives
    // nullopt and another ad can show.
    std::weak_ptr<AdState> showing;
    std::vector<std::string> testDevices;

    // With n = 3 the counts 3, 6 and 9 match; n of 0 or less never matches, which also keeps the
    // modulo from dividing by zero.
    static bool IsNth(int count, int n) { return n > 0 && count % n == 0; }

    // Leaves the phase alone, so the caller must have settled it already: Tick goes back to Idle
    // first, while Load on an ad that is on screen keeps Showing.
    void FailLoad(AdState& ad, AdError error) {
        log.Append(EventBackend::Ads, "failed_to_load", Describe(ad, error));
        AdEventQueue::Post(ad.events, &AdEvents::failedToLoad, std::move(error));
    }

    void FailShow(AdState& ad, AdError error) {
        log.Append(EventBackend::Ads, "failed_to_show", Describe(ad, error));
        AdEventQueue::Post(ad.events, &AdEvents::failedToShow, std::move(error));
    }

    void Load(AdState& ad, const std::string& adUnitId) {
        if (ad.phase == Phase::Showing) {
            log.Append(EventBackend::Ads, "load", Describe(ad));
            return FailLoad(ad, {AdError::INVALID_REQUEST, "the ad is on screen"});
        }
        // A new load throws away an ad that was loaded or loading. The phase drops to Idle first,
        // so an empty id leaves nothing to show, and a valid one starts the full latency again.
        ad.adUnitId = adUnitId;
        ad.phase = Phase::Idle;
        log.Append(EventBackend::Ads, "load", Describe(ad));
        if (adUnitId.empty()) return FailLoad(ad, {AdError::INVALID_REQUEST, "empty ad unit id"});
        ad.phase = Phase::Loading;
        ad.loadDoneAt = Time::RealTimeSinceStartup() + settings.loadLatencySeconds;
    }

    void Show(const std::shared_ptr<AdState>& ad) {
        log.Append(EventBackend::Ads, "show", Describe(*ad));
        const bool wasLoaded = ad->phase == Phase::Loaded;
        // A loaded ad is used up by the attempt, even when a check below fails it, so the game has
        // to load again. An ad already on screen is not Loaded and keeps its Showing phase.
        if (wasLoaded) ad->phase = Phase::Idle;
        if (!wasLoaded) return FailShow(*ad, {AdError::NOT_READY, "the ad is not loaded"});
        if (!showing.expired()) {
            return FailShow(*ad, {AdError::ALREADY_SHOWING, "another ad is on screen"});
        }
        // Counts just the shows that got past the two checks above, so NOT_READY and
        // ALREADY_SHOWING do not shift which show fails next.
        ++showsTried;
        if (failShow[Index(ad->format)] || IsNth(showsTried, failNthShow)) {
            return FailShow(*ad, {AdError::INTERNAL_ERROR, "simulated show failure"});
        }
        ad->phase = Phase::Showing;
        ad->shownAt = Time::RealTimeSinceStartup();
        showing = ad;
        log.Append(EventBackend::Ads, "opening", Describe(*ad));
        AdEventQueue::Post(ad->events, &AdEvents::opening);
    }

    void Tick() {
        // Dropping expired entries first is what lets the loop use lock() without a null check.
        std::erase_if(ads, [](const auto& weak) { return weak.expired(); });
        const double now = Time::RealTimeSinceStartup();
        for (const auto& weak : ads) {
            const auto ad = weak.lock();
            if (ad->phase != Phase::Loading || now < ad->loadDoneAt) continue;
            if (failLoad[Index(ad->format)] || IsNth(++loadsDone, failNthLoad)) {
                ad->phase = Phase::Idle;
                FailLoad(*ad, {AdError::NO_FILL, "simulated load failure"});
            } else {
                // Success posts no event; the game learns of it from IsLoaded().
                ad->phase = Phase::Loaded;
                log.Append(EventBackend::Ads, "loaded", Describe(*ad));
            }
        }
    }

    // With a delay of 3.0 s and an ad shown at 10.0, a call at 11.2 gives 1.8; from 13.0 on it
    // gives 0.
    double SecondsLeft(const AdState& ad) const {
        const double left = ad.shownAt + settings.closeDelaySeconds - Time::RealTimeSinceStartup();
        return std::max(0.0, left);
    }

    bool Close() {
        const auto ad = showing.lock();
        if (!ad || SecondsLeft(*ad) > 0.0) return false;
        ad->phase = Phase::Idle;
        showing.reset();
        if (ad->format == AdFormat::Rewarded) {
            const AdReward reward{REWARD_TYPE, REWARD_AMOUNT};
            log.Append(EventBackend::Ads, "earned_reward",
                       Describe(*ad, {{"reward_type", reward.type}, {"amount", reward.amount}}));
            AdEventQueue::Post(ad->events, &AdEvents::earnedReward, reward);
        }
        log.Append(EventBackend::Ads, "closed", Describe(*ad));
        AdEventQueue::Post(ad->events, &AdEvents::closed);
        return true;
    }
};

// The object the game holds; it works through the network while that exists.
class SimulatedAdNetwork::Ad final : public FullScreenAd {
public:
    Ad(AdFormat format, std::weak_ptr<Core> core)
        : state_(std::make_shared<AdState>(format)), core_(std::move(core)) {
        // Tick finds the loads to finish through this list; an ad missing from it would stay in
        // Loading.
        if (const auto c = core_.lock()) c->ads.push_back(state_);
    }

    AdFormat Format() const override { return state_->format; }
    void SetEvents(AdEvents events) override { *state_->events = std::move(events); }
    bool IsLoaded() const override { return state_->phase == Phase::Loaded; }
    const std::string& AdUnitId() const override { return state_->adUnitId; }

    void Load(const std::string& adUnitId) override {
        if (const auto c = core_.lock()) return c->Load(*state_, adUnitId);
        AdEventQueue::Post(state_->events, &AdEvents::failedToLoad,
                           AdError{AdError::INTERNAL_ERROR, "the ad network is shut down"});
    }

    void Show() override {
        if (const auto c = core_.lock()) return c->Show(state_);
        state_->phase = Phase::Idle;
        AdEventQueue::Post(state_->events, &AdEvents::failedToShow,
                           AdError{AdError::INTERNAL_ERROR, "the ad network is shut down"});
    }

private:
    std::shared_ptr<AdState> state_;
    std::weak_ptr<Core> core_;
};

SimulatedAdNetwork::SimulatedAdNetwork(EventLog& log, SimulatedAdNetworkSettings settings)
    : core_(std::make_shared<Core>(log, settings)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(InitCallback onComplete) {
    core_->log.Append(EventBackend::Ads, "initialize", {{"adapters", {ADAPTER_NAME}}});
    // The queued call holds the Core weakly: if the network is destroyed before the queue runs,
    // onComplete is not called. An empty onComplete is accepted.
    MainThreadQueue::Post([core = std::weak_ptr(core_), onComplete = std::move(onComplete)] {
        if (core.expired() || !onComplete) return;
        onComplete({{ADAPTER_NAME, {AdapterState::Ready, "simulated ad network"}}});
    });
}

void SimulatedAdNetwork::SetTestDeviceIds(const std::vector<std::string>& deviceIds) {
    core_->testDevices = deviceIds;
    core_->log.Append(EventBackend::Ads, "test_devices", {{"ids", deviceIds}});
}

void SimulatedAdNetwork::OpenMediationTestScreen() {
    core_->log.Append(EventBackend::Ads, "test_screen");
    Log::Info("ads: the simulated network has no mediation test screen");
}

std::unique_ptr<FullScreenAd> SimulatedAdNetwork::CreateAd(AdFormat format) {
    return std::make_unique<Ad>(format, core_);
}

void SimulatedAdNetwork::SetLoadFailure(AdFormat format, bool fail) {
    core_->failLoad[Index(format)] = fail;
}

void SimulatedAdNetwork::SetShowFailure(AdFormat format, bool fail) {
    core_->failShow[Index(format)] = fail;
}

void SimulatedAdNetwork::SetRepeatingFailures(int nthLoad, int nthShow) {
    core_->failNthLoad = nthLoad;
    core_->failNthShow = nthShow;
    core_->loadsDone = 0;
    core_->showsTried = 0;
}

void SimulatedAdNetwork::Tick() {
    core_->Tick();
}

std::optional<SimulatedAdScreen> SimulatedAdNetwork::Screen() const {
    const auto ad = core_->showing.lock();
    if (!ad) return std::nullopt;
    const double left = core_->SecondsLeft(*ad);
    return SimulatedAdScreen{ad->format, ad->adUnitId, left, left <= 0.0};
}

bool SimulatedAdNetwork::Close() {
    return core_->Close();
}

const std::vector<std::string>& SimulatedAdNetwork::TestDeviceIds() const {
    return core_->testDevices;
}

}  // namespace platform

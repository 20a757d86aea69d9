/*
 * Answers every ad call with a logged failure. An ad's Load and Show both go through Fail, which
 * writes the call and its outcome to the event log and then posts the matching handler from the
 * ad's event set. The network shares a liveness flag with its ads, so an ad may outlive it: such
 * an ad stops logging but still reports its failures.
 */
#include "platform/sdk/NoAdNetwork.h"

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/sdk/AdEventQueue.h"
#include "platform/sdk/EventLog.h"

namespace platform {

class NoAdNetwork::Ad final : public FullScreenAd {
public:
    Ad(AdFormat format, EventLog& log, std::weak_ptr<bool> networkAlive)
        : format_(format), log_(log), networkAlive_(std::move(networkAlive)) {}

    AdFormat Format() const override { return format_; }
    // Assigns into the existing AdEvents object, so the pointer handed to earlier posts keeps
    // referring to the current handlers.
    void SetEvents(AdEvents events) override { *events_ = std::move(events); }
    bool IsLoaded() const override { return false; }
    const std::string& AdUnitId() const override { return adUnitId_; }

    void Load(const std::string& adUnitId) override {
        adUnitId_ = adUnitId;
        Fail("load", "failed_to_load", &AdEvents::failedToLoad,
             {AdError::NO_FILL, "no ads on this platform"});
    }

    void Show() override {
        Fail("show", "failed_to_show", &AdEvents::failedToShow,
             {AdError::NOT_READY, "the ad is not loaded"});
    }

private:
    void Fail(const char* call, const char* outcome,
              std::function<void(const AdError&)> AdEvents::*handler, AdError error) {
        // The log is promised to outlive the network, not the ads, so log_ is touched only while
        // the network's flag exists.
        if (!networkAlive_.expired()) {
            nlohmann::json fields = {{"format", AdFormatName(format_)}, {"ad_unit", adUnitId_}};
            log_.Append(EventBackend::Ads, call, fields);
            // Added after the first record, so the call is logged with format and ad unit alone
            // and the outcome also carries the error.
            fields["code"] = error.code;
            fields["message"] = error.message;
            log_.Append(EventBackend::Ads, outcome, fields);
        }
        AdEventQueue::Post(events_, handler, std::move(error));
    }

    AdFormat format_;
    EventLog& log_;
    std::weak_ptr<bool> networkAlive_;
    std::string adUnitId_;
    std::shared_ptr<AdEvents> events_ = std::make_shared<AdEvents>();
};

NoAdNetwork::NoAdNetwork(EventLog& log) : log_(log) {}

NoAdNetwork::~NoAdNetwork() = default;

void NoAdNetwork::Initialize(InitCallback onComplete) {
    log_.Append(EventBackend::Ads, "initialize", {{"adapters", nlohmann::json::array()}});
    // Captures the flag weakly, so a network destroyed before the queue runs drops the completion.
    MainThreadQueue::Post([alive = std::weak_ptr(alive_), onComplete = std::move(onComplete)] {
        if (!alive.expired() && onComplete) onComplete({});
    });
}

void NoAdNetwork::SetTestDeviceIds(const std::vector<std::string>& deviceIds) {
    log_.Append(EventBackend::Ads, "test_devices", {{"ids", deviceIds}});
}

void NoAdNetwork::OpenMediationTestScreen() {
    log_.Append(EventBackend::Ads, "test_screen");
    Log::Info("ads: no ad network on this platform, so no mediation test screen");
}

std::unique_ptr<FullScreenAd> NoAdNetwork::CreateAd(AdFormat format) {
    return std::make_unique<Ad>(format, log_, alive_);
}

}  // namespace platform

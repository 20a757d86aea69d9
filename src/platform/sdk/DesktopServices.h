#pragma once
// The desktop set of outside services for one data folder: events.jsonl, remote_config.json and
// attribution.json live there. Ads are simulated (SimulatedAdNetwork) or absent (NoAdNetwork);
// mobileSim makes the Android bridge claim a phone so the game takes its phone paths.
#include <filesystem>
#include <memory>

#include "platform/android/DesktopAndroidBridge.h"
#include "platform/net/DesktopReachability.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/DesktopAppAnalytics.h"
#include "platform/sdk/DesktopAttribution.h"
#include "platform/sdk/DesktopEngineAnalytics.h"
#include "platform/sdk/DesktopMetricsService.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace platform {

/// How the desktop set behaves.
struct DesktopServicesOptions {
    /// Use the simulated ad network (ads load, show and close); otherwise ads never load.
    bool simulateAds = false;
    /// Let the Android bridge answer MobilePlatform() true.
    bool mobileSim = false;
};

class DesktopServices final : public Services {
public:
    /// A set writing to and reading from `dataDir`.
    DesktopServices(const std::filesystem::path& dataDir, DesktopServicesOptions options);
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    /// The simulated network, or the one without ads.
    AdNetwork& Ads() override { return *ads_; }
    /// Metrics with remote_config.json.
    MetricsService& Metrics() override { return metrics_; }
    /// App analytics.
    AppAnalyticsService& AppAnalytics() override { return appAnalytics_; }
    /// Engine analytics.
    EngineAnalyticsService& EngineAnalytics() override { return engineAnalytics_; }
    /// Attribution from attribution.json.
    AttributionService& Attribution() override { return attribution_; }
    /// The desktop Android stand-in.
    AndroidBridge& Android() override { return android_; }
    /// The threaded HTTP client.
    HttpRequester& Http() override { return http_; }
    /// The interface-list reachability check.
    Reachability& Network() override { return reachability_; }
    /// Ticks the simulated ads, remote configuration, attribution and toasts; waits for an app
    /// analytics check still running, so its answer lands on the same frame on any machine.
    void Tick() override;

    /// The simulated ad network, for the UI's ad overlay; nullptr when ads are not simulated.
    SimulatedAdNetwork* SimulatedAds() { return simulatedAds_; }
    /// The desktop bridge, for the UI's toast notices.
    DesktopAndroidBridge& DesktopAndroid() { return android_; }
    /// The events.jsonl writer all back ends share.
    EventLog& Events() { return events_; }

private:
    EventLog events_;  // first: the back ends below write to it until they are gone
    std::unique_ptr<AdNetwork> ads_;
    SimulatedAdNetwork* simulatedAds_ = nullptr;  // view of ads_ when simulating
    DesktopMetricsService metrics_;
    DesktopAppAnalytics appAnalytics_;
    DesktopEngineAnalytics engineAnalytics_;
    DesktopAttribution attribution_;
    DesktopAndroidBridge android_;
    HttpClient http_;
    DesktopReachability reachability_;
};

}  // namespace platform

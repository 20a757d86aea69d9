/*
 * Lets a test play the outside world for the game's services. Constructing ServicesDouble makes it
 * the current platform::Services, whose accessors hand out its own members. Calls from the game
 * end up in vectors that the test reads. In the other direction the test sets plain fields, or
 * calls Deliver and Answer, which run callbacks the game registered earlier. The ad network
 * advances only if the object is also added to the engine as a frame observer.
 */
#pragma once
// Scripted outside services for the services tests: recording analytics back ends, a remote
// configuration and attribution data the test sets, a phone switch, a network switch, the
// simulated ad network and the real HTTP client (with short limits). Installed as the current
// set while it lives; ticked at the end of every engine frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/android/AndroidBridge.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AppAnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/EngineAnalyticsService.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/MetricsService.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "support/TempDir.h"

namespace emberhold::test {

// Keeps what it is sent in call order and never clears it, so tests look at back() for the latest
// entry. Design events and their fields are pushed together, so equal indices belong to the same
// event.
struct RecordingMetrics final : platform::MetricsService {
    struct Progression {
        platform::ProgressionStatus status;
        std::string name;
    };
    struct Ad {
        platform::AdAction action;
        platform::AdType type;
        std::string sdk;
        std::string placement;
    };

    int initializeCalls = 0;
    std::vector<std::string> designEvents;
    std::vector<platform::StringTable> designFields;
    std::vector<Progression> progressions;
    std::vector<Ad> ads;
    std::vector<std::string> dimensions;
    platform::RemoteConfig config;
    // Holds one listener. Registering another replaces it.
    std::function<void()> listener;

    /// Delivers `values` as a new remote configuration, as the service would.
    void Deliver(platform::StringTable values) {
        // The new values are in place before the listener runs, because the listener reads them
        // back through the RemoteConfig methods. The old table is dropped whole, so a key missing
        // from the new one yields the caller's default. Without a listener the values are just
        // kept for later reads.
        config = platform::RemoteConfig(std::move(values));
        if (listener) listener();
    }

    void Initialize() override { ++initializeCalls; }
    // The optional number is not recorded, so a test cannot check it here.
    void DesignEvent(const std::string& eventId, std::optional<float>,
                     const platform::StringTable& fields) override {
        designEvents.push_back(eventId);
        designFields.push_back(fields);
    }
    // Only the status and the first name part are kept. The other two parts are ignored.
    void ProgressionEvent(platform::ProgressionStatus status, const std::string& p1,
                          const std::string&, const std::string&) override {
        progressions.push_back({status, p1});
    }
    void AdEvent(platform::AdAction action, platform::AdType type, const std::string& sdk,
                 const std::string& placement) override {
        ads.push_back({action, type, sdk, placement});
    }
    void SetCustomDimension01(const std::string& dimension) override {
        dimensions.push_back(dimension);
    }
    // Ready even before the first Deliver, when the table is still empty and reads return their
    // defaults.
    bool IsRemoteConfigReady() const override { return true; }
    std::string RemoteConfigString(const std::string& key,
                                   const std::string& defaultValue) const override {
        return config.GetString(key, defaultValue);
    }
    int RemoteConfigInt(const std::string& key, int defaultValue) const override {
        return config.GetInt(key, defaultValue);
    }
    float RemoteConfigFloat(const std::string& key, float defaultValue) const override {
        return config.GetFloat(key, defaultValue);
    }
    void SetRemoteConfigListener(std::function<void()> onUpdated) override {
        listener = std::move(onUpdated);
    }
};

// Holds the dependency check open until the test answers it, which makes the time before the
// answer testable.
struct RecordingAppAnalytics final : platform::AppAnalyticsService {
    CheckCallback pendingCheck;
    std::vector<std::string> events;

    /// Answers the dependency check started by the game.
    void Answer(platform::DependencyStatus status) {
        // The callback is moved out and the field emptied before the call, so a new check started
        // from inside the callback is not lost. A second Answer, or one without a pending check,
        // does nothing.
        auto callback = std::move(pendingCheck);
        pendingCheck = nullptr;
        if (callback) callback(status);
    }

    void CheckDependencies(CheckCallback onComplete) override {
        // Nothing is answered here. A further check before the answer replaces the one that is
        // waiting.
        pendingCheck = std::move(onComplete);
    }
    void LogEvent(const std::string& name, const platform::StringTable&) override {
        events.push_back(name);
    }
};

// Both vectors grow by one for each event, so equal indices describe the same event.
struct RecordingEngineAnalytics final : platform::EngineAnalyticsService {
    std::vector<std::string> events;
    std::vector<platform::StringTable> fields;

    void CustomEvent(const std::string& name, const platform::StringTable& f) override {
        events.push_back(name);
        fields.push_back(f);
    }
};

struct ScriptedAttribution final : platform::AttributionService {
    // Empty means that no conversion data has arrived yet, which differs from a table that lacks
    // the status key.
    std::optional<platform::StringTable> data;

    std::optional<platform::StringTable> ConversionData() const override { return data; }
    // The listener is dropped, so setting data notifies nobody and the game finds it only by
    // asking ConversionData.
    void SetConversionDataListener(ArrivalCallback) override {}
};

struct FakeAndroid final : platform::AndroidBridge {
    // A phone by default. Set it to false before the code under test asks, to act as another
    // platform.
    bool mobile = true;
    platform::ActivityHandle activity = platform::ActivityHandle::None;
    std::vector<std::string> plugins;
    std::vector<std::string> toasts;

    bool MobilePlatform() const override { return mobile; }
    platform::ActivityHandle CurrentActivity() const override { return activity; }
    void InitPlugin(const std::string& javaClassName) override { plugins.push_back(javaClassName); }
    void Toast(const std::string& message) override { toasts.push_back(message); }
};

struct FakeReachability final : platform::Reachability {
    bool reachable = true;
    bool IsReachable() const override { return reachable; }
};

/// Short limits, so the lookup tests see time-outs and the body cap quickly; still long enough
/// that a local reply on a loaded machine never runs into them.
inline platform::HttpClientSettings ShortHttpLimits() {
    // The total limit is longer than either single limit, so the two can be told apart: a silent
    // server runs into the 1 s read limit, while one that keeps sending slowly is ended at 2 s. A
    // body of 8192 bytes is over the cap.
    return {.connectTimeoutSeconds = 1.0,
            .readTimeoutSeconds = 1.0,
            .totalTimeoutSeconds = 2.0,
            .maxBodyBytes = 4096};
}

class ServicesDouble final : public platform::Services, public platform::FrameObserver {
public:
    // The body runs after all members are built, so the current set is never half constructed.
    ServicesDouble() { platform::Services::SetCurrent(this); }
    ~ServicesDouble() override {
        // Another set may have been installed since, and that one must stay current.
        if (platform::Services::Current() == this) platform::Services::SetCurrent(nullptr);
    }
    // The current-set pointer holds this object's address, so a copy would not be the installed
    // set.
    ServicesDouble(const ServicesDouble&) = delete;
    ServicesDouble& operator=(const ServicesDouble&) = delete;

    platform::AdNetwork& Ads() override { return ads; }
    platform::MetricsService& Metrics() override { return metrics; }
    platform::AppAnalyticsService& AppAnalytics() override { return appAnalytics; }
    platform::EngineAnalyticsService& EngineAnalytics() override { return engineAnalytics; }
    platform::AttributionService& Attribution() override { return attribution; }
    platform::AndroidBridge& Android() override { return android; }
    platform::HttpRequester& Http() override { return http; }
    platform::Reachability& Network() override { return network; }
    void Tick() override { ads.Tick(); }
    // One ad network tick per engine frame, so simulated ads move only while the test steps
    // frames.
    void OnEndOfFrame() override { Tick(); }

    // Members are built in this order: the log needs the directory for its file, and the ad
    // network needs the log. Moving them would use a member before it exists.
    TempDir dir;
    platform::EventLog log{dir.File("events.jsonl")};
    platform::SimulatedAdNetwork ads{log};
    RecordingMetrics metrics;
    RecordingAppAnalytics appAnalytics;
    RecordingEngineAnalytics engineAnalytics;
    ScriptedAttribution attribution;
    FakeAndroid android;
    // A real client, so requests go over actual sockets and need real time as well as frames to
    // finish.
    platform::HttpClient http{ShortHttpLimits()};
    FakeReachability network;
};

}  // namespace emberhold::test

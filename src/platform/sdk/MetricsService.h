#pragma once
// The metrics service: design, progression and ad events, a custom dimension, and the remote
// configuration it delivers (ready flag, typed reads with defaults, an update event).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/StringTable.h"

namespace platform {

/// What happened to an ad, in the metrics service's terms (values as the service numbers them).
enum class AdAction { Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5 };
/// Which kind of ad, in the metrics service's terms.
enum class AdType { RewardedVideo = 2, Interstitial = 4 };
/// Where a progression stands.
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

/// Name of `action` ("Show", "FailedShow", "RewardReceived", "Request").
constexpr std::string_view AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
    }
    return "Undefined";
}

/// Name of `type` ("RewardedVideo", "Interstitial").
constexpr std::string_view AdTypeName(AdType type) {
    return type == AdType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}

/// Name of `status` ("Start", "Complete", "Fail").
constexpr std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}

class MetricsService {
public:
    virtual ~MetricsService() = default;

    /// Starts the service and its remote configuration; later calls do nothing.
    virtual void Initialize() = 0;
    /// A design event `eventId`, optionally with a numeric `value` and its own `fields`
    /// (never merged with anything global).
    virtual void DesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt,
                             const StringTable& fields = {}) = 0;
    /// A progression event; names run from coarse to fine, empty ones are left out.
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                  const std::string& progression02 = "",
                                  const std::string& progression03 = "") = 0;
    /// An ad event: what happened, to which kind of ad, from which SDK, at which placement.
    virtual void AdEvent(AdAction action, AdType type, const std::string& adSdkName,
                         const std::string& adPlacement) = 0;
    /// Sets the first custom dimension attached to later events.
    virtual void SetCustomDimension01(const std::string& dimension) = 0;

    /// True once a remote configuration has been delivered.
    virtual bool IsRemoteConfigReady() const = 0;
    /// Remote value of `key` as text; `defaultValue` when absent or not ready.
    virtual std::string RemoteConfigString(const std::string& key,
                                           const std::string& defaultValue) const = 0;
    /// Remote value of `key` as a 32-bit integer; `defaultValue` when absent or not one.
    virtual int RemoteConfigInt(const std::string& key, int defaultValue) const = 0;
    /// Remote value of `key` as a float; `defaultValue` when absent or not one.
    virtual float RemoteConfigFloat(const std::string& key, float defaultValue) const = 0;
    /// `onUpdated` runs on the main thread each time a new configuration has been delivered
    /// (possibly several times a run); replaces the previous handler.
    virtual void SetRemoteConfigListener(std::function<void()> onUpdated) = 0;
};

}  // namespace platform

/*
 * Passes game events to the installed analytics back ends, applies remote settings to the game and
 * reports the attribution status. Level and ad reports go through LogEvent first and then reach
 * the metrics service a second time in its typed form. Init registers the remote configuration
 * listener and the dependency check, whose callbacks act later, and starts the conversion poll
 * that Update drives. The services are looked up anew on each use, and without them events are
 * dropped.
 */
#include "services/Analytics.h"

#include <exception>
#include <optional>

#include <fmt/format.h>

#include "core/Gameplay.h"
#include "platform/diagnostics/Log.h"
#include "platform/sdk/AppAnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/EngineAnalyticsService.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/Services.h"
#include "platform/time/Time.h"
#include "progression/Profile.h"
#include "services/Ads.h"

using platform::Log;
using platform::ProgressionStatus;

namespace {

// Changes only A to Z, independent of the locale; other bytes, such as those of UTF-8 text, pass
// through unchanged.
std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// "true" or "false" in any case, blanks around allowed.
std::optional<bool> ParseBool(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // Text that is empty or all blanks has no first character to keep, and substr would throw on
    // npos. Otherwise the slice includes both ends: "  True " gives first 2 and last 5, so four
    // characters are kept.
    if (first == std::string_view::npos) return std::nullopt;
    const std::string word = ToLowerAscii(std::string(text.substr(first, last - first + 1)));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

}  // namespace

void Analytics::Init() {
    // This flag turns true only in the dependency callback below, so until that check has passed
    // another call runs the whole start again.
    if (AppAnalyticsInitialized) return;
    platform::Services* services = platform::Services::Current();
    if (!services) {
        Log::Info("analytics: no outside services are installed; events go nowhere");
        return;
    }
    services->Metrics().Initialize();
    // The listener can outlive this component, so it holds a Ref and looks the object up when
    // called instead of capturing a raw pointer.
    services->Metrics().SetRemoteConfigListener([self = platform::Ref<Analytics>(this)] {
        if (Analytics* analytics = self.Get()) analytics->OnRemoteConfigsUpdatedEvent();
    });
    MetricsInitialized = true;
    services->AppAnalytics().CheckDependencies(
        [self = platform::Ref<Analytics>(this)](platform::DependencyStatus status) {
            Analytics* analytics = self.Get();
            if (!analytics) return;
            if (status != platform::DependencyStatus::Available) {
                Log::Warn("analytics: could not resolve all app-analytics dependencies: {}",
                          platform::DependencyStatusName(status));
                return;
            }
            // Until this is set, LogEvent leaves the app-analytics service out; the other back
            // ends get their events regardless of the check's outcome.
            analytics->AppAnalyticsInitialized = true;
        });
    RequestConversion();
}

void Analytics::LogEvent(const std::string& name) {
    platform::Services* services = platform::Services::Current();
    if (!services) return;
    services->EngineAnalytics().CustomEvent(name);
    if (AppAnalyticsInitialized) services->AppAnalytics().LogEvent(name);
    services->Metrics().DesignEvent(name);
}

void Analytics::LogEvent(const std::string& name, const std::string& param,
                         const std::string& value) {
    platform::Services* services = platform::Services::Current();
    if (!services) return;
    const platform::StringTable fields{{param, value}};
    services->EngineAnalytics().CustomEvent(name, fields);
    services->Metrics().DesignEvent(name, std::nullopt, platform::StringTable(fields));
}

void Analytics::LevelStart() {
    LevelStart(Profile::CurrentLevel());
}

void Analytics::LevelStart(int level) {
    LevelEvent(level, "start", ProgressionStatus::Start);
}

void Analytics::LevelComplete() {
    LevelEvent(Profile::CurrentLevel(), "win", ProgressionStatus::Complete);
}

void Analytics::LevelFail() {
    LevelEvent(Profile::CurrentLevel(), "lose", ProgressionStatus::Fail);
}

void Analytics::LevelTimeout() {
    LevelEvent(Profile::CurrentLevel(), "timeout", ProgressionStatus::Fail);
}

// Common path of the level reports. Level 7 with "win" sends the event "level_7_win" and a
// progression named "level_007". A timeout shares the Fail status with a loss, so only the event
// name tells them apart.
void Analytics::LevelEvent(int level, std::string_view what, ProgressionStatus status) {
    LogEvent(LevelEventName(level, what));
    if (platform::Services* services = platform::Services::Current())
        services->Metrics().ProgressionEvent(status, ProgressionName(level));
}

void Analytics::AdEvent(platform::AdAction adAction, platform::AdType adType,
                        const std::string& adSdkName, const std::string& adPlacement) {
    LogEvent(fmt::format("{}_{}", platform::AdActionName(adAction), platform::AdTypeName(adType)));
    // LogEvent returns quietly when no services are installed, so the pointer has to be tested
    // again here.
    if (platform::Services* services = platform::Services::Current())
        services->Metrics().AdEvent(adAction, adType, adSdkName, adPlacement);
}

void Analytics::RequestConversion() {
    // Cleared first, so that either early return below leaves the poll off.
    conversionPolling = false;
    platform::Services* services = platform::Services::Current();
    if (!services || services->Attribution().ConversionData()) return;
    conversionPolling = true;
    nextConversionCheck = platform::Time::GameTime() + 1.0;
}

void Analytics::Update() {
    // A small margin, so 60 frames of 1/60 s count as the full second despite rounding.
    if (conversionPolling && platform::Time::GameTime() + 1e-6 >= nextConversionCheck)
        IERequestConversion();
}

// Makes one check of the poll. It stops at the first conversion data it finds, whether or not that
// holds a usable status, so a started poll sends at most one event.
void Analytics::IERequestConversion() {
    platform::Services* services = platform::Services::Current();
    const auto data = services ? services->Attribution().ConversionData() : std::nullopt;
    if (!data) {
        // Steps from the planned time, not from now, so late frames do not shift the schedule: a
        // check due at 11.0 s that runs at 11.3 s is followed by one due at 12.0 s.
        nextConversionCheck += 1.0;
        return;
    }
    conversionPolling = false;
    const auto status = data->find(AF_STATUS_KEY);
    if (status == data->end()) return;
    if (status->second.empty()) {
        Log::Warn("attribution: {} is empty; no attribution event sent", AF_STATUS_KEY);
        return;
    }
    // The event name is lower-cased so that spellings differing only in case count as one event;
    // the log line keeps the received spelling.
    LogEvent(ToLowerAscii(status->second));
    Log::Info("qorvin: af_status: {}", status->second);
}

void Analytics::OnRemoteConfigsUpdatedEvent() {
    platform::Services* services = platform::Services::Current();
    if (!services) return;
    Ads* ads = Ads::Instance();
    // A failure part-way keeps what was applied before it, as each value is set on its own.
    try {
        platform::MetricsService& metrics = services->Metrics();
        // Starts from the gap now in force, so a value that does not parse leaves it as it is.
        // With no Ads object the default only serves the warning text, as there is nothing to set.
        int32_t gap = ads ? ads->InterstitialIntervalTime() : Ads::DEFAULT_INTERSTITIAL_INTERVAL;
        // The fallback text repeats the number in Ads::DEFAULT_INTERSTITIAL_INTERVAL; change the
        // two together.
        const std::string fsTime = metrics.RemoteConfigString(FS_TIME_KEY, "35");
        if (const auto value = platform::RemoteConfig::ParseInt(fsTime))
            gap = *value;
        else
            Log::Warn("remote configuration: {}: not a whole number of seconds; the gap stays {} s",
                      FS_TIME_KEY, gap);
        const auto timer = ParseBool(metrics.RemoteConfigString(USE_TIMER_KEY, "true"));
        if (!timer) Log::Warn("remote configuration: {}: not true or false; true", USE_TIMER_KEY);
        useTimer = timer.value_or(true);
        const std::string levelAb = metrics.RemoteConfigString(LEVEL_AB_KEY, "0");
        const auto variant = platform::RemoteConfig::ParseInt(levelAb);
        if (!variant)
            Log::Warn("remote configuration: {}: not a whole number; variant 0", LEVEL_AB_KEY);
        emberhold::Gameplay::SetLevelVariant(variant.value_or(0));
        // The group is taken from the variant Gameplay holds after the call above, so the metrics
        // dimension matches what the game uses. Variants 1 and 2 both report "B"; 0 and negative
        // ones report "A".
        metrics.SetCustomDimension01(emberhold::Gameplay::LevelVariant() > 0 ? "B" : "A");
        Log::Info("qorvin level_ab: {}", emberhold::Gameplay::LevelVariant());
        if (ads) ads->SetInterstitialIntervalTime(gap);
    } catch (const std::exception& e) {
        Log::Warn("remote configuration: not applied in full: {}", e.what());
    }
}

std::string Analytics::LevelEventName(int level, std::string_view what) {
    return fmt::format("level_{}_{}", level, what);
}

std::string Analytics::ProgressionName(int level) {
    return fmt::format("level_{:03d}", level);
}

#pragma once
// The game's reporting: every event goes under one name to the engine's analytics, the metrics
// service and (once its dependency check passed) the app-analytics service; level progression
// and ad events also go to the metrics service in its own forms. It applies the remote
// configuration (interstitial gap, level variant) and reports the install's attribution status
// once the attribution service has it, polling once a second of game time.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "platform/sdk/MetricsService.h"

class Analytics : public Singleton<Analytics> {
public:
    /// Remote key of the interstitial gap (s).
    static constexpr const char* FS_TIME_KEY = "fs_time";
    /// Remote key of the timer switch (read, drives nothing yet).
    static constexpr const char* USE_TIMER_KEY = "use_timer";
    /// Remote key of the level A/B variant.
    static constexpr const char* LEVEL_AB_KEY = "level_ab";
    /// Conversion-data key of the attribution status.
    static constexpr const char* AF_STATUS_KEY = "af_status";

    /// The app-analytics dependency check passed; events reach that service from then on.
    bool AppAnalyticsInitialized = false;
    /// The metrics service has been started.
    bool MetricsInitialized = false;

    /// Starts the back ends and the attribution poll; does nothing once app analytics is ready.
    void Init();
    /// Sends `name` to every back end.
    void LogEvent(const std::string& name);
    /// Sends `name` with the one field {param: value} to the engine's analytics and metrics.
    void LogEvent(const std::string& name, const std::string& param, const std::string& value);
    /// The current profile level entered play: "level_N_start" and a Start progression.
    void LevelStart();
    /// Level `level` entered play (the level controller passes the profile's level).
    void LevelStart(int level);
    /// The current level was won: "level_N_win" and a Complete progression.
    void LevelComplete();
    /// The current level was lost: "level_N_lose" and a Fail progression.
    void LevelFail();
    /// The current level timed out: "level_N_timeout" and a Fail progression.
    void LevelTimeout();
    /// An ad event: "Action_Type" to every back end, and the metrics service's ad event.
    void AdEvent(platform::AdAction adAction, platform::AdType adType, const std::string& adSdkName,
                 const std::string& adPlacement);
    /// Starts the attribution poll again (ends at once when the conversion data is there).
    void RequestConversion();
    /// Applies "fs_time", "use_timer" and "level_ab" from the metrics service's configuration.
    void OnRemoteConfigsUpdatedEvent();
    /// The remote timer switch as last applied.
    bool UseTimer() const { return useTimer; }

    /// Runs the attribution poll on game time.
    void Update() override;

    /// "level_" + `level` + "_" + `what`, the level number in plain decimal.
    static std::string LevelEventName(int level, std::string_view what);
    /// "level_" + `level` padded with zeros to at least three digits (level_007, level_1234).
    static std::string ProgressionName(int level);

private:
    void LevelEvent(int level, std::string_view what, platform::ProgressionStatus status);
    void IERequestConversion();

    bool useTimer = true;
    bool conversionPolling = false;
    double nextConversionCheck = 0.0;  // game time (s)
};

#pragma once
// Desktop metrics: events go to events.jsonl (backend "metrics"); the remote configuration is
// remote_config.json in the data folder. It is read by Initialize (a missing file counts as an
// empty configuration) and re-read when its time stamp or size changes, looked at once a
// second from Tick(). Each good read fires the update event; a malformed file is reported and
// the values delivered before stay in force.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/FileWatcher.h"
#include "platform/sdk/MetricsService.h"
#include "platform/sdk/RemoteConfig.h"

namespace platform {

class EventLog;

class DesktopMetricsService final : public MetricsService {
public:
    /// Name of the remote configuration file in the data folder.
    static constexpr const char* REMOTE_CONFIG_FILE = "remote_config.json";

    /// A service writing to `log` (which must outlive it), configured from `remoteConfigPath`.
    DesktopMetricsService(EventLog& log, std::filesystem::path remoteConfigPath);
    ~DesktopMetricsService() override;
    DesktopMetricsService(const DesktopMetricsService&) = delete;
    DesktopMetricsService& operator=(const DesktopMetricsService&) = delete;

    /// Reads the remote configuration; the update event follows through the main-thread queue.
    void Initialize() override;
    /// Writes a "design" line: the event id, "value" if given, "params" if any.
    void DesignEvent(const std::string& eventId, std::optional<float> value,
                     const StringTable& fields) override;
    /// Writes a "progression" line named by the non-empty names joined with ":".
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                          const std::string& progression02,
                          const std::string& progression03) override;
    /// Writes an "ad" line named action_type, e.g. "Show_Interstitial".
    void AdEvent(AdAction action, AdType type, const std::string& adSdkName,
                 const std::string& adPlacement) override;
    /// Records the dimension; later lines carry it as "custom_dimension_01".
    void SetCustomDimension01(const std::string& dimension) override;

    /// True after the first good read (a missing file counts as one).
    bool IsRemoteConfigReady() const override { return ready_; }
    /// Value of `key` in the file as text, else `defaultValue`.
    std::string RemoteConfigString(const std::string& key,
                                   const std::string& defaultValue) const override;
    /// Value of `key` as an integer, else `defaultValue`.
    int RemoteConfigInt(const std::string& key, int defaultValue) const override;
    /// Value of `key` as a float, else `defaultValue`.
    float RemoteConfigFloat(const std::string& key, float defaultValue) const override;
    /// Sets the handler of the update event.
    void SetRemoteConfigListener(std::function<void()> onUpdated) override;

    /// Re-reads the remote configuration when its file changed; call once a frame.
    void Tick();

private:
    void Record(const std::string& event, nlohmann::json fields);
    void ReadRemoteConfig();
    void Deliver(RemoteConfig config);

    EventLog& log_;
    FileWatcher watcher_;
    bool initialized_ = false;
    bool ready_ = false;
    RemoteConfig config_;
    std::string dimension01_;
    std::function<void()> onUpdated_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform

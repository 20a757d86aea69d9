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
    void DesignEvent(const std::string& eventId, std::optional<float> value,
                     const StringTable& fields) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                          const std::string& progression02,
                          const std::string& progression03) override;
    void AdEvent(AdAction action, AdType type, const std::string& adSdkName,
                 const std::string& adPlacement) override;
    /// Records the dimension; later lines carry it as "custom_dimension_01".
    void SetCustomDimension01(const std::string& dimension) override;

    bool IsRemoteConfigReady() const override { return ready_; }
    std::string RemoteConfigString(const std::string& key,
                                   const std::string& defaultValue) const override;
    int RemoteConfigInt(const std::string& key, int defaultValue) const override;
    float RemoteConfigFloat(const std::string& key, float defaultValue) const override;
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

/*
 * Writes metrics events to the shared event log and serves remote configuration values from a
 * watched file. The event methods build their fields and pass them to Record, which adds the
 * current custom dimension. Configuration flows from Initialize or Tick through ReadRemoteConfig
 * to Deliver, which replaces config_ and queues the listener. Initialize must run first, since
 * Tick ignores the file until then.
 */
#include "platform/sdk/DesktopMetricsService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/diagnostics/Trace.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/JsonStringTable.h"

namespace platform {

DesktopMetricsService::DesktopMetricsService(EventLog& log, std::filesystem::path remoteConfigPath)
    : log_(log), watcher_(std::move(remoteConfigPath)) {}

DesktopMetricsService::~DesktopMetricsService() = default;

void DesktopMetricsService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // The watcher's first poll always looks at the disk, so an existing file is read right here.
    // If it is malformed, nothing is delivered and ready_ stays false until a changed file parses.
    if (watcher_.PollChanged()) {
        ReadRemoteConfig();
    } else {
        Log::Info("metrics: no {}, remote configuration defaults apply", watcher_.Path().string());
        // Delivering an empty configuration still sets ready_ and notifies the listener, so
        // callers waiting for it can go on without a file.
        Deliver(RemoteConfig{});
    }
}

void DesktopMetricsService::Tick() {
    // initialized_ is tested first so that a poll before Initialize cannot use up the change that
    // Initialize looks for. Deleting the file later is not a change, so the last values remain.
    if (initialized_ && watcher_.PollChanged()) ReadRemoteConfig();
}

void DesktopMetricsService::ReadRemoteConfig() {
    std::string error;
    auto table = JsonStringTable::ReadFile(watcher_.Path(), error);
    if (!table) {
        Log::Warn("{}: {}; the previous remote configuration stays in force",
                  watcher_.Path().string(), error);
        return;
    }
    Log::Info("metrics: remote configuration with {} values from {}", table->size(),
              watcher_.Path().string());
    Deliver(RemoteConfig(std::move(*table)));
}

void DesktopMetricsService::Deliver(RemoteConfig config) {
    // The new values replace the old ones as a whole and are readable at once; the listener hears
    // of them later from the queue. After two deliveries before the queue runs, both calls see the
    // second configuration.
    config_ = std::move(config);
    ready_ = true;
    Trace::Emit("analytics", {{"backend", EventLog::BackendName(EventBackend::Metrics)},
                              {"event", "remote_config_updated"},
                              {"values", config_.Values()}});
    MainThreadQueue::Post([this, alive = std::weak_ptr(alive_)] {
        if (alive.expired()) return;
        const auto handler = onUpdated_;  // a copy: the handler may replace itself
        if (handler) handler();
    });
}

void DesktopMetricsService::Record(const std::string& event, nlohmann::json fields) {
    // Assignment by key, so the stored dimension overrides a field of the same name. While it is
    // empty the key is left out.
    if (!dimension01_.empty()) fields["custom_dimension_01"] = dimension01_;
    log_.Append(EventBackend::Metrics, event, std::move(fields));
}

void DesktopMetricsService::DesignEvent(const std::string& eventId, std::optional<float> value,
                                        const StringTable& fields) {
    if (eventId.empty()) {
        Log::Warn("metrics: design event without a name dropped");
        return;
    }
    nlohmann::json line = {{"kind", "design"}};
    // Tests presence, not the number, so a value of 0 is still written.
    if (value) line["value"] = *value;
    if (!fields.empty()) line["params"] = fields;
    Record(eventId, std::move(line));
}

void DesktopMetricsService::ProgressionEvent(ProgressionStatus status,
                                             const std::string& progression01,
                                             const std::string& progression02,
                                             const std::string& progression03) {
    if (progression01.empty()) {
        Log::Warn("metrics: progression event without a first name dropped");
        return;
    }
    std::string name = progression01;
    // An empty part is skipped along with its colon: "a", "" and "c" give "a:c".
    for (const std::string* part : {&progression02, &progression03}) {
        if (!part->empty()) name += ":" + *part;
    }
    Record(name, {{"kind", "progression"}, {"status", ProgressionStatusName(status)}});
}

void DesktopMetricsService::AdEvent(AdAction action, AdType type, const std::string& adSdkName,
                                    const std::string& adPlacement) {
    Record(fmt::format("{}_{}", AdActionName(action), AdTypeName(type)),
           {{"kind", "ad"},
            {"action", AdActionName(action)},
            {"ad_type", AdTypeName(type)},
            {"sdk", adSdkName},
            {"placement", adPlacement}});
}

void DesktopMetricsService::SetCustomDimension01(const std::string& dimension) {
    // Set before Record, so this line already carries the new dimension; an empty string stops
    // later lines from carrying one.
    dimension01_ = dimension;
    Record("custom_dimension_01", {{"kind", "dimension"}, {"value", dimension}});
}

std::string DesktopMetricsService::RemoteConfigString(const std::string& key,
                                                      const std::string& defaultValue) const {
    return config_.GetString(key, defaultValue);
}

int DesktopMetricsService::RemoteConfigInt(const std::string& key, int defaultValue) const {
    return config_.GetInt(key, defaultValue);
}

float DesktopMetricsService::RemoteConfigFloat(const std::string& key, float defaultValue) const {
    return config_.GetFloat(key, defaultValue);
}

void DesktopMetricsService::SetRemoteConfigListener(std::function<void()> onUpdated) {
    onUpdated_ = std::move(onUpdated);
}

}  // namespace platform

#pragma once
// Desktop app analytics: events go to events.jsonl (backend "app_analytics"). The dependency
// check runs on a worker thread and answers Available when events.jsonl can be written
// (Missing otherwise), through the main-thread queue. Events sent before a check answered
// Available are dropped with one warning, as the phone service cannot take them either.
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/sdk/AppAnalyticsService.h"

namespace platform {

class EventLog;

class DesktopAppAnalytics final : public AppAnalyticsService {
public:
    /// A service writing to `log` (which must outlive it).
    explicit DesktopAppAnalytics(EventLog& log);
    /// Joins a check still running; its answer is dropped.
    ~DesktopAppAnalytics() override;
    DesktopAppAnalytics(const DesktopAppAnalytics&) = delete;
    DesktopAppAnalytics& operator=(const DesktopAppAnalytics&) = delete;

    /// Checks on a worker thread that events.jsonl can be written; answers on the queue.
    void CheckDependencies(CheckCallback onComplete) override;
    /// Waits for a check still running, so its answer is queued by the end of this frame
    /// whatever the machine's load (runs then repeat frame for frame).
    void Settle();
    /// Records the event; a name the phone service would refuse is warned about.
    void LogEvent(const std::string& name, const StringTable& parameters) override;

    /// True once a dependency check has answered Available.
    bool IsAvailable() const { return available_; }
    /// True for 1 to 40 letters, digits and underscores starting with a letter.
    static bool IsValidEventName(std::string_view name);

private:
    EventLog& log_;
    std::thread worker_;
    bool available_ = false;
    bool warnedEarly_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform

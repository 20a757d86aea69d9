#pragma once
#include "platform/sdk/EngineAnalyticsService.h"

namespace platform {

class EventLog;

/// Desktop engine analytics: every custom event becomes a line of events.jsonl
/// (backend "engine_analytics"), with its fields under "params".
class DesktopEngineAnalytics final : public EngineAnalyticsService {
public:
    /// A service writing to `log` (which must outlive it).
    explicit DesktopEngineAnalytics(EventLog& log);

    /// Records the event; one without a name is reported and dropped.
    void CustomEvent(const std::string& name, const StringTable& fields) override;

private:
    EventLog& log_;
};

}  // namespace platform

/*
 * Turns each named custom event into one line of the shared event log, written during the call
 * itself.
 */
#include "platform/sdk/DesktopEngineAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/sdk/EventLog.h"

namespace platform {

DesktopEngineAnalytics::DesktopEngineAnalytics(EventLog& log) : log_(log) {}

void DesktopEngineAnalytics::CustomEvent(const std::string& name, const StringTable& fields) {
    if (name.empty()) {
        Log::Warn("engine analytics: custom event without a name dropped");
        return;
    }
    nlohmann::json line = nlohmann::json::object();
    // With no fields, "params" is left out instead of being written as an empty object.
    if (!fields.empty()) line["params"] = fields;
    log_.Append(EventBackend::EngineAnalytics, name, std::move(line));
}

}  // namespace platform

#pragma once
#include <string>

#include "platform/sdk/StringTable.h"

namespace platform {

/// The engine's own analytics: named custom events with optional fields.
class EngineAnalyticsService {
public:
    virtual ~EngineAnalyticsService() = default;

    /// A custom event `name` with `fields` (empty for none).
    virtual void CustomEvent(const std::string& name, const StringTable& fields = {}) = 0;
};

}  // namespace platform

#pragma once
// The app-analytics service: usable only after an asynchronous check that its dependencies
// are present; then it takes named events with parameters.
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/StringTable.h"

namespace platform {

/// Outcome of the dependency check.
enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled };

/// Name of `status`, for the warning a failed check logs.
constexpr std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Disabled:
            return "Disabled";
    }
    return "Unknown";
}

class AppAnalyticsService {
public:
    /// Receives the outcome of the dependency check.
    using CheckCallback = std::function<void(DependencyStatus)>;

    virtual ~AppAnalyticsService() = default;

    /// Checks the dependencies off the main thread; `onComplete` then runs on the main thread
    /// (never after the service is destroyed). Events are taken once it said Available.
    virtual void CheckDependencies(CheckCallback onComplete) = 0;
    /// A named event with `parameters`.
    virtual void LogEvent(const std::string& name, const StringTable& parameters = {}) = 0;
};

}  // namespace platform

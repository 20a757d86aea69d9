/*
 * Checks on a worker thread whether the event log can be written, and lets events through once the
 * answer has come back over the main-thread queue. Only that queued step sets available_, so an
 * event logged after the worker finishes but before the queue runs is still dropped. The weak
 * pointer to alive_ tells a queued answer whether its service still exists.
 */
#include "platform/sdk/DesktopAppAnalytics.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/sdk/EventLog.h"

namespace platform {

DesktopAppAnalytics::DesktopAppAnalytics(EventLog& log) : log_(log) {}

DesktopAppAnalytics::~DesktopAppAnalytics() {
    alive_.reset();
    // The worker uses log_, and destroying a joinable std::thread would terminate the program.
    if (worker_.joinable()) worker_.join();
}

void DesktopAppAnalytics::CheckDependencies(CheckCallback onComplete) {
    // Assigning to a std::thread that is still joinable terminates the program, so a repeated
    // check waits for the earlier one.
    if (worker_.joinable()) worker_.join();
    auto finish = [this, alive = std::weak_ptr(alive_), onComplete](DependencyStatus status) {
        MainThreadQueue::Post([this, alive, onComplete, status] {
            if (alive.expired()) return;
            if (status == DependencyStatus::Available) available_ = true;
            if (onComplete) onComplete(status);
        });
    };
    try {
        worker_ = std::thread([this, finish] {
            finish(log_.IsWritable() ? DependencyStatus::Available : DependencyStatus::Missing);
        });
    } catch (const std::system_error& e) {
        Log::Warn("app analytics: no thread for the dependency check ({})", e.what());
        finish(DependencyStatus::Disabled);
    }
}

void DesktopAppAnalytics::Settle() {
    if (worker_.joinable()) worker_.join();
}

bool DesktopAppAnalytics::IsValidEventName(std::string_view name) {
    const auto wordChar = [](char c) {
        // The cast matters because std::isalnum is undefined for negative char values, which bytes
        // of non-ASCII text can be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    return !name.empty() && name.size() <= 40 &&
           std::isalpha(static_cast<unsigned char>(name.front())) &&
           std::all_of(name.begin(), name.end(), wordChar);
}

void DesktopAppAnalytics::LogEvent(const std::string& name, const StringTable& parameters) {
    if (!available_) {
        if (!warnedEarly_) {
            Log::Warn("app analytics: '{}' sent before the dependency check passed; dropped", name);
        }
        warnedEarly_ = true;
        return;
    }
    // A bad name only causes a warning: "level_1" passes, "1level" is warned about, and both are
    // recorded.
    if (!IsValidEventName(name)) {
        Log::Warn(
            "app analytics: event name '{}' is not 1-40 letters, digits or underscores "
            "starting with a letter; the phone service would refuse it",
            name);
    }
    nlohmann::json fields = nlohmann::json::object();
    if (!parameters.empty()) fields["params"] = parameters;
    log_.Append(EventBackend::AppAnalytics, name, std::move(fields));
}

}  // namespace platform

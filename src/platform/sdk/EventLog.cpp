/*
 * Appends events as JSON lines to a file and mirrors each to the trace. Append and IsWritable both
 * go through OpenLocked, which opens the file on first need and must be called with mutex_ held,
 * as the dependency check may call in from a worker thread.
 */
#include "platform/sdk/EventLog.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"

namespace platform {

EventLog::EventLog(std::filesystem::path path) : path_(std::move(path)) {}

EventLog::~EventLog() = default;

std::string_view EventLog::BackendName(EventBackend backend) {
    switch (backend) {
        case EventBackend::Metrics:
            return "metrics";
        case EventBackend::AppAnalytics:
            return "app_analytics";
        case EventBackend::EngineAnalytics:
            return "engine_analytics";
        case EventBackend::Ads:
            return "ads";
        case EventBackend::Attribution:
            return "attribution";
    }
    return "unknown";
}

bool EventLog::OpenLocked() {
    if (file_) return true;
    std::error_code ec;
    // The error code is not examined; a folder that could not be created shows up as a failed open
    // below.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    file_.reset(std::fopen(path_.c_str(), "a"));
    // Only the warning is limited to once; the open is tried again on every call, so recording can
    // begin later.
    if (!file_ && !reported_) {
        reported_ = true;
        Log::Warn("{}: cannot be opened for writing ({}); events are not recorded", path_.string(),
                  std::strerror(errno));
    }
    return file_ != nullptr;
}

bool EventLog::IsWritable() {
    std::lock_guard lock(mutex_);
    return OpenLocked();
}

void EventLog::Append(EventBackend backend, std::string_view event, nlohmann::json fields) {
    nlohmann::json line = {{"backend", BackendName(backend)}, {"event", event}};
    if (fields.is_object()) {
        // emplace keeps existing keys, so a field called "backend" or "event" cannot replace the
        // values set above.
        for (auto& [key, value] : fields.items()) line.emplace(key, std::move(value));
    }
    // Invalid UTF-8 is replaced instead of throwing, and line breaks inside strings are escaped,
    // so one event stays on one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    {
        std::lock_guard lock(mutex_);
        if (OpenLocked()) {
            std::fwrite(text.data(), 1, text.size(), file_.get());
            std::fputc('\n', file_.get());
            std::fflush(file_.get());
        }
    }
    // Moves from line, so it has to follow the dump above.
    Trace::Emit(backend == EventBackend::Ads ? "ad" : "analytics", std::move(line));
}

}  // namespace platform

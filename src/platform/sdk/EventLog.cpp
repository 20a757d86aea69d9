/*
 * Appends events as JSON lines to a file that is opened on demand, rotated by size and reopened
 * after a failure. Append does the whole sequence under mutex_: build the text, rotate, open,
 * write, then settle the drop count. The methods ending in Locked, and Failed, rely on that lock
 * being held, since IsWritable may open the same descriptor from another thread.
 */
#include "platform/sdk/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"

namespace platform {

EventLog::EventLog(std::filesystem::path path, std::size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

EventLog::~EventLog() {
    CloseLocked();
}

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
    if (fd_ >= 0) return true;
    std::error_code ec;
    // A folder that cannot be created is not reported here; the open below then fails and supplies
    // the errno.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        // A device such as /dev/full has no size to bound; it is written but never rotated.
        info.st_size = 0;
    }
    // Starts from the existing length, so a log kept from an earlier run counts towards the limit.
    size_ = fd_ >= 0 ? static_cast<std::size_t>(info.st_size) : 0;
    return fd_ >= 0;
}

void EventLog::CloseLocked() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void EventLog::RotateLocked(std::size_t incoming) {
    // With a limit of 1000 and 900 bytes present, 100 more still fit and 101 rotate. An empty file
    // is never rotated, so a single line larger than the limit is still written.
    if (size_ == 0 || size_ + incoming <= maxBytes_) return;
    CloseLocked();
    std::error_code ec;
    // The descriptor was closed first, so the next OpenLocked creates a fresh file and resets
    // size_. If the rename fails, it reopens the old file instead.
    std::filesystem::rename(path_, path_.string() + ".1", ec);
    if (ec) Log::Warn("{}: cannot be rotated ({}); it keeps growing", path_.string(), ec.message());
    lineOpen_ = false;
}

bool EventLog::WriteLocked(const std::string& line) {
    std::size_t done = 0;
    // Cleared so that a write returning 0, which sets no errno, is reported by Append as "nothing
    // written" rather than with a stale error.
    errno = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Stays set if an earlier fragment is still unterminated, even when this attempt wrote
            // nothing.
            lineOpen_ = lineOpen_ || done > 0;
            return false;
        }
        done += static_cast<std::size_t>(n);
        size_ += static_cast<std::size_t>(n);
    }
    return true;
}

void EventLog::Failed(const std::string& why) {
    if (dropped_++ == 0)
        Log::Warn("{}: cannot be written ({}); events are dropped and counted until it can",
                  path_.string(), why);
    CloseLocked();  // reopened at the next line, in case the file was replaced meanwhile
}

bool EventLog::IsWritable() {
    std::lock_guard lock(mutex_);
    return OpenLocked();
}

std::uint64_t EventLog::Dropped() {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void EventLog::Append(EventBackend backend, std::string_view event, nlohmann::json fields) {
    nlohmann::json line = {{"backend", BackendName(backend)}, {"event", event}};
    if (fields.is_object()) {
        // emplace keeps existing keys, so a field called "backend" or "event" cannot replace the
        // real one.
        for (auto& [key, value] : fields.items()) line.emplace(key, std::move(value));
    }
    {
        std::lock_guard lock(mutex_);
        // The count goes into a copy, so the trace gets the line without "dropped_before".
        nlohmann::json written = line;
        if (dropped_ > 0) written["dropped_before"] = dropped_;
        // The replace handler substitutes invalid UTF-8, where the default one would throw.
        std::string text = written.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text.push_back('\n');
        // Ends the fragment left by a failed write, so only that line is broken and this one stays
        // parseable.
        if (lineOpen_) text.insert(text.begin(), '\n');
        RotateLocked(text.size());
        if (!OpenLocked()) {
            Failed(std::strerror(errno));
        } else if (!WriteLocked(text)) {
            Failed(errno ? std::strerror(errno) : "nothing written");
        } else {
            if (dropped_ > 0)
                Log::Info("{}: written again; {} earlier events were dropped", path_.string(),
                          dropped_);
            dropped_ = 0;
            lineOpen_ = false;
        }
    }
    Trace::Emit(backend == EventBackend::Ads ? "ad" : "analytics", std::move(line));
}

}  // namespace platform

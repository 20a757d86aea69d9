#pragma once
// The desktop back ends' record of what they were sent: one JSON object a line in
// events.jsonl, {"backend": ..., "event": ..., ...fields}, mirrored to the run trace as
// "ad" (ad network) or "analytics" (everything else). The file is opened lazily and appended.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// Which desktop back end wrote a line; its name is the line's "backend".
enum class EventBackend { Metrics, AppAnalytics, EngineAnalytics, Ads, Attribution };

class EventLog {
public:
    /// Name of the file in the data folder.
    static constexpr const char* FILE_NAME = "events.jsonl";

    /// A log appending to `path` (created with its folder on the first line).
    explicit EventLog(std::filesystem::path path);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// Appends one line and mirrors it to the trace; main thread (the trace is not shared).
    /// An unwritable file is reported once; the trace still gets the line.
    void Append(EventBackend backend, std::string_view event,
                nlohmann::json fields = nlohmann::json::object());
    /// True when the file can be appended to (opens it if needed); any thread.
    bool IsWritable();
    /// The file written.
    const std::filesystem::path& Path() const { return path_; }

    /// The "backend" text of `backend`.
    static std::string_view BackendName(EventBackend backend);

private:
    bool OpenLocked();

    std::filesystem::path path_;
    std::mutex mutex_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
    bool reported_ = false;
};

}  // namespace platform

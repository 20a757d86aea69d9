#pragma once
// The desktop back ends' record of what they were sent: one JSON object a line in
// events.jsonl, {"backend": ..., "event": ..., ...fields}, mirrored to the run trace as
// "ad" (ad network) or "analytics" (everything else). The file is opened lazily and appended;
// past MAX_BYTES it moves to events.jsonl.1 (replacing the older one) and a fresh file starts.
// Lines that cannot be written are counted: the first failure of a run of them is warned about,
// and the next line written carries the count as "dropped_before".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// Which desktop back end wrote a line; its name is the line's "backend".
enum class EventBackend { Metrics, AppAnalytics, EngineAnalytics, Ads, Attribution };

class EventLog {
public:
    /// Name of the file in the data folder.
    static constexpr const char* FILE_NAME = "events.jsonl";

    /// Size at which the file is rotated (bytes).
    static constexpr std::size_t MAX_BYTES = 4 * 1024 * 1024;

    /// A log appending to `path` (created with its folder on the first line), rotated once it
    /// would grow past `maxBytes`.
    explicit EventLog(std::filesystem::path path, std::size_t maxBytes = MAX_BYTES);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// Appends one line and mirrors it to the trace; main thread (the trace is not shared).
    /// A line that cannot be written is counted as dropped; the trace still gets it.
    void Append(EventBackend backend, std::string_view event,
                nlohmann::json fields = nlohmann::json::object());
    /// True when the file can be appended to (opens it if needed); any thread.
    bool IsWritable();
    /// The file written.
    const std::filesystem::path& Path() const { return path_; }
    /// Lines lost since the last line that was written.
    std::uint64_t Dropped();

    /// The "backend" text of `backend`.
    static std::string_view BackendName(EventBackend backend);

private:
    bool OpenLocked();
    void CloseLocked();
    void RotateLocked(std::size_t incoming);
    bool WriteLocked(const std::string& line);
    void Failed(const std::string& why);

    std::filesystem::path path_;
    std::size_t maxBytes_;
    std::mutex mutex_;
    int fd_ = -1;
    std::size_t size_ = 0;
    bool lineOpen_ = false;  // a failed write may have left half a line at the end
    std::uint64_t dropped_ = 0;
};

}  // namespace platform

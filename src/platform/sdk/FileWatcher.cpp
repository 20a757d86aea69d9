/*
 * Detects a new or changed file by comparing its current stamp with the one from the previous
 * look, at most once per interval.
 */
#include "platform/sdk/FileWatcher.h"

#include <system_error>

#include "platform/time/Time.h"

namespace platform {

FileWatcher::FileWatcher(std::filesystem::path path, double intervalSeconds)
    : path_(std::move(path)), intervalSeconds_(intervalSeconds) {}

FileWatcher::Stamp FileWatcher::Look() const {
    Stamp stamp;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return stamp;
    stamp.modified = std::filesystem::last_write_time(path_, ec);
    // A file that vanishes between these calls counts as absent, not as half a stamp.
    if (ec) return Stamp{};
    stamp.size = std::filesystem::file_size(path_, ec);
    if (ec) return Stamp{};
    stamp.exists = true;
    return stamp;
}

bool FileWatcher::PollChanged() {
    const double now = Time::RealTimeSinceStartup();
    if (looked_ && now - lastLook_ < intervalSeconds_) return false;
    looked_ = true;
    lastLook_ = now;
    const Stamp current = Look();
    const bool changed = current.exists && !(current == seen_);
    // Stored even when the file is missing, so one that is deleted and later returns with the same
    // stamp still counts as changed.
    seen_ = current;
    return changed;
}

}  // namespace platform

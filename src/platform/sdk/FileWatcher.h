#pragma once
// Notices when a file appears or changes, by its time stamp and size, looking at the disk at
// most once per interval of real time (Time::RealTimeSinceStartup) so a per-frame poll is cheap.
#include <cstdint>
#include <filesystem>

namespace platform {

class FileWatcher {
public:
    /// Watches `path`, checking at most once every `intervalSeconds` of real time.
    explicit FileWatcher(std::filesystem::path path, double intervalSeconds = 1.0);

    /// True when the file exists and differs from what the last true answer saw (or appeared
    /// since); the first call always looks. Read the file after a true answer.
    bool PollChanged();
    /// True when the file existed at the last look.
    bool Exists() const { return seen_.exists; }
    /// The watched path.
    const std::filesystem::path& Path() const { return path_; }

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type modified{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    Stamp Look() const;

    std::filesystem::path path_;
    double intervalSeconds_;
    double lastLook_ = 0.0;
    bool looked_ = false;
    Stamp seen_;
};

}  // namespace platform

#pragma once
// The shared logger: spdlog underneath, to stderr and (once a data folder is known) a log file.
// Warnings and errors are also mirrored into the trace and to listeners, which tests use.
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    /// Adds a log file in `dataDir` ("emberhold.log"); stderr logging works without it.
    static void OpenFile(const std::string& dataDir);
    /// Lowers stderr output to warnings and errors (tests and benchmarks keep quiet).
    static void SetQuiet(bool quiet);

    /// Writes one line to every sink, the trace and the listeners, control characters escaped.
    static void Write(LogLevel level, std::string_view message);
    /// `text` with control characters escaped (\n, \r, \t, \xNN), so stored text put into a
    /// message can never split or forge a log line.
    static std::string Escaped(std::string_view text);

    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Registers a listener for every message; returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace platform

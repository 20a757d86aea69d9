#pragma once
// The run trace: one JSON object a line, {"frame", "t", "rt", "type", ...fields}.
// Tests and tools read it; play never needs it. Writing is a no-op while no file is open.
#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

class Trace {
public:
    /// Opens (truncates) the trace file; returns false and logs when it cannot be created.
    static bool Open(const std::string& path);
    /// Closes the file; later lines are dropped.
    static void Close();
    /// A file is open and lines are written.
    static bool IsOpen();
    /// Appends one line of `type` with `fields`; frame and clocks come from Time.
    static void Emit(std::string_view type, nlohmann::json fields = nlohmann::json::object());
    /// As above with the fields `build()` returns; `build` runs only while a trace is open, so
    /// a hot path pays nothing for its fields when no one records them.
    template <std::invocable Build>
    static void Emit(std::string_view type, Build&& build) {
        if (IsOpen()) Emit(type, nlohmann::json(std::forward<Build>(build)()));
    }
};

}  // namespace platform

#pragma once
// The run trace: one JSON object a line, {"frame", "t", "rt", "type", ...fields}.
// Tests and tools read it; play never needs it. Writing is a no-op while no file is open.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Trace {
public:
    /// Opens (truncates) the trace file; returns false and logs when it cannot be created.
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();
    /// Appends one line of `type` with `fields`; frame and clocks come from Time.
    static void Emit(std::string_view type, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace platform

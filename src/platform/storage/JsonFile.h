#pragma once
// JSON text in and out of files; no exception reaches the caller, every failure comes back as text.
// WriteAtomic writes a temporary file next to the target, syncs it, renames it over the target and
// syncs the folder, so a crash or kill at any moment leaves either the old or the new file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class JsonFile {
public:
    /// Outcome of ReadText.
    enum class ReadStatus { Ok, Missing, Denied, Failed };

    /// Parses `text`; on failure returns nullopt and puts the reason, with line and column, in
    /// `error`.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    /// Reads the whole file at `path` into `text`: Missing when there is no such file, Denied (with
    /// `error`) when permissions forbid reading it, Failed (with `error`) when it cannot be read
    /// otherwise or holds more than `maxBytes` bytes.
    static ReadStatus ReadText(const std::filesystem::path& path, std::size_t maxBytes,
                               std::string& text, std::string& error);
    /// Replaces the file at `path` with `text` atomically (via `path` + ".tmp"); returns false with
    /// `error` and leaves the old file in place when any step fails.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text,
                            std::string& error);
    /// True when `text` is well-formed UTF-8, the only encoding a JSON string can carry.
    static bool IsValidUtf8(std::string_view text);
    /// `text` with every byte that breaks UTF-8 replaced by U+FFFD.
    static std::string ToValidUtf8(std::string_view text);
    /// `text` as a quoted JSON string, control and broken bytes escaped: safe to put in a log line.
    static std::string Quoted(std::string_view text);
};

}  // namespace platform

#pragma once
// Reader of the small outside tables (remote configuration, conversion data): one flat JSON
// object whose members are strings, numbers or booleans. Every value becomes text, as the
// services hand them to the game; null members are left out. Anything else rejects the table.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/StringTable.h"

namespace platform {

class JsonStringTable {
public:
    /// Largest file ReadFile accepts (bytes).
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    /// Parses `text`; nullopt on failure with `error` saying what was wrong (and which key).
    static std::optional<StringTable> Parse(std::string_view text, std::string& error);
    /// Reads and parses `path`; nullopt when unreadable, too large or malformed (see `error`).
    static std::optional<StringTable> ReadFile(const std::filesystem::path& path,
                                               std::string& error);
};

}  // namespace platform

#pragma once
// The rival names shipped as the text resource "Texts/NamesList": {"names": ["...", ...]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AINamesGenerator {

struct NamesList {
    /// Longest name kept (bytes); longer entries are outside input gone wrong.
    static constexpr size_t MAX_NAME_BYTES = 64;

    /// The names, in file order.
    std::vector<std::string> names;

    /// Reads the resource's text. Entries that are not strings or are longer than
    /// MAX_NAME_BYTES are dropped and named in `problems`. None when the text is not an object
    /// with a "names" array.
    static std::optional<NamesList> FromJson(std::string_view text,
                                             std::vector<std::string>& problems);
};

}  // namespace AINamesGenerator

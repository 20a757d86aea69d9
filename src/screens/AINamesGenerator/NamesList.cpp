/*
 * Parses text into a list of names, refusing a wrong overall shape but skipping single bad
 * entries.
 */
#include "screens/AINamesGenerator/NamesList.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace AINamesGenerator {

std::optional<NamesList> NamesList::FromJson(std::string_view text,
                                             std::vector<std::string>& problems) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches first.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    // contains must come before the lookups, since operator[] on a const object needs the key to
    // exist.
    if (j.is_discarded() || !j.is_object() || !j.contains("names") || !j["names"].is_array())
        return std::nullopt;
    NamesList list;
    const auto& names = j["names"];
    for (size_t i = 0; i < names.size(); ++i) {
        const auto& entry = names[i];
        if (!entry.is_string()) {
            problems.push_back(fmt::format("names[{}]: not a string; dropped", i));
        } else if (entry.get_ref<const std::string&>().size() > MAX_NAME_BYTES) {
            problems.push_back(
                fmt::format("names[{}]: longer than {} bytes; dropped", i, MAX_NAME_BYTES));
        } else {
            list.names.push_back(entry.get<std::string>());
        }
    }
    return list;
}

}  // namespace AINamesGenerator

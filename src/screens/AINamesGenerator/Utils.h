#pragma once
// Rival names for the leaderboard, drawn from the shipped names list (parsed once, on first
// use). A missing or unreadable list is reported once and gives no names.
#include <optional>
#include <string>
#include <vector>

#include "screens/AINamesGenerator/NamesList.h"

namespace AINamesGenerator {

class Utils {
public:
    /// Resource path of the names list.
    static constexpr const char* RESOURCE = "Texts/NamesList";

    /// The parsed list; none until first use.
    static std::optional<NamesList> namesList;

    /// The names list, loaded and parsed on first use.
    static const NamesList& CurrentNamesList();
    /// One name drawn uniformly (repeats possible between calls); empty when the list is.
    static std::string GetRandomName();
    /// `nbNames` distinct entries drawn without replacement, in draw order; none (with an
    /// error) when the list holds fewer.
    static std::optional<std::vector<std::string>> GetRandomNames(int nbNames);
};

}  // namespace AINamesGenerator

/*
 * Draws names at random from one list that is loaded on first use and then shared through a
 * static. Both draws go through CurrentNamesList, which returns a list even when loading failed,
 * so they test for emptiness or size, not for presence.
 */
#include "screens/AINamesGenerator/Utils.h"

#include "platform/diagnostics/Log.h"
#include "platform/scene/Resources.h"
#include "platform/time/Random.h"

using platform::Log;

namespace AINamesGenerator {

std::optional<NamesList> Utils::namesList;

const NamesList& Utils::CurrentNamesList() {
    if (namesList) return *namesList;
    // Caching an empty list before loading means a failure is remembered too: later calls return
    // at once and report nothing again.
    namesList = NamesList{};
    const auto text = platform::Resources::LoadText(RESOURCE);
    if (!text) return *namesList;
    std::vector<std::string> problems;
    if (auto parsed = NamesList::FromJson(*text, problems)) {
        namesList = std::move(parsed);
        for (const auto& p : problems) Log::Error("{}: {}", RESOURCE, p);
    } else {
        Log::Error("{}: expected {{\"names\": [strings]}}; the rivals have no names", RESOURCE);
    }
    return *namesList;
}

std::string Utils::GetRandomName() {
    const auto& names = CurrentNamesList().names;
    if (names.empty()) return {};
    return names[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(names.size())))];
}

std::optional<std::vector<std::string>> Utils::GetRandomNames(int nbNames) {
    std::vector<std::string> pool = CurrentNamesList().names;
    if (nbNames > static_cast<int>(pool.size())) {
        Log::Error("Asking for more random names than there actually are!");
        return std::nullopt;
    }
    std::vector<std::string> drawn;
    for (int i = 0; i < nbNames; ++i) {
        const auto at =
            static_cast<size_t>(platform::Random::Range(0, static_cast<int>(pool.size())));
        drawn.push_back(std::move(pool[at]));
        // Erasing the slot keeps it from being drawn again, though a name listed twice can still
        // come out twice. The pool is a copy, so the shared list stays whole.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

}  // namespace AINamesGenerator

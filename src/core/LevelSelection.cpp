/*
 * Turns an endlessly growing level number into a level template that passes the playability
 * checks. LoadPlayable maps the number into the resource range, then loads and checks one resource
 * after another until one passes or each has been tried once. No result is kept between calls, so
 * a broken resource is reported again the next time it is reached.
 */
#include "core/LevelSelection.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/Level.h"
#include "core/Player.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace emberhold {
namespace {

// Why the resource at `path` cannot be played; empty when it can.
std::string Unplayable(const platform::GameObject* level) {
    if (!level) return "missing or unreadable";
    if (!level->GetComponent<Level>()) return "its root has no Level component";
    if (!level->GetComponentInChildren<Player>()) return "it has no Player";
    return "";
}

}  // namespace

int LevelSelection::ResourceNumber(int level, int levelCount) {
    if (levelCount < 1) levelCount = 1;
    if (level < 1) return 1;  // a damaged record must still play a level
    // With 10 resources, level 11 gives 2, level 19 gives 10 and level 20 gives 1.
    if (level > levelCount) return level % levelCount + 1;
    return level;
}

std::string LevelSelection::ResourcePath(int number) {
    return fmt::format("Levels/level{:03}", number);
}

LevelSelection::Playable LevelSelection::LoadPlayable(int level, int levelCount) {
    const int count = std::max(1, levelCount);
    const int first = ResourceNumber(level, count);
    for (int i = 0; i < count; ++i) {
        // Shifts to a zero base for the wrap: from first 9 of 10 the order is 9, 10, 1, 2.
        const int number = (first - 1 + i) % count + 1;
        Playable playable{platform::Resources::LoadPrefab(ResourcePath(number)),
                          ResourcePath(number)};
        const std::string why = Unplayable(playable.level);
        if (why.empty()) return playable;
        platform::Log::Error("{}: the level cannot be played ({}); trying the next level resource",
                             playable.path, why);
    }
    platform::Log::Error("none of the {} level resources can be played", count);
    return {};
}

}  // namespace emberhold

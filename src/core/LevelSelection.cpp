#include "core/LevelSelection.h"

#include <fmt/format.h>

namespace emberhold {

int LevelSelection::ResourceNumber(int level, int levelCount) {
    if (levelCount < 1) levelCount = 1;
    if (level < 1) return 1;  // a damaged record must still play a level
    if (level > levelCount) return level % levelCount + 1;
    return level;
}

std::string LevelSelection::ResourcePath(int number) {
    return fmt::format("Levels/level{:03}", number);
}

}  // namespace emberhold

#pragma once
// Maps the profile's endless level number onto the fixed set of level resources.
#include <string>

namespace emberhold {

class LevelSelection {
public:
    /// The resource number (1..levelCount) that plays level `level`; levelCount below 1 counts
    /// as 1.
    static int ResourceNumber(int level, int levelCount);
    /// "Levels/level" followed by `number` padded to at least three digits.
    static std::string ResourcePath(int number);
};

}  // namespace emberhold

#pragma once
// Maps the profile's endless level number onto the fixed set of level resources.
#include <string>

namespace platform {
class GameObject;
}

namespace emberhold {

class LevelSelection {
public:
    /// The resource number (1..levelCount) that plays level `level`; levelCount below 1 counts
    /// as 1.
    static int ResourceNumber(int level, int levelCount);
    /// "Levels/level" followed by `number` padded to at least three digits.
    static std::string ResourcePath(int number);

    /// A level resource that can be played: its template (null when none is) and path.
    struct Playable {
        const platform::GameObject* level = nullptr;
        std::string path;
    };
    /// The resource that plays level `level`, or when that one cannot be played (missing, no
    /// Level root component, no Player) the next one in order, wrapping round; each one passed
    /// over is reported. Null when none of the levelCount resources can be played.
    static Playable LoadPlayable(int level, int levelCount);
};

}  // namespace emberhold

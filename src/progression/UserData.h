#pragma once
// The persisted profile record: one JSON object with ten keys in a fixed order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/PlayerSkin.h"

struct UserData {
    /// Highest level number kept; the next level after it is it again.
    static constexpr int32_t MAX_LEVEL = 1'000'000;
    /// Most coins a player can hold; earnings beyond it are lost.
    static constexpr int32_t MAX_COINS = 1'000'000'000;
    /// Ceiling of the key count and the reward-skin progression counter.
    static constexpr int32_t MAX_COUNT = 1'000'000;

    bool vip = false;
    bool firstOpen = true;
    bool rateShowed = false;
    int32_t coins = 0;
    int32_t level = 1;
    PlayerSkin currentSkin = PlayerSkin::Default;
    std::vector<PlayerSkin> ownedSkins;
    float skinProgress = 0.0f;
    int32_t unlockSkinIndex = 0;
    int32_t keyAmount = 0;

    /// The stored form: the ten keys in field order.
    std::string ToJson() const;
    /// `value` held to `low`..`high`.
    static int32_t Clamp(int64_t value, int32_t low, int32_t high);

    /// Reads a stored record. A key that is missing keeps its default; a key of the wrong type
    /// keeps its default, a number out of its range is held to the range, a skin outside the
    /// catalogue is dropped: each named in `problems` with what was done. None when the text is
    /// not a JSON object.
    static std::optional<UserData> FromJson(std::string_view text,
                                            std::vector<std::string>& problems);
};

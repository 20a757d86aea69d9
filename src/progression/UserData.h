#pragma once
// The persisted profile record: one JSON object with ten keys in a fixed order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/PlayerSkin.h"

struct UserData {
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
    /// Reads a stored record. A key that is missing keeps its default; a key of the wrong type
    /// keeps its default and is named in `problems`. None when the text is not a JSON object.
    static std::optional<UserData> FromJson(std::string_view text,
                                            std::vector<std::string>& problems);
};

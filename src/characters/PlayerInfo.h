/*
 * Holds four values that must all be given at construction, as there is no default constructor.
 */
#pragma once
// A stickman player's look and tool, as a plain record.
#include <cstdint>
#include <memory>

#include "characters/CharacterProfile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace emberhold {

struct PlayerInfo {
    PlayerInfo(int32_t colorIndex, float handSize, platform::Ref<platform::GameObject> power,
               std::shared_ptr<const CharacterProfile> profile)
        : colorIndex(colorIndex), handSize(handSize), power(power), profile(std::move(profile)) {}

    int32_t colorIndex;
    float handSize;
    platform::Ref<platform::GameObject> power;
    // Read-only through this pointer, and kept alive by it, so several records can share one
    // profile.
    std::shared_ptr<const CharacterProfile> profile;
};

}  // namespace emberhold

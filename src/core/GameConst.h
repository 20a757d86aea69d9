#pragma once
// The game's tunable constants, from the data asset "GameConst" (defaults when it is missing).
#include <cstdint>
#include <string>

class GameConst {
public:
    /// Layer of stickmen, for platform areas and hands.
    int32_t characterLayer = 0;
    /// Layers the water tool's hits consider (bit mask).
    uint32_t attackLayer = 0;
    int32_t invisibleLayer = 0;
    int32_t dynamicObjectLayer = 0;
    /// Resource path of the hit effect (unused by code).
    std::string hitEffect;
    std::string handTag = "Hand";
    /// Distance within which the third-person player and stickmen pick a target (m).
    float sightRadius = 6.0f;

    /// The asset, loaded on first access; the same instance every time.
    static const GameConst& Data();
    /// Reads the asset's JSON text; fields left out or invalid keep their defaults (reported).
    static GameConst FromJson(const std::string& file, const std::string& text);
};

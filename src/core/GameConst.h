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

    // A run's rewards: per finished target, a base, and a bonus on every bonusLevelEvery-th level.
    int32_t coinPerKill = 50;
    int32_t coinBase = 50;
    int32_t coinBonus = 300;
    int32_t expPerKill = 10;
    int32_t expBase = 20;
    int32_t expBonus = 20;
    int32_t bonusLevelEvery = 5;

    /// Time scale during a barrel's slow motion.
    float slowMotionScale = 0.6f;
    /// Length of a barrel's slow motion (s of real time).
    float slowMotionTime = 1.4f;

    /// Delay from a win to the win panel (s of real time).
    float winPanelDelay = 2.0f;
    /// Delay from the win panel to its next and more-stars buttons (s of real time).
    float resultButtonsDelay = 3.5f;
    /// Delay before the star bar starts to fill (s).
    float starBarDelay = 3.0f;
    /// Time the star bar takes to fill (s).
    float starBarTime = 1.0f;
    /// The least fill the star bar shows for a finished run (0..1).
    float starBarMinFill = 0.2f;
    /// Flight speed of the star icons (pixels per s).
    float starFlightSpeed = 1200.0f;
    /// Flight speed of the coin icons (pixels per s).
    float coinFlightSpeed = 1100.0f;

    /// The asset, loaded on first access; the same instance every time.
    static const GameConst& Data();
    /// Coins a run pays for `kills` finished targets on profile level `level`.
    int32_t CoinReward(int32_t kills, int32_t level) const;
    /// Leaderboard points a run earns for `kills` finished targets on profile level `level`.
    int32_t ExpReward(int32_t kills, int32_t level) const;

    /// Reads the asset's JSON text; fields left out, invalid or out of range keep their defaults
    /// (reported).
    static GameConst FromJson(const std::string& file, const std::string& text);
};

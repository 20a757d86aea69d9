#pragma once
// Scenes of the game; a scene is loaded by the enumerator's name. Stored as a 32-bit integer.
#include <cstdint>
#include <string>

enum class SceneID : int32_t {
    Gameplay = 0,
    Home = 1,
    Result = 2,
    RewardSkin = 3,
    ChestRoom = 4,
    Settings = 5,
    Shop = 6,
    Main = 7,
};

/// The scene name of `id` ("Gameplay", "Main", ...).
std::string SceneName(SceneID id);

/*
 * Maps scene identifiers to the names by which scenes are loaded, found and unloaded.
 */
#include "core/SceneID.h"

std::string SceneName(SceneID id) {
    switch (id) {
        case SceneID::Gameplay:
            return "Gameplay";
        case SceneID::Home:
            return "Home";
        case SceneID::Result:
            return "Result";
        case SceneID::RewardSkin:
            return "RewardSkin";
        case SceneID::ChestRoom:
            return "ChestRoom";
        case SceneID::Settings:
            return "Settings";
        case SceneID::Shop:
            return "Shop";
        case SceneID::Main:
            return "Main";
    }
    // Reached only by an integer outside the enumeration; it answers the gameplay scene instead of
    // an empty name.
    return "Gameplay";
}

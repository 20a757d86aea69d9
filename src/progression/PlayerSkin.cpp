/*
 * Converts between skin values and names by scanning one shared table; a value outside the table
 * is named "Default".
 */
#include "progression/PlayerSkin.h"

std::string SkinName(PlayerSkin skin) {
    for (const auto& [s, name] : PLAYER_SKINS)
        if (s == skin) return std::string(name);
    return "Default";
}

std::optional<PlayerSkin> SkinFromName(std::string_view name) {
    for (const auto& [s, n] : PLAYER_SKINS)
        if (n == name) return s;
    return std::nullopt;
}

#pragma once
// Skins a player can wear. A skin's name is its identifier in the shop record and in resource
// paths. Stored as a 32-bit integer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

enum class PlayerSkin : int32_t {
    Default = 0,
    DJ = 1,
    Lee = 2,
    Police = 3,
    FireFighter = 4,
    FootballPlayer = 5,
    Gardener = 6,
    Nurse = 7,
    Worker = 8,
};

/// Every skin with its name, in value order.
inline constexpr std::array<std::pair<PlayerSkin, std::string_view>, 9> PLAYER_SKINS{{
    {PlayerSkin::Default, "Default"},
    {PlayerSkin::DJ, "DJ"},
    {PlayerSkin::Lee, "Lee"},
    {PlayerSkin::Police, "Police"},
    {PlayerSkin::FireFighter, "FireFighter"},
    {PlayerSkin::FootballPlayer, "FootballPlayer"},
    {PlayerSkin::Gardener, "Gardener"},
    {PlayerSkin::Nurse, "Nurse"},
    {PlayerSkin::Worker, "Worker"},
}};

/// The skin's name ("DJ").
std::string SkinName(PlayerSkin skin);
/// The skin called `name`, or none for any other text.
std::optional<PlayerSkin> SkinFromName(std::string_view name);

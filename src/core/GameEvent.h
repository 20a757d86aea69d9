#pragma once
// Notifications carried by the event bus. Values are stored as 32-bit integers.
#include <cstdint>
#include <string_view>

enum class GameEvent : int32_t {
    OnCoinChange = 0,
    OnLevelChange = 1,
    OnLevelWarmup = 2,
    OnLevelStart = 3,
    OnLevelEnd = 4,
    OnPreviewCoin = 5,
};

/// The enumerator's name, for traces and messages.
std::string_view GameEventName(GameEvent e);

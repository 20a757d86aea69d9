/*
 * Maps event values to fixed text; the views point at string literals, so they stay valid for the
 * whole run.
 */
#include "core/GameEvent.h"

std::string_view GameEventName(GameEvent e) {
    switch (e) {
        case GameEvent::OnCoinChange:
            return "OnCoinChange";
        case GameEvent::OnLevelChange:
            return "OnLevelChange";
        case GameEvent::OnLevelWarmup:
            return "OnLevelWarmup";
        case GameEvent::OnLevelStart:
            return "OnLevelStart";
        case GameEvent::OnLevelEnd:
            return "OnLevelEnd";
        case GameEvent::OnPreviewCoin:
            return "OnPreviewCoin";
    }
    // Reached by a value outside the enumerators, such as a cast 6.
    return "Unknown";
}

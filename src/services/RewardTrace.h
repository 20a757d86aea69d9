#pragma once
// The trace line of a reward the player was paid for watching a rewarded ad.
#include "platform/diagnostics/Trace.h"

namespace emberhold {

/// Traces "reward" {what, amount}: `what` is "coins", "skip", "more_stars" or "skin".
inline void TraceReward(const char* what, int amount) {
    platform::Trace::Emit("reward", {{"what", what}, {"amount", amount}});
}

}  // namespace emberhold

#pragma once
// What one finished run earned and how it ended, handed from the level controller to the
// result screen.
#include <cstdint>

namespace emberhold {

/// How a run ended.
enum class RunOutcome : int32_t { None = 0, Win = 1, Lose = 2, Timeout = 3 };

/// The name used in traces and logs ("Win", "Lose", "Timeout", "None").
constexpr const char* OutcomeName(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Win:
            return "Win";
        case RunOutcome::Lose:
            return "Lose";
        case RunOutcome::Timeout:
            return "Timeout";
        case RunOutcome::None:
            break;
    }
    return "None";
}

/// The result of a run; rewards are counted when the run ends.
struct RunResult {
    RunOutcome outcome = RunOutcome::None;
    /// Registered targets that were finished.
    int32_t kills = 0;
    /// Registered targets of the run.
    int32_t targets = 0;
    /// Coins the run pays when the player moves on.
    int32_t coinEarned = 0;
    /// Leaderboard points the run earned.
    int32_t expEarned = 0;
};

}  // namespace emberhold

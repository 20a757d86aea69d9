/*
 * Switches a ragdoll between standing, lying and getting up by changing its pin and muscle
 * weights. FixedUpdate picks the transitions from the time in the state and the root muscle's pin
 * error, and Enter carries them out. Unpin uses Enter as well, so weights, trace and events stay
 * in step.
 */
#include "platform/character/BalanceBehaviour.h"

#include <algorithm>

#include "platform/character/ActiveRagdoll.h"
#include "platform/diagnostics/Trace.h"
#include "platform/time/Mathf.h"
#include "platform/time/Time.h"

namespace platform {

void BalanceBehaviour::Reflect(TypeBuilder<BalanceBehaviour>& t) {
    t.Field("getUpDelay", &BalanceBehaviour::getUpDelay)
        .Field("getUpDuration", &BalanceBehaviour::getUpDuration)
        .Field("loseBalanceDistance", &BalanceBehaviour::loseBalanceDistance);
}

void BalanceBehaviour::Unpin() {
    if (state_ == BalanceState::Unpinned) return;
    Enter(BalanceState::Unpinned);
}

void BalanceBehaviour::Enter(BalanceState state) {
    // State and timer change before the events, so listeners already see the new state.
    state_ = state;
    timer_ = 0.0f;
    if (ActiveRagdoll* ragdoll = Ragdoll()) {
        // GettingUp sets no weights here; FixedUpdate ramps them up from these values.
        if (state == BalanceState::Unpinned) {
            ragdoll->pinWeight = 0.0f;
            ragdoll->muscleWeight = UNPINNED_MUSCLE_WEIGHT;
        }
        Trace::Emit("balance", [&] {
            return nlohmann::json{{"name", ragdoll->FigureName()},
                                  {"state", static_cast<int>(state)}};
        });
    }
    if (state == BalanceState::Unpinned) loseBalance_.Invoke();
    if (state == BalanceState::Balanced) regainBalance_.Invoke();
}

void BalanceBehaviour::FixedUpdate() {
    ActiveRagdoll* ragdoll = Ragdoll();
    if (!ragdoll || ragdoll->IsDead() || ragdoll->MuscleCount() == 0) return;
    timer_ += Time::FixedDeltaTime();
    const float error = ragdoll->PinError(0);
    switch (state_) {
        case BalanceState::Balanced:
            if (error > loseBalanceDistance) Enter(BalanceState::Unpinned);
            break;
        case BalanceState::Unpinned:
            if (timer_ >= getUpDelay) Enter(BalanceState::GettingUp);
            break;
        case BalanceState::GettingUp: {
            // With a duration of 1 s, 0.5 s gives pin 0.5 and muscle weight 0.65.
            const float f = getUpDuration > 0.0f ? std::min(timer_ / getUpDuration, 1.0f) : 1.0f;
            ragdoll->pinWeight = f;
            ragdoll->muscleWeight = Mathf::Lerp(UNPINNED_MUSCLE_WEIGHT, 1.0f, f);
            // Half the losing distance, 0.125 for 0.25, keeps the figure from flickering between
            // states at the limit. Until the root is that close it stays in GettingUp at full
            // weights.
            if (f >= 1.0f && error < loseBalanceDistance * 0.5f) Enter(BalanceState::Balanced);
            break;
        }
    }
}

}  // namespace platform

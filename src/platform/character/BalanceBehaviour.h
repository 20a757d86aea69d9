#pragma once
// Keeps an active ragdoll on its feet and lets it fall when it must. Balanced (0): the figure
// is pinned; when its root muscle is pushed farther than loseBalanceDistance from where the
// animation wants it (a big push, a fall), or on Unpin, it goes unpinned (1): pin weight 0,
// muscles soft, loseBalance raised. After getUpDelay seconds it gets up (2): the pin and the
// muscles come back over getUpDuration; once the root is near its place again it is balanced
// and regainBalance is raised. Each change is traced as "balance" {name, state}. A killed
// ragdoll is left alone; a figure meant to stay down must be killed (a pin weight of 0 alone
// reads as a fall, and the figure gets up again).
#include "platform/character/RagdollBehaviour.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Event.h"

namespace platform {

/// The balance behaviour's states (values as traced).
enum class BalanceState { Balanced = 0, Unpinned = 1, GettingUp = 2 };

class BalanceBehaviour : public RagdollBehaviour {
public:
    /// Muscle weight while unpinned, so the limbs keep some shape as the figure falls.
    static constexpr float UNPINNED_MUSCLE_WEIGHT = 0.3f;

    /// Seconds spent unpinned before getting up.
    float getUpDelay = 2.0f;
    /// Seconds the pin and muscles take to come back while getting up.
    float getUpDuration = 1.0f;
    /// Distance of the root muscle from its animated place that loses the balance (m).
    float loseBalanceDistance = 0.25f;

    /// The current state.
    BalanceState State() const { return state_; }
    /// Loses the balance now (no effect while already unpinned; restarts the delay while
    /// getting up).
    void Unpin();

    /// Raised when the figure loses its balance.
    Event<>& LoseBalance() { return loseBalance_; }
    /// Raised when the figure is back on its feet.
    Event<>& RegainBalance() { return regainBalance_; }

    static void Reflect(TypeBuilder<BalanceBehaviour>& t);

protected:
    void FixedUpdate() override;

private:
    void Enter(BalanceState state);

    BalanceState state_ = BalanceState::Balanced;
    float timer_ = 0.0f;
    Event<> loseBalance_;
    Event<> regainBalance_;
};

}  // namespace platform

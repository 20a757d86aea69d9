#pragma once
// Something that can hit a stickman: stickmen themselves and barrels.
#include <functional>

#include <glm/glm.hpp>

#include "core/AtackerType.h"

class IAttacker {
public:
    virtual ~IAttacker() = default;
    /// What kind of attacker this is.
    virtual AtackerType GetAtackerType() const = 0;
    /// Performs the attack and calls `onFinish` when done.
    virtual void Blow(std::function<void()> onFinish) = 0;
    /// This object is hit by `attacker` with `kickForce`.
    virtual void TakeDamage(IAttacker& attacker, glm::vec3 kickForce) = 0;
};

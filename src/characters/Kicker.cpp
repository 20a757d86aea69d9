/*
 * Launches a walking figure that enters the trigger. The entering collider is filtered by layer
 * and resolved to its figure, whose movement base is then turned, freed from the ground and
 * launched, in that order.
 */
#include "characters/Kicker.h"

#include "characters/WalkingFigure.h"
#include "platform/character/CharacterMovement.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace emberhold {

void Kicker::OnTriggerEnter(Collider& other) {
    if (!layerMask.Contains(other.Owner().Layer())) return;
    const WalkingFigure found = WalkingFigure::Find(other.Owner());
    if (!found.movement) return;
    const GameObject* launcher = up.Get();
    if (!launcher || !launcher->Parent()) {
        // Entering figures would repeat the message, so each pad reports a bad setup once.
        if (!reportedSetup_)
            Log::Error("Kicker '{}': `up` must name an object with a parent; nobody is launched",
                       Owner().Path());
        reportedSetup_ = true;
        return;
    }
    const glm::vec3 f = launcher->Parent()->GetTransform().Forward();
    CharacterMovement& movement = *found.movement;
    // Replaces the speed the figure arrived with before the launch is applied. With both override
    // flags off, the impulse therefore adds to this forward vector and not to the old run or fall.
    movement.SetVelocity(f);
    movement.SetMovementDirection(f);
    movement.SetRotation(Transform::LookRotation(f, glm::vec3(0.0f, 1.0f, 0.0f)));
    movement.PauseGroundConstraint(GROUND_PAUSE);
    movement.Launch(launcher->GetTransform().Up() * launchImpulse, overrideVerticalVelocity,
                    overrideLateralVelocity);
    Trace::Emit("kick", [&] {
        return nlohmann::json{{"name", found.root->Name()}, {"kicker", Owner().Name()}};
    });
}

void Kicker::Reflect(TypeBuilder<Kicker>& t) {
    t.Field("launchImpulse", &Kicker::launchImpulse)
        .Field("overrideVerticalVelocity", &Kicker::overrideVerticalVelocity)
        .Field("overrideLateralVelocity", &Kicker::overrideLateralVelocity)
        .Field("up", &Kicker::up)
        .Field("layerMask", &Kicker::layerMask);
}

}  // namespace emberhold

/*
 * Yaws the stand a little on each update and switches off what would move a figure; Update does
 * not call StandStill, so whoever places a figure must.
 */
#include "screens/SkinStand.h"

#include "characters/CustomAgentCharacter.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace emberhold {

void SkinStand::StandStill(platform::GameObject& figure) {
    for (auto* c : figure.GetComponentsInChildren<CustomAgentCharacter>(true)) c->SetEnabled(false);
    for (auto* ragdoll : figure.GetComponentsInChildren<platform::ActiveRagdoll>(true))
        ragdoll->Owner().SetActive(false);
}

void SkinStand::Update() {
    platform::Transform& t = GetTransform();
    const float step = turnRate * platform::Time::UnscaledDeltaTime();
    // Multiplying from the left keeps the turn about the outer upright axis even if the stand is
    // tilted; 40 degrees per second over 0.05 s adds 2 degrees.
    t.SetRotation(platform::Transform::Euler({0.0f, step, 0.0f}) * t.Rotation());
}

void SkinStand::Reflect(platform::TypeBuilder<SkinStand>& t) {
    t.Field("turnRate", &SkinStand::turnRate);
}

}  // namespace emberhold

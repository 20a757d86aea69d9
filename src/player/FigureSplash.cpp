/*
 * Pushes body parts found in a sphere, going from each collider to its muscle, the muscle's
 * ragdoll and the ragdoll's parent object, which is taken as the figure. A break in that chain
 * skips the collider.
 */
#include "player/FigureSplash.h"

#include "core/GameConst.h"
#include "platform/Engine.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/character/BalanceBehaviour.h"
#include "platform/character/Muscle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerTPV.h"
#include "targets/Person.h"

using namespace platform;

namespace emberhold {
namespace {

// Climbs from the thrower itself up through its parents, so a thrower at any depth under the
// figure is recognized.
bool Carries(const GameObject& figure, const GameObject& thrower) {
    for (const GameObject* o = &thrower; o; o = o->Parent())
        if (o == &figure) return true;
    return false;
}

// Only the first behaviour is examined; a ragdoll whose first one is not a BalanceBehaviour counts
// as not standing.
bool Standing(const ActiveRagdoll& ragdoll) {
    const auto& behaviours = ragdoll.Behaviours();
    const auto* balance =
        behaviours.empty() ? nullptr : dynamic_cast<const BalanceBehaviour*>(behaviours[0].Get());
    return balance && balance->State() == BalanceState::Balanced;
}

}  // namespace

void FigureSplash::Push(const glm::vec3& center, float radius, const glm::vec3& from, float force,
                        const GameObject& thrower, std::vector<Collider*>& buffer) {
    const uint32_t mask = 1u << GameConst::Data().characterLayer;
    Engine::Current().Physics().OverlapSphere(center, radius, mask, buffer, false);
    for (Collider* c : buffer) {
        const Muscle* muscle = c->Owner().GetComponent<Muscle>();
        const ActiveRagdoll* ragdoll = muscle ? muscle->Ragdoll() : nullptr;
        const GameObject* figure = ragdoll ? ragdoll->Owner().Parent() : nullptr;
        if (!figure || !Standing(*ragdoll) || Carries(*figure, thrower)) continue;
        if (!figure->GetComponent<Person>() && !figure->GetComponent<PlayerTPV>()) continue;
        Rigidbody* body = muscle->Body();
        const glm::vec3 away = body ? body->Owner().GetTransform().Position() - from : glm::vec3(0);
        const float length = glm::length(away);
        // A missing body leaves `away` at zero, so this length test guards the pointer as well as
        // the division. A force of 10 N becomes 250 N for each collider found, so a figure with
        // more parts in the sphere is pushed harder overall.
        if (length > 1e-5f) body->AddForce(away / length * force * FIGURE_PUSH);
    }
}

}  // namespace emberhold

/*
 * Turns a stickman's crash into a blast that kicks the characters around the barrel. A collision
 * is filtered by layer and balance before it reaches Blow, which collects the characters in range,
 * may start slow motion, deals the damage with a kick from KickFor, and then switches the barrel
 * off and its effect on. Blow can also be called directly, which skips the collision filter.
 */
#include "targets/Barrel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "characters/CharacterController.h"
#include "core/Gameplay.h"
#include "infra/SoundManager.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Mathf.h"
#include "platform/time/Random.h"

using namespace platform;
using emberhold::CharacterController;
using emberhold::CustomAgentCharacter;
using emberhold::Gameplay;

void Barrel::OnCollisionEnter(const Collision& collision) {
    GameObject* body = collision.gameObject;
    if (!body || !stickmanLayer.Contains(body->Layer())) return;
    CharacterController* stickman = CharacterController::Of(*body);
    if (!stickman || stickman->Standing()) return;
    Blow(nullptr);
}

// Draws a new random turn on each call, so stickmen in one blast fly apart. With the default
// forces a stickman gets 10000 along the turned forward and 10000 up; the player gets 1000 along
// and the same 10000 up. Without a `direction` object the barrel's own forward is used.
glm::vec3 Barrel::KickFor(bool player) const {
    const GameObject* d = direction.Get();
    glm::vec3 forward = (d ? d->GetTransform() : GetTransform()).Forward();
    forward =
        glm::angleAxis(glm::radians(Random::Range(-noiseAngle, noiseAngle)), glm::vec3(0, 1, 0)) *
        forward;
    return forward * (player ? kickForce * 0.1f : kickForce) + glm::vec3(0, upForce, 0);
}

void Barrel::Blow(std::function<void()>) {
    const glm::vec3 centre = GetTransform().Position() + glm::vec3(0, 0.5f, 0);
    const std::vector<Collider*> hits =
        Engine::Current().Physics().OverlapSphere(centre, radius, stickmanLayer.value);
    // A character may be hit through several colliders, so each is listed once and kicked once.
    // Refs are kept because damage to one may remove another before its turn.
    std::vector<Ref<CharacterController>> inReach;
    CharacterController* last = nullptr;
    for (Collider* c : hits) {
        last = CharacterController::Of(c->Owner());
        if (last && std::find(inReach.begin(), inReach.end(), Ref<CharacterController>(last)) ==
                        inReach.end())
            inReach.emplace_back(last);
    }
    Gameplay* game = Gameplay::Instance().Get();
    // Read before SlowMotion is called, so the trace tells whether this blast asked for it; a slow
    // motion already running is not restarted.
    const bool slow = last && game && !game->IsSlowing();
    if (slow)
        if (CustomAgentCharacter* agent = last->Character())
            game->SlowMotion(agent->Owner(), SLOW_MOTION_SECONDS);
    Trace::Emit("barrel", [&] {
        return nlohmann::json{
            {"name", Owner().Name()}, {"stickmen", inReach.size()}, {"slow_motion", slow}};
    });
    // Dead characters are skipped only here, so the traced stickmen count includes them.
    for (const auto& ref : inReach)
        if (CharacterController* c = ref.Get(); c && !c->Dead())
            c->TakeDamage(*this, KickFor(c->IsPlayer));
    Owner().SetActive(false);
    if (GameObject* effect = fx.Get()) effect->SetActive(true);
    ExplosionSFX();
}

void Barrel::ExplosionSFX() {
    float volume = 0.0f;
    // The volume falls in a line with the x distance: 0.6 beside the player, 0.3 at 6 m, 0 at 12
    // m. Without a player it stays 0.
    if (Player* p = Gameplay::Instance() ? Gameplay::Instance()->GetPlayer() : nullptr)
        volume = Mathf::Lerp(0.6f, 0.0f,
                             std::abs(GetTransform().Position().x - p->Position().x) / 12.0f);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFX("explosion", volume);
}

void Barrel::TakeDamage(IAttacker&, glm::vec3) {
    Log::Error("Can not attack Barrel");
}

void Barrel::Reflect(TypeBuilder<Barrel>& t) {
    t.Field("stickmanLayer", &Barrel::stickmanLayer)
        .Field("radius", &Barrel::radius)
        .Field("kickForce", &Barrel::kickForce)
        .Field("upForce", &Barrel::upForce)
        .Field("noiseAngle", &Barrel::noiseAngle)
        .Field("fx", &Barrel::fx)
        .Field("direction", &Barrel::direction);
}

/*
 * Each physics step gathers the colliders in the zone, notes whether one of their targets burns,
 * then sets effects, sound and spray from that. Pushing depends on `prevDetectFire`, the result of
 * the previous step that found colliders, so the loop must run before that flag is updated. Awake
 * has to fill the effect controls first, because the volume calls go through them.
 */
#include "player/AirThrower.h"

#include "core/ITarget.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Mathf.h"
#include "platform/time/Noise.h"
#include "platform/time/Time.h"
#include "player/StreamPush.h"

using namespace platform;

namespace emberhold {

void AirThrower::Awake() {
    audioSource = GetComponent<AudioSource>();
    InitThower();
}

void AirThrower::InitThower() {
    // Both lists are emptied first so that a repeated call does not leave doubled entries.
    particles.clear();
    particleControls.clear();
    for (ParticleEffect* p : Owner().GetComponentsInChildren<ParticleEffect>())
        particles.emplace_back(p);
    if (particles.empty()) return;
    for (const auto& p : particles) particleControls.push_back(ParticleControl::Of(p));
    ChangeThrowerVolume(0.0f);
}

const std::vector<Collider*>& AirThrower::GetTargetColliders() {
    hitColliders.clear();
    if (const GameObject* zone = attackCollider.Get()) {
        const Transform& t = zone->GetTransform();
        // The overlap takes half sizes, so a local scale of (2, 2, 6) searches a box of 2 × 2 × 6
        // m. Scaling a parent of the zone does not change the box.
        Engine::Current().Physics().OverlapBox(t.Position(), t.LocalScale() * 0.5f, t.Rotation(),
                                               blowMask.value, hitColliders);
    }
    return hitColliders;
}

void AirThrower::ChangeThrowerVolume(float volume) {
    for (const ParticleControl& c : particleControls) c.Scale(volume);
}

void AirThrower::ChangeSfxVolume(float volume) {
    if (AudioSource* s = audioSource.Get()) s->SetVolume(volume);
}

void AirThrower::FixedUpdate() {
    if (GetTargetColliders().empty()) return;
    lastITarget = nullptr;
    detectFire = false;
    const StreamPush push{minForce, maxForce, maxRange};
    // The air's reach wavers over time.
    const float stretch =
        Mathf::Lerp(0.7f, 1.5f, Noise::Perlin(static_cast<float>(Time::GameTime()), 0.0f));
    for (Collider* c : hitColliders) {
        lastITarget = c->Owner().GetComponent<ITarget>();
        if (!lastITarget) continue;
        if (!lastITarget->EmptyFire()) {
            detectFire = true;
            // With several burning targets the last one in overlap order gets the spray. The
            // position is kept when none burns.
            lastFirePosition = lastITarget->Position();
        }
        if (prevDetectFire) push.Blow(*lastITarget, GetTransform(), stretch);
    }
    ChangeThrowerVolume(detectFire ? 1.0f : 0.0f);
    const float current = audioSource ? audioSource->Volume() : 0.0f;
    // Closes a share of the gap each step instead of jumping. With a step of 0.02 s the share is
    // 0.1, so from silence the volume goes 0.03, 0.057 and on toward 0.3.
    ChangeSfxVolume(Mathf::Lerp(current, detectFire ? 0.3f : 0.0f, Time::FixedDeltaTime() * 5.0f));
    prevDetectFire = detectFire;
    if (ParticleEffect* fx = increaseFX.Get()) {
        if (GameObject* parent = fx->Owner().Parent())
            parent->GetTransform().SetPosition(lastFirePosition);
        fx->rateOverTime = detectFire ? 6.0f : 0.0f;
    }
}

void AirThrower::Reflect(TypeBuilder<AirThrower>& t) {
    t.Field("minForce", &AirThrower::minForce)
        .Field("maxForce", &AirThrower::maxForce)
        .Field("maxRange", &AirThrower::maxRange)
        .Field("attackCollider", &AirThrower::attackCollider)
        .Field("blowMask", &AirThrower::blowMask)
        .Field("increaseFX", &AirThrower::increaseFX);
}

}  // namespace emberhold

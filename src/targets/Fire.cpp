#include "targets/Fire.h"

#include <algorithm>

#include "infra/SoundManager.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

constexpr float OUT_VOLUME = 0.7f;

}  // namespace

void Fire::Init() {
    if (initialized) return;
    rb = Owner().GetComponent<Rigidbody>();
    if (GameObject* g = glow.Get()) glowScale = g->GetTransform().LocalScale();
    particles.clear();
    for (ParticleEffect* p : Owner().GetComponentsInChildren<ParticleEffect>())
        if (p != steam.Get()) particles.emplace_back(p);
    if (particles.empty()) return;  // still burns down and goes out, just invisibly
    particleControls.clear();
    for (const auto& p : particles)
        particleControls.push_back({p, p->rateOverTimeMultiplier, p->startSize, p->startSpeed});
    ChangeVolume(startVolume);
    initialized = true;
}

void Fire::ChangeVolume(float v) {
    volume = v;
    for (const ParticleControl& c : particleControls) c.Scale(volume);
    if (GameObject* g = glow.Get()) {
        g->SetActive(volume > 0.0f);
        g->GetTransform().SetLocalScale(glowScale * std::clamp(0.35f + 0.65f * volume, 0.0f, 1.0f));
    }
}

glm::vec3 Fire::Position() const {
    return GetTransform().Position();
}

void Fire::Blow(glm::vec3 force) {
    if (volume <= 0.0f) return;
    if (applyPush)
        if (Rigidbody* body = rb.Get())
            body->AddForceAtPosition(force + glm::vec3(0, 20, 0),
                                     Position() + Random::InsideUnitSphere(), ForceMode::Force);
    if (volume < 0.05f) {
        ChangeVolume(0.0f);
        if (ParticleEffect* s = steam.Get()) s->EmitBurst(STEAM_PUFF);
        Trace::Emit("fire_out", {{"name", Owner().Name()}});
        if (SoundManager* sounds = SoundManager::Instance())
            sounds->PlaySFX("fire-out", OUT_VOLUME);
        OnTargetDestroy().Raise(*this);
        return;
    }
    ChangeVolume(volume - Time::DeltaTime() / deadTime);
}

void Fire::Reflect(TypeBuilder<Fire>& t) {
    t.Field("applyPush", &Fire::applyPush)
        .Field("startVolume", &Fire::startVolume)
        .Field("volume", &Fire::volume)
        .Field("deadTime", &Fire::deadTime)
        .Field("glow", &Fire::glow)
        .Field("steam", &Fire::steam);
}

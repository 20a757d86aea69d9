/*
 * Burns down under repeated pushes and drives the visuals from a single volume. Init records the
 * full glow and particle settings, ChangeVolume scales from those records, and Blow lowers the
 * volume until the fire goes out. Going out sets the outFlare timer, which Update then counts down
 * to animate the glow and hide it.
 */
#include "targets/Fire.h"

#include <algorithm>

#include "infra/SoundManager.h"
#include "platform/diagnostics/Trace.h"
#include "platform/render/MeshRenderer.h"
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
    if (GameObject* g = glow.Get()) {
        glowScale = g->GetTransform().LocalScale();
        if (const auto* r = g->GetComponent<MeshRenderer>()) glowColor = r->material.color;
    }
    particles.clear();
    // The steam is left out so that ChangeVolume does not scale it.
    for (ParticleEffect* p : Owner().GetComponentsInChildren<ParticleEffect>())
        if (p != steam.Get()) particles.emplace_back(p);
    if (particles.empty()) return;  // still burns down and goes out, just invisibly
    particleControls.clear();
    for (const auto& p : particles) particleControls.push_back(ParticleControl::Of(p));
    ChangeVolume(startVolume);
    initialized = true;
}

void Fire::ChangeVolume(float v) {
    volume = v;
    for (const ParticleControl& c : particleControls) c.Scale(volume);
    if (GameObject* g = glow.Get()) {
        g->SetActive(volume > 0.0f);
        // The glow shrinks more slowly than the volume: 0.5 gives 0.35 + 0.325 = 0.675 of full
        // scale, and just above 0 it still has about 0.35.
        g->GetTransform().SetLocalScale(glowScale * std::clamp(0.35f + 0.65f * volume, 0.0f, 1.0f));
    }
}

void Fire::Update() {
    if (outFlare <= 0.0f) return;
    outFlare = std::max(outFlare - Time::DeltaTime(), 0.0f);
    GameObject* g = glow.Get();
    if (!g) return;
    // Flares at once, then shrinks back a little as it fades.
    const float k = outFlare / OUT_FLARE_SECONDS;
    // As k runs from 1 to 0 the factor falls from 1.8 to 1.4; the fading alpha below, not the
    // size, makes the glow vanish.
    g->GetTransform().SetLocalScale(glowScale *
                                    (1.0f + (OUT_FLARE_SCALE - 1.0f) * (0.5f + 0.5f * k)));
    auto* r = g->GetComponent<MeshRenderer>();
    // Alpha stays full until k drops to 0.5, then falls linearly to 0.
    if (r) r->material.color = {glm::vec3(glowColor), glowColor.w * std::min(1.0f, 2.0f * k)};
    if (outFlare > 0.0f) return;
    if (r) r->material.color = glowColor;
    g->SetActive(false);
}

glm::vec3 Fire::Position() const {
    return GetTransform().Position();
}

void Fire::Blow(glm::vec3 force) {
    // A fire that is out ignores further pushes, so the steam, sound and destroy event are not
    // repeated.
    if (volume <= 0.0f) return;
    if (applyPush)
        if (Rigidbody* body = rb.Get())
            body->AddForceAtPosition(force + glm::vec3(0, 20, 0),
                                     Position() + Random::InsideUnitSphere(), ForceMode::Force);
    if (volume < 0.05f) {
        // Sets the volume to 0 before the event is raised, so a listener asking EmptyFire gets
        // true. It also hides the glow, which is why the flare shows it again below.
        ChangeVolume(0.0f);
        if (ParticleEffect* s = steam.Get()) s->EmitBurst(STEAM_PUFF);
        if (GameObject* g = glow.Get()) {
            outFlare = OUT_FLARE_SECONDS;
            g->SetActive(true);
        }
        Trace::Emit("fire_out", [&] { return nlohmann::json{{"name", Owner().Name()}}; });
        if (SoundManager* sounds = SoundManager::Instance())
            sounds->PlaySFX("fire-out", OUT_VOLUME);
        OnTargetDestroy().Raise(*this);
        return;
    }
    // With deadTime 5 and a 0.02 s step each push takes 0.004: from 1, push 238 leaves 0.048 and
    // the next one puts the fire out.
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

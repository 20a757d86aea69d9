/*
 * Aims a water stream from the touch position and pushes what it lands on. FixedUpdate casts the
 * camera ray, and OnHit or OnMiss leaves its result in `hit` and `detectFire`. Update then reads
 * `hit.distance` to rebuild the stream through CreateStream and lays the nozzle model along its
 * first segment. `guides_` keeps the lagging positions from frame to frame, while `points` is
 * derived from them and feeds the mesh, the splash and the model.
 */
#include "player/WaterThrower.h"

#include <algorithm>
#include <cmath>

#include "core/GameConst.h"
#include "core/Gameplay.h"
#include "infra/SoundManager.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Mathf.h"
#include "platform/time/Noise.h"
#include "platform/time/Time.h"
#include "player/AimCursor.h"
#include "player/FigureSplash.h"
#include "player/StreamPush.h"

using namespace platform;

namespace emberhold {
namespace {

constexpr float AIM_DISTANCE = 100.0f;
constexpr float SPLASH_RADIUS = 1.0f;
constexpr float SIZZLE_INTERVAL = 0.4f;
constexpr float SIZZLE_VOLUME = 0.35f;

// The live run while it plays and the player has started aiming: an idle player's untouched
// cursor must not put out the fires, and the start screen shows no stream.
Gameplay* SprayingGame() {
    Gameplay* g = Gameplay::Instance().Get();
    if (!g || !g->IsPlaying()) return nullptr;
    const AimCursor* cursor = g->Aim();
    // With no cursor there is no drag to wait for, so the stream runs whenever the game plays.
    return !cursor || cursor->dragged ? g : nullptr;
}

}  // namespace

void WaterThrower::Awake() {
    audioSource = Owner().GetComponent<AudioSource>();
}

void WaterThrower::Start() {
    if (!particleTemplate)
        Log::Error("{}: WaterThrower has no particleTemplate; the stream cannot be built",
                   Owner().Path());
    // CreateStream places new guides starting from `lastPoint`, so it must be set first. At the
    // default range the call below makes 15 / 0.5 = 30 guides.
    lastPoint = GetTransform().Position();
    CreateStream(maxRange, RADIUS);
    if (Stroke* s = stroke.Get()) {
        // The mesh is built in world coordinates: its object sits at the origin, unturned.
        Transform& t = s->GetTransform();
        t.SetParent(nullptr, true);
        t.SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        t.SetLocalScale(glm::vec3(1.0f));
    }
    // FixedUpdate turns this object; as a child the nozzle would swing with it instead of holding
    // the pose Update gives it.
    if (GameObject* m = model.Get()) m->GetTransform().SetParent(nullptr, true);
}

float WaterThrower::ForceAt(float distance, float noise) const {
    return StreamPush{minForce, maxForce, maxRange}.Force(distance, Stretch(noise));
}

// Noise 0 gives 0.8, 0.5 gives 1.0 and 1 gives 1.2, so the factor swings evenly around 1.
float WaterThrower::Stretch(float noise) {
    return Mathf::Lerp(0.8f, 1.2f, noise);
}

void WaterThrower::FixedUpdate() {
    Gameplay* game = SprayingGame();
    if (!game) return;
    Camera* camera = cam.Get() ? cam.Get() : game->mainCamera.Get();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(glm::vec2(game->TouchPosition()));
    // Both are cleared before the cast: PushTargets can only set `detectFire` to true, so an old
    // value would keep the hiss and the extra spray going after the fire is out.
    hit = RaycastHit{};
    detectFire = false;
    if (Engine::Current().Physics().Raycast(ray.origin, ray.direction, AIM_DISTANCE,
                                            GameConst::Data().attackLayer, hit))
        OnHit();
    else
        OnMiss(ray.direction);
    if (ParticleEffect* fx = increaseFX.Get()) fx->rateOverTime = detectFire ? 6.0f : 0.0f;
    Sizzle();
}

void WaterThrower::OnHit() {
    const glm::vec3 dir = hit.point - GetTransform().Position();
    if (glm::dot(dir, dir) > 1e-10f)
        GetTransform().SetRotation(Transform::LookRotation(glm::normalize(dir)));
    // Must run before the volume is chosen, because it decides `detectFire`.
    PushTargets();
    if (GameObject* fx = hitFX.Get()) {
        fx->SetActive(true);
        // The last centre-line point trails the real hit point, so the splash stays on the visible
        // end of the water.
        if (!points.empty()) fx->GetTransform().SetPosition(points.back());
        fx->GetTransform().SetRotation(GetTransform().Rotation());
    }
    // Closes part of the gap each step: with a 0.02 s step the share is 0.1, so a volume of 0.1
    // moves to 0.12 on its way to 0.3.
    ChangeSfxVolume(
        Mathf::Lerp(SfxVolume(), detectFire ? 0.3f : 0.1f, Time::FixedDeltaTime() * 5.0f));
    if (ParticleEffect* fx = increaseFX.Get())
        if (GameObject* parent = fx->Owner().Parent(); parent && hitFX)
            parent->GetTransform().SetPosition(hitFX->GetTransform().Position());
}

void WaterThrower::PushTargets() {
    Engine::Current().Physics().OverlapSphere(hit.point, SPLASH_RADIUS, throwMask.value,
                                              hitColliders_);
    const float noise = Noise::Perlin(static_cast<float>(Time::GameTime()), 0.0f);
    const StreamPush push{minForce, maxForce, maxRange};
    for (Collider* c : hitColliders_) {
        ITarget* target = c->Owner().GetComponent<ITarget>();
        if (!target) continue;
        push.Blow(*target, GetTransform(), Stretch(noise));
        if (!target->EmptyFire()) detectFire = true;
    }
    FigureSplash::Push(hit.point, SPLASH_RADIUS, GetTransform().Position(),
                       ForceAt(hit.distance, noise), Owner(), hitColliders_);
}

void WaterThrower::OnMiss(const glm::vec3& rayDirection) {
    if (GameObject* fx = hitFX.Get()) fx->SetActive(false);
    // A miss still needs a length: Update draws the stream at full range along the ray.
    hit.distance = maxRange;
    GetTransform().SetRotation(Transform::LookRotation(rayDirection));
    ChangeSfxVolume(Mathf::Lerp(SfxVolume(), 0.0f, Time::FixedDeltaTime() * 5.0f));
}

void WaterThrower::Update() {
    const bool spraying = SprayingGame() != nullptr;
    ShowStream(spraying);
    if (!spraying) return;
    if (hit.distance > 0.0f) CreateStream(hit.distance, RADIUS);
    GameObject* m = model.Get();
    if (!m || points.size() < 2) return;
    if (!particles[0] || !particles[1]) {
        lostParticle_.Error("{}: a stream particle was destroyed; the nozzle model stays put",
                            Owner().Path());
        return;
    }
    const glm::vec3 p0 = points[0];
    const glm::vec3 d = points[1] - p0;
    m->GetTransform().SetPosition(p0);
    if (glm::dot(d, d) > 1e-10f)
        m->GetTransform().SetRotation(Transform::LookRotation(glm::normalize(d)));
}

void WaterThrower::Sizzle() {
    // Water on a burning fire hisses, a short effect over the water loop while it lasts.
    sizzleWait_ = std::max(0.0f, sizzleWait_ - Time::FixedDeltaTime());
    // The wait has also run down while no fire was hit, so after 0.4 s without a sound the next
    // burning target hisses at once.
    if (!detectFire || sizzleWait_ > 0.0f) return;
    sizzleWait_ = SIZZLE_INTERVAL;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySFX("sizzle", SIZZLE_VOLUME);
}

void WaterThrower::ShowStream(bool shown) {
    if (Stroke* s = stroke.Get(); s && s->Owner().ActiveSelf() != shown)
        s->Owner().SetActive(shown);
    // FixedUpdate does nothing while the player is not spraying, so the splash and the water loop
    // have to be stopped here.
    if (shown) return;
    if (GameObject* fx = hitFX.Get()) fx->SetActive(false);
    ChangeSfxVolume(0.0f);
}

float WaterThrower::SfxVolume() const {
    const AudioSource* a = audioSource.Get();
    return a ? a->Volume() : 0.0f;
}

void WaterThrower::ChangeSfxVolume(float volume) {
    if (AudioSource* a = audioSource.Get()) a->SetVolume(volume);
}

float WaterThrower::ArcLift(size_t k, size_t count, float length) {
    if (count < 2) return 0.0f;
    const float t = static_cast<float>(k) / static_cast<float>(count - 1);
    return 4.0f * ARC * length * t * (1.0f - t);
}

void WaterThrower::MoveGuideObject(size_t k, const glm::vec3& origin, float gameTime) {
    GameObject* p = particles[k].Get();
    if (!p) return;
    p->SetActive(debug && static_cast<int>(k) < particleCount);
    if (!debug) return;
    Transform& t = p->GetTransform();
    t.SetPosition(guides_[k]);
    const glm::vec3 out = guides_[k] - origin;
    if (glm::dot(out, out) > 1e-10f) t.SetRotation(Transform::LookRotation(glm::normalize(out)));
    const float wobble = Noise::Perlin(gameTime + static_cast<float>(k), 0.0f);
    t.SetLocalScale(glm::vec3(RADIUS * (1.0f + 0.5f * wobble)));
}

void WaterThrower::CreateStream(float length, float radius) {
    const int count = static_cast<int>(std::nearbyint(length / radius));  // halves go to even
    // At 0.5 m spacing, lengths below 0.75 m round to fewer than two points and the previous
    // stream stays.
    if (count < 2) return;
    particleCount = count;
    startParticleCount = static_cast<int>(particles.size());
    const glm::vec3 origin = GetTransform().Position();
    const glm::vec3 forward = GetTransform().Forward();
    if (GameObject* tmpl = particleTemplate.Get()) {
        // The chain only grows: going from 30 to 40 adds 10 guides, while going down to 20 adds
        // none and keeps the spares. `particles` and `guides_` must grow together, since they
        // share an index.
        for (int i = 0; i < particleCount - startParticleCount; ++i) {
            GameObject& p = Instantiate(*tmpl);
            p.GetTransform().SetPosition(lastPoint + forward * (static_cast<float>(i) * radius));
            p.SetActive(debug);
            particles.emplace_back(&p);
            guides_.push_back(p.GetTransform().Position());
            lastPoint = guides_.back();
        }
    }
    points.resize(std::min(static_cast<size_t>(particleCount), particles.size()));
    const float frame = Time::DeltaTime();
    const float gameTime = static_cast<float>(Time::GameTime());
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (size_t k = 0; k < particles.size(); ++k) {
        if (!particles[k]) continue;
        const float kf = static_cast<float>(k);
        const glm::vec3 goal = origin + forward * radius * kf;
        // The follow rate falls to half toward the far end, which makes the tail lag and the
        // stream bend. With throwForce 15 and a 0.02 s frame, guide 0 closes 0.3 of its gap and
        // guide 15 of 30 closes 0.225; the clamp stops a long frame from overshooting.
        const float factor = glm::clamp(
            Mathf::Lerp(1.0f, 0.5f, kf / static_cast<float>(particleCount)) * throwForce * frame,
            0.0f, 1.0f);
        guides_[k] += (goal - guides_[k]) * factor;
        MoveGuideObject(k, origin, gameTime);
        // The lift goes into `points` alone; added to `guides_` it would carry over into the next
        // frame's follow step.
        if (k < points.size()) points[k] = guides_[k] + up * ArcLift(k, points.size(), length);
    }
    if (!particles.empty() && particles.back()) lastPoint = guides_.back();
    if (points.size() >= 3)
        if (Stroke* s = stroke.Get()) s->CreateMesh(points);
}

void WaterThrower::Reflect(TypeBuilder<WaterThrower>& t) {
    t.Field("minForce", &WaterThrower::minForce)
        .Field("maxForce", &WaterThrower::maxForce)
        .Field("maxRange", &WaterThrower::maxRange)
        .Field("throwForce", &WaterThrower::throwForce)
        .Field("throwMask", &WaterThrower::throwMask)
        .Field("cam", &WaterThrower::cam)
        .Field("stroke", &WaterThrower::stroke)
        .Field("hitFX", &WaterThrower::hitFX)
        .Field("model", &WaterThrower::model)
        .Field("increaseFX", &WaterThrower::increaseFX)
        .Field("debug", &WaterThrower::debug)
        .Field("particleTemplate", &WaterThrower::particleTemplate);
}

}  // namespace emberhold

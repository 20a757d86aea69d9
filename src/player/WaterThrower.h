#pragma once
// The player's hose. Every physics step it casts the aim into the level, turns the nozzle to
// the point hit and pushes every target in a splash sphere there with a force that falls off
// with distance. Every frame a chain of guide points lags behind the aim so the stream curves;
// their positions, lifted into a gentle arc that still meets the nozzle and the point hit, are
// the centre line the Stroke mesh is built along. The guide objects only show (and only move)
// with `debug` on.
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/diagnostics/OnceReport.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerMask.h"
#include "player/Stroke.h"

class ITarget;

namespace emberhold {

class WaterThrower : public platform::Component {
public:
    /// Push at the far end of the range, and at zero distance.
    float minForce = 8.0f;
    float maxForce = 16.0f;
    /// Stream length on a miss, and the distance where the push falls to minForce (m).
    float maxRange = 15.0f;
    /// Follow rate of the guide points (1/s).
    float throwForce = 15.0f;
    /// Layers whose bodies the splash sphere pushes.
    platform::LayerMask throwMask;
    platform::Ref<platform::Camera> cam;
    platform::Ref<Stroke> stroke;
    /// Splash shown at the stream's end while the aim hits something.
    platform::Ref<platform::GameObject> hitFX;
    /// The visible nozzle.
    platform::Ref<platform::GameObject> model;
    /// Extra spray while a burning target is being hit.
    platform::Ref<platform::ParticleEffect> increaseFX;
    /// Shows the guide points.
    bool debug = false;
    /// Template of one guide point.
    platform::Ref<platform::GameObject> particleTemplate;

    platform::Ref<platform::AudioSource> audioSource;
    platform::RaycastHit hit;
    bool detectFire = false;
    std::vector<platform::Ref<platform::GameObject>> particles;
    std::vector<glm::vec3> points;
    glm::vec3 lastPoint{0.0f};
    int particleCount = 0;
    int startParticleCount = 0;

    /// Spacing of the guide points (m): each stands for this much stream.
    static constexpr float RADIUS = 0.5f;
    /// Height of the stream's arc at its middle, per metre of stream.
    static constexpr float ARC = 0.05f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void ChangeSfxVolume(float volume);
    /// Height of the stream's arc above the straight line at guide point `k` of `count`, for a
    /// stream of `length` (m): 0 at both ends.
    static float ArcLift(size_t k, size_t count, float length);
    /// Rebuilds the guide points and the centre line for a stream of `length` (m).
    void CreateStream(float length, float radius);
    /// The push strength for a target `distance` away with noise factor `noise` in 0..1.
    float ForceAt(float distance, float noise) const;

    static void Reflect(platform::TypeBuilder<WaterThrower>& t);

private:
    void OnHit();
    void OnMiss(const glm::vec3& rayDirection);
    void PushTargets();
    float SfxVolume() const;
    /// How far the stream's noise (0..1) stretches the distances of its push.
    static float Stretch(float noise);
    /// Shows the stream and its splash only while the player sprays.
    void ShowStream(bool shown);
    /// Plays the "sizzle" now and then while the stream hits a burning target.
    void Sizzle();
    void MoveGuideObject(size_t k, const glm::vec3& origin, float gameTime);

    std::vector<platform::Collider*> hitColliders_;
    float sizzleWait_ = 0.0f;
    platform::OnceReport lostParticle_;
    // Where each guide point is, whether or not its object shows.
    std::vector<glm::vec3> guides_;
};

}  // namespace emberhold

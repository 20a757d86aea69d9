#pragma once
// The first-person player: rides the level's spline path from zone to zone and, while it
// stands, turns toward the nearest unfinished target of its zone (or of the level).
#include <vector>

#include <glm/glm.hpp>

#include "core/ITarget.h"
#include "core/Player.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/spline/SplinePath.h"
#include "platform/tween/Tween.h"
#include "player/Zone.h"

namespace emberhold {

class PlayerFPV : public Player {
public:
    /// The first-person camera rig; hidden until Play.
    platform::Ref<platform::GameObject> cam;
    /// Turning rate factor (1/s).
    float lookSpeed = 15.0f;
    /// Riding speed (m/s).
    float moveSpeed = 15.0f;
    /// The path the player rides.
    platform::Ref<platform::SplinePath> path;

    std::vector<platform::Ref<Zone>> zones;
    std::vector<platform::Ref<ITarget>> targets;
    platform::Ref<ITarget> target;
    glm::vec3 targetDirection{0.0f};
    int iZone = 0;
    float pos = 0.0f;
    platform::TweenHandle moveTween;

    glm::vec3 Position() const override;
    bool Dead() const override { return false; }
    void Stop() override {}
    void Init() override;
    void Play() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The zone the player stands in or rides to, or none after the last.
    Zone* CurrentZone() const;
    void OnTargetDestroy(ITarget& target);
    void MoveToNextZone();

    static void Reflect(platform::TypeBuilder<PlayerFPV>& t);

private:
    void PlaceAt(float pathPosition);
    void TurnTowardTarget();
    /// A FireTruck beside the player that has not arrived yet.
    bool WaitsForTruck() const;
};

}  // namespace emberhold

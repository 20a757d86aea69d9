#pragma once
// Obstacle avoidance for a walking figure: turns a wanted direction just far enough that the
// figure neither walks into an obstacle collider (swept at knee height) nor meets another
// steering figure soon (time to contact). Tries turns fanning out both ways from straight on.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerMask.h"

namespace platform {

class Steering : public Component {
public:
    /// The figure's radius for sweeps and contacts (m).
    float radius = 0.4f;
    /// How far ahead obstacles count (m).
    float lookAhead = 1.5f;
    /// Height above the object's origin of the obstacle sweep (m).
    float kneeHeight = 0.4f;
    /// How soon a meeting with another figure counts (s).
    float timeHorizon = 1.0f;
    /// Layers of obstacle colliders.
    LayerMask obstacleLayers{0xFFFFFFFFu};

    /// `wanted` (world, any length; only its level part is turned) turned toward the nearest
    /// free way; the same length. Straight on when every way is blocked equally.
    glm::vec3 Steer(const glm::vec3& wanted);
    /// The figure's velocity over the last physics step (m/s).
    glm::vec3 Velocity() const { return velocity_; }

    static void Reflect(TypeBuilder<Steering>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    /// Free distance along `direction` (unit, level), up to `lookAhead`.
    float FreeDistance(const glm::vec3& origin, const glm::vec3& direction) const;
    /// Keeps the other figures near enough to `origin` to be met within `lookAhead`.
    void GatherNeighbours(const glm::vec3& origin);
    /// Seconds until this figure moving at `velocity` touches a gathered neighbour; large when
    /// never.
    float TimeToContact(const glm::vec3& velocity) const;
    static std::vector<Steering*>& Live();

    struct Neighbour {
        glm::vec3 offset;    // level offset from this figure (m)
        glm::vec3 velocity;  // m/s
        float reach;         // both radii (m)
    };
    std::vector<Neighbour> neighbours_;  // storage reused between steers

    glm::vec3 velocity_{0.0f};
    glm::vec3 lastPosition_{0.0f};
    bool tracked_ = false;
};

}  // namespace platform

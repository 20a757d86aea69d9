#pragma once
// A stop of the first-person path: the targets that must be finished there.
#include <vector>

#include <glm/glm.hpp>

#include "core/ITarget.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class Zone : public platform::Component {
public:
    /// Objects whose targets belong to this zone (configured).
    std::vector<platform::Ref<platform::GameObject>> Targets;
    /// The zone's unfinished targets at creation, in order.
    std::vector<platform::Ref<ITarget>> iTargets;

    void Awake() override;
    /// Every target of the zone is finished (true for none).
    bool EmptyFire() const;
    /// The nearest unfinished target (the earliest on ties), or none when farther than
    /// `minDistance`.
    ITarget* GetNearestTarget(float minDistance, const glm::vec3& playerPosition) const;
    /// The zone's position on the player's path (waypoint units).
    float PathPos() const { return pathPos_; }
    void SetPathPos(float pos) { pathPos_ = pos; }

    static void Reflect(platform::TypeBuilder<Zone>& t);

private:
    float pathPos_ = 0.0f;
};

}  // namespace emberhold

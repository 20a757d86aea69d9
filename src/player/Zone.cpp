/*
 * Gathers the unfinished targets found under the configured objects once, at Awake, and answers
 * from that list whether work is left and which target is nearest. The list is not refilled
 * afterwards, so both queries skip references that have gone null and targets finished since.
 */
#include "player/Zone.h"

#include "platform/scene/GameObject.h"

namespace emberhold {

void Zone::Awake() {
    iTargets.clear();
    iTargets.reserve(Targets.size());
    for (const auto& ref : Targets) {
        platform::GameObject* obj = ref.Get();
        // An object inactive at this moment stays out for good; activating it later does not add
        // its targets.
        if (!obj || !obj->ActiveInHierarchy()) continue;
        for (ITarget* t : obj->GetComponentsInChildren<ITarget>())
            if (!t->EmptyFire()) iTargets.emplace_back(t);
    }
}

bool Zone::EmptyFire() const {
    for (const auto& ref : iTargets)
        if (const ITarget* t = ref.Get(); t && !t->EmptyFire()) return false;
    return true;
}

ITarget* Zone::GetNearestTarget(float minDistance, const glm::vec3& playerPosition) const {
    ITarget* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& ref : iTargets) {
        ITarget* t = ref.Get();
        if (!t || t->EmptyFire()) continue;
        const float d = glm::distance(t->Position(), playerPosition);
        if (!nearest || d < nearestDistance) {
            nearest = t;
            nearestDistance = d;
        }
    }
    // With unfinished targets 4 and 7 away, a minDistance of 5 gives the one at 4, and a
    // minDistance of 3 gives null.
    return nearest && nearestDistance <= minDistance ? nearest : nullptr;
}

void Zone::Reflect(platform::TypeBuilder<Zone>& t) {
    t.Field("Targets", &Zone::Targets);
}

}  // namespace emberhold

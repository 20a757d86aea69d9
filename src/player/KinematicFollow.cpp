/*
 * Steers a body toward a randomly chosen goal, one physics step at a time. Awake picks the first
 * goal and its deadline; FixedUpdate then moves and, once the deadline has passed, renews both.
 */
#include "player/KinematicFollow.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Noise.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

using namespace platform;

namespace emberhold {

namespace {
constexpr float ARRIVED = 0.1f;
}

void KinematicFollow::Awake() {
    KinematicMover::Awake();
    PickTarget();
    ScheduleRefresh();
}

void KinematicFollow::PickTarget() {
    if (_targets.empty()) return;
    // The draw does not leave out the current goal, so the same one can come up twice running.
    _target = _targets[static_cast<size_t>(Random::Range(0, static_cast<int>(_targets.size())))];
}

void KinematicFollow::ScheduleRefresh() {
    refreshTargetTime = static_cast<float>(Time::TimeSinceLevelLoad()) +
                        Random::Range(minRefreshTime, maxRefreshTime);
}

void KinematicFollow::FixedUpdate() {
    GameObject* goal = _target.Get();
    if (!goal) return;
    Transform& t = GetTransform();
    _moveDirection = goal->GetTransform().Position() - t.Position();
    const float time = static_cast<float>(Time::GameTime());
    _noiseMove = {Noise::Perlin(time, 0.0f), 0.0f, Noise::Perlin(0.0f, time)};
    const float distance = glm::length(_moveDirection);
    // Within 0.1 m only the noise moves the body, which also avoids dividing by a zero distance.
    // Farther out the unit direction and the noise add up, so the speed can exceed _moveSpeed.
    const glm::vec3 m = distance > ARRIVED ? _moveDirection / distance + _noiseMove : _noiseMove;
    MoveTo(t.Position() + Time::FixedDeltaTime() * _moveSpeed * m);
    if (refreshTargetTime < Time::TimeSinceLevelLoad()) {
        ScheduleRefresh();
        PickTarget();
    }
}

void KinematicFollow::Reflect(TypeBuilder<KinematicFollow>& t) {
    t.Field("_moveSpeed", &KinematicFollow::_moveSpeed)
        .Field("_targets", &KinematicFollow::_targets)
        .Field("minRefreshTime", &KinematicFollow::minRefreshTime)
        .Field("maxRefreshTime", &KinematicFollow::maxRefreshTime);
}

}  // namespace emberhold

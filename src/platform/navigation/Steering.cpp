/*
 * Takes the first of a fixed list of turns that is clear of obstacles and of other figures, or the
 * best scored one when none is clear. FixedUpdate measures velocity from the change of position,
 * and a static list of enabled components lets a figure read the positions and velocities of the
 * others. Steer gathers the neighbours once, then tests each turn with a physics sweep and a
 * time-to-contact calculation over that gathered list.
 */
#include "platform/navigation/Steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Ordered by size, so the first clear entry is also the smallest turn; at equal size the positive
// side wins.
constexpr float TURNS[] = {0, 25, -25, 50, -50, 75, -75, 100, -100, 135, -135};
constexpr float NEVER = std::numeric_limits<float>::max();

// Positive degrees carry +Z toward +X: (0, 0, 1) turned by 90 becomes (1, 0, 0).
glm::vec3 TurnAboutUp(const glm::vec3& v, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

void Steering::Reflect(TypeBuilder<Steering>& t) {
    t.Field("radius", &Steering::radius)
        .Field("lookAhead", &Steering::lookAhead)
        .Field("kneeHeight", &Steering::kneeHeight)
        .Field("timeHorizon", &Steering::timeHorizon)
        .Field("obstacleLayers", &Steering::obstacleLayers);
}

std::vector<Steering*>& Steering::Live() {
    static std::vector<Steering*> live;
    return live;
}

void Steering::OnEnable() {
    Live().push_back(this);
    // Makes the next FixedUpdate report zero velocity instead of a jump from the position held
    // before the component was disabled.
    tracked_ = false;
}

void Steering::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    velocity_ = glm::vec3(0.0f);
}

void Steering::FixedUpdate() {
    const glm::vec3 p = GetTransform().Position();
    velocity_ = tracked_ ? (p - lastPosition_) / Time::FixedDeltaTime() : glm::vec3(0.0f);
    lastPosition_ = p;
    tracked_ = true;
}

float Steering::FreeDistance(const glm::vec3& origin, const glm::vec3& direction) const {
    RaycastHit hit;
    const glm::vec3 knee = origin + glm::vec3(0.0f, kneeHeight, 0.0f);
    // Both capsule ends are the same point, so the sweep is that of a sphere.
    if (!Engine::Current().Physics().CapsuleCast(knee, knee, radius, direction, lookAhead,
                                                 obstacleLayers.value, hit, false, &Owner()))
        return lookAhead;
    return hit.distance;
}

void Steering::GatherNeighbours(const glm::vec3& origin) {
    neighbours_.clear();
    for (const Steering* other : Live()) {
        if (other == this) continue;
        glm::vec3 d = other->GetTransform().Position() - origin;
        d.y = 0.0f;
        const float reach = radius + other->radius;
        // With two radii of 0.4 and a look-ahead of 1.5, figures beyond 2.3 m are left out.
        if (glm::dot(d, d) > (lookAhead + reach) * (lookAhead + reach)) continue;
        neighbours_.push_back({d, other->velocity_, reach});
    }
}

float Steering::TimeToContact(const glm::vec3& velocity) const {
    float soonest = NEVER;
    for (const Neighbour& n : neighbours_) {
        const glm::vec3& d = n.offset;
        glm::vec3 v = velocity - n.velocity;
        v.y = 0.0f;
        // Smallest t >= 0 with |d - v t| = reach.
        const float a = glm::dot(v, v), b = glm::dot(d, v), c = glm::dot(d, d) - n.reach * n.reach;
        // The circles already overlap. A pair moving apart is ignored, so that touching figures
        // can separate.
        if (c <= 0.0f) {
            if (b > 0.0f) soonest = 0.0f;  // already touching and closing in
            continue;
        }
        // Squaring gives a t^2 - 2 b t + c = 0. For d = (2, 0, 0), v = (1, 0, 0) and reach 0.8: a
        // = 1, b = 2, c = 3.36, disc = 0.64, so contact comes at 2 - 0.8 = 1.2 s.
        const float disc = b * b - a * c;
        // No relative motion, a pass without touching, or moving apart: no contact ahead, and no
        // division by a near-zero a.
        if (a < 1e-8f || disc < 0.0f || b <= 0.0f) continue;
        soonest = std::min(soonest, (b - std::sqrt(disc)) / a);
    }
    return soonest;
}

glm::vec3 Steering::Steer(const glm::vec3& wanted) {
    glm::vec3 flat(wanted.x, 0.0f, wanted.z);
    const float length = glm::length(flat);
    if (length < 1e-4f || !IsActiveAndEnabled()) return wanted;
    flat /= length;
    const glm::vec3 origin = GetTransform().Position();
    // At least 1 m/s, so a figure at rest still predicts contacts in the direction it is about to
    // take.
    const float speed = std::max(glm::length(velocity_), 1.0f);
    float bestScore = -1.0f;
    glm::vec3 best = flat;
    GatherNeighbours(origin);
    for (float turn : TURNS) {
        const glm::vec3 dir = TurnAboutUp(flat, turn);
        const float free = FreeDistance(origin, dir);
        const float contact = TimeToContact(dir * speed);
        if (free >= lookAhead && contact > timeHorizon) {
            best = dir;
            break;
        }
        // Partly blocked: prefer the way that stays free longest.
        const float score =
            std::min(free / lookAhead, std::min(contact, timeHorizon) / timeHorizon);
        // Strictly greater, so a tie keeps the earlier, smaller turn. Scores start at 0, above the
        // initial -1, so the first turn tried is taken at first.
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    return best * length + glm::vec3(0.0f, wanted.y, 0.0f);
}

}  // namespace platform

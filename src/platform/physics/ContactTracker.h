#pragma once
// Turns the contact manifolds of a step into Enter/Stay/Exit callbacks (engine-internal).
// After each step the touching collider pairs are gathered and compared with the previous
// step's; then every callback is sent to the components of both colliders' objects (and of
// their rigidbodies' objects when those differ). Everything is collected before anything is
// sent, and every object is looked up again through a Ref before it hears a callback, so a
// callback may deactivate or destroy objects, or cast rays, safely.
//
// A partner that was deactivated still causes an Exit on the other side; one that was
// destroyed does not (there is no collider left to report).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collision.h"
#include "platform/scene/ContactHooks.h"
#include "platform/scene/Ref.h"

class btCollisionDispatcher;

namespace platform {

class Collider;
class GameObject;

class ContactTracker {
public:
    /// Manifold points farther apart than this (m) do not count as touching, unless the
    /// solver pushed on them in the step.
    static constexpr float CONTACT_DISTANCE = 0.01f;

    /// Reads the touching pairs from the dispatcher's manifolds after a step.
    void Gather(btCollisionDispatcher& dispatcher);
    /// Sends the callbacks for the pairs gathered last, against those of the step before.
    void Dispatch();
    /// Adds the pairs touching now to those known from the last step, sending nothing: for
    /// objects that started to listen since.
    void CatchUp(btCollisionDispatcher& dispatcher);

private:
    struct Point {
        uint64_t a, b;
        bool trigger;
        ContactHearing hearing;  // what either side hears
        uint32_t sequence;       // keeps the manifold order within a pair
        Collider* colliderA;
        Collider* colliderB;
        ContactPoint forA;
        glm::vec3 velocityOfBForA;
    };
    struct Pair {
        uint64_t a, b;
        bool trigger;
        ContactHearing hearing;
        Collider* gatheredA;  // valid in the step that gathered the pair
        Collider* gatheredB;
        // Taken over from the last step while the pair keeps touching: a handle is made once
        // per contact, not once per step.
        Ref<Collider> colliderA, colliderB;
        size_t first = 0, count = 0;
        glm::vec3 velocityOfBForA{0.0f};
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        const Pair* pair;
    };

    void Reserve(const btCollisionDispatcher& dispatcher);
    void GroupPoints();
    static void Hold(Pair& pair);
    void Send(const Event& event);
    void SendSide(Phase phase, const Pair& pair, bool sideA);

    std::vector<Point> points_;
    std::vector<Pair> current_, previous_, merged_;
    std::vector<ContactPoint> viewA_, viewB_;
    std::vector<Event> events_;
};

}  // namespace platform

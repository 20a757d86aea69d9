#pragma once
// One body of an active ragdoll: the Rigidbody on this object (a capsule joined to its parent
// muscle by a joint), the bone of the drawn figure it follows (`target`), its multipliers of
// the figure's weights, and the link back to its ragdoll and its index there. It reports hits
// by anything outside its own ragdoll.
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

namespace platform {

class ActiveRagdoll;
class GameObject;
struct Collision;

/// A contact of a muscle with something outside its ragdoll.
struct MuscleHit {
    /// Index of the muscle in its ragdoll.
    int muscleIndex = -1;
    /// The object touched; valid during the callback only.
    GameObject* other = nullptr;
    /// Relative velocity at the first contact (m/s).
    glm::vec3 relativeVelocity{0.0f};
    /// World point of the first contact (m).
    glm::vec3 point{0.0f};
};

class Muscle : public Component {
public:
    Muscle() = default;
    /// Copies the field values only; the copy is linked by its own ragdoll.
    Muscle(const Muscle& other);

    /// The bone of the drawn figure this muscle follows and moves.
    Ref<GameObject> target;
    /// Multiplier of the ragdoll's muscle weight (how hard it holds the animated angles).
    float muscleWeight = 1.0f;
    /// Multiplier of the ragdoll's pin weight (how hard it is pulled to the animated place).
    float pinWeight = 1.0f;
    /// Multiplier of the ragdoll's mapping weight (how far its bone shows the physics).
    float mappingWeight = 1.0f;

    /// The Rigidbody on this object, or null.
    Rigidbody* Body() const;
    /// True while the muscle is moved by the animation instead of simulated.
    bool IsKinematic() const;
    /// Switches the body between following the animated bone exactly and being simulated.
    void SetKinematic(bool kinematic);
    /// The ragdoll that owns this muscle, or null before it was linked.
    ActiveRagdoll* Ragdoll() const { return ragdoll_.Get(); }
    /// Index of this muscle in its ragdoll's muscles, or -1 before it was linked.
    int Index() const { return index_; }

    /// Raised on each new contact with something outside the ragdoll.
    Event<const MuscleHit&>& Hit() { return hit_; }

    static void Reflect(TypeBuilder<Muscle>& t);

protected:
    void OnCollisionEnter(const Collision& collision) override;

private:
    friend class ActiveRagdoll;

    Ref<ActiveRagdoll> ragdoll_;
    mutable Ref<Rigidbody> body_;  // looked up again once destroyed
    int index_ = -1;
    Event<const MuscleHit&> hit_;
};

}  // namespace platform

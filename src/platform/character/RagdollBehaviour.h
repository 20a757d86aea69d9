#pragma once
// Base of the behaviours an ActiveRagdoll runs (the balance behaviour first). They sit on the
// ragdoll's object or below it and are found, in hierarchy order, when the ragdoll wakes.
#include "platform/scene/Component.h"

namespace platform {

class ActiveRagdoll;
struct MuscleHit;

class RagdollBehaviour : public Component {
public:
    /// The ragdoll this behaviour drives, or null before it was found.
    ActiveRagdoll* Ragdoll() const { return ragdoll_; }

protected:
    friend class ActiveRagdoll;

    /// A muscle of the ragdoll touched something outside it.
    virtual void OnMuscleHit(const MuscleHit&) {}

private:
    ActiveRagdoll* ragdoll_ = nullptr;
};

}  // namespace platform

#pragma once
// A physical copy of an animated figure. Its muscles (capsule bodies joined by joints, listed
// in `muscles` in a fixed order) are driven every physics step toward the pose of the bones
// they follow:
// - pin: a spring-damper force pulls each muscle to its bone's place (pinWeight × the muscle's
//   multiplier; 0 is limp), with gravity compensated by the same share;
// - muscle: a spring-damper torque turns it toward its bone's rotation (muscleWeight × the
//   muscle's multiplier), scaled by the body's inertia.
// After each frame's animation (the target root's Animator), the drawn bones are blended
// from the animated pose toward the muscles' by mappingWeight × the muscle's multiplier.
//
// The ragdoll's own object must not be moved by a parent: put it beside the moving figure.
// The target poses are kept relative to `targetRoot`, so a walking figure drags its
// muscles along. A bone whose parent bone is followed by an earlier muscle is posed through its
// local rotation (its offset stays the animated one); bones below the first are not scaled. The
// shipped stick-figure rig (Prefabs/StickFigure) has 11 muscles in this order: 0 Hips, 1
// LeftUpperLeg, 2 LeftLowerLeg, 3 RightUpperLeg, 4 RightLowerLeg, 5 Spine, 6 Head, 7 LeftUpperArm,
// 8 LeftLowerArm, 9 RightUpperArm, 10 RightLowerArm.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/character/Muscle.h"
#include "platform/character/RagdollBehaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace platform {

class Animator;

class ActiveRagdoll : public Component {
public:
    ActiveRagdoll() = default;
    /// Copies the field values only.
    ActiveRagdoll(const ActiveRagdoll& other);

    /// The muscles in their fixed order (index = muscle index); the first is the root (hips).
    std::vector<Ref<Muscle>> muscles;
    /// The animated figure's root; its Animator (if any) triggers the mapping each frame.
    Ref<GameObject> targetRoot;
    /// How strongly the muscles are pulled to the animated places, 0..1 (0 is limp).
    float pinWeight = 1.0f;
    /// How strongly the muscles hold the animated rotations, 0..1.
    float muscleWeight = 1.0f;
    /// How far the drawn figure follows the physical copy, 0..1 (1 fully).
    float mappingWeight = 1.0f;
    /// Seconds Kill takes to let the muscles go limp.
    float killBlendDuration = 1.0f;
    /// Stiffness of the pin at weight 1 (1/s²); critically damped.
    float pinStrength = 120.0f;
    /// Stiffness of the muscles at weight 1 (1/s²); critically damped.
    float muscleStrength = 400.0f;
    /// Share of gravity the pin cancels (1: a fully pinned figure does not sag).
    float gravityCompensation = 1.0f;

    /// Number of muscles.
    int MuscleCount() const { return static_cast<int>(muscles.size()); }
    /// The muscle at `index`, or null when it is out of range or gone.
    Muscle* GetMuscle(int index) const;
    /// The behaviours found under the ragdoll's object, in hierarchy order.
    const std::vector<Ref<RagdollBehaviour>>& Behaviours() const { return behaviours_; }
    /// Distance of muscle `index` from its bone's animated place (m); 0 when unknown.
    float PinError(int index) const;
    /// Name shown in traces: the ragdoll object's parent's name, or its own for a root.
    const std::string& FigureName() const;

    /// Lets the muscles go limp over killBlendDuration for good (pin and muscle weight to 0).
    void Kill();
    /// True once killed.
    bool IsDead() const { return dead_; }
    /// Moves the target root to `position`/`rotation` (world) and the muscles with it, keeping
    /// their pose relative to it and their velocities.
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

    static void Reflect(TypeBuilder<ActiveRagdoll>& t);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    friend class Muscle;

    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Link {
        Pose restLocal;     // the bone's local pose when the ragdoll started
        Pose boneInMuscle;  // the bone relative to its muscle
        glm::quat muscleInBone{1.0f, 0.0f, 0.0f, 0.0f};  // the inverse of boneInMuscle's rotation
        Pose animated;    // the bone's animated pose relative to the target root
        int parent = -1;  // the earlier link whose bone is this bone's parent, if any
        glm::quat drawn{1.0f, 0.0f, 0.0f, 0.0f};  // the bone's world rotation after mapping
        glm::vec3 lastTarget{0.0f};
        bool hasLastTarget = false;
    };

    // What every muscle's drive shares within one fixed step.
    struct DriveStep {
        float dt;
        float pin;   // the ragdoll's pin weight, clamped to 0..1
        float hold;  // the ragdoll's muscle weight, clamped to 0..1
        glm::vec3 gravity;
    };

    void OnMuscleHit(const MuscleHit& hit);
    void Map();
    void Record();
    /// The target root's world pose, read once for all links.
    Pose RootPose() const;
    /// The bone's animated pose in world space, with the target root at `root`.
    Pose AnimatedPose(const Link& link, const Pose& root) const;
    Pose TargetPose(const Link& link, const Pose& root) const;
    void Drive(Muscle& muscle, Link& link, const Pose& root, const DriveStep& step);

    std::vector<Ref<RagdollBehaviour>> behaviours_;
    std::vector<Link> links_;
    Ref<Animator> animator_;
    bool dead_ = false;
    float killTime_ = 0.0f;
    float killPin_ = 0.0f;
    float killMuscle_ = 0.0f;
};

}  // namespace platform

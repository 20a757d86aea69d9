/*
 * Drives physics bodies toward an animated skeleton and writes the result back onto its bones.
 * Awake measures how each bone sits on its muscle and stores it in links_, which shares its
 * indices with muscles. Record then captures the animated pose relative to the target root,
 * FixedUpdate turns it into accelerations through Drive, and Map blends the bodies' pose into the
 * bones. Record has to run before Map in a frame, because Map overwrites the pose that Record
 * reads.
 */
#include "platform/character/ActiveRagdoll.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/character/RagdollBehaviour.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Clamps a weight to 0..1. NaN and both infinities give 0, so a broken weight goes limp instead of
// spreading through the forces.
float Unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// A drive setting must be a number of 0 or more: anything else is reported and replaced.
void CheckSetting(float& value, float fallback, const char* name, const GameObject& owner) {
    if (std::isfinite(value) && value >= 0.0f) return;
    Log::Error("{}: ActiveRagdoll.{} {} must be 0 or more; using {}", owner.Path(), name, value,
               fallback);
    value = fallback;
}

}  // namespace

// Runtime state stays at its defaults: the copy is not dead, and its links and behaviours are
// empty until its own Awake fills them.
ActiveRagdoll::ActiveRagdoll(const ActiveRagdoll& other)
    : Component(other),
      muscles(other.muscles),
      targetRoot(other.targetRoot),
      pinWeight(other.pinWeight),
      muscleWeight(other.muscleWeight),
      mappingWeight(other.mappingWeight),
      killBlendDuration(other.killBlendDuration),
      pinStrength(other.pinStrength),
      muscleStrength(other.muscleStrength),
      gravityCompensation(other.gravityCompensation) {}

void ActiveRagdoll::Reflect(TypeBuilder<ActiveRagdoll>& t) {
    t.Field("muscles", &ActiveRagdoll::muscles)
        .Field("targetRoot", &ActiveRagdoll::targetRoot)
        .Field("pinWeight", &ActiveRagdoll::pinWeight)
        .Field("muscleWeight", &ActiveRagdoll::muscleWeight)
        .Field("mappingWeight", &ActiveRagdoll::mappingWeight)
        .Field("killBlendDuration", &ActiveRagdoll::killBlendDuration)
        .Field("pinStrength", &ActiveRagdoll::pinStrength)
        .Field("muscleStrength", &ActiveRagdoll::muscleStrength)
        .Field("gravityCompensation", &ActiveRagdoll::gravityCompensation);
}

Muscle* ActiveRagdoll::GetMuscle(int index) const {
    if (index < 0 || index >= MuscleCount()) return nullptr;
    return muscles[index].Get();
}

const std::string& ActiveRagdoll::FigureName() const {
    const GameObject* parent = Owner().Parent();
    return parent ? parent->Name() : Owner().Name();
}

void ActiveRagdoll::Awake() {
    // A default-built ragdoll supplies the fallbacks, so they cannot drift from the initial values
    // in the header.
    const ActiveRagdoll defaults;
    CheckSetting(pinStrength, defaults.pinStrength, "pinStrength", Owner());
    CheckSetting(muscleStrength, defaults.muscleStrength, "muscleStrength", Owner());
    CheckSetting(gravityCompensation, defaults.gravityCompensation, "gravityCompensation", Owner());
    CheckSetting(killBlendDuration, defaults.killBlendDuration, "killBlendDuration", Owner());
    for (RagdollBehaviour* b : Owner().GetComponentsInChildren<RagdollBehaviour>(true)) {
        b->ragdoll_ = this;
        behaviours_.emplace_back(b);
    }
    if (!targetRoot) Log::Error("{}: ActiveRagdoll has no targetRoot", Owner().Path());
    // One link per muscle, even for a missing one, so that an index means the same in both lists.
    links_.assign(muscles.size(), Link{});
    for (size_t i = 0; i < muscles.size(); ++i) {
        Muscle* m = muscles[i].Get();
        if (!m) {
            Log::Error("{}: ActiveRagdoll.muscles[{}] is missing", Owner().Path(), i);
            continue;
        }
        m->ragdoll_ = this;
        m->index_ = static_cast<int>(i);
        GameObject* bone = m->target.Get();
        if (!bone) continue;
        const Transform& b = bone->GetTransform();
        const Transform& t = m->GetTransform();
        // The pose at this moment defines how bone and muscle belong together. Both offsets are
        // taken in the muscle's frame and stay fixed, so the two must already be lined up when
        // Awake runs.
        const glm::quat inverse = glm::inverse(t.Rotation());
        links_[i].restLocal = {b.LocalPosition(), b.LocalRotation()};
        links_[i].boneInMuscle = {inverse * (b.Position() - t.Position()), inverse * b.Rotation()};
        links_[i].muscleInBone = glm::inverse(links_[i].boneInMuscle.rotation);
        // Only earlier muscles are searched. Record and Map walk the links in order and need the
        // parent's result first; a bone whose parent is followed by a later muscle counts as
        // having no parent.
        for (size_t j = 0; j < i; ++j)
            if (muscles[j] && muscles[j]->target.Get() == bone->Parent())
                links_[i].parent = static_cast<int>(j);
    }
    // Gives the first physics step a target even if no animation has been written yet.
    Record();
    if (Animator* animator =
            targetRoot ? targetRoot->GetComponentInChildren<Animator>(true) : nullptr) {
        animator_ = animator;
        // The callback keeps a Ref instead of a raw pointer, so it does nothing once the ragdoll
        // is gone. A disabled ragdoll leaves the animated bones untouched.
        animator->PoseWritten().Add([self = Ref<ActiveRagdoll>(this)] {
            if (self && self->IsActiveAndEnabled()) {
                self->Record();
                self->Map();
            }
        });
    }
}

// The bones' animated poses, relative to the target root: chained through the local poses
// below the first bone, which saves working out every bone's world matrix.
void ActiveRagdoll::Record() {
    if (!targetRoot) return;
    const Transform& root = targetRoot->GetTransform();
    const glm::quat inverse = glm::inverse(root.Rotation());
    glm::vec3 scale(1.0f);
    for (size_t i = 0; i < links_.size(); ++i) {
        Muscle* m = muscles[i].Get();
        GameObject* bone = m ? m->target.Get() : nullptr;
        if (!bone) continue;
        const Transform& b = bone->GetTransform();
        Link& link = links_[i];
        if (link.parent < 0) {
            link.animated = {inverse * (b.Position() - root.Position()), inverse * b.Rotation()};
            // The links that follow use this scale for their local offsets: at scale 2 an offset
            // of 0.5 becomes 1. The next parentless link replaces it.
            scale = b.LossyScale();
            continue;
        }
        // Already refreshed in this pass, since a parent's index is lower than its child's.
        const Pose& parent = links_[link.parent].animated;
        link.animated = {parent.position + parent.rotation * (scale * b.LocalPosition()),
                         parent.rotation * b.LocalRotation()};
    }
}

ActiveRagdoll::Pose ActiveRagdoll::RootPose() const {
    const Transform& root = targetRoot->GetTransform();
    return {root.Position(), root.Rotation()};
}

ActiveRagdoll::Pose ActiveRagdoll::AnimatedPose(const Link& link, const Pose& root) const {
    return {root.position + root.rotation * link.animated.position,
            root.rotation * link.animated.rotation};
}

// Gives where the muscle must be for its bone to match the animation. It solves bone = muscle +
// rotation × offset for the muscle, using the offset stored by Awake.
ActiveRagdoll::Pose ActiveRagdoll::TargetPose(const Link& link, const Pose& root) const {
    const Pose bone = AnimatedPose(link, root);
    const glm::quat rotation = bone.rotation * link.muscleInBone;
    return {bone.position - rotation * link.boneInMuscle.position, rotation};
}

// Measures between muscle places, not bone places, so the fixed offset between the two adds no
// error.
float ActiveRagdoll::PinError(int index) const {
    Muscle* m = GetMuscle(index);
    if (!m || !targetRoot || !m->target) return 0.0f;
    return glm::length(TargetPose(links_[index], RootPose()).position -
                       m->GetTransform().Position());
}

void ActiveRagdoll::FixedUpdate() {
    const float dt = Time::FixedDeltaTime();
    // The fade starts from the weights saved by Kill, not from the current ones. With a duration
    // of 1 s and a saved pin of 0.8, 0.25 s gives 0.8 × 0.75 = 0.6. The weights are rewritten
    // every step, so values set from outside do not last once the ragdoll is dead.
    if (dead_) {
        killTime_ += dt;
        const float f =
            killBlendDuration > 0.0f ? std::min(killTime_ / killBlendDuration, 1.0f) : 1.0f;
        pinWeight = killPin_ * (1.0f - f);
        muscleWeight = killMuscle_ * (1.0f - f);
    }
    if (!targetRoot) return;
    const Pose root = RootPose();
    const DriveStep step{dt, Unit(pinWeight), Unit(muscleWeight),
                         Engine::Current().Physics().Gravity()};
    for (size_t i = 0; i < links_.size(); ++i) {
        Muscle* m = muscles[i].Get();
        if (m && m->target) Drive(*m, links_[i], root, step);
    }
}

void ActiveRagdoll::Drive(Muscle& muscle, Link& link, const Pose& root, const DriveStep& step) {
    Rigidbody* body = muscle.Body();
    if (!body || !body->IsActiveAndEnabled()) return;
    const Pose target = TargetPose(link, root);
    // The target's speed comes from its last two places. Without a previous one it counts as 0,
    // which avoids a kick on the first step and after Teleport.
    const glm::vec3 targetVelocity =
        link.hasLastTarget ? (target.position - link.lastTarget) / step.dt : glm::vec3(0.0f);
    // Stored before the kinematic branch, so a body that turns dynamic later finds a recent target
    // here.
    link.lastTarget = target.position;
    link.hasLastTarget = true;
    if (body->isKinematic) {
        body->MovePosition(target.position);
        body->MoveRotation(target.rotation);
        return;
    }
    const Transform& t = muscle.GetTransform();
    const float pin = step.pin * Unit(muscle.pinWeight);
    glm::vec3 acceleration(0.0f);
    if (pin > 0.0f) {
        const float kp = pinStrength * pin;
        // Critical damping for a spring of stiffness kp: 120 gives about 21.9. The body reaches
        // its target without swinging past it.
        const float kd = 2.0f * std::sqrt(kp);
        // Damping acts on the speed relative to the target, so a walking figure's muscles are not
        // held back. Gravity is subtracted by the pin's share: pin 0.5 with compensation 1 cancels
        // half.
        acceleration = kp * (target.position - t.Position()) +
                       kd * (targetVelocity - body->Velocity()) -
                       step.gravity * (gravityCompensation * pin);
    }
    const float hold = step.hold * Unit(muscle.muscleWeight);
    glm::vec3 alpha(0.0f);
    if (hold > 0.0f) {
        glm::quat error = target.rotation * glm::inverse(t.Rotation());
        // q and -q are the same rotation. A w of 0 or more picks the short way round: 10 degrees
        // back instead of 350 forward.
        if (error.w < 0.0f) error = -error;
        const glm::vec3 v(error.x, error.y, error.z);
        const float s = glm::length(v);
        // Axis times angle in radians. A quarter turn has s = w = 0.707, so atan2 gives π/4 and
        // doubling gives π/2. Near zero the axis is undefined, and dividing by s would blow up.
        const glm::vec3 rotation =
            s > 1e-6f ? v / s * (2.0f * std::atan2(s, error.w)) : glm::vec3(0.0f);
        const float ks = muscleStrength * hold;
        // The same critical damping as the pin, here against the body's own spin: stiffness 400
        // gives a factor of 40.
        alpha = ks * rotation - 2.0f * std::sqrt(ks) * body->AngularVelocity();
    }
    if (pin > 0.0f || hold > 0.0f)
        body->AddForceAndTorque(acceleration, alpha, ForceMode::Acceleration);
}

void ActiveRagdoll::LateUpdate() {
    // With an animator the PoseWritten callback does this work. Without one the bones still hold
    // the last mapped pose, so they go back to rest first; otherwise Record would take the
    // physical pose for the animation.
    if (animator_ || !targetRoot) return;
    // Without an animation the bones' own rest pose is the target.
    for (size_t i = 0; i < links_.size(); ++i) {
        Muscle* m = muscles[i].Get();
        if (!m || !m->target) continue;
        m->target->GetTransform().SetLocalPosition(links_[i].restLocal.position);
        m->target->GetTransform().SetLocalRotation(links_[i].restLocal.rotation);
    }
    Record();
    Map();
}

void ActiveRagdoll::Map() {
    const float figure = Unit(mappingWeight);
    if (figure <= 0.0f || !targetRoot) return;
    Pose root = RootPose();
    for (size_t i = 0; i < links_.size(); ++i) {
        Muscle* m = muscles[i].Get();
        GameObject* bone = m ? m->target.Get() : nullptr;
        if (!bone) continue;
        Link& link = links_[i];
        const float w = figure * Unit(m->mappingWeight);
        const Transform& t = m->GetTransform();
        // Where the bone would point if it were rigidly fixed to its muscle.
        const glm::quat physicalRotation = t.Rotation() * link.boneInMuscle.rotation;
        // Fully mapped (the usual case) the animated pose is not needed.
        const bool full = w >= 1.0f;
        const Pose animated = full ? Pose{} : AnimatedPose(link, root);
        link.drawn = full       ? physicalRotation
                     : w > 0.0f ? glm::slerp(animated.rotation, physicalRotation, w)
                                : animated.rotation;
        Transform& b = bone->GetTransform();
        if (link.parent >= 0) {
            // Turns the wanted world rotation into a local one under the parent as drawn: parent
            // at 30 degrees, bone at 50 on the same axis, local 20. This runs at weight 0 too, so
            // the bone keeps its animated direction when its parent was moved.
            b.SetLocalRotation(glm::inverse(links_[link.parent].drawn) * link.drawn);
        } else if (w > 0.0f) {
            const glm::vec3 physicalPosition =
                t.Position() + t.Rotation() * link.boneInMuscle.position;
            b.SetPositionAndRotation(
                full ? physicalPosition : glm::mix(animated.position, physicalPosition, w),
                link.drawn);
            // A bone that is the target root itself moves the frame of the links after it.
            if (bone == targetRoot.Get()) root = RootPose();
        }
    }
}

void ActiveRagdoll::Kill() {
    // A second call would save the half-faded weights and start the blend again.
    if (dead_) return;
    dead_ = true;
    killTime_ = 0.0f;
    killPin_ = pinWeight;
    killMuscle_ = muscleWeight;
}

void ActiveRagdoll::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    if (!targetRoot) {
        Log::Error("{}: ActiveRagdoll.Teleport needs a targetRoot", Owner().Path());
        return;
    }
    Transform& root = targetRoot->GetTransform();
    const glm::vec3 from = root.Position();
    // The world rotation that leads from the old facing to the new one. It is taken, like the old
    // position, before the root moves, because both describe the muscles' offsets.
    const glm::quat turn = glm::normalize(rotation) * glm::inverse(root.Rotation());
    for (size_t i = 0; i < links_.size(); ++i) {
        Muscle* m = muscles[i].Get();
        if (!m) continue;
        Transform& t = m->GetTransform();
        t.SetPositionAndRotation(position + turn * (t.Position() - from), turn * t.Rotation());
        if (Rigidbody* body = m->Body(); body && !body->isKinematic) {
            // Velocities turn with the figure, so a body moving forward still moves forward after
            // the turn.
            body->SetVelocity(turn * body->Velocity());
            body->SetAngularVelocity(turn * body->AngularVelocity());
        }
        // Otherwise the jump would read as target speed: 10 m within a 0.02 s step is 500 m/s.
        links_[i].hasLastTarget = false;
    }
    root.SetPositionAndRotation(position, glm::normalize(rotation));
}

void ActiveRagdoll::OnMuscleHit(const MuscleHit& hit) {
    for (const Ref<RagdollBehaviour>& b : behaviours_)
        if (b) b->OnMuscleHit(hit);
}

}  // namespace platform

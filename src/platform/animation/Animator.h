#pragma once
// Plays an AnimatorController on the bones under its object: float parameters (optionally
// damped), bools and triggers drive each layer's transitions; every frame, in LateUpdate,
// the layers' motions are sampled, stacked (layer 0 first, each
// further layer over the bones of its mask by its weight) and written to the bones as local
// rotations and offsets on top of their rest pose. PoseWritten is raised right after, so a
// ragdoll can blend the drawn figure with its physical copy.
//
// Bones are found once, by name, among the object's descendants (the first match in hierarchy
// order). Unknown parameter names and values that are not numbers are reported once per name.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace platform {

class Animator : public Component {
public:
    Animator() = default;
    /// Copies the field values only; the copy loads and binds on its own.
    Animator(const Animator& other);

    /// Resource path of the controller ("Animations/StickFigure").
    std::string controller;
    /// Playback speed of every layer (1 = as authored).
    float speed = 1.0f;

    /// Sets a float parameter at once.
    void SetFloat(std::string_view name, float value);
    /// Moves a float parameter toward `value`, critically damped: about `dampTime` seconds to
    /// get there, advanced by `deltaTime` seconds. A damp time of 0 sets it at once.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    /// A float parameter's value (0 when unknown).
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets a trigger: it stays set until a transition uses it up.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Number of layers of the controller (0 before it is loaded).
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    /// Weight of `layer` in 0..1 (layer 0 always counts fully); 0 for a layer that is missing.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// Cycles played of the current state of `layer` since it was entered (1.25 = a quarter
    /// into its second cycle); 0 for a layer that is missing.
    float GetNormalizedTime(int layer) const;
    /// Name of the current state of `layer` (empty for a layer that is missing).
    std::string_view CurrentStateName(int layer) const;
    /// True while `layer` cross-fades into its current state.
    bool IsInTransition(int layer) const;

    /// Raised after each frame's pose has been written to the bones.
    Event<>& PoseWritten() { return poseWritten_; }
    /// Advances every layer by `deltaTime` seconds and writes the pose (the engine does this in
    /// LateUpdate; tests may call it directly).
    void Evaluate(float deltaTime);

    static void Reflect(TypeBuilder<Animator>& t);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;
        int previous = -1;
        float previousTime = 0.0f;
        float fade = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        std::vector<bool> inMask;  // per bone
    };
    struct Bone {
        Ref<GameObject> object;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 angles{0.0f};
        glm::vec3 offset{0.0f};
        glm::vec3 layerAngles{0.0f};
        glm::vec3 layerOffset{0.0f};
        float cover = 0.0f;
    };

    // The one or two motions a state plays at its blend value; `weight` goes to `second`.
    struct MotionMix {
        int first = -1;
        int second = -1;
        float weight = 0.0f;
    };

    void Bind();
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    bool Usable(std::string_view name, float value) const;
    void Advance(LayerState& layer, const AnimatorLayer& data, float deltaTime);
    bool ConditionsHold(const AnimatorTransition& t) const;
    MotionMix Mix(const AnimatorState& state) const;
    float StateLength(const AnimatorState& state) const;
    void SampleState(const AnimatorState& state, float time, float factor);
    void SampleMotion(int motion, float phase, float factor);
    void WritePose();

    std::shared_ptr<const AnimatorController> data_;
    std::vector<float> values_;
    std::vector<float> velocities_;
    std::vector<LayerState> layers_;
    std::vector<Bone> bones_;
    std::vector<std::vector<int>> motionBones_;  // per motion, per curve: bone index or -1
    mutable std::set<std::string, std::less<>> reported_;
    Event<> poseWritten_;
    bool bound_ = false;
};

}  // namespace platform

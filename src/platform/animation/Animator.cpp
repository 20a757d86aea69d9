/*
 * Poses a figure from controller data whose motions are sine swings around fixed angles and
 * offsets, not keyframes. Bind loads the controller once, resolves bone names to indices and
 * records the rest pose. Each LateUpdate then advances every layer, picking transitions from the
 * parameter values, and WritePose sums the sampled states per bone, blends the layers in order and
 * writes the result on top of the rest pose. All parameters share one float array, with bools and
 * triggers stored as 0 or 1.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins when names repeat. The root itself is not tested.
GameObject* FindByName(GameObject& root, const std::string& name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name) return child.get();
        if (GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

// Critically damped approach of `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float dampTime, float dt) {
    // Divides by dampTime, so callers must pass one above 0. From 0 towards 1 at rest, with
    // dampTime 0.2 and dt 0.02, omega is 10, x is 0.2 and decay about 0.819; the result is about
    // 0.017 and the velocity about 1.64, carried into the next call.
    const float omega = 2.0f / dampTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// Transform::Euler's Y * X * Z, leaving out the axes at 0: a turn by 0 is the exact identity,
// so the result is the same while most bones pay for one or two axes instead of three.
glm::quat EulerSkippingZeros(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    bool any = false;
    const auto turn = [&](float angle, const glm::vec3& axis) {
        if (angle == 0.0f) return;
        const glm::quat a = glm::angleAxis(angle, axis);
        // The first turn replaces the identity instead of being multiplied with it.
        q = any ? q * a : a;
        any = true;
    };
    turn(r.y, glm::vec3(0, 1, 0));
    turn(r.x, glm::vec3(1, 0, 0));
    turn(r.z, glm::vec3(0, 0, 1));
    return q;
}

}  // namespace

// Only the settings are copied. Bones, layer states and parameter values start empty, so the copy
// binds to its own figure and not to the original's bones.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), speed(other.speed) {}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void Animator::Awake() {
    Bind();
}

void Animator::Bind() {
    if (bound_) return;
    // Set before the checks, so a failed binding is reported once and not retried; data_ then
    // stays null and the animator does nothing.
    bound_ = true;
    if (!std::isfinite(speed)) {
        Log::Error("{}: Animator.speed must be a number; using 1", Owner().Path());
        speed = 1.0f;
    }
    if (controller.empty()) {
        Log::Error("{}: Animator has no controller", Owner().Path());
        return;
    }
    data_ = AnimatorController::Load(controller);
    if (!data_) return;
    // values_ and velocities_ run parallel to the controller's parameters, so one index serves all
    // three.
    for (const AnimatorParameter& p : data_->parameters) values_.push_back(p.defaultValue);
    velocities_.assign(values_.size(), 0.0f);
    // Parallel to bones_: a name's position here is its bone's index there.
    std::vector<std::string> names;
    for (const AnimatorMotion& m : data_->motions) {
        std::vector<int>& indices = motionBones_.emplace_back();
        for (const BoneCurve& curve : m.bones) {
            auto it = std::find(names.begin(), names.end(), curve.bone);
            if (it == names.end()) {
                GameObject* bone = FindByName(Owner(), curve.bone);
                if (!bone) {
                    // Insertion succeeds only the first time, which limits the warning to one per
                    // bone. The prefix keeps bone names apart from parameter names in the same
                    // set.
                    if (reported_.insert("bone " + curve.bone).second)
                        Log::Warn(
                            "{}: Animator: no bone \"{}\" under the figure; its curves are "
                            "left out",
                            Owner().Path(), curve.bone);
                    // The placeholder keeps the indices aligned with the motion's curves;
                    // SampleMotion skips it.
                    indices.push_back(-1);
                    continue;
                }
                names.push_back(curve.bone);
                Bone b;
                b.object = bone;
                // The rest pose is whatever the bone has at binding, so nothing should have posed
                // the figure before this.
                b.restPosition = bone->GetTransform().LocalPosition();
                b.restRotation = bone->GetTransform().LocalRotation();
                bones_.push_back(std::move(b));
                // The push_back may have moved the storage, so the iterator is taken again.
                it = names.end() - 1;
            }
            indices.push_back(static_cast<int>(it - names.begin()));
        }
    }
    for (const AnimatorLayer& data : data_->layers) {
        LayerState& layer = layers_.emplace_back();
        layer.state = data.defaultState;
        layer.weight = data.weight;
        // An empty mask covers all bones. Otherwise each bone must be named itself, as naming a
        // parent doesn't include its children.
        layer.inMask.assign(bones_.size(), data.mask.empty());
        for (const std::string& bone : data.mask) {
            auto it = std::find(names.begin(), names.end(), bone);
            if (it != names.end()) layer.inMask[it - names.begin()] = true;
        }
    }
}

// ---- parameters ----

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    // Before binding there is no data, so a parameter set that early is ignored with a warning.
    const int index = data_ ? data_->FindParameter(name) : -1;
    if (index >= 0 && data_->parameters[index].type == type) return index;
    if (reported_.emplace(name).second)
        Log::Warn("{}: Animator: no {} parameter \"{}\" in {}", Owner().Path(),
                  type == AnimatorParameterType::Float  ? "float"
                  : type == AnimatorParameterType::Bool ? "bool"
                                                        : "trigger",
                  name, controller);
    return -1;
}

// Keeps NaN and infinity out of values_, where damping would carry them from one call to the next.
bool Animator::Usable(std::string_view name, float value) const {
    if (std::isfinite(value)) return true;
    if (reported_.insert("value " + std::string(name)).second)
        Log::Error("{}: Animator: \"{}\" set to {}; ignored", Owner().Path(), name, value);
    return false;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!Usable(name, value)) return;
    if (const int i = Parameter(name, AnimatorParameterType::Float); i >= 0) {
        values_[i] = value;
        // A direct set also stops the damping motion, so a later damped call starts from rest.
        velocities_[i] = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (!Usable(name, value) || !Usable(name, dampTime) || !Usable(name, deltaTime)) return;
    const int i = Parameter(name, AnimatorParameterType::Float);
    if (i < 0) return;
    // No damping time means a jump to the value; with damping, a step of 0 or less leaves the
    // value as it is.
    if (dampTime <= 0.0f) {
        values_[i] = value;
        velocities_[i] = 0.0f;
    } else if (deltaTime > 0.0f) {
        values_[i] = SmoothDamp(values_[i], value, velocities_[i], dampTime, deltaTime);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        values_[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0.0f;
}

// The trigger stays set until a transition uses it or ResetTrigger clears it. Layers share it, so
// the first layer to take a transition on it uses it up for the later ones.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0.0f;
}

// ---- layers ----

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    // The base layer counts in full, whatever weight is stored for it.
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Warn("{}: Animator: no layer {}", Owner().Path(), layer);
        return;
    }
    layers_[layer].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

// Counted in state lengths and not wrapped: 2.25 means a quarter into the third pass.
float Animator::GetNormalizedTime(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].time : 0.0f;
}

// During a transition this is the state being entered. The view points into the controller's data.
std::string_view Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return data_->layers[layer].states[layers_[layer].state].name;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].previous >= 0;
}

// ---- playing ----

void Animator::LateUpdate() {
    // Running after Update lets parameters set there shape this frame's pose, which overwrites
    // what Update did to the same bones.
    Evaluate(Time::DeltaTime());
}

void Animator::Evaluate(float deltaTime) {
    Bind();
    if (!data_) return;
    for (size_t i = 0; i < layers_.size(); ++i) Advance(layers_[i], data_->layers[i], deltaTime);
    WritePose();
    // Invoked last, so listeners find the finished pose on the bones.
    poseWritten_.Invoke();
}

// A transition without conditions holds at once, leaving its exit time as the only brake. Greater
// and Less are both strict, so neither holds exactly at the threshold.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[c.parameter];
        const bool holds = c.mode == ConditionMode::Greater ? v > c.threshold
                           : c.mode == ConditionMode::Less  ? v < c.threshold
                           : c.mode == ConditionMode::False ? v == 0.0f
                                                            : v != 0.0f;
        if (!holds) return false;
    }
    return true;
}

// Expects blend entries in ascending order of threshold, and holds the end motions outside their
// range. With thresholds 0, 2 and 6 and a value of 3, the last two entries are mixed with weight
// (3 - 2) / 4 = 0.25 for the later one.
Animator::MotionMix Animator::Mix(const AnimatorState& state) const {
    if (state.motion >= 0) return {state.motion};
    if (state.blend.empty()) return {};
    const float v = values_[state.blendParameter];
    const std::vector<BlendEntry>& b = state.blend;
    if (v <= b.front().threshold) return {b.front().motion};
    for (size_t i = 1; i < b.size(); ++i) {
        if (v > b[i].threshold) continue;
        const float span = b[i].threshold - b[i - 1].threshold;
        return {b[i - 1].motion, b[i].motion, span > 0.0f ? (v - b[i - 1].threshold) / span : 1.0f};
    }
    return {b.back().motion};
}

float Animator::StateLength(const AnimatorState& state) const {
    const MotionMix mix = Mix(state);
    // A state without a motion counts as one second long, which keeps the division in Advance
    // defined.
    if (mix.first < 0) return 1.0f;
    const float first = data_->motions[mix.first].length;
    if (mix.second < 0) return first;
    // Mixing the lengths lets both motions share one phase: 1.0 s and 0.6 s at weight 0.25 give a
    // 0.9 s cycle.
    return glm::mix(first, data_->motions[mix.second].length, mix.weight);
}

// Takes at most one transition per call, the first in the controller's order that qualifies, so
// that order is the priority.
void Animator::Advance(LayerState& layer, const AnimatorLayer& data, float dt) {
    for (const AnimatorTransition& t : data.transitions) {
        if (t.from >= 0 && t.from != layer.state) continue;
        // A transition from any state must not re-enter its own target, or it would restart the
        // state each frame while its conditions hold.
        if (t.from < 0 && t.to == layer.state) continue;
        if (t.exitTime >= 0.0f && layer.time < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are cleared only once the whole transition is taken; a failed attempt leaves
        // them waiting.
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == ConditionMode::Trigger) values_[c.parameter] = 0.0f;
        // A transition taken during a fade replaces that fade, so no more than two states are ever
        // mixed.
        layer.previous = layer.state;
        layer.previousTime = layer.time;
        layer.state = t.to;
        layer.time = 0.0f;
        layer.fade = 0.0f;
        layer.fadeDuration = t.duration;
        break;
    }
    const float step = dt * speed;
    const AnimatorState& current = data.states[layer.state];
    layer.time += step * current.speed / StateLength(current);
    if (layer.previous < 0) return;
    const AnimatorState& previous = data.states[layer.previous];
    layer.previousTime += step * previous.speed / StateLength(previous);
    // The fade runs on plain dt, so its duration in seconds doesn't change with the playing speed.
    // A duration of 0 ends it in this same call.
    layer.fade += dt;
    if (layer.fade >= layer.fadeDuration) layer.previous = -1;
}

void Animator::SampleMotion(int motion, float phase, float factor) {
    const AnimatorMotion& m = data_->motions[motion];
    const std::vector<int>& indices = motionBones_[motion];
    const float s = std::sin(glm::two_pi<float>() * phase);
    for (size_t k = 0; k < m.bones.size(); ++k) {
        if (indices[k] < 0) continue;
        const BoneCurve& c = m.bones[k];
        Bone& b = bones_[indices[k]];
        // Curves without a phase of their own share the sine computed once above. Phases are in
        // cycles, so 0.25 shifts a curve by a quarter swing.
        const float wave = c.phase == 0.0f ? s : std::sin(glm::two_pi<float>() * (phase + c.phase));
        b.layerAngles += factor * (c.rotation + c.swing * wave);
        b.layerOffset += factor * c.offset;
        // Adds up the shares sampled into this bone, which WritePose needs to turn the sums back
        // into averages.
        b.cover += factor;
    }
}

void Animator::SampleState(const AnimatorState& state, float time, float factor) {
    if (factor <= 0.0f) return;
    // A looping state wraps, so time 2.25 samples at 0.25; any other holds its end once time
    // passes 1.
    const float phase = state.loop ? time - std::floor(time) : std::min(time, 1.0f);
    const MotionMix mix = Mix(state);
    if (mix.first < 0) return;
    if (mix.second < 0) return SampleMotion(mix.first, phase, factor);
    SampleMotion(mix.first, phase, factor * (1.0f - mix.weight));
    SampleMotion(mix.second, phase, factor * mix.weight);
}

void Animator::WritePose() {
    // Zero means the rest pose, so a bone that no layer moves this frame returns to it.
    for (Bone& b : bones_) b.angles = b.offset = glm::vec3(0.0f);
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerState& layer = layers_[i];
        const float weight = i == 0 ? 1.0f : layer.weight;
        if (weight <= 0.0f) continue;
        const AnimatorLayer& data = data_->layers[i];
        // A layer resting in an empty state (the usual upper-body layer) moves nothing.
        if (Mix(data.states[layer.state]).first < 0 &&
            (layer.previous < 0 || Mix(data.states[layer.previous]).first < 0))
            continue;
        for (Bone& b : bones_) {
            b.layerAngles = b.layerOffset = glm::vec3(0.0f);
            b.cover = 0.0f;
        }
        // Share of the state being entered; the one being left gets the remainder.
        const float f = layer.previous >= 0 && layer.fadeDuration > 0.0f
                            ? std::clamp(layer.fade / layer.fadeDuration, 0.0f, 1.0f)
                            : 1.0f;
        SampleState(data.states[layer.state], layer.time, f);
        if (layer.previous >= 0)
            SampleState(data.states[layer.previous], layer.previousTime, 1.0f - f);
        for (size_t k = 0; k < bones_.size(); ++k) {
            Bone& b = bones_[k];
            // Skipping uncovered bones keeps what the lower layers gave them and avoids dividing
            // by 0 below.
            if (!layer.inMask[k] || b.cover <= 0.0f) continue;
            // A quarter into a fade towards an empty state, only the old state adds, with cover
            // 0.75. An angle of 40 sums to 30, averages back to 40 and is applied at 0.75, so over
            // a lower layer's 10 it gives 32.5. The layer thus fades out smoothly. The cap stops a
            // bone listed twice in a motion from overshooting.
            const float w = weight * std::min(b.cover, 1.0f);
            b.angles += (b.layerAngles / b.cover - b.angles) * w;
            b.offset += (b.layerOffset / b.cover - b.offset) * w;
        }
    }
    for (Bone& b : bones_) {
        GameObject* bone = b.object.Get();
        // The bone may have been destroyed since binding.
        if (!bone) continue;
        Transform& t = bone->GetTransform();
        t.SetLocalPosition(b.restPosition + b.offset);
        // Multiplied on the right, so the angles turn the bone about its own axes in the rest
        // pose.
        t.SetLocalRotation(b.restRotation * EulerSkippingZeros(b.angles));
    }
}

}  // namespace platform

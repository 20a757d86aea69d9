#pragma once
// The states, blends, transitions and motions an Animator plays, read from a JSON asset by
// resource path ("Animations/StickFigure"). A motion is procedural: each bone it moves swings
// about a base rotation as a sine over the state's cycle, so the poses stay data.
//
//   {"parameters": [{"name": "velocity", "type": "float"}, {"name": "happy", "type": "trigger"}],
//    "motions": {"walk": {"length": 1.0, "bones": {"LeftUpperLeg":
//                 {"rotation": [0, 0, 0], "swing": [30, 0, 0], "phase": 0, "offset": [0, 0, 0]}}}},
//    "layers": [{"name": "Base", "weight": 1, "mask": [], "states": [
//                 {"name": "Move", "blend": {"parameter": "velocity",
//                   "motions": [{"threshold": 0, "motion": "idle"}, {"threshold": 1, ...}]}},
//                 {"name": "Crouch", "motion": "crouch", "loop": true}],
//               "transitions": [{"from": "Any", "to": "Crouch", "duration": 0.2,
//                 "conditions": [{"parameter": "Crouch", "mode": "true"}]}]}]}
//
// Entries that are wrong are reported with the file and the entry's path and left out; the
// rest of the asset still loads.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

/// What a parameter holds.
enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    /// Name the game sets it by.
    std::string name;
    /// What it holds.
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Starting value (bools and triggers: 0 or 1).
    float defaultValue = 0.0f;
};

/// One bone's movement in a motion: rotation = base + swing × sin(2π (t + phase)), degrees
/// (Euler, applied Z, X, Y) on top of the bone's rest pose; offset moves it (m, parent space).
struct BoneCurve {
    /// Name of the bone object.
    std::string bone;
    /// Base rotation (degrees).
    glm::vec3 rotation{0.0f};
    /// Amplitude of the swing (degrees).
    glm::vec3 swing{0.0f};
    /// Shift of the swing within the cycle (cycles).
    float phase = 0.0f;
    /// Move from the rest position (m).
    glm::vec3 offset{0.0f};
};

struct AnimatorMotion {
    /// Seconds per cycle at speed 1.
    float length = 1.0f;
    /// The bones it moves; the others keep their rest pose.
    std::vector<BoneCurve> bones;
};

/// A motion of a 1D blend, used fully at `threshold` of the blend's parameter.
struct BlendEntry {
    /// Parameter value where this motion counts fully.
    float threshold = 0.0f;
    /// Index into the controller's motions.
    int motion = -1;
};

struct AnimatorState {
    /// Name shown by CurrentStateName and used by transitions.
    std::string name;
    /// The motion played, or -1 when the state blends (or shows the rest pose).
    int motion = -1;
    /// Blend by parameter (index) between `blend` entries sorted by threshold; -1: none.
    int blendParameter = -1;
    /// The blend's motions by rising threshold.
    std::vector<BlendEntry> blend;
    /// Replays after the end of its cycle; otherwise holds the last pose.
    bool loop = true;
    /// Playback speed factor.
    float speed = 1.0f;
};

/// How a condition compares its parameter.
enum class ConditionMode { True, False, Greater, Less, Trigger };

struct AnimatorCondition {
    /// Index into the controller's parameters.
    int parameter = -1;
    /// How the parameter is compared.
    ConditionMode mode = ConditionMode::True;
    /// What Greater and Less compare with.
    float threshold = 0.0f;
};

struct AnimatorTransition {
    /// Source state index, or -1 for any state.
    int from = -1;
    /// Destination state index.
    int to = -1;
    /// Cross-fade time (s).
    float duration = 0.1f;
    /// Normalised time of the source state before which the transition waits; below 0: none.
    float exitTime = -1.0f;
    /// All must hold; triggers among them are used up when the transition is taken.
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorLayer {
    /// Name for reports.
    std::string name;
    /// Starting weight (layer 0 always counts fully).
    float weight = 1.0f;
    /// Bones this layer moves; empty: all.
    std::vector<std::string> mask;
    /// State entered first.
    int defaultState = 0;
    /// The states, in file order.
    std::vector<AnimatorState> states;
    /// Checked in file order every frame; the first that holds is taken.
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    /// The controller at resource `path` (cached); none plus one logged error when it cannot be
    /// read at all.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    /// Reads a controller from JSON text; `file` names it in reports. Never fails: bad entries
    /// are reported and skipped.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& file,
                                                           std::string_view text);
    /// Forgets cached controllers (tests).
    static void ClearCache();

    /// Parameters in file order.
    std::vector<AnimatorParameter> parameters;
    /// Motions, referred to by index.
    std::vector<AnimatorMotion> motions;
    /// Layers, stacked in order.
    std::vector<AnimatorLayer> layers;

    /// Index of the parameter `name`, or -1.
    int FindParameter(std::string_view name) const;
};

}  // namespace platform

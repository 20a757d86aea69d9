#pragma once
// A named player action bound to one control (pointer position, pointer press or the
// joystick). Enabled actions follow their control once a frame and tell subscribers when a
// press starts, is performed and is cancelled (released).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Input;
class InputAction;

/// The control an action reads.
enum class InputBinding { PointerPosition, PointerPress, Joystick };
/// Where a press is in its life.
enum class InputActionPhase { Started, Performed, Canceled };

/// What a subscriber is told.
struct InputActionContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Started;
    bool Started() const { return phase == InputActionPhase::Started; }
    bool Performed() const { return phase == InputActionPhase::Performed; }
    bool Canceled() const { return phase == InputActionPhase::Canceled; }
};

class InputAction {
public:
    using Callback = std::function<void(const InputActionContext&)>;

    InputAction(std::string name, InputBinding binding);

    /// The action's name ("Mouse Position").
    const std::string& Name() const { return name_; }
    InputBinding Binding() const { return binding_; }
    /// Disabled actions read zero and tell nobody; a held press is cancelled on disabling.
    void Enable() { enabled_ = true; }
    void Disable();
    bool Enabled() const { return enabled_; }
    /// Pointer position (pixels, bottom-left origin) or joystick direction (-1..1 per axis).
    glm::vec2 ReadVector2() const { return enabled_ ? value_ : glm::vec2(0.0f); }
    /// The press is held.
    bool IsPressed() const { return enabled_ && pressed_; }
    /// Subscribes to started, performed and cancelled notifications.
    void AddStarted(Callback fn) { started_.push_back(std::move(fn)); }
    void AddPerformed(Callback fn) { performed_.push_back(std::move(fn)); }
    void AddCanceled(Callback fn) { canceled_.push_back(std::move(fn)); }
    /// Reads the control from this frame's `input` and notifies (its asset calls it).
    void Update(const Input& input);

private:
    void Notify(const std::vector<Callback>& subscribers, InputActionPhase phase);

    std::string name_;
    InputBinding binding_;
    bool enabled_ = false;
    bool pressed_ = false;
    glm::vec2 value_{0.0f};
    std::vector<Callback> started_, performed_, canceled_;
};

}  // namespace platform

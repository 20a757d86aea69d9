#pragma once
// A set of named input actions read from a JSON asset ("Input/PlayerControls"):
//   {"actions": [{"name": "Mouse Click", "binding": "pointer/press"}, ...]}
// Bindings: "pointer/position", "pointer/press", "joystick". Assets are shared per path, so
// every user of one asset sees the same actions.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"

namespace platform {

class Input;

class InputActionAsset {
public:
    /// The asset at resource `path`, loaded once; null (reported) when missing or unreadable.
    static std::shared_ptr<InputActionAsset> Load(const std::string& path);
    /// An asset from JSON `text`; bad entries are reported with `file` and skipped.
    static std::shared_ptr<InputActionAsset> Parse(const std::string& text,
                                                   const std::string& file);

    /// The action called `name`, or null.
    InputAction* FindAction(const std::string& name);
    /// Every action, in file order.
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
    /// Brings every action up to this frame's input; later calls in the same frame do nothing.
    void Update(const Input& input);

private:
    std::vector<std::unique_ptr<InputAction>> actions_;
    long long updatedFrame_ = -1;
};

}  // namespace platform

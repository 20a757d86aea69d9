#pragma once
// A touchable rectangle: a press that starts and ends on it clicks it, in headless runs too.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/ActionBinding.h"

namespace platform {

class Button : public Component {
public:
    /// Takes clicks; a button that is not interactable draws greyed out.
    bool interactable = true;
    /// Calls configured in the scene, run on every click.
    std::vector<ActionBinding> onClick;

    /// Adds a code listener run after the configured calls.
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Runs the click as if touched (ignores `interactable`).
    void Click();
    /// True while a touch that began on the button is down.
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Button>& t);

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace platform

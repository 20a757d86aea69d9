#pragma once
// Routes the primary touch to buttons: the topmost hit target under a press wins, and a click
// fires when the touch is lifted over the same button. A target inside a button (its label or
// icon) counts as the button; any other target on top (a touch shield, a panel) swallows the
// press.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace platform {

class Button;
class Component;
class Input;

class UiSystem {
public:
    /// Registers an element that takes part in hit tests (enabled images and buttons).
    void AddHitTarget(Component& c);
    void RemoveHitTarget(Component& c);
    /// The topmost hit target at `pixels`, or null.
    Component* HitTest(glm::vec2 pixels) const;
    /// The live button that owns the topmost hit target at `pixels` (on it or above it), or null.
    Button* ButtonAt(glm::vec2 pixels) const;
    /// Applies this frame's touch to the buttons (engine, after input).
    void ProcessInput(const Input& input);
    /// Called with each button a touch clicks, before its calls run (the game's click sound).
    void SetClickListener(std::function<void(Button&)> listener) {
        clickListener_ = std::move(listener);
    }

private:
    std::function<void(Button&)> clickListener_;
    std::vector<Component*> targets_;
    Ref<Button> pressed_;
};

}  // namespace platform

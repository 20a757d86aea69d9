/*
 * Decides which element a touch lands on and turns a press and release on the same button into a
 * click. Enabled components register as hit targets; HitTest picks the topmost one under the
 * point, and ButtonAt climbs from it to the nearest button. ProcessInput remembers the pressed
 * button between the frames where the touch begins and ends.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Draw order: canvas order first, then hierarchy order; a button beats an image on its object.
std::vector<int> OrderKey(const Component& c) {
    std::vector<int> path;
    const GameObject* o = &c.Owner();
    for (; o->Parent(); o = o->Parent()) {
        const auto& siblings = o->Parent()->Children();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == o) path.push_back(static_cast<int>(i));
    }
    if (const Scene* s = o->GetScene()) {
        const auto& roots = s->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == o) path.push_back(static_cast<int>(i));
    }
    const Canvas* canvas = c.Owner().GetComponentInParent<Canvas>();
    path.push_back(canvas ? canvas->sortingOrder : 0);
    // The walk ran from leaf to root, so reversing puts the canvas order first. A button at child
    // 1 of root 2 on canvas order 0 gets {0, 2, 1, -1}; an image on its first child gets {0, 2, 1,
    // 0, -2} and wins at the fourth entry.
    std::reverse(path.begin(), path.end());
    // Below every child index, so children stay on top of their parent's own elements.
    path.push_back(dynamic_cast<const Button*>(&c) ? -1 : -2);
    return path;
}

bool Hits(const Component& c, glm::vec2 p) {
    // Skipped here, a non-target image lets the touch reach whatever lies below it.
    if (const auto* img = dynamic_cast<const Image*>(&c); img && !img->raycastTarget) return false;
    const auto* rect = c.Owner().GetComponent<RectTransform>();
    return rect && rect->Rect().Contains(p) && CanvasGroup::AllowsTouch(c.Owner());
}

}  // namespace

void UiSystem::AddHitTarget(Component& c) {
    targets_.push_back(&c);
}

void UiSystem::RemoveHitTarget(Component& c) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), &c), targets_.end());
}

Component* UiSystem::HitTest(glm::vec2 pixels) const {
    Component* best = nullptr;
    std::vector<int> bestKey;
    for (Component* c : targets_) {
        if (!Hits(*c, pixels)) continue;
        auto key = OrderKey(*c);
        // Vectors compare entry by entry; on equal keys the target registered first stays.
        if (!best || key > bestKey) {
            best = c;
            bestKey = std::move(key);
        }
    }
    return best;
}

Button* UiSystem::ButtonAt(glm::vec2 pixels) const {
    Component* hit = HitTest(pixels);
    // A label or icon inside a button passes the touch on to that button.
    Button* button = hit ? hit->Owner().GetComponentInParent<Button>() : nullptr;
    // A disabled button yields null; the search does not go on to elements beneath it.
    return button && button->IsActiveAndEnabled() ? button : nullptr;
}

void UiSystem::ProcessInput(const Input& input) {
    const Touch& touch = input.PrimaryTouch();
    if (touch.began) {
        // A new touch releases a button still marked from an earlier one, so at most one stays
        // pressed through here.
        if (Button* old = pressed_.Get()) old->SetPressed(false);
        Button* button = ButtonAt(touch.position);
        pressed_ = (button && button->interactable) ? button : nullptr;
        if (Button* b = pressed_.Get()) b->SetPressed(true);
    }
    // Not an else branch: a tap that begins and ends within one frame runs both blocks and still
    // clicks.
    if (touch.ended) {
        Button* b = pressed_.Get();
        // Cleared before the callbacks run, so they find no press pending.
        pressed_ = nullptr;
        if (!b) return;
        const bool held = b->IsPressed();  // disabling the button meanwhile cancels the press
        b->SetPressed(false);
        // Sliding off before release cancels the click, as does another element now covering the
        // button.
        if (!held || !b->interactable || ButtonAt(touch.position) != b) return;
        if (clickListener_) clickListener_(*b);
        b->Click();
    }
}

}  // namespace platform

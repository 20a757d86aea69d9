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
    std::reverse(path.begin(), path.end());
    path.push_back(dynamic_cast<const Button*>(&c) ? 1 : 0);
    return path;
}

bool Hits(const Component& c, glm::vec2 p) {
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
        if (!best || key > bestKey) {
            best = c;
            bestKey = std::move(key);
        }
    }
    return best;
}

void UiSystem::ProcessInput(const Input& input) {
    const Touch& touch = input.PrimaryTouch();
    if (touch.began) {
        if (Button* old = pressed_.Get()) old->SetPressed(false);
        auto* button = dynamic_cast<Button*>(HitTest(touch.position));
        pressed_ = (button && button->interactable) ? button : nullptr;
        if (Button* b = pressed_.Get()) b->SetPressed(true);
    }
    if (touch.ended) {
        Button* b = pressed_.Get();
        pressed_ = nullptr;
        if (!b) return;
        b->SetPressed(false);
        if (b->IsActiveAndEnabled() && b->interactable && HitTest(touch.position) == b) b->Click();
    }
}

}  // namespace platform

#pragma once
// Builds small screen-space UI trees in code for the UI tests.
#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace emberhold::test {

/// Layout of one element, defaults as a new RectTransform has them.
struct Layout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

/// Layout that fills the parent.
inline Layout Stretch() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

/// A new element with a RectTransform under `parent` (a root when null).
inline platform::GameObject& Element(const char* name, platform::GameObject* parent,
                                     const Layout& l) {
    platform::GameObject& obj = platform::GameObject::Create(name, parent);
    auto& rt = obj.AddComponent<platform::RectTransform>();
    rt.anchorMin = l.anchorMin;
    rt.anchorMax = l.anchorMax;
    rt.pivot = l.pivot;
    rt.anchoredPosition = l.position;
    rt.sizeDelta = l.size;
    return obj;
}

/// A root canvas that fills the screen, designed for 540 x 960.
inline platform::GameObject& NewCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    platform::GameObject& obj = platform::GameObject::Create(name);
    obj.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    auto& rt = obj.AddComponent<platform::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    return obj;
}

}  // namespace emberhold::test

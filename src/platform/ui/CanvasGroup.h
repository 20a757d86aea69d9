#pragma once
// Fades a UI subtree as a whole and can make it ignore touches.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class CanvasGroup : public Component {
public:
    /// Opacity multiplier of the subtree, 0..1.
    float alpha = 1.0f;
    /// Buttons below react to touches.
    bool interactable = true;
    /// The subtree takes part in touch hit tests at all.
    bool blocksRaycasts = true;

    /// Product of the alphas of this object's groups and its ancestors' groups.
    static float EffectiveAlpha(const GameObject& obj);
    /// False when any group above `obj` is not interactable or does not block raycasts.
    static bool AllowsTouch(const GameObject& obj);

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace platform

/*
 * Combines group settings by walking from an object up to its root.
 */
#include "platform/ui/CanvasGroup.h"

namespace platform {

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
    float a = 1.0f;
    // The walk includes the object itself; disabled groups count as 1. Two nested groups at 0.5
    // give 0.25.
    for (const GameObject* o = &obj; o; o = o->Parent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) a *= g->alpha;
    return a;
}

bool CanvasGroup::AllowsTouch(const GameObject& obj) {
    // One enabled group that refuses touches is enough; a child group cannot allow them again.
    for (const GameObject* o = &obj; o; o = o->Parent())
        if (const auto* g = o->GetComponent<CanvasGroup>();
            g && g->Enabled() && (!g->interactable || !g->blocksRaycasts))
            return false;
    return true;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace platform

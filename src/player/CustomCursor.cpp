/*
 * Places the configured object at the primary touch position each frame. Awake deactivates that
 * object and nothing here activates it again, so showing it is left to other code.
 */
#include "player/CustomCursor.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace emberhold {

void CustomCursor::Awake() {
    if (GameObject* c = customCursor.Get()) c->SetActive(false);
}

void CustomCursor::Update() {
    GameObject* c = customCursor.Get();
    if (!c) return;
    const glm::vec2 pointer = Engine::Current().GetInput().PrimaryTouch().position;
    // An object without a rect takes the pixel position as its transform position.
    if (auto* rect = c->GetComponent<RectTransform>())
        rect->SetPosition(pointer);
    else
        c->GetTransform().SetPosition({pointer, 0.0f});
}

void CustomCursor::Reflect(TypeBuilder<CustomCursor>& t) {
    t.Field("customCursor", &CustomCursor::customCursor);
}

}  // namespace emberhold

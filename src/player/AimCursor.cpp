#include "player/AimCursor.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace emberhold {

namespace {

RectTransform* CursorRect(const Ref<Image>& aim) {
    Image* cursor = aim.Get();
    return cursor ? cursor->Owner().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void AimCursor::MoveAim() {
    const Touch& touch = Engine::Current().GetInput().PrimaryTouch();
    touchPos = touch.position;
    wasPressed = touch.began;
    isPressed = touch.down;
    RectTransform* rect = CursorRect(aim);
    if (!rect) return;
    if (wasPressed) offsetTouch = touchPos - rect->Position();
    if (isPressed) rect->SetPosition(touchPos - offsetTouch);
}

glm::vec3 AimCursor::TouchPosition() const {
    const RectTransform* rect = CursorRect(aim);
    return rect ? glm::vec3(rect->Position(), 0.0f) : glm::vec3(0.0f);
}

void AimCursor::Reflect(TypeBuilder<AimCursor>& t) {
    t.Field("aim", &AimCursor::aim);
}

}  // namespace emberhold

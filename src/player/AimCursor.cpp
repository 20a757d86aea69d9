/*
 * Moves the cursor by the finger's travel through a stored finger-to-cursor offset, so a press
 * anywhere on the screen does not make the cursor jump. MoveAim reads the touch and moves the
 * picture, and nothing in this class calls it, so its caller decides when aiming runs. LateUpdate
 * only decides whether the picture is drawn.
 */
#include "player/AimCursor.h"

#include "core/Gameplay.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "player/CameraController.h"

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
    if (wasPressed) {
        offsetTouch = touchPos - rect->Position();
        pressStart_ = touchPos;
    }
    if (!isPressed) return;
    // A tap (the play button's own) is not a drag: the finger has to move.
    if (touchPos != pressStart_) dragged = true;
    const EngineSettings& screen = Engine::Current().Settings();
    const glm::vec2 wanted = touchPos - offsetTouch;
    const glm::vec2 kept = glm::clamp(
        wanted, glm::vec2(0.0f),
        glm::vec2(static_cast<float>(screen.screenWidth), static_cast<float>(screen.screenHeight)));
    // Retaking the offset absorbs the overshoot. With offset 100, a finger at x = 70 wants -30 and
    // is kept at 0, so the offset becomes 70 and a finger back at 71 gives x = 1 at once.
    offsetTouch = touchPos - kept;
    rect->SetPosition(kept);
}

glm::vec3 AimCursor::TouchPosition() const {
    const RectTransform* rect = CursorRect(aim);
    return rect ? glm::vec3(rect->Position(), 0.0f) : glm::vec3(0.0f);
}

void AimCursor::LateUpdate() {
    Image* cursor = aim.Get();
    if (!cursor) return;
    const Gameplay* game = Gameplay::Instance().Get();
    const CameraController* rig = game ? game->cameraController.Get() : nullptr;
    // Without a level or a rig the cursor counts as shown.
    const bool shown = !(rig && rig->Glancing());
    if (cursor->Enabled() != shown) cursor->SetEnabled(shown);
}

void AimCursor::Reflect(TypeBuilder<AimCursor>& t) {
    t.Field("aim", &AimCursor::aim);
}

}  // namespace emberhold

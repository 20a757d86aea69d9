#include "app/AutoplayBot.h"

#include <algorithm>

#include "core/Gameplay.h"
#include "core/SceneMaster.h"
#include "platform/diagnostics/Trace.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/Profile.h"
#include "screens/ResultScreen.h"
#include "services/AdOverlay.h"

using namespace platform;

namespace emberhold {
namespace {

// A finger moves fast but not instantly: pixels per frame.
constexpr float FINGER_STEP = 28.0f;
// Frames to wait on the end state for a next button before moving on without one.
constexpr int END_WAIT_FRAMES = 600;

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine) : engine_(engine) {
    engine_.AddObserver(*this);
}

AutoplayBot::~AutoplayBot() {
    engine_.RemoveObserver(*this);
}

Button* AutoplayBot::FindButton(const std::string& method) {
    for (Button* b : FindObjectsOfType<Button>())
        for (const auto& binding : b->onClick)
            if (binding.method == method && b->interactable) return b;
    return nullptr;
}

void AutoplayBot::Tap(glm::vec2 at) {
    engine_.GetInput().InjectTouchDown(at);
    engine_.GetInput().InjectTouchUp(at);
}

void AutoplayBot::OnEndOfFrame() {
    Gameplay* game = Gameplay::Instance().Get();
    if (game && game != lastGame_) {  // a new run: let it settle, forget the old finger
        lastGame_ = game;
        fingerDown_ = false;
        cooldownFrames_ = 30;
        endFrames_ = 0;
        return;
    }
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    if (AdOverlay* ad = FindObjectOfType<AdOverlay>()) {  // an ad covers the screen: close it first
        if (auto at = ad->CloseTarget()) {
            Tap(*at);
            cooldownFrames_ = 10;
        }
        return;
    }
    if (Button* skip = FindButton("OnSkipClick")) {  // a reward-skin screen: move on without it
        if (auto* rect = skip->Owner().GetComponent<RectTransform>()) Tap(rect->Rect().Center());
        cooldownFrames_ = 30;
        return;
    }
    if (!game) return;
    switch (game->state) {
        case Gameplay::GameState::WarmUp:
            if (GameObject* play = game->playButton.Get())
                if (auto* rect = play->GetComponent<RectTransform>();
                    rect && play->ActiveInHierarchy()) {
                    Tap(rect->Rect().Center());
                    cooldownFrames_ = 10;
                }
            break;
        case Gameplay::GameState::Play:
            Drag(*game);
            break;
        case Gameplay::GameState::End:
            AfterEnd(*game);
            break;
        case Gameplay::GameState::None:
            break;
    }
}

void AutoplayBot::Drag(Gameplay& game) {
    Camera* cam = game.mainCamera.Get() ? game.mainCamera.Get() : Camera::Main();
    ITarget* target = game.GetNearestTarget(1e9f);
    Input& input = engine_.GetInput();
    if (!cam || !target) {
        if (fingerDown_) input.InjectTouchUp(finger_);
        fingerDown_ = false;
        return;
    }
    const glm::vec3 screen = cam->WorldToScreenPoint(target->Position());
    const glm::vec2 size(engine_.Settings().screenWidth, engine_.Settings().screenHeight);
    // Behind the camera the projection is mirrored: aim at the middle until the player turns.
    const glm::vec2 wanted = screen.z > 0.0f ? glm::vec2(screen) : size * 0.5f;
    const glm::vec2 aim(game.TouchPosition());
    const glm::vec2 margin = size * 0.1f;
    if (!fingerDown_) {
        finger_ = size * 0.5f;
        input.InjectTouchDown(finger_);
        fingerDown_ = true;
        return;
    }
    glm::vec2 step = wanted - aim;
    const float len = glm::length(step);
    if (len > FINGER_STEP) step *= FINGER_STEP / len;
    const glm::vec2 next = finger_ + step;
    if (next.x < margin.x || next.y < margin.y || next.x > size.x - margin.x ||
        next.y > size.y - margin.y) {
        input.InjectTouchUp(finger_);  // out of room: lift and put the finger down again
        fingerDown_ = false;
        return;
    }
    finger_ = next;
    input.InjectTouchMove(finger_);
}

void AutoplayBot::AfterEnd(Gameplay& game) {
    Input& input = engine_.GetInput();
    if (fingerDown_) {
        input.InjectTouchUp(finger_);
        fingerDown_ = false;
    }
    const ResultScreen* result = game.Owner().GetComponent<ResultScreen>();
    if (Button* next = result ? result->nextButton.Get() : nullptr;
        next && next->IsActiveAndEnabled() && next->interactable) {
        if (auto* rect = next->Owner().GetComponent<RectTransform>()) {
            Tap(rect->Rect().Center());
            cooldownFrames_ = 30;
            return;
        }
    }
    if (++endFrames_ < END_WAIT_FRAMES) return;
    endFrames_ = 0;
    cooldownFrames_ = 1000000;  // until the new run replaces this one
    // A result screen without a next button: go on as it would, one level up.
    if (Profile* p = Profile::Instance()) p->SetLevel(p->Level() + 1);
    Trace::Emit("bot", {{"action", "next"}});
    if (SceneMaster* sm = SceneMaster::Instance()) sm->ReloadScene(SceneID::Gameplay);
}

}  // namespace emberhold

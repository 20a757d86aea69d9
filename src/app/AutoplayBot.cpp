#include "app/AutoplayBot.h"

#include <algorithm>

#include "characters/CustomAgentCharacter.h"
#include "core/GameConst.h"
#include "core/Gameplay.h"
#include "core/SceneMaster.h"
#include "platform/diagnostics/Trace.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerTPV.h"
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
// A walking figure stops this far inside its sight radius (m), and walks up to
// CLOSE_DISTANCE of a fire that has not gone out after SPRAY_FRAMES of spraying.
constexpr float STOP_INSIDE_SIGHT = 1.5f;
constexpr float CLOSE_DISTANCE = 2.0f;
constexpr int SPRAY_FRAMES = 360;
// A path corner closer than this is passed (m).
constexpr float CORNER_REACHED = 0.3f;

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
            if (const auto* walker = dynamic_cast<const PlayerTPV*>(game->GetPlayer()))
                Walk(*game, *walker);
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

void AutoplayBot::Walk(Gameplay& game, const PlayerTPV& player) {
    Input& input = engine_.GetInput();
    const ITarget* target = game.GetNearestTarget(1e9f);
    if (target != walkTarget_) {
        walkTarget_ = target;
        sprayFrames_ = 0;
    }
    if (!target) {
        input.InjectJoystick(glm::vec2(0.0f));
        return;
    }
    const glm::vec3 at = player.Position();
    const glm::vec3 goal = target->Position();
    const float sight = GameConst::Data().sightRadius;
    const float stop = sprayFrames_ >= SPRAY_FRAMES ? CLOSE_DISTANCE : sight - STOP_INSIDE_SIGHT;
    const glm::vec2 level(goal.x - at.x, goal.z - at.z);
    if (glm::length(level) <= stop && glm::distance(goal, at) <= sight) {
        ++sprayFrames_;
        input.InjectJoystick(glm::vec2(0.0f));
        return;
    }
    const glm::vec3 way = WayToward(player, at, goal);
    input.InjectJoystick({way.x, way.z});
}

glm::vec3 AutoplayBot::WayToward(const PlayerTPV& player, const glm::vec3& from,
                                 const glm::vec3& to) {
    glm::vec3 next = to;
    const CustomAgentCharacter* figure = player.Character();
    NavMeshSurface* surface = figure ? NavMeshSurface::For(figure->Owner()) : nullptr;
    NavMesh* mesh = surface ? surface->Mesh() : nullptr;
    glm::vec3 end;
    // A fire stands off the mesh (on a stall, against a wall): head for the mesh point nearest it.
    const glm::vec3 reach = mesh && mesh->SamplePosition(to, 3.0f, end) ? end : to;
    if (mesh && mesh->CalculatePath(from, reach, path_)) {
        for (const glm::vec3& corner : path_.corners) {
            next = corner;
            if (glm::length(glm::vec2(corner.x - from.x, corner.z - from.z)) > CORNER_REACHED)
                break;
        }
    }
    const glm::vec3 d(next.x - from.x, 0.0f, next.z - from.z);
    const float length = glm::length(d);
    return length > 1e-4f ? d / length : glm::vec3(0.0f);
}

void AutoplayBot::AfterEnd(Gameplay& game) {
    Input& input = engine_.GetInput();
    input.InjectJoystick(glm::vec2(0.0f));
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

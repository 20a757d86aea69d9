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
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerTPV.h"
#include "progression/Profile.h"
#include "screens/ResultScreen.h"
#include "services/AdOverlay.h"
#include "services/Ads.h"

using namespace platform;

namespace emberhold {
namespace {

// A finger moves fast but not instantly: pixels per frame.
constexpr float FINGER_STEP = 28.0f;
// Frames to wait on the end state for a next button before moving on without one.
constexpr int END_WAIT_FRAMES = 600;
// Presses of a rewarded-ad button before the bot gives up on its reward.
constexpr int MAX_REWARD_PRESSES = 2;
// Frames the bot looks at the reward skin, as a player would, before choosing.
constexpr int REWARD_LOOK_FRAMES = 90;
// A walking figure stops this far inside its sight radius (m), and walks up to
// CLOSE_DISTANCE of a fire that has not gone out after SPRAY_FRAMES of spraying.
constexpr float STOP_INSIDE_SIGHT = 1.5f;
constexpr float CLOSE_DISTANCE = 2.0f;
constexpr int SPRAY_FRAMES = 360;
// A path corner closer than this is passed (m).
constexpr float CORNER_REACHED = 0.3f;

}  // namespace

AutoplayBot::Settings AutoplayBot::Settings::From(const CommandLine& options) {
    Settings s{options.autoplayRewards, options.seed.value_or(0)};
    if (options.autoplayMode == "idle") s.mode = Mode::Idle;
    if (options.autoplayMode == "shop") s.mode = Mode::Shop;
    return s;
}

AutoplayBot::AutoplayBot(Engine& engine, Settings settings)
    : engine_(engine), settings_(settings), random_(settings.seed) {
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

bool AutoplayBot::Press(Button* button, int cooldownFrames) {
    if (!button || !button->IsActiveAndEnabled() || !button->interactable) return false;
    const auto* rect = button->Owner().GetComponent<RectTransform>();
    if (!rect) return false;
    Tap(rect->Rect().Center());
    cooldownFrames_ = cooldownFrames;
    return true;
}

bool AutoplayBot::PressForPath(Button* button) {
    if (!PressForReward(button, pathPresses_)) return false;
    if (pathPresses_ >= MAX_REWARD_PRESSES) {
        path_ = RewardPath::None;
        pathPresses_ = 0;
    }
    return true;
}

bool AutoplayBot::PressFirst(std::initializer_list<Button*> buttons) {
    for (Button* b : buttons)
        if (Press(b, 30)) return true;
    return false;
}

AutoplayBot::RewardPath AutoplayBot::NextPath() {
    if (!settings_.rewards) return RewardPath::None;
    if (deck_.empty()) {
        deck_ = {RewardPath::ShopCoins, RewardPath::Skip, RewardPath::MoreStars, RewardPath::None};
        std::shuffle(deck_.begin(), deck_.end(), random_);
    }
    const RewardPath next = deck_.back();
    deck_.pop_back();
    return next;
}

bool AutoplayBot::PressForReward(Button* button, int& presses) {
    const Ads* ads = Ads::Instance();
    const bool ready = ads && ads->RewardAvailble();
    if (!Press(button, ready ? 30 : 60)) return false;
    // A press that found no ad asks for one; once it has loaded, the second press shows it.
    presses = ready ? MAX_REWARD_PRESSES : presses + 1;
    return true;
}

bool AutoplayBot::CloseAd() {
    const SimulatedAdNetwork* network = AdOverlay::Network();
    if (!network || !network->Screen()) return false;  // no ad on screen: play on
    if (const AdOverlay* ad = FindObjectOfType<AdOverlay>())
        if (const auto at = ad->CloseTarget()) {
            Tap(*at);
            cooldownFrames_ = 10;
        }
    return true;
}

bool AutoplayBot::HandleRewardSkin() {
    Button* skip = FindButton("OnSkipClick");
    if (!skip) {
        rewardLookFrames_ = 0;
        return false;
    }
    if (rewardLookFrames_++ < REWARD_LOOK_FRAMES) return true;
    // When no ad pays for the claim, the screen is skipped.
    if (settings_.rewards && claimPresses_ < MAX_REWARD_PRESSES &&
        PressForReward(FindButton("OnClaimClick"), claimPresses_))
        return true;
    Press(skip, 30);
    return true;
}

bool AutoplayBot::HandleShop() {
    Button* close = FindButton("Close");
    if (!close || !FindButton("GetCoin")) return false;
    if (path_ == RewardPath::ShopCoins && PressForPath(FindButton("GetCoin"))) return true;
    if (Press(close, 30)) Trace::Emit("bot", {{"action", "shop_close"}});
    return true;
}

void AutoplayBot::OnEndOfFrame() {
    Gameplay* game = Gameplay::Instance().Get();
    if (game && game != lastGame_) {  // a new run: let it settle, forget the old finger
        lastGame_ = game;
        fingerDown_ = false;
        cooldownFrames_ = 30;
        endFrames_ = 0;
        claimPresses_ = 0;
        if (path_ == RewardPath::None) path_ = NextPath();
        return;
    }
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    if (CloseAd() || HandleRewardSkin() || HandleShop() || !game) return;
    switch (game->state) {
        case Gameplay::GameState::WarmUp:
            StartScreen(*game);
            break;
        case Gameplay::GameState::Play:
            if (settings_.mode == Mode::Idle) break;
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

void AutoplayBot::StartScreen(Gameplay& game) {
    if (path_ == RewardPath::Skip && PressForPath(FindButton("OnSkipClicked"))) return;
    // The shop takes a while to open behind its loading shield: one press.
    if (path_ == RewardPath::ShopCoins && Press(FindButton("OpenShop"), 150)) return;
    if (settings_.mode == Mode::Shop && !shopVisited_ && Press(FindButton("OpenShop"), 150)) {
        shopVisited_ = true;
        Trace::Emit("bot", {{"action", "shop_open"}});
        return;
    }
    if (GameObject* play = game.playButton.Get())
        if (auto* rect = play->GetComponent<RectTransform>(); rect && play->ActiveInHierarchy()) {
            Tap(rect->Rect().Center());
            cooldownFrames_ = 10;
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
    if (mesh && mesh->CalculatePath(from, reach, navPath_)) {
        for (const glm::vec3& corner : navPath_.corners) {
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
    if (result && path_ == RewardPath::MoreStars && PressForPath(result->getMoreStarButton.Get()))
        return;
    // After a time-out only the replay is offered.
    if (result && PressFirst({result->nextButton.Get(), result->replayButton.Get()})) return;
    if (++endFrames_ < END_WAIT_FRAMES) return;
    endFrames_ = 0;
    cooldownFrames_ = 1000000;  // until the new run replaces this one
    // A result screen without a next button: go on as it would, one level up.
    if (Profile* p = Profile::Instance()) p->SetLevel(p->Level() + 1);
    Trace::Emit("bot", {{"action", "next"}});
    if (SceneMaster* sm = SceneMaster::Instance()) sm->ReloadScene(SceneID::Gameplay);
}

}  // namespace emberhold

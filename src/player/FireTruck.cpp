/*
 * Runs the level's opening as one tween over the path position. Start switches off a third-person
 * player, puts the truck at the beginning, snaps the camera to it and creates the tween, whose
 * steps go through PlaceAt. Both branches of Start lead to OnArrived, which releases the player,
 * so a truck that cannot drive does not hold up the level.
 */
#include "player/FireTruck.h"

#include "characters/CustomAgentCharacter.h"
#include "core/Gameplay.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenRunner.h"
#include "player/CameraController.h"
#include "player/PlayerFPV.h"
#include "player/PlayerTPV.h"

using namespace platform;

namespace emberhold {

namespace {
constexpr float START_DELAY = 0.5f;
constexpr float ENGINE_VOLUME = 1.5f;
constexpr float FADE_SECONDS = 1.0f;

Player* LevelPlayer() {
    Gameplay* game = Gameplay::Instance().Get();
    return game ? game->GetPlayer() : nullptr;
}

CameraController* FollowCamera() {
    Gameplay* game = Gameplay::Instance().Get();
    return game ? game->cameraController.Get() : nullptr;
}
}  // namespace

// Every player that is not a PlayerFPV counts as third-person, including kinds added later.
bool FireTruck::IsThirdPerson(const Player& player) {
    return dynamic_cast<const PlayerFPV*>(&player) == nullptr;
}

void FireTruck::Awake() {
    audioSource = Owner().GetComponent<AudioSource>();
}

void FireTruck::Start() {
    if (AudioSource* a = audioSource.Get()) a->SetVolume(ENGINE_VOLUME);
    // A first-person player is left active during the drive.
    if (Player* p = LevelPlayer(); p && IsThirdPerson(*p)) p->Owner().SetActive(false);
    PlaceAt(0.0f);
    if (CameraController* rig = FollowCamera()) rig->SetTarget(&Owner(), true);
    TweenRunner& tweens = Engine::Current().Tweens();
    SplinePath* p = path.Get();
    // Written as a negated comparison so that a NaN speed is caught too, which `speed <= 0` would
    // let through. It also protects the division below.
    if (!p || !(speed > 0.0f)) {
        // Nothing to drive along: hand over in the first frame so the level still starts.
        Log::Error(
            "{}: FireTruck needs a path and a speed above 0 (speed {}); the player starts "
            "without the drive",
            Owner().Path(), speed);
        driveTween = tweens.DelayedCall(0.0f, [this] { OnArrived(); });
        driveTween->SetTarget(Owner());
        return;
    }
    // A 50 m path at 5 m/s takes 10 s, with START_DELAY added before it. The tween runs over
    // waypoint numbers rather than metres, so the length only sets the duration.
    const float duration = p->Length() / speed;
    driveTween = tweens.Float(0.0f, static_cast<float>(p->WaypointCount()), duration,
                              [this](float v) { PlaceAt(v); });
    driveTween->SetEase(Ease::Linear)
        .SetDelay(START_DELAY)
        .SetTarget(Owner())
        .OnStart([this, duration] {
            Trace::Emit("truck",
                        {{"name", Owner().Name()}, {"event", "drive"}, {"duration", duration}});
        })
        .OnComplete([this] { OnArrived(); });
}

// Without a path the truck stays where the scene put it.
void FireTruck::PlaceAt(float pathPosition) {
    if (SplinePath* p = path.Get())
        GetTransform().SetPositionAndRotation(p->GetPoint(pathPosition),
                                              p->GetRotation(pathPosition));
}

void FireTruck::OnArrived() {
    // Keeps the handover to a single run, so Play and the camera change cannot be repeated.
    if (arrived_) return;
    arrived_ = true;
    Trace::Emit("truck", {{"name", Owner().Name()}, {"event", "arrived"}});
    Gameplay* game = Gameplay::Instance().Get();
    // A player is found only through an existing Gameplay, so `game` needs no null check inside
    // this block.
    if (Player* player = LevelPlayer()) {
        player->Owner().SetActive(true);
        const bool thirdPerson = IsThirdPerson(*player);
        if (CameraController* rig = FollowCamera(); rig && thirdPerson) {
            // A walking player's figure walks away from its player object.
            const auto* walker = dynamic_cast<const PlayerTPV*>(player);
            CustomAgentCharacter* figure = walker ? walker->Character() : nullptr;
            // No snap here, so the camera eases over from the truck to the player.
            rig->SetTarget(figure ? &figure->Owner() : &player->Owner());
        }
        if (Joystick* j = game->joystick.Get()) j->Owner().SetActive(true);
        if (GameObject* t = game->tpvTutorial.Get()) t->SetActive(thirdPerson);
        if (GameObject* t = game->fpvTutorial.Get()) t->SetActive(!thirdPerson);
        // Play comes last, after the player object is active and the camera, joystick and
        // tutorials are set.
        player->Play();
    }
    // Outside the player block, so the engine fades out even in a level without a player.
    if (AudioSource* a = audioSource.Get()) a->FadeTo(0.0f, FADE_SECONDS);
}

void FireTruck::Reflect(TypeBuilder<FireTruck>& t) {
    t.Field("path", &FireTruck::path).Field("speed", &FireTruck::speed);
}

}  // namespace emberhold

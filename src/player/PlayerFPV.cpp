/*
 * Carries the player along a spline from zone to zone and turns it toward a target while it
 * stands. Init gathers zones and targets and places the player at the first zone; Start then calls
 * Play at once or leaves that to the truck. After that, target destroy events drive the ride: when
 * the current zone has no fire left, a tween changes `pos` and PlaceAt turns it into a world
 * position.
 */
#include "player/PlayerFPV.h"

#include <algorithm>

#include "core/Gameplay.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenRunner.h"
#include "player/CameraController.h"
#include "player/FireTruck.h"

using namespace platform;

namespace emberhold {

namespace {
constexpr float TARGET_RANGE = 100.0f;
}

glm::vec3 PlayerFPV::Position() const {
    return GetTransform().Position();
}

Zone* PlayerFPV::CurrentZone() const {
    // iZone ends up one past the last zone when the rides are over; this check turns that, and an
    // empty list, into null.
    if (iZone < 0 || iZone >= static_cast<int>(zones.size())) return nullptr;
    return zones[static_cast<size_t>(iZone)].Get();
}

void PlayerFPV::Init() {
    Gameplay* game = Gameplay::Instance().Get();
    if (Camera* c = Owner().GetComponentInChildren<Camera>(); c && game) game->mainCamera = c;
    // Searching from the Gameplay object covers everything below it; without one, only the
    // player's own hierarchy is searched.
    GameObject& root = game ? game->Owner() : Owner();
    zones.clear();
    for (Zone* z : root.GetComponentsInChildren<Zone>()) zones.emplace_back(z);
    targets.clear();
    for (ITarget* t : root.GetComponentsInChildren<ITarget>()) {
        targets.emplace_back(t);
        // The callback captures `this`, so OnDestroy has to unsubscribe with the same key before
        // the player goes away.
        t->OnTargetDestroy().Subscribe(this, [this](ITarget& done) { OnTargetDestroy(done); });
    }
    if (zones.empty()) {
        // Nowhere to ride: stay put and aim at the nearest target of the whole level.
        Log::Warn("{}: a first-person level without a Zone; the player stays where it is",
                  game && game->level ? game->level->Owner().Name() : Owner().Path());
        iZone = 0;
        return;
    }
    SplinePath* p = path.Get();
    if (!p) {
        Log::Error("{}: PlayerFPV has no path; the player cannot ride", Owner().Path());
        return;
    }
    // Rides run between these path positions, so they are set before the first one is read below.
    for (const auto& z : zones)
        if (Zone* zone = z.Get())
            zone->SetPathPos(p->FindClosestPosition(zone->GetTransform().Position()));
    iZone = 0;
    pos = zones[0]->PathPos();
    PlaceAt(pos);
}

void PlayerFPV::Start() {
    if (GameObject* c = cam.Get()) c->SetActive(false);
    // The camera is already hidden at this point, so it stays off while the truck drives.
    if (WaitsForTruck()) return;  // the truck calls Play when its drive ends
    Gameplay* game = Gameplay::Instance().Get();
    if (game) {
        // The joystick stays hidden: on a ride it never steers, so it would only promise control.
        if (GameObject* t = game->tpvTutorial.Get()) t->SetActive(false);
        if (GameObject* t = game->fpvTutorial.Get()) t->SetActive(true);
    }
    Play();
}

bool PlayerFPV::WaitsForTruck() const {
    const GameObject* around = Owner().Parent() ? Owner().Parent() : &Owner();
    const FireTruck* truck = around->GetComponentInChildren<FireTruck>();
    return truck && !truck->Arrived();
}

void PlayerFPV::Play() {
    Gameplay* game = Gameplay::Instance().Get();
    if (game)
        if (CameraController* rig = game->cameraController.Get()) rig->Owner().SetActive(false);
    if (GameObject* c = cam.Get()) c->SetActive(true);
}

void PlayerFPV::OnDestroy() {
    for (const auto& ref : targets)
        if (ITarget* t = ref.Get()) t->OnTargetDestroy().Unsubscribe(this);
}

void PlayerFPV::Update() {
    Gameplay* game = Gameplay::Instance().Get();
    if (!game || !game->IsPlaying()) return;
    if (Zone* zone = CurrentZone()) target = zone->GetNearestTarget(TARGET_RANGE, Position());
    // The level-wide search runs only when the zone has left `target` empty.
    if (!target) target = game->GetNearestTarget(TARGET_RANGE);
    if (!target) return;
    // During a ride the target is still refreshed, but the player does not turn.
    if (moveTween && moveTween->IsPlaying()) return;
    TurnTowardTarget();
}

void PlayerFPV::TurnTowardTarget() {
    targetDirection = target->Position() - Position();
    targetDirection.y = 0.0f;
    // A target straight above or below leaves no level direction to normalize.
    if (glm::dot(targetDirection, targetDirection) < 1e-8f) return;
    const glm::quat goal =
        Transform::LookRotation(glm::normalize(targetDirection), glm::vec3(0, 1, 0));
    // At 60 frames a second k is 15 / 60 = 0.25, a quarter of the remaining way per frame. The cap
    // keeps a long frame from turning past the goal.
    const float k = std::min(lookSpeed * Time::DeltaTime(), 1.0f);
    Transform& t = GetTransform();
    glm::quat from = t.Rotation();
    // A quaternion and its negative are the same rotation, so the sign can be flipped freely.
    if (glm::dot(from, goal) < 0.0f) from = -from;  // the short way round
    t.SetRotation(
        glm::normalize(glm::quat(from.w + (goal.w - from.w) * k, from.x + (goal.x - from.x) * k,
                                 from.y + (goal.y - from.y) * k, from.z + (goal.z - from.z) * k)));
}

void PlayerFPV::OnTargetDestroy(ITarget&) {
    if (Zone* zone = CurrentZone(); zone && zone->EmptyFire()) MoveToNextZone();
}

void PlayerFPV::MoveToNextZone() {
    ++iZone;
    Zone* next = CurrentZone();
    if (!next) return;
    // The old ride is ended first, so that two tweens never write `pos` together.
    if (moveTween) moveTween->Kill();
    // The time comes from the straight distance, not the path's length: 30 m at 15 m/s takes 2 s,
    // however much the path bends.
    const float duration = glm::distance(Position(), next->GetTransform().Position()) / moveSpeed;
    Trace::Emit("ride", {{"zone", iZone}, {"duration", duration}});
    // Starting from `pos` lets a ride that was cut short go on from where it stopped.
    moveTween = Engine::Current().Tweens().Float(pos, next->PathPos(), duration, [this](float v) {
        pos = v;
        PlaceAt(v);
    });
    moveTween->SetEase(Ease::Linear).SetDelay(1.0f).SetTarget(Owner());
}

void PlayerFPV::PlaceAt(float pathPosition) {
    if (SplinePath* p = path.Get()) GetTransform().SetPosition(p->GetPoint(pathPosition));
}

void PlayerFPV::Reflect(TypeBuilder<PlayerFPV>& t) {
    t.Field("cam", &PlayerFPV::cam)
        .Field("lookSpeed", &PlayerFPV::lookSpeed)
        .Field("moveSpeed", &PlayerFPV::moveSpeed)
        .Field("path", &PlayerFPV::path);
}

}  // namespace emberhold

/*
 * Steers the walking figure from the joystick and points it and its tool at the nearest target.
 * Update passes the stick to the figure and picks the target, then either runs Face and SwingTool
 * with one shared blend factor or lets the figure face its movement, and ends with Animate. Start
 * connects the joystick and camera, Play shows the tutorial, and Stop halts the figure and
 * disables the component.
 */
#include "player/PlayerTPV.h"

#include <algorithm>

#include "characters/CustomAgentCharacter.h"
#include "characters/FigureAnimation.h"
#include "characters/FigureRig.h"
#include "core/GameConst.h"
#include "core/Gameplay.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "player/CameraController.h"

using namespace platform;

namespace emberhold {
namespace {

constexpr float TURN_RATE = 5.0f;  // 1/s: share of the way turned per second

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

CustomAgentCharacter* PlayerTPV::Character() const {
    return FigureRig::FindCharacter(Owner(), character);
}

ActiveRagdoll* PlayerTPV::Ragdoll() const {
    return FigureRig::FindRagdoll(Owner(), ragdoll);
}

glm::vec3 PlayerTPV::Position() const {
    const CustomAgentCharacter* c = Character();
    return c ? c->Position() : GetTransform().Position();
}

void PlayerTPV::Awake() {
    FigureRig::DetachRagdoll(Owner());
}

void PlayerTPV::Start() {
    Gameplay* game = Gameplay::Instance().Get();
    if (!game) return;
    joystick = game->joystick;
    if (Joystick* j = joystick.Get()) j->Owner().SetActive(true);
    SetActive(game->tpvTutorial, false);
    SetActive(game->fpvTutorial, false);
    // The follow camera starts on the walking figure (a fire truck takes it over while it
    // drives in).
    CameraController* rig = game->cameraController.Get();
    // A target already set on the rig is kept, so this cannot take the camera from whatever
    // claimed it first.
    if (rig && Character() && !rig->target) rig->SetTarget(&Character()->Owner(), true);
}

void PlayerTPV::Play() {
    Gameplay* game = Gameplay::Instance().Get();
    if (!game) return;
    if (Joystick* j = game->joystick.Get()) j->Owner().SetActive(true);
    SetActive(game->tpvTutorial, true);
    SetActive(game->fpvTutorial, false);
}

void PlayerTPV::Update() {
    Gameplay* game = Gameplay::Instance().Get();
    CustomAgentCharacter* c = Character();
    // Face and Animate dereference Character() without a check, so a missing figure has to be
    // caught here.
    if (!game || !game->IsPlaying() || !c) return;
    const glm::vec2 stick = joystick ? joystick->Direction() : glm::vec2(0.0f);
    // The stick's second axis becomes z: (0.5, 1) turns into (0.5, 0, 1).
    c->SetMovementDirection({stick.x, 0.0f, stick.y});
    target = game->GetNearestTarget(GameConst::Data().sightRadius);
    // A 0.02 s frame gives 0.1; a 0.3 s frame gives 1.5, cut to 1 so the blends do not pass the
    // target.
    const float f = std::clamp(Time::DeltaTime() * TURN_RATE, 0.0f, 1.0f);
    if (target) {
        Face(*target, f);
        SwingTool(*target, f);
    } else {
        c->SetRotationMode(RotationMode::OrientToMovement);
    }
    Animate();
}

void PlayerTPV::Face(const ITarget& aim, float f) {
    CustomAgentCharacter& c = *Character();
    const glm::vec3 d = aim.Position() - c.Position();
    const glm::vec3 F = c.GetTransform().Forward();
    // d keeps its length, so a far target turns the figure faster than a near one: F = (0, 0, 1),
    // d = (10, 0, 0) and f = 0.1 give (1, 0, 0.9), already about 48 degrees round.
    targetDirection = {F.x + (d.x - F.x) * f, 0.0f, F.z + (d.z - F.z) * f};
    c.SetRotationMode(RotationMode::Custom);
    // A target straight above with a full turn leaves no level direction: keep the facing.
    if (glm::dot(targetDirection, targetDirection) < 1e-10f) return;
    c.SetRotation(Transform::LookRotation(glm::normalize(targetDirection)));
}

void PlayerTPV::SwingTool(const ITarget& aim, float f) {
    GameObject* tool = thrower.Get();
    if (!tool) return;
    Transform& t = tool->GetTransform();
    const glm::vec3 toward = aim.Position() - t.Position();
    if (glm::dot(toward, toward) < 1e-10f) return;
    const glm::vec3 T = t.Forward();
    // Unlike in Face, the direction is normalized first, so distance does not change the swing;
    // height is kept, so the tool can tilt.
    const glm::vec3 forward = T + (glm::normalize(toward) - T) * f;
    // A target exactly behind the tool cancels out at f = 0.5, since T + (-T - T) * 0.5 is zero,
    // and the tool then keeps its rotation.
    if (glm::dot(forward, forward) < 1e-10f) return;
    t.SetRotation(Transform::LookRotation(glm::normalize(forward)));
}

void PlayerTPV::Animate() {
    CustomAgentCharacter& c = *Character();
    animator = c.GetAnimator();
    if (!animator) return;
    const glm::vec3 m = c.MovementDirection();
    FigureAnimation::Feed(*animator, c, m, glm::length(m), GetTransform());
}

void PlayerTPV::Stop() {
    if (CustomAgentCharacter* c = Character()) {
        // Update normally refreshes these values, so they are zeroed before disabling; otherwise
        // the last ones would stay in place.
        c->SetMovementDirection(glm::vec3(0.0f));
        if (Animator* a = c->GetAnimator()) {
            for (const char* p : {"Forward", "Turn", "velocity", "direction"}) a->SetFloat(p, 0.0f);
        }
    }
    SetEnabled(false);
}

void PlayerTPV::Reflect(TypeBuilder<PlayerTPV>& t) {
    t.Field("thrower", &PlayerTPV::thrower);
}

}  // namespace emberhold

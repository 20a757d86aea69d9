/*
 * Turns a stickman's role into movement orders for its CustomAgentCharacter. Update leads to
 * HandleInput, which picks the dummy, player or NPC branch; the NPC branch gives a destination
 * while the mesh is near and a plain direction otherwise. A landing listener, added in Awake and
 * removed in OnDestroy, puts the agent back in place and sets the walk speed. Stop and Win both
 * end in StopInPlace, which disables the component.
 */
#include "characters/BaseCharacter.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Gameplay.h"
#include "platform/animation/Animator.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Mathf.h"
#include "platform/time/Noise.h"
#include "platform/time/Time.h"

using namespace platform;

namespace emberhold {

namespace {

constexpr float SAMPLE_DISTANCE = 1.0f;

}  // namespace

// The landing listener and the cached character stay behind: with a copied landedId_, destroying
// the copy would remove the source's listener.
BaseCharacter::BaseCharacter(const BaseCharacter& other)
    : Component(other),
      isDummy(other.isDummy),
      startSpeed(other.startSpeed),
      joystick(other.joystick),
      IsPlayer(other.IsPlayer),
      enemyProfile(other.enemyProfile),
      stopToAttackDistance(other.stopToAttackDistance) {}

BaseCharacter::~BaseCharacter() = default;

// Found on first use and kept; while there is none, each call searches again.
CustomAgentCharacter* BaseCharacter::Character() {
    if (!character) character = GetComponentInChildren<CustomAgentCharacter>();
    return character.Get();
}

bool BaseCharacter::Active() {
    return Gameplay::Instance() && Gameplay::Instance()->IsPlaying();
}

bool BaseCharacter::Standing() {
    if (falling) return false;
    CustomAgentCharacter* c = Character();
    return c && c->IsOnGround();
}

void BaseCharacter::Awake() {
    steering = GetComponentInChildren<Steering>();
    if (!enemyProfile.empty()) enemy_ = EnemyProfile::Load(enemyProfile);
    CustomAgentCharacter* c = Character();
    if (!c) {
        Log::Error("{}: a stickman needs a CustomAgentCharacter; it will not move", Owner().Path());
        return;
    }
    if (!isDummy && !IsPlayer && !enemy_)
        Log::Error("{}: an NPC stickman needs an enemyProfile; it will not wander", Owner().Path());
    startSpeed = c->maxWalkSpeed;
    // Remembers which character holds the listener, so OnDestroy removes it from that one. The
    // lambda captures this and must not outlive the component.
    landedOn_ = c;
    landedId_ = c->AddLandedListener([this](const glm::vec3&) { OnHitGround(); });
}

void BaseCharacter::OnDestroy() {
    if (CustomAgentCharacter* c = landedOn_.Get()) c->RemoveLandedListener(landedId_);
}

void BaseCharacter::Update() {
    HandleInput();
}

void BaseCharacter::HandleInput() {
    if (!Active()) return;
    CustomAgentCharacter* c = Character();
    if (!c) return;
    if (isDummy) {
        c->SetMovementDirection(glm::vec3(0.0f));
    } else if (IsPlayer) {
        // The stick's y becomes world z; without a joystick the player stands still.
        const glm::vec2 d = joystick ? joystick->Direction() : glm::vec2(0.0f);
        c->SetMovementDirection({d.x, 0.0f, d.y});
    } else {
        HandleInputNPC();
    }
}

bool BaseCharacter::SampleMesh(const glm::vec3& at) {
    NavMeshSurface* surface = NavMeshSurface::For(Owner());
    NavMesh* mesh = surface ? surface->Mesh() : nullptr;
    return mesh && mesh->SamplePosition(at, SAMPLE_DISTANCE, sampleHit, sampleHint_);
}

void BaseCharacter::HandleInputNPC() {
    CustomAgentCharacter* c = Character();
    if (!c || !enemy_) return;
    if (SampleMesh(c->Position())) {
        NavMeshAgent* agent = c->GetNavMeshAgent();
        // Keeps the current walk until the goal is near: at the default 1.8 m, 2.5 m left walks on
        // and 1.5 m left picks a new point.
        if (agent && agent->RemainingDistance() > stopToAttackDistance) return;
        PickWanderPoint(*c);
    } else {
        Drift(*c);
    }
}

void BaseCharacter::PickWanderPoint(CustomAgentCharacter& c) {
    NavMeshSurface* surface = NavMeshSurface::For(Owner());
    NavMesh* mesh = surface ? surface->Mesh() : nullptr;
    if (!mesh || !wanderPick.Next(*mesh)) return;
    targetPosition = {wanderPick.point.x, 0.0f, wanderPick.point.y};
    c.MoveToLocation(targetPosition);
}

void BaseCharacter::Drift(CustomAgentCharacter& c) {
    glm::vec3 direction = c.MovementDirection();
    // A direction this short cannot be bent usefully, so the drift starts from where the figure
    // faces.
    if (glm::length(direction) < 0.05f) direction = c.GetTransform().Forward();
    const float t = static_cast<float>(Time::GameTime());
    const float range = enemy_->randomAngleRange;
    // Noise of 0.5 means straight on. With a range of 30 degrees, noise of 0.75 turns by 15.
    const float angle = Mathf::Lerp(-range, range, Noise::Perlin(t * enemy_->turnFrequency, 0.0f));
    direction = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * direction;
    if (Steering* s = steering.Get()) {
        const glm::vec3 steered = s->Steer(direction);
        const float len = glm::length(steered);
        // Only the heading of the steering result is used; its length is replaced by 0.7 to 1.0,
        // so noise of 0.5 gives 0.85. A zero result stays zero instead of being divided by its
        // length.
        moveDirection = (len > 1e-6f ? steered / len : glm::vec3(0.0f)) *
                        Mathf::Lerp(0.7f, 1.0f, Noise::Perlin(t * enemy_->speedFrequency, 0.0f));
        direction = moveDirection;
    }
    c.SetMovementDirection(direction);
}

void BaseCharacter::OnHitGround() {
    if (IsPlayer) return;
    CustomAgentCharacter* c = Character();
    if (!c) return;
    if (NavMeshAgent* agent = c->GetNavMeshAgent()) agent->Warp(c->Position());
    // Scaled from startSpeed, not from the current speed, so landings do not add up: 3.0 gives 2.1
    // on the mesh each time.
    c->maxWalkSpeed = SampleMesh(c->Position()) ? startSpeed * 0.7f : startSpeed;
}

void BaseCharacter::StopInPlace() {
    if (CustomAgentCharacter* c = Character()) {
        c->SetMovementDirection(glm::vec3(0.0f));
        // Zeroed here because a disabled figure no longer feeds its animator, which would keep the
        // last walking values.
        if (auto* animator = c->GetComponentInChildren<Animator>())
            for (const char* name : {"Forward", "Turn", "velocity", "direction"})
                animator->SetFloat(name, 0.0f);
    }
    SetEnabled(false);
}

void BaseCharacter::Stop() {
    StopInPlace();
}

void BaseCharacter::Win() {
    if (CustomAgentCharacter* c = Character()) {
        if (auto* animator = c->GetComponentInChildren<Animator>())
            animator->SetBool("Victory", true);
        c->SetRotation(Transform::LookRotation({0.0f, 0.0f, -1.0f}));
    }
    StopInPlace();
}

}  // namespace emberhold

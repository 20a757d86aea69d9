/*
 * Steers a capsule motor along a navigation path. MoveToLocation gives the agent a destination,
 * and PathFollowing, run ahead of each motor step, turns the agent's desired velocity into a
 * movement direction until the stopping distance is reached. SyncNavMeshAgent then reports the
 * motor's real state back, so the agent plans from where the figure actually is. A held click
 * supplies destinations through a ray cast. The agent is cached and configured on first use, and
 * the setters write only to one already cached.
 */
#include "characters/CustomAgentCharacter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/diagnostics/Log.h"
#include "platform/input/InputActionAsset.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace emberhold {
namespace {

// Keeps the divisor in BrakingRatio above zero.
constexpr float MIN_BRAKING_DISTANCE = 0.0001f;
// Floor of the braking fraction: without it the speed would shrink toward zero with the remaining
// distance and the figure would creep at the end.
constexpr float MIN_BRAKING_RATIO = 0.1f;

}  // namespace

// The members not listed take their in-class initialisers, so a copy looks up the agent on its own
// object instead of sharing the source's.
CustomAgentCharacter::CustomAgentCharacter(const CustomAgentCharacter& other)
    : CharacterMovement(other),
      _autoBraking(other._autoBraking),
      _brakingDistance(other._brakingDistance),
      _stoppingDistance(other._stoppingDistance) {}

void CustomAgentCharacter::Reflect(TypeBuilder<CustomAgentCharacter>& t) {
    ReflectFields(t);
    t.Field("_autoBraking", &CustomAgentCharacter::_autoBraking)
        .Field("_brakingDistance", &CustomAgentCharacter::_brakingDistance)
        .Field("_stoppingDistance", &CustomAgentCharacter::_stoppingDistance);
}

// ---- properties ----

void CustomAgentCharacter::SetAutoBraking(bool value) {
    _autoBraking = value;
    // Goes to the cached agent only. A value set before the agent is found is just stored, and
    // Configure hands it over later.
    if (NavMeshAgent* a = _agent.Get()) a->autoBraking = value;
}

void CustomAgentCharacter::SetBrakingDistance(float value) {
    _brakingDistance = std::max(MIN_BRAKING_DISTANCE, value);
}

void CustomAgentCharacter::SetStoppingDistance(float value) {
    _stoppingDistance = std::max(0.0f, value);
    if (NavMeshAgent* a = _agent.Get()) a->stoppingDistance = _stoppingDistance;
}

float CustomAgentCharacter::BrakingRatio() const {
    NavMeshAgent* a = agent();
    if (!_autoBraking || !a || !a->HasPath()) return 1.0f;
    // With a braking distance of 2, 5 m left gives 1, 1 m gives 0.5, and 0.1 m gives 0.05, which
    // is raised to 0.1.
    return std::clamp(a->RemainingDistance() / _brakingDistance, MIN_BRAKING_RATIO, 1.0f);
}

void CustomAgentCharacter::SetMousePositionInputAction(InputAction* action) {
    mousePositionInputAction = action;
}

void CustomAgentCharacter::SetMouseClickInputAction(InputAction* action) {
    mouseClickInputAction = action;
}

Animator* CustomAgentCharacter::GetAnimator() const {
    return Owner().GetComponentInChildren<Animator>();
}

// ---- the agent ----

NavMeshAgent* CustomAgentCharacter::agent() const {
    // An empty handle leads to a new lookup, so an agent added later is still picked up and
    // configured.
    if (_agent) return _agent.Get();
    NavMeshAgent* found = GetComponent<NavMeshAgent>();
    if (!found) {
        if (!reportedNoAgent_)
            Log::Error("CustomAgentCharacter '{}' has no NavMeshAgent; it cannot follow paths",
                       Owner().Name());
        reportedNoAgent_ = true;
        return nullptr;
    }
    Configure(*found);
    _agent = found;
    return found;
}

void CustomAgentCharacter::Configure(NavMeshAgent& found) const {
    found.autoBraking = _autoBraking;
    found.stoppingDistance = _stoppingDistance;
    // The agent only plans. With these three off it leaves the transform to the motor, which would
    // otherwise compete with it for the same object.
    found.updatePosition = false;
    found.updateRotation = false;
    found.updateUpAxis = false;
}

NavMeshAgent* CustomAgentCharacter::GetNavMeshAgent() {
    return agent();
}

bool CustomAgentCharacter::HasPath() {
    NavMeshAgent* a = agent();
    return a && a->HasPath();
}

bool CustomAgentCharacter::IsPathFollowing() {
    NavMeshAgent* a = agent();
    return a && a->HasPath() && !a->IsStopped();
}

glm::vec3 CustomAgentCharacter::Flat(const glm::vec3& value) const {
    const glm::vec3 up = Up();
    // Subtracts the part along up: with up (0, 1, 0), the value (3, 2, 4) becomes (3, 0, 4).
    return value - up * glm::dot(value, up);
}

void CustomAgentCharacter::MoveToLocation(const glm::vec3& location) {
    const glm::vec3 d = Flat(location - Position());
    // Compares squares to avoid a root. Returning here leaves a path already being walked in
    // place; it does not stop the figure.
    if (glm::dot(d, d) < _stoppingDistance * _stoppingDistance) return;
    if (NavMeshAgent* a = agent()) a->SetDestination(location);
}

void CustomAgentCharacter::StopMovement() {
    if (NavMeshAgent* a = agent()) a->ResetPath();
    // PathFollowing no longer writes the direction once the path is gone, so the last one has to
    // be cleared here.
    SetMovementDirection(glm::vec3(0.0f));
}

void CustomAgentCharacter::PathFollowing() {
    // IsPathFollowing is true only when there is an agent, which is what lets the next line
    // dereference it.
    if (IsDisabled() || !IsPathFollowing()) return;
    NavMeshAgent& a = *agent();
    // Tested before any steering, so the step that comes within range already ends the path.
    if (a.RemainingDistance() <= _stoppingDistance) {
        StopMovement();
        return;
    }
    glm::vec3 v = Flat(a.DesiredVelocity()) * BrakingRatio();
    const float length = glm::length(v);
    // No velocity yet (the path is still being searched): wait rather than turn toward nothing.
    if (length < 1e-5f) {
        SetMovementDirection(glm::vec3(0.0f));
        return;
    }
    // Lifts a slow, braked velocity to the minimum walking speed: at length 0.2 with a minimum of
    // 0.5 it is scaled by 2.5. The zero-length case has already returned, so neither this division
    // nor the normalize below divides by zero.
    if (length < minAnalogWalkSpeed) v *= minAnalogWalkSpeed / length;
    SetMovementDirection(glm::normalize(v) * AnalogInputModifier(v));
}

void CustomAgentCharacter::SyncNavMeshAgent() {
    NavMeshAgent* a = agent();
    if (!a) return;
    a->angularSpeed = rotationRate;
    a->speed = MaxSpeed();
    a->acceleration = MaxAcceleration();
    a->SetVelocity(Velocity());
    // Position updates are off in the agent, so its own simulated position would drift away from
    // the figure without this.
    a->SetNextPosition(Position());
    a->radius = radius;
    a->height = IsCrouching() ? crouchedHeight : height;
}

// ---- hooks ----

void CustomAgentCharacter::Awake() {
    CharacterMovement::Awake();
    // Looks the component up directly instead of through agent(), so a figure without one is not
    // reported until something needs the agent.
    if (NavMeshAgent* found = GetComponent<NavMeshAgent>()) {
        Configure(*found);
        _agent = found;
    }
}

void CustomAgentCharacter::OnEnable() {
    CharacterMovement::OnEnable();
    if (mousePositionInputAction) mousePositionInputAction->Enable();
    if (mouseClickInputAction) mouseClickInputAction->Enable();
}

void CustomAgentCharacter::OnDisable() {
    CharacterMovement::OnDisable();
    if (mousePositionInputAction) mousePositionInputAction->Disable();
    if (mouseClickInputAction) mouseClickInputAction->Disable();
}

void CustomAgentCharacter::LateUpdate() {
    SyncNavMeshAgent();
}

void CustomAgentCharacter::MovementStep(float dt) {
    // Runs first so that the direction it sets is used by this step and not the next.
    PathFollowing();
    CharacterMovement::MovementStep(dt);
}

void CustomAgentCharacter::OnMovementModeChanged(MovementMode previous) {
    CharacterMovement::OnMovementModeChanged(previous);
    // PathFollowing merely pauses while movement is disabled. Dropping the path keeps the figure
    // from resuming an old walk when it is enabled again.
    if (IsDisabled()) StopMovement();
}

void CustomAgentCharacter::SetupPlayerInput() {
    CharacterMovement::SetupPlayerInput();
    InputActionAsset* asset = InputActions();
    if (!asset) return;
    mousePositionInputAction = asset->FindAction("Mouse Position");
    mouseClickInputAction = asset->FindAction("Mouse Click");
    if (!mouseClickInputAction) return;
    // The asset is shared and outlives this figure: the handle ignores a destroyed one.
    Ref<CustomAgentCharacter> self(this);
    auto forward = [self](const InputActionContext& context) {
        if (CustomAgentCharacter* c = self.Get()) c->OnMouseClick(context);
    };
    // One handler serves all three phases, and OnMouseClick tells them apart by the context.
    mouseClickInputAction->AddStarted(forward);
    mouseClickInputAction->AddPerformed(forward);
    mouseClickInputAction->AddCanceled(forward);
}

glm::vec2 CustomAgentCharacter::GetMousePosition() const {
    return mousePositionInputAction ? mousePositionInputAction->ReadVector2() : glm::vec2(0.0f);
}

void CustomAgentCharacter::OnMouseClick(const InputActionContext& context) {
    // A cancelled click is neither started nor performed, so it clears the flag.
    _mouseButtonPressed = context.Started() || context.Performed();
}

void CustomAgentCharacter::HandleInput() {
    // A held click wins. Otherwise the base input is read only while no path is being followed,
    // which leaves the direction to PathFollowing during a walk.
    if (_mouseButtonPressed)
        FollowClick();
    else if (!IsPathFollowing())
        CharacterMovement::HandleInput();
}

void CustomAgentCharacter::FollowClick() {
    Log::Error("click");
    Camera* cam = GetCamera();
    if (!cam) return;
    const Ray ray = cam->ScreenPointToRay(GetMousePosition());
    RaycastHit hit;
    // The ray has no length limit but hits only the ground layers. A miss keeps the current
    // destination.
    if (Engine::Current().Physics().Raycast(ray.origin, ray.direction,
                                            std::numeric_limits<float>::infinity(),
                                            groundLayers.value, hit, collideWithTriggers))
        MoveToLocation(hit.point);
}

void CustomAgentCharacter::Reset() {
    CharacterMovement::Reset();
    SetAutoBraking(true);
    // With braking from 2 m and stopping at 1 m, the braking ratio falls from 1 to about 0.5
    // before the path ends.
    SetBrakingDistance(2.0f);
    SetStoppingDistance(1.0f);
}

void CustomAgentCharacter::OnValidate() {
    CharacterMovement::OnValidate();
    // The braking ratio divides by this authored distance; the smallest one kept brakes only
    // within a hair of the end, which means no braking.
    if (!(_brakingDistance > 0.0f) && !reportedBraking_) {
        Log::Warn(
            "CustomAgentCharacter '{}': brakingDistance {} is not above 0; it walks "
            "without braking",
            Owner().Name(), _brakingDistance);
        reportedBraking_ = true;
    }
    // Clamping comes after the warning so that the message shows the authored value. NaN also
    // fails the test above and becomes 0.0001 here, since std::max keeps its first argument when
    // the comparison is false.
    SetBrakingDistance(_brakingDistance);
    SetStoppingDistance(_stoppingDistance);
}

}  // namespace emberhold

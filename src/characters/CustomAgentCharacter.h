#pragma once
// The movement component of every walking figure: the capsule motor plus a navigation agent
// on the same object. Given a destination, it walks the agent's path by itself, turning the
// agent's desired velocity into the motor's movement direction each physics step, braking
// over the last `brakingDistance` and stopping within `stoppingDistance`. The agent never
// moves the object; after every frame the motor's real state is copied back into it.
// Without a destination owners set the movement direction themselves.
#include <glm/glm.hpp>

#include "platform/character/CharacterMovement.h"
#include "platform/input/InputAction.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class NavMeshAgent;
}  // namespace platform

namespace emberhold {

class CustomAgentCharacter : public platform::CharacterMovement {
public:
    CustomAgentCharacter() = default;
    /// Copies the settings; the agent, input and click state start afresh.
    CustomAgentCharacter(const CustomAgentCharacter& other);

    /// Slow down near the end of a path; passed on to the agent.
    bool AutoBraking() const { return _autoBraking; }
    void SetAutoBraking(bool value);
    /// Remaining distance at which braking starts (m); kept at 0.0001 or more.
    float BrakingDistance() const { return _brakingDistance; }
    void SetBrakingDistance(float value);
    /// Remaining distance at which the path counts as reached (m); kept at 0 or more and
    /// passed on to the agent.
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value);
    /// Fraction of the agent's desired velocity walked now: remaining distance over
    /// `brakingDistance`, held in 0.1..1; 1 without braking or a path.
    float BrakingRatio() const;

    /// The "Mouse Position" and "Mouse Click" actions of the input asset, or null.
    platform::InputAction* MousePositionInputAction() const { return mousePositionInputAction; }
    void SetMousePositionInputAction(platform::InputAction* action);
    platform::InputAction* MouseClickInputAction() const { return mouseClickInputAction; }
    void SetMouseClickInputAction(platform::InputAction* action);

    /// The figure's animation controller: the first Animator on this object or below, or null.
    platform::Animator* GetAnimator() const;

    /// The pointer position the click ray goes through (pixels); zero without the action.
    virtual glm::vec2 GetMousePosition() const;
    /// Tracks whether the click action is held.
    virtual void OnMouseClick(const platform::InputActionContext& context);
    /// The navigation agent on this object, or null (reported once).
    virtual platform::NavMeshAgent* GetNavMeshAgent();
    /// Copies the motor's speed limits, velocity, position and size into the agent.
    virtual void SyncNavMeshAgent();
    /// The agent has a path.
    virtual bool HasPath();
    /// The agent has a path and is not stopped.
    virtual bool IsPathFollowing();
    /// Walks to `location` unless it is already within `stoppingDistance` on the level plane.
    virtual void MoveToLocation(const glm::vec3& location);
    /// Drops the path and stops steering.
    virtual void StopMovement();
    /// Turns the agent's desired velocity into the movement direction (every physics step).
    virtual void PathFollowing();

    static void Reflect(platform::TypeBuilder<CustomAgentCharacter>& t);

protected:
    /// The agent on this object, looked up again while none is cached or it is gone.
    platform::NavMeshAgent* agent() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void MovementStep(float dt) override;
    void OnMovementModeChanged(platform::MovementMode previous) override;
    void SetupPlayerInput() override;
    void HandleInput() override;
    void Reset() override;
    void OnValidate() override;

private:
    /// `value` flattened onto the motor's level plane.
    glm::vec3 Flat(const glm::vec3& value) const;
    void FollowClick();
    /// Hands the braking and stopping settings to a newly found agent and keeps it from
    /// moving the object.
    void Configure(platform::NavMeshAgent& found) const;

    bool _autoBraking = true;
    float _brakingDistance = 0.0f;
    float _stoppingDistance = 1.0f;
    mutable platform::Ref<platform::NavMeshAgent> _agent;
    bool _mouseButtonPressed = false;
    platform::InputAction* mousePositionInputAction = nullptr;
    platform::InputAction* mouseClickInputAction = nullptr;
    mutable bool reportedNoAgent_ = false;
    bool reportedBraking_ = false;
};

}  // namespace emberhold

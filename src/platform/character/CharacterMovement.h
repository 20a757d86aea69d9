#pragma once
// The movement base of walking figures: a capsule (its bottom at the object's origin) moved by
// sweeps over the colliders of `groundLayers` once per physics step. It stands on walkable
// ground (up to `slopeLimit`), climbs steps up to `stepOffset`, falls under gravity, slides
// along walls and pushes loose bodies it walks into. Owners steer it through the movement
// direction, whose length is the fraction of full speed; subclasses extend the step and input
// hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace platform {

class InputAction;
class InputActionAsset;
class PhysicsWorld;
struct RaycastHit;

/// How the capsule moves: not at all, over the ground, or through the air.
enum class MovementMode { None, Walking, Falling };
/// Who turns the figure: nobody, the motor toward the movement direction, or code.
enum class RotationMode { None, OrientToMovement, Custom };

class CharacterMovement : public Component {
public:
    using LandedListener = std::function<void(const glm::vec3& impactVelocity)>;

    CharacterMovement() = default;
    /// Copies the settings; state, listeners and input start afresh.
    CharacterMovement(const CharacterMovement& other);
    ~CharacterMovement() override;

    /// Capsule radius and standing height, caps included (m).
    float radius = 0.4f;
    float height = 1.8f;
    /// Height while crouching (m).
    float crouchedHeight = 1.2f;
    /// Full walking speed, standing and crouched (m/s).
    float maxWalkSpeed = 4.0f;
    float maxWalkSpeedCrouched = 2.0f;
    /// Lowest speed any movement direction still walks at (m/s).
    float minAnalogWalkSpeed = 0.5f;
    /// Speeding up and braking on the ground (m/s²); in the air `airControl` of it.
    float maxAcceleration = 20.0f;
    float brakingDeceleration = 20.0f;
    float airControl = 0.3f;
    /// Multiplies the world's gravity.
    float gravityScale = 1.0f;
    /// Turn rate toward the movement direction (degrees/s).
    float rotationRate = 540.0f;
    /// Steepest walkable ground (degrees) and highest step climbed (m).
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    /// Force per m/s of intended walking speed on a loose body walked into (N).
    float pushStrength = 10.0f;
    /// Layers the capsule stands on and collides with; trigger colliders count only with
    /// `collideWithTriggers` (and only for the click ray).
    LayerMask groundLayers{0xFFFFFFFFu};
    bool collideWithTriggers = false;
    /// Resource path of an input-actions asset ("Input/PlayerControls"); empty: no input.
    std::string inputActions;
    /// The camera for screen-space input; empty: the main camera.
    Ref<Camera> camera;

    /// World direction to walk in; its length (up to 1) is the fraction of full speed.
    glm::vec3 MovementDirection() const { return movementDirection_; }
    void SetMovementDirection(const glm::vec3& direction) { movementDirection_ = direction; }
    /// Velocity (m/s); setting it replaces the motor's.
    glm::vec3 Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity) { velocity_ = velocity; }
    /// Speed of the level part of the velocity (m/s).
    float Speed() const;
    /// The capsule's bottom point (world, m); setting it teleports.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    /// World up of the motor (gravity's opposite).
    glm::vec3 Up() const;
    /// Full speed for the current stance (m/s) and the acceleration (m/s²).
    float MaxSpeed() const { return crouching_ ? maxWalkSpeedCrouched : maxWalkSpeed; }
    float MaxAcceleration() const { return maxAcceleration; }
    /// 0 when the full speed or `desiredVelocity` is zero, else min(1, speed / full speed).
    float AnalogInputModifier(const glm::vec3& desiredVelocity) const;

    /// Standing on walkable ground.
    bool IsOnGround() const { return grounded_; }
    /// The walkable ground's unit normal (up when in the air).
    glm::vec3 GroundNormal() const { return groundNormal_; }
    /// Crouching: lower capsule and speed. Standing up waits for head room.
    bool IsCrouching() const { return crouching_; }
    void SetCrouching(bool crouch);
    /// The capsule's height now (m).
    float CurrentHeight() const { return crouching_ ? crouchedHeight : height; }

    MovementMode GetMovementMode() const { return mode_; }
    /// Changes the mode; calls OnMovementModeChanged when it differs.
    void SetMovementMode(MovementMode mode);
    /// Movement switched off (mode None): the capsule stays where it is.
    bool IsDisabled() const { return mode_ == MovementMode::None; }
    RotationMode GetRotationMode() const { return rotationMode_; }
    void SetRotationMode(RotationMode mode) { rotationMode_ = mode; }
    /// The object's rotation; set it in RotationMode::Custom.
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);

    /// At the next step the velocity becomes `velocity` plus the current one, whose vertical
    /// part is dropped with `overrideVertical` and level part with `overrideLateral` (m/s).
    void Launch(const glm::vec3& velocity, bool overrideVertical, bool overrideLateral);
    /// Stops holding the capsule to the ground for `seconds`, so it can lift off.
    void PauseGroundConstraint(float seconds);
    /// Adds a force (N, on a 1 kg figure) over the next step.
    void AddForce(const glm::vec3& force) { force_ += force; }
    /// The gravity the capsule falls with (m/s²).
    glm::vec3 GetGravityVector() const;
    /// Calls `fn` with the velocity at impact whenever the capsule lands; returns an id.
    int AddLandedListener(LandedListener fn);
    void RemoveLandedListener(int id);

    /// The input-actions asset, or null when none is configured.
    InputActionAsset* InputActions() const { return inputAsset_.get(); }
    /// The camera for screen input: `camera`, else the main camera; may be null.
    Camera* GetCamera() const;

    static void Reflect(TypeBuilder<CharacterMovement>& t);
    /// Registers the movement settings; called from the Reflect of each subclass too.
    template <class T>
    static void ReflectFields(TypeBuilder<T>& t) {
        t.Field("radius", static_cast<float T::*>(&CharacterMovement::radius))
            .Field("height", static_cast<float T::*>(&CharacterMovement::height))
            .Field("crouchedHeight", static_cast<float T::*>(&CharacterMovement::crouchedHeight))
            .Field("maxWalkSpeed", static_cast<float T::*>(&CharacterMovement::maxWalkSpeed))
            .Field("maxWalkSpeedCrouched",
                   static_cast<float T::*>(&CharacterMovement::maxWalkSpeedCrouched))
            .Field("minAnalogWalkSpeed",
                   static_cast<float T::*>(&CharacterMovement::minAnalogWalkSpeed))
            .Field("maxAcceleration", static_cast<float T::*>(&CharacterMovement::maxAcceleration))
            .Field("brakingDeceleration",
                   static_cast<float T::*>(&CharacterMovement::brakingDeceleration))
            .Field("airControl", static_cast<float T::*>(&CharacterMovement::airControl))
            .Field("gravityScale", static_cast<float T::*>(&CharacterMovement::gravityScale))
            .Field("rotationRate", static_cast<float T::*>(&CharacterMovement::rotationRate))
            .Field("slopeLimit", static_cast<float T::*>(&CharacterMovement::slopeLimit))
            .Field("stepOffset", static_cast<float T::*>(&CharacterMovement::stepOffset))
            .Field("pushStrength", static_cast<float T::*>(&CharacterMovement::pushStrength))
            .Field("groundLayers", static_cast<LayerMask T::*>(&CharacterMovement::groundLayers))
            .Field("collideWithTriggers",
                   static_cast<bool T::*>(&CharacterMovement::collideWithTriggers))
            .Field("inputActions", static_cast<std::string T::*>(&CharacterMovement::inputActions))
            .Field("camera", static_cast<Ref<Camera> T::*>(&CharacterMovement::camera));
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    /// One physics step of `dt` seconds: velocity, sweeps, ground, rotation.
    virtual void MovementStep(float dt);
    /// After the mode changed from `previous`.
    virtual void OnMovementModeChanged(MovementMode previous);
    /// Finds the actions of the input asset (base: "Movement"); at creation.
    virtual void SetupPlayerInput();
    /// Reads the input once a frame (base: "Movement" into the movement direction).
    virtual void HandleInput();
    /// Restores every setting to its default.
    virtual void Reset();
    /// Refuses unusable settings, each with one error naming the object, and takes defaults.
    virtual void OnValidate();

private:
    bool Cast(const glm::vec3& bottom, float capsuleHeight, const glm::vec3& direction,
              float distance, RaycastHit& hit) const;
    void BeginCastRegion(PhysicsWorld& physics, const glm::vec3& bottom,
                         const glm::vec3& move) const;
    bool Walkable(const glm::vec3& normal) const;
    bool StepHeight(const RaycastHit& hit, const glm::vec3& bottom, const glm::vec3& direction,
                    float& rise) const;
    void UpdateVelocity(float dt);
    glm::vec3 SlideMove(glm::vec3 position, glm::vec3 move);
    void Push(const RaycastHit& hit, const glm::vec3& direction) const;
    glm::vec3 FindGround(glm::vec3 position, bool snap);
    void Land();
    void Turn(float dt);
    void SyncCollider();
    void CopySettings(const CharacterMovement& other);

    glm::vec3 movementDirection_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 force_{0.0f};
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
    glm::vec3 launchVelocity_{0.0f};
    bool launchPending_ = false;
    bool launchOverrideVertical_ = false;
    bool launchOverrideLateral_ = false;
    float groundPause_ = 0.0f;
    bool grounded_ = false;
    bool crouching_ = false;
    bool wantsStand_ = false;
    MovementMode mode_ = MovementMode::Walking;
    RotationMode rotationMode_ = RotationMode::OrientToMovement;
    std::vector<std::pair<int, LandedListener>> landed_;
    int nextListener_ = 0;
    std::shared_ptr<InputActionAsset> inputAsset_;
    InputAction* movementAction_ = nullptr;
};

}  // namespace platform

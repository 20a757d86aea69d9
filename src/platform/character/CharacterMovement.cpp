/*
 * Moves an upright capsule by its own sweeps instead of as a simulated body. Input, launches and
 * forces only collect wishes between steps; MovementStep then turns them into velocity, slides the
 * capsule along what it meets, looks for ground and settles the movement mode. grounded_ and
 * velocity_ link these stages: the slide reads the previous step's ground state, and FindGround
 * then replaces it. Positions are those of the feet, and heights count upward from there.
 */
#include "platform/character/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/input/InputActionAsset.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Gap kept between the capsule and what it touches, so sweeps never start inside a surface.
constexpr float SKIN = 0.02f;
// Each contact or climbed step uses one pass. What is left of the move after the last pass is
// dropped, so a tight corner cannot loop for long.
constexpr int MAX_SLIDES = 4;

// Goes straight to the goal when it is within reach, so it never overshoots. From speed 0 toward 6
// with a step of 0.5 it gives 0.5. The small length test avoids dividing by zero.
glm::vec3 MoveToward(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    return len <= maxStep || len < 1e-6f ? to : from + d * (maxStep / len);
}

glm::vec3 Flat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

// Only settings are copied. Velocity, listeners and the input asset belong to the source's own
// run, and Awake loads the asset for the copy.
CharacterMovement::CharacterMovement(const CharacterMovement& other) : Component(other) {
    CopySettings(other);
}

CharacterMovement::~CharacterMovement() = default;

// Serves both the copy constructor and Reset. A new setting has to be added here too, or copies
// and resets would miss it.
void CharacterMovement::CopySettings(const CharacterMovement& o) {
    radius = o.radius;
    height = o.height;
    crouchedHeight = o.crouchedHeight;
    maxWalkSpeed = o.maxWalkSpeed;
    maxWalkSpeedCrouched = o.maxWalkSpeedCrouched;
    minAnalogWalkSpeed = o.minAnalogWalkSpeed;
    maxAcceleration = o.maxAcceleration;
    brakingDeceleration = o.brakingDeceleration;
    airControl = o.airControl;
    gravityScale = o.gravityScale;
    rotationRate = o.rotationRate;
    slopeLimit = o.slopeLimit;
    stepOffset = o.stepOffset;
    pushStrength = o.pushStrength;
    groundLayers = o.groundLayers;
    collideWithTriggers = o.collideWithTriggers;
    inputActions = o.inputActions;
    camera = o.camera;
}

void CharacterMovement::Reflect(TypeBuilder<CharacterMovement>& t) {
    ReflectFields(t);
}

// ---- state ----

float CharacterMovement::Speed() const {
    return glm::length(Flat(velocity_));
}
glm::vec3 CharacterMovement::Position() const {
    return GetTransform().Position();
}
void CharacterMovement::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
}
glm::vec3 CharacterMovement::Up() const {
    return {0.0f, 1.0f, 0.0f};
}
glm::quat CharacterMovement::Rotation() const {
    return GetTransform().Rotation();
}
void CharacterMovement::SetRotation(const glm::quat& rotation) {
    GetTransform().SetRotation(rotation);
}

// The share of top speed that is asked for: 3 out of 6 gives 0.5. A top speed of 0 gives 0 instead
// of a division by zero.
float CharacterMovement::AnalogInputModifier(const glm::vec3& desiredVelocity) const {
    const float max = MaxSpeed();
    const float speed = glm::length(desiredVelocity);
    if (max <= 0.0f || speed <= 0.0f) return 0.0f;
    return std::min(1.0f, speed / max);
}

glm::vec3 CharacterMovement::GetGravityVector() const {
    return Engine::Current().Physics().Gravity() * gravityScale;
}

Camera* CharacterMovement::GetCamera() const {
    return camera ? camera.Get() : Camera::Main();
}

void CharacterMovement::SetMovementMode(MovementMode mode) {
    if (mode == mode_) return;
    const MovementMode previous = mode_;
    // Set before the hook runs, so the hook sees the new mode and gets the old one as its
    // argument.
    mode_ = mode;
    if (mode == MovementMode::None) {
        velocity_ = glm::vec3(0.0f);
        grounded_ = false;
    }
    OnMovementModeChanged(previous);
}

void CharacterMovement::OnMovementModeChanged(MovementMode) {}

void CharacterMovement::Launch(const glm::vec3& velocity, bool overrideVertical,
                               bool overrideLateral) {
    // Only stored here; the next step that is not disabled applies it. A second call before then
    // replaces the first instead of adding to it.
    launchVelocity_ = velocity;
    launchOverrideVertical_ = overrideVertical;
    launchOverrideLateral_ = overrideLateral;
    launchPending_ = true;
}

void CharacterMovement::PauseGroundConstraint(float seconds) {
    // The longer pause wins: 0.2 s left and 0.1 s asked stays 0.2 s. An infinite one is refused
    // because it would never run out.
    if (std::isfinite(seconds)) groundPause_ = std::max(groundPause_, seconds);
}

int CharacterMovement::AddLandedListener(LandedListener fn) {
    landed_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void CharacterMovement::RemoveLandedListener(int id) {
    std::erase_if(landed_, [id](const auto& l) { return l.first == id; });
}

void CharacterMovement::SetCrouching(bool crouch) {
    // Each call replaces an earlier wish, so crouching again cancels a stand-up that is still
    // waiting for room.
    wantsStand_ = false;
    if (crouch == crouching_) return;
    if (!crouch) {
        RaycastHit hit;
        // Sweeps the crouched capsule up by the height it would gain, plus the skin. If blocked,
        // the figure stays crouched and MovementStep tries again every step.
        if (Cast(Position(), crouchedHeight, Up(), height - crouchedHeight + SKIN, hit)) {
            wantsStand_ = true;  // no head room yet: stand up when there is
            return;
        }
    }
    crouching_ = crouch;
    SyncCollider();
}

void CharacterMovement::SyncCollider() {
    if (auto* capsule = GetComponent<CapsuleCollider>()) {
        capsule->height = CurrentHeight();
        // The centre sits at half the height, so the feet stay at the object's origin when the
        // height changes.
        capsule->center = glm::vec3(0.0f, CurrentHeight() * 0.5f, 0.0f);
    }
}

// ---- lifecycle and input ----

void CharacterMovement::Awake() {
    // Validation comes first because the collider takes its size from these fields, and the asset
    // must be loaded before its action can be looked up.
    OnValidate();
    if (!inputActions.empty()) inputAsset_ = InputActionAsset::Load(inputActions);
    SetupPlayerInput();
    SyncCollider();
}

void CharacterMovement::OnEnable() {
    if (movementAction_) movementAction_->Enable();
}

void CharacterMovement::OnDisable() {
    if (movementAction_) movementAction_->Disable();
}

void CharacterMovement::SetupPlayerInput() {
    // Without an asset the action is null, and HandleInput then leaves a direction set from code
    // alone.
    movementAction_ = inputAsset_ ? inputAsset_->FindAction("Movement") : nullptr;
}

void CharacterMovement::HandleInput() {
    if (!movementAction_ || !movementAction_->Enabled()) return;
    const glm::vec2 v = movementAction_->ReadVector2();
    // A centred stick writes a zero direction, which is what lets the figure brake. The stick's y
    // becomes the world's z.
    SetMovementDirection(glm::vec3(v.x, 0.0f, v.y));
}

void CharacterMovement::Update() {
    // The asset takes in the input state before HandleInput reads the action from it.
    if (inputAsset_) inputAsset_->Update(Engine::Current().GetInput());
    HandleInput();
}

void CharacterMovement::Reset() {
    CopySettings(CharacterMovement());
}

// Replaces unusable settings and reports each one. The order matters: height is checked against
// the radius, then crouchedHeight against both and stepOffset against the height, so each check
// relies on values already repaired.
void CharacterMovement::OnValidate() {
    const CharacterMovement d;
    auto refuse = [this](const char* field, float& value, float fallback, const char* rule) {
        Log::Error("CharacterMovement '{}': {} {} refused ({}); using {}", Owner().Name(), field,
                   value, rule, fallback);
        value = fallback;
    };
    auto atLeast = [&](const char* field, float& value, float low, float fallback) {
        if (!std::isfinite(value) || value < low)
            refuse(field, value, fallback, fmt::format("must be {} or more", low).c_str());
    };
    if (!std::isfinite(radius) || radius <= 0.0f)
        refuse("radius", radius, d.radius, "must be above 0");
    // The capsule cannot be shorter than its two round ends: radius 0.5 needs a height of at least
    // 1. The fallback respects this even if the default height is smaller.
    atLeast("height", height, radius * 2.0f, std::max(d.height, radius * 2.0f));
    // For radius 0.4 and height 1.8 the range is 0.8 to 1.8. The fallback is the default squeezed
    // into that range.
    if (!std::isfinite(crouchedHeight) || crouchedHeight < radius * 2.0f || crouchedHeight > height)
        refuse("crouchedHeight", crouchedHeight,
               std::max(radius * 2.0f, std::min(d.crouchedHeight, height)),
               "must lie between the capsule's diameter and its height");
    if (!std::isfinite(slopeLimit) || slopeLimit < 0.0f || slopeLimit >= 90.0f)
        refuse("slopeLimit", slopeLimit, d.slopeLimit, "must be from 0 up to 90 degrees");
    if (!std::isfinite(stepOffset) || stepOffset < 0.0f || stepOffset >= height)
        refuse("stepOffset", stepOffset, std::min(d.stepOffset, height * 0.5f),
               "must be 0 or more and below the height");
    atLeast("maxWalkSpeed", maxWalkSpeed, 0.0f, d.maxWalkSpeed);
    atLeast("maxWalkSpeedCrouched", maxWalkSpeedCrouched, 0.0f, d.maxWalkSpeedCrouched);
    atLeast("minAnalogWalkSpeed", minAnalogWalkSpeed, 0.0f, d.minAnalogWalkSpeed);
    atLeast("maxAcceleration", maxAcceleration, 0.0f, d.maxAcceleration);
    atLeast("brakingDeceleration", brakingDeceleration, 0.0f, d.brakingDeceleration);
    atLeast("rotationRate", rotationRate, 0.0f, d.rotationRate);
    atLeast("pushStrength", pushStrength, 0.0f, d.pushStrength);
    if (!std::isfinite(airControl) || airControl < 0.0f || airControl > 1.0f)
        refuse("airControl", airControl, d.airControl, "must be from 0 to 1");
    // Any finite value passes, negative ones included.
    if (!std::isfinite(gravityScale))
        refuse("gravityScale", gravityScale, d.gravityScale, "must be a number");
}

// ---- the step ----

void CharacterMovement::FixedUpdate() {
    MovementStep(Time::FixedDeltaTime());
}

// Sweeps a capsule standing on `bottom`. The segment runs between the centres of the round ends:
// radius 0.5 and height 2 give 0.5 and 1.5. A height below the diameter collapses it to a sphere.
// The radius is cut by half the skin, to 0.49 here, so a wall that is merely alongside is not hit.
bool CharacterMovement::Cast(const glm::vec3& bottom, float capsuleHeight,
                             const glm::vec3& direction, float distance, RaycastHit& hit) const {
    const glm::vec3 a = bottom + Up() * radius;
    const glm::vec3 b = bottom + Up() * std::max(radius, capsuleHeight - radius);
    return Engine::Current().Physics().CapsuleCast(a, b, radius - SKIN * 0.5f, direction, distance,
                                                   groundLayers.value, hit, false, &Owner());
}

// The slide's first cast and the ground check after it share one broadphase walk: a box around
// the capsule reaching as far as the move and, below, as far as the ground check looks.
void CharacterMovement::BeginCastRegion(PhysicsWorld& physics, const glm::vec3& bottom,
                                        const glm::vec3& move) const {
    const float reach = radius + glm::length(move) + SKIN;
    const glm::vec3 a = bottom + Up() * radius;
    const glm::vec3 b = bottom + Up() * std::max(radius, CurrentHeight() - radius);
    // The extra depth equals the longest reach FindGround uses, so its sweep still falls inside
    // the region.
    const glm::vec3 lo = glm::min(a, b) - glm::vec3(reach) - Up() * (stepOffset + SKIN * 2);
    physics.BeginCastRegion(lo, glm::max(a, b) + glm::vec3(reach));
}

bool CharacterMovement::Walkable(const glm::vec3& normal) const {
    // Compares cosines instead of angles: at a limit of 45 degrees the normal's upward part must
    // be about 0.7071 or more. The small tolerance keeps a slope right at the limit from flipping
    // through rounding.
    return glm::dot(normal, Up()) >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

// A blocking contact low enough to be a step: the surface just past it must be walkable
// ground at most `stepOffset` above the feet. Gives how far to lift.
bool CharacterMovement::StepHeight(const RaycastHit& hit, const glm::vec3& bottom,
                                   const glm::vec3& direction, float& rise) const {
    // A walkable contact is a ramp, which the slide follows without lifting.
    if (Walkable(hit.normal) || stepOffset <= 0.0f) return false;
    const float contact = glm::dot(hit.point - bottom, Up());
    glm::vec3 ahead = Flat(direction);
    if (contact > stepOffset + SKIN || glm::length(ahead) < 1e-4f) return false;
    ahead = glm::normalize(ahead);
    const float top = stepOffset + SKIN * 2.0f;
    // The probe starts 0.05 beyond the contact, so it comes down on the step's top and not on its
    // edge. It starts just above the highest allowed step and reaches down to the level of the
    // feet.
    const glm::vec3 origin = Flat(hit.point) + ahead * 0.05f + Up() * (bottom.y + top);
    RaycastHit below;
    if (!Engine::Current().Physics().Raycast(origin, -Up(), top, groundLayers.value, below) ||
        !Walkable(below.normal))
        return false;
    rise = glm::dot(below.point - bottom, Up());
    // A rise below half the skin is no step, and lifting for it would only use up a slide pass.
    return rise > SKIN * 0.5f && rise <= stepOffset + SKIN;
}

void CharacterMovement::Push(const RaycastHit& hit, const glm::vec3& direction) const {
    Rigidbody* body = hit.rigidbody.Get();
    if (!body || body->isKinematic || pushStrength <= 0.0f) return;
    const glm::vec3 along = Flat(direction);
    // Uses the wished speed, not the real one, so a figure stopped by a crate still pushes it.
    // Strength 2, half input and top speed 6 give a force of 2 × 3 = 6. Without input nothing is
    // pushed.
    const float walking = std::min(1.0f, glm::length(Flat(movementDirection_))) * MaxSpeed();
    if (glm::length(along) < 1e-4f || walking <= 0.0f) return;
    body->AddForceAtPosition(glm::normalize(along) * pushStrength * walking, hit.point,
                             ForceMode::Force);
}

// Moves as far as the first contact, then spends the rest of the move along the surface, pass by
// pass. It also takes the blocked part out of velocity_, so the next step does not press into the
// same wall.
glm::vec3 CharacterMovement::SlideMove(glm::vec3 position, glm::vec3 move) {
    for (int i = 0; i < MAX_SLIDES; ++i) {
        const float len = glm::length(move);
        if (len < 1e-6f) break;
        const glm::vec3 dir = move / len;
        RaycastHit hit;
        // Looks one skin beyond the move, so a surface just past its end still keeps its gap.
        if (!Cast(position, CurrentHeight(), dir, len + SKIN, hit)) {
            position += move;
            break;
        }
        // A hit at 0.5 allows 0.48. Closer than the skin gives 0, not a step backward.
        const float travel = std::max(0.0f, hit.distance - SKIN);
        position += dir * travel;
        move = dir * (len - travel);
        Push(hit, dir);
        float rise = 0.0f;
        RaycastHit above;
        // Climbing needs ground from the previous step and free room overhead. Only the lift
        // happens here; the rest of the move is swept again from the new height, and no speed is
        // lost.
        if (grounded_ && StepHeight(hit, position, dir, rise) &&
            !Cast(position, CurrentHeight(), Up(), rise + SKIN * 2.0f, above)) {
            position += Up() * (rise + SKIN);
            continue;
        }
        glm::vec3 n = hit.normal;
        if (!Walkable(n)) {
            // Walking figures meet steep ground as a wall, not as a ramp to slide up.
            if (grounded_) n = Flat(n);
            // Flattening leaves nothing of a normal that points straight down, so there is no
            // direction to slide in and the move ends.
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
            if (glm::dot(velocity_, n) < 0.0f) velocity_ -= n * glm::dot(velocity_, n);
        } else if (!grounded_ && glm::dot(velocity_, n) < 0.0f) {
            velocity_ -= n * glm::dot(velocity_, n);
        }
        // Removes the part across the surface: a move of (0.1, 0, 0.1) against the normal (-1, 0,
        // 0) leaves (0, 0, 0.1).
        move -= n * glm::dot(move, n);
    }
    return position;
}

glm::vec3 CharacterMovement::FindGround(glm::vec3 position, bool snap) {
    grounded_ = false;
    // A rising figure is airborne even if the floor is still within reach, or a jump would be
    // caught at once.
    if (glm::dot(velocity_, Up()) > 1e-4f && !snap) return position;
    // Snapping reaches a whole step down, so walking down stairs stays on the ground. Otherwise
    // only a floor within two skins counts.
    const float reach = (snap ? stepOffset : 0.0f) + SKIN * 2.0f;
    RaycastHit hit;
    if (!Cast(position, CurrentHeight(), -Up(), reach, hit)) return position;
    glm::vec3 normal = hit.normal;
    if (!Walkable(normal)) {
        // Resting on an edge: ground when there is walkable ground right under the centre.
        RaycastHit under;
        const glm::vec3 centre = position + Up() * radius;
        // Starts at the centre of the lower round end, so the radius is added to the reach.
        if (!Engine::Current().Physics().Raycast(centre, -Up(), radius + reach + SKIN,
                                                 groundLayers.value, under) ||
            !Walkable(under.normal))
            return position;
        normal = under.normal;
    }
    grounded_ = true;
    groundNormal_ = normal;
    // Lowers the figure until one skin is left. A closer hit does not push it up.
    if (hit.distance > SKIN) position -= Up() * (hit.distance - SKIN);
    return position;
}

// Treats level and vertical speed apart: input steers only the level part, while gravity and
// ground act on the vertical one. Without input the ground brakes, but in the air the level speed
// is kept.
void CharacterMovement::UpdateVelocity(float dt) {
    const glm::vec3 up = Up();
    const glm::vec3 dir = Flat(movementDirection_);
    const float amount = glm::length(dir);
    const float vertical = glm::dot(velocity_, up);
    glm::vec3 level = velocity_ - up * vertical;
    const float accel = grounded_ ? maxAcceleration : maxAcceleration * airControl;
    if (amount > 1e-4f) {
        const float speed =
            std::max(std::min(amount, 1.0f) * MaxSpeed(), std::min(minAnalogWalkSpeed, MaxSpeed()));
        level = MoveToward(level, glm::normalize(dir) * speed, accel * dt);
    } else if (grounded_)
        level = MoveToward(level, glm::vec3(0.0f), brakingDeceleration * dt);
    velocity_ = level + up * vertical + force_ * dt;
    // Forces count for one step; whoever wants a lasting one has to add it again.
    force_ = glm::vec3(0.0f);
    // During a ground pause gravity acts even on a grounded figure. Otherwise vertical speed is
    // dropped, so gravity cannot build up while standing.
    if (!grounded_ || groundPause_ > 0.0f)
        velocity_ += GetGravityVector() * dt;
    else
        velocity_ -= up * glm::dot(velocity_, up);  // held to the ground
}

void CharacterMovement::Land() {
    // Saved before the downward part is removed, so listeners can tell a hard landing from a soft
    // one.
    const glm::vec3 impact = velocity_;
    velocity_ -= Up() * std::min(0.0f, glm::dot(velocity_, Up()));
    for (size_t i = 0; i < landed_.size(); ++i) landed_[i].second(impact);
}

void CharacterMovement::Turn(float dt) {
    if (rotationMode_ != RotationMode::OrientToMovement) return;
    const glm::vec3 flat = Flat(movementDirection_);
    if (glm::length(flat) < 1e-3f) return;
    const glm::quat want = Transform::LookRotation(glm::normalize(flat));
    const glm::quat now = Rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(now) * want));
    const float step = rotationRate * dt;
    // At 360 degrees per second and a 0.02 s step the limit is 7.2 degrees; with 90 to go that is
    // a slerp of 0.08. The last bit snaps to the goal, which also avoids dividing by a tiny angle.
    SetRotation(angle <= step || angle < 1e-3f ? want : glm::slerp(now, want, step / angle));
}

void CharacterMovement::MovementStep(float dt) {
    // Velocity and collected forces are discarded, but a pending launch waits for the first step
    // after this.
    if (IsDisabled()) {
        velocity_ = glm::vec3(0.0f);
        force_ = glm::vec3(0.0f);
        return;
    }
    if (wantsStand_) SetCrouching(false);
    if (launchPending_) {
        glm::vec3 current = velocity_;
        // Each override drops that part of the present speed before the launch is added. With both
        // set the launch velocity stands alone; with neither it adds to the full speed.
        if (launchOverrideVertical_) current -= Up() * glm::dot(current, Up());
        if (launchOverrideLateral_) current = Up() * glm::dot(current, Up());
        velocity_ = launchVelocity_ + current;
        launchPending_ = false;
        // Must happen before UpdateVelocity, which would strip the upward speed from a grounded
        // figure.
        if (glm::dot(velocity_, Up()) > 0.0f) grounded_ = false;
    }
    // Counted down before it is used, so a pause no longer than one step has already run out here.
    groundPause_ = std::max(0.0f, groundPause_ - dt);
    UpdateVelocity(dt);
    const bool wasGrounded = grounded_;
    // Holds the speed before the slide cuts it, for use as the impact on landing.
    const glm::vec3 before = velocity_;
    const glm::vec3 move = velocity_ * dt;
    PhysicsWorld& physics = Engine::Current().Physics();
    const glm::vec3 start = Position();
    BeginCastRegion(physics, start, move);
    glm::vec3 position = SlideMove(start, move);
    // Only a figure that stood on the ground and is not rising gets pulled down to it. A fall past
    // a ledge must not jump to a floor a step below.
    const bool snap = wasGrounded && groundPause_ <= 0.0f && glm::dot(velocity_, Up()) <= 0.0f;
    position = FindGround(position, snap);
    // Ends the shared region as soon as the slide and the ground check are done; later queries may
    // look elsewhere.
    physics.EndCastRegion();
    if (groundPause_ > 0.0f && glm::dot(velocity_, Up()) > 0.0f) grounded_ = false;
    SetPosition(position);
    if (grounded_ && !wasGrounded) {
        velocity_ = before;
        Land();
    }
    // Follows Land, so landing listeners still see the previous mode.
    SetMovementMode(grounded_ ? MovementMode::Walking : MovementMode::Falling);
    Turn(dt);
}

}  // namespace platform

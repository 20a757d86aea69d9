/*
 * Links one object to its surface's crowd through `surface_` and `id_`, which are set when joining
 * and cleared when leaving. Calls that steer or place the agent join on demand, while the queries
 * only read and fall back to zero, false or the object's own position. Each crowd tick first takes
 * this agent's parameters through `PushParams`; `Update` then carries the crowd's position and
 * heading over to the transform. The surface lists its joined agents, so every path that gives up
 * an id must also take the agent off that list.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/time/Time.h"

namespace platform {

// The crowd id, surface and destination stay at their defaults: a copied id would make two agents
// share one crowd slot, and whichever left first would remove it for both.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      radius(other.radius),
      height(other.height),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      updateUpAxis(other.updateUpAxis) {}

NavMeshAgent::~NavMeshAgent() {
    LeaveCrowd();
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("updateUpAxis", &NavMeshAgent::updateUpAxis);
}

bool NavMeshAgent::Join() {
    if (Joined()) return true;
    if (!IsActiveAndEnabled()) return false;
    // `Crowd()` bakes the mesh if that has not been tried yet, so the first agent to join can pay
    // for the whole bake.
    NavMeshSurface* surface = NavMeshSurface::For(Owner());
    NavCrowd* crowd = surface ? surface->Crowd() : nullptr;
    if (!crowd) return false;
    id_ = crowd->Add(GetTransform().Position(), {radius, height, speed, acceleration});
    if (id_ < 0) {
        // `Update` tries to join again every frame, so the flag keeps a full crowd from logging
        // the same error each time.
        if (!reportedFull_)
            Log::Error("NavMeshAgent '{}': the crowd already holds {} agents; this one stays put",
                       Owner().Name(), NavCrowd::MAX_AGENTS);
        reportedFull_ = true;
        return false;
    }
    surface_ = surface;
    surface_->Join(*this);
    return true;
}

void NavMeshAgent::LeaveCrowd() {
    if (!Joined()) return;
    // Reads `crowd_` directly because `Crowd()` could bake and build a new one while the agent is
    // leaving.
    if (NavCrowd* crowd = surface_->crowd_.get()) crowd->Remove(id_);
    surface_->Leave(*this);
    surface_ = nullptr;
    id_ = -1;
}

// Places the agent again (off the mesh before, or warped), keeping its destination.
void NavMeshAgent::Rejoin(const glm::vec3& position) {
    NavCrowd& crowd = *surface_->crowd_;
    // Must be joined already. The old id is dead from here on, and any id kept from before is
    // stale.
    crowd.Remove(id_);
    id_ = crowd.Add(position, {radius, height, speed, acceleration});
    if (id_ < 0) {
        // `id_` is already negative here, so leaving the list is what stops the next tick from
        // pushing parameters for an invalid id.
        surface_->Leave(*this);
        surface_ = nullptr;
        return;
    }
    // A destination the crowd refuses from the new place is forgotten, so `HasPath` turns false.
    if (hasDestination_) hasDestination_ = crowd.RequestMove(id_, destination_);
}

void NavMeshAgent::PushParams() {
    // Avoidance is most of the crowd's work. A stopped agent's velocity comes out zero with or
    // without it, and a motor reads nothing of an agent without a path (it hands back its own
    // position and velocity every frame), so neither pays for it.
    const bool avoidance = !stopped_ && (updatePosition || HasPath());
    // Pushed before every crowd update, so changes to the public fields and to `stopped_` take
    // effect at the next tick. A stopped agent gets a top speed of 0 and keeps its target.
    surface_->crowd_->SetParams(id_,
                                {radius, height, stopped_ ? 0.0f : speed, acceleration, avoidance});
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!Join()) return false;
    NavCrowd& crowd = *surface_->crowd_;
    if (!crowd.OnMesh(id_)) Rejoin(GetTransform().Position());
    // `Rejoin` can fail and clear `surface_`, hence the second check. The destination is stored
    // only once the crowd accepts it.
    if (!Joined() || !crowd.RequestMove(id_, target)) return false;
    destination_ = target;
    hasDestination_ = true;
    return true;
}

bool NavMeshAgent::HasPath() const {
    return Joined() && hasDestination_ && surface_->crowd_->HasTarget(id_);
}

bool NavMeshAgent::PathPending() const {
    return HasPath() && surface_->crowd_->Pending(id_);
}

bool NavMeshAgent::PathComplete() const {
    return HasPath() && !PathPending() && surface_->crowd_->PathComplete(id_);
}

bool NavMeshAgent::IsOnNavMesh() const {
    return Joined() && surface_->crowd_->OnMesh(id_);
}

float NavMeshAgent::RemainingDistance() const {
    return HasPath() ? surface_->crowd_->RemainingDistance(id_) : 0.0f;
}

glm::vec3 NavMeshAgent::DesiredVelocity() const {
    if (stopped_ || !HasPath() || RemainingDistance() <= stoppingDistance) return glm::vec3(0.0f);
    const glm::vec3 v = surface_->crowd_->DesiredVelocity(id_);
    const float length = glm::length(v);
    if (autoBraking || length < 1e-4f) return v;
    // Stretches the crowd's velocity to full speed, keeping its direction: (0.6, 0, 0.8) has
    // length 1, so at speed 3.5 it becomes (2.1, 0, 2.8). Lengths under 1e-4 returned above, which
    // avoids dividing by zero.
    return v * (speed / length);
}

glm::vec3 NavMeshAgent::Velocity() const {
    return Joined() ? surface_->crowd_->Velocity(id_) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
    if (Join()) surface_->crowd_->SetVelocity(id_, velocity);
}

glm::vec3 NavMeshAgent::NextPosition() const {
    return Joined() ? surface_->crowd_->Position(id_) : GetTransform().Position();
}

void NavMeshAgent::SetNextPosition(const glm::vec3& position) {
    if (!Join()) return;
    if (surface_->crowd_->OnMesh(id_))
        surface_->crowd_->SetPosition(id_, position);
    else
        Rejoin(position);
}

const std::vector<glm::vec3>& NavMeshAgent::PathCorners() {
    corners_.clear();
    if (HasPath()) surface_->crowd_->PathCorners(id_, corners_);
    return corners_;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    // Comes before `Join`, which adds the agent at the transform's position. The object moves even
    // if joining then fails.
    if (updatePosition) GetTransform().SetPosition(position);
    if (!Join()) return false;
    // Cleared before `Rejoin`, which would otherwise request the old destination again.
    hasDestination_ = false;
    Rejoin(position);
    return IsOnNavMesh();
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (Joined()) surface_->crowd_->ResetMove(id_);
}

void NavMeshAgent::OnDisable() {
    LeaveCrowd();
}

void NavMeshAgent::Update() {
    // With both switches off a motor drives the object, and the agent joins only when one of the
    // other calls needs it.
    if (!updatePosition && !updateRotation) return;
    if (!Join()) return;
    Transform& t = GetTransform();
    if (updatePosition) t.SetPosition(surface_->crowd_->Position(id_));
    const glm::vec3 v = Velocity();
    // The limit is on the squared horizontal speed, so below 0.1 m/s the heading is kept. This
    // also keeps a zero vector out of `normalize`.
    if (!updateRotation || v.x * v.x + v.z * v.z < 0.01f) return;
    const glm::quat want = Transform::LookRotation(glm::normalize(glm::vec3(v.x, 0.0f, v.z)));
    const float angle = glm::degrees(glm::angle(glm::inverse(t.Rotation()) * want));
    const float step = angularSpeed * Time::DeltaTime();
    // Turns by at most `step` degrees: at 120 degrees/s and a 0.02 s frame the step is 2.4, so 24
    // degrees to go gives a slerp fraction of 0.1. An angle within the step snaps to the target,
    // which also covers a division by zero.
    t.SetRotation(angle <= step ? want : glm::slerp(t.Rotation(), want, step / angle));
}

}  // namespace platform

#pragma once
// A figure on the navigation mesh: give it a destination and the level's crowd plans the path
// and steers it around the other agents. By default the agent moves and turns its object (its
// origin stands on the mesh); a character motor switches `updatePosition` and
// `updateRotation` off, reads `DesiredVelocity()` and hands its real state back through
// `SetNextPosition` and `SetVelocity` after each frame.
//
// The agent joins its surface's crowd on first use; without a mesh it answers no path and
// never moves anything.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class NavMeshSurface;

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    /// Copies the settings; the copy joins a crowd of its own accord.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    /// Top speed along the path (m/s).
    float speed = 3.5f;
    /// Turn rate when it turns its object (degrees/s).
    float angularSpeed = 120.0f;
    /// Speed change per second (m/s²).
    float acceleration = 8.0f;
    /// Remaining distance at which the path counts as reached; `DesiredVelocity` is zero
    /// within it (m).
    float stoppingDistance = 0.0f;
    /// Slow down toward the end of the path; off, the desired velocity keeps full speed.
    bool autoBraking = true;
    /// Size for avoidance (m).
    float radius = 0.5f;
    float height = 2.0f;
    /// Whether the agent moves its object and turns it (about world up only).
    bool updatePosition = true;
    bool updateRotation = true;
    /// Whether the object's up follows the mesh; the agent never tilts its object, so this
    /// only records what the caller asked for.
    bool updateUpAxis = true;

    /// Plans a path to the mesh point nearest `target`; false (path unchanged) when there is
    /// no mesh or no mesh point near it.
    bool SetDestination(const glm::vec3& target);
    /// The destination as last given (world, m).
    glm::vec3 Destination() const { return destination_; }
    /// A destination is being searched for or followed.
    bool HasPath() const;
    /// The path search is still running (at most until the next crowd update).
    bool PathPending() const;
    /// The path found ends at the destination itself.
    bool PathComplete() const;
    /// Stands on a navigation mesh.
    bool IsOnNavMesh() const;
    /// A stopped agent keeps its path but wants no velocity.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    /// Distance along the path to its end (m); 0 without a path.
    float RemainingDistance() const;
    /// Velocity the agent wants now, avoidance included (m/s); zero when stopped, without a
    /// path or within `stoppingDistance`.
    glm::vec3 DesiredVelocity() const;
    /// Current velocity (m/s); setting it replaces the crowd's.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// The agent's own position on the mesh (m); setting it moves the agent along the mesh
    /// and keeps the path (an agent off the mesh is placed again).
    glm::vec3 NextPosition() const;
    void SetNextPosition(const glm::vec3& position);
    /// Turning points of the remaining path, the agent's position first (storage reused).
    const std::vector<glm::vec3>& PathCorners();
    /// Places the agent at `position` at once and drops its path; false when that is off the
    /// mesh.
    bool Warp(const glm::vec3& position);
    /// Drops the path; the agent brakes to a halt.
    void ResetPath();

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

protected:
    void OnDisable() override;
    void Update() override;

private:
    friend class NavMeshSurface;
    bool Joined() const { return id_ >= 0; }
    bool Join();
    void Rejoin(const glm::vec3& position);
    void LeaveCrowd();
    void PushParams();

    NavMeshSurface* surface_ = nullptr;
    int id_ = -1;
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool stopped_ = false;
    bool reportedFull_ = false;
    std::vector<glm::vec3> corners_;
};

}  // namespace platform

#pragma once
// One Detour crowd over a navigation mesh: the agents of one level share it, and it moves and
// steers them all in one update per frame. Agents are slots (ids); nothing is allocated after
// the crowd is made.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class dtCrowd;
struct dtCrowdAgent;
class dtNavMeshQuery;

namespace platform {

class NavMesh;

/// What an agent asks of the crowd each update.
struct NavCrowdAgentParams {
    float radius = 0.5f;        ///< m
    float height = 2.0f;        ///< m
    float maxSpeed = 3.5f;      ///< m/s
    float maxAcceleration = 8;  ///< m/s²
    /// Steers around other agents and walls; off, the crowd's velocity is the path's alone.
    bool avoidance = true;
};

class NavCrowd {
public:
    /// Most agents one crowd takes.
    static constexpr int MAX_AGENTS = 128;

    /// A crowd on `mesh`, which must outlive it.
    explicit NavCrowd(NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// The mesh the crowd walks.
    NavMesh& Mesh() { return mesh_; }
    /// Adds an agent at `position` (snapped onto the mesh when near it); -1 when full.
    int Add(const glm::vec3& position, const NavCrowdAgentParams& params);
    void Remove(int id);
    void SetParams(int id, const NavCrowdAgentParams& params);
    /// Heads for the mesh point nearest `target`; false when none is near it.
    bool RequestMove(int id, const glm::vec3& target);
    /// Drops the agent's target; it brakes to a halt.
    void ResetMove(int id);
    /// Moves and steers every agent by `dt` seconds.
    void Update(float dt);

    /// Position on the mesh (m).
    glm::vec3 Position(int id) const;
    /// Moves the agent to `position` along the mesh surface, keeping its path.
    void SetPosition(int id, const glm::vec3& position);
    /// Current velocity (m/s); `SetVelocity` replaces it.
    glm::vec3 Velocity(int id) const;
    void SetVelocity(int id, const glm::vec3& velocity);
    /// Velocity the crowd wants next, avoidance included (m/s).
    glm::vec3 DesiredVelocity(int id) const;
    /// Whether the agent stands on the mesh.
    bool OnMesh(int id) const;
    /// Has a target that is being searched or followed.
    bool HasTarget(int id) const;
    /// The path search has not finished yet.
    bool Pending(int id) const;
    /// Whether the path found ends at the target itself.
    bool PathComplete(int id) const;
    /// The target on the mesh.
    glm::vec3 Target(int id) const;
    /// Distance along the path to its end (m): exact over the next corners, straight beyond.
    float RemainingDistance(int id) const;
    /// Corners of the whole remaining path into `out` (storage reused), position first.
    void PathCorners(int id, std::vector<glm::vec3>& out);

private:
    const dtCrowdAgent& Agent(int id) const;

    NavMesh& mesh_;
    struct Deleter {
        void operator()(dtCrowd* c) const;
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtCrowd, Deleter> crowd_;
    std::unique_ptr<dtNavMeshQuery, Deleter> query_;  // moves and whole paths, beside the crowd's
    std::vector<float> scratch_;
};

}  // namespace platform

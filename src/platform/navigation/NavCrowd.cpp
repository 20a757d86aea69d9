/*
 * Wraps a Detour crowd so that agents are driven by integer slot ids. Add gives the id,
 * RequestMove sets a goal, and Update advances the agents together; the getters then read the
 * state Detour keeps for the slot. A second query object, separate from the crowd's own, serves
 * target snapping, SetPosition and PathCorners. Apart from Remove, methods expect an id that Add
 * returned.
 */
#include "platform/navigation/NavCrowd.h"

#include <cmath>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/navigation/NavMesh.h"

namespace platform {
namespace {

constexpr int QUERY_NODES = 2048;
constexpr int MAX_PATH_POLYS = 256;
constexpr float MAX_AGENT_RADIUS = 2.0f;
// The slot of Detour's avoidance settings the agents use.
constexpr unsigned char AVOIDANCE_SETTINGS = 3;

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

// The ranges scale with the radius: 0.5 m gives a 6 m neighbour range and a 15 m path optimisation
// range.
dtCrowdAgentParams ToDetour(const NavCrowdAgentParams& p) {
    dtCrowdAgentParams d{};
    // The crowd is initialised for agents up to this radius, so wider ones are clamped to it.
    d.radius = std::fmin(p.radius, MAX_AGENT_RADIUS);
    d.height = p.height;
    d.maxAcceleration = p.maxAcceleration;
    d.maxSpeed = p.maxSpeed;
    d.collisionQueryRange = d.radius * 12.0f;
    d.pathOptimizationRange = d.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                    DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    d.obstacleAvoidanceType = AVOIDANCE_SETTINGS;
    return d;
}

}  // namespace

void NavCrowd::Deleter::operator()(dtCrowd* c) const {
    // Detour allocates with its own functions, so its objects must go back through the matching
    // free calls rather than delete.
    dtFreeCrowd(c);
}
void NavCrowd::Deleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

NavCrowd::NavCrowd(NavMesh& mesh)
    : mesh_(mesh), crowd_(dtAllocCrowd()), query_(dtAllocNavMeshQuery()) {
    crowd_->init(MAX_AGENTS, MAX_AGENT_RADIUS, &mesh.DetourMesh());
    query_->init(&mesh.DetourMesh(), QUERY_NODES);
    *crowd_->getEditableFilter(0) = mesh.Filter();
    // Detour's default refines the sampled velocities five times (75 samples an agent an
    // update); two refinements (30) still steer walkers well clear of each other.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(AVOIDANCE_SETTINGS);
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(AVOIDANCE_SETTINGS, &avoidance);
    // Three floats for each corner PathCorners can return, sized once here.
    scratch_.resize(MAX_PATH_POLYS * 3);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const glm::vec3& position, const NavCrowdAgentParams& params) {
    const dtCrowdAgentParams p = ToDetour(params);
    return crowd_->addAgent(&position.x, &p);
}

void NavCrowd::Remove(int id) {
    // Accepts the -1 of a failed Add and a slot that was already removed.
    if (id < 0 || !crowd_->getAgent(id) || !crowd_->getAgent(id)->active) return;
    crowd_->removeAgent(id);
}

void NavCrowd::SetParams(int id, const NavCrowdAgentParams& params) {
    const dtCrowdAgentParams p = ToDetour(params);
    crowd_->updateAgentParameters(id, &p);
}

bool NavCrowd::RequestMove(int id, const glm::vec3& target) {
    const glm::vec3 ext = mesh_.SnapExtents();
    dtPolyRef ref = 0;
    float nearest[3];
    // Searches a box around the target; ref stays 0 when no polygon lies in it, and the agent then
    // keeps its former target.
    query_->findNearestPoly(&target.x, &ext.x, &mesh_.Filter(), &ref, nearest);
    return ref && crowd_->requestMoveTarget(id, ref, nearest);
}

// Detour's getAgent is not const though it only reads.
const dtCrowdAgent& NavCrowd::Agent(int id) const {
    return *crowd_->getAgent(id);
}

void NavCrowd::ResetMove(int id) {
    crowd_->resetMoveTarget(id);
}

void NavCrowd::Update(float dt) {
    // A zero or negative step, as in a paused frame, leaves the agents untouched.
    if (dt > 0.0f) crowd_->update(dt, nullptr);
}

glm::vec3 NavCrowd::Position(int id) const {
    return Vec(Agent(id).npos);
}

void NavCrowd::SetPosition(int id, const glm::vec3& position) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    // Agents in other states, such as off the mesh, have no corridor to move along.
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    ag->corridor.movePosition(&position.x, query_.get(), &mesh_.Filter());
    // The corridor may stop short of the requested point at a mesh edge. Copying its result keeps
    // the agent's position and its path in agreement.
    dtVcopy(ag->npos, ag->corridor.getPos());
}

glm::vec3 NavCrowd::Velocity(int id) const {
    return Vec(Agent(id).vel);
}

void NavCrowd::SetVelocity(int id, const glm::vec3& velocity) {
    dtVcopy(crowd_->getEditableAgent(id)->vel, &velocity.x);
}

glm::vec3 NavCrowd::DesiredVelocity(int id) const {
    return Vec(Agent(id).nvel);
}

bool NavCrowd::OnMesh(int id) const {
    return Agent(id).state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::HasTarget(int id) const {
    const unsigned char s = Agent(id).targetState;
    // Steering by a plain velocity has no destination, so it does not count as a target.
    return s != DT_CROWDAGENT_TARGET_NONE && s != DT_CROWDAGENT_TARGET_FAILED &&
           s != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool NavCrowd::Pending(int id) const {
    const unsigned char s = Agent(id).targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::PathComplete(int id) const {
    return !Agent(id).partial;
}

glm::vec3 NavCrowd::Target(int id) const {
    return Vec(Agent(id).targetPos);
}

// Adds up the legs through the corners Detour has looked ahead to, then a straight leg to the
// target if they stop short of it. With corners 3 m and 4 m apart along the way and the target 10
// m past the last one, the result is 17 m.
float NavCrowd::RemainingDistance(int id) const {
    const dtCrowdAgent& ag = Agent(id);
    if (!HasTarget(id)) return 0.0f;
    // No corners are known yet or the path is still being searched, so the straight distance
    // stands in.
    if (ag.ncorners == 0 || Pending(id)) return dtVdist(ag.npos, ag.targetPos);
    float total = 0.0f;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        total += dtVdist(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    // The end flag marks the last corner as the path's end; without it more path follows.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        total += dtVdist(from, ag.corridor.getTarget());
    return total;
}

void NavCrowd::PathCorners(int id, std::vector<glm::vec3>& out) {
    out.clear();
    const dtCrowdAgent& ag = *crowd_->getAgent(id);
    if (!HasTarget(id) || ag.corridor.getPathCount() == 0) return;
    int count = 0;
    // Straightens the whole polygon corridor, unlike the few corners the crowd keeps for steering.
    // At most MAX_PATH_POLYS corners come back.
    query_->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                             ag.corridor.getPathCount(), scratch_.data(), nullptr, nullptr, &count,
                             MAX_PATH_POLYS);
    for (int i = 0; i < count; ++i) out.push_back(Vec(&scratch_[i * 3]));
}

}  // namespace platform

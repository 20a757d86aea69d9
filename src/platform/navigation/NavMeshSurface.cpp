/*
 * Owns a level's navigation mesh and the crowd that runs on it, both created on first request.
 * Enabled surfaces register in a process-wide list, which `For` searches to match an object to its
 * surface. Agents hold ids into the crowd, so they are made to leave before the crowd is destroyed
 * or replaced. Each frame `Tick` passes the agents' parameters on and advances the crowd.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <algorithm>

#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/time/Time.h"

namespace platform {

// Copies the settings only; the copy bakes its own mesh and builds its own crowd when first asked.
NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : Component(other),
      agentRadius(other.agentRadius),
      agentHeight(other.agentHeight),
      agentMaxClimb(other.agentMaxClimb),
      agentMaxSlope(other.agentMaxSlope),
      cellSize(other.cellSize),
      cellHeight(other.cellHeight),
      layers(other.layers) {}

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() {
    // Runs while `crowd_` still exists, since leaving agents remove their ids from it. Otherwise
    // they would keep a dangling `surface_`.
    DropAgents();
}

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("layers", &NavMeshSurface::layers);
}

std::vector<NavMeshSurface*>& NavMeshSurface::Live() {
    static std::vector<NavMeshSurface*> live;
    return live;
}

NavMeshSettings NavMeshSurface::Settings() const {
    // Filled by position, so the order must match the fields of `NavMeshSettings`; they are all
    // floats, and a mix-up would still compile.
    return {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight};
}

NavMesh* NavMeshSurface::Mesh() {
    // `baked_` is set by failed bakes too, so a level without a mesh is not baked again on every
    // call. Call `Bake` directly to try again.
    if (!baked_) Bake();
    return mesh_.get();
}

NavCrowd* NavMeshSurface::Crowd() {
    if (!Mesh()) return nullptr;
    if (!crowd_) {
        crowd_ = std::make_unique<NavCrowd>(*mesh_);
        agents_.reserve(NavCrowd::MAX_AGENTS);
    }
    return crowd_.get();
}

bool NavMeshSurface::Bake() {
    // Agents leave first because they need the old crowd, and the crowd goes before the mesh it
    // refers to is replaced.
    DropAgents();
    crowd_.reset();
    baked_ = true;
    const NavMeshSettings settings = Settings();
    if (const std::string problem = settings.Problem(); !problem.empty()) {
        Log::Error("NavMeshSurface '{}': settings refused: {}; figures walk freely", Owner().Name(),
                   problem);
        mesh_.reset();
        return false;
    }
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    NavMeshGeometry::Collect(Owner(), layers.value, vertices, indices);
    std::string problem;
    mesh_ = NavMesh::Bake(vertices, indices, settings, problem);
    if (!mesh_)
        Log::Warn("Level '{}' has no navigation mesh ({}); figures walk freely", Owner().Name(),
                  problem);
    return mesh_ != nullptr;
}

NavMeshSurface* NavMeshSurface::For(const GameObject& object) {
    auto& live = Live();
    // The outer loop climbs the parents, so the surface on the nearest ancestor wins. With none
    // above the object, the most recently enabled surface serves it.
    for (const GameObject* o = &object; o; o = o->Parent())
        for (NavMeshSurface* s : live)
            if (&s->Owner() == o) return s;
    return live.empty() ? nullptr : live.back();
}

void NavMeshSurface::OnEnable() {
    Live().push_back(this);
}

void NavMeshSurface::OnDisable() {
    // Only the agents are let go. Mesh and crowd stay, so enabling the surface again needs no new
    // bake.
    DropAgents();
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void NavMeshSurface::Update() {
    Tick(Time::DeltaTime());
}

void NavMeshSurface::Tick(float dt) {
    // Tests `crowd_` itself, so a tick never sets off a bake.
    if (!crowd_ || agents_.empty()) return;
    for (NavMeshAgent* a : agents_) a->PushParams();
    crowd_->Update(dt);
}

void NavMeshSurface::Join(NavMeshAgent& agent) {
    agents_.push_back(&agent);
}

void NavMeshSurface::Leave(NavMeshAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavMeshSurface::DropAgents() {
    // `LeaveCrowd` calls back into `Leave`, which erases from `agents_`; looping over a moved-out
    // list keeps the iterators valid. The `clear` is there because a moved-from vector's contents
    // are unspecified.
    const std::vector<NavMeshAgent*> agents = std::move(agents_);
    agents_.clear();
    for (NavMeshAgent* a : agents) a->LeaveCrowd();
}

}  // namespace platform

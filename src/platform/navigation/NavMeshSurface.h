#pragma once
// The walkable area of a subtree (a level): bakes a navigation mesh from the subtree's static
// colliders the first time a figure asks for it, and runs the one crowd its agents share,
// once a frame while it has agents. A subtree with nothing walkable gets no mesh: one warning
// names it and its agents answer that there is no path.
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerMask.h"

namespace platform {

class NavCrowd;
class NavMesh;
class NavMeshAgent;

class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    /// Copies the settings; the copy bakes its own mesh.
    NavMeshSurface(const NavMeshSurface& other);
    ~NavMeshSurface() override;

    /// Walker radius (m), height (m), highest step (m) and steepest slope (degrees).
    float agentRadius = NavMeshSettings{}.agentRadius;
    float agentHeight = NavMeshSettings{}.agentHeight;
    float agentMaxClimb = NavMeshSettings{}.agentMaxClimb;
    float agentMaxSlope = NavMeshSettings{}.agentMaxSlope;
    /// Bake grid: horizontal and vertical cell (m).
    float cellSize = NavMeshSettings{}.cellSize;
    float cellHeight = NavMeshSettings{}.cellHeight;
    /// Layers whose colliders are baked.
    LayerMask layers{0xFFFFFFFFu};

    /// The settings above as one value.
    NavMeshSettings Settings() const;
    /// The mesh, baked on first use; null when there is none (reported once).
    NavMesh* Mesh();
    /// The crowd of this surface's agents; null without a mesh.
    NavCrowd* Crowd();
    /// Bakes again from the colliders as they are now; agents rejoin on their next request.
    /// Returns whether there is a mesh.
    bool Bake();

    /// Moves the crowd on by `dt` seconds with its agents' current settings; Update does it
    /// once a frame with the frame time.
    void Tick(float dt);

    /// The surface an agent on `object` uses: the nearest enabled one above it, else the
    /// last one enabled; null when none is live.
    static NavMeshSurface* For(const GameObject& object);

    static void Reflect(TypeBuilder<NavMeshSurface>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class NavMeshAgent;
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    void DropAgents();
    static std::vector<NavMeshSurface*>& Live();

    std::shared_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
    bool baked_ = false;
};

}  // namespace platform

#pragma once
// A walkable area of a level given by an outline of world points (x, z). It lists the walking
// figures whose bodies touch it (bodies on the character layer below a figure) and picks
// random points inside its outline from a constrained Delaunay triangulation made on first
// need. A triangle is picked uniformly by index, then a point uniformly inside it.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/geometry/PolygonTriangulation.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace emberhold {

class Platform : public platform::Component {
public:
    using Triangle = platform::PolygonTriangulation::Triangle;

    /// The outline in order, in world space (the object's transform is not applied).
    const std::vector<glm::vec3>& points() const { return m_points; }
    /// Replaces the outline; seen by random points after the next MakeBounds.
    void points(std::vector<glm::vec3> outline) { m_points = std::move(outline); }

    /// The triangulation of the outline (corners (x, z)); none until first needed. Empty
    /// when the outline is unusable.
    const std::optional<std::vector<Triangle>>& Triangles() const { return triangleList; }
    /// The figures touching the platform now, each once, in order of arrival.
    const std::vector<platform::Ref<platform::GameObject>>& Characters() const {
        return characters;
    }

    /// A random point inside the outline at height 0; the platform's own position (at height
    /// 0) when the outline does not triangulate.
    glm::vec3 RandomPositionWithinBounds();
    /// Builds the triangulation from the outline again; an unusable outline is reported.
    void MakeBounds();

    static void Reflect(platform::TypeBuilder<Platform>& t);

protected:
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;

private:
    std::vector<glm::vec3> m_points;
    std::optional<std::vector<Triangle>> triangleList;
    std::vector<platform::Ref<platform::GameObject>> characters;
};

}  // namespace emberhold

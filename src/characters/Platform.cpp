/*
 * Keeps the list of figures touching a platform and picks random points in its outline. The
 * collision callbacks resolve a touching body to its figure, tell the figure which platform it is
 * on and update characters. Random points come from triangleList, which MakeBounds fills on first
 * need and which stays as it is until MakeBounds runs again.
 */
#include "characters/Platform.h"

#include <algorithm>
#include <string>

#include "characters/IWalkingFigure.h"
#include "characters/WalkingFigure.h"
#include "core/GameConst.h"
#include "infra/Utils.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/Collision.h"
#include "platform/time/Random.h"

using namespace platform;

namespace emberhold {

namespace {

// The figure behind a touching body, or an empty one for bodies that are not a figure's part.
WalkingFigure FigureOf(const Collision& collision) {
    GameObject* body = collision.gameObject;
    if (!body || body->Layer() != GameConst::Data().characterLayer || !body->Parent()) return {};
    return WalkingFigure::Find(*body);
}

}  // namespace

void Platform::MakeBounds() {
    std::vector<glm::vec2> outline;
    outline.reserve(m_points.size());
    for (const glm::vec3& p : m_points) outline.emplace_back(p.x, p.z);
    std::vector<Triangle> triangles;
    std::string error;
    if (!PolygonTriangulation::Triangulate(outline, triangles, error))
        Log::Error(
            "Platform '{}': the outline of {} points does not triangulate ({}); random "
            "points fall on the platform's position",
            Owner().Path(), m_points.size(), error);
    // Stored even when triangulation failed, so the optional is set and later random points use
    // the fallback without another attempt and another report.
    triangleList = std::move(triangles);
}

glm::vec3 Platform::RandomPositionWithinBounds() {
    if (!triangleList) MakeBounds();
    if (triangleList->empty()) {
        const glm::vec3 at = GetTransform().Position();
        return {at.x, 0.0f, at.z};
    }
    const int i = Random::Range(0, static_cast<int>(triangleList->size()));
    const glm::vec2 p = Utils::RandomWithinTriangle((*triangleList)[static_cast<size_t>(i)]);
    return {p.x, 0.0f, p.y};
}

void Platform::OnCollisionEnter(const Collision& collision) {
    const WalkingFigure found = FigureOf(collision);
    if (!found) return;
    if (found.figure) found.figure->SetPlatform(this);
    // A figure with several colliders enters once per collider; comparing the root object keeps it
    // to one entry.
    const bool listed =
        std::any_of(characters.begin(), characters.end(),
                    [&](const Ref<GameObject>& c) { return c.Get() == found.root; });
    if (!listed) characters.emplace_back(found.root);
}

// Any one collider leaving ends the stay, even while another still touches.
void Platform::OnCollisionExit(const Collision& collision) {
    const WalkingFigure found = FigureOf(collision);
    if (!found) return;
    if (found.figure) found.figure->SetPlatform(nullptr);
    // Null entries are swept out on the same pass.
    std::erase_if(characters,
                  [&](const Ref<GameObject>& c) { return !c || c.Get() == found.root; });
}

void Platform::Reflect(TypeBuilder<Platform>& t) {
    // The key differs from the member's name because `points` already names the two accessor
    // functions.
    t.Field("points", &Platform::m_points);
}

}  // namespace emberhold

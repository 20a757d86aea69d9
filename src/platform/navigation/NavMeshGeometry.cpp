/*
 * Walks an object tree and turns its colliders into one world-space triangle list. `Collect`
 * empties the output, `Visit` picks the colliders, and the box and mesh helpers append through
 * `AddTriangle`, which fixes the winding. Winding matters because the bake accepts only
 * upward-facing triangles as walkable. Each triangle gets three vertices of its own, so corners
 * are repeated between neighbours.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

void AddTriangle(std::vector<glm::vec3>& vertices, std::vector<int>& indices, glm::vec3 a,
                 glm::vec3 b, glm::vec3 c, const glm::vec3& outward) {
    // Swapping two corners reverses the normal. For a (0,0,0), b (1,0,0), c (0,0,1) the cross
    // product is (0,-1,0); against an outward of (0,1,0) the dot is -1, so b and c change places.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void AddBox(const glm::mat4& world, const Bounds& box, std::vector<glm::vec3>& vertices,
            std::vector<int>& indices) {
    // Bits 0, 1 and 2 of `i` choose max over min on x, y and z: corner 5 is max x, min y, max z.
    auto corner = [&](int i) {
        const glm::vec3 local(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                              i & 4 ? box.max.z : box.min.z);
        return glm::vec3(world * glm::vec4(local, 1.0f));
    };
    const glm::vec3 mid = glm::vec3(world * glm::vec4(box.Center(), 1.0f));
    // Each face: the axis bit that is fixed and its value; the other two bits walk the quad.
    for (int axis = 0; axis < 3; ++axis) {
        // For axis 1, `u` is 4 and `v` is 1; on side 1 `fixed` is 2, so the quad runs through
        // corners 2, 6, 7, 3, the box's local top.
        const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const int fixed = side ? 1 << axis : 0;
            const glm::vec3 q0 = corner(fixed), q1 = corner(fixed | u), q2 = corner(fixed | u | v),
                            q3 = corner(fixed | v);
            // q0 and q2 are diagonal, so their average is the face's centre. Measuring from the
            // transformed box centre keeps the direction right under rotation and mirroring
            // scales.
            const glm::vec3 outward = (q0 + q2) * 0.5f - mid;
            AddTriangle(vertices, indices, q0, q1, q2, outward);
            AddTriangle(vertices, indices, q0, q2, q3, outward);
        }
    }
}

void AddMesh(const glm::mat4& world, const ColliderGeometry& g, std::vector<glm::vec3>& vertices,
             std::vector<int>& indices) {
    const auto& local = *g.vertices;
    const auto& tris = *g.triangles;
    const int count = static_cast<int>(local.size());
    // An incomplete triple at the end is dropped: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        // One index out of range skips the whole triangle, before `at` reads the vertices.
        if (std::any_of(tris.begin() + t, tris.begin() + t + 3,
                        [count](int i) { return i < 0 || i >= count; }))
            continue;
        // The collider's centre is added in local space, so it rotates and scales with the object.
        auto at = [&](int i) { return glm::vec3(world * glm::vec4(local[i] + g.center, 1.0f)); };
        AddTriangle(vertices, indices, at(tris[t]), at(tris[t + 1]), at(tris[t + 2]),
                    glm::vec3(0, 1, 0));
    }
}

void AddCollider(const Collider& c, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    const ColliderGeometry g = c.Geometry();
    const glm::mat4& world = c.Owner().GetTransform().LocalToWorldMatrix();
    if (g.shape != ColliderShape::Mesh)
        AddBox(world, Collider::LocalBounds(g), vertices, indices);
    else if (g.vertices && g.triangles)
        AddMesh(world, g, vertices, indices);
}

// An inactive object or one with a rigidbody cuts off its whole subtree. A layer outside the mask
// skips only the object's own colliders; its children are still visited. Layers must be 0 to 31
// for the shift.
void Visit(const GameObject& o, uint32_t layerMask, std::vector<glm::vec3>& vertices,
           std::vector<int>& indices) {
    if (!o.ActiveInHierarchy() || o.GetComponent<Rigidbody>()) return;
    if (layerMask & (1u << o.Layer()))
        for (const auto& component : o.Components())
            if (const auto* c = dynamic_cast<const Collider*>(component.get());
                c && c->Enabled() && !c->isTrigger)
                AddCollider(*c, vertices, indices);
    for (const auto& child : o.Children()) Visit(*child, layerMask, vertices, indices);
}

}  // namespace

void NavMeshGeometry::Collect(const GameObject& root, uint32_t layerMask,
                              std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    // `Visit` only looks downward, so a rigidbody above `root` has to be checked here. If there is
    // one, the output stays empty.
    if (!root.GetComponentInParent<Rigidbody>()) Visit(root, layerMask, vertices, indices);
}

}  // namespace platform

/*
 * Turns a collider's plain geometry and its object's scale into a Bullet shape, stored in a
 * ColliderPart with the dimensions that describe it. Build records the inputs, works out the
 * centre and hands over to one builder per shape kind. The box, sphere and capsule builders repair
 * their lengths through Length and AbsScale and raise half extents and radii to MIN_EXTENT. The
 * mesh builder filters its triangles instead and keeps the vertex and index arrays in the part,
 * because the Bullet shape reads them there.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/diagnostics/Log.h"
#include "platform/physics/ColliderPart.h"

namespace platform {
namespace {

/// A length read from a file: non-finite values fall back, negative ones lose their sign.
float Length(float value, float fallback, const char* name, const std::string& where) {
    // Must come before the sign test: NaN < 0 is false, so a NaN would pass through unchanged.
    if (!std::isfinite(value)) {
        Log::Error("{}: {} is not a number; using {}", where, name, fallback);
        return fallback;
    }
    if (value < 0.0f) {
        Log::Error("{}: {} {} is negative; using {}", where, name, value, -value);
        return -value;
    }
    return value;
}

// Mirroring does not change the size of a box, sphere or capsule, so the sign is dropped, and a
// flattened axis keeps a tiny factor: (-2, 0, 1) becomes (2, 0.000001, 1). BuildMesh does not use
// this, as a mesh has to keep the sign.
glm::vec3 AbsScale(const glm::vec3& scale) {
    return glm::max(glm::abs(scale), glm::vec3(1e-6f));
}

// A box keeps its full size; its rounding margin must fit inside the thinnest side.
void SetBoxMargin(btBoxShape& box, const btVector3& half) {
    const btScalar thinnest = std::min({half.x(), half.y(), half.z()});
    // With a thinnest half extent of 0.01 the margin is 0.005, leaving a core of 0.005; Bullet's
    // default of 0.04 would make the core negative.
    box.setMargin(std::min<btScalar>(CONVEX_DISTANCE_MARGIN, thinnest * 0.5f));
}

}  // namespace

void ShapeFactory::Build(ColliderPart& part, const ColliderGeometry& geometry,
                         const glm::vec3& scale, const std::string& where) {
    // The inputs are kept as given, before any repair, so they show what the part was built from,
    // not the dimensions it ended up with.
    part.built = geometry;
    part.builtScale = scale;
    part.kind = geometry.shape;
    // The signed scale is used here, so a mirrored object moves its collider to the other side:
    // centre x 2 at scale -1 gives -2.
    part.scaledCenter = geometry.center * scale;
    // A NaN or infinity in any component makes the sum non-finite, so one test covers all three.
    if (!std::isfinite(part.scaledCenter.x + part.scaledCenter.y + part.scaledCenter.z)) {
        Log::Error("{}: center is not a number; using the object's origin", where);
        part.scaledCenter = glm::vec3(0.0f);
    }
    switch (geometry.shape) {
        case ColliderShape::Box:
            BuildBox(part, geometry, scale, where);
            break;
        case ColliderShape::Sphere:
            BuildSphere(part, geometry, scale, where);
            break;
        case ColliderShape::Capsule:
            BuildCapsule(part, geometry, scale, where);
            break;
        case ColliderShape::Mesh:
            BuildMesh(part, geometry, scale, where);
            break;
    }
}

void ShapeFactory::BuildBox(ColliderPart& part, const ColliderGeometry& g, const glm::vec3& scale,
                            const std::string& where) {
    const glm::vec3 s = AbsScale(scale);
    // The size is the full edge length, hence the half: size 2 at scale -3 gives a half extent of
    // 3. A flat side is raised to MIN_EXTENT, so the box keeps some thickness.
    const btVector3 half(
        std::max(Length(g.size.x, 1.0f, "size.x", where) * s.x * 0.5f, MIN_EXTENT),
        std::max(Length(g.size.y, 1.0f, "size.y", where) * s.y * 0.5f, MIN_EXTENT),
        std::max(Length(g.size.z, 1.0f, "size.z", where) * s.z * 0.5f, MIN_EXTENT));
    auto box = std::make_unique<btBoxShape>(half);
    SetBoxMargin(*box, half);
    part.halfExtents = half;
    part.shape = std::move(box);
}

void ShapeFactory::BuildSphere(ColliderPart& part, const ColliderGeometry& g,
                               const glm::vec3& scale, const std::string& where) {
    const glm::vec3 s = AbsScale(scale);
    // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3)
    // gives 1.5.
    const float r = Length(g.radius, 0.5f, "radius", where) * std::max({s.x, s.y, s.z});
    part.radius = std::max(r, MIN_EXTENT);
    part.shape = std::make_unique<btSphereShape>(part.radius);
}

void ShapeFactory::BuildCapsule(ColliderPart& part, const ColliderGeometry& g,
                                const glm::vec3& scale, const std::string& where) {
    int axis = g.direction;
    if (axis < 0 || axis > 2) {
        Log::Error("{}: direction {} is not 0 (X), 1 (Y) or 2 (Z); using 1", where, axis);
        axis = 1;
    }
    const glm::vec3 s = AbsScale(scale);
    // The two axes other than the capsule's own; for axis 1 these are 2 and 0. The larger one sets
    // the radius, which keeps the cross-section round.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(Length(g.radius, 0.5f, "radius", where) * across, MIN_EXTENT);
    const float h = Length(g.height, 2.0f, "height", where) * s[axis];
    part.axis = axis;
    part.radius = r;
    // The height runs from tip to tip with both caps, while Bullet wants the distance between the
    // cap centres. Height 2 and radius 0.5 give a half height of 0.5 and an inner length of 1; a
    // height below twice the radius gives 0, which is a sphere.
    part.halfHeight = std::max(h * 0.5f - r, 0.0f);
    const btScalar inner = part.halfHeight * 2.0f;
    if (axis == 0) {
        part.shape = std::make_unique<btCapsuleShapeX>(r, inner);
    } else if (axis == 2) {
        part.shape = std::make_unique<btCapsuleShapeZ>(r, inner);
    } else {
        part.shape = std::make_unique<btCapsuleShape>(r, inner);
    }
}

void ShapeFactory::BuildMesh(ColliderPart& part, const ColliderGeometry& g, const glm::vec3& scale,
                             const std::string& where) {
    static const std::vector<glm::vec3> noVertices;
    static const std::vector<int> noTriangles;
    const auto& vertices = g.vertices ? *g.vertices : noVertices;
    const auto& triangles = g.triangles ? *g.triangles : noTriangles;
    if (triangles.size() % 3 != 0)
        Log::Error("{}: {} triangle indices is not a multiple of 3; the last {} are ignored", where,
                   triangles.size(), triangles.size() % 3);
    part.meshVertices.clear();
    part.meshVertices.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        // Scale is applied to the vertices themselves, sign included, so the Bullet shape needs no
        // scaling of its own.
        const glm::vec3 p = v * scale;
        part.meshVertices.insert(part.meshVertices.end(), {p.x, p.y, p.z});
    }
    part.meshIndices.clear();
    size_t skipped = 0;
    const auto count = static_cast<long long>(vertices.size());
    // Leftover indices never start a triangle: with 7 of them, i takes 0 and 3 and the last index
    // is unused. Adding on the left also avoids unsigned wrap-around for an empty list.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const bool inRange = a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count;
        // The range test must come first, as it guards the vertex reads after it. Vertices are
        // never removed, so the indices that pass stay valid without renumbering.
        if (!inRange ||
            !std::isfinite(glm::dot(vertices[a] + vertices[b] + vertices[c], glm::vec3(1.0f)))) {
            ++skipped;
            continue;
        }
        part.meshIndices.insert(part.meshIndices.end(), {a, b, c});
    }
    if (skipped)
        Log::Error("{}: {} triangles have indices outside the {} vertices or bad vertices; skipped",
                   where, skipped, vertices.size());
    if (part.meshIndices.empty()) {
        Log::Error("{}: the mesh has no usable triangle; the collider touches nothing", where);
        // An empty shape keeps part.shape non-null for a mesh with nothing to hit.
        part.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet stores pointers into these two vectors and copies nothing, so they must not be
    // resized or freed while the shape is in use. They must also be complete by now, because the
    // shape builds its tree in its constructor.
    part.meshSource = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(part.meshIndices.size() / 3), part.meshIndices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices.size()),
        part.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    part.shape = std::make_unique<btBvhTriangleMeshShape>(part.meshSource.get(), true);
}

}  // namespace platform

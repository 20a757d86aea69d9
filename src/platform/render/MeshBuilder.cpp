#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

// Collects buffers, then hands them to a Mesh in one go.
struct Builder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> triangles;

    // Returns the new vertex's index, which callers use to form triangles.
    uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        vertices.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // a, b, c, d go round the quad so that cross(b - a, c - a) is its front side.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
    Mesh Finish() {
        Mesh m;
        // Positions go first: the other setters check against the vertex count, and a changed
        // count would drop normals and uvs.
        m.SetVertices(vertices);
        m.SetTriangles(triangles);
        m.SetNormals(normals);
        m.SetUVs(uvs);
        return m;
    }
};

// One ring of a surface of revolution around Y: radius, height, the normal's radial and
// vertical parts, and the v coordinate.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
    float v;
};

// Sweeps `profile` (listed top to bottom) once around Y. Each ring repeats its first vertex at
// the seam so u runs from 0 to 1.
void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    // Indices are offset by what the builder already holds, so several parts can share one
    // builder.
    const auto first = static_cast<uint32_t>(b.vertices.size());
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (const ProfilePoint& p : profile) {
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / segments;
            const float phi = u * glm::two_pi<float>();
            const glm::vec3 dir(std::cos(phi), 0.0f, std::sin(phi));
            // The two normal parts must not both be 0, or normalising would give NaN.
            const glm::vec3 n = glm::normalize(dir * p.normalRadial + glm::vec3(0, p.normalY, 0));
            b.Add(dir * p.radius + glm::vec3(0, p.y, 0), n, {u, p.v});
        }
    }
    for (uint32_t row = 0; row + 1 < profile.size(); ++row) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // With 3 segments a ring has 4 vertices, so the first quad is 0, 1, 5, 4. Where a ring
            // shrinks to a point, one triangle of each quad has practically no area.
            const uint32_t upper = first + row * stride + i;
            const uint32_t lower = upper + stride;
            b.Quad(upper, upper + 1, lower + 1, lower);
        }
    }
}

// A flat disc at height `y` facing up (`up`) or down.
void Disc(Builder& b, float radius, float y, bool up, int segments) {
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float phi = glm::two_pi<float>() * i / segments;
        const glm::vec2 c(std::cos(phi), std::sin(phi));
        // The rim gets the disc's flat normal, so the edge to a side wall stays sharp. The uvs fit
        // the unit circle into the 0..1 square.
        b.Add({c.x * radius, y, c.y * radius}, n, c * 0.5f + 0.5f);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t p = centre + 1 + i;
        // The rim runs from +X towards +Z, and cross(x, z) = -Y, so rim order faces down and the
        // upward disc has to swap its last two indices.
        if (up) {
            b.triangles.insert(b.triangles.end(), {centre, p + 1, p});
        } else {
            b.triangles.insert(b.triangles.end(), {centre, p, p + 1});
        }
    }
}

int AtLeast(int value, int minimum) {
    return std::max(value, minimum);
}

}  // namespace

Mesh MeshBuilder::Box(glm::vec3 size) {
    Builder b;
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        // Each face has four vertices of its own, 24 in all, because corners shared between faces
        // could not carry three different flat normals.
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3];
            // For the +X face, n is +X, u is +Y and w is cross(+Y, +X) = -Z.
            const glm::vec3 w = glm::cross(u, n);  // cross(w, u) = n: the quad faces outward
            // Picks the signed half extent along the face's axis: size (2, 4, 6) puts the +X
            // face's centre at (1, 0, 0).
            const glm::vec3 c = n * half;
            const glm::vec3 du = u * half, dw = w * half;
            const uint32_t a = b.Add(c - du - dw, n, {0, 0});
            const uint32_t p = b.Add(c - du + dw, n, {0, 1});
            const uint32_t q = b.Add(c + du + dw, n, {1, 1});
            const uint32_t r = b.Add(c + du - dw, n, {1, 0});
            b.Quad(a, p, q, r);
        }
    }
    return b.Finish();
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    // Three segments and two rings (pole, equator, pole) are the fewest that enclose a volume.
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= rings; ++j) {
        const float t = static_cast<float>(j) / rings;
        const float theta = t * glm::pi<float>();
        const float s = std::sin(theta), c = std::cos(theta);
        // Sine and cosine of the angle from the top pole serve as both ring position and unit
        // normal. With 4 rings, j = 1 is 45 degrees down with v = 0.75.
        profile.push_back({radius * s, radius * c, s, c, 1.0f - t});
    }
    Builder b;
    Revolve(b, profile, segments);
    return b.Finish();
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int ringsPerCap) {
    segments = AtLeast(segments, 3);
    ringsPerCap = AtLeast(ringsPerCap, 1);
    // `height` includes both caps, so `half` is the distance from the middle to a cap's centre.
    // Radius 0.5 and height 2 give 0.5; a height below twice the radius gives 0, which is a plain
    // sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2.0f * (half + radius);
    std::vector<ProfilePoint> profile;
    auto add = [&](float theta, float centreY) {
        const float s = std::sin(theta), c = std::cos(theta);
        // v follows the height, so a texture is not squeezed where the caps meet the side. With
        // radius 0.5 and height 2, the top at y = 1 gets v = 1 and the upper seam at y = 0.5 gets
        // 0.75.
        const float y = centreY + radius * c;
        profile.push_back({radius * s, y, s, c, total > 0 ? 0.5f + y / total : 0.5f});
    };
    // Both loops include the widest ring, once at +half and once at -half; Revolve joins these two
    // into the straight side.
    for (int j = 0; j <= ringsPerCap; ++j) add(glm::half_pi<float>() * j / ringsPerCap, half);
    for (int j = 0; j <= ringsPerCap; ++j)
        add(glm::half_pi<float>() * (1.0f + static_cast<float>(j) / ringsPerCap), -half);
    Builder b;
    Revolve(b, profile, segments);
    return b.Finish();
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    // Side normals are purely radial. The rings go top first, as Revolve needs for outward-facing
    // quads.
    Revolve(b, {{radius, h, 1, 0, 1}, {radius, -h, 1, 0, 0}}, segments);
    Disc(b, radius, h, true, segments);
    Disc(b, radius, -h, false, segments);
    return b.Finish();
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    const float slant = std::sqrt(radius * radius + height * height);
    // The normal is perpendicular to the slanted side: radius 3 and height 4 give slant 5 and the
    // parts 0.8 and 0.6. A cone of no size falls back to a horizontal normal, which Revolve can
    // still normalise.
    const float nr = slant > 0 ? height / slant : 1.0f;
    const float ny = slant > 0 ? radius / slant : 0.0f;
    Builder b;
    // The tip is a ring of radius 0 rather than a single vertex, so each vertex there keeps the
    // normal of its own direction.
    Revolve(b, {{0, h, nr, ny, 1}, {radius, -h, nr, ny, 0}}, segments);
    Disc(b, radius, -h, false, segments);
    return b.Finish();
}

Mesh MeshBuilder::Plane(float width, float depth, int subdivisions) {
    subdivisions = AtLeast(subdivisions, 1);
    Builder b;
    const auto stride = static_cast<uint32_t>(subdivisions + 1);
    for (int z = 0; z <= subdivisions; ++z) {
        for (int x = 0; x <= subdivisions; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / subdivisions,
                               static_cast<float>(z) / subdivisions);
            // Subtracting 0.5 centres the grid on the origin; 2 subdivisions give 9 vertices and 8
            // triangles.
            b.Add({(uv.x - 0.5f) * width, 0, (uv.y - 0.5f) * depth}, {0, 1, 0}, uv);
        }
    }
    for (uint32_t z = 0; z < static_cast<uint32_t>(subdivisions); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(subdivisions); ++x) {
            // Vertices are stored row by row along X. With 2 subdivisions, z = 1 and x = 1 give a
            // = 4 and the quad 4, 7, 8, 5.
            const uint32_t a = z * stride + x;
            b.Quad(a, a + stride, a + stride + 1, a + 1);  // +Z then +X: cross(z, x) = +Y
        }
    }
    return b.Finish();
}

namespace {

// The form of `type` among `forms`, listed in the order PrimitiveType declares them.
const Mesh& Pick(PrimitiveType type, const std::array<const Mesh*, 7>& forms) {
    const auto i = static_cast<size_t>(type);
    return *forms[i < forms.size() ? i : 0];
}

}  // namespace

const Mesh& MeshBuilder::Primitive(PrimitiveType type) {
    static const Mesh none;
    static const Mesh box = Box();
    static const Mesh sphere = Sphere();
    static const Mesh capsule = Capsule();
    static const Mesh cylinder = Cylinder();
    static const Mesh cone = Cone();
    // One quad: light, tiling and fog are worked out per pixel, so more would only cost
    // vertices (ground decals use this by the dozen).
    static const Mesh plane = Plane(10.0f, 10.0f, 1);
    return Pick(type, {&none, &box, &sphere, &capsule, &cylinder, &cone, &plane});
}

const Mesh& MeshBuilder::CoarsePrimitive(PrimitiveType type) {
    static const Mesh sphere = Sphere(0.5f, 12, 8);
    static const Mesh capsule = Capsule(0.5f, 2.0f, 8, 3);
    static const Mesh cylinder = Cylinder(0.5f, 2.0f, 12);
    static const Mesh cone = Cone(0.5f, 1.0f, 12);
    // Boxes and planes have nothing to spare: the same meshes, so their draws still batch.
    return Pick(type, {&Primitive(PrimitiveType::None), &Primitive(PrimitiveType::Box), &sphere,
                       &capsule, &cylinder, &cone, &Primitive(PrimitiveType::Plane)});
}

}  // namespace platform

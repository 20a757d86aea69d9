/*
 * Checks the shapes that MeshBuilder generates and the rules Mesh keeps on its buffers. The
 * parameterised tests run each primitive through geometric checks on winding, normals, texture
 * coordinates and bounds, then compare it with its coarse form. The remaining tests fill a Mesh by
 * hand: vertices go in first, because triangles, normals and texture coordinates are validated
 * against the vertex count.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

// Takes the position of a triangle's first index, not the triangle number. The result is not
// normalised: its length is twice the triangle's area, so a collapsed triangle gives about zero.
glm::vec3 FaceNormal(const Mesh& m, size_t t) {
    const auto& v = m.Vertices();
    const auto& i = m.Triangles();
    return glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
}

struct PrimitiveCase {
    PrimitiveType type;
    glm::vec3 size;  // expected bounds
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, ClosedOutwardFacingAndSized) {
    const Mesh& m = MeshBuilder::Primitive(GetParam().type);
    ASSERT_GT(m.VertexCount(), 0u);
    ASSERT_EQ(m.Triangles().size() % 3, 0u);
    ASSERT_EQ(m.Normals().size(), m.VertexCount());
    ASSERT_EQ(m.UVs().size(), m.VertexCount());
    const glm::vec3 size = m.GetBounds().Size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    for (const auto& n : m.Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const auto& uv : m.UVs()) {
        EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f);
    }
    // A plane's centroids lie in the same plane as its centre, so the outward vector would be at
    // right angles to the face and the dot product zero; straight up is used instead.
    const bool flat = GetParam().type == PrimitiveType::Plane;
    for (size_t t = 0; t < m.Triangles().size(); t += 3) {
        const glm::vec3 face = FaceNormal(m, t);
        // A collapsed triangle has no direction to test, and its dot products would fail the
        // strict comparisons below.
        if (glm::length(face) < 1e-7f) continue;  // the rings collapsed at a pole or tip
        const auto& v = m.Vertices();
        const auto& i = m.Triangles();
        const glm::vec3 centroid = (v[i[t]] + v[i[t + 1]] + v[i[t + 2]]) / 3.0f;
        // front side out of the shape, and on the side of its vertex normals
        const glm::vec3 out = flat ? glm::vec3(0, 1, 0) : centroid - m.GetBounds().Center();
        EXPECT_GT(glm::dot(face, out), 0.0f) << "triangle " << t / 3;
        EXPECT_GT(glm::dot(face, m.Normals()[i[t]]), 0.0f) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cone, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}}),
                         [](const auto& testInfo) {
                             // Takes the readable test name from the enum's own name table, so a
                             // failure shows the shape instead of an index.
                             for (const auto& [type, name] : EnumNames<PrimitiveType>::values)
                                 if (type == testInfo.param.type) return std::string(name);
                             return std::string("Unknown");
                         });

TEST_P(PrimitiveTest, CoarseFormHasTheSameBoundsAndNoMoreVertices) {
    const Mesh& full = MeshBuilder::Primitive(GetParam().type);
    const Mesh& coarse = MeshBuilder::CoarsePrimitive(GetParam().type);
    const glm::vec3 a = full.GetBounds().Size(), b = coarse.GetBounds().Size();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f);
    EXPECT_NEAR(glm::distance(full.GetBounds().Center(), coarse.GetBounds().Center()), 0.0f, 1e-4f);
    EXPECT_LE(coarse.VertexCount(), full.VertexCount());
    // Round shapes must drop at least half of their triangles. Box and plane are exempt and need
    // only have no more vertices than the full form.
    if (GetParam().type != PrimitiveType::Box && GetParam().type != PrimitiveType::Plane) {
        EXPECT_LE(coarse.Triangles().size(), full.Triangles().size() / 2);
    }
}

TEST(MeshBuilderTest, SizesAreParameters) {
    const Mesh box = MeshBuilder::Box({2, 3, 4});
    // Each of the 6 faces has 4 vertices of its own, since shared corners could not hold three
    // different normals: 6 * 4 = 24 vertices and 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(box.VertexCount(), 24u);
    EXPECT_EQ(box.Triangles().size(), 36u);
    EXPECT_EQ(box.GetBounds().Size(), glm::vec3(2, 3, 4));
    // The arguments are the radius and the full height with both caps included: radius 1 makes the
    // width 2, and the height stays 5 instead of growing to 7.
    const Mesh capsule = MeshBuilder::Capsule(1.0f, 5.0f);
    EXPECT_NEAR(capsule.GetBounds().Size().y, 5.0f, 1e-4f);
    EXPECT_NEAR(capsule.GetBounds().Size().x, 2.0f, 1e-4f);
    // Two cells per side need 3 * 3 = 9 vertices, and the 4 cells take 2 triangles each: 4 * 2 * 3
    // = 24 indices.
    const Mesh plane = MeshBuilder::Plane(4, 2, 2);
    EXPECT_EQ(plane.VertexCount(), 9u);
    EXPECT_EQ(plane.Triangles().size(), 24u);
    EXPECT_EQ(MeshBuilder::Primitive(PrimitiveType::None).VertexCount(), 0u);
}

TEST(MeshTest, ClearKeepsCapacityAndBumpsTheVersion) {
    Mesh m = MeshBuilder::Sphere();
    // Kept capacity lets a mesh that is refilled often avoid new allocations, and the rising
    // version tells a holder of derived data that the contents changed.
    const size_t capacity = m.Vertices().capacity();
    const uint64_t version = m.Version();
    m.Clear();
    EXPECT_EQ(m.VertexCount(), 0u);
    EXPECT_TRUE(m.Triangles().empty());
    EXPECT_EQ(m.Vertices().capacity(), capacity);
    EXPECT_GT(m.Version(), version);
    EXPECT_EQ(m.GetBounds().Size(), glm::vec3(0.0f));
}

TEST(MeshTest, BadBuffersAreRefused) {
    emberhold::test::LogCapture log;
    Mesh m;
    const glm::vec3 v[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.SetVertices(v);
    // With three vertices the valid indices are 0 to 2, so 3 is one past the end.
    const uint32_t outOfRange[3] = {0, 1, 3};
    EXPECT_FALSE(m.SetTriangles(outOfRange));
    EXPECT_TRUE(m.Triangles().empty());
    // All four indices are in range here; the call is refused because 4 is not a multiple of 3.
    const uint32_t partial[4] = {0, 1, 2, 0};
    EXPECT_FALSE(m.SetTriangles(partial));
    const glm::vec3 twoNormals[2] = {{0, 0, 1}, {0, 0, 1}};
    EXPECT_FALSE(m.SetNormals(twoNormals));
    EXPECT_TRUE(m.Normals().empty());
    const glm::vec2 oneUv[1] = {{0, 0}};
    EXPECT_FALSE(m.SetUVs(oneUv));
    // One error for each of the four refused calls: two for triangles, one for normals and one for
    // texture coordinates.
    EXPECT_EQ(log.errors.size(), 4u);

    const uint32_t good[3] = {0, 1, 2};
    EXPECT_TRUE(m.SetTriangles(good));
    // fewer vertices than the triangles use: the triangles go
    const glm::vec3 two[2] = {{0, 0, 0}, {1, 1, 1}};
    // Index 2 would now point past the two remaining vertices, so the mesh drops its triangles and
    // reports it instead of keeping a dangling index.
    m.SetVertices(two);
    EXPECT_TRUE(m.Triangles().empty());
    EXPECT_TRUE(log.HasError({"no longer cover"}));
}

TEST(MeshTest, RecalculateNormalsFollowsTheFrontSide) {
    Mesh m;
    // a unit quad in the XY plane, wound clockwise seen from -Z: its front faces -Z
    const glm::vec3 v[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // Both triangles wind the same way. For the first, (0, 1, 0) x (1, 1, 0) = (0, 0, -1), so the
    // two faces sharing vertices 0 and 2 add up instead of cancelling out.
    const uint32_t t[6] = {0, 1, 2, 0, 2, 3};
    m.SetVertices(v);
    m.SetTriangles(t);
    m.RecalculateNormals();
    ASSERT_EQ(m.Normals().size(), 4u);
    for (const auto& n : m.Normals()) {
        EXPECT_NEAR(n.z, -1.0f, 1e-6f);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
    }
    // The bounds follow from the vertices without a separate call, and a flat mesh has zero depth.
    EXPECT_EQ(m.GetBounds().min, glm::vec3(0, 0, 0));
    EXPECT_EQ(m.GetBounds().max, glm::vec3(1, 1, 0));
}

}  // namespace

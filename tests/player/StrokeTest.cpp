/*
 * Checks the tube mesh that a stroke sweeps from a 2D outline along a line of points. Init turns
 * the outline into a profile, and CreateMesh places that profile along the points, with the width
 * taken from a curve plus optional noise. Each pair of neighbouring points gives one piece, and
 * each piece has one quad of four own vertices per outline side. The tests rely on this vertex
 * order to find rings by index.
 */
#include "player/Stroke.h"

#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Lifetime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "player/PlayerComponents.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace platform;
using emberhold::Stroke;

namespace {

// Counter-clockwise, so the swept quads face outward.
const std::vector<glm::vec2> SQUARE{{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Each test gets a fresh scene, and the strokes it makes belong to that scene, so the references
// MakeStroke returns are good only while the fixture lives.
class StrokeTest : public ::testing::Test {
protected:
    // The fixture member is already built when this body runs, so the components are registered
    // with the engine up and before a stroke is made.
    StrokeTest() { emberhold::RegisterPlayerComponents(); }

    // A stream object as a level holds it: the outline on a child, a renderer beside the stroke.
    Stroke& MakeStroke(const std::vector<glm::vec2>& outline = SQUARE,
                       FloatCurve curve = FloatCurve::Constant(1.0f), bool renderer = true) {
        auto root = std::make_unique<GameObject>("Stream");
        auto section = std::make_unique<GameObject>("Section");
        auto& polygon = section->AddComponent<PolygonOutline>();
        polygon.points = outline;
        if (renderer) root->AddComponent<MeshRenderer>().primitive = PrimitiveType::None;
        auto& stroke = root->AddComponent<Stroke>();
        // The outline is linked while the section is still held apart; moving the unique_ptr later
        // hands over ownership but leaves the object where it is, so the pointer stays good.
        stroke.polygon = &polygon;
        stroke.curve = std::move(curve);
        root->AdoptChild(std::move(section));
        // The tree joins the scene last, with outline, curve and renderer already in place, since
        // the stroke has its mesh as soon as this helper returns.
        fixture.Engine().Scenes().ActiveScene().AddRoot(std::move(root));
        return stroke;
    }

    emberhold::test::SceneFixture fixture;
};

// One piece times four sides is 4 quads, hence 16 vertices and 24 indices. Corners are not shared
// between quads, so each side can have a flat normal and its own u range.
TEST_F(StrokeTest, TwoPointsAndASquareMakeFourQuads) {
    Stroke& stroke = MakeStroke();
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 2}};
    stroke.CreateMesh(points);
    const Mesh& mesh = *stroke.GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 16u);
    ASSERT_EQ(mesh.Triangles().size(), 24u);
    EXPECT_EQ(mesh.Normals().size(), 16u);
    std::set<float> us, vs;
    for (const auto& uv : mesh.UVs()) {
        us.insert(uv.x);
        vs.insert(uv.y);
    }
    // Quarters are exact in binary floating point, so the sets can be compared without a
    // tolerance.
    EXPECT_EQ(us, (std::set<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(vs, (std::set<float>{0.0f, 1.0f}));
    for (uint32_t q = 0; q < 4; ++q) {
        const uint32_t b = 4 * q;
        // Both triangles share the diagonal from corner 0 to corner 2.
        const std::vector<uint32_t> want{b, b + 1, b + 2, b, b + 2, b + 3};
        EXPECT_EQ(std::vector<uint32_t>(mesh.Triangles().begin() + 6 * q,
                                        mesh.Triangles().begin() + 6 * q + 6),
                  want);
    }
    // the first quad runs along the left edge of the reversed square
    ExpectNear(mesh.Vertices()[0], {-0.5f, -0.5f, 0});
    // Corners 0 and 3 lie on the near ring, 1 and 2 on the far ring. The other tests index
    // vertices by this order.
    ExpectNear(mesh.Vertices()[1], {-0.5f, -0.5f, 2});
    ExpectNear(mesh.Vertices()[2], {-0.5f, 0.5f, 2});
    ExpectNear(mesh.Vertices()[3], {-0.5f, 0.5f, 0});
    for (int c = 0; c < 4; ++c) ExpectNear(mesh.Normals()[c], {-1, 0, 0});
    // U runs around the outline and v along the line: corner 2 of the first quad is one side on,
    // 1/4, at the far end. Vertex 15 closes the loop at u = 1, not 0, so the texture does not run
    // backwards on the last side.
    EXPECT_EQ(mesh.UVs()[2], glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(mesh.UVs()[15], glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(stroke.Points(), points);
}

// The bends turn the ring differently for each piece, so this checks facing where the axes no
// longer line up with the world.
TEST_F(StrokeTest, QuadsFaceOutOfTheTubeAlongABentLine) {
    Stroke& stroke = MakeStroke();
    const std::vector<glm::vec3> points{
        {0, 1, 0}, {0, 1.5f, 2}, {1, 1.8f, 4}, {3, 1.6f, 5}, {4, 1, 5}};
    stroke.CreateMesh(points);
    const Mesh& mesh = *stroke.GetMesh();
    const auto& v = mesh.Vertices();
    for (size_t q = 0; q < v.size() / 4; ++q) {
        // Four quads make a piece, so quad 6 belongs to piece 1, between points 1 and 2.
        const size_t i = q / 4;
        const glm::vec3 centre = (points[i] + points[i + 1]) * 0.5f;
        const glm::vec3 quad = (v[4 * q] + v[4 * q + 1] + v[4 * q + 2] + v[4 * q + 3]) * 0.25f;
        const glm::vec3 n = mesh.Normals()[4 * q];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(n, quad - centre), 0.0f) << "quad " << q;
        // The winding has to agree with the stored normal; otherwise a side could be lit as
        // outward yet culled as a back face.
        const glm::vec3 front = glm::cross(v[4 * q + 1] - v[4 * q], v[4 * q + 2] - v[4 * q]);
        EXPECT_GT(glm::dot(front, n), 0.0f) << "quad " << q;
    }
}

// Distance from the centre line of the ring corner a vertex sits on, for the unit square.
float Width(const Mesh& mesh, size_t vertex, const glm::vec3& centre) {
    // A corner of the unit square is sqrt(0.5) from its centre, so the division leaves the bare
    // width factor: a corner 0.566 away means a width of 0.8.
    return glm::length(mesh.Vertices()[vertex] - centre) / std::sqrt(0.5f);
}

// With five points the far ends of the four pieces are 1, 0.8, 0.6 and 0.4 wide. The first piece
// therefore does not taper, and the stream never gets down to the curve's end value of 0.
TEST_F(StrokeTest, WidthFollowsTheCurveAtIOverN) {
    Stroke& stroke = MakeStroke(SQUARE, FloatCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    std::vector<glm::vec3> points;
    for (int i = 0; i < 5; ++i) points.push_back({0, 0, 2.0f * i});
    stroke.CreateMesh(points);
    const Mesh& mesh = *stroke.GetMesh();
    const size_t n = points.size(), m = 4;
    EXPECT_NEAR(Width(mesh, 0, points[0]), 1.0f, 1e-5f);  // curve(0), no wobble
    for (size_t i = 0; i + 1 < n; ++i) {
        // Sixteen vertices per piece, so b is corner 0 of the first quad of piece i.
        const size_t b = 4 * (i * m);
        const float far = 1.0f - static_cast<float>(i) / n;  // curve(i / n), not i / (n - 1)
        EXPECT_NEAR(Width(mesh, b + 1, points[i + 1]), far, 1e-5f) << "piece " << i;
        EXPECT_NEAR(Width(mesh, b + 2, points[i + 1]), far, 1e-5f) << "piece " << i;
        if (i > 0) {
            // the near end repeats the previous piece's far end
            const float previous = 1.0f - static_cast<float>(i - 1) / n;
            EXPECT_NEAR(Width(mesh, b, points[i]), previous, 1e-5f) << "piece " << i;
        }
    }
}

// The noise only adds: with a scale of 0.5 the width stays between 1 and 1.5 times the curve.
TEST_F(StrokeTest, WobbleWidensWithinItsScaleAndStaysContinuous) {
    Stroke& stroke = MakeStroke();
    stroke.noiseScale = 0.5f;
    std::vector<glm::vec3> points;
    for (int i = 0; i < 12; ++i) points.push_back({0, 0, 0.5f * i});
    fixture.Step(7);
    stroke.CreateMesh(points);
    const Mesh& mesh = *stroke.GetMesh();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const size_t b = 4 * (i * 4);
        const float far = Width(mesh, b + 1, points[i + 1]);
        EXPECT_GE(far, 1.0f - 1e-5f);
        EXPECT_LE(far, 1.5f + 1e-5f);
        // Vertex b + 16 is the near end of the next piece at the same outline corner. Equal widths
        // there mean no step between pieces; the last piece has no successor to compare.
        if (i + 2 < points.size()) {
            EXPECT_NEAR(Width(mesh, b + 16, points[i + 1]), far, 1e-5f);
        }
    }
    // The mesh is rebuilt in place, so the reference taken above sees the new vertices. Without
    // noise the width is back to exactly the curve.
    stroke.noiseScale = 0.0f;
    stroke.CreateMesh(points);
    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
        const size_t i = v / 16, corner = v % 4;
        const glm::vec3 centre = points[corner == 1 || corner == 2 ? i + 1 : i];
        EXPECT_NEAR(Width(mesh, v, centre), 1.0f, 1e-5f) << v;
    }
}

// The first two points coincide, so the first piece has no direction to turn the ring to. Its near
// and far rings fall together and its quads have no area.
TEST_F(StrokeTest, RepeatedPointGivesAnUnturnedPiece) {
    Stroke& stroke = MakeStroke();
    stroke.CreateMesh(std::vector<glm::vec3>{{1, 1, 1}, {1, 1, 1}, {1, 1, 3}});
    const Mesh& mesh = *stroke.GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 32u);
    // identity rotation: the ring lies flat in the XY plane through the point
    const std::vector<glm::vec3>& profile = stroke.Segments();
    for (size_t k = 0; k < 4; ++k) {
        ExpectNear(mesh.Vertices()[4 * k], glm::vec3(1, 1, 1) + profile[k]);
        ExpectNear(mesh.Vertices()[4 * k + 1], glm::vec3(1, 1, 1) + profile[k]);
        // no direction, so no normal (the drawing side treats zero normals as unlit)
        EXPECT_EQ(mesh.Normals()[4 * k], glm::vec3(0.0f));
    }
    // The second piece runs along +Z and must be unaffected by the empty one before it.
    for (size_t v = 16; v < 32; ++v) EXPECT_NEAR(glm::length(mesh.Normals()[v]), 1.0f, 1e-5f);
}

// The stored points follow the call even when they are too few to draw, but the mesh is left
// alone: an unchanged version shows it was not even rewritten. The 32 vertices are the two pieces
// of the first call.
TEST_F(StrokeTest, TooFewPointsKeepThePreviousMesh) {
    Stroke& stroke = MakeStroke();
    stroke.CreateMesh(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    const uint64_t version = stroke.GetMesh()->Version();
    for (const auto& few : {std::vector<glm::vec3>{{5, 5, 5}}, std::vector<glm::vec3>{}}) {
        stroke.CreateMesh(few);
        EXPECT_EQ(stroke.Points(), few);
        EXPECT_EQ(stroke.GetMesh()->Version(), version);
        EXPECT_EQ(stroke.GetMesh()->VertexCount(), 32u);
    }
}

TEST_F(StrokeTest, ProfileNeedsTwoPointsAndAnOutline) {
    emberhold::test::LogCapture log;
    // A single outline point has no side to sweep, so the mesh stays empty however many line
    // points come in.
    Stroke& dot = MakeStroke({{0.1f, 0.1f}});
    dot.CreateMesh(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(dot.GetMesh()->VertexCount(), 0u);

    Stroke& bare = MakeStroke();
    bare.polygon = nullptr;
    // The profile is kept from the earlier setup, so clearing the outline takes effect only after
    // another Init.
    bare.Init();
    EXPECT_TRUE(bare.Segments().empty());
    bare.CreateMesh(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(bare.GetMesh()->VertexCount(), 0u);
    EXPECT_EQ(log.warnings.size(), 1u);
}

// The section's x and y scale is baked into the profile, and its z scale of 5 has no effect on a
// flat outline. The order flips: (-1, 0) comes last in the outline and first here, as (-0.2, 0).
TEST_F(StrokeTest, ProfileIsTheScaledOutlineReversed) {
    Stroke& stroke = MakeStroke({{1, 0}, {0, 1}, {-1, 0}});
    GameObject& section = stroke.Owner().Child(0);
    section.GetTransform().SetLocalScale({0.2f, 0.3f, 5.0f});
    stroke.Init();
    ASSERT_EQ(stroke.Segments().size(), 3u);
    ExpectNear(stroke.Segments()[0], {-0.2f, 0, 0});
    ExpectNear(stroke.Segments()[1], {0, 0.3f, 0});
    ExpectNear(stroke.Segments()[2], {0.2f, 0, 0});
}

TEST_F(StrokeTest, OneMeshReusedAndShown) {
    Stroke& stroke = MakeStroke();
    const Mesh* mesh = stroke.GetMesh().get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(&stroke.GetComponent<MeshRenderer>()->GetMesh(), mesh);
    std::vector<glm::vec3> points;
    // The longest line is built first, so the later counts fit into storage that is already there.
    // A vertex buffer that moved would mean a new allocation for a stream that changes length all
    // the time.
    for (int i = 0; i < 20; ++i) points.push_back({0, 0, 0.5f * i});
    stroke.CreateMesh(points);
    const glm::vec3* storage = mesh->Vertices().data();
    for (size_t count : {10u, 3u, 20u, 15u}) {
        stroke.CreateMesh(std::span(points).first(count));
        EXPECT_EQ(stroke.GetMesh().get(), mesh);
        EXPECT_EQ(mesh->VertexCount(), 4 * (count - 1) * 4);
        EXPECT_EQ(mesh->Vertices().data(), storage) << "buffers must be reused";
    }
}

// A missing renderer is reported, not fatal: the mesh can still be built and read through GetMesh.
TEST_F(StrokeTest, WithoutARendererTheMeshIsStillBuilt) {
    emberhold::test::LogCapture log;
    Stroke& stroke = MakeStroke(SQUARE, FloatCurve::Constant(1.0f), false);
    // The size is tested first, so the index is not reached on an empty list.
    EXPECT_TRUE(log.warnings.size() == 1u &&
                log.warnings[0].find("MeshRenderer") != std::string::npos);
    stroke.CreateMesh(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(stroke.GetMesh()->VertexCount(), 16u);
}

TEST_F(StrokeTest, TransformPointScalesTurnsThenMoves) {
    const glm::quat quarter = Transform::LookRotation({1, 0, 0});  // +Z turned to +X
    // The z scale makes (0, 0, 1) into (0, 0, 4), the turn makes that (4, 0, 0), and the move
    // gives (5, 2, 3). Turning before scaling would apply the x scale of 2 instead and end at x =
    // 3.
    ExpectNear(Stroke::TransformPoint({1, 2, 3}, quarter, {2, 3, 4}, {0, 0, 1}), {5, 2, 3});
    ExpectNear(Stroke::TransformPoint({1, 2, 3}, quarter, {2, 3, 4}, {1, 0, 0}), {1, 2, 1});
}

// Two copies of one template must not share a mesh, or each stream would overwrite the other's
// shape.
TEST_F(StrokeTest, LoadsFromAFileAndCopiesBuildTheirOwnMesh) {
    const char* text = R"({"name": "Stream", "components": [
        {"type": "MeshRenderer", "primitive": "None", "material": {"transparent": true}},
        {"type": "Stroke", "polygon": "Stream/Section", "curve": [[0, 1], [1, 0.5]],
         "noiseScale": 0.2, "noiseFrequence": 0.3}],
      "children": [{"name": "Section", "transform": {"scale": [0.2, 0.2, 1]},
        "components": [{"type": "PolygonOutline",
          "points": [[1, 0], [0.7, 0.7], [0, 1], [-0.7, 0.7], [-1, 0], [-0.7, -0.7], [0, -1], [0.7, -0.7]]}]}]})";
    const auto tmpl = SceneLoader::LoadPrefab("stream.json", text);
    ASSERT_NE(tmpl, nullptr);
    GameObject& a = Instantiate(*tmpl);
    GameObject& b = Instantiate(*tmpl);
    Stroke* sa = a.GetComponent<Stroke>();
    Stroke* sb = b.GetComponent<Stroke>();
    ASSERT_TRUE(sa && sb);
    EXPECT_FLOAT_EQ(sa->noiseScale, 0.2f);
    EXPECT_FLOAT_EQ(sa->noiseFrequence, 0.3f);
    EXPECT_NEAR(sa->curve.Evaluate(0.5f), 0.75f, 1e-5f);
    // The path in the file has to resolve to this copy's own child, not to the template's.
    EXPECT_EQ(sa->polygon.Get(), a.Child(0).GetComponent<PolygonOutline>());
    ASSERT_EQ(sa->Segments().size(), 8u);
    // The profile is reversed, so its last entry is the first outline point, (1, 0), scaled by
    // 0.2.
    ExpectNear(sa->Segments()[7], {0.2f, 0, 0});
    EXPECT_NE(sa->GetMesh(), sb->GetMesh());
    EXPECT_EQ(&b.GetComponent<MeshRenderer>()->GetMesh(), sb->GetMesh().get());
}

}  // namespace

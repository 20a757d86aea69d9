/*
 * Checks the physics world's capsule casts and overlaps in small scenes whose distances can be
 * worked out by hand, and the quick capsule-against-box bound beside them. A capsule is given by
 * the centres of its two end spheres and a radius, so its surface lies one radius beyond both
 * points. Several tests compare two routes to one answer: the shortcut along a box axis with the
 * general cast, casts inside a region with casts alone, and the bound with the full convex test.
 * The expected figures follow from the positions and sizes in each scene, so moving an object
 * means working them out again.
 */
#include "PhysicsFixture.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/physics/ShapeTests.h"

using namespace platform;
using emberhold::test::PhysicsTest;

namespace {

constexpr uint32_t ALL = PhysicsWorld::ALL_LAYERS;

TEST_F(PhysicsTest, CapsuleCastStopsAtTheFirstSurfaceItMeets) {
    Ground();
    GameObject& wall = Box("Wall", {0, 1, 5}, {4, 2, 1});
    // Its near face is at z = 0.5 - 0.1 = 0.4, exactly the capsule's radius, so a cast along z
    // meets it at distance 0 unless it is ignored.
    GameObject& self = Box("Self", {0, 1, 0.5f}, {0.2f, 0.2f, 0.2f});  // touching the capsule
    const glm::vec3 a(0, 0.5f, 0), b(0, 1.5f, 0);
    RaycastHit hit;
    // The direction has length 3 and the distance must still come out in world units. The wall's
    // near face is at 5 - 0.5 = 4.5 and the capsule's front at 0.4, which leaves 4.1.
    ASSERT_TRUE(World().CapsuleCast(a, b, 0.4f, {0, 0, 3}, 10, ALL, hit, false, &self));
    EXPECT_EQ(hit.gameObject.Get(), &wall);
    EXPECT_NEAR(hit.distance, 4.5f - 0.4f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    ASSERT_TRUE(World().CapsuleCast(a, b, 0.4f, {0, 0, 1}, 10, ALL, hit));
    EXPECT_EQ(hit.gameObject.Get(), &self) << "not ignored, the touching box is in the way at once";
    EXPECT_NEAR(hit.distance, 0.0f, 0.02f);
    EXPECT_FALSE(World().CapsuleCast(a, b, 0.4f, {0, 0, 1}, 3, ALL, hit, false, &self))
        << "out of reach";
    EXPECT_FALSE(World().CapsuleCast(a, b, 0.4f, {0, 1, 0}, 10, ALL, hit, false, &self))
        << "resting on the ground and moving away from it";
    ASSERT_TRUE(World().CapsuleCast(a, b, 0.4f, {0, -1, 0}, 10, ALL, hit, false, &self));
    EXPECT_NEAR(hit.distance, 0.1f, 0.02f) << "the ground is 0.1 m below the capsule";
    // Nothing is ignored and both boxes are in the path, so the miss can come only from the zero
    // radius.
    EXPECT_FALSE(World().CapsuleCast(a, b, 0.0f, {0, 0, 1}, 10, ALL, hit)) << "no radius";
}

// Sweeps along a box's axis have an exact shortcut; its twin turned by a hair takes the general
// cast, so the two must agree (to the general cast's tolerance) on every kind of meeting.
TEST_F(PhysicsTest, CapsuleCastAlongABoxAxisAgreesWithTheGeneralCast) {
    // Both boxes fill the same place on layers 1 and 2, and the layer mask of each cast picks one
    // of them.
    Box("Aligned", {0, 0, 0}, {2, 1, 2}, 0.0f, 1);
    // A turn of 0.0001 rad moves the farthest corner by about 0.00015, well inside the 0.002
    // allowed below, so the figures in the table hold for this box too.
    Box("Turned", {0, 0, 0}, {2, 1, 2}, 0.0f, 2)
        .GetTransform()
        .SetRotation(glm::angleAxis(1e-4f, glm::normalize(glm::vec3(1, 0, 1))));
    // One sweep of a capsule of radius 0.3 between a and b. A distance of -1 means that a hit is
    // expected but only the agreement of the two boxes is checked.
    struct Case {
        const char* what;
        glm::vec3 a, b, direction;
        float maxDistance;
        bool hits;
        float distance;
    };
    // The box spans 1 to each side in x and z and 0.5 in y. Coming down from 1.3, the low end's
    // surface is at 1.0 and the top face at 0.5, so the distance is 0.5 and a reach of 0.4 falls
    // short. At x = 1.2 the capsule's side reaches in to 0.9 and meets the edge; at 1.5 it reaches
    // only 1.2 and passes by.
    const Case cases[] = {
        {"down onto the top face", {0, 1.3f, 0}, {0, 2.5f, 0}, {0, -1, 0}, 2, true, 0.5f},
        {"down, the end sphere just inside the face",
         {0.95f, 1.3f, 0},
         {0.95f, 2.5f, 0},
         {0, -1, 0},
         2,
         true,
         0.5f},
        // Bullet rounds the box's edges by its margin: no exact figure to hold it to.
        {"down past the edge, meeting it",
         {1.2f, 1.3f, 0},
         {1.2f, 2.5f, 0},
         {0, -1, 0},
         2,
         true,
         -1},
        {"down, beside the box", {1.5f, 1.3f, 0}, {1.5f, 2.5f, 0}, {0, -1, 0}, 2, false, 0},
        {"down, out of reach", {0, 1.3f, 0}, {0, 2.5f, 0}, {0, -1, 0}, 0.4f, false, 0},
        {"leaning capsule, its low end leads",
         {0, 1.3f, 0},
         {0.8f, 2.0f, 0.3f},
         {0, -1, 0},
         2,
         true,
         0.5f},
        {"sideways onto a side face", {-2, -0.2f, 0}, {-2, 0.3f, 0}, {1, 0, 0}, 3, true, 0.7f},
        {"up onto the bottom face",
         {0.4f, -2.5f, -0.4f},
         {0.4f, -1.2f, -0.4f},
         {0, 1, 0},
         2,
         true,
         0.4f},
        {"starting in the box, pushing in", {0, 0.6f, 0}, {0, 1.8f, 0}, {0, -1, 0}, 2, true, 0},
        {"moving away from the face it rests on", {0, 0.8f, 0}, {0, 2, 0}, {0, 1, 0}, 2, false, 0},
    };
    for (const Case& c : cases) {
        RaycastHit aligned, turned;
        const bool hitAligned =
            World().CapsuleCast(c.a, c.b, 0.3f, c.direction, c.maxDistance, 1u << 1, aligned);
        const bool hitTurned =
            World().CapsuleCast(c.a, c.b, 0.3f, c.direction, c.maxDistance, 1u << 2, turned);
        // These stop the test, since the comparisons further down read hit data that means
        // something only if both casts ended as expected.
        ASSERT_EQ(hitAligned, c.hits) << c.what;
        ASSERT_EQ(hitTurned, c.hits) << c.what;
        if (!c.hits) continue;
        if (c.distance >= 0) {
            EXPECT_NEAR(aligned.distance, c.distance, 2e-3f) << c.what;
        }
        EXPECT_NEAR(aligned.distance, turned.distance, 2e-3f) << c.what;
        EXPECT_LT(glm::distance(aligned.normal, turned.normal), 1e-2f) << c.what;
        // Along a face the contact is a line or patch: any point of it will do.
        EXPECT_NEAR(glm::dot(aligned.point - turned.point, c.direction), 0.0f, 2e-3f) << c.what;
    }
}

// Casts inside a region share one broadphase walk; what enters or leaves the world meanwhile
// must still be met or missed, and casts reaching beyond the region walk on their own.
TEST_F(PhysicsTest, CapsuleCastsInACastRegionAnswerAsOnTheirOwn) {
    Ground();
    Box("Wall", {0, 1, 6}, {4, 2, 1});
    // Both near faces are at z = 1.25 and the capsule runs along their seam, so it meets the two
    // at the same distance, 0.85. Which one is reported is a tie, and a region has to settle it
    // the same way.
    Box("Left", {-0.25f, 1, 1.5f}, {0.5f, 2, 0.5f});  // two faces side by side, level
    Box("Right", {0.25f, 1, 1.5f}, {0.5f, 2, 0.5f});
    const glm::vec3 a(0, 0.5f, 0), b(0, 1.5f, 0);
    struct Cast {
        glm::vec3 direction;
        float distance;
    };
    // The last reaches beyond the region.
    const Cast casts[] = {
        {{0, -1, 0}, 1}, {{0, 0, 1}, 2}, {{0, 0, 1}, 0.5f}, {{0, 0, -1}, 1}, {{0, 0, 1}, 10}};
    // Gives the object and distance for each cast, with null and 0 for a miss. The lists are
    // compared exactly, floats included, so a region may not even round differently.
    const auto answers = [&] {
        std::vector<std::pair<const GameObject*, float>> out;
        for (const Cast& c : casts) {
            RaycastHit hit;
            if (World().CapsuleCast(a, b, 0.4f, c.direction, c.distance, ALL, hit))
                out.emplace_back(hit.gameObject.Get(), hit.distance);
            else
                out.emplace_back(nullptr, 0.0f);
        }
        return out;
    };
    // Taken before the region begins, as the measure for the three comparisons that follow.
    const auto alone = answers();
    World().BeginCastRegion({-3, -2, -3}, {3, 3, 3});
    EXPECT_EQ(answers(), alone);
    // Its near face at z = 0.9 lies in front of the pair at 1.25, so a cast that relied only on
    // what the region found at its start would go through it and report one of those.
    GameObject& late = Box("Late", {0, 1, 1}, {2, 2, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(World().CapsuleCast(a, b, 0.4f, {0, 0, 1}, 2, ALL, hit));
    EXPECT_EQ(hit.gameObject.Get(), &late) << "added after the region's walk";
    late.SetActive(false);
    EXPECT_EQ(answers(), alone) << "gone again";
    World().EndCastRegion();
    EXPECT_EQ(answers(), alone);
}

// The capsule runs from y = 0 to 3 with radius 0.6. The balls at x = 1 come as near as 0.5 at its
// two ends and the box reaches x = -0.5 at its middle, while the far ball stays 2.5 away.
TEST_F(PhysicsTest, OverlapCapsuleFindsWhatTouchesItsWholeLength) {
    Ball("Low", {1.0f, 0, 0}, 0.5f);
    Ball("High", {1.0f, 3.0f, 0}, 0.5f);
    Ball("Far", {3.0f, 1.5f, 0}, 0.5f);
    GameObject& side = Box("Side", {-1.0f, 1.5f, 0}, {1, 1, 1});
    GameObject& mesh = Object("Ramp", {0, 0, 2});
    // A single upright triangle, in the world at z = 2 - 0.3 = 1.7. The first query reaches only z
    // = 0.6; the second, from 1.5 with radius 0.25, reaches 1.75 and touches it.
    mesh.AddComponent<MeshCollider>().SetMesh({{-1, 0, -0.3f}, {1, 0, -0.3f}, {0, 2, -0.3f}},
                                              {0, 1, 2});
    std::vector<Collider*> out;
    World().OverlapCapsule({0, 0, 0}, {0, 3, 0}, 0.6f, ALL, out);
    std::vector<std::string> names;
    for (Collider* c : out) names.push_back(c->Owner().Name());
    // The order counts in this comparison; here it is the order in which the objects were made.
    EXPECT_EQ(names, (std::vector<std::string>{"Low", "High", "Side"}));
    // The list still holds three entries from the query before, so a size of 1 also shows that old
    // results are dropped.
    World().OverlapCapsule({0, 0, 1.5f}, {0, 1, 1.5f}, 0.25f, ALL, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(&out[0]->Owner(), &mesh);
    World().OverlapCapsule({0, 0, 0}, {0, 3, 0}, 0.6f, ALL, out, true, &side);
    EXPECT_EQ(out.size(), 2u) << "the ignored box is left out";
}

}  // namespace

namespace {

// The cheap bound may only answer where the general test would answer the same; capsules are
// placed on a grid around the box, along each axis and leaning, near every face, edge and
// corner, from deep inside to beyond reach.
TEST(CapsuleBoxBound, AnswersOnlyAsTheGeneralTestWould) {
    const btVector3 half(1.0f, 0.5f, 2.0f);
    btBoxShape box(half);
    // Without a margin the general test sees a box with sharp edges, the same shape that the bound
    // gets through its half extents.
    box.setMargin(0);
    const btScalar radius = 0.3f, halfHeight = 0.6f;
    // Bullet takes the distance between the end spheres' centres, not the full height, and lays
    // the capsule along y.
    btCapsuleShape capsule(radius, halfHeight * 2);
    const btQuaternion tilts[] = {btQuaternion::getIdentity(),
                                  btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI),
                                  btQuaternion(btVector3(1, 0, 1).normalized(), 0.7f)};
    // Index 0 counts answers of no touch, index 1 those of touch.
    int decided[2] = {0, 0};
    // The capsule reaches at most 0.6 + 0.3 = 0.9 from its centre, so it can touch up to 1.9 in x,
    // 1.4 in y and 2.9 in z. The grid goes past all three.
    for (const btQuaternion& tilt : tilts)
        for (float x = -2.4f; x <= 2.4f; x += 0.3f)
            for (float y = -1.8f; y <= 1.8f; y += 0.3f)
                for (float z = -3.4f; z <= 3.4f; z += 0.4f) {
                    const btVector3 c(x, y, z);
                    // The bound is not told the tilt, so an answer has to hold for every tilt.
                    // However it leans, the capsule contains a sphere of 0.3 about its centre and
                    // stays within one of 0.9; between the two the tilt can decide.
                    const ShapeTests::Overlap bound =
                        ShapeTests::CapsuleBoxBound(c, radius, halfHeight, half);
                    if (bound == ShapeTests::Overlap::Unknown) continue;
                    const bool touch = bound == ShapeTests::Overlap::Touch;
                    ++decided[touch];
                    EXPECT_EQ(touch, ShapeTests::ConvexConvex(box, btTransform::getIdentity(),
                                                              capsule, btTransform(tilt, c)))
                        << x << ", " << y << ", " << z;
                }
    // A bound that answered Unknown everywhere would pass the loop without one comparison, so both
    // kinds of answer must have occurred.
    EXPECT_GT(decided[0], 0);
    EXPECT_GT(decided[1], 0);
}

}  // namespace

/*
 * Checks raycasts, capsule casts and sphere and box overlaps against small scenes whose answers
 * can be worked out by hand. Most tests place colliders and query at once, without a step, so a
 * query has to see new objects and edited fields by itself. Tables of cases put a query just
 * inside and just outside a surface, which pins the exact shape rather than its bounding box.
 * Other tests cover layer masks, triggers, the order of results, compound bodies and the errors
 * logged for bad input.
 */
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "platform/scene/Lifetime.h"
#include "support/LogCapture.h"

using namespace platform;
using emberhold::test::PhysicsTest;

namespace {

constexpr uint32_t ALL = PhysicsWorld::ALL_LAYERS;

// Layers 0 to 31 each map to one bit, so Layer(5) is 32 and masks combine with |. The unsigned 1
// keeps layer 31 a plain top bit, and a shift by 32 or more would be undefined.
uint32_t Layer(int layer) {
    return 1u << layer;
}

TEST_F(PhysicsTest, RaycastGivesTheClosestHitWithPointNormalAndOwner) {
    Ground();
    GameObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1}, 2.0f);
    GameObject& wall = Box("Wall", {0, 3, 5}, {4, 4, 1});
    RaycastHit hit;
    // The direction has length 2 on purpose. The crate's top is at 3.5, so the distance must be 10
    // - 3.5 = 6.5 world units; counting in lengths of the direction would give 3.25.
    ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -2, 0}, 100, ALL, hit));
    EXPECT_EQ(hit.collider.Get(), crate.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody.Get(), &Body(crate));
    EXPECT_EQ(hit.gameObject.Get(), &crate);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    ASSERT_TRUE(World().Raycast({0, 3, -10}, {0, 0, 1}, 100, Layer(0), hit));
    EXPECT_EQ(hit.gameObject.Get(), &crate) << "the crate stands in front of the wall";
    ASSERT_TRUE(World().Raycast({0, 3, 10}, {0, 0, -1}, 100, ALL, hit));
    EXPECT_EQ(hit.gameObject.Get(), &wall);
    EXPECT_FALSE(hit.rigidbody) << "the wall is static";
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
    // The nearest surface is the crate's top, 6.5 below the start, so a reach of 5 ends in the air
    // above it.
    EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}, 5, ALL, hit)) << "out of reach";
    EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, 1, 0}, 100, ALL, hit)) << "pointing away";
}

TEST_F(PhysicsTest, RaysHitEveryShapeAtItsSurface) {
    struct Case {
        const char* name;
        glm::vec3 from, direction;
        float distance;
        glm::vec3 normal;
    };
    GameObject& box = Box("Box", {0, 0, 0}, {2, 2, 2});
    // The turn points a vertical edge at -x, √2 from the centre, where an unturned box would have
    // a face at distance 1.
    box.GetTransform().SetRotation(Transform::Euler({0, 45, 0}));
    Ball("Sphere", {10, 0, 0}, 1.5f);
    GameObject& capsule = Object("Capsule", {20, 0, 0});
    auto& cap = capsule.AddComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 3.0f;
    // Direction 2 lays the capsule along z. The height of 3 includes the caps, so the tips are at
    // z = ±1.5 and a ray from z = 5 travels 3.5.
    cap.direction = 2;
    GameObject& mesh = Object("Mesh", {30, 0, 0});
    mesh.AddComponent<MeshCollider>().SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}},
                                              {0, 2, 1, 0, 3, 2});
    const float diagonal = std::sqrt(2.0f);
    // The first ray strikes exactly the edge where two faces meet, and the table expects the
    // normal of one of them. The mesh is a flat sheet hit from both sides, with the normal turned
    // towards the ray's origin each time.
    const Case cases[] = {
        {"box corner", {-5, 0, 0}, {1, 0, 0}, 5 - diagonal, glm::normalize(glm::vec3(-1, 0, -1))},
        {"box top", {0, 5, 0}, {0, -1, 0}, 4, {0, 1, 0}},
        {"sphere", {10, 0, -5}, {0, 0, 1}, 3.5f, {0, 0, -1}},
        {"capsule side", {20, 5, 0.5f}, {0, -1, 0}, 4.5f, {0, 1, 0}},
        {"capsule cap", {20, 0, 5}, {0, 0, -1}, 3.5f, {0, 0, 1}},
        {"mesh from above", {31, 4, 1}, {0, -1, 0}, 4, {0, 1, 0}},
        {"mesh from below", {31, -4, 1}, {0, 1, 0}, 4, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(World().Raycast(c.from, c.direction, 100, ALL, hit)) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // For unit vectors the dot product is the cosine of the angle between them, so this allows
        // a deviation of about 2.5 degrees.
        EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f) << c.name;
    }
}

TEST_F(PhysicsTest, RaysStartingInsideAColliderPassThroughIt) {
    Box("Room", {0, 0, 0}, {4, 4, 4});
    Box("Far", {0, 0, 10}, {1, 1, 1});
    RaycastHit hit;
    // The ray starts at the centre of Room and leaves through its wall at z = 2, yet the first hit
    // has to be Far, whose near face is at z = 9.5.
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 1}, 100, ALL, hit));
    EXPECT_EQ(hit.gameObject->Name(), "Far");
}

TEST_F(PhysicsTest, LayerMasksFilterRaysAndOverlaps) {
    Box("Zero", {0, 0, 0}, {1, 1, 1}, 0.0f, 0);
    Box("Five", {0, 2, 0}, {1, 1, 1}, 0.0f, 5);
    Box("Thirty", {0, 4, 0}, {1, 1, 1}, 0.0f, 31);
    struct Case {
        uint32_t mask;
        const char* rayHits;  // casting down from above
        size_t overlaps;      // sphere around all three
    };
    // The ray comes from above, so the highest box the mask lets through wins: layers 0 and 5
    // together give Five, with Zero hidden below it. The sphere spans y from -1 to 5 and reaches
    // all three boxes, so its count depends on the mask alone. Layer 31 tests the top bit, and
    // masks that match no box find nothing.
    const Case cases[] = {
        {ALL, "Thirty", 3},       {Layer(0), "Zero", 1},
        {Layer(5), "Five", 1},    {Layer(0) | Layer(5), "Five", 2},
        {Layer(31), "Thirty", 1}, {Layer(7), nullptr, 0},
        {0, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = World().Raycast({0, 10, 0}, {0, -1, 0}, 100, c.mask, hit);
        EXPECT_EQ(found, c.rayHits != nullptr) << c.mask;
        // The check above does not end the test when it fails, so an unexpected hit still arrives
        // here, and comparing a string with a null pointer would be undefined.
        if (found && c.rayHits) {
            EXPECT_EQ(hit.gameObject->Name(), c.rayHits) << c.mask;
        }
        EXPECT_EQ(World().OverlapSphere({0, 2, 0}, 3, c.mask).size(), c.overlaps) << c.mask;
    }
}

TEST_F(PhysicsTest, ALayerChangedAtRunTimeIsHonoured) {
    GameObject& o = Box("Crate", {0, 0, 0}, {1, 1, 1}, 0.0f, 3);
    RaycastHit hit;
    EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, Layer(3), hit));
    o.SetLayer(4);
    // No step runs between SetLayer and this ray, so the old layer must stop matching at once.
    EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, Layer(3), hit));
    EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, Layer(4), hit));
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 1, Layer(4)).size(), 1u);
    // Every query agrees right after a change and once a step has taken it in, including a
    // change made after a step.
    const struct { int layer, stepsAfter; } changes[] = {{3, 1}, {4, 0}, {4, 1}};
    for (const auto& change : changes) {
        o.SetLayer(change.layer);
        Steps(change.stepsAfter);
        // The two layers in use add up to 7, so this picks the one the box is not on: 4 for 3, and
        // 3 for 4.
        const uint32_t now = Layer(change.layer), other = Layer(7 - change.layer);
        // Labels a failure with the layer and then the step count, so 40 means layer 4 queried
        // before any step.
        const int at = change.layer * 10 + change.stepsAfter;
        EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 1, now).size(), 1u) << at;
        EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 1, other).empty()) << at;
        // The capsule's lowest point starts at 2 - 0.4 = 1.6 and the box's top is at 0.5, so the
        // sweep touches after 1.1 of its 5 units.
        EXPECT_TRUE(World().CapsuleCast({0, 2, 0}, {0, 3, 0}, 0.4f, {0, -1, 0}, 5, now, hit)) << at;
        EXPECT_FALSE(World().CapsuleCast({0, 2, 0}, {0, 3, 0}, 0.4f, {0, -1, 0}, 5, other, hit))
            << at;
    }
}

TEST_F(PhysicsTest, TriggersAreSkippedByRaysUnlessAskedFor) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Box("Floor", {0, -3, 0}, {4, 1, 4});
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 100, ALL, hit));
    EXPECT_EQ(hit.gameObject->Name(), "Floor");
    ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 100, ALL, hit, true));
    EXPECT_EQ(hit.gameObject->Name(), "Zone");
    // The defaults differ: rays leave triggers out and overlaps take them in. The floor's top is
    // at -2.5, out of this sphere's reach, so the one result is the zone.
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 0.5f, ALL).size(), 1u) << "overlaps include them";
    EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 0.5f, ALL, false).empty());
}

TEST_F(PhysicsTest, OverlapSphereTouchesEachShapeExactly) {
    struct Case {
        const char* name;
        glm::vec3 center;
        float radius;
        bool touches;
    };
    GameObject& box = Box("Box", {0, 0, 0}, {2, 2, 2});
    box.GetTransform().SetRotation(Transform::Euler({0, 45, 0}));
    Ball("Sphere", {10, 0, 0}, 1.0f);
    GameObject& capsule = Object("Capsule", {20, 0, 0});
    capsule.AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along Y
    GameObject& mesh = Object("Mesh", {30, 0, 0});
    mesh.AddComponent<MeshCollider>().SetMesh({{-2, 0, -2}, {2, 0, -2}, {0, 0, 2}}, {0, 1, 2});
    const float corner = std::sqrt(2.0f);
    // The limits come from adding the radius to the surface. The capsule's tip is at y = 1, so a
    // sphere of 0.5 touches at 1.45 but not at 1.55. The face diagonal case lies inside the turned
    // box's bounding box, which reaches 1.41 on x and z, but is about 0.7 away from the real face,
    // so a test of bounds alone would fail.
    const Case cases[] = {
        {"box corner, just in", {corner + 0.49f, 0, 0}, 0.5f, true},
        {"box corner, just out", {corner + 0.51f, 0, 0}, 0.5f, false},
        {"box face diagonal, out", {1.2f, 0, 1.2f}, 0.3f, false},
        {"sphere, in", {11.9f, 0, 0}, 1.0f, true},
        {"sphere, out", {12.1f, 0, 0}, 1.0f, false},
        {"capsule cap, in", {20, 1.45f, 0}, 0.5f, true},
        {"capsule cap, out", {20, 1.55f, 0}, 0.5f, false},
        {"capsule side, in", {20.9f, 0.5f, 0}, 0.5f, true},
        {"capsule side, out", {21.1f, 0.5f, 0}, 0.5f, false},
        {"mesh, in", {30, 0.9f, 0}, 1.0f, true},
        {"mesh, beside the triangle", {32.5f, 0.1f, 1.5f}, 0.5f, false},
    };
    // The shapes stand 10 apart, so no query here can reach two of them and a count of 1 or 0 is
    // enough.
    for (const Case& c : cases)
        EXPECT_EQ(World().OverlapSphere(c.center, c.radius, ALL).size(), c.touches ? 1u : 0u)
            << c.name;
}

TEST_F(PhysicsTest, OverlapBoxTouchesEachShapeExactly) {
    struct Case {
        const char* name;
        glm::vec3 center, half;
        glm::vec3 euler;
        bool touches;
    };
    Box("Box", {0, 0, 0}, {2, 2, 2});
    Ball("Sphere", {10, 0, 0}, 1.0f);
    Object("Capsule", {20, 0, 0}).AddComponent<CapsuleCollider>();
    GameObject& mesh = Object("Mesh", {30, 0, 0});
    mesh.AddComponent<MeshCollider>().SetMesh({{-2, 0, -2}, {2, 0, -2}, {0, 0, 2}}, {0, 1, 2});
    // Two unit half extents meet at a distance of 2, hence 1.9 and 2.1. Turned by 45 degrees, the
    // query box reaches 1.41 along x and the limit moves to 2.41. In the edge case the sphere's
    // centre is 0.8 past the box on both axes, about 1.13 from its edge, so a radius of 1 misses
    // although the bounds overlap.
    const Case cases[] = {
        {"box face, in", {1.9f, 0, 0}, {1, 1, 1}, {}, true},
        {"box face, out", {2.1f, 0, 0}, {1, 1, 1}, {}, false},
        {"box turned corner, in", {2.3f, 0, 0}, {1, 1, 1}, {0, 45, 0}, true},
        {"box turned corner, out", {2.5f, 0, 0}, {1, 1, 1}, {0, 45, 0}, false},
        {"sphere, in", {11.9f, 0, 0}, {1, 1, 1}, {}, true},
        {"sphere past the edge, out", {11.8f, 1.8f, 0}, {1, 1, 1}, {}, false},
        {"capsule, in", {20, 1.95f, 0}, {1, 1, 1}, {}, true},
        {"capsule, out", {20, 2.05f, 0}, {1, 1, 1}, {}, false},
        {"mesh, in", {30, 0.9f, 0}, {1, 1, 1}, {}, true},
        {"mesh, out", {30, 1.1f, 0}, {1, 1, 1}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(World().OverlapBox(c.center, c.half, Transform::Euler(c.euler), ALL).size(),
                  c.touches ? 1u : 0u)
            << c.name;
}

TEST_F(PhysicsTest, OverlapOrderIsCreationOrderAndStaysStable) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 12; ++i) {
        // Spread so that the broadphase tree order differs from the creation order.
        const float x = static_cast<float>((i * 7) % 12) - 6.0f;
        // 7 and 12 share no factor, so the twelve balls take twelve different places, starting at
        // x = -6, 1, -4, 3. One unit apart with radius 0.4, they never touch. Odd ones get a
        // Rigidbody, which mixes static and dynamic colliders.
        made.push_back(&Ball("Ball" + std::to_string(i), {x, 0, 0}, 0.4f, i % 2 ? 1.0f : 0.0f));
    }
    // With gravity on, the dynamic balls would start to fall during the steps below, and the scene
    // would no longer be the same for the second query.
    for (GameObject* o : made)
        if (Rigidbody* rb = o->GetComponent<Rigidbody>()) rb->useGravity = false;
    std::vector<Collider*> first, again;
    World().OverlapSphere({0, 0, 0}, 10, ALL, first);
    ASSERT_EQ(first.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(&first[i]->Owner(), made[i]) << i;
    Steps(20);
    made[3]->SetActive(false);
    made[3]->SetActive(true);  // re-added: keeps its place
    World().OverlapSphere({0, 0, 0}, 10, ALL, again);
    // Compares collider pointers in order, so a lost, doubled or moved entry fails the test.
    EXPECT_EQ(again, first);
}

TEST_F(PhysicsTest, CompoundChildrenAreFoundByTheirOwnLayer) {
    GameObject& root = Object("Figure", {0, 0, 0});
    root.AddComponent<Rigidbody>().useGravity = false;
    GameObject& head = Object("Head", {0, 1, 0}, 6, &root);
    head.AddComponent<SphereCollider>();
    GameObject& legs = Object("Legs", {0, -1, 0}, 7, &root);
    legs.AddComponent<BoxCollider>();
    RaycastHit hit;
    // The ray passes through the head first and must ignore it, because the mask is matched
    // against each child's layer and not against the layer 0 of the root.
    ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 100, Layer(7), hit));
    EXPECT_EQ(hit.collider.Get(), legs.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.gameObject.Get(), &root) << "the rigidbody's object";
    EXPECT_EQ(hit.rigidbody.Get(), root.GetComponent<Rigidbody>());
    const auto found = World().OverlapSphere({0, 0, 0}, 3, Layer(6));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], head.GetComponent<SphereCollider>());
}

TEST_F(PhysicsTest, QueriesReportBadInputAndFindNothing) {
    emberhold::test::LogCapture log;
    Box("Box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    EXPECT_FALSE(World().Raycast({NAN, 0, 5}, {0, 0, -1}, 10, ALL, hit));
    EXPECT_FALSE(World().Raycast({0, 0, 5}, {0, 0, 0}, 10, ALL, hit)) << "no direction";
    EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, -1, ALL).empty());
    // A quaternion of zeros has no length and so describes no rotation.
    EXPECT_TRUE(World().OverlapBox({0, 0, 0}, {1, 1, 1}, glm::quat(0, 0, 0, 0), ALL).empty());
    EXPECT_TRUE(log.HasError({"Raycast"}));
    EXPECT_TRUE(log.HasError({"OverlapSphere"}));
    EXPECT_TRUE(log.HasError({"OverlapBox"}));
    // An infinite length is valid input, unlike the cases above, and this also shows that the box
    // could be found all along.
    EXPECT_TRUE(World().Raycast({0, 0, 5}, {0, 0, -1}, INFINITY, ALL, hit)) << "unbounded ray";
}

TEST_F(PhysicsTest, BadMeshesAreReportedAndUsablePartsKept) {
    emberhold::test::LogCapture log;
    GameObject& o = Object("Terrain", {0, 0, 0});
    // Seven indices for three vertices hold one good triangle (0, 2, 1), one that names the absent
    // vertices 7 and 4 between the triples, and a leftover. The good one must survive both errors.
    o.AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}},
                                           {0, 2, 1, 0, 1, 7, 4});
    RaycastHit hit;
    EXPECT_TRUE(World().Raycast({0, 1, 0}, {0, -1, 0}, 10, ALL, hit)) << "the good triangle";
    EXPECT_TRUE(log.HasError({"Terrain", "multiple of 3"}));
    EXPECT_TRUE(log.HasError({"Terrain", "outside"}));
    // No mesh is ever set here, so there is nothing to keep, and the ray has to miss and the error
    // has to name the object.
    GameObject& empty = Object("Nothing", {5, 0, 0});
    empty.AddComponent<MeshCollider>();
    EXPECT_FALSE(World().Raycast({5, 1, 0}, {0, -1, 0}, 10, ALL, hit));
    EXPECT_TRUE(log.HasError({"Nothing", "no usable triangle"}));
}

}  // namespace

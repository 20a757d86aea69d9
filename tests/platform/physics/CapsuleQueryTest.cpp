#include "PhysicsFixture.h"

using namespace platform;
using emberhold::test::PhysicsTest;

namespace {

constexpr uint32_t ALL = PhysicsWorld::ALL_LAYERS;

TEST_F(PhysicsTest, CapsuleCastStopsAtTheFirstSurfaceItMeets) {
    Ground();
    GameObject& wall = Box("Wall", {0, 1, 5}, {4, 2, 1});
    GameObject& self = Box("Self", {0, 1, 0.5f}, {0.2f, 0.2f, 0.2f});  // touching the capsule
    const glm::vec3 a(0, 0.5f, 0), b(0, 1.5f, 0);
    RaycastHit hit;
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
    EXPECT_FALSE(World().CapsuleCast(a, b, 0.0f, {0, 0, 1}, 10, ALL, hit)) << "no radius";
}

TEST_F(PhysicsTest, OverlapCapsuleFindsWhatTouchesItsWholeLength) {
    Ball("Low", {1.0f, 0, 0}, 0.5f);
    Ball("High", {1.0f, 3.0f, 0}, 0.5f);
    Ball("Far", {3.0f, 1.5f, 0}, 0.5f);
    GameObject& side = Box("Side", {-1.0f, 1.5f, 0}, {1, 1, 1});
    GameObject& mesh = Object("Ramp", {0, 0, 2});
    mesh.AddComponent<MeshCollider>().SetMesh({{-1, 0, -0.3f}, {1, 0, -0.3f}, {0, 2, -0.3f}},
                                              {0, 1, 2});
    std::vector<Collider*> out;
    World().OverlapCapsule({0, 0, 0}, {0, 3, 0}, 0.6f, ALL, out);
    std::vector<std::string> names;
    for (Collider* c : out) names.push_back(c->Owner().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Low", "High", "Side"}));
    World().OverlapCapsule({0, 0, 1.5f}, {0, 1, 1.5f}, 0.25f, ALL, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(&out[0]->Owner(), &mesh);
    World().OverlapCapsule({0, 0, 0}, {0, 3, 0}, 0.6f, ALL, out, true, &side);
    EXPECT_EQ(out.size(), 2u) << "the ignored box is left out";
}

}  // namespace

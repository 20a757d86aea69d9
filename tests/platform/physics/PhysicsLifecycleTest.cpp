/*
 * Checks that the physics world keeps up with the scene as objects and components are switched,
 * destroyed, edited, reparented, copied, loaded or shut down. The tests change the scene and then
 * look at it through Below, a ray cast straight down that names what it meets first, or through a
 * body's position and AttachedRigidbody. Some changes must show in queries at once, while others,
 * such as edits of a shape or a new parent, are looked at only after a step, so where a test calls
 * Steps is part of what it checks.
 */
#include "PhysicsFixture.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/SceneLoader.h"
#include "support/LogCapture.h"

using namespace platform;
using emberhold::test::PhysicsTest;

namespace {

constexpr uint32_t ALL = PhysicsWorld::ALL_LAYERS;

class PhysicsLifecycleTest : public PhysicsTest {
protected:
    /// The name of what a ray straight down at (x, z) hits first, or "" for nothing.
    std::string Below(float x, float z = 0.0f) {
        RaycastHit hit;
        // The ray runs from y = 50 to y = -50, and triggers are left out because the last argument
        // is not given. Scenes have to keep their colliders inside that range to be seen.
        if (!World().Raycast({x, 50, z}, {0, -1, 0}, 100, ALL, hit)) return "";
        return hit.gameObject->Name();
    }
};

TEST_F(PhysicsLifecycleTest, DeactivatingRemovesTheBodyAndReactivatingAddsItBack) {
    Ground();
    GameObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    GameObject& wall = Box("Wall", {5, 1, 0}, {1, 2, 1});
    Steps(30);
    EXPECT_EQ(Below(0), "Crate");
    EXPECT_EQ(Below(5), "Wall");
    crate.SetActive(false);
    wall.SetActive(false);
    // No step runs between SetActive and this query, so the ground shows only if deactivation
    // takes the crate out of the world right away.
    EXPECT_EQ(Below(0), "Ground") << "gone at once, not at the next step";
    EXPECT_EQ(Below(5), "Ground");
    Steps(30);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f) << "an inactive body stays where it was";
    crate.SetActive(true);
    wall.SetActive(true);
    // Again without a step: reactivated colliders have to be back for queries before the
    // simulation moves on.
    EXPECT_EQ(Below(0), "Crate");
    EXPECT_EQ(Below(5), "Wall");
    Steps(30);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f) << "and it rests on the ground again";
}

TEST_F(PhysicsLifecycleTest, DeactivatingAParentRemovesItsChildrenToo) {
    GameObject& parent = Object("Shelf", {0, 0, 0});
    GameObject& child = Box("Book", {0, 1, 0}, {1, 1, 1});
    child.SetParent(&parent);
    // The collider was made before it got its parent, and no step runs in this test, so queries
    // must follow the parent's active state directly.
    EXPECT_EQ(Below(0), "Book");
    parent.SetActive(false);
    EXPECT_EQ(Below(0), "");
    parent.SetActive(true);
    EXPECT_EQ(Below(0), "Book");
}

TEST_F(PhysicsLifecycleTest, DestroyedObjectsLeaveTheWorld) {
    Ground();
    GameObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Steps(30);
    Destroy(crate);
    EXPECT_EQ(Below(0), "Crate") << "destruction waits for the end of the frame";
    // One frame has to end before the crate goes, since Destroy only marks it.
    Steps(1);
    EXPECT_EQ(Below(0), "Ground");
    Steps(30);
    // The sphere reaches from y = 0.1 to 0.9, just clear of the ground's top at 0, so anything it
    // found would be a remnant of the crate.
    EXPECT_TRUE(World().OverlapSphere({0, 0.5f, 0}, 0.4f, ALL).empty());
}

TEST_F(PhysicsLifecycleTest, DisablingComponentsWorksLikeRemovingThem) {
    Ground();
    GameObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1}, 1.0f);
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Below(0), "Ground");
    crate.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Below(0), "Crate");

    // Without its Rigidbody the collider is static: it stays in the air.
    Body(crate).SetEnabled(false);
    Steps(30);
    EXPECT_NEAR(Y(crate), 3.0f, 1e-4f);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    Body(crate).SetEnabled(true);
    // Enabling the Rigidbody again has to take the collider back from static to moving; the crate
    // then falls from 3 to 0.5, where its half height rests on the ground.
    Steps(150);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidbody(), &Body(crate));
}

TEST_F(PhysicsLifecycleTest, ARigidbodyAddedLaterTakesOverTheColliders) {
    Ground();
    // Without a mass argument Box adds no Rigidbody, so the crate starts out static and hangs at y
    // = 3 until one is added.
    GameObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Steps(10);
    EXPECT_NEAR(Y(crate), 3.0f, 1e-4f);
    crate.AddComponent<Rigidbody>();
    Steps(150);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f);
}

TEST_F(PhysicsLifecycleTest, ShapeEditsTakeEffectAtTheNextStep) {
    GameObject& box = Box("Box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, ALL, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    box.GetComponent<BoxCollider>()->size = {1, 3, 1};
    Steps(1);
    ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, ALL, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    // Scale multiplies the size: 3 high times 2 gives 6, so the top is at 3. A change of the
    // Transform has to rebuild the shape just as a change of the collider's own field does.
    box.GetTransform().SetLocalScale({1, 2, 1});
    Steps(1);
    ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, ALL, hit));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
    box.GetComponent<BoxCollider>()->isTrigger = true;
    Steps(1);
    EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, ALL, hit));
    EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, ALL, hit, true));
}

TEST_F(PhysicsLifecycleTest, AReparentedColliderJoinsOrLeavesABody) {
    GameObject& cart = Box("Cart", {0, 3, 0}, {1, 1, 1}, 1.0f);
    // Without gravity the cart keeps its height, and sideways motion is all that separates the
    // cases below.
    Body(cart).useGravity = false;
    GameObject& crate = Box("Crate", {3, 3, 0}, {1, 1, 1});
    BoxCollider& box = *crate.GetComponent<BoxCollider>();
    Steps(2);
    crate.SetParent(&cart);
    Steps(1);
    EXPECT_EQ(box.AttachedRigidbody(), &Body(cart));
    Body(cart).SetVelocity({0, 0, 1});
    Steps(50);
    // A hit names the object that holds the Rigidbody, so the crate answers as "Cart" while it is
    // a child. The crate is 1 wide, so a ray at z = 1 meets it only if it travelled between 0.5
    // and 1.5 along z with the cart.
    EXPECT_EQ(Below(3, 1), "Cart") << "the crate is part of the cart's body now";
    crate.SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    Steps(50);
    EXPECT_EQ(Below(3, 1), "Crate") << "left behind, static";
    // The cart keeps its velocity after losing the child, so it is now near z = 2 while the crate
    // stays near z = 1.
    EXPECT_EQ(Below(0, 2), "Cart");
}

TEST_F(PhysicsLifecycleTest, AMovedStaticColliderPushesBodies) {
    Ground();
    GameObject& door = Box("Door", {-2, 1, 0}, {0.5f, 2, 2});
    GameObject& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    Steps(30);
    for (int i = 1; i <= 40; ++i) {
        // The door has no Rigidbody and is moved through its Transform. It goes from x = -2 to 0
        // in steps of 0.05, and with a half width of 0.25 its face reaches the ball's near side at
        // -0.5 when the door is at -0.75, about step 25.
        door.GetTransform().SetPosition({-2 + i * 0.05f, 1, 0});
        Steps(1);
    }
    EXPECT_GT(ball.GetTransform().Position().x, 0.4f);
    EXPECT_EQ(Below(0.0f), "Door");
}

TEST_F(PhysicsLifecycleTest, InstantiatedCopiesHaveTheirOwnBodies) {
    // Built directly and not with GameObject::Create, so it is a mere template: its components
    // hold settings, and only the copies made by Instantiate enter the world.
    GameObject prefab("Crate");
    auto& rb = prefab.AddComponent<Rigidbody>();
    rb.mass = 3.0f;
    rb.useGravity = false;
    prefab.AddComponent<BoxCollider>().size = {1, 2, 1};
    EXPECT_EQ(Below(0), "") << "a template is not in the world";
    GameObject& a = Instantiate(prefab);
    GameObject& b = Instantiate(prefab);
    b.GetTransform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Below(0), "Crate");
    EXPECT_EQ(Below(5), "Crate");
    EXPECT_FLOAT_EQ(Body(b).mass, 3.0f);
    EXPECT_FALSE(Body(b).useGravity);
    EXPECT_NE(&Body(a), &Body(b));
    EXPECT_EQ(b.GetComponent<BoxCollider>()->AttachedRigidbody(), &Body(b));
    Body(a).AddForce({0, 0, 3}, ForceMode::Impulse);
    Steps(10);
    EXPECT_NEAR(Body(a).Velocity().z, 1.0f, 1e-4f) << "3 N·s on 3 kg";
    EXPECT_NEAR(glm::length(Body(b).Velocity()), 0.0f, 1e-6f) << "the copy felt nothing";
    EXPECT_NEAR(b.GetTransform().Position().z, 0.0f, 1e-6f);
    Destroy(a);
    Steps(1);
    EXPECT_EQ(Below(0), "");
    EXPECT_EQ(Below(5), "Crate");
}

TEST_F(PhysicsLifecycleTest, SceneFilesConfigureBodiesAndColliders) {
    const char* text = R"({
      "name": "Prop", "layer": 6,
      "transform": {"position": [0, 4, 0]},
      "components": [
        {"type": "Rigidbody", "mass": 2.5, "isKinematic": true, "useGravity": false,
         "drag": 0.5, "angularDrag": 0.1, "freezeRotation": true},
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 1, 2]},
        {"type": "SphereCollider", "radius": 0.25, "isTrigger": true},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 0},
        {"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
         "triangles": [0, 2, 1]}
      ]})";
    auto prefab = SceneLoader::LoadPrefab("Prefabs/Prop", text);
    ASSERT_TRUE(prefab);
    GameObject& prop = Instantiate(*prefab);
    const Rigidbody& rb = Body(prop);
    EXPECT_FLOAT_EQ(rb.mass, 2.5f);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_FALSE(rb.useGravity);
    EXPECT_FLOAT_EQ(rb.drag, 0.5f);
    EXPECT_FLOAT_EQ(rb.angularDrag, 0.1f);
    EXPECT_TRUE(rb.freezeRotation);
    const auto* box = prop.GetComponent<BoxCollider>();
    EXPECT_EQ(box->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(box->size, glm::vec3(2, 1, 2));
    EXPECT_TRUE(prop.GetComponent<SphereCollider>()->isTrigger);
    EXPECT_FLOAT_EQ(prop.GetComponent<SphereCollider>()->radius, 0.25f);
    EXPECT_EQ(prop.GetComponent<CapsuleCollider>()->direction, 0);
    EXPECT_FLOAT_EQ(prop.GetComponent<CapsuleCollider>()->height, 1.5f);
    EXPECT_EQ(prop.GetComponent<MeshCollider>()->triangles, (std::vector<int>{0, 2, 1}));
    RaycastHit hit;
    // Only layer 6 is asked for, so the hit also shows that the copy took its layer from the file.
    // The box's top is at 4 + 1 + 0.5 = 5.5, above the capsule and the mesh, and the trigger
    // sphere is skipped.
    ASSERT_TRUE(World().Raycast({0, 20, 0}, {0, -1, 0}, 100, 1u << 6, hit));
    EXPECT_EQ(hit.collider.Get(), box);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
}

TEST_F(PhysicsLifecycleTest, TheEngineShutsDownWithLiveBodiesAndTemplatesOutliveIt) {
    auto prefab = std::make_unique<GameObject>("Template");
    prefab->AddComponent<Rigidbody>();
    prefab->AddComponent<SphereCollider>();
    Ground();
    Instantiate(*prefab);
    Steps(5);
    // The engine goes first, with the ground and a copy still in its world, and the template
    // afterwards. Its colliders must not reach for an engine that no longer exists, and getting to
    // the end without a crash is the check.
    engine.reset();
    prefab.reset();  // never registered: nothing to undo
    SUCCEED();
}

}  // namespace

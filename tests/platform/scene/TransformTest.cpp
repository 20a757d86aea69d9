// Local and world poses, reparenting and the axis conventions (+X right, +Y up, +Z forward).
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::GameObject;
using platform::Transform;

// Absolute tolerance for one vector component, also used for quaternion dot products and lengths,
// where it is not an angle.
constexpr float EPS = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = EPS) {
    // Each component must be within `eps` on its own. A NaN compares false here, so a broken pose
    // fails the check instead of slipping through.
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

/// Same rotation (q and -q are the same turn).
::testing::AssertionResult SameTurn(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the turns, and
    // -q only flips its sign, hence the inner abs. With EPS at 1e-4 two turns may differ by about
    // 1.6 degrees and still match.
    if (std::abs(std::abs(glm::dot(a, b)) - 1.0f) < EPS) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

// A child under a parent that is moved, yawed by 90 degrees and scaled by 2, so that a mistake in
// any one of the three shows in the child's world pose.
class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        Transform& p = parent.GetTransform();
        p.SetLocalPosition({1, 2, 3});
        p.SetLocalRotation(Transform::Euler({0, 90, 0}));
        p.SetLocalScale({2, 2, 2});
    }
    // Members are built in this order: `f` comes before the objects, and `parent` before `child`,
    // which takes its address. The constructor body then poses the parent after the child is
    // already attached.
    SceneFixture f;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent);
};

TEST_F(TransformTest, ChildWorldPoseFollowsParentRotationAndScale) {
    Transform& c = child.GetTransform();
    c.SetLocalPosition({1, 0, 0});
    // Yaw 90 turns +X to -Z; the parent's scale doubles the offset.
    EXPECT_TRUE(Near(c.Position(), {1, 2, 1}));
    // The child has no turn of its own, so the parent's yaw alone carries its +Z to +X.
    EXPECT_TRUE(Near(c.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(c.LossyScale(), {2, 2, 2}));
    // The way back: (5,2,3) minus the parent's position is (4,0,0), undoing the yaw gives (0,0,4),
    // and dividing by the scale of 2 gives the local (0,0,2).
    c.SetPosition({5, 2, 3});
    EXPECT_TRUE(Near(c.LocalPosition(), {0, 0, 2}));
    EXPECT_TRUE(Near(c.Position(), {5, 2, 3}));
    // To face along the world axes the child has to cancel the parent's yaw of 90, which leaves a
    // local yaw of -90.
    c.SetRotation(Transform::Euler({0, 0, 0}));
    EXPECT_TRUE(SameTurn(c.LocalRotation(), Transform::Euler({0, -90, 0})));
}

TEST_F(TransformTest, PointsRoundTripThroughWorldSpace) {
    Transform& c = child.GetTransform();
    c.SetLocalPosition({0.5f, -1, 2});
    c.SetLocalRotation(Transform::Euler({30, -40, 15}));
    // A different scale on each axis shows up an inverse that undoes scale and rotation in the
    // wrong order.
    c.SetLocalScale({1, 3, 0.5f});
    // Both directions are tried, since each of the two functions has to undo the other. The origin
    // is included because it is affected by the translation alone.
    for (const glm::vec3 p : {glm::vec3(0), glm::vec3(1, 2, 3), glm::vec3(-7, 0.25f, 9)}) {
        EXPECT_TRUE(Near(c.InverseTransformPoint(c.TransformPoint(p)), p));
        EXPECT_TRUE(Near(c.TransformPoint(c.InverseTransformPoint(p)), p));
    }
    EXPECT_TRUE(Near(c.TransformPoint({0, 0, 0}), c.Position()));
    EXPECT_TRUE(Near(c.TransformDirection({0, 0, 1}), c.Forward()));
}

TEST_F(TransformTest, MovingAnAncestorMovesCachedDescendants) {
    GameObject& grandchild = GameObject::Create("grandchild", &child);
    grandchild.GetTransform().SetLocalPosition({0, 1, 0});
    // The child sits at the parent's origin, and the leaf's local Y of 1 is doubled by the scale
    // and left alone by the yaw: 2 + 2 = 4.
    EXPECT_TRUE(Near(grandchild.GetTransform().Position(), {1, 4, 3}));  // fills the caches
    child.GetTransform().SetLocalPosition({0, 0, 1});  // turned by the parent: +2 along X
    (void)child.GetTransform().Position();             // the middle is fresh, the leaf still stale
    parent.GetTransform().SetLocalPosition({11, 2, 3});
    // Both moves have to arrive at the leaf: X is 1 at first, plus 2 from the child's move and 10
    // from the parent's. A cache that missed either one would give 3 or 11.
    EXPECT_TRUE(Near(grandchild.GetTransform().Position(), {13, 4, 3}));
}

TEST_F(TransformTest, WorldRotationsSetAfterTheParentTurnsAgainFollowItsNewTurn) {
    GameObject& grandchild = GameObject::Create("grandchild", &child);
    Transform& g = grandchild.GetTransform();
    // The same world turn is asked for under each new parent turn, so the local rotation has to
    // come out different each time.
    const glm::quat target = Transform::Euler({10, 20, 30});
    // Each turn lands on a parent whose inverse was used just before.
    for (const glm::vec3 turn : {glm::vec3(0, 45, 0), glm::vec3(30, 0, -60), glm::vec3(0)}) {
        parent.GetTransform().SetLocalRotation(Transform::Euler(turn));
        // Setting a world rotation needs the inverse of the parent's world turn. If an inverse
        // cached before the last turn were used, reading the rotation back would not give
        // `target`.
        g.SetRotation(target);
        EXPECT_TRUE(SameTurn(g.Rotation(), target)) << glm::to_string(turn);
        // Now the direct parent turns as well, so the inverse used by the call above is out of
        // date again, this time one level lower.
        child.GetTransform().SetLocalRotation(Transform::Euler(turn * 0.5f));
        g.SetPositionAndRotation({4, 5, 6}, target);
        EXPECT_TRUE(SameTurn(g.Rotation(), target)) << glm::to_string(turn);
        EXPECT_TRUE(Near(g.Position(), {4, 5, 6}));
    }
}

TEST_F(TransformTest, RevisionMovesOnlyWhenTheWorldPoseIsRecomputed) {
    const Transform& c = child.GetTransform();
    // The fixture posed the parent and no pose has been read since. The revision therefore has to
    // take those pending changes in already, or the reads below would move it.
    const uint32_t seen = c.Revision();
    (void)c.Position();
    (void)c.WorldToLocalMatrix();
    EXPECT_EQ(c.Revision(), seen) << "reading recomputes nothing";
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    // No pose is read between the move and this call, so asking for the revision is enough to
    // notice the change.
    EXPECT_NE(c.Revision(), seen) << "an ancestor's move reaches it";
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOnlyWhenAsked) {
    GameObject& other = GameObject::Create("other");
    other.GetTransform().SetLocalPosition({-4, 0, 0});
    other.GetTransform().SetLocalRotation(Transform::Euler({0, 0, 45}));
    // The new parent differs in position, turn and scale, so keeping the world pose means
    // rewriting all three local values. The scale, for one, goes from 1 under a parent of 2 to 4
    // under a parent of 0.5.
    other.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Transform& c = child.GetTransform();
    c.SetLocalPosition({1, 1, 1});
    c.SetLocalRotation(Transform::Euler({10, 20, 30}));
    const glm::vec3 worldPos = c.Position();
    const glm::quat worldRot = c.Rotation();
    const glm::vec3 worldScale = c.LossyScale();

    child.SetParent(&other, true);
    EXPECT_EQ(child.Parent(), &other);
    EXPECT_TRUE(Near(c.Position(), worldPos));
    EXPECT_TRUE(SameTurn(c.Rotation(), worldRot));
    EXPECT_TRUE(Near(c.LossyScale(), worldScale));

    // These are the values worked out under `other`. With no parent they are read as world values,
    // so the child jumps and `Position()` equals `local`.
    const glm::vec3 local = c.LocalPosition();
    c.SetParent(nullptr, false);  // to the scene root, local values kept
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(child.GetScene(), parent.GetScene());
    EXPECT_TRUE(Near(c.LocalPosition(), local));
    EXPECT_TRUE(Near(c.Position(), local));
    // The child left this list at the first reparenting, and moving it on to the root must not
    // bring it back.
    EXPECT_EQ(parent.Children().size(), 0u);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    GameObject& grandchild = GameObject::Create("grandchild", &child);
    // The grandchild hangs below `parent` through `child`, so accepting this would close a loop
    // with no root. The call has to leave both ends of the chain as they were.
    parent.SetParent(&grandchild);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(grandchild.Parent(), &child);
}

// Input directions and the axes that should result: `right` and `upOut` are where the rotation
// takes +X and +Y. The given `up` is only a hint and comes back unchanged just when it is square
// to `forward`.
struct LookCase {
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 right;  // expected
    glm::vec3 upOut;  // expected
};

TEST(TransformAxes, LookRotationPointsForwardWithUpAboveAndRightToTheRight) {
    // The expected right is up cross forward, made unit length. In the last case forward climbs at
    // 45 degrees, so the resulting up leans back to (-0.707, 0.707, 0) while right stays level.
    // The -3 shows that forward need not have unit length.
    const LookCase cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 0, -3}, {0, 1, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}, {1, 0, 0}},  // rolled: up along +X
        {{1, 1, 0}, {0, 1, 0}, {0, 0, -1}, {-0.70710677f, 0.70710677f, 0}},
    };
    for (const LookCase& c : cases) {
        const glm::quat q = Transform::LookRotation(c.forward, c.up);
        SCOPED_TRACE(glm::to_string(c.forward) + " up " + glm::to_string(c.up));
        EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), glm::normalize(c.forward)));
        EXPECT_TRUE(Near(q * glm::vec3(1, 0, 0), c.right));
        EXPECT_TRUE(Near(q * glm::vec3(0, 1, 0), c.upOut));
    }
}

TEST(TransformAxes, LookRotationAlongUpStillFacesForward) {
    // Straight up or down, up cross forward is zero and gives no right axis. Any roll is
    // acceptable here, so the test asks only for the right forward and a unit quaternion.
    for (const glm::vec3 forward : {glm::vec3(0, 1, 0), glm::vec3(0, -2, 0)}) {
        const glm::quat q = Transform::LookRotation(forward);
        EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), glm::normalize(forward)));
        EXPECT_NEAR(glm::length(q), 1.0f, EPS);
    }
    // A zero forward has no direction at all and gives the identity rotation.
    EXPECT_TRUE(SameTurn(Transform::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)));
}

TEST(TransformAxes, EulerAnglesFollowTheEngineConvention) {
    // Yaw about +Y turns forward toward +X; pitch about +X tips forward down; roll about +Z
    // turns right toward +Y.
    EXPECT_TRUE(Near(Transform::Euler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(Near(Transform::Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));
    EXPECT_TRUE(Near(Transform::Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}));
    // Z first, then X, then Y.
    const glm::quat zxy =
        Transform::Euler({0, 90, 0}) * Transform::Euler({90, 0, 0}) * Transform::Euler({0, 0, 90});
    // A quaternion product applies its rightmost factor first, which is why the roll stands last
    // in `zxy`.
    EXPECT_TRUE(SameTurn(Transform::Euler({90, 90, 90}), zxy));
}

TEST(TransformAxes, EulerAnglesRoundTrip) {
    SceneFixture f;
    Transform& t = GameObject::Create("t").GetTransform();
    // These pitches stay inside -90 to 90 and the other angles inside -180 to 180, where a turn
    // has a single set of angles and can be compared number by number.
    const glm::vec3 exact[] = {{0, 0, 0},        {30, 45, 60},    {-20, 170, 5},
                               {89, -179, -120}, {-45, -90, 179}, {10, 0, -30}};
    for (const glm::vec3& e : exact) {
        t.SetLocalEulerAngles(e);
        SCOPED_TRACE(glm::to_string(e));
        // In degrees and looser than EPS: close to a pitch of 90 a tiny error in the quaternion
        // grows into a much larger one in the angle.
        EXPECT_TRUE(Near(t.LocalEulerAngles(), e, 2e-3f));
    }
    // At the poles yaw and roll fold together: the angles differ, the turn does not.
    for (const glm::vec3& e : {glm::vec3(90, 30, 10), glm::vec3(-90, -50, 40)}) {
        t.SetLocalEulerAngles(e);
        SCOPED_TRACE(glm::to_string(e));
        EXPECT_TRUE(SameTurn(Transform::Euler(t.LocalEulerAngles()), Transform::Euler(e)));
    }
}

TEST(TransformAxes, LookAtTurnsTowardTheTarget) {
    SceneFixture f;
    Transform& t = GameObject::Create("t").GetTransform();
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, 5});
    EXPECT_TRUE(Near(t.Forward(), {0, 0, 1}));
    // The target is 4 units along -X from (1,0,1). With +Y up, right is up cross forward, which is
    // +Z.
    t.LookAt({-3, 0, 1});
    EXPECT_TRUE(Near(t.Forward(), {-1, 0, 0}));
    EXPECT_TRUE(Near(t.Right(), {0, 0, 1}));
    EXPECT_TRUE(Near(t.Up(), {0, 1, 0}));
    t.LookAt(t.Position());  // no direction: unchanged
    EXPECT_TRUE(Near(t.Forward(), {-1, 0, 0}));
}

}  // namespace
}  // namespace emberhold::test

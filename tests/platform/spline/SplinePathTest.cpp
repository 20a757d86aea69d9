/*
 * Checks that a spline path passes through its waypoints, stays near them between whole positions
 * and survives degenerate input. Each test has MakePath build a root object with one child per
 * point and then samples the component through positions, where 2.25 means a quarter of the way
 * along the segment from waypoint 2 to waypoint 3. Expected values come from simple geometry or
 * from the path's own GetPoint, so several tests hold one query against another. The last test
 * drives an object along a path through the tween runner, where the scene must be stepped before
 * anything moves.
 */
#include "platform/spline/SplinePath.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/tween/TweenRunner.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

constexpr float EPS = 1e-4f;

// Compares by component, so a failure names the axis that is off; eps can be loosened for values
// that went through a rotation.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = EPS) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class SplinePathTest : public ::testing::Test {
protected:
    // Waypoints are the root's children in creation order, so index i in points is also child i
    // and position i on the path. The points are given as world positions while the root has not
    // been moved yet, and moving it later carries them along.
    SplinePath& MakePath(const std::vector<glm::vec3>& points, bool loop = false) {
        GameObject& root = GameObject::Create("Path");
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject& w = GameObject::Create("Waypoint" + std::to_string(i), &root);
            w.GetTransform().SetPosition(points[i]);
        }
        auto& path = root.AddComponent<SplinePath>();
        path.loop = loop;
        return path;
    }

    emberhold::test::SceneFixture fixture;
    // uneven spacing and a sharp turn: where a uniform spline would overshoot
    const std::vector<glm::vec3> bent{{0, 0, 0}, {10, 0, 0}, {10.5f, 0, 1}, {10, 2, 8}, {0, 1, 9}};
};

TEST_F(SplinePathTest, IntegerPositionsAreTheWaypoints) {
    for (bool loop : {false, true}) {
        SplinePath& path = MakePath(bent, loop);
        ASSERT_EQ(path.WaypointCount(), bent.size());
        for (size_t i = 0; i < bent.size(); ++i) {
            ExpectNear(path.GetPoint(static_cast<float>(i)), bent[i]);
            ExpectNear(path.Waypoint(i), bent[i]);
        }
    }
}

TEST_F(SplinePathTest, WaypointsFollowTheChildrenAndTheirParent) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 4}});
    // Moving the parent by 5 in x takes the waypoint at (0, 0, 4) to (5, 0, 4). The local position
    // set next adds to the same parent offset, giving (5, 3, 4). Both edits come after the path
    // was built, so a path that kept its first points would fail here.
    path.GetTransform().SetPosition({5, 0, 0});
    ExpectNear(path.GetPoint(1.0f), {5, 0, 4});
    path.Owner().Child(1).GetTransform().SetLocalPosition({0, 3, 4});
    ExpectNear(path.GetPoint(1.0f), {5, 3, 4});
}

TEST_F(SplinePathTest, OpenPathClampsClosedPathWraps) {
    SplinePath& open = MakePath(bent);
    // Five waypoints make four segments when open, so the last position is 4. Closing the path
    // adds a segment back to the start, which raises the maximum to 5.
    EXPECT_FLOAT_EQ(open.MaxPosition(), 4.0f);
    ExpectNear(open.GetPoint(-3.0f), bent.front());
    ExpectNear(open.GetPoint(4.0f), bent.back());
    ExpectNear(open.GetPoint(9.5f), bent.back());

    SplinePath& closed = MakePath(bent, true);
    EXPECT_FLOAT_EQ(closed.MaxPosition(), 5.0f);
    ExpectNear(closed.GetPoint(5.0f), bent.front());
    // Wrapping subtracts the maximum: 6 - 5 = 1 is the second waypoint, and -0.5 + 5 = 4.5 lies on
    // the closing segment.
    ExpectNear(closed.GetPoint(6.0f), bent[1]);
    ExpectNear(closed.GetPoint(-0.5f), closed.GetPoint(4.5f));
    // the closing segment curves from the last waypoint back to the first
    const glm::vec3 mid = closed.GetPoint(4.5f);
    EXPECT_GT(glm::length(mid - bent.back()), 1.0f);
    EXPECT_GT(glm::length(mid - bent.front()), 1.0f);
}

TEST_F(SplinePathTest, StraightEvenPathIsTheLine) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}});
    // Waypoints are 2 apart, so position 0.5 lies at z = 1 and 2.25 at 2.25 * 2 = 4.5.
    ExpectNear(path.GetPoint(0.5f), {0, 0, 1});
    ExpectNear(path.GetPoint(2.25f), {0, 0, 4.5f});
    EXPECT_NEAR(path.Length(), 6.0f, 1e-3f);
    ExpectNear(path.GetTangent(1.3f), {0, 0, 1});
    const glm::quat r = path.GetRotation(1.3f);
    // Local +Z is the forward axis and +Y the up axis; a path already running along +Z must
    // therefore leave both unchanged.
    ExpectNear(r * glm::vec3(0, 0, 1), {0, 0, 1});
    ExpectNear(r * glm::vec3(0, 1, 0), {0, 1, 0});
}

TEST_F(SplinePathTest, RotationFollowsTheTangentWithUpOnTop) {
    SplinePath& path = MakePath(bent);
    // Both ends are included because the travel direction there can be sampled from one side only;
    // the min and max below keep the samples on the path.
    for (float pos : {0.0f, 0.7f, 1.5f, 2.2f, 3.9f, 4.0f}) {
        const glm::quat r = path.GetRotation(pos);
        ExpectNear(r * glm::vec3(0, 0, 1), path.GetTangent(pos), 1e-3f);
        EXPECT_GT((r * glm::vec3(0, 1, 0)).y, 0.0f) << pos;
        // the tangent agrees with the direction of travel
        const glm::vec3 ahead =
            path.GetPoint(std::min(pos + 0.01f, 4.0f)) - path.GetPoint(std::max(pos - 0.01f, 0.0f));
        // A dot product of 0.99 allows about 8 degrees between the tangent and the short chord,
        // which is needed where the curve bends.
        EXPECT_GT(glm::dot(glm::normalize(ahead), path.GetTangent(pos)), 0.99f) << pos;
    }
}

TEST_F(SplinePathTest, HairpinTurnDoesNotOvershoot) {
    // a 1 m turn between two 10 m legs: evenly weighted knots would swing out to x = 11.25
    SplinePath& path = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 1}, {0, 0, 1}});
    float furthest = 0.0f;
    // Position 1 + u walks the short leg between waypoints 1 and 2, where x would swing beyond 10.
    // A slight bulge up to 10.3 is accepted.
    for (float u = 0.0f; u <= 1.0f; u += 0.02f)
        furthest = std::max(furthest, path.GetPoint(1 + u).x);
    EXPECT_LT(furthest, 10.3f);
}

TEST_F(SplinePathTest, ClosestPositionFindsThePointOnTheCurve) {
    SplinePath& path = MakePath(bent);
    // The target is built from a known position plus an offset, so the right answer is known
    // beforehand. The first and last cases push the target out past the ends of the path.
    struct Case {
        float pos;
        glm::vec3 offset;
    };
    for (const Case& c :
         {Case{0.0f, {-1, 0, -1}}, Case{0.4f, {0, 0.3f, 0}}, Case{1.0f, {0, 0, 0}},
          Case{2.63f, {0, 0.2f, 0}}, Case{3.5f, {0, -0.4f, 0}}, Case{4.0f, {0, 0, 3}}}) {
        const glm::vec3 target = path.GetPoint(c.pos) + c.offset;
        const float found = path.FindClosestPosition(target, 10);
        // This distance is an upper bound for the closest one, since the point at c.pos is itself
        // on the curve. For the last case it is 3. The search may find a nearer point, but its
        // position must still lie within 0.05 of c.pos.
        const float want = glm::length(path.GetPoint(c.pos) - target);
        EXPECT_LE(glm::length(path.GetPoint(found) - target), want + 1e-3f) << c.pos;
        EXPECT_NEAR(found, c.pos, 0.05f) << c.pos;
    }
}

TEST_F(SplinePathTest, ClosestPositionOnAClosedPathUsesTheClosingSegment) {
    SplinePath& path = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    const float pos = path.FindClosestPosition({-1, 0, 5});
    // The closing segment runs from (0, 0, 10) at position 3 to (0, 0, 0) at position 4, so by
    // symmetry z = 5 is reached at 3.5.
    EXPECT_NEAR(pos, 3.5f, 0.02f);
    // Position 4 is the same point as position 0 on this loop; the result must stay below it.
    EXPECT_LT(path.FindClosestPosition({0, 0, -0.1f}), 4.0f);
}

TEST_F(SplinePathTest, DegenerateWaypointsGiveFinitePoints) {
    SplinePath& none = MakePath({});
    none.GetTransform().SetPosition({1, 2, 3});
    // With no waypoints the path falls back to its own object's position, while length, closest
    // position and tangent are zero.
    ExpectNear(none.GetPoint(0.5f), {1, 2, 3});
    EXPECT_EQ(none.Length(), 0.0f);
    EXPECT_EQ(none.FindClosestPosition({0, 0, 0}), 0.0f);
    EXPECT_EQ(none.GetTangent(0.0f), glm::vec3(0.0f));

    SplinePath& one = MakePath({{4, 0, 0}});
    ExpectNear(one.GetPoint(3.0f), {4, 0, 0});
    // A single point gives no direction to face, so the rotation is the identity, whose w is 1.
    const glm::quat identity = one.GetRotation(0.0f);
    EXPECT_FLOAT_EQ(identity.w, 1.0f);

    // Two pairs of equal neighbours create segments of zero length, where dividing by the spacing
    // or normalizing the tangent would produce NaN. The step of 0.125 is exact in binary, so the
    // loop also lands on the waypoints themselves, 4.0 included.
    SplinePath& repeated = MakePath({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {3, 0, 5}});
    for (float pos = 0.0f; pos <= 4.0f; pos += 0.125f) {
        const glm::vec3 p = repeated.GetPoint(pos);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << pos;
        const glm::quat r = repeated.GetRotation(pos);
        EXPECT_TRUE(std::isfinite(r.w)) << pos;
    }
    ExpectNear(repeated.GetPoint(1.0f), {0, 0, 0});
    ExpectNear(repeated.GetPoint(3.0f), {0, 0, 5});
    // The straight legs add up to 0 + 5 + 0 + 3 = 8; the tolerance leaves room for the curve at
    // the corner.
    EXPECT_NEAR(repeated.Length(), 8.0f, 0.5f);
}

TEST_F(SplinePathTest, RideFromZeroToTheCountEndsAtTheLastWaypoint) {
    // a drive tweens the position from 0 to the waypoint count; an open path rests at its end
    SplinePath& path = MakePath({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {10, 0, 5}});
    GameObject& rider = GameObject::Create("Rider");
    // Four waypoints on an open path end at position 3, but the tween runs on to 4. With linear
    // easing the rider arrives after three quarters of the time and clamping holds it there for
    // the rest.
    fixture.Engine()
        .Tweens()
        .Float(0.0f, static_cast<float>(path.WaypointCount()), 1.0f,
               [&](float v) {
                   rider.GetTransform().SetPositionAndRotation(path.GetPoint(v),
                                                               path.GetRotation(v));
               })
        ->SetEase(Ease::Linear);
    // The first steps must leave the rider away from the start, and the 70 in total must bring the
    // tween to its end.
    fixture.Step(30);
    const glm::vec3 halfway = rider.GetTransform().Position();
    EXPECT_GT(glm::length(halfway - glm::vec3(0, 0, 0)), 1.0f);
    fixture.Step(40);
    ExpectNear(rider.GetTransform().Position(), {10, 0, 5});
    // The last leg runs from (5, 0, 5) to (10, 0, 5), so the rider ends up facing +X.
    ExpectNear(rider.GetTransform().Forward(), {1, 0, 0}, 1e-2f);
}

}  // namespace

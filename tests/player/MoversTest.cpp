/*
 * Runs the small self-moving scene objects, namely roads, followers, water and floating bodies,
 * for a few seconds in one shared scene and checks the limits they must keep. Objects are looked
 * up by name as roots of the active scene on every use, so a lookup stays valid after the scene is
 * loaded again.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/FloatingWater.h"
#include "player/KinematicFollow.h"
#include "support/SceneFixture.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::GameObject;

namespace {

struct Movers : ::testing::Test {
    SceneFixture f;
    void SetUp() override { f.LoadScene("Movers"); }
    GameObject& Get(const char* name) { return *f.Engine().Scenes().ActiveScene().FindRoot(name); }
    glm::vec3 At(const char* name) { return Get(name).GetTransform().Position(); }
};

struct RoadCase {
    const char* name;
    float low, high;  // the local z range the strip may ever be in
};

}  // namespace

TEST_F(Movers, RoadsRestartAtStartZOnceTheyReachEndZ) {
    for (const RoadCase& c :
         {RoadCase{"Road", 0.0f, 4.0f}, RoadCase{"RoadAtEnd", 0.0f, 10.0f},
          RoadCase{"FastRoad", 0.0f, 10.9f}, RoadCase{"PhysicRoad", 0.0f, 4.0f}}) {
        SCOPED_TRACE(c.name);
        // Each road gets a fresh scene, so all of them are observed from their starting place.
        f.LoadScene("Movers");
        // The roads are roots, so world and local x are the same number.
        const float x = At(c.name).x;
        int restarts = 0;
        float last = Get(c.name).GetTransform().LocalPosition().z;
        for (int i = 0; i < 300; ++i) {
            f.Step();
            const glm::vec3 local = Get(c.name).GetTransform().LocalPosition();
            EXPECT_GE(local.z, c.low - 1e-3f);
            EXPECT_LE(local.z, c.high + 1e-3f);
            EXPECT_NEAR(local.x, x, 1e-4f);
            // Ordinary travel stays below 1 m a frame, so a larger change means a jump back to the
            // start.
            if (std::abs(local.z - last) > 1.0f) ++restarts;
            last = local.z;
        }
        // Two restarts show that the loop repeats and does not just fire once.
        EXPECT_GE(restarts, 2);
    }
}

TEST_F(Movers, ARoadAtItsEndJumpsToStartZInItsFirstStep) {
    f.Step(2);  // the first physics step falls in the second frame
    EXPECT_NEAR(Get("RoadAtEnd").GetTransform().LocalPosition().z, 0.0f, 1e-4f);
}

TEST_F(Movers, AWandererWithoutTargetsNeverMovesAndOneWithAGoalHeadsThere) {
    const glm::vec3 idle = At("Idle");
    const float startGap = glm::distance(At("Wanderer"), At("Goal"));
    f.StepSeconds(3.0f);
    // Compared exactly: without a target not even a tiny drift is allowed.
    EXPECT_EQ(At("Idle"), idle);
    EXPECT_EQ(Get("Idle").GetComponent<KinematicFollow>()->_target.Get(), nullptr);
    EXPECT_LT(glm::distance(At("Wanderer"), At("Goal")), startGap - 4.0f);
}

TEST_F(Movers, WaterScrollsAlongItsDirectionWrappingEachWholeScroll) {
    f.StepSeconds(1.5f);
    const auto offset = [&](const char* name) {
        return Get(name).GetComponent<platform::MeshRenderer>()->material.textureOffset;
    };
    // The scroll runs at 0.25 a second and wraps at 1. After 1.5 s it is about 0.375, and the
    // texture offset is its negative.
    const float r = static_cast<float>(std::fmod(platform::Time::GameTime() * 0.25, 1.0));
    EXPECT_NEAR(offset("Water Surface").x, -r, 1e-4f);
    EXPECT_EQ(offset("Water Surface").y, 0.0f);
    EXPECT_EQ(offset("Still Water"), glm::vec2(0.0f));
    const glm::vec2 steep = Get("Steep Water").GetComponent<FloatingWater>()->direction;
    // The direction has been brought to unit length: 0.36 + 0.64 = 1. Speed therefore doesn't
    // depend on how long the authored vector was.
    EXPECT_NEAR(steep.x, 0.6f, 1e-5f);
    EXPECT_NEAR(steep.y, 0.8f, 1e-5f);
}

TEST_F(Movers, TheFloaterLiftsTaggedBodiesToTheSurfaceAndLetsOthersSink) {
    float highest = -100.0f;
    for (int i = 0; i < 480; ++i) {
        f.Step();
        // The first 5 s are left out, as the buoy may overshoot the surface before it settles.
        if (i > 300) highest = std::max(highest, At("Buoy").y);
    }
    EXPECT_GT(At("Buoy").y, -1.0f);
    EXPECT_LT(highest, 1.0f);  // it bobs at the top of the water, it does not fly off
    EXPECT_LT(At("Stone").y, -10.0f);
    EXPECT_GT(At("Swimmer").y, -8.0f);  // lifted off the pool floor at -10
}

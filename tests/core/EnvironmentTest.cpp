/*
 * Checks the settings that surround a run: constants read from JSON, fog with camera and light
 * overrides, and the collision matrix. The constants are parsed from literal text and compared
 * with their defaults. The other tests attach a component to a bare scene and read back what it
 * changed in the render settings, the camera or the physics.
 */
#include <gtest/gtest.h>

#include "core/EnvironmentSettings.h"
#include "core/GameConst.h"
#include "core/SetPhysicsLayersMatrix.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::GameObject;

TEST(GameConst, KeepsDefaultsForWhatIsMissingOrWrongAndLoadsOnce) {
    LogCapture logs;
    const GameConst c =
        GameConst::FromJson("GameConst", R"({"attackLayer": [0, 10], "sightRadius": "far"})");
    // Layer numbers become bits of a mask: 0 and 10 give 1 + 1024 = 1025.
    EXPECT_EQ(c.attackLayer, (1u << 0) | (1u << 10));
    EXPECT_FLOAT_EQ(c.sightRadius, 6.0f);
    EXPECT_EQ(c.handTag, "Hand");
    EXPECT_EQ(logs.errors.size(), 1u);
    EXPECT_FLOAT_EQ(GameConst::FromJson("GameConst", "not json").sightRadius, 6.0f);
    // The same address twice shows that the shared constants are not rebuilt per call.
    EXPECT_EQ(&GameConst::Data(), &GameConst::Data());
}

TEST(GameConst, RewardsAndTimingsOutOfRangeKeepTheirDefaults) {
    LogCapture logs;
    const GameConst c = GameConst::FromJson(
        "GameConst", R"({"bonusLevelEvery": 0, "coinPerKill": -5, "slowMotionScale": 0,
                        "winPanelDelay": 1e9, "starFlightSpeed": 0, "coinBase": 70})");
    EXPECT_EQ(c.bonusLevelEvery, 5);
    EXPECT_EQ(c.coinPerKill, 50);
    EXPECT_FLOAT_EQ(c.slowMotionScale, 0.6f);
    EXPECT_FLOAT_EQ(c.winPanelDelay, 2.0f);
    EXPECT_FLOAT_EQ(c.starFlightSpeed, 1200.0f);
    EXPECT_EQ(c.coinBase, 70);
    // One error for each rejected value; coinBase is in range and adds none.
    ASSERT_EQ(logs.errors.size(), 5u);
    EXPECT_TRUE(logs.HasError({"GameConst", "bonusLevelEvery", "0 is outside 1..1000000"}));
    const GameConst defaults;
    // 50 per kill times 3 plus a base of 50 makes 200; level 10 is a multiple of 5 and pays the
    // bonus amount instead.
    EXPECT_EQ(defaults.CoinReward(3, 4), 200);
    EXPECT_EQ(defaults.CoinReward(3, 10), 500);
    EXPECT_EQ(defaults.ExpReward(3, 10), 70);
}

TEST(EnvironmentSettings, AppliesFogAndCopiesOnlyWhatItIsAskedTo) {
    SceneFixture f;
    auto& gameCamera = GameObject::Create("game camera").AddComponent<platform::Camera>();
    gameCamera.Owner().SetTag("MainCamera");
    gameCamera.fieldOfView = 60.0f;
    auto& level = GameObject::Create("level");
    auto& env = level.AddComponent<EnvironmentSettings>();
    env.fog = true;
    env.fogEnd = 120.0f;
    // The reference is looked for below the level object, which is why this camera is created as
    // its child.
    auto& reference = GameObject::Create("reference", &level).AddComponent<platform::Camera>();
    reference.fieldOfView = 40.0f;
    reference.Owner().SetActive(false);
    f.Step();
    EXPECT_TRUE(platform::RenderSettings::Current().fog);
    EXPECT_FLOAT_EQ(platform::RenderSettings::Current().fogEndDistance, 120.0f);
    EXPECT_FLOAT_EQ(gameCamera.fieldOfView, 60.0f);  // override off: untouched
    env.overrideCanmeraSettings = true;
    env.ApplyCameraSettings(&gameCamera);
    EXPECT_FLOAT_EQ(gameCamera.fieldOfView, 40.0f);  // the inactive reference still counts

    auto& light = GameObject::Create("sun").AddComponent<platform::Light>();
    light.intensity = 0.7f;
    env.overrideLightSettings = true;
    env.ApplyLightSettings(&light);  // no light below the level: unchanged
    EXPECT_FLOAT_EQ(light.intensity, 0.7f);
}

TEST(SetPhysicsLayersMatrix, StopsLayerTwoCollidingWithItself) {
    SceneFixture f;
    EXPECT_FALSE(f.Engine().Physics().GetIgnoreLayerCollision(2, 2));
    GameObject::Create("matrix").AddComponent<SetPhysicsLayersMatrix>();
    EXPECT_TRUE(f.Engine().Physics().GetIgnoreLayerCollision(2, 2));
    // A neighbouring pair stays as it was, so the component did not switch off layer 2 as a whole.
    EXPECT_FALSE(f.Engine().Physics().GetIgnoreLayerCollision(2, 3));
}

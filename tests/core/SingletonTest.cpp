/*
 * Checks the singleton rules through UserSettings: the first access creates the instance on an
 * object in the survivor scene unless one was already placed in a scene, and later accesses return
 * the same one. Once the engine has quit or the holder is destroyed, that type answers null.
 */
#include <gtest/gtest.h>

#include "core/SceneMaster.h"
#include "platform/scene/Lifetime.h"
#include "progression/UserSettings.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

TEST(Singleton, CreatesOnceOnASurvivingObjectNamedAfterTheType) {
    SceneFixture f;
    UserSettings* a = UserSettings::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(UserSettings::Instance(), a);
    EXPECT_EQ(a->Owner().Name(), "UserSettings (Singleton)");
    EXPECT_EQ(a->Owner().GetScene(), &f.Engine().Scenes().SurvivorScene());
}

TEST(Singleton, PrefersAnInstancePlacedInTheSceneAndDoesNotMarkIt) {
    SceneFixture f;
    // Placed before the first Instance() call, so the lookup finds this component; it also stays
    // in its own scene instead of moving to the survivors.
    auto& placed = platform::GameObject::Create("settings").AddComponent<UserSettings>();
    EXPECT_EQ(UserSettings::Instance(), &placed);
    EXPECT_NE(placed.Owner().GetScene(), &f.Engine().Scenes().SurvivorScene());
}

TEST(Singleton, AfterQuitAnswersNoneWithAWarningEachTime) {
    SceneFixture f;
    ASSERT_NE(UserSettings::Instance(), nullptr);
    f.Engine().Quit();
    // Capture starts after Quit, so the count covers just the two lookups below.
    LogCapture logs;
    EXPECT_EQ(UserSettings::Instance(), nullptr);
    EXPECT_EQ(UserSettings::Instance(), nullptr);
    ASSERT_EQ(logs.warnings.size(), 2u);
    EXPECT_EQ(logs.warnings[0],
              "[Singleton] Instance 'UserSettings' already destroyed. Returning null.");
}

TEST(Singleton, DestroyingTheHolderShutsTheTypeDown) {
    SceneFixture f;
    platform::Destroy(UserSettings::Instance()->Owner());
    // The destruction has to be carried out by a step before the lookup.
    f.Step();
    EXPECT_EQ(UserSettings::Instance(), nullptr);
    EXPECT_NE(SceneMaster::Instance(), nullptr);  // per type, not shared
}

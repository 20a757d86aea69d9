#include <gtest/gtest.h>

#include "core/Gameplay.h"
#include "player/PlayerFPV.h"
#include "player/Zone.h"
#include "support/LevelScene.h"
#include "support/LogCapture.h"

using namespace emberhold;
using namespace emberhold::test;

namespace {

struct Ride : ::testing::Test {
    SceneFixture f;
    PlayerFPV* player = nullptr;
    FakeFire* Fire(const char* name) {
        return FindFire(*Gameplay::Instance(), std::string("level/") + name);
    }

    void SetUp() override {
        Gameplay* game = LoadLevel(f, "RideRun");
        ASSERT_NE(game, nullptr);
        player = dynamic_cast<PlayerFPV*>(game->GetPlayer());
        ASSERT_NE(player, nullptr);
        game->Play();
    }
    float Z() const { return player->Position().z; }
};

}  // namespace

TEST_F(Ride, StartsAtTheFirstZoneAndTurnsTowardTheNearestFireOfIt) {
    EXPECT_EQ(player->zones.size(), 3u);
    EXPECT_NEAR(Z(), 0.0f, 1e-3);
    f.Step(60);
    EXPECT_EQ(player->target.Get(), Fire("A"));  // A and B tie at 5 m: the first wins
    EXPECT_NEAR(player->GetTransform().Forward().x, 1.0f, 1e-2);
}

TEST_F(Ride, LeavesAZoneWhenItIsOutAfterADelayAndRidesAtItsSpeed) {
    Fire("A")->PutOut();
    EXPECT_EQ(player->iZone, 0);
    Fire("B")->PutOut();
    EXPECT_EQ(player->iZone, 1);
    f.StepSeconds(0.9f);
    EXPECT_NEAR(Z(), 0.0f, 1e-3);  // still waiting out the start delay
    EXPECT_TRUE(player->moveTween->IsPlaying());
    f.StepSeconds(0.6f);  // half the 1 s ride of 15 m at 15 m/s
    EXPECT_GT(Z(), 3.0f);
    EXPECT_LT(Z(), 12.0f);
    f.StepSeconds(1.0f);
    EXPECT_NEAR(Z(), 15.0f, 0.05f);
}

TEST_F(Ride, ADestroyEventMidRideIntoAFinishedZoneRestartsTheRideOnward) {
    Fire("A")->PutOut();
    Fire("B")->PutOut();
    f.StepSeconds(1.5f);
    const float reached = player->pos;
    Fire("C")->PutOut();  // zone 1 is done before the player got there
    EXPECT_EQ(player->iZone, 2);
    f.StepSeconds(0.5f);
    EXPECT_NEAR(player->pos, reached, 1e-3);  // a fresh 1 s delay from where it was
    f.StepSeconds(3.0f);
    EXPECT_NEAR(Z(), 30.0f, 0.05f);
}

TEST_F(Ride, FallsBackToTheWholeLevelWhenTheZoneHasNothingWithinReach) {
    auto* zone = player->CurrentZone();
    Fire("A")->GetTransform().SetPosition({0, 0, 100.5f});
    Fire("B")->GetTransform().SetPosition({0, 0, 120.0f});
    EXPECT_EQ(zone->GetNearestTarget(100.0f, player->Position()), nullptr);
    f.Step();
    EXPECT_EQ(player->target.Get(), Fire("C"));  // the level-wide nearest within 100 m
}

TEST(RideWithoutZones, StaysPutWithAWarningNamingTheLevel) {
    SceneFixture f;
    LogCapture logs;
    ASSERT_NE(LoadLevel(f, "LevelRunFpv"), nullptr);
    ASSERT_FALSE(logs.warnings.empty());
    EXPECT_EQ(logs.warnings.back(),
              "level: a first-person level without a Zone; the player stays where it is");
    Gameplay::Instance()->Play();
    f.Step(30);
    auto* player = dynamic_cast<PlayerFPV*>(Gameplay::Instance()->GetPlayer());
    EXPECT_NEAR(player->GetTransform().Forward().z, -1.0f,
                1e-2);  // turned toward the fire behind it
}

#include <gtest/gtest.h>

#include "core/Gameplay.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "player/AimCursor.h"
#include "player/CameraController.h"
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

// One burning fire is enough to hold the player: the index changes with B, not with A. At 1.5 s
// the 1 s delay is over and half the ride is done, and the wide bounds leave room around 7.5 m.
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

// The index skips on to 2 while the player is still between zones. The old ride is dropped, so
// half a second later the player has not moved, and the next ride starts from that spot.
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
    // The player stands at z = 0, so 100.5 is just beyond the 100 m reach and the zone's own
    // search returns null.
    Fire("A")->GetTransform().SetPosition({0, 0, 100.5f});
    Fire("B")->GetTransform().SetPosition({0, 0, 120.0f});
    EXPECT_EQ(zone->GetNearestTarget(100.0f, player->Position()), nullptr);
    f.Step();
    EXPECT_EQ(player->target.Get(), Fire("C"));  // the level-wide nearest within 100 m
}

// The follow rig is off in first-person levels: a slow motion borrows it to look at the
// stickman, while the player's own camera, which the tools and the bot aim through, stays put.
// The aim cursor is not drawn over the borrowed view.
TEST_F(Ride, SlowMotionGlancesAtTheStickmanThenEasesBackOntoThePlayersView) {
    Gameplay* game = Gameplay::Instance().Get();
    const platform::Image* cursor = game->Aim()->aim.Get();
    ASSERT_NE(cursor, nullptr);
    CameraController* rig = game->cameraController.Get();
    platform::Camera* view = game->mainCamera.Get();
    platform::Camera* lens = rig->Owner().GetComponent<platform::Camera>();
    platform::GameObject* buddy = game->Owner().Find("level/Buddy");
    ASSERT_TRUE(view && lens && buddy && view != lens);
    f.Step(60);  // turned toward fire A
    ASSERT_EQ(platform::Camera::Main(), view);
    EXPECT_TRUE(cursor->Enabled());
    const glm::vec2 touch(game->TouchPosition());
    const platform::Ray aim = view->ScreenPointToRay(touch);

    game->SlowMotion(*buddy, 1.4f);
    f.Step(60);  // 1 s of real time
    EXPECT_EQ(platform::Camera::Main(), lens);
    EXPECT_FALSE(cursor->Enabled());
    const glm::vec3 focus = buddy->GetTransform().Position() + glm::vec3(0, 1, 0);
    const glm::vec3 eye = rig->GetTransform().Position();
    EXPECT_NEAR(glm::distance(eye, focus), rig->glanceDistance, 0.5f);
    EXPECT_GT(glm::dot(rig->GetTransform().Forward(), glm::normalize(focus - eye)), 0.95f);
    EXPECT_EQ(game->mainCamera.Get(), view);
    const platform::Ray during = game->mainCamera->ScreenPointToRay(touch);
    EXPECT_LT(glm::distance(during.origin, aim.origin), 1e-4f);
    EXPECT_LT(glm::distance(during.direction, aim.direction), 1e-4f);

    f.Step(24 + 15);  // the slow motion is over, half-way back
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(platform::Camera::Main(), lens);
    EXPECT_FALSE(cursor->Enabled());
    f.Step(16);
    EXPECT_EQ(platform::Camera::Main(), view);
    EXPECT_TRUE(cursor->Enabled());
    EXPECT_FALSE(rig->Owner().ActiveSelf());
    EXPECT_FALSE(rig->Glancing());
}

TEST_F(Ride, AFollowRigSwitchedOffMidGlanceHandsTheViewBackAtOnce) {
    Gameplay* game = Gameplay::Instance().Get();
    f.Step();  // the ride has started and switched the rig off
    game->SlowMotion(*game->Owner().Find("level/Buddy"), 1.4f);
    f.Step(10);
    ASSERT_NE(platform::Camera::Main(), game->mainCamera.Get());
    ASSERT_FALSE(game->Aim()->aim->Enabled());
    game->cameraController->SetEnabled(false);  // a dead player stickman stops the follow camera
    EXPECT_EQ(platform::Camera::Main(), game->mainCamera.Get());
    f.Step();
    EXPECT_TRUE(game->Aim()->aim->Enabled());
    f.Step(120);
    EXPECT_EQ(platform::Camera::Main(), game->mainCamera.Get());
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

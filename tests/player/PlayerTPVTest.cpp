/*
 * Walks a third-person player through a level and checks how the joystick, a target in sight and
 * the camera steer its figure. `SetUp` loads the level and starts play with a fire in sight, so
 * tests about free walking first move that fire far away. The figure has two ways of turning:
 * toward a target when there is one, otherwise along its movement.
 */
#include "player/PlayerTPV.h"

#include <gtest/gtest.h>

#include "characters/CustomAgentCharacter.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "player/CameraController.h"
#include "support/FakeTargets.h"
#include "support/LevelScene.h"
#include "support/SceneFixture.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::RotationMode;

namespace {

struct Walk : ::testing::Test {
    SceneFixture f;
    PlayerTPV* player = nullptr;
    CustomAgentCharacter* figure = nullptr;
    FakeFire* fire = nullptr;

    void SetUp() override {
        Gameplay* game = LoadLevel(f, "WalkRun");
        ASSERT_NE(game, nullptr);
        player = dynamic_cast<PlayerTPV*>(game->GetPlayer());
        ASSERT_NE(player, nullptr);
        figure = player->Character();
        ASSERT_NE(figure, nullptr);
        fire = FindFire(*game, "level/Fire");
        f.Step();
        game->Play();
    }
    glm::vec3 Forward() const { return figure->GetTransform().Forward(); }
    glm::vec3 ToolForward() const { return player->thrower->GetTransform().Forward(); }
    // Drops the height and restores unit length, to compare headings on the ground. The vector
    // must not be vertical, or there is no length left to divide by.
    static glm::vec3 Level(glm::vec3 v) { return glm::normalize(glm::vec3(v.x, 0.0f, v.z)); }
};

}  // namespace

TEST_F(Walk, StartShowsTheJoystickHidesTutorialsAndFollowsTheFigure) {
    Gameplay* game = Gameplay::Instance().Get();
    EXPECT_TRUE(game->joystick->Owner().ActiveSelf());
    EXPECT_FALSE(game->tpvTutorial->ActiveSelf());
    EXPECT_EQ(game->cameraController->target.Get(), &figure->Owner());
    EXPECT_NE(player->Ragdoll(), nullptr);
    // A sibling of the figure under the player object, so moving the figure doesn't drag the
    // ragdoll along as a child.
    EXPECT_EQ(player->Ragdoll()->Owner().Parent(), &player->Owner())
        << "the physical copy is not carried by the walking object";
}

TEST_F(Walk, FacesATargetInSightAndSwingsTheTool) {
    f.StepSeconds(2.0f);
    EXPECT_EQ(player->target.Get(), fire);
    EXPECT_EQ(figure->GetRotationMode(), RotationMode::Custom);
    const glm::vec3 toFire = Level(fire->Position() - figure->Position());
    // The body turns on the ground only, so height is ignored here: 0.99 allows about 8 degrees.
    // The tool also tilts, so it is compared in full, within about 18 degrees.
    EXPECT_GT(glm::dot(Forward(), toFire), 0.99f);
    const glm::vec3 toolToFire =
        glm::normalize(fire->Position() - player->thrower->GetTransform().Position());
    EXPECT_GT(glm::dot(ToolForward(), toolToFire), 0.95f);
}

TEST_F(Walk, WithoutATargetItTurnsWhereItWalks) {
    f.StepSeconds(1.0f);
    // Far beyond sight, so the target must be dropped before the turning mode can change.
    fire->GetTransform().SetPosition({30, 0.5f, 30});
    f.Step();
    f.Engine().GetInput().InjectJoystick({-1, 0});
    f.StepSeconds(1.0f);
    EXPECT_EQ(player->target.Get(), nullptr);
    EXPECT_EQ(figure->GetRotationMode(), RotationMode::OrientToMovement);
    // Joystick left maps straight to world -x in this level.
    EXPECT_EQ(figure->MovementDirection(), glm::vec3(-1, 0, 0));
    EXPECT_GT(glm::dot(Forward(), glm::vec3(-1, 0, 0)), 0.99f);
    EXPECT_LT(figure->Position().x, -2.0f);
}

TEST_F(Walk, ATargetStraightAboveKeepsTheFacing) {
    f.StepSeconds(1.0f);
    const glm::vec3 before = Forward();
    // Straight above, the direction on the ground has zero length. Normalising it would give NaN,
    // so the figure has to keep its old heading while the fire remains its target.
    fire->GetTransform().SetPosition(figure->Position() + glm::vec3(0, 3, 0));
    f.StepSeconds(1.0f);
    EXPECT_EQ(player->target.Get(), fire);
    EXPECT_GT(glm::dot(Forward(), before), 0.999f);
    EXPECT_FALSE(std::isnan(Forward().x));
}

TEST_F(Walk, ReleasedJoystickDampsTheAnimationAndStopFreezesTheFigure) {
    fire->GetTransform().SetPosition({30, 0.5f, 30});
    f.Engine().GetInput().InjectJoystick({0, 1});
    f.StepSeconds(1.0f);
    platform::Animator* anim = figure->GetAnimator();
    ASSERT_NE(anim, nullptr);
    EXPECT_GT(anim->GetFloat("velocity"), 0.8f);
    f.Engine().GetInput().InjectJoystick({0, 0});
    // Two frames after release the movement is already zero, but the animation value is still
    // running down. A second later it must be close to rest.
    f.Step(2);
    EXPECT_EQ(figure->MovementDirection(), glm::vec3(0.0f));
    EXPECT_GT(anim->GetFloat("velocity"), 0.1f) << "damped, not cut";
    f.StepSeconds(1.0f);
    EXPECT_LT(anim->GetFloat("velocity"), 0.05f);
    EXPECT_NEAR(anim->GetFloat("direction"), 0.0f, 0.05f);

    // Walks again first, so that `Stop` has a movement to end.
    f.Engine().GetInput().InjectJoystick({1, 0});
    f.StepSeconds(0.5f);
    player->Stop();
    EXPECT_EQ(figure->MovementDirection(), glm::vec3(0.0f));
    // Checked without a frame in between: `Stop` zeroes the value itself and doesn't leave it to
    // the damping.
    EXPECT_EQ(anim->GetFloat("velocity"), 0.0f);
    EXPECT_FALSE(player->Enabled());
    f.StepSeconds(0.5f);
    EXPECT_EQ(figure->MovementDirection(), glm::vec3(0.0f)) << "the joystick no longer steers";
}

TEST_F(Walk, TheEndOfASlowMotionPointsTheCameraBackAtTheWalkingFigure) {
    Gameplay* game = Gameplay::Instance().Get();
    game->SlowMotion(fire->Owner(), 0.5f);
    EXPECT_EQ(game->cameraController->target.Get(), &fire->Owner());
    // 20 frames are about 0.33 s of the 0.5 s, so the camera must still be on the fire. Another 20
    // make 0.67 s and pass the end.
    f.Step(20);
    EXPECT_EQ(game->cameraController->target.Get(), &fire->Owner());
    f.Step(20);  // 0.5 s of real time has passed
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(game->cameraController->target.Get(), &figure->Owner());
}

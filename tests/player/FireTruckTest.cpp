/*
 * Plays the truck's arrival at the start of a level and checks who is hidden, what the camera
 * follows and when the player is released. `Load` loads a scene, finds the truck and starts play;
 * the tests then advance time past points of the drive and look at the state there. The player
 * stays inactive until the truck arrives, and a truck without a path counts as arrived at once.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "characters/CustomAgentCharacter.h"
#include "core/Gameplay.h"
#include "platform/input/Input.h"
#include "player/CameraController.h"
#include "player/FireTruck.h"
#include "player/PlayerFPV.h"
#include "player/PlayerTPV.h"
#include "support/LevelScene.h"
#include "support/LogCapture.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::GameObject;

namespace {

// The truck's path runs 30 m at 10 m/s after a 0.5 s wait: it arrives about 3.5 s in.
struct TruckRun : ::testing::Test {
    SceneFixture f;
    FireTruck* truck = nullptr;

    // Called by each test instead of a `SetUp`, since the scenes differ in their kind of player.
    void Load(const char* scene) {
        Gameplay* game = LoadLevel(f, scene);
        ASSERT_NE(game, nullptr);
        truck = game->Owner().Find("level/Truck")->GetComponent<FireTruck>();
        ASSERT_NE(truck, nullptr);
        game->Play();
    }
    GameObject& Level() const { return *Gameplay::Instance()->Owner().Find("level"); }
    CameraController& Rig() const { return *Gameplay::Instance()->cameraController.Get(); }
    glm::vec3 TruckAt() const { return truck->GetTransform().Position(); }
};

}  // namespace

TEST_F(TruckRun, TheFirstPersonPlayerWaitsForTheDriveThenPlaysAndTheEngineFades) {
    Load("TruckRun");
    GameObject& head = *Level().Find("Player/Head");
    f.Step();
    EXPECT_FALSE(head.ActiveSelf());
    EXPECT_EQ(Rig().target.Get(), &truck->Owner());
    EXPECT_NEAR(TruckAt().z, -30.0f, 1e-3);
    EXPECT_FLOAT_EQ(truck->audioSource->Volume(), 1.0f);  // 1.5 asked, a source tops out at 1

    // About 2 s in, 1.5 s of them driving, so the truck should be mid-way. The bounds are wide to
    // leave room for easing.
    f.StepSeconds(2.0f);
    EXPECT_FALSE(head.ActiveSelf());
    EXPECT_GT(TruckAt().z, -30.0f);
    EXPECT_LT(TruckAt().z, -5.0f);

    // Now about 3.8 s in, just past the 3.5 s arrival: the player is free and the engine has begun
    // to fade but is still audible.
    f.StepSeconds(1.8f);
    EXPECT_TRUE(truck->Arrived());
    EXPECT_TRUE(head.ActiveSelf());
    // A first-person player looks through its own camera, so the follow rig is switched off.
    EXPECT_FALSE(Rig().Owner().ActiveSelf());
    EXPECT_TRUE(Gameplay::Instance()->joystick->Owner().ActiveSelf());
    EXPECT_NEAR(glm::distance(TruckAt(), glm::vec3(2, 0, 0)), 0.0f, 1e-3);
    EXPECT_LT(truck->audioSource->Volume(), 1.0f);

    // At about 5 s the fade must be complete.
    f.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(truck->audioSource->Volume(), 0.0f);
}

TEST_F(TruckRun, AWalkingPlayerIsHiddenForTheDriveAndReleasedExactlyOnce) {
    Load("TruckRunWalker");
    // `FakePlayer` counts its starts, which is how a second release would be noticed.
    auto* walker = dynamic_cast<FakePlayer*>(Gameplay::Instance()->GetPlayer());
    ASSERT_NE(walker, nullptr);
    f.Step();
    EXPECT_FALSE(walker->Owner().ActiveSelf());
    f.StepSeconds(4.0f);
    EXPECT_TRUE(walker->Owner().ActiveSelf());
    EXPECT_EQ(walker->plays, 1);
    EXPECT_EQ(Rig().target.Get(), &walker->Owner());

    // Waking the truck again must not replay the drive. The 6 s wait outlasts a full 3.5 s run, so
    // a repeated release would have happened by then.
    truck->Owner().SetActive(false);
    truck->Owner().SetActive(true);
    f.StepSeconds(6.0f);
    EXPECT_EQ(walker->plays, 1);  // one drive per level
    EXPECT_NEAR(glm::distance(TruckAt(), glm::vec3(2, 0, 0)), 0.0f, 1e-3);
}

TEST_F(TruckRun, OnArrivalTheCameraFollowsAWalkingPlayersFigure) {
    Load("TruckRunFigure");
    auto* walker = dynamic_cast<PlayerTPV*>(Gameplay::Instance()->GetPlayer());
    ASSERT_NE(walker, nullptr);
    f.StepSeconds(4.0f);
    ASSERT_TRUE(truck->Arrived());
    // The camera aims at the figure that walks, not at the player object holding it.
    EXPECT_EQ(Rig().target.Get(), &walker->Character()->Owner());
}

TEST_F(TruckRun, WithoutAPathTheTruckReportsItAndThePlayerStartsAtOnce) {
    Load("TruckRunWalker");
    // Cleared after play has begun but before the first frame, which is where the truck looks for
    // its path.
    truck->path = nullptr;
    LogCapture logs;
    f.Step();
    EXPECT_TRUE(logs.HasError({"level/Truck", "FireTruck needs a path"}));
    EXPECT_TRUE(truck->Arrived());
    EXPECT_EQ(dynamic_cast<FakePlayer*>(Gameplay::Instance()->GetPlayer())->plays, 1);
}

TEST_F(TruckRun, MarkersRideOverTheirHeadFacingTheCameraAndTheCursorFollowsThePointer) {
    Load("TruckRun");
    GameObject& marker = *Level().Find("Marker");
    GameObject& cart = *Level().Find("Cart");
    GameObject& dot = *Level().Find("Cursor/Dot");
    EXPECT_FALSE(dot.ActiveSelf());
    // The touch is given during the drive and never released, so the cursor has a position to show
    // once the player is active.
    f.Engine().GetInput().InjectTouchDown({120, 340});
    f.StepSeconds(4.0f);  // the truck has arrived: the player's camera is the main one
    cart.GetTransform().SetPosition({6, 0, 12});
    f.Step();
    const platform::Transform& camera = Gameplay::Instance()->mainCamera->GetTransform();
    // The marker keeps 2 m above the cart, which has just been moved, so it must have followed
    // within one frame.
    EXPECT_NEAR(glm::distance(marker.GetTransform().Position(), glm::vec3(6, 2, 12)), 0.0f, 1e-4f);
    const glm::vec3 toCamera = glm::normalize(camera.Position() - glm::vec3(6, 2, 12));
    EXPECT_GT(glm::dot(marker.GetTransform().Forward(), toCamera), 0.99f);
    const glm::quat board = Level().Find("Board")->GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::abs(glm::dot(board, camera.Rotation())), 0.9999f);
    EXPECT_EQ(glm::vec2(dot.GetTransform().Position()), glm::vec2(120, 340));
}

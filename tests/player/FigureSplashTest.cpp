/*
 * Sprays a civilian's physical body in a loaded level and watches its balance state: a foreign
 * thrower must fell it and let it recover, its own must not. `SetUp` has to leave the figure
 * standing, or a later loss of balance would prove nothing.
 */
#include "player/FigureSplash.h"

#include <gtest/gtest.h>

#include "characters/CustomAgentCharacter.h"
#include "core/Gameplay.h"
#include "platform/character/BalanceBehaviour.h"
#include "platform/character/Muscle.h"
#include "platform/navigation/NavMesh.h"
#include "support/LevelScene.h"
#include "targets/Person.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::BalanceState;

namespace {

struct Splash : ::testing::Test {
    SceneFixture f;
    Person* civilian = nullptr;
    platform::BalanceBehaviour* balance = nullptr;
    std::vector<platform::Collider*> buffer;

    void SetUp() override {
        // The cache is shared between tests, so it is emptied before the level loads.
        platform::NavMesh::ClearCache();
        Gameplay* game = LoadLevel(f, "CivilianRun");
        ASSERT_NE(game, nullptr);
        civilian = game->Owner().Find("level/Walker")->GetComponent<Person>();
        ASSERT_NE(civilian, nullptr);
        balance = civilian->Ragdoll()->Owner().GetComponent<platform::BalanceBehaviour>();
        ASSERT_NE(balance, nullptr);
        f.StepSeconds(1.0f);  // landed and standing
        ASSERT_EQ(balance->State(), BalanceState::Balanced);
    }

    // Sprays the civilian's chest from the south for `seconds`, as the hose's splash does.
    void Spray(const platform::GameObject& thrower, float seconds) {
        // One push a frame at 60 frames a second: 0.5 s makes 30 pushes.
        for (int i = 0; i < seconds * 60; ++i) {
            // Read anew each frame because the body moves as it is hit.
            const glm::vec3 chest = civilian->Ragdoll()->GetMuscle(5)->GetTransform().Position();
            FigureSplash::Push(chest, 1.0f, chest - glm::vec3(0, 0, 4), 16.0f, thrower, buffer);
            f.Step();
        }
    }
};

}  // namespace

TEST_F(Splash, TheStreamKnocksAStandingCivilianOverAndItGetsUpAgain) {
    platform::GameObject hose("Hose");
    Spray(hose, 0.5f);
    EXPECT_NE(balance->State(), BalanceState::Balanced);
    Spray(hose, 0.5f);  // a fallen figure is left alone
    f.StepSeconds(6.0f);
    EXPECT_EQ(balance->State(), BalanceState::Balanced) << "back on its feet";
}

TEST_F(Splash, AThrowerNeverKnocksItsOwnFigureOver) {
    // The thrower is the civilian's own character object. It sprays for 1 s, twice as long as the
    // burst that fells the figure for a stranger.
    platform::GameObject& hand = civilian->Character()->Owner();
    Spray(hand, 1.0f);
    EXPECT_EQ(balance->State(), BalanceState::Balanced);
}

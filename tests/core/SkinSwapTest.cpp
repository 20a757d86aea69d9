/*
 * Loads small levels with a chosen skin already unlocked and checks which object ends up as the
 * level's player. A skin with a walking model replaces the old figure at the same place and
 * heading; a skin without a usable model, or a first-person level, leaves the old player in
 * charge. The tests look at the level straight after loading, then step it where destruction or
 * physics needs time to show.
 */
#include <gtest/gtest.h>

#include "characters/CustomAgentCharacter.h"
#include "core/Gameplay.h"
#include "platform/scene/Resources.h"
#include "player/PlayerTPV.h"
#include "progression/ShopManager.h"
#include "support/LevelScene.h"
#include "support/LogCapture.h"

using emberhold::Gameplay;
using emberhold::PlayerTPV;
using namespace emberhold::test;

namespace {

// The swap with the current skin set before the level loads. An extra resource folder holds a
// walking skin model ("Police"), a model without a player ("DJ") and a catalogue with a skin
// that has no model ("Ghost").
struct SkinSwap : ::testing::Test {
    SceneFixture f;
    LogCapture log;

    void SetUp() override {
        // The SkinSwap folder is listed ahead of the shared fixtures and the game's assets. The
        // roots must be set before a test body calls Load, because the skin models are looked up
        // from there.
        platform::Resources::SetSearchRoots({EMBERHOLD_FIXTURES_DIR "/SkinSwap",
                                             EMBERHOLD_FIXTURES_DIR, EMBERHOLD_ASSETS_DIR,
                                             EMBERHOLD_GENERATED_ASSETS_DIR});
    }

    Gameplay& Load(const std::string& skin, const std::string& scene = "SkinSwapWalk") {
        // Unlocking has to come before LoadLevel: the tests expect the swap to be finished when
        // the load returns, before any step.
        ShopManager::Instance()->Unlock(skin);
        Gameplay* game = LoadLevel(f, scene);
        EXPECT_NE(game, nullptr) << scene;
        return *game;
    }
};

}  // namespace

TEST_F(SkinSwap, AWalkingSkinTakesTheOldFiguresPlaceWithItsPhysicalCopy) {
    Gameplay& game = Load("Police");
    // Held as a Ref, not a bare pointer, so that the check after stepping can tell that the old
    // figure was destroyed.
    platform::Ref<platform::GameObject> old(game.Owner().Find("level/Player"));
    auto* player = dynamic_cast<PlayerTPV*>(game.GetPlayer());
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(&player->Owner(), game.Owner().Find("Police"));
    const platform::Transform& placed = player->Character()->GetTransform();
    EXPECT_NEAR(glm::distance(placed.Position(), glm::vec3(2, 0, 3)), 0.0f, 1e-4f);
    // Forward is a unit vector, so an x of 1 leaves nothing for the other axes and fixes the
    // heading fully.
    EXPECT_NEAR(placed.Forward().x, 1.0f, 1e-4f) << "turned like the old figure";
    // Muscle 0 is the hips, which stand 0.95 above the figure's origin: (2, 0, 3) becomes (2,
    // 0.95, 3).
    const platform::Muscle* hips = player->Ragdoll()->GetMuscle(0);
    ASSERT_NE(hips, nullptr);
    EXPECT_NEAR(glm::distance(hips->GetTransform().Position(), glm::vec3(2, 0.95f, 3)), 0.0f,
                0.05f);
    // Half a second lets the old figure's destruction take effect and physics act on the new one,
    // hence the wider 0.15 tolerance below.
    f.StepSeconds(0.5f);
    EXPECT_FALSE(old);
    EXPECT_EQ(game.state, Gameplay::GameState::WarmUp);
    EXPECT_NEAR(glm::distance(hips->GetTransform().Position(), glm::vec3(2, 0.95f, 3)), 0.0f, 0.15f)
        << "the physical copy stands with the figure";
}

TEST_F(SkinSwap, SkinWithoutAModelKeepsThePlayer) {
    Gameplay& game = Load("Ghost");
    platform::GameObject* old = game.Owner().Find("level/Player");
    ASSERT_EQ(&game.GetPlayer()->Owner(), old);
    EXPECT_TRUE(old->ActiveInHierarchy());
    EXPECT_TRUE(log.HasError({"Players/Ghost"}));
}

TEST_F(SkinSwap, ModelWithoutAWalkingPlayerKeepsTheOldPlayerAndStaysInTheLevel) {
    Gameplay& game = Load("DJ");
    platform::GameObject* old = game.Owner().Find("level/Player");
    ASSERT_EQ(&game.GetPlayer()->Owner(), old);
    EXPECT_TRUE(old->ActiveInHierarchy());
    // The model is placed before it proves to have no walking player, and it is left in the level
    // rather than removed.
    EXPECT_NE(game.Owner().Find("DJ"), nullptr);
    // Destruction shows only after a step, so the old player is looked up once more afterwards.
    f.Step();
    EXPECT_NE(game.Owner().Find("level/Player"), nullptr);
}

TEST_F(SkinSwap, AFirstPersonRiderIsNeverSwapped) {
    Gameplay& game = Load("Police", "SkinSwap");
    platform::GameObject* old = game.Owner().Find("level/Player");
    ASSERT_EQ(&game.GetPlayer()->Owner(), old);
    // The cast relies on the SkinSwap scene using a FakePlayer. One init means the kept player was
    // started once, not again by a swap attempt.
    EXPECT_EQ(static_cast<FakePlayer*>(game.GetPlayer())->inits, 1);
    EXPECT_EQ(game.Owner().Find("Police"), nullptr) << "no walking figure placed beside it";
}

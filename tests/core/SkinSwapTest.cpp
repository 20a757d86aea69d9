#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "platform/scene/Resources.h"
#include "progression/ShopManager.h"
#include "support/FakeTargets.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using emberhold::Gameplay;
using namespace emberhold::test;

namespace {

// The swap with the current skin set before the level loads. An extra resource folder holds a
// skin model with a player of its own ("Police") and a catalogue with a skin that has no model
// ("Ghost"); the shipped models carry none yet.
struct SkinSwap : ::testing::Test {
    SceneFixture f;
    LogCapture log;

    void SetUp() override {
        RegisterFakes();
        GameManager::SetInitialized(true);
        platform::Resources::SetSearchRoots({EMBERHOLD_FIXTURES_DIR "/SkinSwap",
                                             EMBERHOLD_FIXTURES_DIR, EMBERHOLD_ASSETS_DIR,
                                             EMBERHOLD_GENERATED_ASSETS_DIR});
    }

    Gameplay& Load(const std::string& skin) {
        ShopManager::Instance()->Unlock(skin);
        f.LoadScene("SkinSwap");
        return *Gameplay::Instance().Get();
    }
};

}  // namespace

TEST_F(SkinSwap, BoughtSkinWithAPlayerTakesThePlaceOfTheOldOne) {
    Gameplay& game = Load("Police");
    platform::Ref<platform::GameObject> old(game.Owner().Find("level/Player"));
    auto* player = static_cast<FakePlayer*>(game.GetPlayer());
    ASSERT_EQ(&player->Owner(), game.Owner().Find("Police"));
    EXPECT_EQ(player->inits, 1);
    const platform::Transform& placed = player->GetTransform();
    EXPECT_NEAR(glm::distance(placed.Position(), glm::vec3(2, 0, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(placed.Forward().x, 1.0f, 1e-5f);  // turned like the old player
    f.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(game.state, Gameplay::GameState::WarmUp);
}

TEST_F(SkinSwap, SkinWithoutAModelKeepsThePlayer) {
    Gameplay& game = Load("Ghost");
    platform::GameObject* old = game.Owner().Find("level/Player");
    ASSERT_EQ(&game.GetPlayer()->Owner(), old);
    EXPECT_TRUE(old->ActiveInHierarchy());
    EXPECT_EQ(static_cast<FakePlayer*>(game.GetPlayer())->inits, 1);
    EXPECT_TRUE(log.HasError({"Players/Ghost"}));
}

TEST_F(SkinSwap, ModelWithoutAPlayerKeepsTheOldPlayerAndStaysInTheLevel) {
    Gameplay& game = Load("DJ");
    platform::GameObject* old = game.Owner().Find("level/Player");
    ASSERT_EQ(&game.GetPlayer()->Owner(), old);
    EXPECT_TRUE(old->ActiveInHierarchy());
    EXPECT_EQ(static_cast<FakePlayer*>(game.GetPlayer())->inits, 1);
    EXPECT_NE(game.Owner().Find("DJ"), nullptr);
    f.Step();
    EXPECT_NE(game.Owner().Find("level/Player"), nullptr);
}

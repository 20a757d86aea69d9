#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "characters/CustomAgentCharacter.h"
#include "core/GameConst.h"
#include "core/Gameplay.h"
#include "platform/navigation/NavMesh.h"
#include "player/PlayerTPV.h"
#include "support/LevelScene.h"

using namespace emberhold;
using namespace emberhold::test;

// The bot walks a third-person figure with the joystick alone: round a wall along the mesh,
// up to within sight of the fire, where it stops to spray; a fire that holds out (this one
// never burns down) draws it closer.
TEST(BotWalk, WalksRoundTheWallStopsInsideTheSightRadiusAndCloserWhenTheFireHoldsOut) {
    platform::NavMesh::ClearCache();
    SceneFixture f;
    Gameplay* game = LoadLevel(f, "WalkAround");
    ASSERT_NE(game, nullptr);
    AutoplayBot bot(f.Engine(), {});
    auto* player = dynamic_cast<PlayerTPV*>(game->GetPlayer());
    ASSERT_NE(player, nullptr);
    f.Step();
    game->Play();
    const glm::vec3 fire = game->Owner().Find("level/Fire")->GetTransform().Position();
    auto left = [&] {
        const glm::vec3 at = player->Position();
        return glm::length(glm::vec2(fire.x - at.x, fire.z - at.z));
    };
    float westmost = 100.0f;
    for (int i = 0; i < 60 * 7; ++i) {
        f.Step();
        westmost = std::min(westmost, player->Position().x);
    }
    EXPECT_LT(westmost, -10.0f) << "went round the wall's west end";
    const float stop = GameConst::Data().sightRadius - 1.5f;
    EXPECT_LT(left(), stop + 0.3f);
    EXPECT_GT(left(), stop - 1.0f) << "stopped within sight, not on the fire";
    EXPECT_LT(player->Character()->Speed(), 0.2f);
    f.StepSeconds(8.0f);
    EXPECT_LT(left(), 2.3f);
}

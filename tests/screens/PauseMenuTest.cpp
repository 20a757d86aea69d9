#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/LevelTimer.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "progression/UserSettings.h"
#include "screens/PauseMenu.h"
#include "support/SceneFixture.h"

using namespace emberhold;
using namespace emberhold::test;

// Paused, nothing runs on game time: not the level timer, and not even a slow motion that ends
// meanwhile wakes it; resuming restores the scale the slow motion left.
TEST(PauseMenu, HoldsGameTimeThroughASlowMotionEndAndSwitchesTheSound) {
    SceneFixture f;
    f.LoadScene("Gameplay");
    f.Step(3);
    Gameplay* game = Gameplay::Instance().Get();
    ASSERT_NE(game, nullptr);
    game->Play();
    f.Step();
    PauseMenu* menu = platform::FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    game->SlowMotion(game->Owner(), 0.5f);
    menu->Pause();
    EXPECT_TRUE(menu->panel->ActiveSelf());
    const auto* timer = game->Owner().GetComponent<LevelTimer>();
    const float left = timer->Remaining();
    f.Step(90);  // 1.5 s of real time: the slow motion's end passes
    EXPECT_FALSE(game->IsSlowing());
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_EQ(timer->Remaining(), left);

    const bool sound = UserSettings::Instance()->SoundOn();
    menu->ToggleSound();
    EXPECT_NE(UserSettings::Instance()->SoundOn(), sound);
    EXPECT_EQ(menu->soundLabel->text, sound ? "SOUND OFF" : "SOUND ON");
    EXPECT_EQ(menu->soundIcon->sprite, sound ? "Sprites/IconSoundOff" : "Sprites/IconSoundOn");
    menu->ToggleSound();
    EXPECT_EQ(menu->soundIcon->sprite, sound ? "Sprites/IconSoundOn" : "Sprites/IconSoundOff");
    EXPECT_EQ(UserSettings::Instance()->SoundOn(), sound);

    menu->Resume();
    EXPECT_FALSE(menu->panel->ActiveSelf());
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    f.Step(30);
    EXPECT_LT(timer->Remaining(), left);
}

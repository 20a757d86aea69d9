/*
 * Checks the loading panel's show, timed hide and fade, and the reloading of scenes. Both go
 * through one shared SceneMaster, whose panel has to survive when the loaded scenes are replaced.
 * Timings are checked by stepping frames to just before and just after the moment a change is due.
 */
#include <gtest/gtest.h>

#include "core/LoadingPanel.h"
#include "core/SceneMaster.h"
#include "platform/scene/SceneManager.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

namespace {

struct Loading : ::testing::Test {
    SceneFixture f;
    // Members are built in the order they are declared, so f sets up the engine before the
    // SceneMaster is fetched and its panel read.
    SceneMaster* master = SceneMaster::Instance();
    LoadingPanel* panel = master->loadingPanel.Get();
    bool Shown() const { return panel->Owner().ActiveSelf(); }
};

}  // namespace

TEST_F(Loading, PanelStartsHiddenAndShowsTheIndicatorOrTheShield) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LoadingPanel::Instance().Get(), panel);
    EXPECT_FALSE(Shown());
    master->ShowLoading(1.0f, false);
    EXPECT_TRUE(panel->loadingObject->ActiveSelf());
    EXPECT_FALSE(panel->shieldObject->ActiveSelf());
    master->ShowLoading(1.0f, true);
    EXPECT_FALSE(panel->loadingObject->ActiveSelf());
    EXPECT_TRUE(panel->shieldObject->ActiveSelf());
}

TEST_F(Loading, HidesItselfAfterItsTimeWithoutFading) {
    master->ShowLoading(1.5f, false);
    f.StepSeconds(1.45f);
    EXPECT_TRUE(Shown());
    // 1.55 s in total, just past the 1.5 s asked for.
    f.StepSeconds(0.1f);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(panel->CanvasGroup->alpha, 1.0f);
}

TEST_F(Loading, HideFadesOutOverAFifthOfASecond) {
    master->ShowLoading(1.0f, true);
    f.StepSeconds(0.1f);
    master->HideLoading();
    // 6 frames are 0.1 s, half of the fade; 13 make 0.217 s and finish it.
    f.Step(6);
    EXPECT_TRUE(Shown());
    EXPECT_GT(panel->CanvasGroup->alpha, 0.0f);
    EXPECT_LT(panel->CanvasGroup->alpha, 1.0f);
    f.Step(7);
    EXPECT_FALSE(Shown());
}

TEST_F(Loading, ShowDuringAFadeRestoresFullOpacity) {
    master->ShowLoading(1.0f, false);
    master->HideLoading();
    f.Step(5);
    master->ShowLoading(1.0f, false);
    EXPECT_FLOAT_EQ(panel->CanvasGroup->alpha, 1.0f);
    // Longer than the 0.2 s fade, so a fade still running would have hidden the panel by now.
    f.StepSeconds(0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(panel->CanvasGroup->alpha, 1.0f);
}

TEST_F(Loading, ReloadReplacesEveryLoadedSceneAndKeepsThePanel) {
    auto& scenes = f.Engine().Scenes();
    ASSERT_TRUE(
        scenes.LoadScene("Gameplay", platform::LoadSceneMode::Single));  // opens Main on first boot
    f.Step(2);
    ASSERT_EQ(scenes.LoadedScenes().size(), 2u);
    // Gameplay and Main are both loaded here; reloading the one still leaves a single scene.
    master->ReloadScene(SceneID::Gameplay);
    f.Step(2);
    ASSERT_EQ(scenes.LoadedScenes().size(), 1u);
    EXPECT_EQ(scenes.LoadedScenes()[0]->Name(), "Gameplay");
    EXPECT_EQ(master->loadingPanel.Get(), panel);
    master->ReloadScene(SceneID::Shop);  // not loaded: nothing happens
    master->CloseScene(SceneID::Shop);
    f.Step(2);
    EXPECT_EQ(scenes.LoadedScenes().size(), 1u);
}

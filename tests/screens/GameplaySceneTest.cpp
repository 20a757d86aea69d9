/*
 * Loads the Gameplay scene and checks that the meta widgets are present, wired and hidden or shown
 * as the profile demands. Profile values are set before the load, because the widgets read them as
 * they come up. Objects are found by their path below the Canvas root, which also reaches those
 * that are still inactive.
 */
#include <gtest/gtest.h>

#include "platform/scene/Lifetime.h"
#include "progression/Profile.h"
#include "screens/CollectAnimation.h"
#include "screens/GlobalCoin.h"
#include "screens/Leaderboard.h"
#include "screens/LevelBar.h"
#include "screens/Rate.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;
using platform::GameObject;

namespace {

// Without a Canvas the test is marked as failed and an empty one is returned, so lookups below it
// give null.
GameObject& Canvas() {
    for (GameObject* root : platform::AllRoots())
        if (root->Name() == "Canvas") return *root;
    ADD_FAILURE() << "no Canvas";
    return GameObject::Create("Canvas");
}

// Null means that either the object or the component is missing, so check it before use.
template <class T>
T* On(const std::string& path) {
    GameObject* obj = Canvas().Find(path);
    return obj ? obj->GetComponent<T>() : nullptr;
}

}  // namespace

TEST(GameplayScreens, LevelScreenCarriesTheMetaPiecesAndLoadsCleanly) {
    SceneFixture f;
    Profile::Instance()->SetCoins(320);
    LogCapture logs;
    f.LoadScene("Gameplay");
    f.Step(2);
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();

    LevelBar* bar = On<LevelBar>("LevelBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->dotAmount, 5);
    EXPECT_FALSE(bar->canvasGroup->Owner().ActiveSelf());  // shown at level end
    EXPECT_EQ(On<GlobalCoin>("CoinCounter")->coinText->text, "320");

    GameObject* panel = Canvas().Find("EndPanel/WinPanel/Leaderboard");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy());  // shown with the win panel
    Leaderboard* board = panel->GetComponent<Leaderboard>();
    ASSERT_NE(board, nullptr);
    // The panel is still hidden, so the search has to include inactive rows.
    EXPECT_GE(board->content->GetComponentsInChildren<RankItemView>(true).size(), 8u);
    ASSERT_NE(board->playerRankItem.Get(), nullptr);
    EXPECT_NE(board->playerRankItem->scoreText.Get(), nullptr);

    Canvas().Find("EndPanel")->SetActive(true);  // the coin burst wakes with the result screen
    for (const char* path : {"EndPanel/Reward/CoinBurst", "StarCollect"}) {
        CollectAnimation* anim = On<CollectAnimation>(path);
        ASSERT_NE(anim, nullptr) << path;
        EXPECT_EQ(anim->icons.size(), 10u) << path;
        EXPECT_NE(anim->target.Get(), nullptr) << path;
    }
    Rate* rate = On<Rate>("RatePrompt");
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->content->ActiveSelf());
    EXPECT_EQ(rate->starGroup->Children().size(), 5u);
}

TEST(GameplayScreens, RatePromptShowsAtLevelEight) {
    SceneFixture f;
    // Must come before the load, since the prompt decides by the level it finds then.
    Profile::Instance()->SetLevel(8);
    f.LoadScene("Gameplay");
    f.Step(2);
    EXPECT_TRUE(On<Rate>("RatePrompt")->content->ActiveSelf());
    // The leaderboard's rows fill in when the win panel shows it.
    GameObject* panel = Canvas().Find("EndPanel/WinPanel/Leaderboard");
    Canvas().Find("EndPanel")->SetActive(true);
    // The leaderboard becomes active only when both parents are, and that is what fills rankItems.
    Canvas().Find("EndPanel/WinPanel")->SetActive(true);
    const Leaderboard& board = *panel->GetComponent<Leaderboard>();
    EXPECT_EQ(board.rankItems.size(), 8u);
    EXPECT_EQ(board.playerRankItem->rankText->text, Leaderboard::RankLabel(Leaderboard::Rank()));
}

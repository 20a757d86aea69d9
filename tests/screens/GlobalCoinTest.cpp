/*
 * Checks the coin label against the two events that change it: a preview is shown at once as sent,
 * while a new balance is counted towards over several frames. The counter takes the Profile's
 * balance when the scene loads, so the first test sets it beforehand.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/scene/Lifetime.h"
#include "progression/Profile.h"
#include "screens/GlobalCoin.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

TEST(GlobalCoin, ShowsCoinsThenPreviewsThenTheNewBalance) {
    SceneFixture f;
    Profile::Instance()->SetCoins(1000);
    f.LoadScene("MetaScreens");
    GlobalCoin* counter = platform::FindObjectOfType<GlobalCoin>();
    ASSERT_NE(counter, nullptr);
    const platform::Text& label = *counter->coinText;
    EXPECT_EQ(label.text, "1000");
    EventManager& bus = *EventManager::Instance();
    for (int preview : {1000, 1067, 1150}) {
        bus.PostNotification(GameEvent::OnPreviewCoin, nullptr, preview);
        EXPECT_EQ(label.text, std::to_string(preview));
    }
    bus.PostNotification(GameEvent::OnPreviewCoin, nullptr);  // no payload: nothing to show
    EXPECT_EQ(label.text, "1150");
    Profile::Instance()->SetCoins(1200);
    EXPECT_EQ(label.text, "1150") << "a new balance counts up";
    f.Step();
    // One frame covers part of the way, hence the strict bounds; 0.6 seconds are enough for all of
    // it.
    const int first = std::stoi(label.text);
    EXPECT_GT(first, 1150);
    EXPECT_LT(first, 1200);
    f.StepSeconds(0.6f);
    EXPECT_EQ(label.text, "1200");
    Profile::Instance()->SetCoins(700);  // a purchase counts down
    f.Step();
    EXPECT_LT(std::stoi(label.text), 1200);
    f.StepSeconds(0.6f);
    EXPECT_EQ(label.text, "700");
}

TEST(GlobalCoin, DisabledCounterIgnoresTheBusAndCatchesUpWhenEnabled) {
    SceneFixture f;
    f.LoadScene("MetaScreens");
    GlobalCoin* counter = platform::FindObjectOfType<GlobalCoin>();
    counter->Owner().SetActive(false);
    Profile::Instance()->SetCoins(5);
    EventManager::Instance()->PostNotification(GameEvent::OnPreviewCoin, nullptr, 9);
    EXPECT_EQ(counter->coinText->text, "0");
    counter->Owner().SetActive(true);
    // No Step runs before this check, so enabling the counter reads the balance itself, without
    // counting up. The preview of 9 is lost.
    EXPECT_EQ(counter->coinText->text, "5");
}

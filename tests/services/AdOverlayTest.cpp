/*
 * Exercises the panel that represents a simulated ad on screen: its countdown, its close button
 * and its hold on touches. Tests start the ads, show one, then step frames so the panel can follow
 * the network's state. A close travels from the tap to the network, which clears its screen, and a
 * step later to the caller's callback. Without a current set of platform services there is no
 * network to draw for, and no overlay is made.
 */
#include "services/AdOverlay.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/RectTransform.h"
#include "services/ServicesFixture.h"

namespace emberhold::test {
namespace {

class AdOverlayTest : public ServicesFixture {
protected:
    // Looks the overlay up afresh on each call and yields null when the scene has none, which
    // PanelShown treats as not shown.
    AdOverlay* Overlay() const { return platform::FindObjectOfType<AdOverlay>(); }

    bool PanelShown() const {
        const AdOverlay* overlay = Overlay();
        return overlay && overlay->panel && overlay->panel->ActiveSelf();
    }

    void Tap(glm::vec2 point) {
        auto& input = scene.Engine().GetInput();
        input.InjectTouchDown(point);
        Step();
        input.InjectTouchUp(point);
        Step();
    }
};

TEST_F(AdOverlayTest, RewardedAdIsClosedByPressingTheCloseButton) {
    Ads& ads = StartAds();
    ASSERT_TRUE(Overlay());
    EXPECT_FALSE(PanelShown());
    // Stays empty until the callback runs, which keeps "not answered yet" apart from an answer of
    // false.
    std::optional<bool> answer;
    ads.ShowRewardedAd([&](bool ok) { answer = ok; }, "skip_level");
    Step();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Overlay()->title->text, "REWARDED AD");
    EXPECT_EQ(Overlay()->countdown->text, "Close in 3");
    EXPECT_FALSE(Overlay()->CloseTarget());

    // CloseTarget is still empty during the countdown, so the early tap takes its position from
    // the button's rectangle instead.
    const glm::vec2 corner =
        Overlay()->closeButton->Owner().GetComponent<platform::RectTransform>()->Rect().Center();
    Tap(corner);  // too early: the button does not take it yet
    EXPECT_TRUE(services.ads.Screen());
    EXPECT_FALSE(answer);

    StepRealSeconds(3.0);
    EXPECT_EQ(Overlay()->countdown->text, "Tap X to close");
    const auto target = Overlay()->CloseTarget();
    ASSERT_TRUE(target);
    Tap(*target);
    EXPECT_FALSE(services.ads.Screen());
    Step();  // the closed event
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(PanelShown());
}

TEST_F(AdOverlayTest, PanelTakesTouchesMeantForTheGame) {
    Ads& ads = StartAds();
    // A gap of zero lets the interstitial open right after start-up.
    ads.SetInterstitialIntervalTime(0);
    auto& below = platform::GameObject::Create("GameButton");
    auto& rect = below.AddComponent<platform::RectTransform>();
    // Anchors from corner to corner with no extra size stretch the button over its whole parent
    // area, so the tap below lands on it unless the panel takes the touch.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    int clicks = 0;
    below.AddComponent<platform::Button>().AddListener([&] { ++clicks; });
    Step();
    ads.ShowInterstitial("next_level_click");
    Step();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Overlay()->title->text, "AD");
    Tap({270.0f, 480.0f});
    EXPECT_EQ(clicks, 0);
}

TEST_F(AdOverlayTest, RealAdNetworksGetNoOverlay) {
    platform::Services::SetCurrent(nullptr);
    EXPECT_EQ(AdOverlay::Network(), nullptr);
    Ads::Instance()->InternalInit();
    EXPECT_FALSE(Overlay());
}

}  // namespace
}  // namespace emberhold::test

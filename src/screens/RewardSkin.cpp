/*
 * Offers the skin tied to the current level in exchange for a rewarded ad, then hands control back
 * to the result screen. Enabling picks the skin and builds its model; a completed ad and the skip
 * button both end in Close, which triggers the next-level step once at most. An ad that is not
 * completed changes nothing, so the screen stays open.
 */
#include "screens/RewardSkin.h"

#include "core/SceneMaster.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/Lifetime.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "screens/ResultScreen.h"
#include "screens/SkinStand.h"
#include "screens/UnlockSkinPanel.h"
#include "services/Ads.h"
#include "services/RewardTrace.h"

namespace emberhold {

void RewardSkin::OnEnable() {
    skinInProgress = UnlockSkinPanel::SkinFor(Profile::CurrentLevel());
    // Enabling again would otherwise stack a second model under the holder. The handle is cleared
    // before the early return below, so it never keeps pointing at the destroyed object.
    if (platform::GameObject* old = model.Get()) platform::Destroy(*old);
    model = nullptr;
    ShopManager* shop = ShopManager::Instance();
    platform::GameObject* holder = skinWraper.Get();
    if (!shop || !holder) return;
    if (const platform::GameObject* tmpl = shop->GetSkinModel(skinInProgress))
        model = &platform::Instantiate(*tmpl, holder);
    if (platform::GameObject* shown = model.Get()) SkinStand::StandStill(*shown);
}

void RewardSkin::OnClaimClick() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const PlayerSkin skin = skinInProgress;
    // The answer can arrive after the screen is gone, so the callback holds a copy of the skin and
    // a Ref. The unlock then still happens; just the closing depends on the screen.
    platform::Ref<RewardSkin> self(this);
    ads->ShowRewardedAd(
        [self, skin](bool completed) {
            if (!completed) return;
            // Default is every player's from the start: claiming it must not reselect it.
            ShopManager* shop = ShopManager::Instance();
            if (shop && skin != PlayerSkin::Default) shop->Unlock(SkinName(skin));
            platform::Trace::Emit("reward",
                                  {{"what", "skin"}, {"amount", 1}, {"skin", SkinName(skin)}});
            if (RewardSkin* screen = self.Get()) screen->Close();
        },
        "");
}

void RewardSkin::OnSkipClick() {
    Close();
}

void RewardSkin::Close() {
    // A late ad answer after a skip must not advance the level a second time.
    if (closed) return;
    closed = true;
    if (SceneMaster* scenes = SceneMaster::Instance()) scenes->CloseScene(SceneID::RewardSkin);
    if (ResultScreen* result = ResultScreen::Current()) result->OnNextClicked();
}

void RewardSkin::Reflect(platform::TypeBuilder<RewardSkin>& t) {
    t.Field("skinWraper", &RewardSkin::skinWraper)
        .Method("OnClaimClick", &RewardSkin::OnClaimClick)
        .Method("OnSkipClick", &RewardSkin::OnSkipClick)
        .Method("Close", &RewardSkin::Close);
}

}  // namespace emberhold

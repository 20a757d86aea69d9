#include "screens/RewardSkin.h"

#include "characters/CustomAgentCharacter.h"
#include "core/SceneMaster.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "screens/ResultScreen.h"
#include "screens/UnlockSkinPanel.h"
#include "services/Ads.h"
#include "services/RewardTrace.h"

namespace emberhold {

void RewardSkin::OnEnable() {
    const Profile* profile = Profile::Instance();
    skinInProgress = UnlockSkinPanel::SkinFor(profile ? profile->Level() : 1);
    if (platform::GameObject* old = model.Get()) platform::Destroy(*old);
    model = nullptr;
    ShopManager* shop = ShopManager::Instance();
    platform::GameObject* holder = skinWraper.Get();
    if (!shop || !holder) return;
    if (const platform::GameObject* tmpl = shop->GetSkinModel(skinInProgress))
        model = &platform::Instantiate(*tmpl, holder);
    if (platform::GameObject* shown = model.Get()) StandStill(*shown);
}

void RewardSkin::StandStill(platform::GameObject& shown) {
    // A figure on display only stands: no walking, and no physical copy to fall about.
    for (auto* c : shown.GetComponentsInChildren<CustomAgentCharacter>(true)) c->SetEnabled(false);
    if (auto* ragdoll = shown.GetComponentInChildren<platform::ActiveRagdoll>(true))
        ragdoll->Owner().SetActive(false);
}

void RewardSkin::Update() {
    platform::GameObject* holder = skinWraper.Get();
    if (!holder) return;
    platform::Transform& t = holder->GetTransform();
    const float step = TURN_RATE * platform::Time::UnscaledDeltaTime();
    t.SetRotation(platform::Transform::Euler({0.0f, step, 0.0f}) * t.Rotation());
}

void RewardSkin::OnClaimClick() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const PlayerSkin skin = skinInProgress;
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

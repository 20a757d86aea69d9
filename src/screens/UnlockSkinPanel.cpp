#include "screens/UnlockSkinPanel.h"

#include <string>

#include "core/SceneMaster.h"
#include "platform/Engine.h"
#include "platform/tween/TweenRunner.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"

namespace {

constexpr int32_t L = ShopManager::LEVEL_TO_UNLOCK;

}  // namespace

PlayerSkin UnlockSkinPanel::SkinFor(int32_t level) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return PlayerSkin::Default;
    // Floor division: a level below 1 from a damaged record still names a block.
    const int64_t index = (static_cast<int64_t>(level) - 1 - StepsBefore(level)) / L;
    return shop->SkinInProgress(static_cast<int32_t>(index));
}

int32_t UnlockSkinPanel::StepsBefore(int32_t level) {
    const int64_t r = (static_cast<int64_t>(level) - 1) % L;
    return static_cast<int32_t>(r < 0 ? r + L : r);
}

void UnlockSkinPanel::OnEnable() {
    const int32_t level = Profile::CurrentLevel();
    const PlayerSkin skin = SkinFor(level);
    const bool earning = skin != PlayerSkin::Default;
    // Both paths come from a skin of the enumeration, never from stored text.
    const std::string name = SkinName(skin);
    platform::Image* secret = skinImageSecret.Get();
    platform::Image* fill = fillSkinImage.Get();
    if (secret) secret->sprite = "SkinPreviewSecret/" + name;
    if (!fill) return;
    fill->sprite = (earning ? "Sprites/" : "SkinPreviewSecret/") + name;
    const int32_t steps = StepsBefore(level);
    const float start = static_cast<float>(steps) / L;
    const float end = static_cast<float>(steps + 1) / L;
    // Decided on whole steps: the float sum of the fractions may land just below 1.
    const bool complete = steps + 1 == L;
    fill->fillAmount = start;
    platform::Ref<platform::Image> target(fill);
    fillTween =
        platform::Engine::Current().Tweens().Float(start, end, FILL_TIME, [target](float v) {
            if (platform::Image* image = target.Get()) image->fillAmount = v;
        });
    // Real time: the result screen keeps its pace through a barrel's slow motion.
    fillTween->SetDelay(FILL_DELAY).SetRealTime().SetTarget(*fill).OnComplete([complete, earning] {
        if (!complete || !earning) return;
        if (SceneMaster* scenes = SceneMaster::Instance()) scenes->OpenScene(SceneID::RewardSkin);
    });
}

void UnlockSkinPanel::OnDisable() {
    // A panel hidden mid-fill starts over when shown again; it must not open the screen later.
    if (fillTween) fillTween->Kill();
    fillTween.reset();
}

void UnlockSkinPanel::Reflect(platform::TypeBuilder<UnlockSkinPanel>& t) {
    t.Field("skinImageSecret", &UnlockSkinPanel::skinImageSecret)
        .Field("fillSkinImage", &UnlockSkinPanel::fillSkinImage);
}

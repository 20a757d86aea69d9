/*
 * Runs the skin shop: it pairs tiles with preview models, sells a random skin for coins and pays
 * coins for ads. Enabling collects the tiles and models that the other methods work on. A tile's
 * selection or unlock comes back through its OnSelect callback to OnItemSelected, which refreshes
 * the tiles and the preview. Balance changes arrive over the event bus and end in
 * RefreshUnlockButton. Disabling undoes what enabling did to the screens below and to the bus.
 */
#include "screens/ShopScene.h"

#include <algorithm>
#include <limits>

#include "core/EventManager.h"
#include "core/SceneMaster.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Random.h"
#include "platform/ui/Canvas.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "screens/SkinStand.h"
#include "services/Ads.h"
#include "services/RewardTrace.h"

using platform::GameObject;
using platform::Ref;

namespace {

// A balance exactly equal to the price is enough; with no profile the answer is false.
bool Affordable() {
    const Profile* profile = Profile::Instance();
    return profile && profile->Coins() >= ShopManager::UNLOCK_RANDOM_PRICE;
}

// A stored balance near the top of the range must not wrap round to a debt.
int SaturatingAdd(int a, int b) {
    constexpr int MAX = std::numeric_limits<int>::max();
    // Testing against MAX - b avoids overflowing in the test itself, and b > 0 keeps that
    // subtraction in range. With a 32-bit int and b = 500, any a above 2147483147 gives
    // 2147483647.
    return b > 0 && a > MAX - b ? MAX : a + b;
}

}  // namespace

void ShopScene::OnEnable() {
    itemViews.clear();
    for (ShopItemView* view : Owner().GetComponentsInChildren<ShopItemView>())
        itemViews.emplace_back(view);
    previewModels.clear();
    if (GameObject* holder = previewTransform.Get())
        for (const auto& child : holder->Children()) {
            emberhold::SkinStand::StandStill(*child);
            previewModels[child->Name()] = child.get();
        }
    // Must follow the filling of previewModels, because InitTiles calls ShowPreview for the
    // current skin and that looks the model up there.
    InitTiles();
    if (platform::Text* price = priceText.Get())
        price->text = std::to_string(ShopManager::UNLOCK_RANDOM_PRICE);
    RefreshUnlockButton();
    HideScreensBelow();
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnCoinChange, OnEvent(this, &ShopScene::RefreshUI));
}

void ShopScene::OnDisable() {
    // Done before the shutdown check, so the hidden screens come back even when the bus is left
    // alone.
    ShowHiddenScreens();
    if (EventManager::IsShuttingDown()) return;
    if (EventManager* bus = EventManager::Instance())
        bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent(this, &ShopScene::RefreshUI));
}

void ShopScene::HideScreensBelow() {
    const platform::Canvas* own = Owner().GetComponent<platform::Canvas>();
    const int order = own ? own->sortingOrder : 0;
    for (platform::Canvas* canvas : platform::FindObjectsOfType<platform::Canvas>()) {
        GameObject& g = canvas->Owner();
        // Screens already inactive are skipped, otherwise ShowHiddenScreens would later switch on
        // something that was off before the shop opened. With the shop at order 10, an active
        // canvas at 0 is hidden while others at 10 or 12 stay. Without an own canvas the limit is
        // 0.
        if (canvas == own || canvas->sortingOrder >= order || !g.ActiveSelf()) continue;
        g.SetActive(false);
        hiddenScreens_.emplace_back(&g);
    }
}

void ShopScene::ShowHiddenScreens() {
    for (const auto& screen : hiddenScreens_)
        if (GameObject* g = screen.Get()) g->SetActive(true);
    hiddenScreens_.clear();
}

void ShopScene::InitTiles() {
    GameObject* holder = previewTransform.Get();
    if (!holder) return;
    ShopManager* shop = ShopManager::Instance();
    const std::string current = shop ? shop->CurrentSkin() : "";
    // Surplus tiles or models stay unpaired: 6 tiles and 9 children give 6 pairs.
    const size_t count = std::min(itemViews.size(), holder->Children().size());
    Ref<ShopScene> self(this);
    for (size_t i = 0; i < count; ++i) {
        ShopItemView* view = itemViews[i].Get();
        if (!view) continue;
        view->Init(holder->Child(i).Name());
        // Captures a Ref instead of the bare pointer, so a tile that fires after the scene is gone
        // does nothing.
        view->OnSelect = [self](const std::string& id) {
            if (ShopScene* scene = self.Get()) scene->OnItemSelected(id);
        };
        if (view->Id == current) ShowPreview(view->Id);
    }
}

void ShopScene::RefreshUI(GameEvent, platform::Component*, std::optional<int>) {
    RefreshUnlockButton();
}

void ShopScene::RefreshUnlockButton() {
    if (platform::Button* button = unlockButton.Get()) button->interactable = Affordable();
}

void ShopScene::ShowPreview(const std::string& id) {
    // Hiding comes first, so an unknown id leaves no model visible.
    for (auto& [name, model] : previewModels)
        if (GameObject* m = model.Get()) m->SetActive(false);
    const auto found = previewModels.find(id);
    if (found == previewModels.end()) return;
    if (GameObject* m = found->second.Get()) m->SetActive(true);
}

void ShopScene::OnItemSelected(const std::string& id) {
    ShopManager* shop = ShopManager::Instance();
    for (const auto& ref : itemViews) {
        ShopItemView* view = ref.Get();
        if (!view) continue;
        // Every tile is refreshed, not just the chosen one, because the previously selected tile
        // has to drop its marker.
        view->Refresh();
        if (shop && shop->CurrentSkin() == view->Id) ShowPreview(id);
    }
}

std::vector<std::string> ShopScene::UnownedPreviewNames() const {
    std::vector<std::string> names;
    ShopManager* shop = ShopManager::Instance();
    const GameObject* holder = previewTransform.Get();
    if (!shop || !holder) return names;
    for (const auto& child : holder->Children())
        if (!shop->Owned(child->Name())) names.push_back(child->Name());
    return names;
}

void ShopScene::UnlockRandom() {
    Profile* profile = Profile::Instance();
    if (!profile || !Affordable()) return;
    const std::vector<std::string> open = UnownedPreviewNames();
    // With everything owned there is nothing to draw from, so it returns before any coins are
    // spent.
    if (open.empty()) return;
    const std::string& picked =
        open[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(open.size())))];
    // One charge per purchase, even when the screen shows the skin on more than one tile.
    const auto tile = std::find_if(itemViews.begin(), itemViews.end(),
                                   [&](const auto& ref) { return ref && ref->Id == picked; });
    // A skin without a tile is neither charged nor unlocked. Unlocking goes through the tile
    // instead of straight to the shop, so its OnSelect callback also updates the markers and the
    // preview.
    if (tile != itemViews.end()) {
        profile->SetCoins(profile->Coins() - ShopManager::UNLOCK_RANDOM_PRICE);
        platform::Trace::Emit("purchase",
                              {{"skin", picked}, {"price", ShopManager::UNLOCK_RANDOM_PRICE}});
        (*tile)->Unlock();
    }
    RefreshUnlockButton();
}

void ShopScene::GetCoin() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    // Paid even if the screen has closed meanwhile: the player watched the ad.
    const int amount = rewardCoinAmount;
    // The callback captures just the amount and looks the profile up when the ad ends, so it does
    // not depend on this scene.
    ads->ShowRewardedAd(
        [amount](bool completed) {
            if (!completed) return;
            emberhold::TraceReward("coins", amount);
            if (Profile* profile = Profile::Instance())
                profile->SetCoins(SaturatingAdd(profile->Coins(), amount));
        },
        "");
}

void ShopScene::Close() {
    SceneMaster* scenes = SceneMaster::Instance();
    if (!scenes) return;
    scenes->ReloadScene(SceneID::Gameplay);
    scenes->CloseScene(SceneID::Shop);
}

void ShopScene::ChangeLayersRecursively(platform::Transform& tran, int layer) {
    GameObject& root = tran.Owner();
    root.SetLayer(layer);
    // An inactive child is skipped with its whole subtree, so active-flagged objects below it keep
    // their old layer. The starting object gets the layer even when inactive.
    for (const auto& child : root.Children())
        if (child->ActiveInHierarchy()) ChangeLayersRecursively(child->GetTransform(), layer);
}

// The tile list and the model map are not declared here, since OnEnable rebuilds them from the
// hierarchy.
void ShopScene::Reflect(platform::TypeBuilder<ShopScene>& t) {
    t.Field("rewardCoinAmount", &ShopScene::rewardCoinAmount)
        .Field("unlockButton", &ShopScene::unlockButton)
        .Field("getCoinButton", &ShopScene::getCoinButton)
        .Field("priceText", &ShopScene::priceText)
        .Field("previewTransform", &ShopScene::previewTransform)
        .Method("UnlockRandom", &ShopScene::UnlockRandom)
        .Method("GetCoin", &ShopScene::GetCoin)
        .Method("Close", &ShopScene::Close);
}

#pragma once
// The skin shop, a scene opened over the level. The preview holder's children are the skins'
// models, named by skin id; their order is the shop's catalogue order, so tile i shows the skin
// of child i. Owned skins are selected by tapping their tile; the others are bought only by
// chance, one random unowned skin per unlock price. Closing reloads the level, which then
// dresses the player in the current skin.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ShopItemView.h"

class ShopScene : public Scene {
public:
    /// The active tiles below the screen, in hierarchy order; collected when enabled.
    std::vector<platform::Ref<ShopItemView>> itemViews;
    /// Coins paid for a completed rewarded ad.
    int32_t rewardCoinAmount = 500;
    /// The random-unlock button (configured).
    platform::Ref<platform::Button> unlockButton;
    /// The rewarded-coins button (configured).
    platform::Ref<platform::Button> getCoinButton;
    /// Shows the unlock price (configured).
    platform::Ref<platform::Text> priceText;
    /// Holder of the preview models, one child per skin named by its id (configured).
    platform::Ref<platform::GameObject> previewTransform;
    /// Skin id to preview model; filled when enabled.
    std::map<std::string, platform::Ref<platform::GameObject>> previewModels;

    /// Button action: spends the unlock price on one random unowned skin of the catalogue.
    void UnlockRandom();
    /// Button action: a rewarded ad; a completed one pays rewardCoinAmount.
    void GetCoin();
    /// Button action: reloads the level, then closes the shop.
    void Close();
    /// Tiles' selection target: refreshes every tile and previews the current skin.
    void OnItemSelected(const std::string& id);
    /// Hides every preview model, then shows the one of `id` if there is one.
    void ShowPreview(const std::string& id);
    /// Bus handler: the unlock button is interactable exactly when the unlock is affordable.
    void RefreshUI(GameEvent e, platform::Component* sender, std::optional<int> param);
    /// Sets `layer` on `tran`'s object and every active object below it.
    static void ChangeLayersRecursively(platform::Transform& tran, int layer);

    /// Declares the configured fields and the bound methods.
    static void Reflect(platform::TypeBuilder<ShopScene>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitTiles();
    /// Hides the screens under the shop, so nothing of them shows through.
    void HideScreensBelow();
    /// Shows again the screens HideScreensBelow hid.
    void ShowHiddenScreens();

    std::vector<platform::Ref<platform::GameObject>> hiddenScreens_;
    std::vector<std::string> UnownedPreviewNames() const;
    void RefreshUnlockButton();
};

/*
 * Shows one skin's state and turns clicks into a selection. Init must come first, since ownership
 * and selection are looked up in the shop by the Id it sets. OnClick and Unlock write to the shop,
 * then to the profile, and then call OnSelect; neither redraws the tile, which is left to the
 * listener.
 */
#include "screens/ShopItemView.h"

#include "progression/PlayerSkin.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"

namespace {

void Show(const platform::Ref<platform::GameObject>& obj, bool shown) {
    if (platform::GameObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

void ShopItemView::Init(const std::string& _id) {
    Id = _id;
    if (platform::Image* image = icon.Get()) {
        ShopManager* shop = ShopManager::Instance();
        // Without a shop or an icon the sprite is cleared, so a reused tile does not keep the
        // previous skin's picture.
        image->sprite = shop ? shop->LoadIcon(Id).value_or("") : "";
    }
    Refresh();
}

void ShopItemView::Refresh() {
    const bool owned = IsOwned();
    Show(ownedObject, owned);
    Show(lockedObject, !owned);
    Show(selectedObject, IsSelected());
}

bool ShopItemView::IsOwned() const {
    ShopManager* shop = ShopManager::Instance();
    return shop && shop->Owned(Id);
}

bool ShopItemView::IsSelected() const {
    ShopManager* shop = ShopManager::Instance();
    return shop && shop->CurrentSkin() == Id;
}

void ShopItemView::OnClick() {
    if (!IsOwned()) return;
    if (ShopManager* shop = ShopManager::Instance()) shop->SetCurrentSkin(Id);
    SelectInProfile();
    // Comes last because the listener, ShopScene::OnItemSelected, reads the new current skin back
    // from the shop.
    if (OnSelect) OnSelect(Id);
}

void ShopItemView::Unlock() {
    if (ShopManager* shop = ShopManager::Instance()) shop->Unlock(Id);
    SelectInProfile();
    if (OnSelect) OnSelect(Id);
}

// The shop works with skin names but the profile with the enum; a name that matches no skin is
// stored as Default.
void ShopItemView::SelectInProfile() const {
    if (Profile* profile = Profile::Instance())
        profile->SetCurrentSkin(SkinFromName(Id).value_or(PlayerSkin::Default));
}

void ShopItemView::Reflect(platform::TypeBuilder<ShopItemView>& t) {
    t.Field("ownedObject", &ShopItemView::ownedObject)
        .Field("lockedObject", &ShopItemView::lockedObject)
        .Field("selectedObject", &ShopItemView::selectedObject)
        .Field("icon", &ShopItemView::icon)
        .Method("OnClick", &ShopItemView::OnClick);
}

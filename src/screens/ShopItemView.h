#pragma once
// One tile of the shop: a skin's picture with owned, locked and selected markers. The tile
// keeps only its skin id; ownership and selection are read from the shop at every refresh.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"

class ShopItemView : public platform::Component {
public:
    /// Shown when the skin is owned (configured).
    platform::Ref<platform::GameObject> ownedObject;
    /// Shown when the skin is not owned (configured).
    platform::Ref<platform::GameObject> lockedObject;
    /// Shown when the skin is the current one (configured).
    platform::Ref<platform::GameObject> selectedObject;
    /// The skin's picture.
    platform::Ref<platform::Image> icon;
    /// The skin id (a skin name).
    std::string Id;
    /// Called with Id when the tile selects or unlocks its skin.
    std::function<void(const std::string&)> OnSelect;

    /// Takes the skin `_id`: loads its picture and refreshes the markers.
    void Init(const std::string& _id);
    /// Shows the owned or the locked marker, and the selected marker for the current skin.
    void Refresh();
    /// Whether the shop owns this skin.
    bool IsOwned() const;
    /// Whether this skin is the current one.
    bool IsSelected() const;
    /// Owns and selects the skin in the shop and the profile, then calls OnSelect (no charge).
    void Unlock();
    /// Button action: selects an owned skin in the shop and the profile, then calls OnSelect;
    /// nothing for a locked one.
    void OnClick();

    /// Declares the configured fields and the bound methods.
    static void Reflect(platform::TypeBuilder<ShopItemView>& t);

private:
    void SelectInProfile() const;
};

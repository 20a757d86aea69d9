#include "progression/ShopManager.h"

#include "platform/scene/Resources.h"
#include "progression/PlayerSkin.h"

std::string ShopManager::CurrentSkin() const {
    return SkinName(PlayerSkin::Default);
}

const platform::GameObject* ShopManager::GetSkinModel(const std::string& skin) const {
    if (!SkinFromName(skin)) {
        platform::Log::Error("skin \"{}\" is not in the catalogue; no model", skin);
        return nullptr;
    }
    return platform::Resources::LoadPrefab("Players/" + skin);
}

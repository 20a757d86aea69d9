#pragma once
// Skin ownership and selection, and the way to a skin's model among the resources.
#include <string>

#include "core/Singleton.h"

namespace platform {
class GameObject;
}

class ShopManager : public Singleton<ShopManager> {
public:
    /// The selected skin's name.
    std::string CurrentSkin() const;
    /// The model template "Players/<skin>" of a catalogue skin, or null (unknown names included).
    const platform::GameObject* GetSkinModel(const std::string& skin) const;
};

#pragma once
// Skin ownership and selection, the catalogue, and the way to a skin's model and icon among the
// resources. The record is written back after every change.
//
// Stored names are outside input: a name read from "shop_save" that is neither in the catalogue
// nor a PlayerSkin is reported and replaced by the starting skin, so no stored text ever reaches
// a resource path.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "progression/PlayerSkin.h"
#include "progression/ShopData.h"
#include "progression/ShopSave.h"

namespace platform {
class GameObject;
}

class ShopManager : public Singleton<ShopManager> {
public:
    /// The persisted record's type.
    using ShopSave = ::ShopSave;

    /// Preference key of the record.
    static constexpr const char* SAVE_NAME = "shop_save";
    /// Coin balance at which a random unlock is affordable.
    static constexpr int32_t UNLOCK_RANDOM_PRICE = 1500;
    /// Levels per reward skin.
    static constexpr int32_t LEVEL_TO_UNLOCK = 5;
    /// Order in which reward skins are offered.
    static constexpr std::array<PlayerSkin, 8> UNLOCK_SKIN_LIST{PlayerSkin::DJ,
                                                                PlayerSkin::Lee,
                                                                PlayerSkin::Police,
                                                                PlayerSkin::FireFighter,
                                                                PlayerSkin::FootballPlayer,
                                                                PlayerSkin::Gardener,
                                                                PlayerSkin::Nurse,
                                                                PlayerSkin::Worker};

    /// The catalogue.
    ShopData shopData;
    /// Init() has completed.
    bool Initialized = false;
    /// The live record.
    ShopSave data;

    /// Runs Init().
    void Awake() override;
    /// Loads the catalogue and the record; the first start owns and selects the starting skin.
    void Init();
    /// The catalogue (initialises first).
    const ShopData& Data();
    /// The selected skin's name.
    std::string CurrentSkin();
    /// Selects `name` and stores the record; no ownership check. Unknown names are refused.
    void SetCurrentSkin(const std::string& name);
    /// Whether the record owns `id`.
    bool Owned(std::string_view id);
    /// Appends `id` to the owned list (no duplicate check), selects it and stores the record.
    /// Unknown names are refused.
    void Unlock(const std::string& id);
    /// Stores the record under SAVE_NAME.
    void SaveData();
    /// At least as many owned entries as catalogue entries (duplicates count).
    bool IsFullSkin();
    /// The reward skin being earned in block `index` of LEVEL_TO_UNLOCK levels: that entry of
    /// UNLOCK_SKIN_LIST (cyclic), else the first unowned one, else Default.
    PlayerSkin SkinInProgress(int32_t index);
    /// A uniformly drawn entry of UNLOCK_SKIN_LIST the profile does not own, else Default.
    PlayerSkin RandomRewardSkin();
    /// The model template "Players/<skin>", or null.
    const platform::GameObject* GetSkinModel(PlayerSkin skin);
    /// The model template "Players/<name>" of a known skin, or null (unknown names included).
    const platform::GameObject* GetSkinModel(const std::string& skinName);
    /// The sprite path "Sprites/<id>" of a known skin when that picture exists, else none.
    std::optional<std::string> LoadIcon(const std::string& id);
    /// A name of the catalogue or of PlayerSkin: the only names used in resource paths.
    bool IsKnownSkin(std::string_view name);

private:
    void EnsureInit();
    void LoadRecord();
    void CheckRecordNames();
};

/*
 * Keeps the owned skins and the selected one as names in a stored record. Init reads the
 * catalogue, then the record, replaces names it does not know and grants the starting skin to an
 * empty record. Calls such as Owned and CurrentSkin run EnsureInit first, so they work before
 * Awake. Selecting or unlocking saves at once; RandomRewardSkin differs in asking Profile what is
 * owned.
 */
#include "progression/ShopManager.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/diagnostics/Log.h"
#include "platform/scene/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Random.h"
#include "progression/Profile.h"

using platform::Log;
using platform::PreferenceStore;

namespace {

// Stored text quoted in a message: control bytes escaped, cut short so a hostile record can
// neither flood nor garble the log.
std::string Shown(std::string_view text) {
    constexpr size_t MAX = 40;
    std::string out;
    for (char c : text.substr(0, MAX)) {
        // A signed char above 0x7f would be negative and pass for a control byte; the cast
        // prevents that.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            out += fmt::format("\\x{:02x}", byte);
        else
            out += c;
    }
    return text.size() > MAX ? out + "..." : out;
}

}  // namespace

void ShopManager::Awake() {
    Init();
}

void ShopManager::Init() {
    shopData = ShopData::Load();
    LoadRecord();
    CheckRecordNames();
    // Set before Unlock, which calls EnsureInit; otherwise Init would start again on a still empty
    // record, without end.
    Initialized = true;
    if (data.owned.empty()) Unlock(shopData.StartingSkin());
}

void ShopManager::LoadRecord() {
    PreferenceStore& prefs = PreferenceStore::Current();
    // Starting from an empty record means that each early return leaves `owned` empty, and Init
    // then grants the starting skin.
    data = ShopSave{};
    if (!prefs.HasKey(SAVE_NAME)) {
        Log::Warn("Init shop data!");
        return;
    }
    const std::string text = prefs.GetString(SAVE_NAME);
    std::vector<std::string> problems;
    const auto parsed = ShopSave::FromJson(text, problems);
    if (!parsed) {
        // Keep the unreadable entry next to the record instead of losing it at the next write.
        const std::string copy = prefs.KeepAside(SAVE_NAME);
        Log::Error(
            "stored record {} is not a JSON object; starting from a fresh record (copy kept as {})",
            SAVE_NAME, copy);
        return;
    }
    for (const auto& p : problems) Log::Error("stored record {}: {}", SAVE_NAME, p);
    data = *parsed;
}

void ShopManager::CheckRecordNames() {
    const std::string& start = shopData.StartingSkin();
    // Unknown names are replaced, not erased, so the number of owned skins that IsFullSkin
    // compares stays the same.
    for (std::string& name : data.owned) {
        if (IsKnownSkin(name)) continue;
        Log::Error("stored record {}: owned skin \"{}\" is unknown; counted as {}", SAVE_NAME,
                   Shown(name), start);
        name = start;
    }
    // With nothing owned the check can be left out: Init's Unlock sets the current skin.
    if (!data.owned.empty() && !IsKnownSkin(data.currentSkin)) {
        Log::Error("stored record {}: current skin \"{}\" is unknown; using {}", SAVE_NAME,
                   Shown(data.currentSkin), start);
        data.currentSkin = start;
    }
}

void ShopManager::EnsureInit() {
    if (!Initialized) Init();
}

// Runs during Init, before `Initialized` is set, so it must not call EnsureInit. A name passes if
// either the catalogue or PlayerSkin has it.
bool ShopManager::IsKnownSkin(std::string_view name) {
    return shopData.Contains(name) || SkinFromName(name).has_value();
}

const ShopData& ShopManager::Data() {
    EnsureInit();
    return shopData;
}

std::string ShopManager::CurrentSkin() {
    EnsureInit();
    return data.currentSkin.empty() ? shopData.StartingSkin() : data.currentSkin;
}

void ShopManager::SetCurrentSkin(const std::string& name) {
    EnsureInit();
    if (!IsKnownSkin(name)) {
        Log::Error("shop: cannot select unknown skin \"{}\"", Shown(name));
        return;
    }
    data.currentSkin = name;
    SaveData();
}

bool ShopManager::Owned(std::string_view id) {
    EnsureInit();
    return std::find(data.owned.begin(), data.owned.end(), id) != data.owned.end();
}

void ShopManager::Unlock(const std::string& id) {
    EnsureInit();
    if (!IsKnownSkin(id)) {
        Log::Error("shop: cannot unlock unknown skin \"{}\"", Shown(id));
        return;
    }
    data.owned.push_back(id);
    data.currentSkin = id;
    SaveData();
}

void ShopManager::SaveData() {
    PreferenceStore::Current().SetString(SAVE_NAME, data.ToJson());
}

bool ShopManager::IsFullSkin() {
    EnsureInit();
    return data.owned.size() >= shopData.skinList.size();
}

PlayerSkin ShopManager::SkinInProgress(int32_t index) {
    EnsureInit();
    // A non-negative remainder: a hostile stored level must not index before the list.
    const int32_t size = static_cast<int32_t>(UNLOCK_SKIN_LIST.size());
    // For a list of five, index 7 gives 2 and index -1 gives (-1 + 5) % 5 = 4.
    const PlayerSkin candidate =
        UNLOCK_SKIN_LIST[static_cast<size_t>((index % size + size) % size)];
    if (!Owned(SkinName(candidate))) return candidate;
    // When the skin at the index is owned, the first one in the list not yet owned is taken
    // instead; Default means that none is left.
    for (PlayerSkin skin : UNLOCK_SKIN_LIST)
        if (!Owned(SkinName(skin))) return skin;
    return PlayerSkin::Default;
}

PlayerSkin ShopManager::RandomRewardSkin() {
    Profile* profile = Profile::Instance();
    std::vector<PlayerSkin> open;
    for (PlayerSkin skin : UNLOCK_SKIN_LIST)
        if (!profile || !profile->OwnedSkin(skin)) open.push_back(skin);
    // Without a profile every listed skin is open. An empty list has no index to draw.
    if (open.empty()) return PlayerSkin::Default;
    return open[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(open.size())))];
}

const platform::GameObject* ShopManager::GetSkinModel(PlayerSkin skin) {
    return GetSkinModel(SkinName(skin));
}

const platform::GameObject* ShopManager::GetSkinModel(const std::string& skinName) {
    EnsureInit();
    // The name becomes part of a resource path, so text that is no known skin is refused before
    // the path is built.
    if (!IsKnownSkin(skinName)) {
        Log::Error("skin \"{}\" is not in the catalogue; no model", Shown(skinName));
        return nullptr;
    }
    return platform::Resources::LoadPrefab("Players/" + skinName);
}

std::optional<std::string> ShopManager::LoadIcon(const std::string& id) {
    EnsureInit();
    if (!IsKnownSkin(id)) {
        Log::Error("skin \"{}\" is not in the catalogue; no icon", Shown(id));
        return std::nullopt;
    }
    std::string path = "Sprites/" + id;
    // The path is returned without its extension, as "Sprites/DJ", and only when the png is found.
    if (!platform::Resources::Find(path, ".png")) return std::nullopt;
    return path;
}

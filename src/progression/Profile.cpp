/*
 * Holds the player's progress in `data` and moves it to and from the preference store as JSON.
 * Setters change `data`, hold the counted values to their ranges and raise `needSave`; Update then
 * writes once, however many changes the frame brought. Pause and quit write regardless of the
 * flag.
 */
#include "progression/Profile.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "platform/storage/PreferenceStore.h"

using platform::Log;
using platform::PreferenceStore;

void Profile::Awake() {
    Init();
}

void Profile::Init() {
    LoadData();
    Initialized = true;
}

void Profile::LoadData() {
    PreferenceStore& prefs = PreferenceStore::Current();
    if (!prefs.HasKey(SAVE_NAME)) {
        data = UserData{};
        Log::Warn("Init game data!");
        return;
    }
    const std::string text = prefs.GetString(SAVE_NAME);
    std::vector<std::string> problems;
    // Parsing fails only as a whole: a record with problems in it is still used, and each problem
    // is logged.
    if (auto parsed = UserData::FromJson(text, problems)) {
        data = *parsed;
        for (const auto& p : problems) Log::Error("stored record {}: {}", SAVE_NAME, p);
        return;
    }
    // Keep the unreadable entry next to the record instead of losing it at the next write.
    const std::string copy = prefs.KeepAside(SAVE_NAME);
    Log::Error(
        "stored record {} is not a JSON object; starting from a fresh profile (copy kept as {})",
        SAVE_NAME, copy);
    data = UserData{};
}

void Profile::SaveData() {
    PreferenceStore::Current().SetString(SAVE_NAME, data.ToJson());
}

void Profile::Update() {
    if (!needSave) return;
    SaveData();
    needSave = false;
}

void Profile::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void Profile::OnApplicationQuit() {
    Singleton<Profile>::OnApplicationQuit();
    // Cleared at quit rather than at load, so the first session can still see it as true.
    data.firstOpen = false;
    SaveData();
}

void Profile::SetRateShowed(bool v) {
    data.rateShowed = v;
    needSave = true;
}
void Profile::SetVIP(bool v) {
    data.vip = v;
    needSave = true;
}
void Profile::SetCoins(int v) {
    data.coins = UserData::Clamp(v, 0, UserData::MAX_COINS);
    needSave = true;
    // Posted after the balance is stored, so a listener that reads Coins() gets the new value, and
    // posted even when it has not changed.
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnCoinChange, this);
}
void Profile::SetLevel(int v) {
    data.level = UserData::Clamp(v, 1, UserData::MAX_LEVEL);
    // `v` is compared after clamping: 0 is stored as 1 and warned about.
    if (data.level != v)
        Log::Warn("level {} is outside 1..{}; level {} is played", v, UserData::MAX_LEVEL,
                  data.level);
    needSave = true;
}
void Profile::SetCurrentSkin(PlayerSkin v) {
    data.currentSkin = v;
    needSave = true;
}
void Profile::SetSkinProgress(float v) {
    if (std::isfinite(v)) data.skinProgress = v;
    needSave = true;
}
void Profile::SetKeyAmount(int v) {
    data.keyAmount = UserData::Clamp(v, 0, UserData::MAX_COUNT);
    needSave = true;
}

void Profile::UnlockSkin(PlayerSkin skin) {
    data.currentSkin = skin;
    data.ownedSkins.push_back(skin);
    needSave = true;
}

bool Profile::OwnedSkin(PlayerSkin skin) const {
    return std::find(data.ownedSkins.begin(), data.ownedSkins.end(), skin) != data.ownedSkins.end();
}

void Profile::CreateNewSkinProgress() {
    data.skinProgress = 0.0f;
    // Added in 64 bits, so the largest int cannot overflow before the clamp.
    data.unlockSkinIndex =
        UserData::Clamp(int64_t{data.unlockSkinIndex} + 1, 0, UserData::MAX_COUNT);
    needSave = true;
}

int Profile::CurrentLevel() {
    const Profile* p = Instance();
    return p ? p->Level() : 1;
}

void Profile::ClearUserData() {
    PreferenceStore& prefs = PreferenceStore::Current();
    // `data` stays as it is, so the next SaveData stores the old progress again.
    prefs.DeleteFilesBeside({"user.dat", "shop_save"});
    prefs.DeleteAll();
}

#include "progression/Profile.h"

#include <algorithm>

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
    if (auto parsed = UserData::FromJson(text, problems)) {
        data = *parsed;
        for (const auto& p : problems)
            Log::Error("stored record {}: {}; kept the default", SAVE_NAME, p);
        return;
    }
    // Keep the unreadable text next to the record instead of losing it at the next write.
    Log::Error(
        "stored record {} is not a JSON object; starting from a fresh profile (copy kept as "
        "{}.bad)",
        SAVE_NAME, SAVE_NAME);
    prefs.SetString(std::string(SAVE_NAME) + ".bad", text);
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
    data.coins = v;
    needSave = true;
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnCoinChange, this);
}
void Profile::SetLevel(int v) {
    data.level = v;
    needSave = true;
}
void Profile::SetCurrentSkin(PlayerSkin v) {
    data.currentSkin = v;
    needSave = true;
}
void Profile::SetSkinProgress(float v) {
    data.skinProgress = v;
    needSave = true;
}
void Profile::SetKeyAmount(int v) {
    data.keyAmount = v;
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
    data.unlockSkinIndex += 1;
    needSave = true;
}

int Profile::CurrentLevel() {
    const Profile* p = Instance();
    return p ? p->Level() : 1;
}

void Profile::ClearUserData() {
    PreferenceStore& prefs = PreferenceStore::Current();
    prefs.DeleteFilesBeside({"user.dat", "shop_save"});
    prefs.DeleteAll();
}

#pragma once
// The player's persistent progress in one record, kept in the preference store under
// "user.dat". Changes are written back at most once a frame, at once on pause, and on quit
// (with firstOpen cleared).
#include <string>

#include "core/Singleton.h"
#include "progression/UserData.h"

class Profile : public Singleton<Profile> {
public:
    /// Preference key of the record.
    static constexpr const char* SAVE_NAME = "user.dat";

    /// The live record; the only source of truth while the game runs.
    UserData data;
    /// The record has been loaded.
    bool Initialized = false;
    /// A change waits to be written.
    bool needSave = false;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    bool FirstOpen() const { return data.firstOpen; }
    bool RateShowed() const { return data.rateShowed; }
    void SetRateShowed(bool v);
    bool VIP() const { return data.vip; }
    void SetVIP(bool v);
    int Coins() const { return data.coins; }
    /// Stores the balance, held to 0..UserData::MAX_COINS, and posts OnCoinChange.
    void SetCoins(int v);
    int Level() const { return data.level; }
    /// The live profile's level number; 1 when there is no profile.
    static int CurrentLevel();
    /// Stores the level, held to 1..UserData::MAX_LEVEL (a value outside is warned about).
    void SetLevel(int v);
    PlayerSkin CurrentSkin() const { return data.currentSkin; }
    void SetCurrentSkin(PlayerSkin v);
    float SkinProgress() const { return data.skinProgress; }
    /// Stores the reward-skin progress; a value that is not finite is ignored.
    void SetSkinProgress(float v);
    int UnlockSkinIndex() const { return data.unlockSkinIndex; }
    int KeyAmount() const { return data.keyAmount; }
    /// Stores the key count, held to 0..UserData::MAX_COUNT.
    void SetKeyAmount(int v);

    /// Selects `skin` and appends it to the owned list (no duplicate check).
    void UnlockSkin(PlayerSkin skin);
    /// Whether the owned list holds `skin`.
    bool OwnedSkin(PlayerSkin skin) const;
    /// Restarts the reward-skin progress and counts a new progression.
    void CreateNewSkinProgress();
    void RequestSave() { needSave = true; }
    void Init();
    void LoadData();
    void SaveData();
    /// Deletes the stored records and empties the preference store; the record in memory stays.
    void ClearUserData();
};

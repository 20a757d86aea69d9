#pragma once
// The user's switches, each in its own preference entry (1 or 0; a float for the list position).
#include "core/Singleton.h"

class UserSettings : public Singleton<UserSettings> {
public:
    bool SoundOn() const;
    void SetSoundOn(bool on);
    bool MusicOn() const;
    void SetMusicOn(bool on);
    bool VibrateOn() const;
    void SetVibrateOn(bool on);
    float LevelListPosition() const;
    void SetLevelListPosition(float position);
};

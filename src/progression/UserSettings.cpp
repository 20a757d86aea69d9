/*
 * Keeps user switches in the preference store and holds no copy of them, so a getter sees whatever
 * the store has now and a setter takes effect for the next read.
 */
#include "progression/UserSettings.h"

#include "platform/storage/PreferenceStore.h"

using platform::PreferenceStore;

namespace {
// A missing entry reads as 1, so a switch starts on; zero or a negative number reads as off.
bool ReadSwitch(const char* key) {
    return PreferenceStore::Current().GetInt(key, 1) > 0;
}
void WriteSwitch(const char* key, bool on) {
    PreferenceStore::Current().SetInt(key, on ? 1 : 0);
}
}  // namespace

bool UserSettings::SoundOn() const {
    return ReadSwitch("SoundOn");
}
void UserSettings::SetSoundOn(bool on) {
    WriteSwitch("SoundOn", on);
}
bool UserSettings::MusicOn() const {
    return ReadSwitch("MusicOn");
}
void UserSettings::SetMusicOn(bool on) {
    WriteSwitch("MusicOn", on);
}
bool UserSettings::VibrateOn() const {
    return ReadSwitch("VibrateOn");
}
void UserSettings::SetVibrateOn(bool on) {
    WriteSwitch("VibrateOn", on);
}
float UserSettings::LevelListPosition() const {
    return PreferenceStore::Current().GetFloat("LevelListPosition", 1.0f);
}
void UserSettings::SetLevelListPosition(float position) {
    PreferenceStore::Current().SetFloat("LevelListPosition", position);
}

/*
 * Plays one-shot effects through a single source. Awake secures that source; PlaySFX then checks
 * the sound switch, finds or loads the clip and plays it.
 */
#include "infra/SoundManager.h"

#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "progression/UserSettings.h"

void SoundManager::Awake() {
    // A source that is already assigned is kept.
    if (sfxAS) return;
    platform::AudioSource* source = Owner().GetComponent<platform::AudioSource>();
    if (!source) {
        source = &Owner().AddComponent<platform::AudioSource>();
        source->playOnAwake = false;
    }
    sfxAS = source;
}

void SoundManager::PlaySFX(const std::string& key, float volume) {
    UserSettings* settings = UserSettings::Instance();
    // Without a settings instance, sound counts as on.
    if (settings && !settings->SoundOn()) return;
    auto it = dict.find(key);
    if (it == dict.end()) {
        const std::string path = resourceFolder + "/" + key;
        auto clip = platform::AudioClip::Load(path);
        // A failed load is not cached, so the next call tries and logs again.
        if (!clip) {
            platform::Log::Error("{} not exist", path);
            return;
        }
        it = dict.emplace(key, std::move(clip)).first;
    }
    if (platform::AudioSource* source = sfxAS.Get()) source->PlayOneShot(it->second, volume);
}

void SoundManager::Reflect(platform::TypeBuilder<SoundManager>& t) {
    t.Field("sfxAS", &SoundManager::sfxAS).Field("resourceFolder", &SoundManager::resourceFolder);
}

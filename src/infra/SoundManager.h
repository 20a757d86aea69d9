#pragma once
// Short one-shot effects by name from the "Sounds" folder, loaded on first use and cached;
// every effect honours the user's sound switch.
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

class SoundManager : public Singleton<SoundManager> {
public:
    /// The one source every effect plays on.
    platform::Ref<platform::AudioSource> sfxAS;
    /// Resource folder of the effects.
    std::string resourceFolder = "Sounds";

    void Awake() override;
    /// Plays effect `key` once at `volume`, overlapping what already plays.
    void PlaySFX(const std::string& key, float volume);
    /// The cache of loaded effects.
    std::map<std::string, std::shared_ptr<const platform::AudioClip>>& Dict() { return dict; }

    static void Reflect(platform::TypeBuilder<SoundManager>& t);

private:
    std::map<std::string, std::shared_ptr<const platform::AudioClip>> dict;
};

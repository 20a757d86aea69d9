/*
 * Plays clips on a fixed set of mixer channels. Play is the common path: ChunkFor supplies the
 * converted sound, the mixer picks a channel, and channels_ records its voice and volume. Later
 * calls find the channel through ChannelOf, and volume changes go through Apply, which takes
 * muting into account. Without a device channels_ stays empty, so the calls on voices find nothing
 * and do nothing.
 */
#include "platform/desktop/SdlAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/diagnostics/Log.h"

namespace platform {

SdlAudioOutput::SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("no sound: {}", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warn("no sound: cannot open the sound device: {}", Mix_GetError());
        // Balances the successful init above, since the destructor does nothing unless open_ is
        // set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may have opened with other settings than requested; conversion must target the
    // actual ones.
    Mix_QuerySpec(&rate_, &format_, &deviceChannels_);
    Mix_AllocateChannels(CHANNELS);
    channels_.assign(CHANNELS, Channel{});
    open_ = true;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!open_) return;
    // Order matters: channels stop before their chunks are freed, and the chunks go before the
    // mixer closes. The samples themselves belong to the pcm vectors, which outlive this body.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : converted_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = converted_.find(clip.get()); it != converted_.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()),
                          clip->SampleRate(), format_, static_cast<Uint8>(deviceChannels_),
                          rate_) < 0) {
        Log::Warn("sound {}: cannot convert it for the device: {}", clip->Name(), SDL_GetError());
        return nullptr;
    }
    const auto samples = clip->Samples();
    // Holding the clip keeps its address from being reused by another clip, which would otherwise
    // find this entry under the same pointer key.
    Converted c{clip, {}, nullptr};
    const size_t bytes = samples.size_bytes();
    // SDL converts in place, so the buffer must hold the largest intermediate size. Mono to stereo
    // alone turns 1000 bytes into 2000.
    c.pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.pcm.data(), samples.data(), bytes);
    cvt.buf = c.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warn("sound {}: conversion failed: {}", clip->Name(), SDL_GetError());
        return nullptr;
    }
    c.pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into pcm without copying it. Moving the vector into the map keeps its
    // storage, but resizing it later would leave the chunk dangling.
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) return nullptr;
    return converted_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

int SdlAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                         VoiceId voice) {
    if (!open_ || !clip || clip->FrameCount() == 0) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    // The first -1 asks for any free channel; when all are busy the call fails and the sound is
    // dropped. The last argument counts repeats, with -1 for endless.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) return -1;
    // Overwriting the entry disowns whichever voice had the channel before; one-shots store 0,
    // which no voice uses.
    channels_[channel] = {voice, std::clamp(volume, 0.0f, 1.0f)};
    // A mixer channel keeps its volume between sounds, so it must be set anew or this one would
    // inherit the last.
    Apply(channel);
    return channel;
}

void SdlAudioOutput::Apply(int channel) {
    const float v = muted_ ? 0.0f : channels_[channel].volume;
    // Rounds to the nearest mixer step: 0.7 × 128 + 0.5 = 90.1 becomes 90.
    Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void SdlAudioOutput::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    Play(clip, volume, false, 0);
}

AudioOutput::VoiceId SdlAudioOutput::StartVoice(const std::shared_ptr<const AudioClip>& clip,
                                                float volume, bool loop) {
    // Ids start at 1 and are handed out even if nothing could play; such a voice owns no channel,
    // so later calls on it have no effect.
    const VoiceId voice = ++lastVoice_;
    Play(clip, volume, loop, voice);
    return voice;
}

int SdlAudioOutput::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    // A finished voice stays in the table until its channel is reused, so the mixer is asked as
    // well.
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[i].voice == voice && Mix_Playing(i)) return i;
    return -1;
}

void SdlAudioOutput::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
    Apply(channel);
}

void SdlAudioOutput::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[channel].voice = 0;
}

void SdlAudioOutput::SetMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    // The table keeps the wanted volumes while muted, including changes made meanwhile, so lifting
    // the mute only has to apply them again.
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) Apply(i);
}

}  // namespace platform

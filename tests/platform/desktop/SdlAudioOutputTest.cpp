/*
 * Plays generated tones through SdlAudioOutput and checks the result by asking SDL_mixer directly
 * which channels play and how loud. Volumes go in as 0..1 and come back on the mixer's scale of
 * 0..128. Each test opens its own output, so voices do not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdlib>

#include "platform/desktop/SdlAudioOutput.h"

using platform::AudioClip;
using platform::SdlAudioOutput;

namespace {

std::shared_ptr<const AudioClip> Tone(int rate, int channels, float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(rate * seconds) * channels);
    // A square wave that changes sign every 40 samples, so the clip holds real signal and not
    // silence.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 40) % 2 ? 8000 : -8000;
    return std::make_shared<AudioClip>("tone", rate, channels, std::move(samples));
}

// Channels the mixer is playing now and the volume of the first of them (0..128).
std::pair<int, int> Playing() {
    for (int c = 0; c < SdlAudioOutput::CHANNELS; ++c)
        if (Mix_Playing(c)) return {Mix_Playing(-1), Mix_Volume(c, -1)};
    return {0, -1};
}

class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the output opens the audio device. The final 0 keeps a driver
        // already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        output = std::make_unique<SdlAudioOutput>();
        ASSERT_TRUE(output->Ok());
    }
    std::unique_ptr<SdlAudioOutput> output;
};

}  // namespace

TEST_F(SdlAudioOutputTest, LoopingVoiceFollowsItsVolumeUntilStopped) {
    const auto voice = output->StartVoice(Tone(22050, 1, 0.5f), 0.5f, true);
    EXPECT_NE(voice, 0u);
    // One channel is playing, at 0.5 * 128 = 64.
    EXPECT_EQ(Playing(), std::make_pair(1, 64));
    output->SetVolume(voice, 0.25f);
    EXPECT_EQ(Playing().second, 32);
    output->Stop(voice);
    EXPECT_EQ(Playing().first, 0);
    output->Stop(voice);  // twice, and unknown ids, are harmless
    output->SetVolume(12345, 1.0f);
}

TEST_F(SdlAudioOutputTest, VoiceThatEndedCannotTouchTheSoundOnItsOldChannel) {
    const auto clip = Tone(44100, 2, 0.5f);
    const auto old = output->StartVoice(clip, 1.0f, false);
    Mix_HaltChannel(-1);  // the voice ends by itself
    output->PlayOneShot(clip, 0.5f);
    output->SetVolume(old, 0.0f);
    output->Stop(old);
    // The one-shot still plays at its own 0.5 * 128 = 64, so the volume of 0 and the stop sent
    // with the old id did not reach it.
    EXPECT_EQ(Playing(), std::make_pair(1, 64));
}

TEST_F(SdlAudioOutputTest, MutingSilencesEverythingAndRestoresTheVolumes) {
    const auto clip = Tone(44100, 1, 0.5f);
    const auto voice = output->StartVoice(clip, 0.5f, true);
    output->SetMuted(true);
    EXPECT_EQ(Playing().second, 0);
    // A volume set while muted is remembered and not heard. Unmuting then gives 128 for the new
    // 1.0, not 64 for the old 0.5.
    output->SetVolume(voice, 1.0f);
    EXPECT_EQ(Playing().second, 0);
    output->SetMuted(false);
    EXPECT_EQ(Playing().second, 128);
}

TEST_F(SdlAudioOutputTest, EmptyOrMissingClipsPlayNothing) {
    output->PlayOneShot(nullptr, 1.0f);
    output->PlayOneShot(std::make_shared<AudioClip>("empty", 44100, 1, std::vector<int16_t>{}),
                        1.0f);
    // Even without a clip the caller gets a nonzero id, although no channel starts.
    EXPECT_NE(output->StartVoice(nullptr, 1.0f, true), 0u);
    EXPECT_EQ(Playing().first, 0);
}

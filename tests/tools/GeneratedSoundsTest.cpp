/*
 * Checks the generated sound files by loading each through the wave parser and measuring its
 * samples. Format, length and loudness are tested for the whole set, silent ends only for
 * one-shots, and a smooth seam only for loops. The case tables drive the parameterised suites, so
 * a new table entry gets its checks without further code. Small waves built in memory then test
 * the parser itself, on which the other results depend.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/GeneratedAssets.h"
#include "tools/WaveClip.h"

namespace emberhold::test {
namespace {

// The name is the file name without folder or extension; both length limits are inclusive.
struct SoundCase {
    std::string name;
    double minSeconds;
    double maxSeconds;
};

const std::vector<SoundCase> ONE_SHOTS = {
    {"win", 1.0, 1.5},     {"lose", 1.0, 1.5},     {"explosion", 1.2, 1.8}, {"jump-02", 0.1, 0.5},
    {"jump-03", 0.1, 0.5}, {"fire-out", 0.2, 1.0}, {"click", 0.02, 0.15},   {"coin", 0.2, 0.8},
};
const std::vector<SoundCase> LOOPS = {
    {"water", 1.8, 2.2}, {"truck", 1.8, 2.2}, {"blower", 1.8, 2.2}};

std::vector<SoundCase> AllSounds() {
    std::vector<SoundCase> all = ONE_SHOTS;
    all.insert(all.end(), LOOPS.begin(), LOOPS.end());
    return all;
}

// Failures are recorded without stopping the test, and an empty clip comes back. Callers must
// therefore check for samples before they index or take the first or last one.
WaveClip Load(const std::string& name) {
    std::string file = "Sounds/" + name + ".wav";
    auto bytes = GeneratedAssets::Read(file);
    if (!bytes) ADD_FAILURE() << file << " cannot be read";
    std::string error;
    auto clip = WaveClip::Parse(bytes.value_or(std::vector<std::uint8_t>{}), error);
    if (!clip) ADD_FAILURE() << file << ": " << error;
    return clip.value_or(WaveClip{});
}

// Level relative to 16-bit full scale: 16384 gives about -6 dB. The tiny floor keeps silence
// finite, at about -270 dB, instead of taking the logarithm of zero.
double Decibels(double level) {
    return 20 * std::log10(std::max(level, 1e-9) / 32768.0);
}

// Root mean square over the half-open range from `from` to `to`, which must lie within the
// samples; an empty range gives 0.
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Test names may not contain a hyphen, so "jump-02" becomes "jump_02".
std::string CaseName(const testing::TestParamInfo<SoundCase>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class EverySound : public testing::TestWithParam<SoundCase> {};

TEST_P(EverySound, IsMono16BitPcmAt22050HzOfTheExpectedLength) {
    WaveClip clip = Load(GetParam().name);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_GE(clip.Seconds(), GetParam().minSeconds);
    EXPECT_LE(clip.Seconds(), GetParam().maxSeconds);
}

TEST_P(EverySound, PeaksNearMinus3DbfsWithoutClippingAndIsNotSilent) {
    WaveClip clip = Load(GetParam().name);
    ASSERT_FALSE(clip.samples.empty());
    int peak = 0;
    // Widening to int first lets -32768 become 32768, which 16 bits cannot hold. The limits below
    // accept peaks from 16423 to 29204.
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(Decibels(peak), -6.0);
    EXPECT_LT(Decibels(peak), -1.0);
    EXPECT_GT(Decibels(Rms(clip.samples, 0, clip.samples.size())), -35.0) << "nearly silent";
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, testing::ValuesIn(AllSounds()), CaseName);

class OneShotSound : public testing::TestWithParam<SoundCase> {};

TEST_P(OneShotSound, StartsAndEndsOnSilence) {
    WaveClip clip = Load(GetParam().name);
    ASSERT_FALSE(clip.samples.empty());
    // 328 is about one percent of full scale, or -40 dB.
    EXPECT_LE(std::abs(clip.samples.front()), 328) << "clicks on start";
    EXPECT_LE(std::abs(clip.samples.back()), 328) << "clicks on stop";
}

INSTANTIATE_TEST_SUITE_P(Sounds, OneShotSound, testing::ValuesIn(ONE_SHOTS), CaseName);

class LoopingSound : public testing::TestWithParam<SoundCase> {};

// The jump from the last sample back to the first must look like any other step of the
// waveform; a click is a step far larger than the clip's own.
TEST_P(LoopingSound, WrapsAroundWithoutAClick) {
    // Binding the reference to a member of the temporary clip keeps the whole clip alive until the
    // test ends.
    const std::vector<std::int16_t>& s = Load(GetParam().name).samples;
    ASSERT_GT(s.size(), 2u);
    std::vector<int> steps;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) steps.push_back(std::abs(s[i + 1] - s[i]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile ignores the few steepest steps. With 44100 samples there are 44099
    // steps, and index 43658 leaves 440 above it.
    int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), typical);
}

// A loop faded at its ends would pump in level once per cycle.
TEST_P(LoopingSound, KeepsItsLevelUpToTheSeam) {
    const std::vector<std::int16_t>& s = Load(GetParam().name).samples;
    std::size_t edge = 441;  // 20 ms
    // Keeps the two edges to less than half of the clip, so the overall level is not just that of
    // the edges. The 6 dB tolerance allows roughly half to double the amplitude.
    ASSERT_GT(s.size(), 4 * edge);
    double whole = Decibels(Rms(s, 0, s.size()));
    EXPECT_NEAR(Decibels(Rms(s, 0, edge)), whole, 6.0);
    EXPECT_NEAR(Decibels(Rms(s, s.size() - edge, s.size())), whole, 6.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, LoopingSound, testing::ValuesIn(LOOPS), CaseName);

TEST(Sounds, AreAllDifferent) {
    std::vector<SoundCase> all = AllSounds();
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            EXPECT_NE(Load(all[a].name).samples, Load(all[b].name).samples)
                << all[a].name << " and " << all[b].name;
        }
    }
}

// Builds a 44-byte header followed by `dataBytes` zero bytes. The damage test patches fixed
// offsets in it, so the order and size of the fields must stay as they are.
std::vector<std::uint8_t> MinimalWave(std::uint32_t dataBytes) {
    std::vector<std::uint8_t> b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    auto u32 = [&](std::uint32_t v) {
        // Lowest byte first, as the format requires: 22050 is stored as 22 56 00 00 in hex.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so 8 data bytes give 44 in a 52-byte
    // file.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 frames of one 2-byte sample.
    u32(44100);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

// The checks above are only as good as the parser: it must refuse what a loader would trip on.
TEST(WaveClipParse, RejectsDamagedFiles) {
    std::string error;
    // The undamaged wave must parse, or the rejections below would prove nothing.
    ASSERT_TRUE(WaveClip::Parse(MinimalWave(8), error)) << error;

    std::vector<std::uint8_t> truncated = MinimalWave(8);
    truncated.resize(truncated.size() - 2);
    std::vector<std::uint8_t> lyingData = MinimalWave(8);
    lyingData[40] = 200;  // data size beyond the file; RIFF size still matches
    std::vector<std::uint8_t> notWave = MinimalWave(8);
    notWave[8] = 'X';
    std::vector<std::uint8_t> eightBit = MinimalWave(8);
    // Offset 34 is the low byte of the bits per sample.
    eightBit[34] = 8;

    for (const auto& bytes : {truncated, lyingData, notWave, eightBit}) {
        // Cleared each time so that a message from the previous file cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(WaveClip::Parse(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace emberhold::test

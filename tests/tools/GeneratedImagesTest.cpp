/*
 * Checks the flag and skin pictures in the generated asset folder by decoding them and measuring
 * their pixels. The two lists of names feed parameterized suites, so each flag or skin passes or
 * fails under its own test, while the plain tests compare whole sets of pictures with each other.
 * Loading goes through PngImage, which records a test failure itself when a file cannot be read or
 * decoded. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tools/GeneratedAssets.h"
#include "tools/PngImage.h"

namespace emberhold::test {
namespace {

// Each entry is a file stem under flags/ and becomes one RequiredFlag test. "unknown" is the one
// entry that is not a two-letter code.
const std::vector<std::string> REQUIRED_FLAGS = {
    "us", "gb", "de", "fr", "it", "es", "pt", "nl", "be", "pl",     "ru", "ua", "tr",
    "br", "ar", "mx", "ca", "jp", "kr", "cn", "in", "id", "th",     "vn", "ph", "my",
    "sg", "au", "nz", "za", "eg", "ng", "ke", "se", "no", "fi",     "dk", "ie", "at",
    "ch", "cz", "gr", "ro", "hu", "il", "sa", "ae", "pk", "unknown"};

// Each stem must exist under both Sprites/ and SkinPreviewSecret/, since the preview test loads
// the pair.
const std::vector<std::string> SKINS = {"Default",  "DJ",          "Lee",
                                        "Police",   "FireFighter", "FootballPlayer",
                                        "Gardener", "Nurse",       "Worker"};

// Pixels with alpha below minAlpha are left out, so at 255 neither soft edges nor the transparent
// background add colours. The set drops repeats, and an empty image gives 0.
std::size_t DistinctColours(const PngImage& image, int minAlpha) {
    std::set<std::tuple<int, int, int>> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        if (image.rgba[i + 3] >= minAlpha) {
            colours.insert({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        }
    }
    return colours.size();
}

// Lists what is really in the folder, so flags beyond REQUIRED_FLAGS are checked too. A missing
// folder makes the directory iterator throw, which fails the calling test.
std::vector<std::string> FlagFiles() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(GeneratedAssets::Root() / "flags")) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the failure messages in the same order on
    // every machine.
    std::sort(names.begin(), names.end());
    return names;
}

class RequiredFlag : public testing::TestWithParam<std::string> {};

TEST_P(RequiredFlag, IsAnOpaque64x40RgbaPngOfSeveralColours) {
    auto flag = PngImage::LoadAsset("flags/" + GetParam() + ".png");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->width, 64);
    EXPECT_EQ(flag->height, 40);
    EXPECT_EQ(flag->fileChannels, 4);
    // Index 3 is the first pixel's alpha. ASSERT stops at the first bad pixel instead of reporting
    // up to 2560 of them.
    for (std::size_t i = 3; i < flag->rgba.size(); i += 4) ASSERT_EQ(flag->rgba[i], 255);
    EXPECT_GT(DistinctColours(*flag, 255), 1u);
}

INSTANTIATE_TEST_SUITE_P(Flags, RequiredFlag, testing::ValuesIn(REQUIRED_FLAGS));

TEST(Flags, AtLeast40CountriesUnderLowerCaseTwoLetterCodes) {
    std::vector<std::string> names = FlagFiles();
    std::size_t countries = 0;
    for (const std::string& n : names) {
        // The "unknown" picture is neither counted as a country nor held to the two-letter rule.
        if (n == "unknown") continue;
        bool code = n.size() == 2 && std::islower(n[0]) && std::islower(n[1]);
        EXPECT_TRUE(code) << n;
        countries += code ? 1 : 0;
    }
    EXPECT_GE(countries, 40u);
}

// A mean channel difference of 8 is already plain to see; twins would sit near 0.
TEST(Flags, EachDiffersVisiblyFromEveryOther) {
    std::vector<std::string> names = FlagFiles();
    std::vector<PngImage> flags;
    // A picture that fails to load becomes an empty 0x0 image, which keeps flags and names aligned
    // by index. Its difference to a real flag is 255, so it adds no misleading twin report there.
    for (const std::string& n : names)
        flags.push_back(PngImage::LoadAsset("flags/" + n + ".png").value_or(PngImage{}));
    for (std::size_t a = 0; a < flags.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a flag with itself.
        for (std::size_t b = a + 1; b < flags.size(); ++b) {
            EXPECT_GE(flags[a].MeanDifference(flags[b]), 8.0) << names[a] << " vs " << names[b];
        }
    }
}

class SkinIcon : public testing::TestWithParam<std::string> {};

TEST_P(SkinIcon, IsA128SquareFigureOnATransparentBackground) {
    auto icon = PngImage::LoadAsset("Sprites/" + GetParam() + ".png");
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width, 128);
    ASSERT_EQ(icon->height, 128);
    EXPECT_EQ(icon->fileChannels, 4);
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}}) {
        EXPECT_EQ(icon->At(x, y)[3], 0) << "corner " << x << "," << y;
    }
    std::size_t opaque = 0;
    // Only alpha 255 counts. Of 16384 pixels, the limits below accept from 820 to 9830 opaque
    // ones, which rules out both a nearly empty picture and a filled square.
    for (std::size_t i = 3; i < icon->rgba.size(); i += 4) opaque += icon->rgba[i] == 255;
    double cover = double(opaque) / (128.0 * 128.0);
    EXPECT_GT(cover, 0.05);
    EXPECT_LT(cover, 0.6);
    EXPECT_GT(DistinctColours(*icon, 255), 1u);
}

// Across the head, the arms and the legs, the figure's outermost pixels are its dark outline.
TEST_P(SkinIcon, HasADarkOutline) {
    auto icon = PngImage::LoadAsset("Sprites/" + GetParam() + ".png");
    ASSERT_TRUE(icon);
    // Dark means that even the brightest channel is below 80, so a saturated red of (200, 0, 0)
    // does not pass.
    auto dark = [](const std::uint8_t* p) { return std::max({p[0], p[1], p[2]}) < 80; };
    for (int y : {30, 64, 100}) {
        // Walks inward from both sides past pixels with alpha under 250, so the soft edge is not
        // mistaken for the outline. In an empty row left ends at 128 and right at -1, and the
        // ASSERT stops the test before At() would read outside the image.
        int left = 0, right = icon->width - 1;
        while (left < icon->width && icon->At(left, y)[3] < 250) ++left;
        while (right >= 0 && icon->At(right, y)[3] < 250) --right;
        ASSERT_LT(left, right) << "row " << y << " is empty";
        EXPECT_TRUE(dark(icon->At(left, y))) << "row " << y << " left edge";
        EXPECT_TRUE(dark(icon->At(right, y))) << "row " << y << " right edge";
    }
}

TEST_P(SkinIcon, PreviewIsTheSameFigureInBlackAt80PercentOpacity) {
    auto icon = PngImage::LoadAsset("Sprites/" + GetParam() + ".png");
    auto preview = PngImage::LoadAsset("SkinPreviewSecret/" + GetParam() + ".png");
    ASSERT_TRUE(icon && preview);
    ASSERT_EQ(preview->width, icon->width);
    ASSERT_EQ(preview->height, icon->height);
    int maxAlpha = 0;
    for (std::size_t i = 0; i < icon->rgba.size(); i += 4) {
        const std::uint8_t* p = &preview->rgba[i];
        // The colour stored under a fully transparent pixel is invisible, so it is not checked.
        if (p[3] > 0) {
            ASSERT_EQ(p[0] + p[1] + p[2], 0) << "pixel " << i / 4 << " not black";
        }
        // Alpha 255 must become 204, and alpha 128 gives 102.4, rounded to 102, so 101 to 103
        // pass. The tolerance of 1 allows for a different rounding.
        ASSERT_NEAR(p[3], std::lround(icon->rgba[i + 3] * 0.8), 1) << "pixel " << i / 4;
        maxAlpha = std::max<int>(maxAlpha, p[3]);
    }
    // Two fully transparent pictures would pass the pixel loop; this demands that the preview
    // really reaches 80 percent opacity.
    EXPECT_NEAR(maxAlpha, 204, 2);
}

// Runs each of the three SkinIcon tests once per skin.
INSTANTIATE_TEST_SUITE_P(Skins, SkinIcon, testing::ValuesIn(SKINS));

TEST(SkinIcons, EachDiffersFromEveryOther) {
    std::vector<PngImage> icons;
    for (const std::string& s : SKINS)
        icons.push_back(PngImage::LoadAsset("Sprites/" + s + ".png").value_or(PngImage{}));
    for (std::size_t a = 0; a < icons.size(); ++a) {
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            // The mean covers all channels of all pixels, so background that two icons share pulls
            // it down.
            EXPECT_GE(icons[a].MeanDifference(icons[b]), 4.0) << SKINS[a] << " vs " << SKINS[b];
        }
    }
}

}  // namespace
}  // namespace emberhold::test

/*
 * Checks how configuration text is turned into numbers, and that reads return the caller's default
 * when a key is absent or its text does not convert. The parsers give an empty optional instead of
 * a partial or clamped value.
 */
#include "platform/sdk/RemoteConfig.h"

#include <gtest/gtest.h>

namespace {

using platform::RemoteConfig;

TEST(RemoteConfigTest, IntegersMustBeWholeAndInRange) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Blanks around the number and a single sign are accepted. 2147483647 is the largest int, so
    // 2147483648 is refused rather than clamped, and "12abc" does not count as 12.
    const Case cases[] = {
        {"20", 20},
        {"-1", -1},
        {"+7", 7},
        {" 35 ", 35},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"20.5", {}},
        {"1e3", {}},
        {"abc", {}},
        {"", {}},
        {"  ", {}},
        {"+-1", {}},
        {"++1", {}},
        {"12abc", {}},
        {"0x10", {}},
        {"-", {}},
        {"+", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteConfig::ParseInt(c.text), c.expected) << "'" << c.text << "'";
    }
}

TEST(RemoteConfigTest, FloatsMustBeFiniteDecimals) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    // An exponent is allowed here, unlike for integers, but 1e60 exceeds the range of float (about
    // 3.4e38) and gives nothing, as do inf and nan.
    const Case cases[] = {
        {"0.5", 0.5f},   {"20", 20.0f},   {"-1.25", -1.25f}, {"+2", 2.0f},
        {"1e2", 100.0f}, {"\t3\n", 3.0f}, {"inf", {}},       {"nan", {}},
        {"1e60", {}},    {"1,5", {}},     {"", {}},          {"x", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteConfig::ParseFloat(c.text), c.expected) << "'" << c.text << "'";
    }
}

TEST(RemoteConfigTest, ReadsFallBackToTheirDefaults) {
    const RemoteConfig config({{"fs_time", "20"}, {"level_ab", "B"}, {"ratio", "0.25"}});
    EXPECT_TRUE(config.Has("fs_time"));
    EXPECT_FALSE(config.Has("use_timer"));
    EXPECT_EQ(config.GetString("fs_time", "35"), "20");
    EXPECT_EQ(config.GetString("use_timer", "true"), "true");
    EXPECT_EQ(config.GetInt("fs_time", 35), 20);
    // A wrong kind of text behaves like an absent key: "B" is returned by GetString but falls back
    // for GetInt and GetFloat.
    EXPECT_EQ(config.GetInt("level_ab", 0), 0) << "present but not an integer";
    EXPECT_EQ(config.GetInt("absent", 9), 9);
    EXPECT_FLOAT_EQ(config.GetFloat("ratio", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(config.GetFloat("level_ab", 1.0f), 1.0f);

    const RemoteConfig empty;
    EXPECT_EQ(empty.GetString("fs_time", "35"), "35");
    EXPECT_TRUE(empty.Values().empty());
}

}  // namespace

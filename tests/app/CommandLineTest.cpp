/*
 * Passes argument lists, without a program name, to CommandLine::Parse and checks both ways it can
 * end: a result that tests true and holds the options, or a false one with a message in the error
 * string. Where options are read, the result is asserted first, so a failed parse stops the test
 * before it is dereferenced. Most rules are kept as table rows, each parsed on its own.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using emberhold::CommandLine;

TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto cl =
        CommandLine::Parse({"--headless", "--autoplay", "--seed", "7", "--level", "12", "--frames",
                            "600", "--levels", "3", "--data-dir", "/tmp/x", "--trace", "t.jsonl",
                            "--window", "720x1280", "--screenshot", "s.png"},
                           error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless && cl->autoplay);
    EXPECT_EQ(*cl->seed, 7u);
    EXPECT_EQ(*cl->level, 12);
    EXPECT_EQ(*cl->frames, 600);
    EXPECT_EQ(*cl->levels, 3);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->windowWidth, 720);
    EXPECT_EQ(cl->windowHeight, 1280);
}

TEST(CommandLine, RejectsBadValuesWithAClearError) {
    // Rows cover a missing value, a word for a number, numbers below the range, a size without its
    // height, unknown words and a number with a tail (3x). 10x10 is refused though it has the form
    // of 720x1280, so the size itself counts too.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--frames"},
                                               {"--frames", "ten"},
                                               {"--level", "0"},
                                               {"--seed", "-1"},
                                               {"--window", "540"},
                                               {"--window", "10x10"},
                                               {"--bogus"},
                                               {"--levels", "3x"},
                                               {"--autoplay", "fly"},
                                               {"--screenshot-on", "start"}}) {
        // New for each row, so a message left by an earlier one cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLine, AutoplayTakesAnOptionalModeAndScreenshotsAMoment) {
    struct Case {
        std::vector<std::string> args;
        const char* mode;
    };
    // The first element names Case so that the list's type can be deduced. In the second row an
    // option follows --autoplay; it must not be taken as the mode, which stays play.
    for (const Case& c : {Case{{"--autoplay"}, "play"},
                          {{"--autoplay", "--levels", "2"}, "play"},
                          {{"--autoplay", "idle", "--levels", "1"}, "idle"},
                          {{"--autoplay", "shop"}, "shop"}}) {
        std::string error;
        const auto cl = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_TRUE(cl->autoplay);
        // The rows have 1, 3, 4 and 2 arguments, so the printed count tells which one failed.
        EXPECT_EQ(cl->autoplayMode, c.mode) << c.args.size();
    }
    for (const char* moment : {"result", "shop", "reward"}) {
        std::string error;
        const auto cl = CommandLine::Parse({"--screenshot-on", moment}, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->screenshotOn, moment);
    }
}

TEST(CommandLine, FixedClockWhenAskedOrForACountedScreenshotRun) {
    struct Case {
        std::vector<std::string> args;
        bool fixed;
    };
    // Without the flag it takes --frames and --screenshot together; either alone, or --levels in
    // place of --frames, leaves the clock free.
    for (const Case& c : std::vector<Case>{
             {{}, false},
             {{"--fixed-clock"}, true},
             {{"--frames", "180"}, false},
             {{"--screenshot", "s.png"}, false},
             {{"--frames", "180", "--screenshot", "s.png"}, true},
             {{"--levels", "2", "--screenshot", "s.png"}, false},
         }) {
        std::string error;
        const auto cl = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->UsesFixedClock(), c.fixed) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLine, AutoplayTakesAnOptionalRewardsWord) {
    std::string error;
    const auto rewards = CommandLine::Parse({"--autoplay", "rewards", "--seed", "3"}, error);
    ASSERT_TRUE(rewards) << error;
    EXPECT_TRUE(rewards->autoplay && rewards->autoplayRewards);
    EXPECT_EQ(*rewards->seed, 3u);
    const auto plain = CommandLine::Parse({"--autoplay", "--seed", "3"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->autoplay);
    EXPECT_FALSE(plain->autoplayRewards);
    EXPECT_FALSE(CommandLine::Parse({"--autoplay", "reward"}, error)) << "a misspelt word";
}

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace emberhold::test;

namespace {

// The trace of a headless bot run of `levels` levels from `level` on, each line without its
// real-time clock (the only field that depends on the machine).
std::vector<std::string> SeededTrace(int seed, int level, int levels) {
    TempDir d;
    const std::string trace = d.File("trace.jsonl");
    EXPECT_EQ(Process::Run({"--headless", "--autoplay", "--level", std::to_string(level),
                            "--levels", std::to_string(levels), "--seed", std::to_string(seed),
                            "--data-dir", d.File("data"), "--trace", trace}),
              0);
    std::vector<std::string> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        j.erase("rt");
        lines.push_back(j.dump());
    }
    return lines;
}

void ExpectSameLines(const std::vector<std::string>& first,
                     const std::vector<std::string>& second) {
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "line " << i + 1;
}

}  // namespace

TEST(SeededRun, ThreeLevelsTwiceWithOneSeedTraceTheSameLineByLine) {
    ExpectSameLines(SeededTrace(5, 1, 3), SeededTrace(5, 1, 3));
}

// The bot keeps aiming through the player's view while a barrel's slow motion looks away.
TEST(SeededRun, ABarrelBlastsSlowMotionReplaysTheSameAndTheBotStillWins) {
    const auto first = SeededTrace(2, 30, 1);
    ExpectSameLines(first, SeededTrace(2, 30, 1));
    const auto has = [&first](const char* text) {
        return std::any_of(first.begin(), first.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("\"type\":\"slow_motion\""));
    EXPECT_TRUE(has("\"result\":\"Win\""));
}

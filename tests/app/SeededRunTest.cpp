#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace emberhold::test;

namespace {

// The trace of a headless bot run of three levels, each line without its real-time clock (the
// only field that depends on the machine).
std::vector<std::string> SeededTrace(int seed) {
    TempDir d;
    const std::string trace = d.File("trace.jsonl");
    EXPECT_EQ(Process::Run({"--headless", "--autoplay", "--levels", "3", "--seed",
                            std::to_string(seed), "--data-dir", d.File("data"), "--trace", trace}),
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

}  // namespace

TEST(SeededRun, ThreeLevelsTwiceWithOneSeedTraceTheSameLineByLine) {
    const auto first = SeededTrace(5);
    const auto second = SeededTrace(5);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "line " << i + 1;
}

// Broken level resources in the rotation: the run reports them and plays the next ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "core/LevelSelection.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold::test;

namespace {

nlohmann::ordered_json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::ordered_json::parse(in);
}

// The link is removed first, so the shipped file behind it is never written.
void WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& json) {
    std::filesystem::remove(file);
    std::ofstream(file) << json.dump(2);
}

// An asset folder of links to every shipped and generated asset, whose files a test replaces.
void LinkAssets(const std::filesystem::path& folder) {
    // Both roots are merged into one tree by their relative paths. Where they hold the same path,
    // the first root's file stays, and the check also keeps create_symlink from throwing on an
    // existing name.
    for (const std::filesystem::path root :
         {EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const auto link = folder / std::filesystem::relative(entry.path(), root);
            std::filesystem::create_directories(link.parent_path());
            if (!std::filesystem::exists(link)) std::filesystem::create_symlink(entry.path(), link);
        }
    }
}

// A new fixture is built for every test, so a file replaced in one test is back to its shipped
// link in the next. Replace files before calling Run, which reads the assets through these links.
class LevelRotationTest : public ::testing::Test {
protected:
    LevelRotationTest() { LinkAssets(assets.Path()); }

    // Runs the bot headless in this process; the run's trace.
    TraceReader Run(std::vector<std::string> args) {
        const std::string trace = data.File("trace.jsonl");
        // The seed makes the bot's run repeatable, and the frame count bounds a run that never
        // reaches its level goal.
        for (std::string a : {"--headless", "--autoplay", "--seed", "1", "--frames", "200000"})
            args.push_back(a);
        for (std::string a : {std::string("--data-dir"), data.File("data"), std::string("--trace"),
                              trace, std::string("--assets"), assets.Path().string()})
            args.push_back(a);
        std::string error;
        const auto options = emberhold::CommandLine::Parse(args, error);
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(options) << error;
        EXPECT_EQ(emberhold::HeadlessRunner::Run(*options), 0);
        return TraceReader(trace);
    }

    static int Wins(const TraceReader& t) {
        int wins = 0;
        for (const auto& o : t.OfType("outcome")) wins += o["result"] == "Win";
        return wins;
    }

    // True when a single error line contains all the parts, in whatever order; parts spread over
    // several lines do not count.
    static bool LoggedError(const TraceReader& t, std::initializer_list<std::string> parts) {
        for (const auto& l : t.OfType("log")) {
            if (l["level"] != "error") continue;
            const std::string text = l["message"];
            bool all = true;
            for (const auto& p : parts) all = all && text.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    TempDir assets;
    TempDir data;
};

TEST_F(LevelRotationTest, BrokenLevelsAreReportedAndTheBotStillFinishesThree) {
    // Level 2 is damaged but can still be played, while level 3 has no Player and must be passed
    // over. The three wins therefore come from levels 1, 2 and 4.
    auto damaged = ReadJson(std::filesystem::path(EMBERHOLD_ASSETS_DIR) / "Levels/level002.json");
    // The message expected below calls time an unknown key, so the check rests on the key not
    // being recognised, not on its value being a word.
    damaged["time"] = "sixty";
    damaged["components"].push_back({{"type", "NoSuchComponent"}});
    WriteJson(assets.Path() / "Levels/level002.json", damaged);
    WriteJson(assets.Path() / "Levels/level003.json",
              {{"name", "level003"}, {"components", {{{"type", "Level"}}}}});

    const TraceReader t = Run({"--levels", "3"});
    EXPECT_EQ(Wins(t), 3);
    EXPECT_TRUE(LoggedError(t, {"Levels/level002", "level002", "unknown key \"time\""}));
    EXPECT_TRUE(LoggedError(t, {"Levels/level002", "NoSuchComponent", "component skipped"}));
    EXPECT_TRUE(LoggedError(t, {"Levels/level003", "cannot be played", "no Player"}));
    std::vector<std::string> resources;
    for (const auto& l : t.OfType("level")) resources.push_back(l["resource"]);
    // At least three, since the level after the last win may already have begun and written its
    // own line.
    ASSERT_GE(resources.size(), 3u);
    EXPECT_EQ(resources[1], "Levels/level002");
    EXPECT_EQ(resources[2], "Levels/level004");
}

// With 10 files, for example, the scene claims 12 levels and the run starts at 11: 11 and 12 are
// reported missing, then the count wraps round to level 1.
TEST_F(LevelRotationTest, ALevelCountBeyondTheFilesMovesOnToTheFirstLevel) {
    const std::filesystem::path shipped(EMBERHOLD_ASSETS_DIR);
    // Counts every entry of the folder, so it must hold nothing but level files for files + 1 to
    // be the first missing number.
    const auto files = std::distance(std::filesystem::directory_iterator(shipped / "Levels"),
                                     std::filesystem::directory_iterator());
    auto scene = ReadJson(shipped / "Scenes/Gameplay.json");
    // Relies on the level count sitting in the first component of the scene's first object; if the
    // scene is reordered, this writes the key into another component and the test no longer sets
    // the count.
    scene["objects"][0]["components"][0]["levelCount"] = files + 2;
    WriteJson(assets.Path() / "Scenes/Gameplay.json", scene);

    const TraceReader t = Run({"--levels", "1", "--level", std::to_string(files + 1)});
    // Levels that cannot be played do not use up the --levels goal; the one win comes from the
    // level reached after them.
    EXPECT_EQ(Wins(t), 1);
    for (const auto number : {files + 1, files + 2})
        EXPECT_TRUE(LoggedError(
            t, {emberhold::LevelSelection::ResourcePath(number), "cannot be played", "missing"}));
    const auto levels = t.OfType("level");
    ASSERT_FALSE(levels.empty());
    // The first level line already names level 1, so the missing levels must not write one.
    EXPECT_EQ(levels[0]["resource"], "Levels/level001");
}

}  // namespace

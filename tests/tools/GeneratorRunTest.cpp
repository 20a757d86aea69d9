/*
 * Runs the asset generators as separate programs through the shell and judges them by exit code,
 * stderr text and the files they leave. One test compares a fresh run with the build's own assets;
 * the other two call the tool wrongly and expect a clear failure. Each test works in its own
 * temporary folder, so the build's assets are only read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "support/TempDir.h"
#include "tools/GeneratedAssets.h"

namespace emberhold::test {
namespace {

namespace fs = std::filesystem;

struct GeneratorCase {
    std::string tool;
    std::vector<std::string> folders;  // everything the tool may write, relative to its output
};

const std::vector<GeneratorCase> GENERATORS = {
    {"gen_sounds", {"Sounds"}},
    {"gen_names", {"Texts"}},
    {"gen_flags", {"flags"}},
    {"gen_icons", {"Sprites", "SkinPreviewSecret"}},
};

// Gives the exit code, or -1 when the shell did not end normally. The shell itself reports 127 for
// a program it cannot find.
int RunCommand(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps spaces and shell characters literal; the path itself must not contain a single quote.
std::string Quoted(const fs::path& p) {
    return fmt::format("'{}'", p.string());
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Generator : public testing::TestWithParam<GeneratorCase> {
protected:
    void SetUp() override {
        // Without this check, a missing program would also yield the nonzero exit that the failure
        // tests expect.
        ASSERT_TRUE(fs::exists(GeneratedAssets::Tool(GetParam().tool)))
            << GeneratedAssets::Tool(GetParam().tool) << " is not built";
    }
};

// A second run into a fresh folder must give the build's files byte for byte, and nothing
// outside the tool's own folders.
TEST_P(Generator, RerunWritesTheSameBytesOnlyIntoItsOwnFolders) {
    TempDir out;
    ASSERT_EQ(RunCommand(Quoted(GeneratedAssets::Tool(GetParam().tool)) + " " + Quoted(out.Path())),
              0);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), out.Path());
        const auto& allowed = GetParam().folders;
        // The first path component decides: "Sounds/win.wav" belongs to "Sounds".
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), relative.begin()->string()),
                  allowed.end())
            << relative << " is outside the tool's folders";
        // A file the build does not have reads as nullopt and so differs from the new bytes.
        EXPECT_EQ(GeneratedAssets::ReadFile(entry.path()), GeneratedAssets::Read(relative.string()))
            << relative << " differs from the build's copy";
        ++files;
    }
    // With no output the loop would check nothing and pass.
    EXPECT_GT(files, 0u);
}

TEST_P(Generator, WithoutAnOutputFolderFailsWithUsageAndWritesNothing) {
    TempDir scratch;
    fs::path errors = scratch.Path() / "stderr.txt";
    // Starting inside the scratch folder makes files written to the current directory show up in
    // the count below, where the captured stderr is the one entry allowed.
    std::string command = "cd " + Quoted(scratch.Path()) + " && " +
                          Quoted(GeneratedAssets::Tool(GetParam().tool)) + " 2>" + Quoted(errors);
    EXPECT_NE(RunCommand(command), 0);
    EXPECT_NE(ReadText(errors).find("usage"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator{}), 1);
}

TEST_P(Generator, UnwritableOutputFolderFailsNamingThePath) {
    TempDir scratch;
    fs::path blocker = scratch.Path() / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // tool tries to create a folder beneath it.
    std::ofstream(blocker) << "a file where the output folder should be";
    fs::path errors = scratch.Path() / "stderr.txt";
    std::string command = Quoted(GeneratedAssets::Tool(GetParam().tool)) + " " + Quoted(blocker) +
                          " 2>" + Quoted(errors);
    EXPECT_NE(RunCommand(command), 0);
    EXPECT_NE(ReadText(errors).find("not-a-folder"), std::string::npos) << ReadText(errors);
}

INSTANTIATE_TEST_SUITE_P(Tools, Generator, testing::ValuesIn(GENERATORS),
                         [](const auto& testInfo) { return testInfo.param.tool; });

}  // namespace
}  // namespace emberhold::test

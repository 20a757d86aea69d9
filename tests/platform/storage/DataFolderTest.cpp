/*
 * Checks how the data folder is picked and made ready. Choose is tested as a decision on the
 * strings it is given, while Resolve reads the real environment and creates folders, so its tests
 * work inside a temporary directory. Both return an empty optional on failure and explain it
 * through the error argument.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using emberhold::test::TempDir;
using platform::DataFolder;

// A given option wins and is taken as it stands, without the "emberhold" suffix. After it comes
// the XDG folder, then the home folder; an empty or relative XDG value counts as unset, so
// "relative" with "/home/u" ends at "/home/u/.local/share/emberhold".
TEST(DataFolder, ChoosesByPrecedence) {
    struct Case {
        const char* option;
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"/given", "/xdg", "/home/u", "/given"},
        {"relative/dir", nullptr, nullptr, "relative/dir"},
        {"", "/xdg", "/home/u", "/xdg/emberhold"},
        {"", "", "/home/u", "/home/u/.local/share/emberhold"},
        {"", "relative", "/home/u", "/home/u/.local/share/emberhold"},
        {"", nullptr, "/home/u", "/home/u/.local/share/emberhold"},
        {"", nullptr, nullptr, std::nullopt},
        {"", "relative", "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto chosen = DataFolder::Choose(c.option, c.xdg, c.home, error);
        EXPECT_EQ(chosen, c.expected)
            << "option \"" << c.option << "\" "
            << " " << (c.xdg ? c.xdg : "unset") << " " << (c.home ? c.home : "unset");
        // An error text must be present exactly when no folder was chosen; error is new in each
        // round, so nothing carries over.
        EXPECT_EQ(error.empty(), chosen.has_value()) << error;
    }
}

TEST(DataFolder, ResolveCreatesTheFolderWithItsParents) {
    TempDir dir;
    const auto wanted = dir.Path() / "a" / "b" / "data";
    std::string error;
    const auto folder = DataFolder::Resolve(wanted.string(), error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(DataFolder::Resolve(wanted.string(), error), wanted) << "an existing folder is fine";
}

TEST(DataFolder, ResolveMakesARelativeOptionAbsolute) {
    TempDir dir;
    // Expressing the temporary folder relative to the working directory exercises a relative
    // option without leaving files in the working directory.
    const auto relative = std::filesystem::relative(dir.Path(), std::filesystem::current_path());
    std::string error;
    const auto folder = DataFolder::Resolve((relative / "data").string(), error);
    ASSERT_TRUE(folder) << error;
    EXPECT_TRUE(folder->is_absolute());
    // The two paths may be spelled differently, for instance with ".." parts, so the folders
    // themselves are compared and not their text.
    EXPECT_TRUE(std::filesystem::equivalent(*folder, dir.Path() / "data"));
}

TEST(DataFolder, ResolveUsesTheEnvironment) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    std::string error;
    const auto folder = DataFolder::Resolve("", error);
    // The environment belongs to the whole process, so it is put back before the checks; an unset
    // variable has to be unset again, not left empty.
    if (saved) {
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(folder, dir.Path() / "emberhold") << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "emberhold"));
}

TEST(DataFolder, ResolveReportsAFolderThatCannotBeMade) {
    TempDir dir;
    // The unnamed stream closes at the end of the statement, so the file exists before Resolve
    // runs. A regular file blocks the folder both as its parent and as the folder itself.
    std::ofstream(dir.Path() / "file") << "x";
    std::string error;
    EXPECT_FALSE(DataFolder::Resolve((dir.Path() / "file" / "data").string(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_FALSE(DataFolder::Resolve((dir.Path() / "file").string(), error));
    EXPECT_NE(error.find("cannot create " + (dir.Path() / "file").string()), std::string::npos)
        << error;
}

}  // namespace

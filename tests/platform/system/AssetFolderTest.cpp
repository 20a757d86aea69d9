/*
 * Checks the order in which asset roots are chosen: an explicit option, then the installed share
 * folder beside bin, then the list of build roots.
 */
#include "platform/system/AssetFolder.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"

using emberhold::test::TempDir;
using platform::AssetFolder;
using Roots = std::vector<std::filesystem::path>;

namespace {

// The directories come first because an ofstream does not create missing parents. The marker file
// is what the installed and option cases rely on.
void MakeAssetFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Scenes");
    std::ofstream(folder / AssetFolder::MARKER) << "{}";
}

}  // namespace

TEST(AssetFolder, OptionThenInstalledLayoutThenBuildTree) {
    TempDir d;
    const Roots build{"/src/assets", "/build/assets"};
    MakeAssetFolder(d.Path() / "share/emberhold");
    MakeAssetFolder(d.Path() / "mine");
    std::filesystem::create_directories(d.Path() / "bin");
    std::string error;
    EXPECT_EQ(AssetFolder::Choose((d.Path() / "mine").string(), d.Path() / "bin", build, error),
              Roots{d.Path() / "mine"});
    // Paths compare element by element, so the expected path is normalised to match a result
    // without ".." parts.
    EXPECT_EQ(AssetFolder::Choose("", d.Path() / "bin", build, error),
              Roots{(d.Path() / "share/emberhold").lexically_normal()});
    // No share folder lies beside other/bin, so the build roots come back unchanged.
    EXPECT_EQ(AssetFolder::Choose("", d.Path() / "other/bin", build, error), build);
    EXPECT_EQ(AssetFolder::Choose("", "", build, error), build);
    EXPECT_TRUE(error.empty());
}

// The folder exists but has no marker. Build roots are given, yet they must not hide the wrong
// option.
TEST(AssetFolder, AnOptionWithoutAssetsIsAnErrorNotAFallback) {
    TempDir d;
    std::string error;
    EXPECT_FALSE(AssetFolder::Choose(d.Path().string(), "", {"/src/assets"}, error));
    EXPECT_NE(error.find("not an asset folder"), std::string::npos) << error;
}

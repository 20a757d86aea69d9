/*
 * Checks when FileWatcher reports a change, stepping the virtual clock by hand with BeginFrame.
 * The first poll looks at the disk at once, and later polls look again only after the interval has
 * passed. A change in time stamp or in size counts, and reporting it uses it up.
 */
#include "platform/sdk/FileWatcher.h"

#include <chrono>
#include <filesystem>

#include "platform/sdk/SdkFixture.h"

namespace {

using platform::FileWatcher;
using platform::Time;

class FileWatcherTest : public emberhold::test::SdkFixture {
protected:
    // Moves the file's time stamp on, so a change never hinges on the file system's clock.
    void Touch(const std::string& name, int secondsLater) {
        const auto path = dir.Path() / name;
        std::filesystem::last_write_time(
            path, std::filesystem::last_write_time(path) + std::chrono::seconds(secondsLater));
    }
};

TEST_F(FileWatcherTest, SeesAppearanceChangesAndSizeButLooksOncePerInterval) {
    FileWatcher watcher(dir.Path() / "remote_config.json");
    EXPECT_FALSE(watcher.PollChanged()) << "no file yet";
    WriteFile("remote_config.json", "{}");
    EXPECT_FALSE(watcher.PollChanged()) << "within the interval the disk is not looked at";
    Time::BeginFrame(1.0f);
    EXPECT_TRUE(watcher.PollChanged()) << "appeared";
    EXPECT_TRUE(watcher.Exists());
    Time::BeginFrame(1.0f);
    EXPECT_FALSE(watcher.PollChanged()) << "unchanged";

    Touch("remote_config.json", 5);
    // Half a second is still within the interval, so the new stamp stays unseen until the second
    // half has passed.
    Time::BeginFrame(0.5f);
    EXPECT_FALSE(watcher.PollChanged());
    Time::BeginFrame(0.5f);
    EXPECT_TRUE(watcher.PollChanged()) << "new time stamp";

    // Puts the old stamp back after the write, leaving the size as the only difference: 2 bytes
    // before, 8 after.
    const auto stamp = std::filesystem::last_write_time(dir.Path() / "remote_config.json");
    WriteFile("remote_config.json", R"({"a": 1})");
    std::filesystem::last_write_time(dir.Path() / "remote_config.json", stamp);
    Time::BeginFrame(1.0f);
    EXPECT_TRUE(watcher.PollChanged()) << "same time stamp, new size";
}

TEST_F(FileWatcherTest, RemovalIsNoChangeButReappearanceIs) {
    WriteFile("attribution.json", "{}");
    FileWatcher watcher(dir.Path() / "attribution.json");
    EXPECT_TRUE(watcher.PollChanged()) << "the first look sees an existing file";
    std::filesystem::remove(dir.Path() / "attribution.json");
    Time::BeginFrame(1.0f);
    EXPECT_FALSE(watcher.PollChanged());
    EXPECT_FALSE(watcher.Exists());
    // The content is the same as before the removal, but a file that was seen to be gone counts as
    // new when it returns.
    WriteFile("attribution.json", "{}");
    Time::BeginFrame(1.0f);
    EXPECT_TRUE(watcher.PollChanged());
}

}  // namespace

/*
 * Checks what happens to a damaged preference file or record: it is kept under a derived name, old
 * copies are pruned, and unrelated names are left alone. The file cases write into a temporary
 * directory, let a store or a direct call do the move, then inspect the directory listing. The
 * record case does the same with keys in a store built without a directory. The last case covers a
 * file that cannot be read, which must stay where it is.
 */
#include "platform/storage/SetAside.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/storage/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using emberhold::test::LogCapture;
using emberhold::test::TempDir;
using platform::PreferenceStore;
using platform::SetAside;

TEST(SetAside, TwoBadStartsInARowLeaveBothCopies) {
    TempDir dir;
    // Both stores start within moments of each other, so the second copy needs a name that does
    // not replace the first.
    for (const char* content : {"first {", "second {"}) {
        dir.Write("prefs.json", content);
        LogCapture log;
        PreferenceStore store(dir.Path());
        EXPECT_FALSE(log.errors.empty());
    }
    const auto copies = dir.Named("prefs.json.bad");
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& name : copies) contents.push_back(dir.Read(name));
    // Sorting makes the comparison independent of the order in which the copies are listed.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first {", "second {"}));
}

TEST(SetAside, OnlyTheOldestCopiesBeyondTheKeptNumberArePruned) {
    TempDir dir;
    dir.Write("prefs.json.bad", "plain old copy");
    for (const char* stamp : {"20260101T000000Z", "20260101T000000Z-2", "20260101T000000Z-10",
                              "20260102T000000Z", "20260103T000000Z"})
        dir.Write(std::string("prefs.json.bad.") + stamp, stamp);
    // Six copies exist already, so this move makes a seventh and pushes the count past the limit.
    dir.Write("prefs.json", "damaged");
    std::string error;
    const auto copy = SetAside::MoveFile(dir.Path() / "prefs.json", error);
    ASSERT_TRUE(copy) << error;
    EXPECT_EQ(dir.Read(copy->filename().string()), "damaged");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.json"));
    const auto left = dir.Named("prefs.json.bad");
    EXPECT_EQ(left.size(), SetAside::KEEP);
    for (const char* gone : {"prefs.json.bad", "prefs.json.bad.20260101T000000Z"})
        EXPECT_EQ(std::count(left.begin(), left.end(), gone), 0) << gone;
    // Compared as text, "-10" sorts before "-2"; compared as counters it is the later copy, which
    // is the order wanted here.
    EXPECT_EQ(std::count(left.begin(), left.end(), "prefs.json.bad.20260101T000000Z-10"), 1)
        << "-10 is newer than -2";
}

TEST(SetAside, CopiesOfOtherNamesAreNotCounted) {
    const std::vector<std::string> names = {
        "prefs.json.bad.1", "prefs.json.bad.2", "prefs.jsonx.bad", "user.dat.bad.1",
        "prefs.json",       "prefs.json.bad.3", "prefs.json.badly"};
    // Just three of these seven names are copies of prefs.json: those ending in .bad.1, .bad.2 and
    // .bad.3.
    EXPECT_TRUE(SetAside::Surplus("prefs.json", names).empty());
    EXPECT_FALSE(SetAside::IsCopyOf("prefs.json.badly", "prefs.json"));
    EXPECT_TRUE(SetAside::IsCopyOf("prefs.json.bad", "prefs.json"));
}

TEST(SetAside, RecordsKeptAsideKeepEveryCopyAndTheValuesType) {
    PreferenceStore store;
    store.SetInt("user.dat", 7);
    const std::string first = store.KeepAside("user.dat");
    store.SetString("user.dat", "garbage{");
    const std::string second = store.KeepAside("user.dat");
    EXPECT_NE(first, second);
    EXPECT_EQ(store.GetInt(first, -1), 7) << "a bare number keeps its value";
    EXPECT_EQ(store.GetString(second), "garbage{");
    // The record itself stays in place, so each call makes another copy: ten in all, pruned to the
    // limit.
    for (int i = 0; i < 8; ++i) store.KeepAside("user.dat");
    std::size_t copies = 0;
    // The bool adds 0 or 1 to the count.
    for (const auto& key : store.Keys()) copies += SetAside::IsCopyOf(key, "user.dat");
    EXPECT_EQ(copies, SetAside::KEEP);
    EXPECT_EQ(store.KeepAside("missing"), "");
}

// Root reads every file, so the check runs in a child that gives up root first.
TEST(SetAside, AFileThatPermissionsKeepFromBeingReadIsLeftAloneAndNeverWritten) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    const std::string text = R"({"version": 1, "entries": {"coins": {"i": 900}}})";
    dir.Write("prefs.json", text);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // An open directory would let the child rename or replace the file, so leaving it alone has to
    // be the store's own decision.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because a process that has given up root may no longer change it.
        // Exit code 2 tells this failure apart from a failed check, which gives 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        LogCapture log;
        PreferenceStore store(dir.Path());
        store.SetInt("coins", 5);
        // Flush must report success although nothing reaches the disk, and the new value must
        // still be readable from memory.
        const bool ok = store.InMemoryOnly() && store.Flush() && store.GetInt("coins") == 5 &&
                        log.HasError({file.string(), "left untouched", "memory"});
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(dir.Read("prefs.json"), text);
    // The trailing dot leaves out prefs.json itself, so any hit would be a file made beside it.
    EXPECT_TRUE(dir.Named("prefs.json.").empty());
}

}  // namespace

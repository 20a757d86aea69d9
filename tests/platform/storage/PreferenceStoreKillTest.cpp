// A writer process is killed with SIGKILL at pseudo-random moments while it flushes as fast as it
// can; after every kill the file must open cleanly and hold the last or the next state.
#include <chrono>
#include <random>
#include <thread>

#include <signal.h>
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

// Large enough that a kill often lands in the middle of writing the file.
std::string Payload(int32_t counter) {
    std::string text;
    while (text.size() < 200000) text += std::to_string(counter) + ';';
    return text;
}

// Runs in the child: counts up from the stored value, flushing each step and acknowledging each
// finished flush on `ackFd`. Never returns.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int ackFd) {
    PreferenceStore store(dir);
    int32_t counter = store.GetInt("counter");
    for (;;) {
        ++counter;
        store.SetInt("counter", counter);
        store.SetString("payload", Payload(counter));
        if (!store.Flush()) _exit(2);
        if (::write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(3);
    }
}

bool ReadAck(int fd, int32_t& counter) {
    return ::read(fd, &counter, sizeof counter) == static_cast<ssize_t>(sizeof counter);
}

TEST(PreferenceStoreKill, EveryKillLeavesTheLastOrTheNextState) {
    TempDir dir;
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> pauseMs(0, 50);
    int32_t previous = 0;
    for (int round = 0; round < 30; ++round) {
        int ack[2];
        ASSERT_EQ(::pipe(ack), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ack[0]);
            RunWriter(dir.Path(), ack[1]);
        }
        ::close(ack[1]);
        // Waiting for one finished flush makes every round progress, however slow the machine.
        int32_t acknowledged = 0;
        const bool started = ReadAck(ack[0], acknowledged);
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int32_t value = 0; ReadAck(ack[0], value);) acknowledged = value;
        ::close(ack[0]);
        ASSERT_TRUE(started) << "the writer stopped before its first flush";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed";

        LogCapture log;
        PreferenceStore store(dir.Path());
        ASSERT_TRUE(log.errors.empty()) << "round " << round << ": " << log.errors.front();
        EXPECT_TRUE(dir.Named("prefs.json.bad").empty());
        const int32_t counter = store.GetInt("counter", -1);
        EXPECT_GT(counter, previous) << "round " << round;
        EXPECT_GE(counter, acknowledged) << "a finished flush was lost";
        EXPECT_LE(counter, acknowledged + 1) << "round " << round;
        EXPECT_EQ(store.GetString("payload"), Payload(counter)) << "entries from two flushes";
        previous = counter;
    }
}

}  // namespace

#pragma once
// Runs the game binary as a child process for end-to-end tests.
#include <string>
#include <vector>

#include <sys/types.h>

namespace emberhold::test {

class Process {
public:
    /// Starts the game binary with `args`; its stderr goes to `logFile` when given.
    explicit Process(const std::vector<std::string>& args,
                     const std::string& logFile = "/dev/null");
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Sends `signal` to the child.
    void Signal(int signal);
    /// Waits for the child; its exit code, or 128 + the signal that ended it.
    int Wait();

    /// Runs to the end and returns the exit code.
    static int Run(const std::vector<std::string>& args, const std::string& logFile = "/dev/null");

private:
    pid_t pid_ = -1;
};

}  // namespace emberhold::test

/*
 * Spawns the game binary and owns the child through pid_, which is positive until the child has
 * been waited for and -1 afterwards. The destructor kills and reaps a child that is still owned,
 * so a failing test leaves no process behind.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

extern char** environ;

namespace emberhold::test {

Process::Process(const std::vector<std::string>& args, const std::string& logFile) {
    std::vector<std::string> full{EMBERHOLD_BINARY};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into `full`, which must stay unchanged until the spawn; the null entry
    // ends the list.
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start the game binary");
}

Process::~Process() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
}

void Process::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

int Process::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    // Keeps a later Signal or the destructor from hitting a reused pid; a second Wait returns -1.
    pid_ = -1;
    // For example, SIGKILL is 9 and gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

int Process::Run(const std::vector<std::string>& args, const std::string& logFile) {
    Process p(args, logFile);
    return p.Wait();
}

}  // namespace emberhold::test

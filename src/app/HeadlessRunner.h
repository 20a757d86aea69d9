#pragma once
// Runs the game without a window on a virtual clock of exactly 1/60 s a frame, until the frame
// limit, a quit request or SIGINT/SIGTERM.
#include "app/CommandLine.h"

namespace emberhold {

class HeadlessRunner {
public:
    /// The exit code of the run.
    static int Run(const CommandLine& options);
    /// Set from a signal handler: the run quits cleanly at the end of the current frame.
    static void RequestQuit();
};

}  // namespace emberhold

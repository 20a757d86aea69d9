/*
 * Parses the options, answers --help or a bad option itself, and otherwise hands over to the
 * headless runner, whose result becomes the exit code.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/diagnostics/Log.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = emberhold::CommandLine::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        // Errors go to stderr with exit code 2, which keeps them apart from code 1 for a game that
        // cannot start; requested help goes to stdout with code 0.
        std::fprintf(stderr, "emberhold: %s\n\n%s", error.c_str(),
                     emberhold::CommandLine::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(emberhold::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (!options->headless)
        platform::Log::Warn(
            "this build has no window yet; running headless (pass --headless to silence this)");
    return emberhold::HeadlessRunner::Run(*options);
}

/*
 * Looks for font files at fixed install paths, then through fc-match run as a child process, and
 * loads font bytes after checking size and signature. Find and FindDisplay yield only a path;
 * ReadFont is the separate step that opens the file. A failed lookup comes back as nullopt and a
 * failed read as an empty vector. AskFontconfig fails silently, which lets Find try several
 * patterns and log a single warning at the end.
 */
#include "platform/desktop/FontLocator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/diagnostics/Log.h"

extern char** environ;

namespace platform {
namespace {

constexpr size_t MAX_FONT_BYTES = 32u << 20;
constexpr size_t MAX_REPLY_BYTES = 4096;

bool IsTrueType(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12) return false;
    // The tag is big-endian, so bytes 00 01 00 00 give 0x00010000. Widening before the shift keeps
    // a high first byte out of the sign bit of int. OTTO marks OpenType files with CFF outlines,
    // so .otf fonts pass as well.
    const uint32_t tag = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                         (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
    return tag == 0x00010000u || tag == 0x74727565u /* true */ || tag == 0x4F54544Fu /* OTTO */;
}

// Runs fc-match with a fixed argument list and returns what it printed (bounded).
std::optional<std::string> RunFcMatch(const std::string& pattern) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end; its error output is discarded so
    // it does not mix with ours.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv needs writable char pointers, so the strings live here until the spawn returns. Each is
    // a separate argument, so the space in "DejaVu Sans" needs no quoting.
    std::string program = "fc-match", format = "-f", spec = "%{file}", pat = pattern;
    std::array<char*, 5> argv{program.data(), format.data(), spec.data(), pat.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading: read reports end of file only once every
    // write end is closed, and the loop would otherwise wait forever.
    close(pipeFds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0 && out.size() < MAX_REPLY_BYTES)
            out.append(buf, static_cast<size_t>(n));
    }
    // Closed before waitpid, so a child still writing after the size limit gets a broken pipe
    // instead of blocking on a full one while we wait for it.
    close(pipeFds[0]);
    if (rc != 0) return std::nullopt;
    int status = 0;
    // Collects the child, which would otherwise remain a zombie; the reply counts only after a
    // normal exit with status 0.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return std::nullopt;
    return out;
}

}  // namespace

const std::vector<std::string>& FontLocator::KnownPaths() {
    static const std::vector<std::string> paths{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    };
    return paths;
}

std::optional<std::string> FontLocator::AskFontconfig(const std::string& pattern) {
    auto reply = RunFcMatch(pattern);
    if (!reply) return std::nullopt;
    while (!reply->empty() && (reply->back() == '\n' || reply->back() == '\r')) reply->pop_back();
    std::error_code ec;
    // A line break left after trimming means more than one line came back, which is not taken as a
    // path. The error_code overload turns a file system error into "not a file" instead of an
    // exception.
    if (reply->empty() || reply->find('\n') != std::string::npos ||
        !std::filesystem::is_regular_file(*reply, ec))
        return std::nullopt;
    return reply;
}

std::optional<std::string> FontLocator::Find() {
    std::error_code ec;
    for (const auto& path : KnownPaths())
        if (std::filesystem::is_regular_file(path, ec)) return path;
    // Tried from the most specific to any bold sans-serif face; the first reply naming an existing
    // file wins.
    for (const char* pattern : {"DejaVu Sans:bold", "DejaVu Sans", "sans-serif:bold"})
        if (auto path = AskFontconfig(pattern)) return path;
    Log::Warn("no UI font found (tried the DejaVu Sans paths and fc-match); text is not drawn");
    return std::nullopt;
}

std::optional<std::string> FontLocator::FindDisplay() {
    // Compared with the reply's file name without its extension, so a substitute such as
    // DejaVuSans.ttf is refused while both .otf and .ttf match.
    constexpr const char* FILE_NAME = "LeagueSpartan-Bold";
    std::error_code ec;
    for (const char* path : {"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
                             "/usr/share/fonts/truetype/league-spartan/LeagueSpartan-Bold.ttf"})
        if (std::filesystem::is_regular_file(path, ec)) return path;
    // fc-match always answers, with its nearest face when the asked one is missing.
    if (auto path = AskFontconfig("League Spartan:bold");
        path && std::filesystem::path(*path).stem() == FILE_NAME)
        return path;
    Log::Warn(
        "display font League Spartan not found (install fonts-league-spartan); titles use "
        "the UI font");
    return std::nullopt;
}

std::vector<unsigned char> FontLocator::ReadFont(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never loaded into memory.
    if (ec || size > MAX_FONT_BYTES) {
        Log::Warn("font {}: {}", path, ec ? ec.message() : "larger than 32 MiB");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // A file that cannot be opened yields no bytes, and a short read yields too few; both differ
    // from the size found above or fail the signature check.
    if (bytes.size() != size || !IsTrueType(bytes)) {
        Log::Warn("font {}: not a readable TrueType file", path);
        return {};
    }
    return bytes;
}

}  // namespace platform

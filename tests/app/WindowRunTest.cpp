// The real window under a virtual X server: a scripted run writes its last frame, and the
// picture must show the sky, the scene and the aim cursor where the run says it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stb/stb_image.h>
#include <glm/glm.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

extern char** environ;

using namespace emberhold::test;

namespace {

std::optional<std::string> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

// This process's environment for a child that opens a window. Under the leak checker the
// child does not report at exit: the GL driver and the desktop bus keep a few start-up
// allocations for good. (Headless runs and the drawing tests are still checked.)
std::vector<std::string> WindowEnvironment() {
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("ASAN_OPTIONS="))
            asan = entry + ":detect_leaks=0";
        else
            env.push_back(entry);
    }
    env.push_back(asan);
    return env;
}

// Runs `args` (args[0] is the program) with stdout and stderr into `log`; the exit code.
int RunProgram(std::vector<std::string> args, const std::string& log) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = WindowEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Pixel at (x, y) counted from the bottom left, as screen points are.
    glm::vec3 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Mean colour of the pixels of [x0, x1) × [y0, y1) (bottom-left origin) that `keep` accepts.
    template <class Keep>
    glm::vec3 Mean(int x0, int y0, int x1, int y1, Keep keep) const {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                if (keep(x, y)) sum += At(x, y), ++n;
        return n ? sum / static_cast<float>(n) : sum;
    }
    glm::vec3 Mean(int x0, int y0, int x1, int y1) const {
        return Mean(x0, y0, x1, y1, [](int, int) { return true; });
    }
};

std::optional<Picture> LoadPicture(const std::string& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return std::nullopt;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

float Difference(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

}  // namespace

TEST(WindowRun, ScriptedRunDrawsSkySceneAndAimCursor) {
    const auto xvfb = FindOnPath("xvfb-run");
    ASSERT_TRUE(xvfb) << "xvfb-run is not installed; the window test needs it "
                         "(scripts/install-deps.sh installs xvfb and xauth)";
    TempDir d;
    const std::string shot = d.File("shot.png");
    const std::string trace = d.File("trace.jsonl");
    const std::string log = d.File("run.log");
    const int rc = RunProgram(
        {*xvfb, "-a", "-s", "-screen 0 1280x1024x24", EMBERHOLD_BINARY, "--screenshot", shot,
         "--frames", "180", "--autoplay", "--data-dir", d.File("data"), "--trace", trace},
        log);
    ASSERT_EQ(rc, 0) << ReadAll(log);
    const auto pic = LoadPicture(shot);
    ASSERT_TRUE(pic) << "no readable screenshot; run log:\n" << ReadAll(log);
    ASSERT_EQ(pic->width, 540);
    ASSERT_EQ(pic->height, 960);

    std::set<int> colours;
    for (size_t i = 0; i + 2 < pic->rgb.size(); i += 3 * 7)
        colours.insert(pic->rgb[i] << 16 | pic->rgb[i + 1] << 8 | pic->rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the frame is (nearly) one colour";

    // The top strip is sky (pale, blue at least as strong as red); the bottom strip is the
    // level's ground seen by the first-person camera, clearly another colour.
    const glm::vec3 sky = pic->Mean(0, 900, 540, 960);
    const glm::vec3 ground = pic->Mean(0, 0, 540, 60);
    EXPECT_GE(sky.z, sky.x) << "sky " << sky.x << "," << sky.y << "," << sky.z;
    EXPECT_GT(sky.x + sky.y + sky.z, 3 * 140.0f);
    EXPECT_GT(Difference(sky, ground), 30.0f)
        << "sky " << sky.x << "," << sky.y << "," << sky.z << " ground " << ground.x << ","
        << ground.y << "," << ground.z;

    // The last aim line is the frame the screenshot shows. The cursor is drawn white (its
    // sprite, or a plain square while there is none): near-white pixels crowd inside it and
    // are rare around it.
    const auto aims = TraceReader(trace).OfType("aim");
    ASSERT_FALSE(aims.empty()) << "the run traced no aim position";
    const int x = static_cast<int>(aims.back()["x"].get<float>());
    const int y = static_cast<int>(aims.back()["y"].get<float>());
    ASSERT_TRUE(x >= 0 && x < 540 && y >= 0 && y < 960) << aims.back().dump();
    const auto whiteShare = [&](int x0, int y0, int x1, int y1, auto keep) {
        int white = 0, all = 0;
        for (int py = std::max(y0, 0); py < std::min(y1, 960); ++py)
            for (int px = std::max(x0, 0); px < std::min(x1, 540); ++px) {
                if (!keep(px, py)) continue;
                const glm::vec3 c = pic->At(px, py);
                white += std::min({c.x, c.y, c.z}) >= 235.0f;
                ++all;
            }
        return all ? static_cast<float>(white) / all : 0.0f;
    };
    const int r = 30;
    const float inside = whiteShare(x - r, y - r, x + r, y + r, [](int, int) { return true; });
    const float around = whiteShare(
        x - 3 * r, y - 3 * r, x + 3 * r, y + 3 * r,
        [&](int px, int py) { return std::abs(px - x) > 2 * r || std::abs(py - y) > 2 * r; });
    EXPECT_GT(inside, around + 0.25f) << "aim at " << x << "," << y << ": near-white share "
                                      << inside << " inside, " << around << " around";
}

TEST(WindowRun, WithoutADisplayItSaysToRunHeadlessAndExitsWithTwo) {
    TempDir d;
    const std::string log = d.File("run.log");
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        unsetenv(name);
    }
    const int rc = Process::Run({"--frames", "5", "--data-dir", d.File("data")}, log);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(rc, 2);
    EXPECT_NE(ReadAll(log).find("--headless"), std::string::npos) << ReadAll(log);
}

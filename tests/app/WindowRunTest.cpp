// The real window under a virtual X server: a scripted run writes its last frame, and the
// picture must show the sky, the scene and the aim cursor where the run says it is, and at
// high quality the props' shadows on the ground and the jet leaving the nozzle.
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
#include <thread>
#include <vector>

#include "platform/scene/Resources.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

extern char** environ;

using namespace emberhold::test;

namespace {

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

float Difference(glm::vec3 a, glm::vec3 b);

// The aim cursor's sprite, top row first; solid white when the game has none (it then draws a
// plain rectangle).
struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

Sprite AimSprite() {
    if (const auto file = platform::Resources::Find("Sprites/Aim", ".png")) {
        Sprite p;
        int channels = 0;
        if (unsigned char* data = stbi_load(file->c_str(), &p.width, &p.height, &channels, 4)) {
            p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
            stbi_image_free(data);
            return p;
        }
    }
    return {1, 1, {255, 255, 255, 255}};
}

struct Match {
    int considered = 0;
    int matched = 0;
    float Share() const { return considered ? static_cast<float>(matched) / considered : 0.0f; }
};

// Compares the middle of the aim rectangle (where markers over a target leave the view free)
// with the sprite: pixels inside solid, evenly coloured parts of the sprite must show its colour
// under the cursor's slight transparency.
Match AimMatch(const Picture& shot, const Sprite& sprite, glm::vec2 centre, glm::vec2 size) {
    const auto texel = [&](int sx, int sy) {
        sx = std::clamp(sx, 0, sprite.width - 1);
        sy = std::clamp(sy, 0, sprite.height - 1);
        const size_t i = (static_cast<size_t>(sy) * sprite.width + sx) * 4;
        return glm::vec4(sprite.rgba[i], sprite.rgba[i + 1], sprite.rgba[i + 2],
                         sprite.rgba[i + 3]);
    };
    Match m;
    const glm::vec2 min = centre - size * 0.5f;
    const float radius = 0.25f * std::min(size.x, size.y);
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
        for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius);
             ++x) {
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            if (glm::distance(glm::vec2(x + 0.5f, y + 0.5f), centre) > radius) continue;
            const glm::vec2 uv = (glm::vec2(x + 0.5f, y + 0.5f) - min) / size;
            const int sx = static_cast<int>(uv.x * sprite.width);
            const int sy = static_cast<int>((1.0f - uv.y) * sprite.height);
            const glm::vec4 s = texel(sx, sy);
            bool even = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const glm::vec4 n = texel(sx + dx, sy + dy);
                    even = even && n.w >= 230.0f && glm::distance(glm::vec3(n), glm::vec3(s)) < 30;
                }
            if (!even) continue;
            ++m.considered;
            m.matched += Difference(shot.At(x, y), glm::vec3(s)) <= 40.0f;
        }
    return m;
}

float Difference(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

}  // namespace

// A scripted window run of `frames` frames on its own virtual X server, ending in a screenshot.
struct ScriptedRun {
    TempDir dir;
    std::string shot = dir.File("shot.png");
    std::string trace = dir.File("trace.jsonl");
    std::string log = dir.File("run.log");
    int rc = -1;

    void Play(long frames) {
        rc = RunProgram({EMBERHOLD_VIRTUAL_DISPLAY, EMBERHOLD_BINARY, "--screenshot", shot,
                         "--frames", std::to_string(frames), "--autoplay", "--seed", "1",
                         "--data-dir", dir.File("data"), "--trace", trace},
                        log);
    }
};

TEST(WindowRun, ScriptedRunDrawsSkySceneAndAimCursor) {
    ScriptedRun run;
    run.Play(180);
    ASSERT_EQ(run.rc, 0) << ReadAll(run.log);
    const auto pic = LoadPicture(run.shot);
    ASSERT_TRUE(pic) << "no readable screenshot; run log:\n" << ReadAll(run.log);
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

    // The last aim line is the frame the screenshot shows: where its sprite is solid, the
    // picture shows the sprite.
    const auto aims = TraceReader(run.trace).OfType("aim");
    ASSERT_FALSE(aims.empty()) << "the run traced no aim position";
    const auto& aim = aims.back();
    const glm::vec2 centre{aim["x"].get<float>(), aim["y"].get<float>()};
    const glm::vec2 size{aim["w"].get<float>(), aim["h"].get<float>()};
    ASSERT_TRUE(centre.x >= 0 && centre.x < 540 && centre.y >= 0 && centre.y < 960) << aim.dump();
    const auto match = AimMatch(*pic, AimSprite(), centre, size);
    EXPECT_GE(match.considered, 8) << aim.dump();
    EXPECT_GE(match.Share(), 0.7f) << aim.dump() << ": " << match.matched << " of "
                                   << match.considered << " solid sprite pixels shown";
}

// Landscape keeps the portrait layout in a centred column: the shop's close button is drawn on
// top (its red shows where the layout puts it), an injected tap on it closes the shop, and the
// bot then wins the level.
TEST(WindowRun, LandscapeShopClosesByTouchAndTheBotWins) {
    TempDir d;
    const std::string shot = d.File("shop.png");
    const std::string log = d.File("shot.log");
    ASSERT_EQ(RunProgram({EMBERHOLD_VIRTUAL_DISPLAY, EMBERHOLD_BINARY, "--window", "1280x720",
                          "--autoplay", "shop", "--screenshot-on", "shop", "--screenshot", shot,
                          "--frames", "600", "--data-dir", d.File("shot")},
                         log),
              0)
        << ReadAll(log);
    const auto pic = LoadPicture(shot);
    ASSERT_TRUE(pic) << ReadAll(log);
    ASSERT_EQ(pic->width, 1280);
    // The column is 405 px wide at 720 px high; the close button is 84 units at 0.75 px each,
    // 20 units in from the column's top-right corner.
    const int right = (1280 + 405) / 2 - 15, top = 720 - 15;
    const glm::vec3 close = pic->Mean(right - 60, top - 60, right - 3, top - 3);
    EXPECT_GT(close.x, 150.0f) << close.x << "," << close.y << "," << close.z;
    EXPECT_GT(close.x, close.z + 60.0f) << close.x << "," << close.y << "," << close.z;

    const std::string trace = d.File("trace.jsonl");
    ASSERT_EQ(RunProgram({EMBERHOLD_VIRTUAL_DISPLAY, EMBERHOLD_BINARY, "--window", "1280x720",
                          "--autoplay", "shop", "--levels", "1", "--frames", "6000", "--data-dir",
                          d.File("data"), "--trace", trace},
                         d.File("run.log")),
              0)
        << ReadAll(d.File("run.log"));
    TraceReader t(trace);
    bool closedByTap = false;
    for (const auto& c : t.OfType("click"))
        closedByTap = closedByTap || c["button"] == "Shop/CloseButton";
    EXPECT_TRUE(closedByTap);
    const auto outcomes = t.OfType("outcome");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]["result"], "Win");
}

// In a window the bot walks too: its stick is not zeroed by the idle keyboard, so it reaches the
// roofs of a walking level, out of reach of its start.
TEST(WindowRun, TheBotWalksToTheFiresOfAWalkingLevel) {
    TempDir d;
    const std::string trace = d.File("trace.jsonl");
    ASSERT_EQ(RunProgram({EMBERHOLD_VIRTUAL_DISPLAY, EMBERHOLD_BINARY, "--level", "28",
                          "--autoplay", "--seed", "1", "--levels", "1", "--frames", "3600",
                          "--data-dir", d.File("data"), "--trace", trace},
                         d.File("run.log")),
              0)
        << ReadAll(d.File("run.log"));
    const auto outcomes = TraceReader(trace).OfType("outcome");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]["result"], "Win");
}

// The first level's opening view at each quality: the same scripted frames, so the same
// props stand in the same places; only the drawing differs.
std::optional<Picture> FirstLevelShot(const std::string& quality, TempDir& d, std::string& log) {
    const std::string shot = d.File(quality + ".png");
    log = d.File(quality + ".log");
    const int rc = RunProgram(
        {EMBERHOLD_VIRTUAL_DISPLAY, EMBERHOLD_BINARY, "--screenshot", shot, "--frames", "180",
         "--autoplay", "--quality", quality, "--data-dir", d.File("data-" + quality)},
        log);
    return rc == 0 ? LoadPicture(shot) : std::nullopt;
}

// Grass below the horizon, sunlit and shaded; shaded grass keeps its green but is dark.
struct Grass {
    int lit = 0;
    int shaded = 0;
    float litGreen = 0.0f;
    float shadedGreen = 0.0f;
};

Grass GroundGrass(const Picture& p) {
    Grass g;
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < p.width; ++x) {
            const glm::vec3 c = p.At(x, y);
            if (c.y <= c.x + 12 || c.y <= c.z + 12) continue;
            if (c.y >= 120) ++g.lit, g.litGreen += c.y;
            if (c.y < 100) ++g.shaded, g.shadedGreen += c.y;
        }
    if (g.lit) g.litGreen /= g.lit;
    if (g.shaded) g.shadedGreen /= g.shaded;
    return g;
}

bool Jet(glm::vec3 c) {
    return c.z > c.x + 15 && c.z >= 170 && c.y >= 150;
}

TEST(WindowRun, PropsCastShadowsAtHighQualityAndTheJetLeavesTheNozzle) {
    TempDir d;
    std::string highLog, lowLog;
    const auto high = FirstLevelShot("high", d, highLog);
    ASSERT_TRUE(high) << ReadAll(highLog);
    const auto low = FirstLevelShot("low", d, lowLog);
    ASSERT_TRUE(low) << ReadAll(lowLog);

    // The props' shadows darken the sunlit grass around them; without shadows it stays lit.
    const Grass shadowed = GroundGrass(*high), flat = GroundGrass(*low);
    EXPECT_GE(shadowed.lit, 2000);
    EXPECT_GE(shadowed.shaded, 300) << "no shadow on the lit ground";
    EXPECT_LT(shadowed.shadedGreen, 0.6f * shadowed.litGreen);
    EXPECT_LT(flat.shaded, shadowed.shaded / 4) << "shadows drawn at low quality";

    // The nozzle sits low on the right; the jet's pale blue leaves it toward the aim.
    int jet = 0;
    for (int y = 300; y < 480; ++y)
        for (int x = 330; x < 520; ++x) jet += Jet(high->At(x, y));
    EXPECT_GE(jet, 150) << "no jet near the nozzle";
}

// The fixed clock makes what a frame shows independent of the machine's load: two runs at once,
// each on its own server, draw the same last frame with the aim in the same place.
TEST(WindowRun, TwoScriptedRunsAtOnceShowTheSameFrame) {
    ScriptedRun a;
    ScriptedRun b;
    std::thread other([&] { b.Play(150); });
    a.Play(150);
    other.join();
    ASSERT_EQ(a.rc, 0) << ReadAll(a.log);
    ASSERT_EQ(b.rc, 0) << ReadAll(b.log);
    const auto pa = LoadPicture(a.shot);
    const auto pb = LoadPicture(b.shot);
    ASSERT_TRUE(pa && pb) << ReadAll(a.log) << ReadAll(b.log);
    EXPECT_TRUE(pa->rgb == pb->rgb) << "the two runs' last frames differ";
    const auto aimsA = TraceReader(a.trace).OfType("aim");
    const auto aimsB = TraceReader(b.trace).OfType("aim");
    ASSERT_FALSE(aimsA.empty());
    EXPECT_EQ(aimsA, aimsB);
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

/*
 * Turns the argument list into a CommandLine, or into an error text that names the option at
 * fault. Parse walks the list once from left to right, and an option that takes a value moves the
 * shared index past it, so the value is not read as an option of its own. The first bad option
 * ends the walk, and what was read before it is dropped. The help text in Usage is kept by hand,
 * so a new option has to be added there as well as in the chain of comparisons.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace emberhold {
namespace {

// Accepts the text only when from_chars reads it to its end: "12" passes, while "12a", an empty
// text, a leading space or plus sign, and a number too large for T fail. For an unsigned T a minus
// sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a number to its end. The sizes may be partly written when this returns false, so use them
// only after true.
bool ParseWindow(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that starts with "--", and leaves i on it
        // so that the loop's own step moves past it. The reference a stays on the option's name,
        // so later messages can still quote it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // T is the type inside the optional field, so the field itself sets the range that fits.
        // The field is filled only after the check, which keeps "not given" apart from zero:
        // --seed 0 stores a seed of 0.
        auto number = [&](auto& out, long min) {
            using T = std::decay_t<decltype(*out)>;
            T n{};
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || static_cast<long>(n) < min) {
                error = a + ": not a valid number: " + v;
                return false;
            }
            out = n;
            return true;
        };
        bool ok = true;
        if (a == "--headless")
            cl.headless = true;
        else if (a == "--autoplay") {
            cl.autoplay = true;
            // The mode is optional: a following option or nothing keeps "play".
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                const std::string mode = args[++i];
                ok = mode == "play" || mode == "idle" || mode == "shop" || mode == "rewards";
                if (!ok) error = "--autoplay: expected play, idle, shop or rewards, got " + mode;
                // Rewards is a flag beside the mode, not a mode of its own: "--autoplay rewards"
                // leaves autoplayMode at "play".
                if (mode == "rewards")
                    cl.autoplayRewards = true;
                else
                    cl.autoplayMode = mode;
            }
        } else if (a == "--mobile-sim")
            cl.mobileSim = true;
        else if (a == "--fixed-clock")
            cl.fixedClock = true;
        else if (a == "--help" || a == "-h")
            cl.help = true;
        else if (a == "--data-dir")
            ok = value(cl.dataDir);
        else if (a == "--assets")
            ok = value(cl.assets);
        else if (a == "--trace")
            ok = value(cl.trace);
        else if (a == "--screenshot")
            ok = value(cl.screenshot);
        else if (a == "--screenshot-on") {
            ok = value(cl.screenshotOn) &&
                 (cl.screenshotOn == "result" || cl.screenshotOn == "shop" ||
                  cl.screenshotOn == "reward");
            // A missing value has already filled the error, and that message must not be replaced.
            // This relies on the caller passing an empty error.
            if (!ok && error.empty())
                error = "--screenshot-on: expected result, shop or reward, got " + cl.screenshotOn;
        } else if (a == "--ads") {
            ok = value(cl.ads) && (cl.ads == "simulate" || cl.ads == "none");
            if (!ok && error.empty()) error = "--ads: expected simulate or none, got " + cl.ads;
        } else if (a == "--quality") {
            // A missing value and an unknown quality both leave q empty; only the unknown one
            // still needs its message below.
            const auto q = value(v) ? platform::ParseRenderQuality(v) : std::nullopt;
            if (q) cl.quality = *q;
            ok = q.has_value();
            if (!ok && error.empty()) error = "--quality: expected low or high, got " + v;
        } else if (a == "--seed")
            ok = number(cl.seed, 0);
        else if (a == "--level")
            ok = number(cl.level, 1);
        else if (a == "--frames")
            ok = number(cl.frames, 1);
        else if (a == "--levels")
            ok = number(cl.levels, 1);
        else if (a == "--window") {
            ok = value(v) && ParseWindow(v, cl.windowWidth, cl.windowHeight);
            if (!ok && error.empty()) error = "--window: expected WxH, e.g. 540x960, got " + v;
        } else {
            error = "unknown option " + a;
            ok = false;
        }
        // Asking for help does not end the walk, so a bad option after --help still fails the
        // whole parse.
        if (!ok) return std::nullopt;
    }
    return cl;
}

std::string CommandLine::Usage() {
    return "usage: emberhold [options]\n"
           "  --headless        run without a window (virtual 540x960 screen)\n"
           "  --autoplay [MODE] a bot plays through injected input; MODE idle presses play\n"
           "                    and then gives no input, shop opens and closes the shop\n"
           "                    first, rewards also watches rewarded ads (shop coins, skips,\n"
           "                    more stars, skins) (default: play)\n"
           "  --data-dir DIR    where the profile, logs and events live\n"
           "  --assets DIR      where the game's assets are (default: installed beside the\n"
           "                    binary in ../share/emberhold, else the build tree)\n"
           "  --seed N          seed of the shared random source\n"
           "  --level N         start on level N\n"
           "  --frames N        quit after N frames\n"
           "  --levels N        quit after N finished levels\n"
           "  --trace FILE      write the run trace (JSON lines)\n"
           "  --window WxH      window or virtual screen size\n"
           "  --screenshot FILE write the last frame as a PNG when quitting (window only)\n"
           "  --screenshot-on M quit with the screenshot once the result screen's buttons, the\n"
           "                    shop or the reward skin (M: result, shop or reward) have shown\n"
           "  --ads MODE        simulate: the simulated ad network; none: no ads (default)\n"
           "  --mobile-sim      behave as on a phone (simulated ads)\n"
           "  --quality Q       high: shadows (default); low: for weak devices (window only)\n"

           "  --fixed-clock     window: every frame is 1/60 s of game and real time, unpaced\n"
           "                    (implied by --frames with --screenshot)\n";
}

}  // namespace emberhold

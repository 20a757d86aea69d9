// Synthesises the game's sound effects into <out>/Sounds/<name>.wav (16-bit PCM mono, 22050 Hz).
// Every sound is built from oscillators, seeded noise, envelopes and state-variable filters.
// One-shots fade in and out over a few milliseconds so they start and stop silently. Loops
// are made exactly periodic instead: every partial completes a whole number of cycles in the
// loop, noise is read from a table that repeats with the loop, and each filter runs over one
// extra period first so that the kept period is the filter's steady state. The seam from the
// last sample back to the first is then an ordinary step of the waveform.
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "DeterministicRandom.h"
#include "OutputFolder.h"
#include "StateVariableFilter.h"
#include "WaveFile.h"

namespace emberhold::tools {
namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr double RATE = SAMPLE_RATE;
constexpr double TAU = 2 * std::numbers::pi;
constexpr double PEAK = 0.70794578;  // -3 dBFS

using Signal = std::vector<double>;
using TimeFunction = std::function<double(double)>;

int SampleCount(double seconds) {
    return static_cast<int>(std::lround(seconds * RATE));
}

double Seconds(int index) {
    return index / RATE;
}

/// Linear rise over `attack` seconds, then exponential decay with time constant `tau`.
double AttackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

double Bright(double phase) {
    return std::sin(phase) + 0.45 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase) +
           0.12 * std::sin(4 * phase);
}

double Reedy(double phase) {
    return std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.33 * std::sin(3 * phase) +
           0.2 * std::sin(5 * phase);
}

double SoftSquare(double phase) {
    return std::sin(phase) + 0.33 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
}

double Triangle(double phase) {
    double x = std::fmod(phase / TAU, 1.0);
    return 4 * std::abs(x - 0.5) - 1;
}

/// Adds a tone from `start` for `length` seconds; `freq` and `env` take the time since the
/// tone's start, `wave` the accumulated phase.
void AddTone(Signal& out, double start, double length, const TimeFunction& freq,
             const TimeFunction& env, const TimeFunction& wave) {
    int first = SampleCount(start);
    int last = std::min(static_cast<int>(out.size()), SampleCount(start + length));
    double phase = 0;
    for (int i = first; i < last; ++i) {
        double t = Seconds(i - first);
        out[static_cast<std::size_t>(i)] += wave(phase) * env(t);
        phase += TAU * freq(t) / RATE;
    }
}

/// Scales the signal so its largest magnitude sits at `PEAK`.
void Normalise(Signal& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    for (double& v : s) v *= PEAK / peak;
}

/// Linear fades at both ends, so a one-shot starts and stops on silence.
void FadeEdges(Signal& s, double fadeIn, double fadeOut) {
    int n = static_cast<int>(s.size());
    int in = SampleCount(fadeIn), out = SampleCount(fadeOut);
    for (int i = 0; i < in && i < n; ++i) s[static_cast<std::size_t>(i)] *= double(i) / in;
    for (int i = 0; i < out && i < n; ++i) {
        s[static_cast<std::size_t>(n - 1 - i)] *= double(i) / out;
    }
}

Signal Finish(Signal s, double fadeOut) {
    FadeEdges(s, 0.002, fadeOut);
    Normalise(s);
    return s;
}

TimeFunction Constant(double value) {
    return [value](double) { return value; };
}

Signal Win() {
    Signal s(static_cast<std::size_t>(SampleCount(1.2)), 0.0);
    const double arpeggio[] = {523.25, 659.26, 783.99, 1046.50};
    for (int k = 0; k < 4; ++k) {
        AddTone(
            s, 0.1 * k, 0.6, Constant(arpeggio[k]),
            [](double t) { return AttackDecay(t, 0.004, 0.12); }, Bright);
    }
    for (double f : {1046.50, 1318.51, 1567.98}) {
        TimeFunction shimmer = [f](double t) { return f * (1 + 0.004 * std::sin(TAU * 5.5 * t)); };
        AddTone(
            s, 0.42, 0.78, shimmer, [](double t) { return 0.7 * AttackDecay(t, 0.006, 0.3); },
            Bright);
    }
    return Finish(std::move(s), 0.1);
}

Signal Lose() {
    Signal s(static_cast<std::size_t>(SampleCount(1.2)), 0.0);
    auto gate = [](double length) {
        return [length](double t) {
            double release = std::clamp((length - t) / 0.04, 0.0, 1.0);
            return AttackDecay(t, 0.015, 0.5) * release;
        };
    };
    const double steps[] = {392.00, 369.99, 349.23};
    for (int k = 0; k < 3; ++k) AddTone(s, 0.27 * k, 0.26, Constant(steps[k]), gate(0.26), Reedy);
    TimeFunction sag = [](double t) {
        return 329.63 * (1 - 0.06 * std::min(t / 0.39, 1.0)) * (1 + 0.015 * std::sin(TAU * 6 * t));
    };
    AddTone(s, 0.81, 0.39, sag, gate(0.39), Reedy);
    StateVariableFilter mellow;
    for (double& v : s) v = mellow.Step(v, 1800, 0.7, RATE).low;
    return Finish(std::move(s), 0.05);
}

Signal Explosion(DeterministicRandom& rng) {
    int n = SampleCount(1.5);
    Signal s(static_cast<std::size_t>(n));
    StateVariableFilter blast, depth;
    double rumblePhase = 0;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i), noise = rng.Signed();
        double cutoff = 200 + 3800 * std::exp(-t / 0.12);
        double body = blast.Step(noise, cutoff, 0.7, RATE).low * AttackDecay(t, 0.004, 0.32);
        double deep = depth.Step(noise, 120, 0.7, RATE).low * 3 * AttackDecay(t, 0.02, 0.7);
        double rumble = std::sin(rumblePhase) * AttackDecay(t, 0.01, 0.55);
        rumblePhase += TAU * (30 + 30 * std::exp(-t / 0.25)) / RATE;
        double crack = noise * std::exp(-t / 0.012) * 0.6;
        s[static_cast<std::size_t>(i)] = 0.9 * body + deep + 0.8 * rumble + crack;
    }
    return Finish(std::move(s), 0.15);
}

// A spring: an upward sweep with a fast wobble that dies away.
Signal JumpSpring() {
    Signal s(static_cast<std::size_t>(SampleCount(0.22)), 0.0);
    TimeFunction freq = [](double t) {
        double sweep = 250 * std::pow(3.2, std::min(t / 0.16, 1.0));
        return sweep * (1 + 0.12 * std::sin(TAU * 28 * t) * std::exp(-t / 0.1));
    };
    AddTone(
        s, 0, 0.22, freq, [](double t) { return AttackDecay(t, 0.003, 0.09); },
        [](double p) { return std::sin(p) + 0.2 * std::sin(2 * p); });
    return Finish(std::move(s), 0.03);
}

// Two quick rising hops, the second brighter and higher.
Signal JumpHop() {
    Signal s(static_cast<std::size_t>(SampleCount(0.3)), 0.0);
    AddTone(
        s, 0, 0.1, [](double t) { return 420 + 4800 * t; },
        [](double t) { return AttackDecay(t, 0.003, 0.05); }, Triangle);
    AddTone(
        s, 0.1, 0.2, [](double t) { return 600 * std::pow(2.5, std::min(t / 0.12, 1.0)); },
        [](double t) { return 0.8 * AttackDecay(t, 0.004, 0.07); }, SoftSquare);
    return Finish(std::move(s), 0.03);
}

/// One loop period of `n` samples of `sample(i, filters)`, taken after a warm-up period so
/// that the filters' start-up transient is gone and the result repeats seamlessly.
template <int FILTERS, class SampleAt>
Signal SteadyLoop(int n, SampleAt sample) {
    StateVariableFilter filters[FILTERS];
    Signal s(static_cast<std::size_t>(n));
    for (int i = 0; i < 2 * n; ++i) {
        double v = sample(i % n, filters);
        if (i >= n) s[static_cast<std::size_t>(i - n)] = v;
    }
    Normalise(s);
    return s;
}

Signal NoiseTable(DeterministicRandom& rng, int n) {
    Signal table(static_cast<std::size_t>(n));
    for (double& v : table) v = rng.Signed();
    return table;
}

// Frequencies below are whole multiples of 0.5 Hz, so each completes whole cycles in 2 s.
Signal Water(DeterministicRandom& rng) {
    int n = SampleCount(2.0);
    Signal noise = NoiseTable(rng, n);
    return SteadyLoop<3>(n, [&](int i, StateVariableFilter* f) {
        double x = noise[static_cast<std::size_t>(i)], cycle = TAU * i / n;
        double hiss =
            0.7 * f[0].Step(x, 1800, 0.6, RATE).high + 0.6 * f[1].Step(x, 4200, 0.9, RATE).band;
        double spray = 1 + 0.12 * std::sin(3 * cycle) + 0.08 * std::sin(7 * cycle + 1.3) +
                       0.05 * std::sin(13 * cycle + 0.4);
        return f[2].Step(hiss * spray, 7000, 0.7, RATE).low;
    });
}

// A fan's rush: low band noise with a slow surge, no hiss.
Signal Blower(DeterministicRandom& rng) {
    int n = SampleCount(2.0);
    Signal noise = NoiseTable(rng, n);
    return SteadyLoop<2>(n, [&](int i, StateVariableFilter* f) {
        double x = noise[static_cast<std::size_t>(i)], cycle = TAU * i / n;
        double rush = f[0].Step(x, 420, 0.8, RATE).band + 0.4 * f[1].Step(x, 1100, 0.9, RATE).band;
        return rush * (1 + 0.15 * std::sin(2 * cycle) + 0.06 * std::sin(5 * cycle + 0.8));
    });
}

Signal Truck(DeterministicRandom& rng) {
    int n = SampleCount(2.0);
    Signal noise = NoiseTable(rng, n);
    // Partials up to ~840 Hz keep the rumble audible on small speakers.
    constexpr int PARTIALS = 28;
    double phases[PARTIALS];
    for (double& p : phases) p = rng.Unit() * TAU;
    return SteadyLoop<2>(n, [&](int i, StateVariableFilter* f) {
        double t = Seconds(i), firing = TAU * 30 * t, lump = TAU * 15 * t;
        double engine = 0.5 * std::sin(lump);
        for (int k = 1; k <= PARTIALS; ++k) {
            engine += std::sin(k * firing + phases[k - 1]) / std::pow(k, 0.9);
        }
        double grit = 4 * f[0].Step(noise[static_cast<std::size_t>(i)], 300, 0.7, RATE).low;
        double chug = 1 + 0.25 * std::sin(lump);
        return f[1].Step((engine + grit) * chug, 900, 0.8, RATE).low;
    });
}

Signal FireOut(DeterministicRandom& rng) {
    int n = SampleCount(0.7);
    Signal s(static_cast<std::size_t>(n));
    StateVariableFilter puff, hiss;
    double thumpPhase = 0;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i), noise = rng.Signed();
        double cutoff = 500 + 3000 * std::exp(-t / 0.2);
        double body = puff.Step(noise, cutoff, 1.2, RATE).band * AttackDecay(t, 0.012, 0.14);
        double tail = hiss.Step(noise, 4000, 0.7, RATE).high * AttackDecay(t, 0.02, 0.28);
        double thump = std::sin(thumpPhase) * AttackDecay(t, 0.003, 0.045);
        thumpPhase += TAU * (55 + 55 * std::exp(-t / 0.05)) / RATE;
        s[static_cast<std::size_t>(i)] = 1.6 * body + 0.35 * tail + 0.5 * thump;
    }
    return Finish(std::move(s), 0.08);
}

Signal Click(DeterministicRandom& rng) {
    int n = SampleCount(0.06);
    Signal s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i);
        s[static_cast<std::size_t>(i)] = std::sin(TAU * 1800 * t) * std::exp(-t / 0.006) +
                                         0.6 * std::sin(TAU * 900 * t) * std::exp(-t / 0.014) +
                                         0.4 * rng.Signed() * std::exp(-t / 0.0015);
    }
    FadeEdges(s, 0.0005, 0.005);
    Normalise(s);
    return s;
}

// The classic two-note ting: a short low note jumping a fourth up into a ringing one.
Signal Coin() {
    Signal s(static_cast<std::size_t>(SampleCount(0.55)), 0.0);
    TimeFunction freq = [](double t) { return t < 0.07 ? 987.77 : 1318.51; };
    TimeFunction env = [](double t) { return t < 0.07 ? 1.0 : std::exp(-(t - 0.07) / 0.13); };
    AddTone(s, 0, 0.55, freq, env, [](double p) { return SoftSquare(p) + 0.2 * std::sin(2 * p); });
    return Finish(std::move(s), 0.05);
}

// Water on embers: bright crackling hiss that swells and dies within half a second.
Signal Sizzle(DeterministicRandom& rng) {
    int n = SampleCount(0.45);
    Signal s(static_cast<std::size_t>(n));
    StateVariableFilter hiss, crackle;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i), noise = rng.Signed();
        double pop = rng.Unit() < 0.004 ? 3.0 * rng.Signed() : 0.0;
        double body = hiss.Step(noise, 5200, 0.8, RATE).high * AttackDecay(t, 0.04, 0.22);
        double snap = crackle.Step(pop, 2500, 2.0, RATE).band;
        s[static_cast<std::size_t>(i)] = body + 0.6 * snap;
    }
    return Finish(std::move(s), 0.06);
}

// A star landing: a high ting with its fifth ringing above.
Signal Star() {
    Signal s(static_cast<std::size_t>(SampleCount(0.4)), 0.0);
    TimeFunction env = [](double t) { return std::exp(-t / 0.09); };
    AddTone(
        s, 0, 0.4, [](double) { return 1760.0; }, env,
        [](double p) { return std::sin(p) + 0.4 * std::sin(1.5 * p); });
    return Finish(std::move(s), 0.04);
}

// The rank climbing: three quick notes rising a major chord.
Signal RankUp() {
    Signal s(static_cast<std::size_t>(SampleCount(0.5)), 0.0);
    TimeFunction freq = [](double t) { return t < 0.1 ? 523.25 : t < 0.2 ? 659.25 : 783.99; };
    TimeFunction env = [](double t) {
        const double since = t < 0.2 ? std::fmod(t, 0.1) : t - 0.2;
        return std::exp(-since / (t < 0.2 ? 0.05 : 0.12));
    };
    AddTone(s, 0, 0.5, freq, env, [](double p) { return SoftSquare(p); });
    return Finish(std::move(s), 0.05);
}

struct SoundSpec {
    /// Effect name; the file is Sounds/<name>.wav.
    std::string name;
    /// Synthesises the samples (full scale -1 to 1) from its own seeded noise source.
    std::function<Signal(DeterministicRandom&)> make;
};

std::vector<SoundSpec> Sounds() {
    return {
        {"win", [](DeterministicRandom&) { return Win(); }},
        {"lose", [](DeterministicRandom&) { return Lose(); }},
        {"explosion", Explosion},
        {"jump-02", [](DeterministicRandom&) { return JumpSpring(); }},
        {"jump-03", [](DeterministicRandom&) { return JumpHop(); }},
        {"water", Water},
        {"truck", Truck},
        {"blower", Blower},
        {"fire-out", FireOut},
        {"click", Click},
        {"coin", [](DeterministicRandom&) { return Coin(); }},
        {"sizzle", Sizzle},
        {"star", [](DeterministicRandom&) { return Star(); }},
        {"rank", [](DeterministicRandom&) { return RankUp(); }},
    };
}

}  // namespace
}  // namespace emberhold::tools

int main(int argc, char** argv) {
    using namespace emberhold::tools;
    auto folder = OutputFolder::FromArgs(argc, argv, "Sounds");
    if (!folder) return 1;
    bool ok = true;
    std::uint64_t seed = 0xE3BE5;
    for (const SoundSpec& spec : Sounds()) {
        DeterministicRandom rng(seed++);
        ok = folder->Write(spec.name + ".wav",
                           WaveFile::EncodeMono16(spec.make(rng), SAMPLE_RATE)) &&
             ok;
    }
    return ok ? 0 : 1;
}

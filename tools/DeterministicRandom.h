#pragma once
// A seeded generator (splitmix64) whose sequence is fixed by this file alone: the standard
// library's distributions differ between implementations, which would change generated assets.
#include <cstddef>
#include <cstdint>

namespace emberhold::tools {

class DeterministicRandom {
public:
    /// Starts the sequence at `seed`; equal seeds give equal sequences everywhere.
    explicit DeterministicRandom(std::uint64_t seed) : state_(seed) {}

    /// Next raw 64-bit value; advances the sequence.
    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    /// Uniform value in [0, 1); advances the sequence.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    /// Uniform value in [-1, 1); advances the sequence.
    double Signed() { return Unit() * 2.0 - 1.0; }

    /// Uniform integer in [lo, hi); requires lo < hi; advances the sequence.
    int Range(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo));
    }

    /// One entry of `items`, each equally likely; advances the sequence.
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Next() % N];
    }

    /// True with probability `p`; advances the sequence.
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

}  // namespace emberhold::tools

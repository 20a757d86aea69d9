/*
 * Computes repeatable 2D gradient noise from a shuffled table of 0 to 255. Perlin wraps the point,
 * hashes the four corners of its grid cell through that table, lets Grad turn each hash into a
 * slope, and blends the four results with Fade weights. The table is built on the first call and
 * read unchanged afterwards.
 */
#include "platform/time/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// A fixed permutation so the noise field is the same in every run.
const std::array<int, 512>& Permutation() {
    static const std::array<int, 512> p = [] {
        std::array<int, 512> out{};
        uint32_t state = 2166136261u;
        std::array<int, 256> base{};
        for (int i = 0; i < 256; ++i) base[i] = i;
        // Fisher-Yates shuffle driven by a fixed-seed generator; changing the constants changes
        // the whole noise field.
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            std::swap(base[i], base[state % static_cast<uint32_t>(i + 1)]);
        }
        // Doubling the table spares the lookups a wrap: the largest index, 255 + 255 + 1 = 511,
        // still fits.
        for (int i = 0; i < 512; ++i) out[i] = base[i & 255];
        return out;
    }();
    return p;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease; Fade(0.5) is 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Noise::Perlin(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    // The field repeats every 256 units; wrapping first keeps the integer casts in range.
    x = std::fmod(x, 256.0f);
    y = std::fmod(y, 256.0f);
    const auto& p = Permutation();
    // Floor, not truncation, keeps negatives continuous: x = -0.25 gives cell -1, masked to 255,
    // and xf = 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float xf = x - fx, yf = y - fy;
    const float u = Fade(xf), v = Fade(yf);
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    // Offsets are measured from each corner, so at whole-number coordinates the raw value is 0 and
    // the result 0.5.
    const float x1 = std::lerp(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    const float x2 = std::lerp(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    // The raw value lies in [-1, 1] for these gradients.
    return std::clamp((std::lerp(x1, x2, v) + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace platform

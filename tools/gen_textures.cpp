// Writes the tiling surface textures the materials use into <out>/Textures. Most are detail
// maps (light greys, so a material's own colour still decides the hue); the lane-marked
// asphalt and the window carry their own colours. Every texture wraps seamlessly: the noise is
// periodic over the texture's side. Deterministic; drawn by our own code.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DeterministicRandom.h"
#include "OutputFolder.h"
#include "RgbaCanvas.h"

namespace emberhold::tools {
namespace {

// Side of each texture in pixels. The repeat lengths below (16, 32 and 64) divide it, and bricks
// and roof tiles make 8 rows, an even count, so their alternating half-step also continues across
// the top and bottom edges.
constexpr int SIZE = 128;

struct Colour {
    float r, g, b;
};

Colour Grey(float v) {
    return {v, v, v};
}

// Value noise on a lattice of `cells` per side that wraps at the texture's edge.
class PeriodicNoise {
public:
    PeriodicNoise(int cells, std::uint64_t seed) : cells_(cells), values_(cells * cells) {
        DeterministicRandom random(seed);
        for (float& v : values_) v = static_cast<float>(random.Unit());
    }
    /// Smoothly interpolated value in [0, 1] at pixel (x, y).
    float At(float x, float y) const {
        // Pixels become lattice units: with 4 cells, x = 40 gives fx = 1.25, a quarter of the way
        // from column 1 to column 2.
        const float fx = x / SIZE * cells_, fy = y / SIZE * cells_;
        // floor, unlike a plain cast, also rounds negative coordinates down, which keeps the
        // fractions below in [0, 1).
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = Smooth(fx - x0), ty = Smooth(fy - y0);
        const float a = Value(x0, y0), b = Value(x0 + 1, y0);
        const float c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
        // Blends along x on the upper and lower lattice rows, then between those two results along
        // y.
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

private:
    // The slope is zero at t = 0 and t = 1, so neighbouring cells join without a visible crease;
    // 0.25 maps to about 0.156.
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Value(int x, int y) const {
        // The remainder of a negative number is negative in C++, hence the added cells_: with 4
        // cells, -1 becomes 3. Column 4 becomes 0, so the last cell blends into the first and the
        // texture wraps.
        x = ((x % cells_) + cells_) % cells_;
        y = ((y % cells_) + cells_) % cells_;
        return values_[static_cast<size_t>(y * cells_ + x)];
    }
    int cells_;
    std::vector<float> values_;
};

// Several octaves of periodic noise, in [0, 1].
float Fractal(const std::vector<PeriodicNoise>& octaves, float x, float y) {
    float sum = 0, weight = 0, w = 1;
    for (const PeriodicNoise& n : octaves) {
        sum += n.At(x, y) * w;
        // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that total keeps the result in
        // [0, 1]. The list must not be empty, or this would be 0 / 0.
        weight += w;
        w *= 0.5f;
    }
    return sum / weight;
}

std::vector<PeriodicNoise> Octaves(std::uint64_t seed, int first, int count) {
    std::vector<PeriodicNoise> out;
    // Each octave doubles the lattice and takes the next seed: Octaves(11, 4, 3) gives 4, 8 and 16
    // cells with seeds 11, 12 and 13.
    for (int i = 0; i < count; ++i) out.emplace_back(first << i, seed + static_cast<unsigned>(i));
    return out;
}

bool Write(const OutputFolder& folder, const std::string& name,
           const std::function<Colour(int, int)>& paint) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(SIZE * SIZE) * 4);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const Colour c = paint(x, y);
            std::uint8_t* p = &rgba[static_cast<size_t>(y * SIZE + x) * 4];
            // Clamping comes before the conversion because painters may overshoot 1, and a value
            // above 255 would wrap round to a dark byte.
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = 255;
        }
    return folder.Write(name + ".png", RgbaCanvas::EncodePng(SIZE, SIZE, rgba));
}

// A hash in [0, 1) of a cell index, for per-brick or per-plank shade.
float CellShade(int a, int b) {
    // The generator is rebuilt from the cell's indices on each call, so all pixels of one brick or
    // tile get the same shade, whatever order they are painted in.
    DeterministicRandom r(static_cast<std::uint64_t>(a) * 73856093u ^
                          static_cast<std::uint64_t>(b) * 19349663u);
    return static_cast<float>(r.Unit());
}

bool Grass(const OutputFolder& f) {
    const auto patches = Octaves(11, 4, 3);
    const auto blades = Octaves(12, 32, 2);
    return Write(f, "Grass", [&](int x, int y) {
        // Broad patches only brighten, while the finer blades are centred on zero; v stays between
        // 0.75 and 0.99.
        const float v =
            0.8f + 0.14f * Fractal(patches, x, y) + 0.1f * (Fractal(blades, x, y) - 0.5f);
        return Colour{v * 0.97f, v, v * 0.93f};
    });
}

bool Asphalt(const OutputFolder& f, const std::string& name, bool lanes) {
    const auto grain = Octaves(21, 8, 2);
    DeterministicRandom random(22);
    std::vector<float> speck(SIZE * SIZE);
    // One value per pixel, drawn before painting, so both the speckle and the wear of the lane
    // marks can look it up by position.
    for (float& s : speck) s = static_cast<float>(random.Unit());
    return Write(f, name, [&](int x, int y) {
        const float s = speck[static_cast<size_t>(y * SIZE + x)];
        float v = 0.82f + 0.1f * Fractal(grain, x, y) +
                  (s > 0.95f   ? 0.05f
                   : s < 0.03f ? -0.05f
                               : 0);
        if (!lanes) return Grey(v);
        // Dark road surface with a dashed white centre line running along v.
        v *= 0.36f;
        // The line covers columns 62 to 66; each dash is 40 pixels long with a 24-pixel gap, twice
        // per texture.
        const bool mark = std::abs(x - SIZE / 2) < 3 && (y % 64) < 40;
        return mark ? Grey(0.92f - 0.08f * s) : Colour{v, v, v * 1.04f};
    });
}

bool Concrete(const OutputFolder& f) {
    const auto stains = Octaves(31, 4, 4);
    return Write(f, "Concrete", [&](int x, int y) {
        float v = 0.84f + 0.14f * Fractal(stains, x, y);
        if (x % 64 == 0 || y % 64 == 0) v -= 0.18f;  // slab joints
        return Grey(v);
    });
}

bool Brick(const OutputFolder& f) {
    const auto grain = Octaves(41, 16, 2);
    constexpr int W = 32, H = 16;
    return Write(f, "Brick", [&](int x, int y) {
        const int row = y / H;
        // Odd rows shift by half a brick, 16 pixels. The remainder joins the brick cut by the
        // edge: in row 1, x = 120 gives 8 and x = 0 gives 16, both in brick 0, so its halves share
        // a shade.
        const int bx = (x + (row % 2) * W / 2) % SIZE;
        const bool mortar = y % H < 2 || bx % W < 2;
        if (mortar) return Grey(0.97f);
        const float v = 0.74f + 0.14f * CellShade(bx / W, row) + 0.08f * Fractal(grain, x, y);
        return Colour{v, v * 0.96f, v * 0.94f};
    });
}

bool RoofTiles(const OutputFolder& f) {
    constexpr int W = 16, H = 16;
    return Write(f, "RoofTiles", [&](int x, int y) {
        const int row = y / H;
        const int tx = (x + (row % 2) * W / 2) % SIZE;
        const float u = static_cast<float>(tx % W) / W, v = static_cast<float>(y % H) / H;
        // Each tile is rounded across and shaded darker toward its lower lip.
        float c = 0.75f + 0.2f * std::sin(u * 3.14159f) - 0.12f * v;
        // Dark left column and bottom row separate the tiles.
        if (tx % W == 0 || y % H == H - 1) c -= 0.25f;
        return Grey(c + 0.06f * CellShade(tx / W, row));
    });
}

bool CrateWood(const OutputFolder& f) {
    const auto grain = Octaves(51, 4, 3);
    constexpr int PLANK = 32, FRAME = 14;
    return Write(f, "CrateWood", [&](int x, int y) {
        const bool frame = x < FRAME || y < FRAME || x >= SIZE - FRAME || y >= SIZE - FRAME;
        const bool brace = std::abs(x - y) < FRAME / 2;
        // Sampling x slowly and y quickly stretches the noise 16 times longer along x, which reads
        // as wood grain.
        const float g = Fractal(grain, x * 0.25f, y * 4.0f);
        float v = 0.78f + 0.18f * g;
        // Frame and brace are tested first, so plank gaps do not cut through them.
        if (frame || brace)
            v += 0.05f;
        else if (y % PLANK < 2)
            v -= 0.3f;  // gaps between planks
        // Shadow lines on the first pixels inside the frame, 14 and 113; they run the full side,
        // across the brace too.
        if (x == FRAME || y == FRAME || x == SIZE - FRAME - 1 || y == SIZE - FRAME - 1) v -= 0.25f;
        return Colour{v, v * 0.95f, v * 0.9f};
    });
}

bool ContainerMetal(const OutputFolder& f) {
    const auto rust = Octaves(61, 8, 3);
    return Write(f, "ContainerMetal", [&](int x, int y) {
        // Corrugation: ridges every 16 pixels, lit on one flank.
        const float ridge = std::sin(static_cast<float>(x) / 16.0f * 6.28318f);
        // Rust darkens only where the noise exceeds 0.6, by at most 0.032.
        const float v = 0.84f + 0.1f * ridge - 0.08f * std::max(Fractal(rust, x, y) - 0.6f, 0.0f);
        return Grey(v);
    });
}

bool Water(const OutputFolder& f) {
    const auto ripples = Octaves(71, 4, 4);
    return Write(f, "Water", [&](int x, int y) {
        const float n = Fractal(ripples, x, y);
        // The sine turns smooth noise into contour-like bands, nearly three cycles over the
        // noise's full range; squaring it below narrows the bright ones.
        const float band = 0.5f + 0.5f * std::sin(n * 18.0f);
        return Grey(0.82f + 0.18f * band * band);
    });
}

bool Window(const OutputFolder& f) {
    constexpr int FRAME = 12, BAR = 6;
    return Write(f, "Window", [&](int x, int y) {
        const int m = SIZE / 2;
        const bool frame = x < FRAME || y < FRAME || x >= SIZE - FRAME || y >= SIZE - FRAME;
        const bool bar = std::abs(x - m) < BAR / 2 || std::abs(y - m) < BAR / 2;
        if (frame || bar) return Colour{0.93f, 0.92f, 0.88f};
        // Sky reflected in the glass: pale at the top, deeper blue below, one diagonal glint.
        const float t = static_cast<float>(y) / SIZE;
        Colour c{0.55f + 0.25f * (1 - t), 0.7f + 0.18f * (1 - t), 0.9f + 0.08f * (1 - t)};
        // Taking remainders by half the side repeats the glint in each of the four panes.
        if (std::abs((x % m) - (y % m) - 8) < 5) c = {c.r + 0.15f, c.g + 0.12f, c.b + 0.08f};
        return c;
    });
}

}  // namespace
}  // namespace emberhold::tools

int main(int argc, char** argv) {
    using namespace emberhold::tools;
    const auto folder = OutputFolder::FromArgs(argc, argv, "Textures");
    if (!folder) return 1;
    // The chain stops at the first texture that fails to write, leaving the later ones
    // unattempted.
    const bool ok = Grass(*folder) && Asphalt(*folder, "Asphalt", false) &&
                    Asphalt(*folder, "AsphaltLanes", true) && Concrete(*folder) && Brick(*folder) &&
                    RoofTiles(*folder) && CrateWood(*folder) && ContainerMetal(*folder) &&
                    Water(*folder) && Window(*folder);
    return ok ? 0 : 1;
}

#pragma once
// Which pairs of the 32 object layers collide. Kept symmetric, so a check from either side
// gives the same answer.
#include <array>
#include <cstdint>

namespace platform {

class LayerCollisionMatrix {
public:
    /// Number of layers (0..LAYER_COUNT-1).
    static constexpr int LAYER_COUNT = 32;

    /// Stops (or, with `ignore` false, restores) contacts between layers `a` and `b`.
    /// Returns false and logs when a layer is outside 0-31.
    bool Ignore(int a, int b, bool ignore);
    /// True when contacts between `a` and `b` are switched off; false for invalid layers.
    bool IsIgnored(int a, int b) const;
    /// Bit mask of the layers that collide with `layer` (`layer` must be valid).
    uint32_t CollidesWith(int layer) const { return rows_[layer]; }
    /// Union of the rows of every layer set in `layers`.
    uint32_t CollidesWithAny(uint32_t layers) const;

private:
    std::array<uint32_t, LAYER_COUNT> rows_ = Filled();
    static constexpr std::array<uint32_t, LAYER_COUNT> Filled() {
        std::array<uint32_t, LAYER_COUNT> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }
};

}  // namespace platform

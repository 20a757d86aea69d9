/*
 * Stores one 32-bit row per layer, where a set bit means the two layers collide; switches are
 * written to both rows to keep the table symmetric.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include <bit>

#include "platform/diagnostics/Log.h"

namespace platform {
namespace {
bool Valid(int layer) {
    return layer >= 0 && layer < LayerCollisionMatrix::LAYER_COUNT;
}
}  // namespace

bool LayerCollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) {
        Log::Error("layer collision switch ({}, {}): layers must be 0-31; nothing changed", a, b);
        return false;
    }
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    if (ignore) {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    } else {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    }
    return true;
}

bool LayerCollisionMatrix::IsIgnored(int a, int b) const {
    // Checked first, because a layer outside the range would index past the rows and make the
    // shift undefined.
    if (!Valid(a) || !Valid(b)) return false;
    return (rows_[a] & (1u << b)) == 0;
}

uint32_t LayerCollisionMatrix::CollidesWithAny(uint32_t layers) const {
    uint32_t mask = 0;
    while (layers) {
        const int layer = std::countr_zero(layers);
        mask |= rows_[layer];
        // Clears the lowest set bit: 0b1010 visits layer 1, becomes 0b1000, visits layer 3 and
        // ends at 0.
        layers &= layers - 1;
    }
    return mask;
}

}  // namespace platform

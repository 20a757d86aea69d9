#pragma once
// Bit-for-bit equality of settings values: a value that is not a number equals itself, so an
// unusable field is reported once rather than taken for an edit every step.
#include <bit>
#include <cstdint>

#include <glm/glm.hpp>

namespace platform {

/// `a` and `b` have the same bits.
constexpr bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

/// Every component of `a` and `b` has the same bits.
constexpr bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

}  // namespace platform

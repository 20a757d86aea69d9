#pragma once
// A set of layers (bit i = layer i). Scene files write it as a list of layer numbers.
#include <cstdint>

#include "platform/scene/FieldCodec.h"

namespace platform {

struct LayerMask {
    uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

template <>
struct FieldCodec<LayerMask> {
    static bool Read(const nlohmann::json& j, LayerMask& v, FieldReadContext& ctx) {
        if (!j.is_array()) return ctx.error = "expected a list of layer numbers", false;
        uint32_t mask = 0;
        for (const auto& l : j) {
            if (!l.is_number_integer() || l.get<long long>() < 0 || l.get<long long>() > 31)
                return ctx.error = "layer numbers are 0-31", false;
            mask |= 1u << l.get<int>();
        }
        v.value = mask;
        return true;
    }
};

}  // namespace platform

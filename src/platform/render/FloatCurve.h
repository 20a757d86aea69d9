#pragma once
// A float over time made of keys joined by cubic Hermite pieces; each key carries its own
// incoming and outgoing slope. Outside the first and last key the curve holds the end values.
#include <span>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace platform {

/// One key of a FloatCurve: slopes are value units per time unit.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class FloatCurve {
public:
    /// An empty curve; it evaluates to 0 everywhere.
    FloatCurve() = default;
    /// A curve through `keys` (sorted by time here).
    explicit FloatCurve(std::vector<CurveKey> keys);

    /// A flat curve of `value` over [0, 1].
    static FloatCurve Constant(float value);
    /// A straight line from (t0, v0) to (t1, v1).
    static FloatCurve Linear(float t0, float v0, float t1, float v1);

    /// The value at `time`: Hermite between keys, the end values outside them, 0 when empty.
    float Evaluate(float time) const;
    /// Adds a key, keeping the keys sorted by time; returns its index.
    size_t AddKey(const CurveKey& key);
    /// Sets every key's slopes to the slope between its neighbours (toward the one neighbour at
    /// the ends, so two keys make a straight line).
    void SmoothTangents();
    /// The keys in time order.
    std::span<const CurveKey> Keys() const { return keys_; }

private:
    std::vector<CurveKey> keys_;
};

/// Curves in files: a non-empty array of keys, all [time, value] (smooth slopes are computed)
/// or all [time, value, inTangent, outTangent].
template <>
struct FieldCodec<FloatCurve> {
    static bool Read(const nlohmann::json& j, FloatCurve& v, FieldReadContext& ctx);
};

}  // namespace platform

/*
 * Evaluates and edits a time-sorted list of keys and reads such lists from JSON. The constructor
 * and AddKey keep the order that the binary search in Evaluate relies on. Read checks each key,
 * builds a curve and assigns it last, so a failed read leaves the target as it was.
 */
#include "platform/render/FloatCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace platform {

FloatCurve::FloatCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order; two such keys inside the curve make a
    // step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

FloatCurve FloatCurve::Constant(float value) {
    return FloatCurve({{0.0f, value, 0.0f, 0.0f}, {1.0f, value, 0.0f, 0.0f}});
}

FloatCurve FloatCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get flat slopes.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return FloatCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float FloatCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails every comparison and has to be caught before the search. Past these two end
    // checks, time lies strictly between the first and last key, so `next` has a key before it and
    // is not the end.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per time unit while s runs from 0 to 1, hence the factor dt. Keys (0, 0) and (2,
    // 4) with slopes 2 at time 1 give s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

size_t FloatCurve::AddKey(const CurveKey& key) {
    // A key whose time is already present goes after its equals, as in the constructor.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
    const auto inserted = keys_.insert(at, key);
    return static_cast<size_t>(inserted - keys_.begin());
}

void FloatCurve::SmoothTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        // At either end the missing neighbour is replaced by the key itself. For keys (0, 0), (1,
        // 2), (4, 3) the middle slope is 3 / 4 = 0.75.
        const CurveKey& a = keys_[i > 0 ? i - 1 : i];
        const CurveKey& b = keys_[i + 1 < n ? i + 1 : i];
        const float slope = b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
}

bool FieldCodec<FloatCurve>::Read(const nlohmann::json& j, FloatCurve& v, FieldReadContext& ctx) {
    if (!j.is_array() || j.empty()) return ctx.error = "expected an array of curve keys", false;
    std::vector<CurveKey> keys;
    // The first key sets the form for the rest; a first key that is no array gives 0 and fails
    // below.
    const size_t width = j[0].is_array() ? j[0].size() : 0;
    for (size_t i = 0; i < j.size(); ++i) {
        float f[4] = {0, 0, 0, 0};
        if ((width != 2 && width != 4) || !detail::ReadFloats(j[i], f, width, width)) {
            ctx.error = fmt::format(
                "key {}: expected [time, value] or [time, value, inTangent, outTangent], the "
                "same form for every key",
                i);
            return false;
        }
        for (float x : f) {
            if (!std::isfinite(x)) {
                ctx.error = fmt::format("key {}: values must be finite", i);
                return false;
            }
        }
        keys.push_back({f[0], f[1], f[2], f[3]});
    }
    FloatCurve curve(std::move(keys));
    if (width == 2) curve.SmoothTangents();
    v = std::move(curve);
    return true;
}

}  // namespace platform

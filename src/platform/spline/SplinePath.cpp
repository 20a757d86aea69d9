/*
 * Evaluates a Catmull-Rom curve through the positions of the owner's children. A path position
 * counts waypoints: its whole part picks the segment and its fraction the parameter within it, so
 * 2.25 lies on the segment from waypoint 2 to 3 at u = 0.25. Point, tangent, closest-position and
 * length reads first refill waypoints_ through Collect, so moved children count at once, and then
 * evaluate segments through SegmentPoint and CatmullRom.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

constexpr int LENGTH_SAMPLES_PER_SEGMENT = 32;
constexpr int REFINE_STEPS = 24;
constexpr float TANGENT_STEP = 1e-3f;
// Keeps knots apart when neighbouring waypoints coincide; Blend divides by knot differences and
// would otherwise divide by zero.
constexpr float MIN_KNOT_SPACING = 1e-4f;

// Centripetal knot spacing: the square root of the chord length.
float Knot(const glm::vec3& a, const glm::vec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), MIN_KNOT_SPACING);
}

// Gives `a` at ta and `b` at tb, and extrapolates outside them, as a1 and a3 in CatmullRom need.
// ta and tb must differ.
glm::vec3 Blend(const glm::vec3& a, const glm::vec3& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// Barry and Goldman's pyramid form of the Catmull-Rom segment from p1 to p2.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float u) {
    // The ends return the waypoints exactly, free of rounding, and a segment between equal
    // waypoints stays a single point.
    if (u <= 0.0f || p1 == p2) return p1;
    if (u >= 1.0f) return p2;
    const float t0 = 0.0f;
    const float t1 = t0 + Knot(p0, p1);
    const float t2 = t1 + Knot(p1, p2);
    const float t3 = t2 + Knot(p2, p3);
    // Maps u onto the middle knot interval: chords of 4 and 9 give t1 = 2 and t2 = 5, so u = 0.5
    // becomes t = 3.5.
    const float t = t1 + (t2 - t1) * u;
    const glm::vec3 a1 = Blend(p0, p1, t0, t1, t);
    const glm::vec3 a2 = Blend(p1, p2, t1, t2, t);
    const glm::vec3 a3 = Blend(p2, p3, t2, t3, t);
    const glm::vec3 b1 = Blend(a1, a2, t0, t2, t);
    const glm::vec3 b2 = Blend(a2, a3, t1, t3, t);
    return Blend(b1, b2, t1, t2, t);
}

}  // namespace

// The returned reference is to the shared cache, so its contents last only until the next Collect.
const std::vector<glm::vec3>& SplinePath::Collect() const {
    waypoints_.clear();
    for (const auto& child : Owner().Children())
        waypoints_.push_back(child->GetTransform().Position());
    return waypoints_;
}

size_t SplinePath::WaypointCount() const {
    return Owner().Children().size();
}

glm::vec3 SplinePath::Waypoint(size_t index) const {
    const auto& children = Owner().Children();
    if (index >= children.size()) return GetTransform().Position();
    return children[index]->GetTransform().Position();
}

size_t SplinePath::SegmentCount(size_t count) const {
    if (count < 2) return 0;
    // Four waypoints make three segments when open and four when looped, the last one leading back
    // to waypoint 0.
    return loop ? count : count - 1;
}

float SplinePath::MaxPosition() const {
    const size_t n = WaypointCount();
    return n == 0 ? 0.0f : static_cast<float>(loop ? n : n - 1);
}

// Needs a count of at least 1, since count - 1 is unsigned; callers rule out shorter paths first.
float SplinePath::Clamp(size_t count, float pos) const {
    if (std::isnan(pos)) return 0.0f;
    if (!loop) return std::clamp(pos, 0.0f, static_cast<float>(count - 1));
    const float n = static_cast<float>(count);
    float wrapped = std::fmod(pos, n);
    if (wrapped < 0.0f) wrapped += n;
    // fmod keeps the sign, so with four waypoints -0.5 becomes 3.5. Adding n to a tiny negative
    // remainder can round up to n itself, which is mapped to 0.
    return wrapped >= n ? 0.0f : wrapped;
}

glm::vec3 SplinePath::SegmentPoint(const std::vector<glm::vec3>& w, size_t segment, float u) const {
    const size_t n = w.size();
    const glm::vec3& p1 = w[segment];
    const glm::vec3& p2 = w[(segment + 1) % n];
    // Open ends get a mirrored neighbour, so the curve leaves each end toward its neighbour.
    const glm::vec3 p0 = loop || segment > 0 ? w[(segment + n - 1) % n] : 2.0f * p1 - p2;
    const glm::vec3 p3 = loop || segment + 2 < n ? w[(segment + 2) % n] : 2.0f * p2 - p1;
    return CatmullRom(p0, p1, p2, p3, u);
}

glm::vec3 SplinePath::PointOn(const std::vector<glm::vec3>& w, float pos) const {
    if (w.empty()) return GetTransform().Position();
    if (w.size() == 1) return w.front();
    pos = Clamp(w.size(), pos);
    const size_t segments = SegmentCount(w.size());
    // The end of an open path belongs to its last segment: with four waypoints, position 3.0 gives
    // segment 2 and u = 1.
    const size_t segment = std::min(static_cast<size_t>(pos), segments - 1);
    return SegmentPoint(w, segment, pos - static_cast<float>(segment));
}

glm::vec3 SplinePath::GetPoint(float pos) const {
    return PointOn(Collect(), pos);
}

glm::vec3 SplinePath::GetTangent(float pos) const {
    const auto& w = Collect();
    if (w.size() < 2) return glm::vec3(0.0f);
    pos = Clamp(w.size(), pos);
    const size_t segment = std::min(static_cast<size_t>(pos), SegmentCount(w.size()) - 1);
    const float u = pos - static_cast<float>(segment);
    // A difference inside the segment: the curve is only once differentiable at waypoints.
    const float lo = std::max(u - TANGENT_STEP, 0.0f);
    const float hi = std::min(u + TANGENT_STEP, 1.0f);
    glm::vec3 d = SegmentPoint(w, segment, hi) - SegmentPoint(w, segment, lo);
    // When the sampled points nearly coincide, the straight line between the waypoints gives the
    // direction; if that has no length either, the tangent is zero.
    if (glm::dot(d, d) < 1e-14f) d = w[(segment + 1) % w.size()] - w[segment];
    const float len = glm::length(d);
    return len > 1e-7f ? d / len : glm::vec3(0.0f);
}

glm::quat SplinePath::GetRotation(float pos) const {
    return Transform::LookRotation(GetTangent(pos), glm::vec3(0.0f, 1.0f, 0.0f));
}

float SplinePath::FindClosestPosition(const glm::vec3& world, int resolutionPerSegment) const {
    const auto& w = Collect();
    const size_t segments = SegmentCount(w.size());
    if (segments == 0) return 0.0f;
    const int perSegment = std::max(resolutionPerSegment, 1);
    const float step = 1.0f / static_cast<float>(perSegment);
    auto distance2 = [&](float pos) {
        const glm::vec3 d = PointOn(w, pos) - world;
        return glm::dot(d, d);
    };
    float best = 0.0f;
    float bestD = distance2(0.0f);
    const int samples = static_cast<int>(segments) * perSegment;
    for (int i = 1; i <= samples; ++i) {
        const float pos = static_cast<float>(i) * step;
        // The strict comparison keeps the earliest of equally near samples.
        if (const float d = distance2(pos); d < bestD) {
            bestD = d;
            best = pos;
        }
    }
    // Golden-section search between the neighbouring samples.
    const float maxPos = static_cast<float>(segments);
    // On a loop the bracket may run past either end; PointOn wraps such positions and the final
    // Clamp brings the result back into range.
    float lo = loop ? best - step : std::max(best - step, 0.0f);
    float hi = loop ? best + step : std::min(best + step, maxPos);
    constexpr float INV_PHI = 0.6180339887f;
    // Each step keeps about 0.618 of the bracket, so 24 steps shrink it to roughly a
    // hundred-thousandth of its width.
    for (int i = 0; i < REFINE_STEPS; ++i) {
        const float a = hi - (hi - lo) * INV_PHI;
        const float b = lo + (hi - lo) * INV_PHI;
        if (distance2(a) < distance2(b)) {
            hi = b;
        } else {
            lo = a;
        }
    }
    const float refined = (lo + hi) * 0.5f;
    // Refinement may settle on a worse point if the distance has several dips in the bracket, so
    // the best sample is kept unless it was beaten.
    const float result = distance2(refined) < bestD ? refined : best;
    return loop ? Clamp(w.size(), result) : result;
}

float SplinePath::FindClosestPosition(const glm::vec3& world) const {
    return FindClosestPosition(world, resolution);
}

float SplinePath::Length() const {
    const auto& w = Collect();
    const size_t segments = SegmentCount(w.size());
    float length = 0.0f;
    for (size_t s = 0; s < segments; ++s) {
        glm::vec3 prev = w[s];
        // Sums straight chords between samples, which slightly underestimates curved segments.
        for (int i = 1; i <= LENGTH_SAMPLES_PER_SEGMENT; ++i) {
            const glm::vec3 p =
                SegmentPoint(w, s, static_cast<float>(i) / LENGTH_SAMPLES_PER_SEGMENT);
            length += glm::length(p - prev);
            prev = p;
        }
    }
    return length;
}

void SplinePath::Reflect(TypeBuilder<SplinePath>& t) {
    t.Field("loop", &SplinePath::loop).Field("resolution", &SplinePath::resolution);
}

}  // namespace platform

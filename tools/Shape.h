#pragma once
// Shapes as signed distance functions in canvas units, negative inside. Distances turn outlines
// (Grow) and strokes (Stroke) into one-liners; the bounds keep filling a shape cheap.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace emberhold::tools {

/// A position in canvas units (x right, y down).
struct Point {
    float x = 0;
    float y = 0;
};

/// Axis-aligned box in canvas units.
struct Bounds {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
};

struct Shape {
    /// Signed distance from (x, y) to the shape's edge, negative inside (canvas units).
    std::function<float(float, float)> distance;
    /// Box outside which every point is outside the shape.
    Bounds bounds;
};

/// Axis-aligned rectangle from (x0, y0) to (x1, y1).
inline Shape Rect(float x0, float y0, float x1, float y1) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    return {[=](float x, float y) {
                float dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
                float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
                return outside + std::min(std::max(dx, dy), 0.0f);
            },
            {x0, y0, x1, y1}};
}

/// Disc of radius `r` around (cx, cy).
inline Shape Disc(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
            {cx - r, cy - r, cx + r, cy + r}};
}

/// Axis-aligned ellipse with radii `rx`, `ry`. The nearest edge point is found by a few steps
/// of the curvature-circle iteration, which converges fast even for flat ellipses; a cheaper
/// estimate would under-measure beside flat ellipses and let their outlines spill.
inline Shape Ellipse(float cx, float cy, float rx, float ry) {
    return {[=](float x, float y) {
                float px = std::abs(x - cx), py = std::abs(y - cy);
                float tx = 0.70710678f, ty = 0.70710678f;
                for (int i = 0; i < 4; ++i) {
                    float ex = (rx * rx - ry * ry) * tx * tx * tx / rx;
                    float ey = (ry * ry - rx * rx) * ty * ty * ty / ry;
                    float r = std::hypot(rx * tx - ex, ry * ty - ey);
                    float q = std::max(std::hypot(px - ex, py - ey), 1e-6f);
                    tx = std::clamp(((px - ex) * r / q + ex) / rx, 0.0f, 1.0f);
                    ty = std::clamp(((py - ey) * r / q + ey) / ry, 0.0f, 1.0f);
                    float t = std::max(std::hypot(tx, ty), 1e-6f);
                    tx /= t;
                    ty /= t;
                }
                float d = std::hypot(px - rx * tx, py - ry * ty);
                bool inside = (px * px) / (rx * rx) + (py * py) / (ry * ry) < 1;
                return inside ? -d : d;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

/// Segment from `a` to `b` thickened by `r` (rounded ends).
inline Shape Capsule(Point a, Point b, float r) {
    return {[=](float x, float y) {
                float px = x - a.x, py = y - a.y, ex = b.x - a.x, ey = b.y - a.y;
                float len2 = ex * ex + ey * ey;
                float t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
                return std::hypot(px - ex * t, py - ey * t) - r;
            },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
             std::max(a.y, b.y) + r}};
}

/// Simple polygon through `points` (either winding).
inline Shape Polygon(std::vector<Point> points) {
    Bounds box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
               std::max(box.maxY, p.y)};
    }
    return {
        [pts = std::move(points)](float x, float y) {
            float best = 1e30f;
            bool inside = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                float ex = pts[j].x - pts[i].x, ey = pts[j].y - pts[i].y;
                float wx = x - pts[i].x, wy = y - pts[i].y;
                float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
                if ((pts[i].y > y) != (pts[j].y > y) && x < pts[i].x + ex * (y - pts[i].y) / ey) {
                    inside = !inside;
                }
            }
            return inside ? -best : best;
        },
        box};
}

/// Regular star with `tips` points, tip radius `outer`, notch radius `inner`; `turn` rotates it
/// (radians, 0 = a tip straight up).
inline Shape Star(float cx, float cy, float outer, float inner, int tips, float turn = 0) {
    std::vector<Point> points;
    for (int i = 0; i < tips * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float angle = turn + static_cast<float>(i) * std::numbers::pi_v<float> / tips;
        points.push_back({cx + r * std::sin(angle), cy - r * std::cos(angle)});
    }
    return Polygon(std::move(points));
}

/// Rectangle `w` x `h` centred on (cx, cy), turned by `angle` radians (clockwise on screen).
inline Shape RotatedRect(float cx, float cy, float w, float h, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    std::vector<Point> points;
    for (auto [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        float px = u * w / 2, py = v * h / 2;
        points.push_back({cx + px * c - py * s, cy + px * s + py * c});
    }
    return Polygon(std::move(points));
}

/// Points inside `a` or `b`.
inline Shape Union(Shape a, Shape b) {
    Bounds box{std::min(a.bounds.minX, b.bounds.minX), std::min(a.bounds.minY, b.bounds.minY),
               std::max(a.bounds.maxX, b.bounds.maxX), std::max(a.bounds.maxY, b.bounds.maxY)};
    return {[da = std::move(a.distance), db = std::move(b.distance)](float x, float y) {
                return std::min(da(x, y), db(x, y));
            },
            box};
}

/// Points inside both `a` and `b`.
inline Shape Intersect(Shape a, Shape b) {
    Bounds box{std::max(a.bounds.minX, b.bounds.minX), std::max(a.bounds.minY, b.bounds.minY),
               std::min(a.bounds.maxX, b.bounds.maxX), std::min(a.bounds.maxY, b.bounds.maxY)};
    return {[da = std::move(a.distance), db = std::move(b.distance)](float x, float y) {
                return std::max(da(x, y), db(x, y));
            },
            box};
}

/// Points inside `a` but not inside `b`.
inline Shape Subtract(Shape a, Shape b) {
    return {[da = std::move(a.distance), db = std::move(b.distance)](float x, float y) {
                return std::max(da(x, y), -db(x, y));
            },
            a.bounds};
}

/// `s` widened by `w` on every side (an outline when painted beneath `s`).
inline Shape Grow(Shape s, float w) {
    Bounds box{s.bounds.minX - w, s.bounds.minY - w, s.bounds.maxX + w, s.bounds.maxY + w};
    return {[d = std::move(s.distance), w](float x, float y) { return d(x, y) - w; }, box};
}

/// A band `w` wide centred on the edge of `s`.
inline Shape Stroke(Shape s, float w) {
    float h = w / 2;
    Bounds box{s.bounds.minX - h, s.bounds.minY - h, s.bounds.maxX + h, s.bounds.maxY + h};
    return {[d = std::move(s.distance), h](float x, float y) { return std::abs(d(x, y)) - h; },
            box};
}

}  // namespace emberhold::tools

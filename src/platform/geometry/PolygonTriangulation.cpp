// CGAL lives in this file only: it is slow to compile and needs -frounding-math (see the
// emberhold_geometry library). The outline is checked with exact predicates before it is
// triangulated, so the triangulation never meets crossing constraints.
//
// Inside faces are found by the usual flood fill over the constrained triangulation: faces
// reached from the infinite face without crossing a constraint are outside (level 0); crossing
// one constraint enters the polygon (level 1).
#include "platform/geometry/PolygonTriangulation.h"

#include <cmath>
#include <deque>
#include <set>
#include <utility>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2_algorithms.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

namespace platform {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;

struct FaceInfo {
    int nesting = -1;
    bool Inside() const { return nesting % 2 == 1; }
};

using VertexBase = CGAL::Triangulation_vertex_base_2<Kernel>;
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;

// Floods from `start` through unconstrained edges; constrained edges seen lead to the next level.
void MarkLevel(Cdt& cdt, Cdt::Face_handle start, int level, std::deque<Cdt::Edge>& border) {
    if (start->info().nesting != -1) return;
    std::deque<Cdt::Face_handle> queue{start};
    while (!queue.empty()) {
        const Cdt::Face_handle f = queue.front();
        queue.pop_front();
        if (f->info().nesting != -1) continue;
        f->info().nesting = level;
        for (int i = 0; i < 3; ++i) {
            const Cdt::Edge e(f, i);
            const Cdt::Face_handle n = f->neighbor(i);
            if (n->info().nesting != -1) continue;
            if (cdt.is_constrained(e))
                border.push_back(e);
            else
                queue.push_back(n);
        }
    }
}

void MarkDomains(Cdt& cdt) {
    std::deque<Cdt::Edge> border;
    MarkLevel(cdt, cdt.infinite_face(), 0, border);
    while (!border.empty()) {
        const Cdt::Edge e = border.front();
        border.pop_front();
        const Cdt::Face_handle n = e.first->neighbor(e.second);
        if (n->info().nesting == -1) MarkLevel(cdt, n, e.first->info().nesting + 1, border);
    }
}

// The reason the outline cannot be triangulated, or empty when it can.
std::string Check(std::span<const glm::vec2> points, const std::vector<Point>& polygon) {
    if (points.size() < 3)
        return "an outline needs at least 3 points, got " + std::to_string(points.size());
    std::set<std::pair<float, float>> seen;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return "point " + std::to_string(i) + " is not a finite number";
        if (!seen.emplace(p.x, p.y).second)
            return "point " + std::to_string(i) + " repeats an earlier point";
    }
    const Kernel kernel{};
    if (!CGAL::is_simple_2(polygon.begin(), polygon.end(), kernel))
        return "the outline's edges cross or touch";
    if (CGAL::polygon_area_2(polygon.begin(), polygon.end(), kernel) == 0)
        return "the outline has no area";
    return {};
}

}  // namespace

bool PolygonTriangulation::Triangulate(std::span<const glm::vec2> points,
                                       std::vector<Triangle>& triangles, std::string& error) {
    triangles.clear();
    std::vector<Point> polygon;
    polygon.reserve(points.size());
    for (const glm::vec2& p : points) polygon.emplace_back(p.x, p.y);
    error = Check(points, polygon);
    if (!error.empty()) return false;

    Cdt cdt;
    cdt.insert_constraint(polygon.begin(), polygon.end(), true);
    MarkDomains(cdt);
    for (const Cdt::Face_handle f : cdt.finite_face_handles()) {
        if (!f->info().Inside()) continue;
        Triangle t;
        for (int i = 0; i < 3; ++i) {
            const Point& p = f->vertex(i)->point();
            t[i] = glm::vec2(static_cast<float>(p.x()), static_cast<float>(p.y()));
        }
        triangles.push_back(t);
    }
    return true;
}

}  // namespace platform

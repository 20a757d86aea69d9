/*
 * Checks that simple outlines are cut into triangles that cover them exactly, and that unusable
 * outlines are refused with a reason. No particular set of triangles is expected; the tests look
 * at properties that any correct cut has, such as count, winding, total area and staying inside.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/geometry/PolygonTriangulation.h"

using platform::PolygonTriangulation;

namespace {

// Signed area from the cross product of two edges, positive for counter-clockwise corners. For
// (0,0), (2,0), (2,2) the edges are (2,0) and (2,2), giving 0.5 * (2*2 - 0*2) = 2.
float Area(const PolygonTriangulation::Triangle& t) {
    const glm::vec2 u = t[1] - t[0], v = t[2] - t[0];
    return 0.5f * (u.x * v.y - u.y * v.x);
}

bool InsideL(glm::vec2 p) {  // the L below: 2 x 2 square without its upper right quarter
    // The tolerance lets points on the border count as inside, since triangle corners lie there.
    const float e = 1e-5f;
    const bool inSquare = p.x > -e && p.x < 2 + e && p.y > -e && p.y < 2 + e;
    return inSquare && !(p.x > 1 + e && p.y > 1 + e);
}

struct Outline {
    const char* name;
    std::vector<glm::vec2> points;
    float area;
};

}  // namespace

TEST(PolygonTriangulation, CoversGoodOutlinesInEitherWindingWithInsideTrianglesOnly) {
    const std::vector<Outline> outlines = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f},
        {"hexagon", {{1, 0}, {2, 0.5f}, {2, 1.5f}, {1, 2}, {0, 1.5f}, {0, 0.5f}}, 3.0f},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 7.0f},
    };
    for (const Outline& o : outlines) {
        for (bool reversed : {false, true}) {
            std::vector<glm::vec2> points = o.points;
            if (reversed) std::reverse(points.begin(), points.end());
            std::vector<PolygonTriangulation::Triangle> triangles;
            std::string error;
            ASSERT_TRUE(PolygonTriangulation::Triangulate(points, triangles, error))
                << o.name << ": " << error;
            EXPECT_TRUE(error.empty());
            // Cutting a simple polygon of n points without adding any gives n - 2 triangles, so 4
            // for the six points of the L.
            EXPECT_EQ(triangles.size(), points.size() - 2) << o.name;
            float total = 0.0f;
            for (const auto& t : triangles) {
                EXPECT_GT(Area(t), 0.0f) << o.name << ": corners counter-clockwise";
                total += Area(t);
            }
            // The count and the signs alone would allow overlaps or a filled notch; either would
            // raise the sum. For the U it is 9 - 2 = 7.
            EXPECT_NEAR(total, o.area, 1e-4f) << o.name << (reversed ? " reversed" : "");
        }
    }
}

TEST(PolygonTriangulation, TheLShapesMissingCornerHasNoTriangle) {
    const std::vector<glm::vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<PolygonTriangulation::Triangle> triangles;
    std::string error;
    ASSERT_TRUE(PolygonTriangulation::Triangulate(l, triangles, error));
    for (const auto& t : triangles) {
        // The corners alone are not enough: a triangle (2,1), (1,2), (1,1) across the notch has
        // only valid corners, but its centre (1.33, 1.33) lies outside.
        EXPECT_TRUE(InsideL((t[0] + t[1] + t[2]) / 3.0f));
        for (const glm::vec2& c : t) EXPECT_TRUE(InsideL(c));
    }
}

TEST(PolygonTriangulation, BadOutlinesGiveNoTrianglesAndTheReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Outline is reused for its name and points; its area is not read here.
    const std::vector<std::pair<Outline, std::string>> cases = {
        {{"empty", {}, 0}, "at least 3 points, got 0"},
        {{"two points", {{0, 0}, {1, 0}}, 0}, "at least 3 points, got 2"},
        {{"nan", {{0, 0}, {1, nan}, {1, 1}}, 0}, "point 1 is not a finite number"},
        {{"repeated", {{0, 0}, {1, 0}, {1, 1}, {1, 0}}, 0}, "point 3 repeats"},
        {{"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0}, "cross or touch"},
        {{"touching", {{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}, 0}, "cross or touch"},
        {{"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0}, "cross or touch"},
    };
    for (const auto& [o, reason] : cases) {
        // Starts with one triangle in the list, so the check for empty shows that a failed call
        // also drops old contents.
        std::vector<PolygonTriangulation::Triangle> triangles = {{}};
        std::string error;
        EXPECT_FALSE(PolygonTriangulation::Triangulate(o.points, triangles, error)) << o.name;
        EXPECT_TRUE(triangles.empty()) << o.name;
        EXPECT_NE(error.find(reason), std::string::npos) << o.name << ": " << error;
    }
}

#include <gtest/gtest.h>

#include "characters/NavMeshPick.h"

using emberhold::NavMeshPick;

// A walkway's height under the picked point: exact on a sloped triangle whatever its winding,
// and the corners' mean on a triangle with no ground area.
TEST(NavMeshPick, HeightFollowsThePickedTrianglesSlope) {
    struct Case {
        std::array<glm::vec3, 3> corners;
        glm::vec2 point;
        float height;
    };
    const Case cases[] = {
        {{{{0, 0, 0}, {4, 2, 0}, {0, 4, 4}}}, {0, 0}, 0.0f},
        {{{{0, 0, 0}, {4, 2, 0}, {0, 4, 4}}}, {2, 0}, 1.0f},
        {{{{0, 0, 0}, {4, 2, 0}, {0, 4, 4}}}, {1, 2}, 2.5f},
        {{{{0, 4, 4}, {4, 2, 0}, {0, 0, 0}}}, {1, 2}, 2.5f},
        {{{{5, 3, 5}, {7, 3, 5}, {5, 3, 9}}}, {6, 6}, 3.0f},
        {{{{0, 1, 0}, {1, 2, 1}, {2, 6, 2}}}, {1, 1}, 3.0f},
    };
    for (const Case& c : cases) {
        NavMeshPick pick;
        pick.corners = c.corners;
        pick.point = c.point;
        EXPECT_NEAR(pick.Height(), c.height, 1e-5f) << c.point.x << ", " << c.point.y;
    }
}

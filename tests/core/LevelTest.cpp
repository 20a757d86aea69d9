/*
 * Checks that adding a Level to an object gives it a navigation surface unless one already sits
 * below it.
 */
#include <gtest/gtest.h>

#include "core/Level.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/SceneFixture.h"

using emberhold::test::SceneFixture;

namespace {

TEST(Level, BringsAWalkableSurfaceUnlessItHasOne) {
    SceneFixture f;
    auto& plain = platform::GameObject::Create("Plain");
    plain.AddComponent<Level>();
    EXPECT_EQ(plain.GetComponentsInChildren<platform::NavMeshSurface>(true).size(), 1u);

    auto& own = platform::GameObject::Create("Own");
    auto& ground = platform::GameObject::Create("Ground", &own);
    // The cell size marks this surface, so the check below can tell it from a newly made one. It
    // has to exist before the Level is added.
    ground.AddComponent<platform::NavMeshSurface>().cellSize = 0.3f;
    own.AddComponent<Level>();
    const auto surfaces = own.GetComponentsInChildren<platform::NavMeshSurface>(true);
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0]->cellSize, 0.3f) << "the level's own surface is kept";
}

}  // namespace

/*
 * Checks HierarchyOrder::Before against a small scene whose expected order is written out once as
 * a list. The tree has two levels below A, a second root B, and Kept, which is marked to survive
 * scene loads and therefore comes last.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/HierarchyOrder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "support/SceneFixture.h"

using platform::GameObject;
using platform::HierarchyOrder;

TEST(HierarchyOrder, DepthFirstParentsFirstSiblingsInOrderSurvivorsLast) {
    emberhold::test::SceneFixture fixture;
    GameObject& a = GameObject::Create("A");
    GameObject& a1 = GameObject::Create("A1", &a);
    GameObject& a1x = GameObject::Create("A1x", &a1);
    GameObject& a2 = GameObject::Create("A2", &a);
    GameObject& b = GameObject::Create("B");
    GameObject& kept = GameObject::Create("Kept");
    platform::DontDestroyOnLoad(kept);
    const std::vector<GameObject*> order{&a, &a1, &a1x, &a2, &b, &kept};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_FALSE(HierarchyOrder::Before(*order[i], *order[i]));
        // Comparing every pair both ways, not just neighbours, covers relations across depths and
        // roots, such as A1x before B: 15 pairs for six objects.
        for (size_t j = i + 1; j < order.size(); ++j) {
            EXPECT_TRUE(HierarchyOrder::Before(*order[i], *order[j]))
                << order[i]->Name() << " < " << order[j]->Name();
            EXPECT_FALSE(HierarchyOrder::Before(*order[j], *order[i]))
                << order[j]->Name() << " < " << order[i]->Name();
        }
    }
}

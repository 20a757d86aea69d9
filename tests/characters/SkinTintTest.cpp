/*
 * Spawns the civilian prefab and checks that each mesh of its stick figure body carries the tint's
 * body or head colour, while a mesh outside the body keeps its own.
 */
#include "characters/SkinTint.h"

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/SceneFixture.h"

using namespace emberhold;

TEST(SkinTint, ColoursTheDrawnBodyAndItsHeadOnly) {
    test::SceneFixture f;
    platform::GameObject& civilian = f.Spawn("Prefabs/Civilian");
    const SkinTint* tint = civilian.GetComponentInChildren<SkinTint>();
    ASSERT_NE(tint, nullptr);
    const platform::GameObject* body = civilian.Find("Character/StickFigureBody");
    ASSERT_NE(body, nullptr);
    int heads = 0, limbs = 0;
    for (const auto* r : body->GetComponentsInChildren<platform::MeshRenderer>(true)) {
        // The head is told apart by the name of the mesh's parent, so renaming that object would
        // turn its mesh into an eleventh limb.
        const bool head = r->Owner().Parent()->Name() == "Head";
        EXPECT_EQ(r->material.color, head ? tint->headColor : tint->bodyColor)
            << r->Owner().Parent()->Name();
        (head ? heads : limbs) += 1;
    }
    // The counts stop the loop from passing on an empty or incomplete body.
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(limbs, 10);
    const auto* sad = civilian.Find("Character/Sad")->GetComponent<platform::MeshRenderer>();
    EXPECT_NE(sad->material.color, tint->bodyColor) << "its messages keep their own colours";
}

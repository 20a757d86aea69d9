// The render components as level files write them.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PolygonOutline.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// Loads one prefab from text held in memory, with a component of a different type on the root and
// on each child, and reads the values back. Numbers, enum names, colours, nested material fields
// and point lists each take their own path from text to field.
TEST(RenderComponentFilesTest, FieldsLoadFromAPrefab) {
    emberhold::test::SceneFixture fixture;
    const char* text = R"({
      "name": "Root",
      "components": [
        {"type": "Camera", "fieldOfView": 50, "nearClip": 0.1, "farClip": 300,
         "clearFlags": "SolidColor", "backgroundColor": "#336699", "depthTextureMode": "Depth"}
      ],
      "children": [
        {"name": "Sun", "components": [{"type": "Light", "color": [1, 0.9, 0.8], "intensity": 1.3}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "primitive": "Cylinder",
          "material": {"color": [0.5, 0.4, 0.3, 1], "texture": "Sprites/Wood",
                       "scrollSpeed": [0.1, 0], "transparent": true}}]},
        {"name": "Smoke", "components": [{"type": "ParticleEffect", "rateOverTime": 12,
          "rateOverTimeMultiplier": 0.5, "shape": "Sphere", "startColor": [0.2, 0.2, 0.2, 0.8]}]},
        {"name": "Section", "components": [{"type": "PolygonOutline",
          "points": [[0, 0.1], [0.1, 0], [0, -0.1], [-0.1, 0]]}]}
      ]})";
    // The returned pointer owns the whole tree, so the component pointers taken below are valid
    // only while root lives.
    const auto root = SceneLoader::LoadPrefab("test.json", text);
    ASSERT_NE(root, nullptr);
    const Camera* cam = root->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->fieldOfView, 50.0f);
    // 0.1 has no exact binary form, so it is compared with a tolerance, whereas 50 above is exact.
    EXPECT_FLOAT_EQ(cam->nearClip, 0.1f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    // The hex colour is scaled to the 0 to 1 range: the blue byte 0x99 is 153, and 153 / 255 =
    // 0.6.
    EXPECT_NEAR(cam->backgroundColor.z, 0.6f, 1e-6f);
    EXPECT_EQ(cam->depthTextureMode, DepthTextureMode::Depth);
    const Light* sun = root->Find("Sun")->GetComponent<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->intensity, 1.3f);
    const MeshRenderer* crate = root->Find("Crate")->GetComponent<MeshRenderer>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->primitive, PrimitiveType::Cylinder);
    EXPECT_EQ(crate->material.texture, "Sprites/Wood");
    EXPECT_TRUE(crate->material.transparent);
    EXPECT_FLOAT_EQ(crate->material.scrollSpeed.x, 0.1f);
    // The file names just a primitive, so the renderer has to find the mesh for it without any
    // further setup.
    EXPECT_GT(crate->GetMesh().VertexCount(), 0u);
    const ParticleEffect* smoke = root->Find("Smoke")->GetComponent<ParticleEffect>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->shape, ParticleShape::Sphere);
    // The multiplier is stored beside the rate of 12 as its own field, not folded into it.
    EXPECT_FLOAT_EQ(smoke->rateOverTimeMultiplier, 0.5f);
    const PolygonOutline* section = root->Find("Section")->GetComponent<PolygonOutline>();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->points.size(), 4u);
}

// An unknown key inside a material must not cost the rest of the file: the load still returns a
// root, and the sibling after the faulty object is there.
TEST(RenderComponentFilesTest, BadMaterialIsReportedWithItsField) {
    emberhold::test::SceneFixture fixture;
    emberhold::test::LogCapture log;
    const char* text = R"({"name": "Root", "children": [
        {"name": "Bad", "components": [{"type": "MeshRenderer", "material": {"colour": [1, 0, 0]}}]},
        {"name": "Good", "components": [{"type": "MeshRenderer", "primitive": "Sphere"}]}]})";
    const auto root = SceneLoader::LoadPrefab("bad.json", text);
    ASSERT_NE(root, nullptr);
    // The report has to lead the author of a level to the spot, so it carries the file name, the
    // component field and the unknown key.
    EXPECT_TRUE(log.HasError({"bad.json", "material", "colour"}));
    ASSERT_NE(root->Find("Good"), nullptr);
}

}  // namespace

// Sign and Post share position and rotation, and Sign alone asks to face the camera, so Post shows
// that the file's facing value makes the difference.
TEST(RenderComponentFilesTest, ACameraFacingRendererDrawsTurnedAsTheCameraKeepingPlaceAndSize) {
    emberhold::test::SceneFixture fixture;
    const char* text = R"({
      "name": "Root",
      "children": [
        {"name": "Sign", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 3, 1]},
         "components": [{"type": "MeshRenderer", "facing": "Camera"}]},
        {"name": "Post", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
         "components": [{"type": "MeshRenderer"}]}
      ]})";
    const auto root = SceneLoader::LoadPrefab("test.json", text);
    ASSERT_NE(root, nullptr);
    const glm::quat camera = Transform::Euler({20, -35, 0});
    // DrawMatrix takes the camera's right and up axes, obtained here by turning the unit axes with
    // the camera rotation.
    const glm::vec3 right = camera * glm::vec3(1, 0, 0), up = camera * glm::vec3(0, 1, 0);
    const glm::mat4 sign = root->Find("Sign")->GetComponent<MeshRenderer>()->DrawMatrix(right, up);
    EXPECT_NEAR(glm::distance(glm::vec3(sign[3]), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // The columns of the matrix are the object's axes multiplied by its scale, so the third is
    // normalised before its direction is compared.
    const glm::vec3 forward = glm::normalize(glm::vec3(sign[2]));
    EXPECT_NEAR(glm::distance(forward, camera * glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    // The column lengths give back the scale from the file, 2 for x and 3 for y, untouched by the
    // turn.
    EXPECT_NEAR(glm::length(glm::vec3(sign[0])), 2.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(sign[1])), 3.0f, 1e-5f);
    const MeshRenderer* post = root->Find("Post")->GetComponent<MeshRenderer>();
    // Without a facing entry the camera axes are ignored and the object's own matrix comes back
    // exactly.
    EXPECT_EQ(post->DrawMatrix(right, up), post->GetTransform().LocalToWorldMatrix());
}

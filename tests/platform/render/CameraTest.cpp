/*
 * Checks how a camera maps between world space and screen pixels, and how the main camera is
 * chosen. Tests build cameras through MakeCamera in a fresh scene, then compare
 * WorldToScreenPoint, ScreenPointToRay and the matrices with values worked out by hand. The camera
 * fields are plain data changed after creation, so these tests also rely on each query using the
 * current values. Pixel origin is the bottom left corner, and the returned z is the distance along
 * the view direction.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The position is set before LookAt because the direction to the target depends on where the
    // camera stands.
    Camera& MakeCamera(const glm::vec3& position, const glm::vec3& lookAt) {
        GameObject& o = GameObject::Create("Camera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().LookAt(lookAt);
        return o.AddComponent<Camera>();
    }

    emberhold::test::SceneFixture fixture;  // 540 x 960 screen
};

TEST_F(CameraTest, PointAheadLandsInTheScreenCentreAtItsDepth) {
    Camera& cam = MakeCamera({1, 2, -5}, {1, 2, 5});
    const glm::vec3 s = cam.WorldToScreenPoint({1, 2, 5});
    EXPECT_NEAR(s.x, 270.0f, 1e-3f);
    EXPECT_NEAR(s.y, 480.0f, 1e-3f);
    // Depth runs from z = -5 to z = 5, hence 10; the centre is half of 540 x 960.
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    // right is +x on the screen, up is +y
    EXPECT_GT(cam.WorldToScreenPoint({2, 2, 5}).x, 270.0f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 3, 5}).y, 480.0f);
}

TEST_F(CameraTest, FieldOfViewSpansTheScreenHeight) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam.fieldOfView = 90.0f;
    // at depth 10 the top edge is 10 m up with a 90 degree vertical view
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 10, 10}).y, 960.0f, 1e-2f);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, -10, 10}).y, 0.0f, 1e-2f);
    // The half height at depth 10 is 10 * tan(45°) = 10, and the half width is that times the
    // aspect: 10 * 540 / 960 = 5.625.
    EXPECT_NEAR(cam.WorldToScreenPoint({10 * 540.0f / 960.0f, 0, 10}).x, 540.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenRayPassesThroughTheProjectedPoint) {
    Camera& cam = MakeCamera({3, 4, -6}, {0, 1, 2});
    const glm::vec3 forward = cam.GetTransform().Forward();
    for (const glm::vec3 world :
         {glm::vec3(0, 1, 2), glm::vec3(-2, 0, 5), glm::vec3(4, 6, 0), glm::vec3(1, -3, 20)}) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        const Ray ray = cam.ScreenPointToRay(glm::vec2(s));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Projects the point onto the ray; the nearest ray point must then coincide with the world
        // point, which shows that the two conversions are inverse.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f);
        // Depth is measured along the forward axis, so a point off to the side has a smaller z
        // than its straight distance.
        EXPECT_NEAR(s.z, glm::dot(world - glm::vec3(3, 4, -6), forward), 1e-3f);
    }
}

TEST_F(CameraTest, RayStartsOnTheNearPlane) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam.nearClip = 0.5f;
    const Ray centre = cam.ScreenPointToRay({270, 480});
    EXPECT_NEAR(centre.origin.z, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
    const Ray corner = cam.ScreenPointToRay({0, 0});
    EXPECT_LT(corner.direction.x, 0.0f);
    EXPECT_LT(corner.direction.y, 0.0f);
    // The near plane is flat, so a corner ray starts at the same z as the centre ray although its
    // origin is farther from the camera.
    EXPECT_NEAR(corner.origin.z, 0.5f, 1e-5f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(cam.WorldToScreenPoint({0.5f, 0.2f, -4}).z, -4.0f, 1e-4f);
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -0.01f}).z, 0.0f);
    EXPECT_GT(cam.WorldToScreenPoint({0, 0, 0.01f}).z, 0.0f);
}

TEST_F(CameraTest, ProjectionMapsClipPlanesToTheDepthRange) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam.nearClip = 0.3f;
    cam.farClip = 100.0f;
    // The view matrix applies first, then the projection; dividing by w below gives the -1 to 1
    // depth range.
    const glm::mat4 pv = cam.ProjectionMatrix(cam.Aspect()) * cam.ViewMatrix();
    const glm::vec4 nearPoint = pv * glm::vec4(0, 0, 0.3f, 1);
    const glm::vec4 farPoint = pv * glm::vec4(0, 0, 100, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
    EXPECT_NEAR(cam.Aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenSizeComesFromTheEngine) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    // The size changes after the camera exists, so a size cached at creation would fail here: the
    // centre must move to 500, 250.
    fixture.Engine().SetScreenSize(1000, 500);
    const glm::vec3 s = cam.WorldToScreenPoint({0, 0, 3});
    EXPECT_NEAR(s.x, 500.0f, 1e-3f);
    EXPECT_NEAR(s.y, 250.0f, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 1});
    // With no tagged camera, the one created first wins.
    EXPECT_EQ(Camera::Main(), &first);
    tagged.Owner().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    tagged.Owner().SetActive(true);
    EXPECT_EQ(Camera::Main(), &tagged);
    // The disabled first camera has left the list, and the reactivated tagged one is back in it.
    EXPECT_EQ(Camera::All().size(), 1u);
    Camera& preview = MakeCamera({0, 0, 0}, {0, 0, 1});
    preview.targetTexture = "Targets/Preview";
    preview.Owner().SetTag(Camera::MAIN_CAMERA_TAG);
    // The preview camera now holds the main tag alone, yet the untagged screen camera must still
    // win.
    tagged.Owner().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), &tagged) << "a camera drawing into a texture is never the main one";
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ACameraDrawingIntoATextureMapsOntoItsTexture) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam.targetTexture = "Targets/Preview";
    struct Case {
        glm::vec2 asked;
        glm::ivec2 size;
    };
    // Sides are rounded and kept between 1 and MAX_TARGET_SIDE: 99.6 gives 100, while 0 and -5
    // give 1. The limit has to apply before the conversion to int, since 1e30 does not fit in one.
    for (const Case c : {Case{{200, 100}, {200, 100}},
                         {{0, -5}, {1, 1}},
                         {{1e30f, 99.6f}, {Camera::MAX_TARGET_SIDE, 100}}}) {
        cam.targetSize = c.asked;
        EXPECT_EQ(cam.TargetSize(), c.size);
        const glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 3});
        EXPECT_NEAR(centre.x, c.size.x * 0.5f, 1e-3f);
        EXPECT_NEAR(centre.y, c.size.y * 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(cam.Aspect(), static_cast<float>(c.size.x) / c.size.y);
    }
}

}  // namespace

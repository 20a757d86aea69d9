/*
 * Checks where the marker of a target is drawn: a ring over a target in view, or an arrow on an
 * inset border that points toward one out of view. Tests place targets at world positions, run at
 * least one frame so that the markers are updated, and then read the marker's position, the
 * arrow's angle and which of the two parts is visible. Expected positions are pixels worked out
 * for a 60 degree camera at the origin and a 540 x 960 screen. Runs at twice that size check that
 * the insets scale with the canvas.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/OffscreenIndicator.h"
#include "support/SceneFixture.h"

using namespace platform;
using emberhold::test::SceneFixture;

namespace {

// A camera at the origin looking along +Z, an overlay canvas designed for 540 x 960 and the
// markers' owner under it, on a screen of `width` x `height` pixels.
struct Overlay {
    explicit Overlay(int width = 540, int height = 960)
        : fixture(EngineSettings{width, height, 8}) {
        GameObject& cam = GameObject::Create("Camera");
        // The indicator is not handed a camera in this setup; the tag is what marks this one as
        // the main camera.
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        camera = &cam.AddComponent<Camera>();
        GameObject& canvasObj = GameObject::Create("Canvas");
        canvasObj.AddComponent<Canvas>();
        Stretch(canvasObj.AddComponent<RectTransform>());
        GameObject& owner = GameObject::Create("Indicator", &canvasObj);
        Stretch(owner.AddComponent<RectTransform>());
        indicator = &owner.AddComponent<OffscreenIndicator>();
    }

    // Anchors at opposite corners with no extra size make the rect equal to its parent's, so
    // canvas positions and screen positions line up.
    static void Stretch(RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
    }

    // Adds a target and its marker. Markers are found by the order of these calls, and the
    // position is read on the next frame, so step the fixture before checking anything.
    GameObject& Fire(glm::vec3 position) {
        GameObject& fire = GameObject::Create("Fire");
        fire.GetTransform().SetPosition(position);
        indicator->AddTargetIndicator(fire);
        return fire;
    }

    // The index stays valid after a target is removed, because markers are not taken out of the
    // list; at() throws on one that was never added.
    TargetIndicator& Marker(size_t i = 0) { return *indicator->targetIndicators.at(i).Get(); }
    glm::vec2 MarkerPosition(size_t i = 0) { return Marker(i).rectTransform->Position(); }
    GameObject& Arrow(size_t i = 0) { return Marker(i).OffScreenTargetIndicator->Owner(); }
    Image& Ring(size_t i = 0) { return *Marker(i).TargetIndicatorImage.Get(); }
    float ArrowAngle(size_t i = 0) {
        const glm::quat r = Arrow(i).GetTransform().Rotation();
        // Turns the arrow's up direction into degrees, counter-clockwise from straight up. Up
        // gives 0, right is (1, 0) and gives atan2(-1, 0) = -90, left gives 90, and down gives 180
        // with either sign.
        const glm::vec3 up = r * glm::vec3(0, 1, 0);
        return glm::degrees(std::atan2(-up.x, up.y));
    }
    // The marker shows the arrow at the border, not the ring over the target.
    bool ShowsArrow(size_t i = 0) {
        // The ring is judged by its Image and the arrow by its object. Where the arrow is a child
        // of the ring, as in the template further down, the ring's object must stay active and
        // only its Image may be off.
        return Arrow(i).ActiveInHierarchy() && !Ring(i).IsActiveAndEnabled();
    }

    SceneFixture fixture;
    Camera* camera = nullptr;
    OffscreenIndicator* indicator = nullptr;
};

// Half the visible width (m) at `depth` in front of the default 60 degree camera on 9:16.
float HalfWidthAt(float depth) {
    // At depth 10 half the height is tan(30) * 10 = 5.77, and 9:16 of that gives about 3.25. A
    // factor of 1.05 puts a target at about 3.41, just past the edge.
    return std::tan(glm::radians(30.0f)) * depth * 540.0f / 960.0f;
}

}  // namespace

TEST(OffscreenIndicator, TargetAtTheCentreGetsTheRingOverItAndNoArrow) {
    Overlay o;
    o.Fire({0, 0, 10});
    o.fixture.Step();
    EXPECT_NEAR(o.MarkerPosition().x, 270.0f, 0.01f);
    EXPECT_NEAR(o.MarkerPosition().y, 480.0f, 0.01f);
    EXPECT_FALSE(o.Arrow().ActiveSelf());
    EXPECT_TRUE(o.Ring().IsActiveAndEnabled());
    const ScreenRect ring = o.Ring().Owner().GetComponent<RectTransform>()->Rect();
    EXPECT_NEAR(ring.Center().x, 270.0f, 0.01f);
    EXPECT_NEAR(ring.Center().y, 480.0f, 0.01f);
}

TEST(OffscreenIndicator, TargetJustOffTheRightEdgePutsTheArrowAtTheInsetBorderPointingRight) {
    // The inset is in canvas units: 20 of them are 40 pixels on a screen of twice the size.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Overlay o(540 * scale, 960 * scale);
        o.Fire({HalfWidthAt(10) * 1.05f, 0, 10});
        o.fixture.Step();
        EXPECT_NEAR(o.MarkerPosition().x, (540.0f - 20.0f) * scale, 0.01f);
        EXPECT_NEAR(o.MarkerPosition().y, 480.0f * scale, 0.01f);
        EXPECT_TRUE(o.ShowsArrow());
        EXPECT_NEAR(o.ArrowAngle(), -90.0f, 0.01f);
    }
}

TEST(OffscreenIndicator, TargetBehindTheCameraPointsTheWayToTurn) {
    struct Case {
        glm::vec3 position;
        glm::vec2 marker;
        float angle;
    };
    // A point behind the camera projects mirrored through the centre, so using its screen point
    // directly would send the arrow the wrong way. Here the arrow has to be on the side where the
    // target really is.
    for (const Case& c : {Case{{3, 0, -10}, {520, 480}, -90},  // behind on the right: turn right
                          Case{{-3, 0, -10}, {20, 480}, 90},
                          Case{{0, -2, -10}, {270, 20}, 180}}) {  // behind and below
        SCOPED_TRACE(c.position.x);
        Overlay o;
        o.Fire(c.position);
        o.fixture.Step();
        EXPECT_NEAR(o.MarkerPosition().x, c.marker.x, 0.01f);
        EXPECT_NEAR(o.MarkerPosition().y, c.marker.y, 0.01f);
        EXPECT_TRUE(o.ShowsArrow());
        // Straight down may read as +180 or -180.
        const float angle = c.angle == 180 ? std::abs(o.ArrowAngle()) : o.ArrowAngle();
        EXPECT_NEAR(angle, c.angle, 0.01f);
    }
}

TEST(OffscreenIndicator, TargetFarUpAndSlightlyRightSitsOnTheTopBorderPointingUpAndRight) {
    Overlay o;
    // The target's screen point is about (353, 8794), far above the screen. Following the ray from
    // the centre (270, 480) up to y 940 gives x of about 274.6 and an angle of about -0.6 degrees,
    // hence the narrow ranges below.
    o.Fire({1, 100, 10});
    o.fixture.Step();
    const glm::vec2 p = o.MarkerPosition();
    EXPECT_NEAR(p.y, 960.0f - 20.0f, 0.01f);
    EXPECT_GT(p.x, 270.0f);
    EXPECT_LT(p.x, 290.0f);
    // On the ray from the centre toward the target's screen point.
    const glm::vec3 s = o.camera->WorldToScreenPoint({1, 100, 10});
    EXPECT_NEAR((p.x - 270.0f) / (p.y - 480.0f), (s.x - 270.0f) / (s.y - 480.0f), 1e-4f);
    EXPECT_TRUE(o.ShowsArrow());
    EXPECT_LT(o.ArrowAngle(), 0.0f);
    EXPECT_GT(o.ArrowAngle(), -5.0f);
}

// The HUD's band along the top counts as off screen: a fire behind it gets an arrow below the
// band instead of a ring over the caption, and arrows pointing up stop under the band.
TEST(OffscreenIndicator, MarkersKeepBelowTheHudsBandAtTheTop) {
    struct Case {
        glm::vec3 position;
        bool arrow;
        glm::vec2 marker;  // canvas units; x < 0: only y is checked
    };
    // The border inset and the band add up: 960 - 20 - 150 = 790.
    const float below = 960.0f - 20.0f - 150.0f;
    // Height 5.05 at depth 10 lands at y of about 900, on the screen but above the band's lower
    // edge at 810, so it gets an arrow. Height 3 lands at about 729, under the band, and keeps its
    // ring.
    const Case cases[] = {Case{{0, 5.05f, 10}, true, {270, below}},  // on screen, under the HUD
                          Case{{1, 100, 10}, true, {-1, below}},     // far up
                          Case{{0, 3, 10}, false, {270, 729.3f}},    // under the band: a ring
                          Case{{HalfWidthAt(10) * 1.05f, 0, 10}, true, {520, 480}}};
    for (const int scale : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << scale << " " << c.position.y);
            Overlay o(540 * scale, 960 * scale);
            o.indicator->hudTopInset = 150.0f;
            o.Fire(c.position);
            o.fixture.Step();
            EXPECT_EQ(o.ShowsArrow(), c.arrow);
            if (c.marker.x >= 0.0f) {
                EXPECT_NEAR(o.MarkerPosition().x, c.marker.x * scale, 0.5f);
            }
            // The tolerance is wider than in the other tests because 729.3 is a rounded value, and
            // it grows with the screen size as the rounding error does.
            EXPECT_NEAR(o.MarkerPosition().y, c.marker.y * scale, 0.5f * scale);
        }
    }
}

TEST(OffscreenIndicator, ArrowGoesAwayWhenTheTargetComesBackOnScreen) {
    Overlay o;
    GameObject& fire = o.Fire({HalfWidthAt(10) * 2.0f, 0, 10});
    o.fixture.Step();
    ASSERT_TRUE(o.ShowsArrow());
    fire.GetTransform().SetPosition({0, 0, 10});
    o.fixture.Step();
    EXPECT_FALSE(o.Arrow().ActiveSelf());
    EXPECT_TRUE(o.Ring().IsActiveAndEnabled());
    EXPECT_NEAR(o.MarkerPosition().x, 270.0f, 0.01f);
}

TEST(OffscreenIndicator, FireThatGoesOutLosesItsMarkerForGood) {
    Overlay o;
    GameObject& out = o.Fire({0, 0, 10});
    o.Fire({1, 0, 10});
    o.fixture.Step();
    o.indicator->RemoveTargetIndicator(out);  // the fire itself stays in the scene
    // Half a second passes before the check, so the marker has to stay hidden while its fire is
    // still active and in view.
    o.fixture.Step(30);
    EXPECT_FALSE(o.Ring(0).Owner().ActiveInHierarchy());
    EXPECT_FALSE(o.Arrow(0).ActiveInHierarchy());
    EXPECT_TRUE(o.Ring(1).IsActiveAndEnabled());
    ASSERT_EQ(o.indicator->targetIndicators.size(), 2u);  // markers are never taken out
    ASSERT_EQ(o.indicator->Targets().size(), 1u);
    EXPECT_EQ(o.indicator->Targets()[0]->Name(), "Fire");
    // Moving the removed target out of view would call for an arrow if its marker were still being
    // updated.
    out.GetTransform().SetPosition({HalfWidthAt(10) * 3.0f, 0, 10});  // off screen now
    o.fixture.Step();
    EXPECT_FALSE(o.Arrow(0).ActiveInHierarchy());
}

TEST(OffscreenIndicator, MarkerHidesWhileItsTargetIsInactiveOrGone) {
    Overlay o;
    GameObject& fire = o.Fire({0, 0, 10});
    o.fixture.Step();
    fire.SetActive(false);
    o.fixture.Step();
    EXPECT_FALSE(o.Ring().Owner().ActiveSelf());
    // Unlike removal, an inactive target keeps its marker, which comes back as soon as the target
    // does.
    fire.SetActive(true);
    o.fixture.Step();
    EXPECT_TRUE(o.Ring().IsActiveAndEnabled());
    // Once the target is destroyed, the marker has to hide and the indicator has to go on updating
    // without it.
    Destroy(fire);
    o.fixture.Step(2);
    EXPECT_FALSE(o.Ring().Owner().ActiveSelf());
}

TEST(OffscreenIndicator, ConfiguredTemplateIsCopiedUnderTheCanvasAndTargetsAreMarkedAtStart) {
    Overlay o;
    GameObject& tmpl = GameObject::Create("Template");
    tmpl.AddComponent<RectTransform>();
    auto& marker = tmpl.AddComponent<TargetIndicator>();
    // Differs from the 20 units seen in the tests above, so finding 50 on the new marker proves
    // that the template's settings were carried over.
    marker.OutOfSightOffset = 50.0f;
    GameObject& ring = GameObject::Create("Ring", &tmpl);
    ring.AddComponent<RectTransform>();
    marker.TargetIndicatorImage = &ring.AddComponent<Image>();
    GameObject& arrow = GameObject::Create("Arrow", &ring);
    arrow.AddComponent<RectTransform>();
    marker.OffScreenTargetIndicator = &arrow.AddComponent<Image>();
    // The template stays inactive and is not drawn itself, so the copy has to be activated
    // separately.
    tmpl.SetActive(false);

    GameObject& canvasObj = GameObject::Create("Overlay");
    auto& canvas = canvasObj.AddComponent<Canvas>();
    Overlay::Stretch(canvasObj.AddComponent<RectTransform>());
    GameObject& fire = GameObject::Create("Fire");
    fire.GetTransform().SetPosition({HalfWidthAt(10) * 1.5f, 0, 10});
    GameObject& owner = GameObject::Create("Configured");
    auto& configured = owner.AddComponent<OffscreenIndicator>();
    // The owner was created without a parent canvas, so the canvas is given explicitly, and the
    // copy has to end up under it.
    configured.canvas = &canvas;
    configured.TargetIndicatorTemplate = &tmpl;
    // Filled before the first frame, so the marker must come from the indicator's start without a
    // call to AddTargetIndicator.
    configured.targetObjects.emplace_back(&fire);
    o.fixture.Step();

    ASSERT_EQ(configured.targetIndicators.size(), 1u);
    TargetIndicator& copy = *configured.targetIndicators[0].Get();
    EXPECT_EQ(copy.Owner().Parent(), &canvasObj);
    EXPECT_NE(&copy, &marker);
    EXPECT_EQ(copy.outOfSightOffest(), 50.0f);
    // The target is half a screen width too far to the right, so its marker stops at 540 - 50 =
    // 490.
    EXPECT_NEAR(copy.rectTransform->Position().x, 540.0f - 50.0f, 0.01f);
    EXPECT_TRUE(copy.OffScreenTargetIndicator->Owner().ActiveInHierarchy());
    EXPECT_FALSE(marker.OffScreenTargetIndicator->Owner().ActiveInHierarchy());
}

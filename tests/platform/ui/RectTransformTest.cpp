// Element rectangles in screen pixels from anchors, pivot, offset and size, scaled by the canvas.
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "platform/ui/UiTestScene.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::RectTransform;

::testing::AssertionResult Near(glm::vec2 a, glm::vec2 b) {
    // Both axes must agree to within a thousandth of a pixel. A NaN on either side fails, since
    // comparing with it is false.
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec2(1e-3f))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

// One row of the table: the screen, the element's layout under a fresh canvas, and the rectangle
// it must produce. `min` is the lower-left corner because y grows upwards: TopLeft hangs 10 units
// under the top of a 960 screen with height 20, so its `min.y` is 960 - 10 - 20 = 930.
struct RectCase {
    const char* name;
    int screenW, screenH;
    Layout layout;
    glm::vec2 min, size;  // expected, pixels
};

class RectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTest, RectComesOutInScreenPixels) {
    const RectCase& c = GetParam();
    SceneFixture f;
    platform::GameObject& canvas = NewCanvas();
    const auto& rt = *Element("e", &canvas, c.layout).GetComponent<RectTransform>();
    // The screen is sized after the tree is built, so the rectangle has to follow the size at the
    // time it is read, not the one at creation.
    f.Engine().SetScreenSize(c.screenW, c.screenH);
    const platform::ScreenRect r = rt.Rect();
    EXPECT_TRUE(Near(r.min, c.min));
    EXPECT_TRUE(Near(r.size, c.size));
    // `Position()` is the pivot point in pixels, not the corner. For Centre that is 220 + 100 *
    // 0.5 = 270 across.
    EXPECT_TRUE(Near(rt.Position(), r.min + r.size * c.layout.pivot));
}

// Scale of a 1080 x 960 screen against the 540 x 960 design: the width ratio is 2, the height
// ratio 1, and an even blend is their geometric mean.
const float S2 = std::sqrt(2.0f);

// `size` is added to the span between the anchors, so equal anchors make it the whole size and
// spread anchors make it a margin. Inset spans 540 and adds -40, giving 500 wide, and its centred
// pivot leaves 20 on each side. BottomButton anchors at x 270 and backs off half of 300 to reach
// 120. The Double rows repeat a layout on a screen twice as large and expect each number doubled.
// Names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, RectTest,
    ::testing::Values(
        RectCase{"Centre", 540, 960, {}, {220, 430}, {100, 100}},
        RectCase{"BottomButton",
                 540,
                 960,
                 {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {300, 110}},
                 {120, 120},
                 {300, 110}},
        RectCase{"Fill", 540, 960, Stretch(), {0, 0}, {540, 960}},
        RectCase{"Inset",
                 540,
                 960,
                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
                 {20, 20},
                 {500, 920}},
        RectCase{"TopLeft",
                 540,
                 960,
                 {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}},
                 {10, 930},
                 {50, 20}},
        RectCase{
            "TopBar", 540, 960, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}}, {0, 880}, {540, 80}},
        RectCase{"CentreOffset",
                 540,
                 960,
                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 30}, {40, 40}},
                 {250, 510},
                 {40, 40}},
        RectCase{"CentreDouble", 1080, 1920, {}, {440, 860}, {200, 200}},
        RectCase{"BottomButtonDouble",
                 1080,
                 1920,
                 {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {300, 110}},
                 {240, 240},
                 {600, 220}},
        RectCase{"InsetDouble",
                 1080,
                 1920,
                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
                 {40, 40},
                 {1000, 1840}},
        RectCase{
            "CentreWide", 1080, 960, {}, {540 - 50 * S2, 480 - 50 * S2}, {100 * S2, 100 * S2}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The scale is 2^(1 - match) for a screen twice the design's width at the design's height: match 0
// follows the width, 1 the height.
TEST(CanvasTest, ScaleFactorBlendsWidthAndHeightRatios) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    platform::Canvas canvas;
    // The last two rows are the edges. A match of 7 has to act as 1, where an unclamped blend
    // would give 1/64, and a screen with no width falls back to scale 1.
    for (const Case c : {Case{{540, 960}, 0.5f, 1.0f}, Case{{1080, 1920}, 0.5f, 2.0f},
                         Case{{270, 480}, 0.5f, 0.5f}, Case{{1080, 960}, 0.0f, 2.0f},
                         Case{{1080, 960}, 1.0f, 1.0f}, Case{{1080, 960}, 0.5f, S2},
                         Case{{1080, 960}, 7.0f, 1.0f}, Case{{0, 960}, 0.5f, 1.0f}}) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.expected, 1e-5f)
            << glm::to_string(c.screen) << " match " << c.match;
    }
    // An empty reference has no ratio to take, so the scale is exactly 1 rather than infinity or
    // NaN.
    canvas.referenceResolution = {0, 0};
    EXPECT_EQ(canvas.ScaleFactor({1080, 1920}), 1.0f);
}

// Wider than the reference, a portrait-column canvas lays out in a centred column of the
// reference's shape at the height's scale; a covering element still spans the whole screen.
TEST(RectTransformTest, PortraitColumnCentresTheLayoutOnWideScreens) {
    SceneFixture f(platform::EngineSettings{1280, 720});
    platform::GameObject& canvas = NewCanvas();
    canvas.GetComponent<platform::Canvas>()->portraitColumn = true;
    const auto& corner = *Element("corner", &canvas, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {84, 84}})
                              .GetComponent<RectTransform>();
    // Scale follows the height alone: 720 / 960 = 0.75. An even blend with the width ratio of 1280
    // / 540 would be well above 1.
    EXPECT_FLOAT_EQ(corner.Scale(), 0.75f);
    // The column is 540 * 0.75 = 405 wide and centred, so it runs from 437.5 to 842.5. The 20
    // margin and the 84 size shrink to 15 and 63.
    EXPECT_TRUE(Near(corner.Rect().min, {842.5f - 15 - 63, 720 - 15 - 63}));
    auto& dim = *Element("dim", &canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                     .GetComponent<RectTransform>();
    EXPECT_TRUE(Near(dim.Rect().size, {405, 720}));
    // The flag takes effect at the next read of the rectangle. The same element filled just the
    // 405-wide column a moment ago.
    dim.coverScreen = true;
    EXPECT_TRUE(Near(dim.Rect().min, {0, 0}));
    EXPECT_TRUE(Near(dim.Rect().size, {1280, 720}));
    f.Engine().SetScreenSize(540, 960);  // a portrait screen has no column
    EXPECT_TRUE(Near(corner.Rect().min, {540 - 20 - 84, 960 - 20 - 84}));
}

TEST(RectTransformTest, NestedElementsLayOutInTheirParent) {
    SceneFixture f;
    platform::GameObject& canvas = NewCanvas();
    platform::GameObject& panel =
        Element("panel", &canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 200}});
    const auto& corner = *Element("corner", &panel, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}})
                              .GetComponent<RectTransform>();
    // The panel's centre is (270, 580), so its top right corner is (370, 680). The child's pivot
    // sits there and its 50 x 50 body extends down and left.
    EXPECT_TRUE(Near(corner.Rect().min, {320, 630}));
    f.Engine().SetScreenSize(1080, 1920);  // the whole tree follows a resize
    EXPECT_TRUE(Near(corner.Rect().min, {640, 1260}));
    EXPECT_TRUE(Near(corner.Rect().size, {100, 100}));
}

TEST(RectTransformTest, ElementWithoutCanvasUsesTheScreenAtScaleOne) {
    SceneFixture f(platform::EngineSettings{1080, 1920});
    const auto& rt = *Element("loose", nullptr, {}).GetComponent<RectTransform>();
    EXPECT_EQ(rt.Scale(), 1.0f);
    // The screen is twice the usual design size, yet the element stays 100 pixels wide: 540 - 50 =
    // 490 and 960 - 50 = 910.
    EXPECT_TRUE(Near(rt.Rect().min, {490, 910}));
}

TEST(RectTransformTest, SetPositionMovesThePivotToTheScreenPoint) {
    SceneFixture f;
    platform::GameObject& canvas = NewCanvas();
    platform::GameObject& panel =
        Element("panel", &canvas, {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {300, 300}});
    // Anchor, pivot and parent corner all differ from each other and from the centre, so mixing
    // any two up shows in the result. At scale 1 the anchor is at (330, 40) and the pivot starts
    // at (335, 45).
    auto& rt = *Element("e", &panel, {{1, 0}, {1, 0}, {0.25f, 0.75f}, {5, 5}, {80, 40}})
                    .GetComponent<RectTransform>();
    // The third screen has another shape than the design, giving a scale of about 1.155, so a
    // conversion that works just for whole factors fails here.
    for (const glm::vec2 screen :
         {glm::vec2(540, 960), glm::vec2(1080, 1920), glm::vec2(720, 960)}) {
        f.Engine().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (const glm::vec2 p : {glm::vec2(100, 200), glm::vec2(0, 0), glm::vec2(-50, 1000)}) {
            rt.SetPosition(p);
            EXPECT_TRUE(Near(rt.Position(), p)) << glm::to_string(screen);
            // The size must survive the move. At scale 1, p = (100, 200) puts the corner at (100 -
            // 20, 200 - 30) = (80, 170).
            EXPECT_TRUE(Near(rt.Rect().min, p - rt.Rect().size * rt.pivot));
        }
    }
}

}  // namespace
}  // namespace emberhold::test

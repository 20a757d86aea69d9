// The OpenGL backend drawing small scenes built in code, read back pixel by pixel. It runs on
// SDL's offscreen driver (Mesa's software renderer), so no display is needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DevOverlay.h"
#include "platform/desktop/FontLocator.h"
#include "platform/desktop/NoticeOverlay.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature)
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// Set only in builds with the address sanitizer, so that other builds need neither its header nor
// its calls.
#define EMBERHOLD_LSAN 1
#endif
#endif

using namespace platform;
using emberhold::test::SceneFixture;

namespace {

// Mesa's software driver keeps a few one-time allocations of its start-up for good; they are
// not ours to report.
struct DriverStartUp {
#ifdef EMBERHOLD_LSAN
    // Allocations made between the two calls are left out of the leak report. Tying them to a
    // scope turns reporting back on even when a failed ASSERT returns early.
    DriverStartUp() {
        __lsan_disable();
    }
    ~DriverStartUp() {
        __lsan_enable();
    }
#endif
};

// Serves as window size, canvas reference resolution and read-back size alike, so one canvas unit
// is one pixel. The middle of the picture is pixel (135, 240).
constexpr int W = 270;
constexpr int H = 480;

// Opening a window and building a renderer is done once per suite and shared through static
// pointers, while the scene is made anew for every test. Whatever a test changes on the renderer
// or in the global render settings therefore outlives it unless TearDown puts it back.
class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to be set before the window opens, because SDL picks its video driver when video
        // starts up.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Lives to the end of this function, so it also covers the renderer's construction and the
        // warm-up frame.
        [[maybe_unused]] const DriverStartUp ignored;
        std::string error;
        window = DesktopWindow::Open({W, H}, "test", error).release();
        ASSERT_NE(window, nullptr) << error;
        std::vector<unsigned char> font;
        if (const auto path = FontLocator::Find()) font = FontLocator::ReadFont(*path);
        ASSERT_FALSE(font.empty()) << "no UI font found";
        // Comes after the window, whose OpenGL context it needs.
        renderer = new GlRenderer(std::move(font));
        ASSERT_TRUE(renderer->Ok());
        WarmUp();
    }
    // One frame of every kind of drawing, so the driver builds its shader variants here.
    static void WarmUp() {
        // No test object exists yet at this point, so the warm-up brings a scene of its own, which
        // ends with this function.
        SceneFixture scene{EngineSettings{W, H, 8}};
        AddCamera();
        AddBox({0, 1, 0}, glm::vec4(1));
        AddBox({0, 1, -3}, {0, 0, 1, 0.5f}, true);
        auto& fx = GameObject::Create("Fire").AddComponent<ParticleEffect>();
        for (int i = 0; i < 12; ++i) fx.Simulate(1.0f / 60.0f);
        GameObject& canvas = AddCanvas();
        AddImage(canvas, {0, 0}, {50, 50}, glm::vec4(1)).fillMethod = FillMethod::Radial360;
        auto& text = GameObject::Create("Text", &canvas).AddComponent<Text>();
        text.text = "Warm";
        Draw();
        // With the paused flag set and no notices, this draws the paused screen, which the frame
        // above does not contain.
        NoticeOverlay::Draw(renderer->Painter(), {W, H}, {}, true, RenderQuality::High,
                            renderer->Stats());
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the context that holds its OpenGL objects is still there.
        delete renderer;
        delete window;
        renderer = nullptr;
        // The derived and aliased suites run this set-up and tear-down again, so no pointer to a
        // deleted window may stay behind.
        window = nullptr;
    }
    void TearDown() override {
        // Without this, fog or low quality set by one test would carry over into the next.
        RenderSettings::Reset();
        renderer->SetQuality(RenderQuality::High);
    }

    // A camera 6 m in front of the origin, 1 m up, looking along +Z, and a sun from above.
    static Camera& AddCamera() {
        GameObject& cam = GameObject::Create("Camera");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        cam.GetTransform().SetPosition({0, 1, -6});
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetRotation(Transform::Euler({60, 0, 0}));
        sun.AddComponent<Light>();
        return cam.AddComponent<Camera>();
    }
    static MeshRenderer& AddBox(glm::vec3 position, glm::vec4 color, bool transparent = false) {
        GameObject& box = GameObject::Create("Box");
        box.GetTransform().SetPosition(position);
        auto& r = box.AddComponent<MeshRenderer>();
        r.material.color = color;
        r.material.transparent = transparent;
        return r;
    }
    // A 2 m puff standing still at `position`, a fifth of a second into its emission.
    static ParticleEffect& AddPuff(glm::vec3 position, glm::vec4 color, float rate) {
        GameObject& fx = GameObject::Create("Puff");
        fx.GetTransform().SetPosition(position);
        auto& effect = fx.AddComponent<ParticleEffect>();
        // No speed and no radius keep the particles stacked on one point, so the pixel at the
        // puff's centre sees them all.
        effect.startSpeed = 0.0f;
        effect.shapeRadius = 0.0f;
        effect.startSize = 2.0f;
        effect.startColor = color;
        effect.rateOverTime = rate;
        // Twelve steps of 1/60 s make 0.2 s: a rate of 100 per second comes to about 20 particles,
        // a rate of 20 to about 4.
        for (int i = 0; i < 12; ++i) effect.Simulate(1.0f / 60.0f);
        return effect;
    }
    static GameObject& AddCanvas(int order = 0) {
        GameObject& obj = GameObject::Create("Canvas");
        auto& canvas = obj.AddComponent<Canvas>();
        canvas.referenceResolution = {W, H};
        canvas.sortingOrder = order;
        auto& rect = obj.AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size stretch the canvas over the whole screen.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return obj;
    }
    // A solid image of `size` whose bottom-left corner sits at `corner` (pixels).
    static Image& AddImage(GameObject& parent, glm::vec2 corner, glm::vec2 size, glm::vec4 color) {
        GameObject& obj = GameObject::Create("Image", &parent);
        auto& rect = obj.AddComponent<RectTransform>();
        // With anchors and pivot at the lower left, `anchoredPosition` is the image's own corner
        // counted from the parent's corner.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = corner;
        rect.sizeDelta = size;
        auto& image = obj.AddComponent<Image>();
        image.color = color;
        return image;
    }

    static RgbaImage Draw() {
        // The statistics read after this call describe this frame, so a test checks them before it
        // draws again.
        renderer->DrawFrame({W, H});
        return GlRenderer::ReadPixels({W, H});
    }
    static glm::vec3 At(const RgbaImage& img, int x, int y) {
        // Four bytes per pixel, rows from the bottom up: (5, 475) in a 270 pixel wide image begins
        // at byte (475 * 270 + 5) * 4 = 513020. Alpha is left out.
        const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    static inline DesktopWindow* window = nullptr;
    static inline GlRenderer* renderer = nullptr;
    SceneFixture fixture{EngineSettings{W, H, 8}};
};

// The camera stands 1 m up and looks level, so the box at y = 1 fills the middle pixel, with sky
// at the top edge and ground at the bottom. Lighting changes the exact colours, hence the checks
// compare channels with each other.
TEST_F(GlRendererTest, SkyAboveGroundBelowAndALitBoxAhead) {
    AddCamera();
    AddBox({0, 1, 0}, {0.9f, 0.1f, 0.1f, 1});
    GameObject& ground = GameObject::Create("Ground");
    auto& plane = ground.AddComponent<MeshRenderer>();
    plane.primitive = PrimitiveType::Plane;
    plane.material.color = {0.2f, 0.7f, 0.2f, 1};
    const RgbaImage img = Draw();
    ASSERT_EQ(img.width, W);
    const glm::vec3 sky = At(img, W / 2, H - 2);
    EXPECT_GE(sky.z, sky.x);
    EXPECT_GT(sky.z, 180);
    const glm::vec3 box = At(img, W / 2, H / 2);
    EXPECT_GT(box.x, 2 * box.y);
    EXPECT_GT(box.x, 2 * box.z);
    const glm::vec3 grass = At(img, W / 2, 2);
    EXPECT_GT(grass.y, grass.x + 40);
    EXPECT_GT(grass.y, grass.z + 40);
    EXPECT_EQ(renderer->Stats().meshes, 2);
}

TEST_F(GlRendererTest, SolidColourCameraClearsToItsColour) {
    Camera& cam = AddCamera();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {1, 0, 1, 1};
    const glm::vec3 c = At(Draw(), 5, H - 5);
    // The clear colour is neither lit nor fogged, so it can be compared exactly.
    EXPECT_EQ(c, glm::vec3(255, 0, 255));
}

TEST_F(GlRendererTest, RenderersSharingAMeshGoOutAsOneDrawWhateverTheirTexture) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    const char* textures[] = {"", "Builtin/Circle", "Builtin/Ring", "Builtin/Soft"};
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 20; ++i) {
        // The boxes run from x = -3.0 to 2.7 and take the four textures in turn, so neighbours
        // differ and a batch split by texture would show in the draw count.
        boxes.push_back(&AddBox({i * 0.3f - 3.0f, 1, 2}, {0.5f, 0.5f, 0.5f, 1}));
        boxes.back()->material.texture = textures[i % 4];
    }
    // Low quality draws no shadow map, which leaves the single draw for the shared mesh.
    renderer->SetQuality(RenderQuality::Low);
    Draw();
    EXPECT_EQ(renderer->Stats().meshes, 20);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    renderer->SetQuality(RenderQuality::High);
    Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 2) << "one more into the shadow map";
    Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 1) << "nothing moved: the map is kept";
    boxes[3]->GetTransform().SetPosition({0, 2, 2});
    Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 2) << "a caster moved: the map is redrawn";
}

TEST_F(GlRendererTest, APropShadowsTheGroundAtHighQualityOnly) {
    AddCamera();
    // A low sun from the side throws the box's shadow across the ground in view.
    for (Light* l : Light::All()) l->GetTransform().SetRotation(Transform::Euler({40, 90, 0}));
    // A centre at 0.5 m rests the box on the ground, so its shadow begins right at its foot.
    MeshRenderer& box = AddBox({-0.5f, 0.5f, 0}, {0.9f, 0.9f, 0.9f, 1});
    auto& plane = GameObject::Create("Ground").AddComponent<MeshRenderer>();
    plane.primitive = PrimitiveType::Plane;
    plane.material.color = {0.2f, 0.7f, 0.2f, 1};
    renderer->SetQuality(RenderQuality::Low);
    // The frame without shadows is the reference that the later frames are compared with, pixel by
    // pixel.
    const RgbaImage flat = Draw();
    renderer->SetQuality(RenderQuality::High);
    const auto countShaded = [&](const RgbaImage& shadowed) {
        int shaded = 0, brighter = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const glm::vec3 a = At(flat, x, y), b = At(shadowed, x, y);
                if (a.y <= a.x + 40) continue;  // not sunlit grass
                // A comparison adds 1 or 0. A pixel counts as shaded when it lost more than 30
                // percent of its green.
                shaded += b.y < 0.7f * a.y;
                brighter += b.y > a.y + 8;
            }
        // Shadows may only darken; a margin of 8 levels allows for small differences between the
        // two paths.
        EXPECT_EQ(brighter, 0);
        return shaded;
    };
    EXPECT_GT(countShaded(Draw()), 100);
    // The second frame finds nothing moved and reuses the map, so this covers another path than
    // the line above.
    EXPECT_GT(countShaded(Draw()), 100) << "a kept map still shadows";
    // Far down the view the shadow no longer darkens any counted pixel; a map kept by mistake
    // would still show it at the old place.
    box.GetTransform().SetPosition({-0.5f, 0.5f, 60});
    EXPECT_EQ(countShaded(Draw()), 0) << "the box went away, and its shadow with it";
}

// A box out of view and the sunlit ground in view: the box goes into the shadow map only when
// its shadow can fall in view.
struct OutOfViewCaster {
    glm::vec3 position;
    // Decides both expectations: one more draw call for the map, and a visible patch of shade.
    bool shadowInView;
    const char* where;
};

class CasterReachTest : public GlRendererTest,
                        public ::testing::WithParamInterface<OutOfViewCaster> {};

// The sun shines toward +x, 40 degrees downward, so a shadow from 3 m up lands about 3.6 m further
// along x. The caster at x = -4 throws it to about -0.4, into the view; the one at 4 throws it to
// about 7.6, outside; the one at z = -12 stays behind the camera at z = -6.
TEST_P(CasterReachTest, IsDrawnIntoTheMapOnlyWhenItsShadowReachesTheView) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    for (Light* l : Light::All()) l->GetTransform().SetRotation(Transform::Euler({40, 90, 0}));
    AddBox(GetParam().position, {0.9f, 0.9f, 0.9f, 1});
    auto& plane = GameObject::Create("Ground").AddComponent<MeshRenderer>();
    plane.primitive = PrimitiveType::Plane;
    plane.material.color = {0.2f, 0.7f, 0.2f, 1};
    plane.GetTransform().SetLocalScale({3, 1, 3});
    renderer->SetQuality(RenderQuality::Low);
    const RgbaImage flat = Draw();
    // The baseline for the count below. The ground adds no draw of its own to the map, so any
    // extra call is the box.
    const int lowCalls = renderer->Stats().drawCalls;
    ASSERT_EQ(renderer->Stats().meshes, 1) << "only the ground is in view";
    renderer->SetQuality(RenderQuality::High);
    const RgbaImage shadowed = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, lowCalls + (GetParam().shadowInView ? 1 : 0));
    int shaded = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const glm::vec3 a = At(flat, x, y), b = At(shadowed, x, y);
            shaded += a.y > a.x + 40 && b.y < 0.7f * a.y;
        }
    // The more than 100 pixels asked for keep a few stray ones along edges from passing as a
    // shadow.
    EXPECT_EQ(shaded > 100, GetParam().shadowInView) << shaded << " shaded pixels";
}

INSTANTIATE_TEST_SUITE_P(
    GlRendererTest, CasterReachTest,
    ::testing::Values(OutOfViewCaster{{-4, 3, 0}, true, "beside the view, toward the sun"},
                      OutOfViewCaster{{4, 3, 0}, false, "beside the view, away from the sun"},
                      OutOfViewCaster{{0, 3, -12}, false, "behind the camera"}),
    [](const ::testing::TestParamInfo<OutOfViewCaster>& c) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique; the index sees to that, as in Reaches0, Misses1 and Misses2.
        return std::string(c.param.shadowInView ? "Reaches" : "Misses") + std::to_string(c.index);
    });

TEST_F(GlRendererTest, RenderersOutsideTheViewAreSkipped) {
    AddCamera();
    AddBox({0, 1, 0}, glm::vec4(1));
    AddBox({0, 1, -20}, glm::vec4(1));   // behind the camera
    AddBox({200, 1, 0}, glm::vec4(1));   // far to the side
    AddBox({0, 1, 5000}, glm::vec4(1));  // past the far plane
    Draw();
    // Each of the three extra boxes lies beyond a different limit of the view, so a count above 1
    // means one of those limits is not applied.
    EXPECT_EQ(renderer->Stats().meshes, 1);
}

TEST_F(GlRendererTest, TransparentSurfaceBlendsOverWhatLiesBehind) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    AddBox({0, 1, 0}, {1, 0, 0, 1});
    // Stands between the camera and the red box. Red must come through it and blue must come from
    // it, so neither box alone would satisfy both checks.
    AddBox({0, 1, -3}, {0, 0, 1, 0.5f}, true);
    const glm::vec3 c = At(Draw(), W / 2, H / 2);
    EXPECT_GT(c.x, 40);
    EXPECT_GT(c.z, 40);
}

TEST_F(GlRendererTest, ThickFogHidesTheDistanceInTheFogColour) {
    AddCamera();
    AddBox({0, 1, 0}, {1, 0, 0, 1});
    RenderSettings& fog = RenderSettings::Current();
    fog.fog = true;
    fog.fogMode = FogMode::Linear;
    fog.fogStartDistance = 0.0f;
    // The box's front face is 5.5 m from the camera, well past the end of the fog, so its red has
    // to vanish completely.
    fog.fogEndDistance = 2.0f;
    fog.fogColor = {0, 1, 0, 1};
    const glm::vec3 c = At(Draw(), W / 2, H / 2);
    EXPECT_LT(c.x, 10);
    EXPECT_GT(c.y, 245);
}

TEST_F(GlRendererTest, CodeBuiltMeshIsDrawnAgainWhenItChanges) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    auto mesh = std::make_shared<Mesh>();
    // Rewrites the same mesh as a 1 m square around `x`, level with the camera. The corners run
    // clockwise as the camera sees them.
    const auto square = [&](float x) {
        const glm::vec3 v[] = {
            {x - 0.5f, 0.5f, 0}, {x - 0.5f, 1.5f, 0}, {x + 0.5f, 1.5f, 0}, {x + 0.5f, 0.5f, 0}};
        const uint32_t t[] = {0, 1, 2, 0, 2, 3};
        mesh->SetVertices(v);
        mesh->SetTriangles(t);
    };
    square(-0.9f);
    MeshRenderer& r = AddBox({0, 0, 0}, {1, 1, 1, 1});
    r.SetMesh(mesh);
    // Pixel columns 75 and 195, where the square appears for x = -0.9 and x = 0.9.
    const int left = W / 2 - 60, right = W / 2 + 60;
    RgbaImage img = Draw();
    EXPECT_GT(At(img, left, H / 2).x, 60);
    EXPECT_EQ(At(img, right, H / 2).x, At(img, 2, 2).x);
    // The renderer is not told: it holds the same mesh pointer and has to notice the new contents
    // itself. An outdated copy would leave the square on the left.
    square(0.9f);
    img = Draw();
    EXPECT_EQ(At(img, left, H / 2).x, At(img, 2, 2).x);
    EXPECT_GT(At(img, right, H / 2).x, 60);
}

TEST_F(GlRendererTest, WarmParticlesGlowWhereTheyFly) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    // Taken before the puff exists, so the difference is the particles' doing alone.
    const glm::vec3 before = At(Draw(), W / 2, H / 2);
    const ParticleEffect& effect = AddPuff({0, 1, 0}, {1.0f, 0.6f, 0.1f, 1.0f}, 100.0f);
    ASSERT_GT(effect.ParticleCount(), 0u);
    const glm::vec3 after = At(Draw(), W / 2, H / 2);
    EXPECT_GT(after.x, before.x + 60);
    EXPECT_GT(after.x, after.z);
    EXPECT_GT(renderer->Stats().particles, 0);
}

TEST_F(GlRendererTest, SmokeFadesIntoAWallAtHighQualityAndCoversItAtLow) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    // The box is 1 m deep around z = 0.5, so its front face lies at z = 0, and a puff at z = -gap
    // is exactly that far from it. The other two sides are scaled up to fill the middle of the
    // view.
    AddBox({0, 1, 0.5f}, {0.1f, 0.2f, 0.8f, 1}).GetTransform().SetLocalScale({8, 8, 1});
    const glm::vec3 wall = At(Draw(), W / 2, H / 2);
    struct Case {
        float gap;                          // from the puff's centre to the wall (m)
        float fromWallLeast, fromWallMost;  // high quality's distance from the wall's colour,
                                            // as a share of low quality's
    };
    // At 0.05 m the 2 m puff is nearly touching the wall and must fade to at most 40 percent of
    // its low quality strength. At 3 m there is nothing close behind it, so both qualities must
    // agree within 2 percent.
    for (const Case c : {Case{0.05f, 0.0f, 0.4f}, Case{3.0f, 0.98f, 1.02f}}) {
        GameObject& fx = AddPuff({0, 1, -c.gap}, {0.9f, 0.9f, 0.9f, 1.0f}, 20.0f).Owner();
        renderer->SetQuality(RenderQuality::High);
        const float high = glm::length(At(Draw(), W / 2, H / 2) - wall);
        renderer->SetQuality(RenderQuality::Low);
        const float low = glm::length(At(Draw(), W / 2, H / 2) - wall);
        // Otherwise the first puff would still be in the picture during the second case.
        fx.SetActive(false);
        // Makes sure that the smoke shows at all; with both distances near 0 the shares below
        // would mean nothing.
        EXPECT_GE(low, 60.0f) << "gap " << c.gap << ": at low quality the smoke covers the wall";
        EXPECT_GE(high, c.fromWallLeast * low) << "gap " << c.gap;
        EXPECT_LE(high, c.fromWallMost * low) << "gap " << c.gap;
    }
}

TEST_F(GlRendererTest, ImagesFillHorizontallyAndRadially) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    GameObject& canvas = AddCanvas();
    Image& bar = AddImage(canvas, {10, 10}, {100, 20}, {0, 1, 0, 1});
    bar.fillMethod = FillMethod::Horizontal;
    // Half of the 100 pixels from x = 10 are filled, up to x = 60: column 30 is inside, column 90
    // outside.
    bar.fillAmount = 0.5f;
    Image& dial = AddImage(canvas, {10, 100}, {100, 100}, {0, 1, 0, 1});
    dial.fillMethod = FillMethod::Radial360;
    dial.fillAmount = 0.25f;  // clockwise from the bottom: the lower left quarter
    const RgbaImage img = Draw();
    EXPECT_EQ(At(img, 30, 20), glm::vec3(0, 255, 0));
    EXPECT_NE(At(img, 90, 20), glm::vec3(0, 255, 0));
    // The dial's centre is (60, 150). This sample lies in the lower left quarter, the next two in
    // the upper right and the lower right.
    EXPECT_EQ(At(img, 30, 120), glm::vec3(0, 255, 0));
    EXPECT_NE(At(img, 90, 180), glm::vec3(0, 255, 0));
    EXPECT_NE(At(img, 90, 120), glm::vec3(0, 255, 0));
}

TEST_F(GlRendererTest, CanvasOrderGroupsAndButtonStatesChangeTheLook) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    GameObject& top = AddCanvas(5);
    GameObject& bottom = AddCanvas(0);  // later in the hierarchy, lower in the order
    AddImage(top, {10, 10}, {40, 40}, {1, 0, 0, 1});
    AddImage(bottom, {10, 10}, {40, 40}, {0, 0, 1, 1});
    Image& faded = AddImage(bottom, {60, 10}, {40, 40}, {0, 0, 1, 1});
    faded.Owner().AddComponent<CanvasGroup>().alpha = 0.0f;
    Image& idle = AddImage(bottom, {110, 10}, {40, 40}, {1, 0.5f, 0, 1});
    idle.Owner().AddComponent<Button>();
    Image& pressed = AddImage(bottom, {160, 10}, {40, 40}, {1, 0.5f, 0, 1});
    pressed.Owner().AddComponent<Button>().SetPressed(true);
    Image& disabled = AddImage(bottom, {210, 10}, {40, 40}, {1, 0.5f, 0, 1});
    disabled.Owner().AddComponent<Button>().interactable = false;
    const RgbaImage img = Draw();
    // Both squares cover this spot, so red on top proves that the sorting order beats the order of
    // creation.
    EXPECT_EQ(At(img, 30, 30), glm::vec3(255, 0, 0));
    EXPECT_EQ(At(img, 80, 30), At(img, 5, H - 5));  // fully faded: the background shows
    // The three samples are the centres of the buttons, which the shrinking of a pressed button
    // does not move.
    const glm::vec3 normal = At(img, 130, 30);
    const glm::vec3 dark = At(img, 180, 30);
    const glm::vec3 grey = At(img, 230, 30);
    EXPECT_LT(dark.x, normal.x);
    // Red minus blue measures how strong the orange is, whatever its brightness.
    EXPECT_LT(grey.x - grey.z, normal.x - normal.z);  // less saturated
    // A pressed button also shrinks a little about its centre.
    EXPECT_NE(At(img, 160, 10), dark);
}

TEST_F(GlRendererTest, HeldButtonsShowTheirPressedSprite) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    GameObject& canvas = AddCanvas();
    Image& held = AddImage(canvas, {10, 10}, {60, 60}, {1, 0.5f, 0, 1});
    held.pressedSprite = "Builtin/Circle";
    held.Owner().AddComponent<Button>().SetPressed(true);
    Image& idle = AddImage(canvas, {100, 10}, {60, 60}, {1, 0.5f, 0, 1});
    idle.pressedSprite = "Builtin/Circle";
    idle.Owner().AddComponent<Button>();
    const RgbaImage img = Draw();
    const glm::vec3 background = At(img, 5, H - 5);
    // The disc's centre is (40, 40) and its radius at most 30, while this pixel is about 31 away,
    // just outside. The solid sprite would have covered it.
    EXPECT_EQ(At(img, 18, 18), background) << "the disc's corner is clear";
    EXPECT_NE(At(img, 40, 40), background);
    EXPECT_NE(At(img, 108, 18), background) << "not held: the solid sprite";
}

TEST_F(GlRendererTest, TextIsDrawnWithADarkOutline) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    GameObject& canvas = AddCanvas();
    // A mid-grey panel lets the white letters and their dark outline both be told from what lies
    // behind them.
    AddImage(canvas, {0, 200}, {W, 80}, {0.5f, 0.5f, 0.5f, 1});
    GameObject& label = GameObject::Create("Label", &canvas);
    auto& rect = label.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.anchoredPosition = {0, 200};
    rect.sizeDelta = {W, 80};
    auto& text = label.AddComponent<Text>();
    text.text = "HELLO";
    text.fontSize = 48.0f;
    const RgbaImage img = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 1) << "the panel and its glyphs share one atlas";
    int white = 0, dark = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 0; x < W; ++x) {
            const glm::vec3 c = At(img, x, y);
            white += c.x > 240 && c.y > 240 && c.z > 240;
            dark += c.x < 60 && c.y < 60 && c.z < 60;
        }
    // Counting pixels over the whole panel keeps the test independent of the exact shapes of the
    // glyphs, since the font is whichever one was found.
    EXPECT_GT(white, 200);
    EXPECT_GT(dark, 100);
    // Centred: as much ink left of the middle as right of it, roughly.
    int leftInk = 0, rightInk = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 0; x < W; ++x)
            if (At(img, x, y).x > 240) (x < W / 2 ? leftInk : rightInk)++;
    // The two halves may differ by a quarter of all the ink, because the letters themselves are
    // not symmetrical.
    EXPECT_NEAR(leftInk, rightInk, (leftInk + rightInk) * 0.25);
}

TEST_F(GlRendererTest, DifferentSpritesGoOutAsOneDrawAndKeepTheirPictures) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    GameObject& canvas = AddCanvas();
    AddImage(canvas, {10, 10}, {80, 80}, {1, 0, 0, 1}).sprite = "Builtin/Circle";
    AddImage(canvas, {110, 10}, {80, 80}, {0, 1, 0, 1}).sprite = "Builtin/Ring";
    // Reaches 20 pixels past the right edge of the screen; the samples below stay on the visible
    // part.
    AddImage(canvas, {210, 10}, {80, 80}, {0, 0, 1, 1});
    const RgbaImage img = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(At(img, 50, 50), glm::vec3(255, 0, 0)) << "the disc's middle";
    EXPECT_NE(At(img, 12, 12), glm::vec3(255, 0, 0)) << "outside the disc, in its corner";
    // The hole is at the ring's centre, so a mix-up with the disc's picture would show here.
    EXPECT_NE(At(img, 150, 50), glm::vec3(0, 255, 0)) << "the ring's hole";
    EXPECT_EQ(At(img, 250, 50), glm::vec3(0, 0, 255)) << "a plain image is solid";
    EXPECT_EQ(At(img, 211, 11), glm::vec3(0, 0, 255)) << "to its very corner";
    // Nothing changed since the last frame, so what was uploaded then has to be enough.
    Draw();
    EXPECT_EQ(renderer->Stats().bytesUploaded, 0) << "a still screen uploads nothing";
}

TEST_F(GlRendererTest, ReadBackRowsRunFromTheBottom) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    AddImage(AddCanvas(), {0, 0}, {10, 10}, {1, 1, 0, 1});
    const RgbaImage img = Draw();
    EXPECT_EQ(At(img, 2, 2), glm::vec3(255, 255, 0));
    // The yellow square sits in the bottom left corner; with the rows the other way up it would
    // turn up near the top instead.
    EXPECT_NE(At(img, 2, H - 3), glm::vec3(255, 255, 0));
}

}  // namespace

namespace {

using OverlayTest = GlRendererTest;

// The alias gives these tests a suite name of their own, so they also get a window and a renderer
// of their own.
TEST_F(OverlayTest, ToastIsADarkPillWithWhiteTextNearTheBottom) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    std::vector<ToastNotice> notices{{"Reward received!", 1.0, 1.0f}};
    // Draw() is not used here because it reads the pixels back at once, before the notice is
    // painted over the frame.
    renderer->DrawFrame({W, H});
    NoticeOverlay::Draw(renderer->Painter(), {W, H}, notices, false, RenderQuality::High,
                        renderer->Stats());
    const RgbaImage img = GlRenderer::ReadPixels({W, H});
    int dark = 0, white = 0;
    // Only the bottom quarter, rows 0 to 119, is searched, so a pill placed higher up fails the
    // counts.
    for (int y = 0; y < H / 4; ++y)
        for (int x = 0; x < W; ++x) {
            const glm::vec3 c = At(img, x, y);
            dark += c.x < 40 && c.y < 40 && c.z < 45;
            white += c.x > 230 && c.y > 230 && c.z > 230;
        }
    EXPECT_GT(dark, 1000);
    EXPECT_GT(white, 50);
    EXPECT_EQ(At(img, 2, 2), At(img, 2, H - 3));  // the pill does not reach the corners
}

TEST_F(OverlayTest, PausedScreenDimsTheFrame) {
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    const glm::vec3 before = At(Draw(), 5, 5);
    // Painted over the frame already drawn, without drawing the scene again, so the two samples
    // differ only by the dimming.
    NoticeOverlay::Draw(renderer->Painter(), {W, H}, {}, true, RenderQuality::High,
                        renderer->Stats());
    const glm::vec3 after = At(GlRenderer::ReadPixels({W, H}), 5, 5);
    EXPECT_LT(after.z, before.z * 0.6f);
}

TEST_F(OverlayTest, DeveloperPanelTakesPressesAndStepsTheLevel) {
    std::vector<int> steps;
    DevOverlay dev([&](int d) { steps.push_back(d); });
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    renderer->DrawFrame({W, H});
    dev.Draw(renderer->Painter(), {W, H}, renderer->Stats());
    // The same spot is pressed again once the panel shows; a hidden panel must let the press pass,
    // although it has been drawn.
    EXPECT_FALSE(dev.Press({20, H - 20}));  // hidden at start
    dev.Toggle();
    dev.Record({16.0, 2.0, 0.5, 1.0}, renderer->Stats());
    dev.SetLevel(3);
    dev.Draw(renderer->Painter(), {W, H}, renderer->Stats());
    const RgbaImage img = GlRenderer::ReadPixels({W, H});
    const glm::vec3 panel = At(img, 12, H - 12);
    EXPECT_LT(panel.z, At(img, W - 2, 2).z);  // the dark panel in the top left
    EXPECT_FALSE(dev.Press({W - 2.0f, 2.0f}));
    // The panel swallows a press on its plain area, yet reports no step.
    EXPECT_TRUE(dev.Press({20, H - 20}));
    EXPECT_TRUE(steps.empty());
    // The two orange buttons sit at the panel's bottom, "-" on the left and "+" on the right.
    glm::ivec2 minus{-1}, plus{-1};
    for (int y = H / 2; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const glm::vec3 c = At(img, x, y);
            if (c.x > 200 && c.y > 100 && c.y < 180 && c.z < 80) {
                // The scan runs upward and from left to right, and the -1 marks "not found yet",
                // so this keeps the first orange pixel of the left quarter: the button's lowest
                // row. Three pixels inward land on the button itself.
                if (x < W / 4 && minus.x < 0) minus = {x + 3, y + 3};
                // Overwritten by every later match, so it ends at the last orange pixel in the top
                // row; hence the three pixels go back down and to the left.
                if (x > W / 3) plus = {x - 3, y - 3};
            }
        }
    // Without this stop, a button that was not found would be pressed at (-1, -1).
    ASSERT_GE(minus.x, 0);
    ASSERT_GE(plus.x, 0);
    EXPECT_TRUE(dev.Press(minus));
    EXPECT_TRUE(dev.Press(plus));
    // One step down and one up, in the order pressed, and nothing from the presses before.
    EXPECT_EQ(steps, (std::vector<int>{-1, 1}));
}

}  // namespace

TEST_F(GlRendererTest, SlicedImagesKeepRoundCornersOverADropShadow) {
    Camera& cam = AddCamera();
    cam.clearFlags = CameraClearFlags::SolidColor;
    // White makes a soft shadow measurable, and gives the rounded corner a high green value that
    // the red panel lacks.
    cam.backgroundColor = {1, 1, 1, 1};
    GameObject& canvas = AddCanvas();
    Image& panel = AddImage(canvas, {60, 200}, {150, 60}, {1, 0, 0, 1});
    panel.sprite = "Builtin/Circle";
    // The outer 20 pixels on each side keep their shape and the rest is stretched, so the disc's
    // curve appears only in the corners. The sample at x = 75 lies in the left border strip, which
    // runs from 60 to 80.
    panel.sliceBorder = 20;
    const RgbaImage img = Draw();
    EXPECT_EQ(At(img, 135, 230), glm::vec3(255, 0, 0)) << "the middle is stretched solid";
    EXPECT_EQ(At(img, 75, 230), glm::vec3(255, 0, 0)) << "the edges are solid";
    EXPECT_GT(At(img, 61, 258).y, 200) << "the corner is round";
    // Two pixels below the panel, whose lower edge is at y = 200.
    const glm::vec3 below = At(img, 135, 198);
    EXPECT_LT(below.x, 235) << "a drop shadow under the panel";
    EXPECT_EQ(below.x, below.y) << "the shadow is grey";
}

TEST_F(GlRendererTest, ACameraDrawingIntoATextureShowsItsMeshWhereAnImageShowsIt) {
    // Enabled before the main camera, yet never taken for it: it draws only into its texture.
    GameObject& stage = GameObject::Create("StageCamera");
    // The stage copies the main camera's arrangement about 1000 m further on: 1 m up, with its box
    // 6 m ahead.
    stage.GetTransform().SetPosition({0, 1, 994});
    auto& preview = stage.AddComponent<Camera>();
    // The name under which the image further down finds the picture as its sprite.
    preview.targetTexture = "Targets/Test";
    preview.targetSize = {64, 64};
    preview.clearFlags = CameraClearFlags::SolidColor;
    preview.backgroundColor = {0, 0, 1, 0};  // see-through: what lies under the image shows
    AddCamera().clearFlags = CameraClearFlags::SolidColor;
    // In the upper half of the stage camera's view, 6 m ahead of it, far from the main view.
    AddBox({0, 2, 1000}, {0.9f, 0.1f, 0.1f, 1});
    AddBox({0, 1, 0}, {0.9f, 0.9f, 0.9f, 1}).GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    GameObject& canvas = AddCanvas();
    // A green image in the same place shows through wherever the stage picture is see-through.
    AddImage(canvas, {20, 20}, {100, 100}, {0, 1, 0, 1});
    AddImage(canvas, {20, 20}, {100, 100}, glm::vec4(1)).sprite = "Targets/Test";
    const RgbaImage img = Draw();
    EXPECT_EQ(renderer->Stats().meshes, 2) << "each box seen by one camera";
    // The image spans y = 20 to 120, so its middle is 70; row 85 is in the upper half and row 50,
    // sampled below, in the lower.
    const glm::vec3 box = At(img, 70, 20 + 65);
    EXPECT_GT(box.x, 2 * box.y) << "rows run bottom to top: the box shows in the upper half";
    EXPECT_GT(box.x, 2 * box.z);
    EXPECT_EQ(At(img, 70, 20 + 30), glm::vec3(0, 255, 0)) << "premultiplied clear: no blue tint";
    EXPECT_EQ(At(img, 200, 300), At(img, 5, H - 5)) << "the screen outside the image";
    // A dark light beside the stage lights the stage; the level keeps the first one, the sun,
    // though the lamp is nearer to it too.
    for (Light* l : Light::All()) l->GetTransform().SetPosition({0, 0, -3000});
    GameObject& lamp = GameObject::Create("StageLight");
    lamp.GetTransform().SetPosition({0, 3, 996});
    // With no intensity it gives no light, so the stage turns darker exactly when its camera picks
    // this lamp over the sun.
    lamp.AddComponent<Light>().intensity = 0.0f;
    const RgbaImage unlit = Draw();
    EXPECT_LT(At(unlit, 70, 20 + 65).x, box.x - 40);
    // The level's own box must keep its colour to the last digit, which shows that the lamp was
    // not chosen there.
    EXPECT_EQ(At(unlit, W / 2, H / 2), At(img, W / 2, H / 2));
    stage.SetActive(false);
    Draw();
    // Only the main camera's box is left in the count.
    EXPECT_EQ(renderer->Stats().meshes, 1) << "a camera put away draws nothing";
}

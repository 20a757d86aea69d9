// Buttons click on a press and release over them, unless something shields or disables them;
// scene files bind clicks to registered methods.
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestScene.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::Button;
using platform::CanvasGroup;
using platform::GameObject;
using platform::Image;

/// A component whose registered method counts the calls.
class ClickTarget : public platform::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    // Makes the method reachable by the name that bindings in scene files use.
    static void Reflect(platform::TypeBuilder<ClickTarget>& t) {
        t.Method("Hit", &ClickTarget::Hit);
    }
};

constexpr glm::vec2 CENTRE{270, 480};  // the button's centre on the 540 x 960 screen
// The button covers x from 170 to 370 and y from 430 to 530, so this point is well clear of it.
constexpr glm::vec2 OUTSIDE{20, 20};

// Canvas > Button (200 x 100 at the centre, Image + Button) > Label; each case may change it.
struct ButtonScene {
    // The members are initialised in the order they are declared, so the canvas must stay above
    // the button, and the button object above its components and label.
    GameObject& canvas = NewCanvas();
    GameObject& buttonObj =
        Element("Button", &canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    Image& image = buttonObj.AddComponent<Image>();
    Button& button = buttonObj.AddComponent<Button>();
    GameObject& label = Element("Label", &buttonObj, Stretch());
    int clicks = 0;

    ButtonScene() {
        // The listener keeps a pointer to this struct, so the scene must not be copied or moved
        // while its button can still click.
        button.AddListener([this] { ++clicks; });
    }
};

// One row of the table. The setup changes the standard scene before the first frame and is null
// where that scene is used as it is; clicks is the expected total.
struct ClickCase {
    const char* name;
    std::function<void(ButtonScene&)> setup;
    glm::vec2 press;
    glm::vec2 release;
    bool sameFrame;
    int clicks;
};

class ButtonClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClickTest, ClicksOnlyOnAPressAndReleaseOverAnOpenButton) {
    const ClickCase& c = GetParam();
    SceneFixture f;
    ButtonScene s;
    if (c.setup) c.setup(s);
    platform::Input& input = f.Engine().GetInput();
    f.Step();
    input.InjectTouchDown(c.press);
    // With sameFrame set, press and release are both queued before a single frame runs. Otherwise
    // the touch is held over two frames and dragged to the midpoint on the way.
    if (!c.sameFrame) {
        f.Step();
        input.InjectTouchMove((c.press + c.release) * 0.5f);
        f.Step();
    }
    input.InjectTouchUp(c.release);
    f.Step(2);
    EXPECT_EQ(s.clicks, c.clicks);
    // Whatever became of the click, the button must not stay pressed after the release.
    EXPECT_FALSE(s.button.IsPressed());
}

// Adds a full-screen image as the last child of the canvas, which puts it above the button. The
// flag decides whether it takes touches.
void Shield(ButtonScene& s, bool raycast) {
    Element("Shield", &s.canvas, Stretch()).AddComponent<Image>().raycastTarget = raycast;
}

// The button reaches 100 to each side of its centre and 50 up and down, so a release at (+90, +40)
// is still inside and a touch at +101 is just outside. The cases after these change what lies over
// the button or whether it accepts input.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonClickTest,
    ::testing::Values(
        ClickCase{"PressAndReleaseInside", nullptr, CENTRE, CENTRE + glm::vec2(90, 40), false, 1},
        ClickCase{"PressAndReleaseInOneFrame", nullptr, CENTRE, CENTRE, true, 1},
        ClickCase{"ReleasedOutside", nullptr, CENTRE, OUTSIDE, false, 0},
        ClickCase{"PressedOutside", nullptr, OUTSIDE, CENTRE, false, 0},
        ClickCase{"JustOutsideTheEdge", nullptr, CENTRE + glm::vec2(101, 0),
                  CENTRE + glm::vec2(101, 0), false, 0},
        ClickCase{"NotInteractable", [](ButtonScene& s) { s.button.interactable = false; }, CENTRE,
                  CENTRE, false, 0},
        ClickCase{"ComponentDisabled", [](ButtonScene& s) { s.button.SetEnabled(false); }, CENTRE,
                  CENTRE, false, 0},
        ClickCase{"ObjectInactive", [](ButtonScene& s) { s.buttonObj.SetActive(false); }, CENTRE,
                  CENTRE, false, 0},
        ClickCase{"UnderAShieldingImage", [](ButtonScene& s) { Shield(s, true); }, CENTRE, CENTRE,
                  false, 0},
        ClickCase{"UnderAnImageThatTakesNoTouches", [](ButtonScene& s) { Shield(s, false); },
                  CENTRE, CENTRE, false, 1},
        ClickCase{"AboveAnImage",
                  [](ButtonScene& s) {
                      Shield(s, true);
                      // Taking the button out and adding it again moves it behind the shield in
                      // the child list, and later children lie on top.
                      s.buttonObj.SetParent(nullptr);
                      s.buttonObj.SetParent(&s.canvas);  // now the last child: on top
                  },
                  CENTRE, CENTRE, false, 1},
        ClickCase{"UnderACanvasSortedAbove",
                  [](ButtonScene&) {
                      GameObject& top = NewCanvas("Overlay", 1);
                      top.AddComponent<Image>();  // full-screen rectangle of the canvas
                      top.SetParent(nullptr);
                  },
                  CENTRE, CENTRE, false, 0},
        ClickCase{"OverACanvasSortedBelow",
                  [](ButtonScene&) { NewCanvas("Backdrop", -1).AddComponent<Image>(); }, CENTRE,
                  CENTRE, false, 1},
        ClickCase{"GroupNotInteractable",
                  [](ButtonScene& s) { s.canvas.AddComponent<CanvasGroup>().interactable = false; },
                  CENTRE, CENTRE, false, 0},
        ClickCase{
            "GroupBlocksNoRaycasts",
            [](ButtonScene& s) { s.canvas.AddComponent<CanvasGroup>().blocksRaycasts = false; },
            CENTRE, CENTRE, false, 0},
        ClickCase{"GroupDisabled",
                  [](ButtonScene& s) {
                      auto& g = s.canvas.AddComponent<CanvasGroup>();
                      g.interactable = false;
                      // A disabled group has no say, so its interactable flag is ignored and the
                      // click goes through.
                      g.SetEnabled(false);
                  },
                  CENTRE, CENTRE, false, 1},
        ClickCase{"IconInsideTheButton",
                  [](ButtonScene& s) {
                      // A label first, then an icon over the button's centre.
                      Element("Icon", &s.buttonObj, {}).AddComponent<Image>();
                  },
                  CENTRE, CENTRE, false, 1},
        ClickCase{"IconInsideTheButtonOnly",
                  [](ButtonScene& s) {
                      // Without the button's own image, the icon is the only thing to hit, and the
                      // touch on it has to find its way up to the parent's button.
                      s.image.SetEnabled(false);
                      Element("Icon", &s.buttonObj, {}).AddComponent<Image>();
                  },
                  CENTRE, CENTRE, false, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Follows one button through three presses: one cancelled by disabling, one completed, and one cut
// short by destroying the object.
TEST(ButtonTest, PressedStateFollowsTheTouchAndDisablingCancelsTheClick) {
    SceneFixture f;
    ButtonScene s;
    platform::Input& input = f.Engine().GetInput();
    input.InjectTouchDown(CENTRE);
    f.Step();
    EXPECT_TRUE(s.button.IsPressed());
    s.button.SetEnabled(false);
    // Disabling drops the pressed state at once, without waiting for a frame. Enabling again does
    // not bring it back, so the release below clicks nothing.
    EXPECT_FALSE(s.button.IsPressed());
    s.button.SetEnabled(true);
    input.InjectTouchUp(CENTRE);
    f.Step();
    EXPECT_EQ(s.clicks, 0);
    input.InjectTouchDown(CENTRE);
    input.InjectTouchUp(CENTRE);
    f.Step();
    EXPECT_EQ(s.clicks, 1);
    // Destroyed while pressed: the release finds nothing to click.
    input.InjectTouchDown(CENTRE);
    f.Step();
    platform::Destroy(s.buttonObj);
    // The object is gone once this frame ends, so the release arrives in a frame without the
    // button.
    f.Step();
    input.InjectTouchUp(CENTRE);
    f.Step();
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonTest, NestedButtonTakesTheTouchOverItsParent) {
    SceneFixture f;
    ButtonScene s;
    GameObject& inner = Element("Inner", &s.buttonObj,
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
    inner.AddComponent<Image>();
    int innerClicks = 0;
    inner.AddComponent<Button>().AddListener([&innerClicks] { ++innerClicks; });
    s.label.SetParent(nullptr);
    // The label now comes after the inner button and covers it, but it has no image to take the
    // touch.
    s.label.SetParent(&s.buttonObj);  // the inner button is now the first child
    platform::Input& input = f.Engine().GetInput();
    input.InjectTouchDown(CENTRE);
    input.InjectTouchUp(CENTRE);
    f.Step();
    // The inner button reaches 20 from the centre and the outer one 100, so a tap at +80 hits only
    // the outer. Each count stays at 1 because a click goes to one button and is not passed on to
    // its parent.
    input.InjectTouchDown(CENTRE + glm::vec2(80, 0));
    input.InjectTouchUp(CENTRE + glm::vec2(80, 0));
    f.Step();
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(s.clicks, 1);
}

class ActionBindingTest : public ::testing::Test {
protected:
    ActionBindingTest() {
        // Scene and prefab files name their component types, so the type has to be registered
        // before a test loads one.
        platform::ComponentRegistry::Instance().Register<ClickTarget>("TestClickTarget");
    }
    // Queues press and release together, so a single frame gives the complete click.
    void Tap(glm::vec2 p) {
        f.Engine().GetInput().InjectTouchDown(p);
        f.Engine().GetInput().InjectTouchUp(p);
        f.Step();
    }
    SceneFixture f;
};

TEST_F(ActionBindingTest, SceneFileBindsClicksToRegisteredMethods) {
    f.LoadScene("TestButtons");
    platform::Scene& scene = f.Engine().Scenes().ActiveScene();
    ClickTarget& target = *scene.FindRoot("Target")->GetComponent<ClickTarget>();
    Tap(CENTRE);
    EXPECT_EQ(target.hits, 2);  // two bindings on the button

    // The capture starts after the first tap, so it holds only what the broken button and the
    // later dead target report.
    LogCapture log;
    Tap(CENTRE + glm::vec2(0, 300));  // the broken button: every binding reports, none stops
    // Rises from 2 to 3: the button's one working binding still runs among those that fail.
    EXPECT_EQ(target.hits, 3);
    EXPECT_TRUE(log.HasError({"TestClickTarget.Nope", "not a registered method"}));
    EXPECT_TRUE(log.HasError({"Canvas", "has no TestClickTarget"}));
    EXPECT_TRUE(log.HasError({"NoSuchType.Hit", "not a registered method"}));

    // The reference to the target must not be used after this. The binding outlives its object and
    // has to report that instead of calling it.
    platform::Destroy(*scene.FindRoot("Target"));
    f.Step();
    Tap(CENTRE);
    EXPECT_TRUE(log.HasError({"TestClickTarget.Hit", "target object is gone"}));
}

// Bindings inside a prefab must point at the target of the same copy. One click on the first copy
// and two on the second give different counts, so a mixed-up binding shows, and the prefab itself
// must stay at 0.
TEST_F(ActionBindingTest, CopiedMenuCallsItsOwnTarget) {
    const GameObject* menu = platform::Resources::LoadPrefab("Prefabs/TestMenu");
    ASSERT_NE(menu, nullptr);
    GameObject& a = platform::Instantiate(*menu);
    GameObject& b = platform::Instantiate(*menu);
    b.Find("Button")->GetComponent<Button>()->Click();
    b.Find("Button")->GetComponent<Button>()->Click();
    a.Find("Button")->GetComponent<Button>()->Click();
    EXPECT_EQ(a.Find("Target")->GetComponent<ClickTarget>()->hits, 1);
    EXPECT_EQ(b.Find("Target")->GetComponent<ClickTarget>()->hits, 2);
    EXPECT_EQ(menu->Find("Target")->GetComponent<ClickTarget>()->hits, 0);
}

}  // namespace
}  // namespace emberhold::test

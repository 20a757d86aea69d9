// The shipped screens at every window shape, portrait and landscape, small and large: on the
// start screen, in play, paused, on the result screen and in the shop, every live button lies
// inside the window, is the button a tap at its centre reaches, and overlaps no other; text is
// readable; the shop closes by a tap on its close button and its panel keeps off the window's
// edges; the start screen's shop button is gone from the result screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Gameplay.h"
#include "core/ITarget.h"
#include "platform/input/Input.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "screens/PauseMenu.h"
#include "screens/RankItemView.h"
#include "screens/ResultScreen.h"
#include "screens/ShopButton.h"
#include "screens/ShopScene.h"
#include "support/SceneFixture.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::Button;
using platform::RectTransform;
using platform::ScreenRect;

namespace {

// Measured in window pixels after the canvas scaling, not in the font size set on the text.
constexpr float MIN_TEXT_PIXELS = 14.0f;

// A window size in pixels; each one is a parameter that the tests of Screens run with.
struct Shape {
    int width, height;
};

std::string Name(const platform::Component& c) {
    // The full path in the hierarchy, since failure messages have to tell apart buttons that share
    // a name.
    return c.Owner().Path();
}

bool Inside(const platform::GameObject& child, const platform::GameObject& parent) {
    // Starts at the parent, so an object is not inside itself. Reaching the root without a match
    // gives false.
    for (const platform::GameObject* p = child.Parent(); p; p = p->Parent())
        if (p == &parent) return true;
    return false;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::min(a.min + a.size, b.min + b.size);
    // The common area must exceed half a pixel in both directions, so rounded edges that touch are
    // no overlap. With one button ending at x = 100 and the next starting at 99.6 the common width
    // is 0.4 and passes; starting at 99 it is 1.0 and counts, provided the heights overlap as
    // well.
    return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
}

class Screens : public ::testing::TestWithParam<Shape> {
protected:
    // The engine is created at the size under test, so the scenes are laid out for it from their
    // first frame.
    Screens() : f(platform::EngineSettings{GetParam().width, GetParam().height}) {}

    glm::vec2 Size() const {
        return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }

    // Every live, interactable button (under `only` when given; a panel's dim covers the rest):
    // inside the window, reached by a tap, apart from the others.
    void ExpectButtonsReachable(const std::string& screen, const platform::GameObject* only) {
        std::vector<std::pair<Button*, ScreenRect>> live;
        for (Button* b : platform::FindObjectsOfType<Button>()) {
            const auto* rect = b->Owner().GetComponent<RectTransform>();
            // Disabled buttons are left out because a tap is not meant to reach them, and one
            // without a rectangle has no area to judge.
            if (!b->interactable || !rect || (only && !Inside(b->Owner(), *only))) continue;
            live.emplace_back(b, rect->Rect());
        }
        // With no button found, the loop below would pass without checking anything.
        ASSERT_FALSE(live.empty()) << screen;
        for (const auto& [b, r] : live) {
            EXPECT_GE(r.min.x, 0.0f) << screen << ": " << Name(*b);
            EXPECT_GE(r.min.y, 0.0f) << screen << ": " << Name(*b);
            // The far edges get half a pixel for rounding in the scaled layout: in a window 360
            // wide a right edge at 360.4 passes and one at 360.6 fails.
            EXPECT_LE(r.min.x + r.size.x, Size().x + 0.5f) << screen << ": " << Name(*b);
            EXPECT_LE(r.min.y + r.size.y, Size().y + 0.5f) << screen << ": " << Name(*b);
            // Asks the UI itself what lies under the centre, so a button hidden beneath another
            // one fails even when its own rectangle is fine.
            EXPECT_EQ(f.Engine().Ui().ButtonAt(r.Center()), b) << screen << ": " << Name(*b);
            for (const auto& [other, o] : live) {
                // A button nested in another necessarily shares its area, so such pairs are
                // skipped whichever of the two is the outer one.
                if (other == b || Inside(b->Owner(), other->Owner()) ||
                    Inside(other->Owner(), b->Owner()))
                    continue;
                EXPECT_FALSE(Overlap(r, o)) << screen << ": " << Name(*b) << " / " << Name(*other);
            }
        }
    }

    void ExpectTextReadable(const std::string& screen) {
        for (platform::Text* t : platform::FindObjectsOfType<platform::Text>()) {
            const auto* rect = t->Owner().GetComponent<RectTransform>();
            if (!rect || t->text.empty()) continue;
            // A font size of 28 at a scale of 0.5 gives 14 pixels and just passes. The 0.01
            // absorbs float rounding in the product.
            EXPECT_GE(t->fontSize * rect->Scale(), MIN_TEXT_PIXELS - 0.01f)
                << screen << ": " << Name(*t) << " \"" << t->text << "\"";
        }
    }

    void Tap(const std::string& screen, Button* b) {
        // Catches the null that ButtonCalling() gives when no button is bound to the method. The
        // assert leaves this helper, not the calling test.
        ASSERT_NE(b, nullptr) << screen;
        const glm::vec2 at = b->Owner().GetComponent<RectTransform>()->Rect().Center();
        f.Engine().GetInput().InjectTouchDown(at);
        f.Step();
        f.Engine().GetInput().InjectTouchUp(at);
        f.Step();
    }

    static Button* ButtonCalling(const std::string& method) {
        // Finds a button by the method its click is bound to, so the tests do not depend on object
        // names. The first match wins, and null means there is none.
        for (Button* b : platform::FindObjectsOfType<Button>())
            for (const auto& binding : b->onClick)
                if (binding.method == method) return b;
        return nullptr;
    }

    void CheckScreen(const std::string& screen, const platform::GameObject* only = nullptr) {
        // Adds the screen and window size to each failure reported from the two checks.
        SCOPED_TRACE(screen + " at " + std::to_string(GetParam().width) + "x" +
                     std::to_string(GetParam().height));
        ExpectButtonsReachable(screen, only);
        ExpectTextReadable(screen);
    }

    SceneFixture f;
};

}  // namespace

TEST_P(Screens, StartPlayPauseAndResultLayOutWithinReach) {
    f.LoadScene("Gameplay");
    // A few frames for the scene to start and lay itself out before rectangles are read.
    f.Step(3);
    CheckScreen("start");
    Tap("start", ButtonCalling("Play"));
    Gameplay* game = Gameplay::Instance().Get();
    ASSERT_TRUE(game && game->IsPlaying());
    f.Step(2);
    CheckScreen("play");
    Tap("play", ButtonCalling("Pause"));
    PauseMenu* menu = platform::FindObjectOfType<PauseMenu>();
    ASSERT_TRUE(menu->Paused());
    // The buttons of the level still exist under the pause panel's dim, so the check is limited to
    // the panel's own.
    CheckScreen("pause", menu->panel.Get());
    Tap("pause", ButtonCalling("Resume"));
    ASSERT_FALSE(menu->Paused());
    f.Step();

    // A win: every fire put out, then the result screen's buttons after their delays.
    for (int i = 0; i < 10000 && !game->IsWin(); ++i)
        for (const auto& t : std::vector<platform::Ref<ITarget>>(game->Targets))
            if (ITarget* target = t.Get(); target && !target->EmptyFire())
                target->Blow(glm::vec3(0.0f));
    // The loop above ends on a win or after 10000 rounds, and this tells the two apart. It walks a
    // copy of Targets so that a fire going out may change the list meanwhile.
    ASSERT_EQ(game->state, Gameplay::GameState::End);
    f.StepSeconds(6.0f);
    CheckScreen("result", game->Owner().GetComponent<ResultScreen>()->endPanel.Get());
    EXPECT_EQ(platform::FindObjectOfType<ShopButton>(), nullptr)
        << "the start screen's shop button peeks out from under the result's dim";
    // The ranking rows are not buttons, so CheckScreen() does not compare them with anything;
    // these two buttons are held against them here.
    for (const char* method : {"OnNextClicked", "GetMoreExp"}) {
        Button* b = ButtonCalling(method);
        ASSERT_NE(b, nullptr) << method;
        const ScreenRect r = b->Owner().GetComponent<RectTransform>()->Rect();
        for (RankItemView* row : platform::FindObjectsOfType<RankItemView>())
            EXPECT_FALSE(Overlap(r, row->Owner().GetComponent<RectTransform>()->Rect()))
                << method << " covers " << Name(*row);
    }
}

TEST_P(Screens, ShopOpensAndClosesByTouch) {
    f.LoadScene("Gameplay");
    f.Step(3);
    Tap("start", ButtonCalling("OpenShop"));
    f.StepSeconds(1.5f);  // the loading shield lifts
    ShopScene* shop = platform::FindObjectOfType<ShopScene>();
    ASSERT_NE(shop, nullptr);
    CheckScreen("shop");
    const platform::GameObject* panel = shop->Owner().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const ScreenRect sheet = panel->GetComponent<RectTransform>()->Rect();
    // The sheet's near edges need more than 4 pixels of distance, as touching the border would
    // still count as inside the window.
    EXPECT_GT(sheet.min.y, 4.0f) << "the shop's panel sits on the window's bottom edge";
    EXPECT_GT(sheet.min.x, 4.0f) << "the shop's panel touches the window's side";
    Tap("shop", ButtonCalling("Close"));
    f.Step(3);
    EXPECT_EQ(platform::FindObjectOfType<ShopScene>(), nullptr);
    EXPECT_NE(ButtonCalling("Play"), nullptr);  // the start screen is back
}

// Three portrait and two landscape sizes; both tests run once for each, ten runs in all.
INSTANTIATE_TEST_SUITE_P(WindowShapes, Screens,
                         ::testing::Values(Shape{360, 640}, Shape{540, 960}, Shape{1080, 1920},
                                           Shape{1280, 720}, Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             // Test names may hold letters, digits and underscores, so the size is
                             // joined with an x, as in 360x640.
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

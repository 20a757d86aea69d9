// Queued touch events fold into one primary touch per frame; nothing is lost between frames.
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "platform/input/Input.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::Input;

enum class Ev { Down, Move, Up };

// One frame of a case: the events injected before BeginFrame and the primary touch expected after
// it. The position is checked in quiet frames too, because it stays at the last place reported.
struct Step {
    std::vector<std::pair<Ev, glm::vec2>> events;
    bool began, down, ended;
    glm::vec2 position;
};

// A sequence of frames run on one Input, so each step starts from the state the step before left.
// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct FoldCase {
    const char* name;
    std::vector<Step> frames;
};

class InputFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(InputFoldTest, EventsFoldIntoThePrimaryTouch) {
    Input input;
    int frame = 0;
    for (const Step& s : GetParam().frames) {
        for (const auto& [kind, p] : s.events) {
            if (kind == Ev::Down) input.InjectTouchDown(p);
            if (kind == Ev::Move) input.InjectTouchMove(p);
            if (kind == Ev::Up) input.InjectTouchUp(p);
        }
        input.BeginFrame();
        const platform::Touch& t = input.PrimaryTouch();
        SCOPED_TRACE("frame " + std::to_string(++frame));
        EXPECT_EQ(t.began, s.began);
        EXPECT_EQ(t.down, s.down);
        EXPECT_EQ(t.ended, s.ended);
        EXPECT_EQ(t.position, s.position) << glm::to_string(t.position);
    }
}

// Three different points, so that the position shows which event came last.
const glm::vec2 A{10, 20}, B{30, 40}, C{50, 60};

// The flags in each row are began, down, ended. A tap within one frame gives true, false, true, so
// code that only looks at down would miss it. A release followed by a new press gives all three. A
// second down while held only moves the touch, and a release without a press sets no flag, though
// the position still follows.
INSTANTIATE_TEST_SUITE_P(
    Table, InputFoldTest,
    ::testing::Values(FoldCase{"PressHoldRelease",
                               {{{{Ev::Down, A}}, true, true, false, A},
                                {{}, false, true, false, A},
                                {{{Ev::Up, A}}, false, false, true, A},
                                {{}, false, false, false, A}}},
                      FoldCase{"PressAndReleaseInOneFrame",
                               {{{{Ev::Down, A}, {Ev::Up, B}}, true, false, true, B},
                                {{}, false, false, false, B}}},
                      FoldCase{"Drag",
                               {{{{Ev::Down, A}}, true, true, false, A},
                                {{{Ev::Move, B}, {Ev::Move, C}}, false, true, false, C},
                                {{{Ev::Up, C}}, false, false, true, C}}},
                      FoldCase{"ReleaseAndPressAgainInOneFrame",
                               {{{{Ev::Down, A}}, true, true, false, A},
                                {{{Ev::Up, A}, {Ev::Down, B}}, true, true, true, B}}},
                      FoldCase{"SecondDownWhileHeldIsNoNewPress",
                               {{{{Ev::Down, A}}, true, true, false, A},
                                {{{Ev::Down, B}}, false, true, false, B}}},
                      FoldCase{"ReleaseWithoutPressIsNothing",
                               {{{{Ev::Up, A}}, false, false, false, A},
                                {{{Ev::Move, B}}, false, false, false, B}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(InputTest, JoystickHoldsItsLastDirection) {
    Input input;
    EXPECT_EQ(input.JoystickAxis(), glm::vec2(0));
    input.InjectJoystick({1, 0});
    EXPECT_EQ(input.JoystickAxis(), glm::vec2(0));  // applied with the next frame
    input.BeginFrame();
    EXPECT_EQ(input.JoystickAxis(), glm::vec2(1, 0));
    // Unlike began and ended, the direction is a state and not an event: a frame without new input
    // keeps it, and only an injected zero brings it back to rest.
    input.BeginFrame();
    EXPECT_EQ(input.JoystickAxis(), glm::vec2(1, 0));
    input.InjectJoystick({0, 0});
    input.BeginFrame();
    EXPECT_EQ(input.JoystickAxis(), glm::vec2(0));
}

// The engine calls BeginFrame itself, so input injected between steps shows up after the next one.
// The began and ended flags last a single step: the third step, with nothing injected, clears
// ended.
TEST(InputTest, EngineFoldsInjectedInputAtTheStartOfEachFrame) {
    SceneFixture f;
    Input& input = f.Engine().GetInput();
    input.InjectTouchDown(A);
    EXPECT_FALSE(input.PrimaryTouch().down);  // queued until the frame begins
    f.Step();
    EXPECT_TRUE(input.PrimaryTouch().began);
    input.InjectTouchUp(B);
    f.Step();
    EXPECT_TRUE(input.PrimaryTouch().ended);
    EXPECT_EQ(input.PrimaryTouch().position, B);
    f.Step();
    EXPECT_FALSE(input.PrimaryTouch().ended);
}

}  // namespace
}  // namespace emberhold::test

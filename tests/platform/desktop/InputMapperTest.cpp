/*
 * Feeds hand-made SDL events to InputMapper and reads the outcome from a real Input, so no window
 * is opened. Events are queued in Input as they are handled and become visible once a frame
 * begins, which is why the tests alternate between feeding events and asking for a frame. Expected
 * positions are in drawable pixels measured from the bottom left, while mouse events carry window
 * points measured from the top left.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/desktop/InputMapper.h"
#include "platform/input/Input.h"

using platform::Input;
using platform::InputMapper;

namespace {

constexpr glm::ivec2 WINDOW{540, 960};
// Exactly twice WINDOW on both axes, so a mouse position doubles on its way to the screen.
constexpr glm::ivec2 HIGH_DPI{1080, 1920};

// SDL_Event is a union, so the type decides which member may be filled: motion for moves, button
// for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// SDL reports finger positions as fractions of the window in 0..1, unlike the mouse's window
// points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

// Joins one mapper to one Input with fixed sizes. Calling it hands over an event; Frame() then
// begins a frame, so all events fed since the previous Frame() are folded into the touch it
// returns.
struct Feed {
    InputMapper mapper;
    Input input;
    void operator()(const SDL_Event& e) { mapper.Handle(e, input, WINDOW, HIGH_DPI); }
    const platform::Touch& Frame() {
        input.BeginFrame();
        return input.PrimaryTouch();
    }
};

}  // namespace

TEST(InputMapper, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        glm::vec2 window;
        glm::ivec2 drawable;
        glm::vec2 screen;
    };
    // Scaling comes with a vertical flip: (100, 200) in a 960-high window gives 960 - 200 = 760,
    // and at double density x is 200 and y is 1920 - 400 = 1520.
    for (const Case& c :
         {Case{{0, 0}, WINDOW, {0, 960}}, Case{{540, 960}, WINDOW, {540, 0}},
          Case{{100, 200}, WINDOW, {100, 760}}, Case{{100, 200}, HIGH_DPI, {200, 1520}}}) {
        EXPECT_EQ(InputMapper::ToScreen(c.window, WINDOW, c.drawable), c.screen)
            << c.window.x << "," << c.window.y;
    }
    // Fractions need only the drawable size: 0.25 * 1080 = 270 and (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(InputMapper::FingerToScreen({0.25f, 0.25f}, HIGH_DPI), glm::vec2(270, 1440));
}

TEST(InputMapper, KeysAndStickGiveUnitDirectionsWithYUp) {
    EXPECT_EQ(InputMapper::KeyDirection(false, false, false, false), glm::vec2(0));
    // The first two keys oppose each other and cancel out, leaving only the third, which points
    // up.
    EXPECT_EQ(InputMapper::KeyDirection(true, true, true, false), glm::vec2(0, 1));
    // A diagonal is normalised; the plain sum of two keys would have a length of about 1.41.
    EXPECT_NEAR(glm::length(InputMapper::KeyDirection(false, true, true, false)), 1.0f, 1e-6f);
    EXPECT_EQ(InputMapper::StickDirection(3000, -3000), glm::vec2(0));   // inside the dead zone
    EXPECT_NEAR(InputMapper::StickDirection(0, -32768).y, 1.0f, 1e-4f);  // pushed away: up
    EXPECT_NEAR(InputMapper::StickDirection(32767, 0).x, 1.0f, 1e-4f);
    // Beyond the dead zone the range is rescaled to start from zero, so a half-pushed stick reads
    // less than its raw share of about 0.49.
    EXPECT_LT(InputMapper::StickDirection(16000, 0).x, 16000.0f / 32767.0f);
}

TEST(InputMapper, MouseDragDrivesThePrimaryTouch) {
    Feed feed;
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    auto t = feed.Frame();
    EXPECT_TRUE(t.began && t.down);
    // Window point (10, 20) doubles to (20, 40), and 1920 - 40 = 1880.
    EXPECT_EQ(t.position, glm::vec2(20, 1880));
    feed(Mouse(SDL_MOUSEMOTION, 30, 40));
    t = feed.Frame();
    EXPECT_TRUE(t.down && !t.began);
    EXPECT_EQ(t.position, glm::vec2(60, 1840));
    feed(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    EXPECT_TRUE(feed.Frame().ended);
    feed(Mouse(SDL_MOUSEMOTION, 50, 50));  // moving without a button is no touch
    EXPECT_FALSE(feed.Frame().down);
}

TEST(InputMapper, FirstFingerIsThePrimaryTouchAndSynthesizedMiceAreIgnored) {
    Feed feed;
    feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // SDL can report a touch a second time as a mouse event marked with SDL_TOUCH_MOUSEID. If this
    // one counted, the touch would jump to the top left corner.
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID));
    feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    auto t = feed.Frame();
    EXPECT_TRUE(t.began);
    EXPECT_EQ(t.position, glm::vec2(540, 960));
    feed(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));  // the second finger moves nothing
    feed(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    t = feed.Frame();
    EXPECT_TRUE(t.down);
    EXPECT_EQ(t.position, glm::vec2(540, 960));
    feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
    t = feed.Frame();
    EXPECT_TRUE(t.ended);
    EXPECT_EQ(t.position, glm::vec2(540, 480));
}

TEST(InputMapper, PressTheFilterClaimsNeverReachesTheGame) {
    Feed feed;
    // The filter sees screen pixels with y up. The press at window y 10 arrives as 1920 - 20 =
    // 1900 and is claimed; the later one at 500 arrives as 920 and passes.
    feed.mapper.SetPressFilter([](glm::vec2 p) { return p.y > 1800; });
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    feed(Mouse(SDL_MOUSEMOTION, 200, 500));
    feed(Mouse(SDL_MOUSEBUTTONUP, 200, 500));
    // The claim covers the whole gesture: the move and release lie outside the filter's area and
    // still leave no trace in Input.
    const auto t = feed.Frame();
    EXPECT_FALSE(t.began || t.down || t.ended);
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 500));
    EXPECT_TRUE(feed.Frame().began);
}

TEST(InputMapper, HeldKeysSteerTheJoystickBeforeThePad) {
    Feed feed;
    feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    feed(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    // W and Left add up to (-1, 1), normalised to about (-0.7071, 0.7071). The pad value passed
    // here is used only when no key is held, as the second half shows.
    feed.mapper.InjectJoystick(feed.input, {1, 0});
    feed.input.BeginFrame();
    EXPECT_NEAR(feed.input.JoystickAxis().x, -0.7071f, 1e-3f);
    EXPECT_NEAR(feed.input.JoystickAxis().y, 0.7071f, 1e-3f);
    feed(Key(SDL_KEYUP, SDL_SCANCODE_W));
    feed(Key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    feed.mapper.InjectJoystick(feed.input, {1, 0});
    feed.input.BeginFrame();
    EXPECT_EQ(feed.input.JoystickAxis(), glm::vec2(1, 0));
}

TEST(InputMapper, LosingFocusLiftsATouchThatIsDown) {
    Feed feed;
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    feed.Frame();
    feed.mapper.Release(feed.input);
    // Release() queues an ordinary touch-up, so the end of the touch shows with the next frame.
    EXPECT_TRUE(feed.Frame().ended);
}

/*
 * Checks how a bar of dots shows the chapter a level belongs to, and how it reacts when a level
 * ends. The layout tests build a small bar in code and pass a level straight to Init. The
 * end-of-level tests load the scene with a profile level and post OnLevelEnd, where the volume of
 * one fake fire decides between win and loss. Both kinds read the state from the active flags of a
 * dot's children, so they share one fixed child order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/EventManager.h"
#include "core/Gameplay.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Profile.h"
#include "screens/LevelBar.h"
#include "support/FakeTargets.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;
using platform::GameObject;

namespace {

// A bar of `dots` dots, each with the five marker children, built in code.
struct Bar {
    // These pointers borrow objects from the scene and free nothing, so the tests build a
    // SceneFixture before the Bar.
    LevelBar* bar = nullptr;
    GameObject* dots = nullptr;
    platform::Image* fill = nullptr;

    explicit Bar(int dotCount) {
        GameObject& root = GameObject::Create("Bar");
        bar = &root.AddComponent<LevelBar>();
        dots = &GameObject::Create("Dots", &root);
        fill = &GameObject::Create("Fill", &root).AddComponent<platform::Image>();
        // A starting value that lets a test tell an untouched fill from one that was set to 0.
        fill->fillAmount = 0.5f;
        for (int i = 0; i < dotCount; ++i) {
            GameObject& dot = GameObject::Create("Dot", dots);
            for (const char* child : {"Future", "Passed", "Current", "Number", "Special"})
                GameObject::Create(child, &dot);
            // Child indexes follow the name list above: 0 Future, 1 Passed, 2 Current, 3 Number, 4
            // Special. The accessors below depend on that order.
            dot.Child(3).AddComponent<platform::Text>();
        }
        bar->dotGroup = dots;
        bar->fill = fill;
    }
    GameObject& Dot(size_t i) const { return dots->Child(i); }
    std::string Number(size_t i) const {
        return Dot(i).Child(3).GetComponent<platform::Text>()->text;
    }
    // Gives the index of the one active marker among the first three children, or -1 when none or
    // several are active, so a dot left with two markers fails the comparison.
    int Status(size_t i) const {
        int shown = -1, count = 0;
        for (int s = 0; s < 3; ++s)
            if (Dot(i).Child(static_cast<size_t>(s)).ActiveSelf()) shown = s, ++count;
        return count == 1 ? shown : -1;
    }
    // The special marker takes the place of the number. The number's text is filled in all the
    // same, which is why the last dot of a case expects both.
    bool Special(size_t i) const {
        return Dot(i).Child(4).ActiveSelf() && !Dot(i).Child(3).ActiveSelf();
    }
};

}  // namespace

TEST(LevelBar, LaysOutTheChapterOfTheLevel) {
    struct Case {
        int dots, level;
        std::vector<std::string> numbers;
        std::vector<int> statuses;
        std::vector<bool> special;
        float fill;
        int chapter;
    };
    // The chapter is (level - 1) / dots, and the fill is the position within the chapter divided
    // by dots - 1. Level 7 on five dots gives chapter 1, position 1 and fill 1/4 = 0.25, with
    // numbers starting at 1 * 5 + 1 = 6.
    for (const Case& c : {
             Case{5, 1, {"1", "2", "3", "4", "5"}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, 0.0f, 0},
             Case{5, 5, {"1", "2", "3", "4", "5"}, {1, 1, 1, 1, 2}, {0, 0, 0, 0, 1}, 1.0f, 0},
             Case{5, 6, {"6", "7", "8", "9", "10"}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, 0.0f, 1},
             Case{5, 7, {"6", "7", "8", "9", "10"}, {1, 2, 0, 0, 0}, {0, 0, 0, 0, 1}, 0.25f, 1},
             Case{3, 8, {"7", "8", "9"}, {1, 2, 0}, {0, 0, 1}, 0.5f, 2},
             // One dot: every level is its chapter's first and last; the fill is full.
             Case{1, 1, {"1"}, {2}, {1}, 1.0f, 0},
             Case{1, 4, {"4"}, {2}, {1}, 1.0f, 3},
             // No dots: nothing to lay out, no fill.
             Case{0, 3, {}, {}, {}, 0.0f, 0},
             // A level below 1 from a damaged profile: every dot lies ahead, no fill.
             Case{5, 0, {"1", "2", "3", "4", "5"}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, 0.0f, 0},
         }) {
        SceneFixture f;
        Bar b(c.dots);
        b.bar->Init(c.level);
        const std::string what = fmt::format("{} dots, level {}", c.dots, c.level);
        EXPECT_EQ(b.bar->dotAmount, c.dots) << what;
        EXPECT_EQ(b.bar->chapterIndex, c.chapter) << what;
        EXPECT_FLOAT_EQ(b.fill->fillAmount, c.fill) << what;
        for (size_t i = 0; i < c.numbers.size(); ++i) {
            EXPECT_EQ(b.Number(i), c.numbers[i]) << what << " dot " << i;
            EXPECT_EQ(b.Status(i), c.statuses[i]) << what << " dot " << i;
            EXPECT_EQ(b.Special(i), c.special[i]) << what << " dot " << i;
        }
    }
}

TEST(LevelBar, ExtremeLevelsStayInsideTheFill) {
    // The ends of int are where plain arithmetic overflows: INT_MIN - 1 does not fit, and on five
    // dots the chapter of INT_MAX runs on to 2147483650.
    for (int level : {INT_MIN, -7, INT_MAX}) {
        SceneFixture f;
        Bar b(5);
        b.bar->Init(level);
        EXPECT_GE(b.fill->fillAmount, 0.0f) << level;
        EXPECT_LE(b.fill->fillAmount, 1.0f) << level;
    }
}

TEST(LevelBar, HiddenBelowItsFirstLevel) {
    SceneFixture f;
    Bar b(5);
    b.bar->startAppearLevel = 3;
    // One bar goes through all four levels, so level 3 also checks that Init switches the object
    // back on after level 2 hid it.
    for (int level : {1, 2, 3, 4}) {
        b.bar->Init(level);
        EXPECT_EQ(b.bar->Owner().ActiveSelf(), level >= 3) << level;
    }
}

TEST(LevelBar, MissingDotGroupIsReportedAndTheFillKept) {
    SceneFixture f;
    Bar b(5);
    b.bar->dotGroup = nullptr;
    LogCapture logs;
    b.bar->Init(2);
    // Comparing the whole list also rules out a second error.
    EXPECT_EQ(logs.errors, std::vector<std::string>{"Error: dotGroup is null!"});
    EXPECT_FLOAT_EQ(b.fill->fillAmount, 0.5f);
}

TEST(LevelBar, DotWithoutNumberTextKeepsItsMarkers) {
    SceneFixture f;
    Bar b(2);
    platform::Destroy(*b.Dot(1).Child(3).GetComponent<platform::Text>());
    f.Step();
    // The Step above lets the destruction take effect. All three markers are then switched on, a
    // state that a normal layout does not leave, so finding it unchanged shows that Init passed
    // over this dot.
    for (size_t marker = 0; marker < 3; ++marker) b.Dot(1).Child(marker).SetActive(true);
    b.bar->Init(2);
    EXPECT_EQ(b.Status(0), 1);
    for (size_t marker = 0; marker < 3; ++marker) EXPECT_TRUE(b.Dot(1).Child(marker).ActiveSelf());
}

namespace {

// The scene's bar for the profile's level, with a level controller whose win is scripted.
struct EndOfLevel {
    // Declared first, so that the fixture exists before the Gameplay and outlives it.
    SceneFixture f;
    emberhold::Gameplay game;
    FakeFire fire;
    LevelBar* bar = nullptr;

    EndOfLevel(int level, bool won) {
        // The level has to be in the profile before the scene loads, and the frame after the load
        // comes before the notification so that the bar is already listening.
        Profile::Instance()->SetLevel(level);
        f.LoadScene("MetaScreens");
        f.Step();
        bar = platform::FindObjectOfType<LevelBar>();
        // Volume 0 means the fire is out, which makes the level count as won.
        fire.volume = won ? 0.0f : 1.0f;
        game.Targets.emplace_back(static_cast<ITarget*>(&fire));
        EventManager::Instance()->PostNotification(GameEvent::OnLevelEnd, &game);
    }
    GameObject& Dot(size_t i) const { return bar->dotGroup->Child(i); }
};

}  // namespace

TEST(LevelBar, WinShowsTheBarAndPopsTheCurrentDotIntoAPassedOne) {
    EndOfLevel end(7, true);
    EXPECT_EQ(end.Dot(0).Child(3).GetComponent<platform::Text>()->text, "6");
    EXPECT_TRUE(end.bar->canvasGroup->Owner().ActiveSelf());
    GameObject& current = end.Dot(1);
    EXPECT_FLOAT_EQ(current.GetTransform().LocalScale().x, 0.9f);
    end.f.Step(60);  // the pop waits a second
    EXPECT_FLOAT_EQ(current.GetTransform().LocalScale().x, 0.9f);
    // With the 60 frames before, this is 82 frames, or about 1.37 s: the pop has ended at scale
    // 1.1 and the marker has changed from Current to Passed.
    end.f.Step(22);
    EXPECT_FLOAT_EQ(current.GetTransform().LocalScale().x, 1.1f);
    EXPECT_TRUE(current.Child(1).ActiveSelf());
    EXPECT_FALSE(current.Child(2).ActiveSelf());
    EXPECT_FLOAT_EQ(end.Dot(2).GetTransform().LocalScale().x, 1.0f);
}

TEST(LevelBar, LostLevelShowsTheBarWithoutThePop) {
    EndOfLevel end(7, false);
    EXPECT_TRUE(end.bar->canvasGroup->Owner().ActiveSelf());
    // Two seconds is well beyond the time the pop takes after a win, so an unchanged dot means
    // that none was started.
    end.f.Step(120);
    EXPECT_FLOAT_EQ(end.Dot(1).GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(end.Dot(1).Child(2).ActiveSelf());
}

TEST(LevelBar, DisabledBarNoLongerListens) {
    SceneFixture f;
    f.LoadScene("MetaScreens");
    f.Step();
    LevelBar* bar = platform::FindObjectOfType<LevelBar>();
    bar->Owner().SetActive(false);
    EventManager::Instance()->PostNotification(GameEvent::OnLevelEnd, nullptr);
    EXPECT_FALSE(bar->canvasGroup->Owner().ActiveSelf());
}

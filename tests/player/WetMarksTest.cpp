/*
 * Drives one WetMarks through its whole cycle: wetting, merging of near hits, refusal of a wall,
 * reuse of a full set, and drying. It reads both the wetness values and the child objects that
 * show them, and the two must agree in number.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "player/WetMarks.h"
#include "support/SceneFixture.h"

using namespace emberhold;
using namespace emberhold::test;

namespace {

int WetCount(const WetMarks& m) {
    const auto& w = m.Wetness();
    return static_cast<int>(std::count_if(w.begin(), w.end(), [](float v) { return v > 0.0f; }));
}

}  // namespace

TEST(WetMarks, HitsWetTheGroundOnceAPlaceReuseTheDriestAndDry) {
    SceneFixture f;
    platform::GameObject& holder = platform::GameObject::Create("Marks");
    auto& marks = holder.AddComponent<WetMarks>();
    // The marks are made at start, so a frame must pass before the children are counted.
    f.Step();
    const glm::vec3 up{0, 1, 0};
    const size_t children = holder.Children().size();

    marks.Wet({1, 0, 5}, up);
    marks.Wet({1.2f, 0, 5.1f}, up);  // the same patch, wetted again
    EXPECT_EQ(WetCount(marks), 1);
    marks.Wet({1, 1, 8}, {1, 0, 0});  // a wall: no mark
    EXPECT_EQ(WetCount(marks), 1);

    f.StepSeconds(marks.dryTime * 0.5f);
    for (int i = 0; i < 3 * WetMarks::COUNT; ++i) marks.Wet({i * 2.0f, 0, 0}, up);
    EXPECT_EQ(WetCount(marks), WetMarks::COUNT) << "a fixed set, the driest moved";
    EXPECT_EQ(holder.Children().size(), children) << "no marks made after start";

    holder.GetTransform().SetPosition({0, 0, 30});  // the player rides on
    f.Step();
    int shown = 0;
    for (size_t i = 0; i < children; ++i) {
        const platform::GameObject& mark = holder.Child(i);
        if (!mark.ActiveSelf()) continue;
        ++shown;
        // The loop's hits lie at z 0 and the holder is now at 30. The first patch at z 5 would
        // also fail here, so its half-dried mark must have been moved.
        EXPECT_LT(mark.GetTransform().Position().z, 1.0f) << "marks keep their place";
    }
    EXPECT_EQ(shown, WetMarks::COUNT) << "every wet place shows its mark";

    f.StepSeconds(marks.dryTime + 0.1f);
    EXPECT_EQ(WetCount(marks), 0);
    for (size_t i = 0; i < children; ++i) EXPECT_FALSE(holder.Child(i).ActiveSelf());
}

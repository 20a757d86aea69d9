// Named actions follow their control and tell subscribers about presses; the shipped asset
// names the three player actions.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputActionAsset.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using namespace platform;

TEST(InputActionTest, TheShippedAssetHasThePlayerActions) {
    SceneFixture fixture;
    auto asset = InputActionAsset::Load("Input/PlayerControls");
    ASSERT_TRUE(asset);
    for (const char* name : {"Mouse Position", "Mouse Click", "Movement"})
        EXPECT_NE(asset->FindAction(name), nullptr) << name;
    // An unknown name gives null, so code looking up an action has to check the result.
    EXPECT_EQ(asset->FindAction("Jump"), nullptr);
}

TEST(InputActionTest, BadEntriesAreReportedAndSkipped) {
    LogCapture log;
    // Only the first entry is usable. The others lack a binding, repeat a name, are no object, or
    // name a binding that is not accepted. Errors give the zero-based index, and the good entry
    // survives them.
    auto asset = InputActionAsset::Parse(
        R"({"actions": [{"name": "Look", "binding": "pointer/position"}, {"name": "X"},
                        {"name": "Look", "binding": "joystick"}, 7,
                        {"name": "Fire", "binding": "../../etc"}]})",
        "Input/Test");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Actions().size(), 1u);
    EXPECT_TRUE(log.HasError({"Input/Test", "actions[1]"}));
    EXPECT_TRUE(log.HasError({"Input/Test", "actions[2]", "already defined"}));
    EXPECT_TRUE(log.HasError({"Input/Test", "actions[3]"}));
    EXPECT_TRUE(log.HasError({"Input/Test", "actions[4]"}));
    // Text that is not valid JSON gives no asset at all, unlike a bad entry, which is only left
    // out.
    EXPECT_FALSE(InputActionAsset::Parse("{\"actions\": 3", "Input/Cut"));
    EXPECT_TRUE(log.HasError({"Input/Cut", "no actions"}));
}

TEST(InputActionTest, APressStartsPerformsAndIsCancelledOnRelease) {
    InputAction click("Mouse Click", InputBinding::PointerPress);
    InputAction where("Mouse Position", InputBinding::PointerPosition);
    std::vector<InputActionPhase> phases;
    // One recorder serves all three callbacks, so the list also shows the order in which they ran.
    auto record = [&](const InputActionContext& c) { phases.push_back(c.phase); };
    click.AddStarted(record);
    click.AddPerformed(record);
    click.AddCanceled(record);
    Input input;
    // Input reaches an action in three steps: Inject queues the event, BeginFrame folds it into
    // the touch, and Update lets the action read the touch. Leaving out BeginFrame would leave the
    // action with the old state.
    input.InjectTouchDown({40, 50});
    input.BeginFrame();
    click.Update(input);
    where.Update(input);
    EXPECT_TRUE(phases.empty()) << "disabled actions stay silent";
    EXPECT_EQ(where.ReadVector2(), glm::vec2(0.0f));

    click.Enable();
    where.Enable();
    // No new frame has begun since the disabled update, so the touch still counts as just begun
    // and the enabled action picks it up.
    click.Update(input);
    where.Update(input);
    EXPECT_EQ(where.ReadVector2(), glm::vec2(40, 50));
    EXPECT_TRUE(click.IsPressed());
    // A frame in which the press is merely held must add no phase; the exact list below would show
    // a second Performed.
    input.BeginFrame();
    click.Update(input);
    input.InjectTouchUp({40, 50});
    input.BeginFrame();
    click.Update(input);
    EXPECT_FALSE(click.IsPressed());
    using P = InputActionPhase;
    EXPECT_EQ(phases, (std::vector<P>{P::Started, P::Performed, P::Canceled}));

    input.InjectTouchDown({1, 1});
    input.BeginFrame();
    click.Update(input);
    // Disable reports the cancel at once, without waiting for another Update, so a subscriber is
    // not left believing the press goes on.
    click.Disable();
    EXPECT_EQ(phases.back(), P::Canceled) << "disabling lets go of a held press";
}

}  // namespace
}  // namespace emberhold::test

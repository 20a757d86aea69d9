/*
 * Walks StateManager through registering two states, switching between them and asking for a key
 * that was never added. Entering a state hands it the configured owner, leaving it calls Exit, and
 * an unknown key logs an error and leaves the current state in place.
 */
#include <gtest/gtest.h>

#include "core/IntroState.h"
#include "core/StateManager.h"
#include "support/LogCapture.h"

using namespace emberhold;
using emberhold::test::LogCapture;

namespace {
// Enum keys are stored as integers: Intro is 0, which is the number seen in the log and in
// CurrentStateKey.
enum class Phase { Intro, Run };

struct Recording : GameStateBase {
    int* exits;
    explicit Recording(int* e) : exits(e) {}
    void Exit() override { ++*exits; }
};
}  // namespace

TEST(StateManager, ChangesStatesHandingTheOwnerAndRefusesUnknownKeys) {
    StateManager sm;
    int exits = 0;
    auto* game = reinterpret_cast<Gameplay*>(0x1);  // never dereferenced: only handed along
    sm.Configure(game);
    auto run = std::make_unique<Recording>(&exits);
    // Ownership moves into the manager below, so this plain pointer is kept for looking at the
    // state afterwards.
    Recording* runState = run.get();
    sm.AddState(Phase::Intro, std::make_unique<IntroState>());
    sm.AddState(Phase::Run, std::move(run));
    LogCapture logs;
    sm.ChangeState(Phase::Run);
    EXPECT_EQ(runState->game, game);
    sm.ChangeState(Phase::Intro);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(static_cast<IntroState*>(sm.CurrentState())->game, nullptr);  // the intro keeps none
    EXPECT_EQ(logs.warnings.back(), "Change state to: 0");
    sm.ChangeState(7);
    EXPECT_EQ(sm.CurrentStateKey(), 0);
    EXPECT_EQ(logs.errors, std::vector<std::string>{"State 7 selectionMode exist in state stack"});
}

/*
 * Owns states by key and runs one at a time: states are added first, ChangeState then selects one,
 * and UpdateExecute runs it.
 */
#include "core/StateManager.h"

#include "platform/diagnostics/Log.h"

void StateManager::AddState(int key, std::unique_ptr<State> state) {
    if (states.count(key)) {
        platform::Log::Error("State {} is already in the state stack", key);
        return;
    }
    states.emplace(key, std::move(state));
}

void StateManager::ChangeState(int key) {
    auto it = states.find(key);
    if (it == states.end()) {
        platform::Log::Error("State {} selectionMode exist in state stack", key);
        return;
    }
    if (currentState) {
        lastState = currentState;
        currentState->Exit();
    }
    // Key and pointer change before Enter, so the new state already sees itself as current.
    // Choosing the current key again exits and re-enters it.
    _stateKey = key;
    currentState = it->second.get();
    currentState->Enter(owner);
    platform::Log::Warn("Change state to: {}", key);
}

void StateManager::UpdateExecute() {
    if (currentState) currentState->Execute();
}

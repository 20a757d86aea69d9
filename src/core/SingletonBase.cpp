/*
 * Holds the resets in a function-local static, so the list exists whenever the first singleton
 * type registers.
 */
#include "core/SingletonBase.h"

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void SingletonBase::ResetAll() {
    for (auto& r : Resets()) r();
}

void SingletonBase::AddReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

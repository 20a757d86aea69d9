#pragma once
// What every Singleton<T> shares: a list of per-type resets, so a fresh engine (a test, a new
// run in one process) starts with no instances and no shutdown flags.
#include <functional>
#include <vector>

class SingletonBase {
public:
    /// Clears every Singleton<T>'s instance and shutdown flag.
    static void ResetAll();

protected:
    static void AddReset(std::function<void()> reset);
};

#pragma once
// Reports the game's events to the analytics back ends.
#include "core/Singleton.h"

class Analytics : public Singleton<Analytics> {
public:
    /// Starts the back ends (once, at boot).
    void Init();
    /// A level run entered play.
    void LevelStart(int level);
};

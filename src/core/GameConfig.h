#pragma once
// Ad timing values kept for configuration; the advertising service keeps its own interval.
#include "core/Singleton.h"

class GameConfig : public Singleton<GameConfig> {
public:
    float InterstitialTime = 0.0f;
    int32_t InterstitialIntervalTime = 45;
};

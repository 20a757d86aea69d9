#pragma once
// Interstitial and rewarded ads between and around levels.
#include "core/Singleton.h"

class Ads : public Singleton<Ads> {
public:
    /// Starts the ad network (once, at boot).
    void Init();
};

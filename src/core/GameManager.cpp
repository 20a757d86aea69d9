/*
 * Sets a 60 fps target, keeps its owner across scene loads and starts the services, then sets the
 * flag that Gameplay::Awake checks.
 */
#include "core/GameManager.h"

#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "services/Ads.h"
#include "services/Analytics.h"

bool GameManager::initialized_ = false;

void GameManager::Awake() {
    platform::Time::SetTargetFrameRate(60);
    platform::DontDestroyOnLoad(Owner());
    Init();
}

void GameManager::Init() {
    if (Analytics* a = Analytics::Instance()) a->Init();
    if (Ads* ads = Ads::Instance()) ads->Init();
    initialized_ = true;
}

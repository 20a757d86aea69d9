/*
 * Ties the screens' component classes to the string names under which the platform's component
 * registry knows them. It holds no state and does nothing until RegisterScreenComponents is
 * called.
 */
#include "screens/ScreenComponents.h"
#include "screens/OffscreenIndicator.h"
#include "screens/PauseMenu.h"
#include "screens/TargetIndicator.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/CollectAnimation.h"
#include "screens/GlobalCoin.h"
#include "screens/Leaderboard.h"
#include "screens/LevelBar.h"
#include "screens/LevelHud.h"
#include "screens/RankItemView.h"
#include "screens/Rate.h"
#include "screens/ResultScreen.h"
#include "screens/RewardSkin.h"
#include "screens/ShopButton.h"
#include "screens/ShopItemView.h"
#include "screens/ShopScene.h"
#include "screens/SkinStand.h"
#include "screens/TickingNumber.h"
#include "screens/UnlockSkinPanel.h"

namespace emberhold {

// Each key is a plain string, independent of the C++ identifier: renaming a class leaves its key
// as it was, while editing the string changes what lookups must ask for. Keys carry no namespace,
// although some of these classes live in emberhold and others, such as ShopScene, at global scope.
// Two classes with the same short name would therefore compete for one key.
void RegisterScreenComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<LevelBar>("LevelBar");
    r.Register<LevelHud>("LevelHud");
    r.Register<PauseMenu>("PauseMenu");
    r.Register<ResultScreen>("ResultScreen");
    r.Register<OffscreenIndicator>("OffscreenIndicator");
    r.Register<TargetIndicator>("TargetIndicator");
    r.Register<GlobalCoin>("GlobalCoin");
    r.Register<CollectAnimation>("CollectAnimation");
    r.Register<RankItemView>("RankItemView");
    r.Register<Leaderboard>("Leaderboard");
    r.Register<Rate>("Rate");
    r.Register<ShopButton>("ShopButton");
    r.Register<ShopItemView>("ShopItemView");
    r.Register<ShopScene>("ShopScene");
    r.Register<UnlockSkinPanel>("UnlockSkinPanel");
    r.Register<RewardSkin>("RewardSkin");
    r.Register<SkinStand>("SkinStand");
    r.Register<TickingNumber>("TickingNumber");
}

}  // namespace emberhold

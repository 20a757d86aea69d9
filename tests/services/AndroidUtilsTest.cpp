/*
 * Holds AndroidUtils to the bridge of the current services: the phone switch decides the platform
 * answer, and the first toast triggers the plugin set-up that later calls skip.
 */
#include "services/AndroidUtils.h"

#include <gtest/gtest.h>

#include "services/ServicesFixture.h"

namespace emberhold::test {
namespace {

class AndroidUtilsTest : public ServicesFixture {};

TEST_F(AndroidUtilsTest, MobilePlatformFollowsTheBridge) {
    EXPECT_TRUE(AndroidUtils::MobilePlatform());
    services.android.mobile = false;
    EXPECT_FALSE(AndroidUtils::MobilePlatform());
    // Removing the current services leaves no bridge to ask, so the answer is false and the toast
    // below must not set PluginReady.
    platform::Services::SetCurrent(nullptr);
    EXPECT_FALSE(AndroidUtils::MobilePlatform());
    AndroidUtils::Toast("nobody sees this");
    EXPECT_FALSE(AndroidUtils::PluginReady);
}

TEST_F(AndroidUtilsTest, FirstToastSetsUpThePluginOnceWithTheActivity) {
    services.android.activity = static_cast<platform::ActivityHandle>(42);
    AndroidUtils::Toast("Thank for rating!");
    AndroidUtils::Toast(Ads::NO_AD_NOTICE);
    // Two toasts came before this explicit set-up, yet plugins must still hold a single class
    // name.
    AndroidUtils::InitPlugin();
    EXPECT_TRUE(AndroidUtils::PluginReady);
    EXPECT_EQ(AndroidUtils::activity, static_cast<platform::ActivityHandle>(42));
    EXPECT_EQ(services.android.plugins, (std::vector<std::string>{AndroidUtils::PLUGIN_CLASS}));
    EXPECT_EQ(services.android.toasts,
              (std::vector<std::string>{"Thank for rating!", Ads::NO_AD_NOTICE}));
}

}  // namespace
}  // namespace emberhold::test

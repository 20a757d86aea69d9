/*
 * Checks that Utils takes its platform answer, its toasts and its one-time plugin set-up from the
 * bridge of the current services, and copes when no services are installed.
 */
#include "infra/Utils.h"

#include <gtest/gtest.h>

#include "services/ServicesFixture.h"

namespace emberhold::test {
namespace {

class AndroidBridgeUtilsTest : public ServicesFixture {};

TEST_F(AndroidBridgeUtilsTest, MobilePlatformFollowsTheBridge) {
    EXPECT_TRUE(Utils::MobilePlatform());
    services.android.mobile = false;
    EXPECT_FALSE(Utils::MobilePlatform());
    // With no current services the query answers false, and a toast is dropped without setting
    // PluginReady.
    platform::Services::SetCurrent(nullptr);
    EXPECT_FALSE(Utils::MobilePlatform());
    Utils::Toast("nobody sees this");
    EXPECT_FALSE(Utils::PluginReady);
}

TEST_F(AndroidBridgeUtilsTest, FirstToastSetsUpThePluginOnceWithTheActivity) {
    services.android.activity = static_cast<platform::ActivityHandle>(42);
    Utils::Toast("Thank for rating!");
    Utils::Toast(Ads::NO_AD_NOTICE);
    // The first toast has already set the plugin up, so this call must not add a second entry to
    // plugins.
    Utils::InitPlugin();
    EXPECT_TRUE(Utils::PluginReady);
    EXPECT_EQ(Utils::activity, static_cast<platform::ActivityHandle>(42));
    EXPECT_EQ(services.android.plugins, (std::vector<std::string>{Utils::PLUGIN_CLASS}));
    EXPECT_EQ(services.android.toasts,
              (std::vector<std::string>{"Thank for rating!", Ads::NO_AD_NOTICE}));
}

}  // namespace
}  // namespace emberhold::test

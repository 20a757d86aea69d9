/*
 * Checks the fog factor, where 1 means no fog and 0 means full fog, and the reset of the settings.
 * The tests change one shared object in place, so the fixture's destructor restores the defaults
 * for the next test.
 */
#include "platform/render/RenderSettings.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class RenderSettingsTest : public ::testing::Test {
protected:
    ~RenderSettingsTest() override { RenderSettings::Reset(); }
    RenderSettings& s = RenderSettings::Current();
};

TEST_F(RenderSettingsTest, NoFogKeepsEverything) {
    EXPECT_FALSE(s.fog);
    EXPECT_EQ(s.FogFactor(1e6f), 1.0f);
}

TEST_F(RenderSettingsTest, FogModes) {
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 80;
    s.fogEndDistance = 150;
    EXPECT_EQ(s.FogFactor(10), 1.0f);
    // (150 - 115) / (150 - 80) = 35 / 70 = 0.5.
    EXPECT_NEAR(s.FogFactor(115), 0.5f, 1e-6f);
    EXPECT_EQ(s.FogFactor(400), 0.0f);
    s.fogMode = FogMode::Exponential;
    s.fogDensity = 0.004f;
    EXPECT_NEAR(s.FogFactor(250), std::exp(-1.0f), 1e-6f);
    s.fogMode = FogMode::ExponentialSquared;
    // The product is squared here: 0.004 * 500 = 2, so the exponent is -4.
    EXPECT_NEAR(s.FogFactor(500), std::exp(-4.0f), 1e-6f);
}

TEST_F(RenderSettingsTest, LinearFogWithEqualEndsIsAWall) {
    s.fog = true;
    // Equal ends give the linear ramp zero length, where its plain formula would divide by zero.
    s.fogStartDistance = s.fogEndDistance = 50;
    EXPECT_EQ(s.FogFactor(49), 1.0f);
    EXPECT_EQ(s.FogFactor(51), 0.0f);
}

TEST_F(RenderSettingsTest, ResetRestoresDefaults) {
    s.fog = true;
    s.fogColor = {1, 0, 0, 1};
    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::Current().fog);
    EXPECT_EQ(RenderSettings::Current().fogColor, RenderSettings{}.fogColor);
}

}  // namespace
